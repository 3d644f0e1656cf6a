/*
 * Maps the zoom control's record to one module setting and back, with the switch as on/off text
 * and the orientation as a decimal number.
 */
#include "core/document/TZoomSetting.h"

#include "core/document/ModuleConfig.h"
#include "core/xml/XmlDocument.h"

bool ReadZoomingConfig(pugi::xml_node module, TZoomSetting& zoom) {
  const pugi::xml_node config = FindConfig(module, "zooming");
  if (!config) {
    // The record changes even though the result is false, so an `On` left false by an earlier read
    // does not carry over.
    zoom.On = true;
    return false;
  }
  zoom.On = IsOn(XmlAttr(config, "value"));
  ReadIntAttr(config, "orientation", zoom.Orientation);
  ReadTextAttr(config, "bgcolor", zoom.BgColor);
  ReadTextAttr(config, "bordercolor", zoom.BorderColor);
  ReadTextAttr(config, "symbolcolor", zoom.SymbolColor);
  return true;
}

bool WriteZoomingConfig(pugi::xml_node module, const TZoomSetting& zoom) {
  return bool(WriteConfig(module, "zooming",
                          {{"value", OnOff(zoom.On)},
                           {"orientation", QString::number(zoom.Orientation)},
                           {"bgcolor", zoom.BgColor},
                           {"bordercolor", zoom.BorderColor},
                           {"symbolcolor", zoom.SymbolColor}}));
}
