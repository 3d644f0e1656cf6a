#pragma once
// Style of the region tooltip: the module setting "tooltipconfig".

#include <QString>

#include <pugixml.hpp>

// Field order is the attribute order of the setting. The member defaults are
// the default style (what SetDefaultTooltip restores).
struct TStandardTooltip {
  QString TxtColor = QStringLiteral("000000");
  QString BgColor = QStringLiteral("FFFFEE");
  int BgAlpha = 100;
  int BorderThick = 1;
  QString BorderColor = QStringLiteral("000000");
  int Margin = 0;
  int RoundCorner = 0;
  int CustomWidth = 0;

  bool operator==(const TStandardTooltip&) const = default;
};

// Reads "tooltipconfig" under `module` into `tooltip`; false (record untouched)
// when the setting is missing. A setting without `customwidth` gives 0.
bool ReadTooltipConfig(pugi::xml_node module, TStandardTooltip& tooltip);
// Finds or creates "tooltipconfig" and writes all eight attributes; a missing
// `customwidth` is added. False when `module` is null.
bool WriteTooltipConfig(pugi::xml_node module, const TStandardTooltip& tooltip);
