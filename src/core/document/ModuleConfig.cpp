/*
 * Looks up a module's settings by id and creates or changes them in the caller's document; nothing
 * is saved here. WriteConfig does the work for the two single-value writers, while
 * SetExistingConfigAttr goes through FindConfig alone and so cannot add a setting.
 */
#include "core/document/ModuleConfig.h"

#include "core/xml/XmlDocument.h"

#include <cstring>

pugi::xml_node FindModuleElement(const TXmlDocument& doc, bool fromTemplate) {
  // In pugixml a child of a null node is null again, so a missing level anywhere in the chain
  // needs no check.
  if (fromTemplate) return doc.RootNamed("mapdata").child("default").child("module");
  return doc.RootNamed("zariroviz").child("module");
}

pugi::xml_node FindConfig(pugi::xml_node module, const char* id) {
  // With duplicate ids the first one wins, for readers and writers alike.
  for (pugi::xml_node config = module.child("config"); config; config = config.next_sibling("config"))
    if (std::strcmp(config.attribute("id").value(), id) == 0) return config;
  return pugi::xml_node();
}

pugi::xml_node WriteConfig(pugi::xml_node module, const char* id,
                           std::initializer_list<TConfigAttr> attrs) {
  if (!module) return pugi::xml_node();
  pugi::xml_node config = FindConfig(module, id);
  if (!config) {
    config = XmlAppendIndented(module, "config", 2);
    // Set before the other attributes so that the id comes first and the next FindConfig meets
    // this element.
    config.append_attribute("id") = id;
  }
  // Attributes not named in the list keep their values.
  for (const TConfigAttr& attr : attrs) XmlSetAttr(config, attr.first, attr.second);
  return config;
}

pugi::xml_node WriteSwitchConfig(pugi::xml_node module, const char* id, bool on) {
  return WriteConfig(module, id, {{"value", OnOff(on)}});
}

pugi::xml_node WriteValueConfig(pugi::xml_node module, const char* id, const QString& value) {
  return WriteConfig(module, id, {{"value", value}});
}

bool SetExistingConfigAttr(pugi::xml_node module, const char* id, const char* attr,
                           const QString& value) {
  const pugi::xml_node config = FindConfig(module, id);
  if (!config) return false;
  XmlSetAttr(config, attr, value);
  return true;
}

QString ConfigValue(pugi::xml_node module, const char* id) {
  return XmlAttr(FindConfig(module, id), "value");
}

bool ConfigIsOn(pugi::xml_node module, const char* id) { return IsOn(ConfigValue(module, id)); }

bool ReadIntAttr(pugi::xml_node node, const char* attr, int& out) {
  if (!XmlHasAttr(node, attr)) return false;
  bool ok = false;
  // " 12 " gives 12; "8.5", "12px" or a number too large for int fails and leaves `out` alone.
  const int value = XmlAttr(node, attr).trimmed().toInt(&ok);
  if (ok) out = value;
  return ok;
}

bool ReadTextAttr(pugi::xml_node node, const char* attr, QString& out) {
  if (!XmlHasAttr(node, attr)) return false;
  out = XmlAttr(node, attr);
  return true;
}
