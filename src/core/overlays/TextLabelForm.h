#pragma once
// A text label as the label page holds it, and the conversions to and from
// the `ctxtlabel` record.
//
// A new label keeps the category, background colour, opacity, width and
// centring of the label shown before it (when the editor has just opened:
// 0, white, 100, 240 and off). A stored label shows its name, text, position
// and category as they are; a value it lacks, or holds in a form the page
// cannot show (a colour that is not six hexadecimal digits, an opacity or
// width that is no whole number), leaves the page's value. The width is a
// whole number of pixels from 1: the stored "0" means "as wide as the text"
// and leaves the width field alone.

#include <QString>

#include "core/document/OverlayTypes.h"
#include "core/page/FlashVars.h"

constexpr int kLabelOpacityMin = 0;
constexpr int kLabelOpacityMax = 100;
constexpr int kLabelWidthMin = 1;
constexpr int kLabelWidthMax = 9999;
// The width field when the user switches the automatic width off.
constexpr int kLabelWidthUnticked = 100;

struct TTextLabelForm {
  QString Name;
  int Category = 0;  // 0 to 20
  QString Text;      // HTML as the tag tool bar writes it
  bool BgEnabled = false;
  quint32 BgColor = 0xFFFFFF;
  int BgOpacity = 100;
  bool AutoWidth = true;
  int Width = 240;
  bool Centered = false;
  QString X;  // as the edit panel reported it or the element gave it
  QString Y;
  bool operator==(const TTextLabelForm&) const = default;
};

// A new label: name, text and position empty, background off, automatic
// width on; the rest stays.
void ClearTextLabelForm(TTextLabelForm& form);
// The stored label over the page's values `shown`.
TTextLabelForm TextLabelFormOf(const TOverlayTextLabel& rec, const TTextLabelForm& shown);
// The record to write (without Id): the colour and opacity also when the
// background is off, the width "0" when automatic.
TOverlayTextLabel TextLabelRecord(const TTextLabelForm& form);

// Apply needs both position numbers.
bool TextLabelPositionSet(const TTextLabelForm& form);
// The edit panel's key while the stored label is edited: "txtlabelCoord" x,y.
TFlashVarList TextLabelEditKeys(const TTextLabelForm& form);
