#pragma once
// The mouse-over and mouse-click contents of placemarks and custom regions as
// their controls hold them, and the conversions to and from the document
// records (TOverlayMouseOver, TOverlayMouseClick). The windows only move
// these values in and out of their controls; each owner (placemark, region)
// has one set of controls per event.
//
// Colours are values 0xRRGGBB; numbers are whole numbers in the ranges of
// their spin boxes; descriptions, links and targets are texts kept as typed
// (descriptions are HTML by design and are never escaped). A form read from
// a record starts from the defaults and takes only what the record's kind
// carries; a value the document holds out of range or not as a whole number
// reads as the nearest allowed number, or as the default.

#include <QList>
#include <QString>

#include "core/document/OverlayTypes.h"
#include "core/overlays/OverlayLink.h"

// Ranges of the spin boxes.
constexpr int kOpacityMin = 0;
constexpr int kOpacityMax = 100;
constexpr int kPixelsMin = 0;
constexpr int kPixelsMax = 9999;

// The radio buttons of the mouse-over choice, top to bottom.
enum class TMouseOverKind { InfoBoxH, InfoBoxV, StyleTooltip1, StyleTooltip2, StandardTooltip };
// The radio buttons of the click action.
enum class TMouseClickKind { UrlAddress, InfoBoxH, InfoBoxV };

// One info box (mouse-over or click); its description lives with the event.
struct TInfoBoxForm {
  quint32 BgColor = 0xFFFFFF;
  int BgOpacity = 100;
  quint32 BorderColor = 0xCCCCCC;
  quint32 SymbolColor = 0x333333;
  int Anchor = 0;  // anchor cell 0 to 9
  bool RoundCorner = true;
  int TextWidth = 150;
  int TextHeight = 150;
  int ImageWidth = 150;
  int ImageHeight = 150;
  QString Image;  // "files/<name>", a web address or empty
  QString Link;
  QString Target = QStringLiteral("_blank");
  bool operator==(const TInfoBoxForm&) const = default;
};

struct TStyleTooltipForm {
  quint32 BgColor = 0xFFFFFF;
  int Opacity = 95;
  int Width = 240;
  quint32 BorderColor = 0xCCCCCC;
  bool RoundCorner = true;
  bool operator==(const TStyleTooltipForm&) const = default;
};

struct TMouseOverForm {
  TMouseOverKind Kind = TMouseOverKind::StyleTooltip1;
  QString Description;  // shared by every kind
  TStyleTooltipForm Style;
  TInfoBoxForm InfoBox;
  bool operator==(const TMouseOverForm&) const = default;
};

struct TMouseClickForm {
  TMouseClickKind Kind = TMouseClickKind::UrlAddress;
  TOverlayLinkForm Link;  // the address and its target
  QString Description;  // of the info box
  TInfoBoxForm InfoBox;
  bool operator==(const TMouseClickForm&) const = default;
};

TOverlayMouseOver MouseOverRecord(const TMouseOverForm& form);
TMouseOverForm MouseOverFormOf(const TOverlayMouseOver& rec);
TOverlayMouseClick MouseClickRecord(const TMouseClickForm& form);
TMouseClickForm MouseClickFormOf(const TOverlayMouseClick& rec);

// The anchor cell a stored text names: a whole number from `firstCell` to 9;
// anything else (out of the grid, not a number) reads as 0.
int AnchorCellOf(const QString& text, int firstCell = 0);
// A stored whole number within [min, max]: out-of-range numbers are clamped,
// anything that is not a whole number gives `fallback`.
int StoredNumber(const QString& text, int fallback, int min, int max);

// The link-target combos: the items and the bare target each one stands for.
struct TLinkTargetItem {
  QString Caption;  // "New Window ( _blank )"
  QString Target;   // "_blank"
};
QList<TLinkTargetItem> LinkTargetItems();
