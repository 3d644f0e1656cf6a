/*
 * Reads a template package's `package.xml`, checks it against the folders unpacked beside it, and
 * keeps the catalog of installed items. ReadPackageManifest only parses; ValidateTemplatePackage
 * adds the checks, so it has to pass before item ids are used as folder names. For the catalog,
 * the ids are read and compared first and RecordPackageItems comes last, as freshly recorded items
 * would otherwise count as an overlap.
 */
#include "core/install/TemplatePackage.h"

#include <QDir>
#include <QFileInfo>

#include "core/base/ProgramFolder.h"
#include "core/base/SafePath.h"
#include "core/base/uGlobal.h"
#include "core/base/uLibrary.h"
#include "core/xml/XmlDocument.h"

namespace {

// The first attribute's value, as packages name their items.
QString FirstAttribute(pugi::xml_node node) { return QString::fromUtf8(node.first_attribute().value()); }

// Element and attribute names are ignored: an item written as <map key="a"><name>T</name></map>
// gives the Id "a" and the Title "T". A missing section is a null node without children and gives
// an empty list.
std::vector<TPackageItem> ReadItems(pugi::xml_node section) {
  std::vector<TPackageItem> items;
  for (pugi::xml_node child = section.first_child(); child; child = child.next_sibling()) {
    if (child.type() != pugi::node_element) continue;
    TPackageItem item;
    item.Id = FirstAttribute(child);
    item.Title = XmlText(child.find_child([](pugi::xml_node n) { return n.type() == pugi::node_element; }));
    items.push_back(std::move(item));
  }
  return items;
}

// A sub-folder of `folder` named `name` in any letter case, an exact match
// preferred; symbolic links do not count.
QString SubFolder(const QString& folder, const QString& name) {
  if (!IsSafeFileName(name)) return QString();
  const QString base = AddTrailingBackslash(folder);
  const QFileInfo exact(base + name);
  // isDir() follows links, so a link to a folder has to be ruled out separately.
  if (exact.isDir() && !exact.isSymLink()) return base + name + QLatin1Char('/');
  // Hidden folders are listed because the exact test above accepts them too. With "maps" on disk
  // and "Maps" asked for, the result ends in "maps/", the spelling on disk.
  const QStringList names = QDir(base).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::NoSymLinks);
  for (const QString& entry : names)
    if (entry.compare(name, Qt::CaseInsensitive) == 0) return base + entry + QLatin1Char('/');
  return QString();
}

// A kind without items needs no folder, so a package of maps alone passes without `Modules`.
bool AllItemFolders(const QString& packageFolder, const std::vector<TPackageItem>& items, bool maps) {
  if (items.empty()) return true;
  const QString folder = maps ? PackageMapsFolder(packageFolder) : PackageModulesFolder(packageFolder);
  if (folder.isEmpty()) return false;
  for (const TPackageItem& item : items)
    if (PackageItemFolder(folder, item.Id).isEmpty()) return false;
  return true;
}

bool ContainsAny(const QStringList& installed, const std::vector<TPackageItem>& items) {
  for (const TPackageItem& item : items)
    if (installed.contains(item.Id, Qt::CaseInsensitive)) return true;
  return false;
}

QStringList ItemIds(pugi::xml_node root, const char* section) {
  QStringList ids;
  for (const pugi::xml_node item : FindChildren(root.child(section), "item")) ids << FirstAttribute(item);
  return ids;
}

// Works on node handles, so the changes land in the caller's document. If the manifest repeats an
// id, the second item finds the node the first one added, and its title wins.
void RecordItems(pugi::xml_node root, const char* section, const std::vector<TPackageItem>& items) {
  pugi::xml_node list = root.child(section);
  if (!list) list = root.append_child(section);
  for (const TPackageItem& item : items) {
    pugi::xml_node node = FindChild(list, "item", "id", item.Id);
    if (!node) {
      node = list.append_child("item");
      // The id has to be the new node's first attribute, since ItemIds reads it back by position.
      XmlSetAttr(node, "id", item.Id);
    }
    pugi::xml_node title = node.child("title");
    if (!title) title = node.append_child("title");
    XmlSetCData(title, item.Title);
  }
}

}  // namespace

