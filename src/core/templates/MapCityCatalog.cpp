/*
 * Looks up a template's entry in the city catalog, replaces it by the linked entry if it names
 * one, and copies that entry's cities.
 */
#include "core/templates/MapCityCatalog.h"

#include "core/xml/XmlDocument.h"

namespace {

// The first `template` whose `id` attribute exists and equals `id`.
pugi::xml_node FindTemplate(pugi::xml_node root, const QString& id) {
  for (const pugi::xml_node entry : FindChildren(root, "template", "id", id))
    if (XmlHasAttr(entry, "id")) return entry;
  return pugi::xml_node();
}

}  // namespace

void LoadMapCities(const QString& appDir, const QString& mapId, TMapCityList& cities) {
  // Emptied first, so that each early return leaves an empty list.
  cities.Count = 0;
  cities.Cities.clear();
  TXmlDocument doc;
  if (!doc.Load(appDir + QStringLiteral("mapcity.xml"))) return;
  const pugi::xml_node root = doc.RootNamed("templates");
  pugi::xml_node entry = FindTemplate(root, mapId);
  if (!entry) return;
  if (XmlHasAttr(entry, "linkto")) {
    // The entry's own cities are ignored once it has a link.
    entry = FindTemplate(root, XmlAttr(entry, "linkto"));
    if (!entry) return;
  }
  for (const pugi::xml_node city : FindChildren(entry, "city"))
    cities.Cities.append({XmlAttr(city, "x"), XmlAttr(city, "y"), XmlFirstChildValue(city.child("name"))});
  cities.Count = static_cast<int>(cities.Cities.size());
}
