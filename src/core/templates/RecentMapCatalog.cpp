/*
 * Keeps the recent template ids in memory and moves them to and from `recentmap.xml`. Loading
 * needs the categories built beforehand, because an empty result falls back to a category's
 * members. Adding changes only the list in memory; nothing reaches the disk until the save runs.
 */
#include "core/templates/RecentMapCatalog.h"

#include "core/base/SafePath.h"
#include "core/xml/XmlDocument.h"

namespace {

QString RecentMapFile(const QString& appDir) { return appDir + QStringLiteral("recentmap.xml"); }

}  // namespace

void LoadRecentMaps(const QString& appDir, const TMapFilterSetting& filters, TRecentMap& recent) {
  recent.Maps.clear();
  TXmlDocument doc;
  if (doc.Load(RecentMapFile(appDir))) {
    for (const pugi::xml_node maps : FindChildren(doc.RootNamed("recent"), "maps"))
      for (const pugi::xml_node item : FindChildren(maps, "item")) {
        const QString id = XmlAttr(item, "id");
        if (IsSafeFileName(id)) recent.Maps << id;
      }
  }
  if (!recent.Maps.isEmpty()) return;
  if (const TMapFilter* seed = FindMapFilter(filters, kRecentSeedCategory)) recent.Maps = seed->Templates;
}

void AddRecentMap(TRecentMap& recent, const QString& id) {
  if (!IsSafeFileName(id)) return;
  // With 12 other ids stored, a new one makes 13 and the last drops off; adding a stored one again
  // only moves it to the front.
  QStringList maps{id};
  for (const QString& m : recent.Maps)
    if (m != id) maps << m;
  recent.Maps = maps.mid(0, kMaxRecentMaps);
}

bool SaveRecentMaps(const QString& appDir, const TRecentMap& recent) {
  const QString path = RecentMapFile(appDir);
  TXmlDocument doc;
  if (!doc.Load(path)) return false;
  const std::vector<pugi::xml_node> lists = FindChildren(doc.RootNamed("recent"), "maps");
  if (lists.empty()) return false;
  // Every `maps` is emptied but only the first is refilled, so ids spread over several lists end
  // up in one.
  for (pugi::xml_node maps : lists)
    for (const pugi::xml_node item : FindChildren(maps, "item")) maps.remove_child(item);
  pugi::xml_node maps = lists.front();
  for (const QString& id : recent.Maps) {
    XmlAppendWhitespace(maps, "\r\n        ");
    XmlSetAttr(maps.append_child("item"), "id", id);
  }
  XmlAppendWhitespace(maps, "\r\n    ");
  return doc.Save(path);
}