// A result means only that the file was loaded, which is why ValidateTemplatePackage also tests
// the id.
std::optional<TPackageManifest> ReadPackageManifest(const QString& folder) {
  TXmlDocument doc;
  if (!doc.Load(AddTrailingBackslash(folder) + QStringLiteral("package.xml"))) return std::nullopt;
  const pugi::xml_node root = doc.RootNamed("package");
  TPackageManifest manifest;
  manifest.Id = XmlText(root.child("info").child("id")).trimmed();
  manifest.Modules = ReadItems(root.child("modules"));
  manifest.Maps = ReadItems(root.child("maps"));
  return manifest;
}

QString PackageMapsFolder(const QString& folder) { return SubFolder(folder, QStringLiteral("Maps")); }
QString PackageModulesFolder(const QString& folder) { return SubFolder(folder, QStringLiteral("Modules")); }
QString PackageItemFolder(const QString& itemsFolder, const QString& id) { return SubFolder(itemsFolder, id); }

QString ValidateTemplatePackage(const QString& folder) {
  const std::optional<TPackageManifest> manifest = ReadPackageManifest(folder);
  if (!manifest || manifest->Id.isEmpty()) return QString();
  // Every id is checked before the first item folder is looked up; the pointers save copying the
  // two lists.
  for (const auto* items : {&manifest->Modules, &manifest->Maps})
    for (const TPackageItem& item : *items)
      if (!IsSafeFileName(item.Id)) return QString();
  if (!AllItemFolders(folder, manifest->Modules, false) || !AllItemFolders(folder, manifest->Maps, true))
    return QString();
  return manifest->Id;
}

QByteArray EmptyInstalledCatalog() {
  return QByteArrayLiteral("<installed>\n\r<modules>\n\r</modules>\n\r<maps>\n\r</maps>\n\r</installed>");
}

bool EnsureInstalledCatalog(const QString& appDir) {
  const QString path = AddTrailingBackslash(appDir) + QStringLiteral("installed.xml");
  // Seeding comes before the existence test: an empty catalog written first would take the place
  // of the copy.
  if (AddTrailingBackslash(appDir) == AppDir && !SeedProgramFile(QStringLiteral("installed.xml"))) return false;
  if (QFileInfo::exists(path)) return true;
  TXmlDocument doc;
  return doc.LoadText(EmptyInstalledCatalog()) && doc.Save(path);
}

TInstalledIds ReadInstalledIds(const TXmlDocument& catalog) {
  const pugi::xml_node root = catalog.Root();
  return {ItemIds(root, "modules"), ItemIds(root, "maps")};
}

// With "USA" in the package's maps, "usa" in the catalog's and no module in common, the result is
// Maps.
TPackageOverlap FindPackageOverlap(const TPackageManifest& manifest, const TInstalledIds& installed) {
  const bool maps = ContainsAny(installed.Maps, manifest.Maps);
  const bool modules = ContainsAny(installed.Modules, manifest.Modules);
  if (maps && modules) return TPackageOverlap::Both;
  if (maps) return TPackageOverlap::Maps;
  if (modules) return TPackageOverlap::Modules;
  return TPackageOverlap::None;
}

// Changes only the loaded document; the caller has to save it. The root is tested first, so a
// false return leaves the catalog unchanged.
bool RecordPackageItems(TXmlDocument& catalog, const TPackageManifest& manifest) {
  const pugi::xml_node root = catalog.RootNamed("installed");
  if (!root) return false;
  RecordItems(root, "modules", manifest.Modules);
  RecordItems(root, "maps", manifest.Maps);
  return true;
}
