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

bool ByName(const TOverlayListEntry& a, const TOverlayListEntry& b) {
  return QString::compare(a.Name, b.Name, Qt::CaseInsensitive) < 0;
}

bool ById(const TOverlayListEntry& a, const TOverlayListEntry& b) {
  const auto x = StrictId(a.Id);
  const auto y = StrictId(b.Id);
  if (x && y) return *x < *y;
  return x.has_value() && !y.has_value();
}

}  // namespace

void SortOverlayItems(std::vector<TOverlayListEntry>& entries, bool sortByName) {
  auto group = entries.begin();
  while (group != entries.end()) {
    const QString word = group->TypeWord();
    const auto end = std::find_if(group, entries.end(), [&](const TOverlayListEntry& e) { return e.TypeWord() != word; });
    const TOverlayTypeInfo* type = OverlayTypeOf(word);
    if (sortByName && type && type->SortByName)
      std::stable_sort(group, end, ByName);
    else
      std::stable_sort(group, end, ById);
    group = end;
  }
}

TOverlayFileResult OverlayItemsOfFile(const QString& path, bool sortByName, std::vector<TOverlayListEntry>& entries) {
  const TOverlayFileResult result = OverlayListFile(path, entries);
  SortOverlayItems(entries, sortByName);
  return result;
}
