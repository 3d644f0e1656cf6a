#pragma once
// The pan and zoom control: the module setting "zooming".

#include <QString>

#include <pugixml.hpp>

// Member defaults are the reset values (ResetZoomSetting).
struct TZoomSetting {
  bool On = true;
  QString BgColor = QStringLiteral("FFFFFF");
  QString BorderColor = QStringLiteral("999999");
  QString SymbolColor = QStringLiteral("6789CC");
  int Orientation = 0;  // 0 left, 1 right

  bool operator==(const TZoomSetting&) const = default;
};

// Reads "zooming" under `module` into `zoom`. A missing setting means on: `On`
// becomes true, the other fields stay, and the result is false. Attributes
// other than `value` that are missing leave their field as it was.
bool ReadZoomingConfig(pugi::xml_node module, TZoomSetting& zoom);
// Finds or creates "zooming" with `value`, `orientation`, `bgcolor`,
// `bordercolor`, `symbolcolor`; missing attributes are added after the
// existing ones. False when `module` is null.
bool WriteZoomingConfig(pugi::xml_node module, const TZoomSetting& zoom);
