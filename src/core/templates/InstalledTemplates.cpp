/*
 * Creates the catalog of installed templates when there is none and reads its items into a list,
 * both through the same path.
 */
#include "core/templates/InstalledTemplates.h"

#include <QFileInfo>

#include "core/xml/XmlDocument.h"

namespace {

QString CatalogPath(const QString& appDir) { return appDir + QStringLiteral("installed.xml"); }

}  // namespace

bool CreateInstalledCatalogIfMissing(const QString& appDir) {
  const QString path = CatalogPath(appDir);
  // An existing file is left untouched, whatever it holds.
  if (QFileInfo::exists(path)) return true;
  TXmlDocument doc;
  return doc.LoadText("<installed>\n<modules>\n</modules>\n<maps>\n</maps>\n</installed>") && doc.Save(path);
}

std::optional<std::vector<TInstalledTemplate>> ReadInstalledTemplates(const QString& appDir) {
  TXmlDocument doc;
  if (!doc.Load(CatalogPath(appDir))) return std::nullopt;
  std::vector<TInstalledTemplate> templates;
  // Items of several `maps` sections go into one list. A loaded catalog without items gives an
  // empty list, not nullopt.
  for (const pugi::xml_node maps : FindChildren(doc.RootNamed("installed"), "maps"))
    for (const pugi::xml_node item : FindChildren(maps, "item"))
      templates.push_back({XmlText(item.child("title")), XmlAttr(item, "id")});
  return templates;
}
