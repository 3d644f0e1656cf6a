#include "core/overlays/OverlayItemList.h"

#include <algorithm>
#include <optional>

#include "core/overlays/OverlayTypeTable.h"

namespace {

std::optional<qlonglong> StrictId(const QString& id) {
  bool ok = false;
  const qlonglong n = id.toLongLong(&ok);
  if (!ok || id.isEmpty() || id.front().isSpace() || id.back().isSpace() || id.startsWith(QLatin1Char('+')))
    return std::nullopt;
  return n;
}

// An entry with its sort key read once.
struct TKeyed {
  std::optional<qlonglong> id;
  TOverlayListEntry* entry;
};

bool ById(const TKeyed& a, const TKeyed& b) {
  if (a.id && b.id) return *a.id < *b.id;
  return a.id.has_value() && !b.id.has_value();
}

bool ByName(const TKeyed& a, const TKeyed& b) {
  return QString::compare(a.entry->Name, b.entry->Name, Qt::CaseInsensitive) < 0;
}

}  // namespace

void SortOverlayItems(std::vector<TOverlayListEntry>& entries, bool sortByName) {
  std::vector<TOverlayListEntry> sorted;
  sorted.reserve(entries.size());
  std::vector<TKeyed> group;
  auto start = entries.begin();
  while (start != entries.end()) {
    const TOverlayKind kind = start->Kind;
    const QString regionType = start->RegionType;
    const auto end = std::find_if(start, entries.end(), [&](const TOverlayListEntry& e) {
      return e.Kind != kind || e.RegionType != regionType;
    });
    group.clear();
    for (auto it = start; it != end; ++it) group.push_back({StrictId(it->Id), &*it});
    const TOverlayTypeInfo* type = OverlayTypeOf(start->TypeWord());
    std::stable_sort(group.begin(), group.end(), sortByName && type && type->SortByName ? ByName : ById);
    for (const TKeyed& k : group) sorted.push_back(std::move(*k.entry));
    start = end;
  }
  entries = std::move(sorted);
}

TOverlayFileResult OverlayItemsOfFile(const QString& path, bool sortByName, std::vector<TOverlayListEntry>& entries) {
  const TOverlayFileResult result = OverlayListFile(path, entries);
  SortOverlayItems(entries, sortByName);
  return result;
}
