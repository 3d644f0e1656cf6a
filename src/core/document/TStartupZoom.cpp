/*
 * Reads and writes the start position as one module setting, keeping the coordinates and zoom
 * level as text, so no number conversion can alter them.
 */
#include "core/document/TStartupZoom.h"

#include "core/document/ModuleConfig.h"
#include "core/xml/XmlDocument.h"

bool ReadStartupZoomConfig(pugi::xml_node module, TStartupZoom& zoom) {
  const pugi::xml_node config = FindConfig(module, "startupzoom");
  if (!config) return false;
  // Both switches are assigned whenever the setting exists, while a missing position or zoom level
  // keeps the caller's text.
  zoom.On = IsOn(XmlAttr(config, "value"));
  ReadTextAttr(config, "x", zoom.X);
  ReadTextAttr(config, "y", zoom.Y);
  ReadTextAttr(config, "zoomlevel", zoom.ZoomLevel);
  zoom.Preview = IsOn(XmlAttr(config, "preview"));
  return true;
}

bool WriteStartupZoomConfig(pugi::xml_node module, const TStartupZoom& zoom) {
  return bool(WriteConfig(module, "startupzoom",
                          {{"value", OnOff(zoom.On)},
                           {"x", zoom.X},
                           {"y", zoom.Y},
                           {"zoomlevel", zoom.ZoomLevel},
                           {"preview", OnOff(zoom.Preview)}}));
}
