#pragma once
// The predefined start position of the map: the module setting "startupzoom".

#include <QString>

#include <pugixml.hpp>

struct TStartupZoom {
  bool On = false;
  QString X;          // map position and zoom level as the edit panel reports
  QString Y;          // them (decimal numbers with ".")
  QString ZoomLevel;
  bool Preview = false;  // "off" in the work copy, "on" in a published copy

  bool operator==(const TStartupZoom&) const = default;
};

// Reads the setting into `zoom`; false (record untouched) when missing.
bool ReadStartupZoomConfig(pugi::xml_node module, TStartupZoom& zoom);
// Find or create with `value`, `x`, `y`, `zoomlevel`, `preview`. False when
// `module` is null.
bool WriteStartupZoomConfig(pugi::xml_node module, const TStartupZoom& zoom);
