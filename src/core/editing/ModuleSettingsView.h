#pragma once
// What the map-option controls of the main window show for the module
// settings of a project or template, and the reader that loads them from a
// file. The window only moves these values into its controls (with their
// change handlers kept quiet), so reading never marks an edit.

#include <QString>

#include <optional>

#include "core/document/MapTitle.h"
#include "core/document/TModuleSettings.h"

class TXmlDocument;
struct TMainState;

// Title alignment buttons: horizontal 0 left, 1 center, 2 right; vertical
// 0 top, 1 middle, 2 bottom.
struct TTitleAlignButtons {
  std::optional<int> Horizontal;  // empty: the group stays as it is
  std::optional<int> Vertical;
  bool operator==(const TTitleAlignButtons&) const = default;
};

// A control whose value is empty stays as it is: its setting is absent.
struct TMapOptionsView {
  std::optional<QString> Title;        // edTitle, markup removed
  std::optional<TTitleFont> TitleFont;  // the title font and its colour
  std::optional<QString> TitleAlign;   // edTitleAlign, as stored
  TTitleAlignButtons TitleAlignButtons;
  std::optional<bool> ShowToolTip;     // cbShowToolTip
  std::optional<quint32> BgColor;      // cpbBgColor, 0xRRGGBB
  std::optional<QString> BgAlpha;      // edBgAlpha
  std::optional<QString> BgImage;      // edBgImage
  std::optional<quint32> BorderColor;  // generalMapBorderColor, 0xRRGGBB

  // Switches that are always set: a missing setting has its own rule
  // (zoom control on, the others off).
  bool ZoomOn = true;
  bool GroupHighlight = false;
  bool LandFadeOut = false;
  bool CustomRegionFadeOut = false;
  bool ClickToZoom = false;
  std::optional<bool> HeatMapOn;
  std::optional<bool> MapFXEditDisable;  // cbMapFXEditDisable
  std::optional<int> MapFXTypeIndex;     // cbMapFXType
  std::optional<int> MapFXDirectionIndex;  // cbMapFXDirection

  // The window's records after the read.
  TZoomSetting Zoom;
  TStandardTooltip StandardTooltip;
  THeatMapSetting HeatMap;
  TMapFX MapFX;

  bool operator==(const TMapOptionsView&) const = default;
};

// The buttons that an alignment code presses: its first letter the vertical
// one (t, m, b), its second the horizontal one (l, c, r); any other letter or
// a missing one leaves that group.
TTitleAlignButtons TitleAlignButtons(const QString& code);

// The view of settings read by ReadModuleSettings over the window's records.
TMapOptionsView MapOptionsView(const TModuleSettings& settings);

// The records of `state`'s window that the read starts from; a setting that
// is absent leaves them as given (callers reset them to their defaults before
// a project or template is read).
struct TModuleRecords {
  TZoomSetting Zoom;
  TStandardTooltip StandardTooltip;
  THeatMapSetting HeatMap;
  TMapFX MapFX;
};

// Loads `path` into `doc` and reads its module settings (the project's first
// `module`, or with `fromTemplate` the template's `mapdata/default/module`)
// over `records`. XmlLoaded := whether the file loaded. A file that does not
// load shows `cannotOpenText` and changes nothing else (EditPending keeps its
// value); the result is then empty. A document without a module element reads
// as one without any setting. On success EditPending is cleared, and when a
// template's defaults name a background image, the template's picture
// (`state.TemplateBgImage`) is copied into the work project's files folder.
std::optional<TModuleSettings> LoadModuleConfigFile(TMainState& state, TXmlDocument& doc,
                                                    const QString& path, bool fromTemplate,
                                                    const TModuleRecords& records,
                                                    const QString& cannotOpenText);

// Copies `picture` into the folder "files" of `projectDir` (created when
// missing) under its own file name, replacing a file of that name. False when
// there is nothing to copy, the name is not one plain file name, the target
// would lie outside `projectDir` (a linked folder), or the copy fails.
bool CopyBgImageInto(const QString& picture, const QString& projectDir);
