/*
 * Reads and writes the attributes of the project's root element and starts new documents. The
 * functions that use an existing root fetch it through ProjectRootElement and stop with false or a
 * null node when it is missing, so a document with another root is left unchanged.
 * CreateProjectRoot needs no such root, and the other writers can run after it.
 */
#include "core/document/ProjectRoot.h"

#include "core/document/PublishSize.h"
#include "core/xml/XmlDocument.h"

pugi::xml_node ProjectRootElement(const TXmlDocument& doc) { return doc.RootNamed("zariroviz"); }

bool ReadProjectRoot(const TXmlDocument& doc, TProjectRoot& root) {
  const pugi::xml_node element = ProjectRootElement(doc);
  if (!element) return false;
  // The test is for presence, not content: an attribute that exists but is empty stays empty, and
  // only a missing one becomes "100%".
  const auto sizeOrFull = [&](const char* name) {
    return XmlHasAttr(element, name) ? XmlAttr(element, name) : FullSizeText();
  };
  root.Src = XmlAttr(element, "src");
  root.Width = sizeOrFull("width");
  root.Height = sizeOrFull("height");
  root.Type = XmlAttr(element, "type");
  return true;
}

bool WritePublishSize(const TXmlDocument& doc, const QString& width, const QString& height) {
  const pugi::xml_node element = ProjectRootElement(doc);
  if (!element) return false;
  XmlSetAttr(element, "width", width);
  XmlSetAttr(element, "height", height);
  return true;
}

bool WriteMapType(const TXmlDocument& doc, const QString& mapId) {
  const pugi::xml_node element = ProjectRootElement(doc);
  if (!element) return false;
  // The comparison is exact and case-sensitive, so "Custom" or an empty id is stored as
  // "standard".
  XmlSetAttr(element, "type",
             mapId == QLatin1String("custom") ? QStringLiteral("custom") : QStringLiteral("standard"));
  return true;
}

bool WriteMapSrc(const TXmlDocument& doc, const QString& src) {
  const pugi::xml_node element = ProjectRootElement(doc);
  if (!element) return false;
  XmlSetAttr(element, "src", src);
  return true;
}

void CreateProjectRoot(TXmlDocument& doc, const QString& mapFileName) {
  doc.Clear();
  pugi::xml_node root = doc.Doc().append_child("zariroviz");
  XmlSetAttr(root, "src", mapFileName);
}

pugi::xml_node AppendModuleElement(const TXmlDocument& doc, const QString& moduleSrc) {
  pugi::xml_node root = ProjectRootElement(doc);
  if (!root) return pugi::xml_node();
  pugi::xml_node module = root.append_child("module");
  module.append_attribute("id") = "standard";
  // The replacement works in place, so it runs on a copy and the caller's text stays as it was:
  // "maps\a.swf" is stored as "maps/a.swf".
  XmlSetAttr(module, "src", QString(moduleSrc).replace(QLatin1Char('\\'), QLatin1Char('/')));
  return module;
}
