#include "core/templates/MapFilterCatalog.h"

#include "core/base/SafePath.h"
#include "core/xml/XmlDocument.h"

namespace {

// The `id` attributes of every `templ` of `parent` that are plain folder names.
void AppendTemplateIds(pugi::xml_node parent, QStringList& ids) {
  for (const pugi::xml_node templ : FindChildren(parent, "templ")) {
    const QString id = XmlAttr(templ, "id");
    if (IsSafeFileName(id)) ids << id;
  }
}

// A category id: a decimal whole number (blanks around it allowed).
bool ReadCategoryId(const QString& text, int& id) {
  bool ok = false;
  id = text.trimmed().toInt(&ok);
  return ok;
}

// Every element `name` of every element `parent` under `root`, in document order.
std::vector<pugi::xml_node> Grandchildren(pugi::xml_node root, const char* parent, const char* name) {
  std::vector<pugi::xml_node> nodes;
  for (const pugi::xml_node p : FindChildren(root, parent))
    for (const pugi::xml_node n : FindChildren(p, name)) nodes.push_back(n);
  return nodes;
}

}  // namespace

void LoadMapFilterCategories(const QString& appDir, TMapFilterSetting& filters) {
  TXmlDocument doc;
  if (!doc.Load(appDir + QStringLiteral("mapfilter.xml"))) filters.Loaded = false;
  if (!filters.Loaded) {
    filters.Filters.clear();
    const pugi::xml_node root = doc.RootNamed("template");
    const std::vector<pugi::xml_node> items = Grandchildren(root, "mapfilterlist", "item");
    for (const pugi::xml_node item : items) {
      TMapFilter filter;
      if (!ReadCategoryId(XmlAttr(item, "id"), filter.Id)) continue;
      // Caption and members are found by the id written back in decimal, so
      // two items of one id share the first one's caption.
      const QString key = QString::number(filter.Id);
      for (const pugi::xml_node named : items)
        if (XmlAttr(named, "id") == key) {
          filter.Name = XmlText(named);
          break;
        }
      for (const pugi::xml_node members : FindChildren(root, "mapfilter", "id", key))
        AppendTemplateIds(members, filter.Templates);
      filters.Filters.push_back(std::move(filter));
    }
  }
  filters.Loaded = true;
}

void LoadInstalledMaps(const QString& appDir, TMapFilterSetting& filters) {
  TMapFilter* installed = nullptr;
  for (TMapFilter& f : filters.Filters)
    if (f.Id == kInstalledCategory) installed = &f;
  // Without the category the installed templates have nowhere to go.
  if (!installed) return;
  installed->Templates.clear();
  TXmlDocument doc;
  if (!doc.Load(appDir + QStringLiteral("installed.xml"))) return;
  for (const pugi::xml_node item : Grandchildren(doc.RootNamed("installed"), "maps", "item")) {
    const QString id = XmlAttr(item, "id");
    if (IsSafeFileName(id)) installed->Templates << id;
  }
}

void LoadDeprecatedMaps(const QString& appDir, TDeprecatedMapList& list) {
  list.Maps.clear();
  TXmlDocument doc;
  if (!doc.Load(appDir + QStringLiteral("mapfilter.xml"))) return;
  for (const pugi::xml_node section : FindChildren(doc.RootNamed("template"), "deprecatedmap"))
    AppendTemplateIds(section, list.Maps);
}

const TMapFilter* FindMapFilter(const TMapFilterSetting& filters, int id) {
  for (const TMapFilter& f : filters.Filters)
    if (f.Id == id) return &f;
  return nullptr;
}
