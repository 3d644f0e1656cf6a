#pragma once
// The heat map: the module setting "heatmap" with its two list children.

#include <QString>

#include <pugixml.hpp>

// Member defaults are the reset values (ResetHeatMapSetting).
struct THeatMapSetting {
  bool On = false;
  QString StartColor = QStringLiteral("CCCCCC");
  QString EndColor = QStringLiteral("990000");
  QString HoverColor = QStringLiteral("FF0000");
  QString RangeValue;  // discrete colouring: comma-joined range limits
  QString ColorValue;  // discrete colouring: comma-joined RRGGBB colours
  QString HeatMapType = QStringLiteral("continuous");  // or "discrete"

  bool operator==(const THeatMapSetting&) const = default;
};

// Reads "heatmap" under `module` into `heatMap`; false (record untouched) when
// missing. Without `type` the setting is "continuous" with empty lists, even
// when list children exist; a missing list child gives an empty list.
bool ReadHeatMapConfig(pugi::xml_node module, THeatMapSetting& heatMap);

// The three writers of the heat map commands.
// On/off: an existing setting gets only its `value`; a missing one is created
// whole from the record (colours and type) with empty `rangevalue` and
// `colorvalue` children. False when `module` is null.
bool SetHeatMapOnConfig(pugi::xml_node module, const THeatMapSetting& heatMap);
// Sets the three colours of an existing setting; false (nothing added) when
// the setting is missing.
bool SetHeatMapColorsConfig(pugi::xml_node module, const QString& startColor,
                            const QString& endColor, const QString& hoverColor);
// Sets `type` (added when missing) and the two lists (children added when
// missing) of an existing setting; false (nothing added) when it is missing.
bool SetHeatMapRangesConfig(pugi::xml_node module, const QString& heatMapType,
                            const QString& rangeValue, const QString& colorValue);
// The whole record: on/off (creating the setting), then colours, then ranges.
bool WriteHeatMapConfig(pugi::xml_node module, const THeatMapSetting& heatMap);
