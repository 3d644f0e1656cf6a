/*
 * Reads and writes the heat map setting, whose scalar values are attributes and whose two lists
 * are child elements holding CDATA. Only SetHeatMapOnConfig can create the setting; the colour and
 * range writers change an existing one and otherwise return false. WriteHeatMapConfig therefore
 * chains them with the creating writer first.
 */
#include "core/document/THeatMapSetting.h"

#include "core/document/ModuleConfig.h"
#include "core/xml/XmlDocument.h"

namespace {

constexpr const char* kListSpace = "\r\n\t\t\t\t";

// Puts the same whitespace before and after the new child, so two lists appended in a row have two
// whitespace texts between them.
void AppendList(pugi::xml_node config, const char* name, const QString& text) {
  XmlAppendWhitespace(config, kListSpace);
  XmlSetCData(config.append_child(name), text);
  XmlAppendWhitespace(config, kListSpace);
}

// An existing list is rewritten in place without new whitespace, so repeated writes do not make
// the element grow with blank text.
void SetList(pugi::xml_node config, const char* name, const QString& text) {
  const pugi::xml_node list = config.child(name);
  if (list)
    XmlSetCData(list, text);
  else
    AppendList(config, name, text);
}

}  // namespace

bool ReadHeatMapConfig(pugi::xml_node module, THeatMapSetting& heatMap) {
  const pugi::xml_node config = FindConfig(module, "heatmap");
  if (!config) return false;
  heatMap.On = IsOn(XmlAttr(config, "value"));
  ReadTextAttr(config, "startcolor", heatMap.StartColor);
  ReadTextAttr(config, "endcolor", heatMap.EndColor);
  ReadTextAttr(config, "hovercolor", heatMap.HoverColor);
  // Cleared here so that a record used for an earlier read does not carry its old lists into a
  // setting without `type`, where the branch below leaves them alone.
  heatMap.RangeValue.clear();
  heatMap.ColorValue.clear();
  if (XmlHasAttr(config, "type")) {
    heatMap.HeatMapType = XmlAttr(config, "type");
    heatMap.RangeValue = XmlFirstChildValue(config.child("rangevalue"));
    heatMap.ColorValue = XmlFirstChildValue(config.child("colorvalue"));
  } else {
    heatMap.HeatMapType = QStringLiteral("continuous");
  }
  return true;
}

bool SetHeatMapOnConfig(pugi::xml_node module, const THeatMapSetting& heatMap) {
  if (!module) return false;
  // Only `value` changes here: switching the map on or off keeps the colours, type and lists
  // already in the document, even if the record holds others.
  if (pugi::xml_node config = FindConfig(module, "heatmap")) {
    XmlSetAttr(config, "value", OnOff(heatMap.On));
    return true;
  }
  const pugi::xml_node config = WriteConfig(module, "heatmap",
                                            {{"value", OnOff(heatMap.On)},
                                             {"startcolor", heatMap.StartColor},
                                             {"endcolor", heatMap.EndColor},
                                             {"hovercolor", heatMap.HoverColor},
                                             {"type", heatMap.HeatMapType}});
  // The lists start empty even when the record has list texts; SetHeatMapRangesConfig is what
  // stores those. Creating both children now lets it find them later and fill them in place.
  AppendList(config, "rangevalue", QString());
  AppendList(config, "colorvalue", QString());
  return true;
}

bool SetHeatMapColorsConfig(pugi::xml_node module, const QString& startColor,
                            const QString& endColor, const QString& hoverColor) {
  const pugi::xml_node config = FindConfig(module, "heatmap");
  if (!config) return false;
  XmlSetAttr(config, "startcolor", startColor);
  XmlSetAttr(config, "endcolor", endColor);
  XmlSetAttr(config, "hovercolor", hoverColor);
  return true;
}

bool SetHeatMapRangesConfig(pugi::xml_node module, const QString& heatMapType,
                            const QString& rangeValue, const QString& colorValue) {
  const pugi::xml_node config = FindConfig(module, "heatmap");
  if (!config) return false;
  XmlSetAttr(config, "type", heatMapType);
  SetList(config, "rangevalue", rangeValue);
  SetList(config, "colorvalue", colorValue);
  return true;
}

bool WriteHeatMapConfig(pugi::xml_node module, const THeatMapSetting& heatMap) {
  // The order matters: the first call creates a missing setting, and without it the other two
  // would return false. With a null module the first call fails and the rest are not run.
  return SetHeatMapOnConfig(module, heatMap) &&
         SetHeatMapColorsConfig(module, heatMap.StartColor, heatMap.EndColor, heatMap.HoverColor) &&
         SetHeatMapRangesConfig(module, heatMap.HeatMapType, heatMap.RangeValue, heatMap.ColorValue);
}
