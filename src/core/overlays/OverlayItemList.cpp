#include "core/overlays/OverlayItemList.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "core/overlays/OverlayTypeTable.h"

namespace {

std::optional<qlonglong> StrictId(const QString& id) {
  bool ok = false;
  const qlonglong n = id.toLongLong(&ok);
  if (!ok || id.isEmpty() || id.front().isSpace() || id.back().isSpace() || id.startsWith(QLatin1Char('+')))
    return std::nullopt;
  return n;
}

// An entry with its sort key read once: its id as a number, or its name
// folded for comparing without letter case (a stretch of `folded`).
struct TKeyed {
  std::optional<qlonglong> id;
  std::size_t keyStart = 0;
  std::size_t keySize = 0;
  TOverlayListEntry* entry = nullptr;
};

bool ById(const TKeyed& a, const TKeyed& b) {
  if (a.id && b.id) return *a.id < *b.id;
  return a.id.has_value() && !b.id.has_value();
}

// Appends the letters of `name` folded as QString::compare folds them without
// letter case: each UTF-16 unit on its own, the low half of a surrogate pair
// as the whole character. Comparing two such keys in order, the shorter
// first when one begins the other, gives the order of that comparison.
void AppendFoldedKey(const QString& name, std::vector<char32_t>& folded) {
  char32_t last = 0;
  for (const QChar c : name) {
    char32_t unit = c.unicode();
    if (unit < 0x80) {
      // Plain ASCII, nearly every letter of a name: only A to Z fold.
      folded.push_back(unit - U'A' < 26 ? unit + (U'a' - U'A') : unit);
      last = unit;
      continue;
    }
    const char32_t current = unit;
    if (QChar::isLowSurrogate(unit) && QChar::isHighSurrogate(last)) unit = QChar::surrogateToUcs4(char16_t(last), char16_t(unit));
    last = current;
    folded.push_back(QChar::toCaseFolded(unit));
  }
}

}  // namespace

bool OverlayNameKeyLess(const QString& a, const QString& b) {
  std::vector<char32_t> keys;
  AppendFoldedKey(a, keys);
  const std::size_t split = keys.size();
  AppendFoldedKey(b, keys);
  const std::u32string_view all(keys.data(), keys.size());
  return all.substr(0, split).compare(all.substr(split)) < 0;
}

void SortOverlayItems(std::vector<TOverlayListEntry>& entries, bool sortByName) {
  std::vector<TKeyed> group;
  std::vector<char32_t> folded;
  std::vector<TOverlayListEntry> ordered;
  auto start = entries.begin();
  while (start != entries.end()) {
    const TOverlayKind kind = start->Kind;
    const QString regionType = start->RegionType;
    const auto end = std::find_if(start, entries.end(), [&](const TOverlayListEntry& e) {
      return e.Kind != kind || e.RegionType != regionType;
    });
    const TOverlayTypeInfo* type = OverlayTypeOf(start->TypeWord());
    const bool byName = sortByName && type && type->SortByName;
    group.clear();
    folded.clear();
    for (auto it = start; it != end; ++it) {
      TKeyed k;
      k.entry = &*it;
      if (byName) {
        k.keyStart = folded.size();
        AppendFoldedKey(it->Name, folded);
        k.keySize = folded.size() - k.keyStart;
      } else {
        k.id = StrictId(it->Id);
      }
      group.push_back(k);
    }
    // Names are compared through their folded keys: a key is made once per
    // entry, not once per comparison.
    const std::u32string_view keys(folded.data(), folded.size());
    const auto byKey = [&keys](const TKeyed& a, const TKeyed& b) {
      return keys.substr(a.keyStart, a.keySize).compare(keys.substr(b.keyStart, b.keySize)) < 0;
    };
    // A group already in order (ids grow as items are added) costs one pass
    // and stays where it is; only a group out of order is moved, through a
    // copy of its own size.
    bool inOrder = true;
    if (byName) {
      inOrder = std::is_sorted(group.begin(), group.end(), byKey);
      if (!inOrder) std::stable_sort(group.begin(), group.end(), byKey);
    } else {
      inOrder = std::is_sorted(group.begin(), group.end(), ById);
      if (!inOrder) std::stable_sort(group.begin(), group.end(), ById);
    }
    if (!inOrder) {
      ordered.clear();
      ordered.reserve(group.size());
      for (const TKeyed& k : group) ordered.push_back(std::move(*k.entry));
      std::move(ordered.begin(), ordered.end(), start);
    }
    start = end;
  }
}

TOverlayFileResult OverlayItemsOfFile(const QString& path, bool sortByName, std::vector<TOverlayListEntry>& entries) {
  const TOverlayFileResult result = OverlayListFile(path, entries);
  SortOverlayItems(entries, sortByName);
  return result;
}
