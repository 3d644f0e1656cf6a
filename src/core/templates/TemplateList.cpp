/*
 * Turns a combo index and a view into template ids, and those into what the chooser displays. The
 * ids come from the catalogs handed over at construction and from the program's folders, and the
 * map file of each is looked for again on every call. Parsed map files, by contrast, are cached
 * for the life of the object, failures included, so a file that changes on disk later is not read
 * again.
 */
#include "core/templates/TemplateList.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

#include <algorithm>

#include "core/base/ProgramFolder.h"
#include "core/base/TemplatePaths.h"
#include "core/base/uGlobal.h"
#include "core/xml/XmlDocument.h"

namespace {

const QString kCustomId = QStringLiteral("custom");

bool HasMapFile(const QString& id) {
  const QString mapFile = TemplateMapFile(id);
  return !mapFile.isEmpty() && QFileInfo(mapFile).isFile();
}

}  // namespace

QString TTemplateInfo::BgImageFile() const {
  if (BgImage.isEmpty()) return QString();
  return TemplateBgImageFile(Folder, BgImage);
}

std::optional<TTemplateInfo> ReadTemplateInfo(const QString& mapFile) {
  TXmlDocument doc;
  if (!doc.Load(mapFile)) return std::nullopt;
  const pugi::xml_node root = doc.RootNamed("mapdata");
  if (!root) return std::nullopt;
  TTemplateInfo info;
  info.MapFile = mapFile;
  info.Folder = QFileInfo(mapFile).absolutePath() + QLatin1Char('/');
  const pugi::xml_node infoNode = root.child("info");
  info.Id = XmlFirstChildValue(infoNode.child("id"));
  info.Title = XmlFirstChildValue(infoNode.child("title"));
  // `child` on a null pugixml node gives another null node, so the chain needs no check when
  // `default` is absent.
  const pugi::xml_node module = root.child("default").child("module");
  info.BgImage = XmlAttr(FindChild(module, "config", "id", QStringLiteral("bgimage")), "value");
  return info;
}

TTemplateList::TTemplateList(TTemplateCatalogs catalogs) : catalogs_(std::move(catalogs)) {}

QStringList TTemplateList::FilterEntries() const {
  QStringList entries{kAllMapsEntry};
  if (catalogs_.MapFilters.Loaded) {
    for (const TMapFilter& filter : catalogs_.MapFilters.Filters) entries << filter.Name;
  }
  return entries;
}

bool TTemplateList::IsHidden(const QString& id) const {
  return catalogs_.DeprecatedMaps.Maps.contains(id, Qt::CaseSensitive);
}

QStringList TTemplateList::AllTemplateIds() const {
  QStringList ids;
  if (MapsDir.isEmpty()) return ids;
  // The user's installed templates and the shipped ones, each id once.
  const QStringList folders = ProgramSubfolderNames(QStringLiteral("Maps/"));
  for (const QString& id : folders) {
    if (id != kCustomId && !IsHidden(id) && HasMapFile(id)) ids << id;
  }
  return ids;
}

QStringList TTemplateList::OfferedIds(int filterIndex, TTemplateView view) const {
  const auto& filters = catalogs_.MapFilters.Filters;
  // Index 0 is no category, so the categories sit at 1 to size: with three of them, 3 is the last,
  // while 4 or -1 offers nothing. Index 0 itself works even when the categories are not loaded.
  const bool hasCategory = catalogs_.MapFilters.Loaded && filterIndex >= 1 &&
                           filterIndex <= static_cast<int>(filters.size());
  if (filterIndex == 0 || !hasCategory) {
    return filterIndex == 0 ? AllTemplateIds() : QStringList();
  }

  QStringList ids;
  QSet<QString> seen;
  auto offer = [&](const QString& id) {
    if (id == kCustomId || seen.contains(id) || !HasMapFile(id)) return;
    seen.insert(id);
    ids << id;
  };

  if (filterIndex == 1 && view == TTemplateView::Thumbs) {
    for (const QString& id : catalogs_.RecentMaps.Maps) {
      if (!IsHidden(id)) offer(id);
    }
    // `seen` drops what the recent pass already gave: recent b with folders a, b, c yields b, a,
    // c.
    for (const QString& id : AllTemplateIds()) offer(id);
    return ids;
  }

  const TMapFilter& filter = filters[static_cast<size_t>(filterIndex - 1)];
  const bool showHidden = filter.Id == kInstalledCategory;
  for (const QString& id : filter.Templates) {
    if (showHidden || !IsHidden(id)) offer(id);
  }
  return ids;
}

// The returned reference stays valid while more files are added, since std::map never moves its
// elements. A failure reaches `unreadable_` once, because later calls find the cached nullopt.
const std::optional<TTemplateInfo>& TTemplateList::Info(const QString& mapFile) {
  auto it = cache_.find(mapFile);
  if (it == cache_.end()) {
    it = cache_.emplace(mapFile, ReadTemplateInfo(mapFile)).first;
    if (!it->second) unreadable_ << mapFile;
  }
  return it->second;
}

std::vector<TTemplateInfo> TTemplateList::Offered(int filterIndex, TTemplateView view) {
  std::vector<TTemplateInfo> offered;
  for (const QString& id : OfferedIds(filterIndex, view)) {
    const auto& info = Info(TemplateMapFile(id));
    if (info) offered.push_back(*info);
  }
  if (view == TTemplateView::List) {
    std::stable_sort(offered.begin(), offered.end(), [](const TTemplateInfo& a, const TTemplateInfo& b) {
      return QString::compare(a.Title, b.Title, Qt::CaseInsensitive) < 0;
    });
  }
  return offered;
}
