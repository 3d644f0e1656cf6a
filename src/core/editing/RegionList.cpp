/*
 * Builds a display list from the map's regions and orders it by name with a locale-aware collator
 * that ignores letter case.
 */
#include "core/editing/RegionList.h"

#include <algorithm>

QCollator RegionNameCollator(const QLocale& locale) {
  QCollator collator(locale.language() == QLocale::C ? QLocale(QLocale::English, QLocale::UnitedStates) : locale);
  collator.setCaseSensitivity(Qt::CaseInsensitive);
  return collator;
}

std::vector<TRegionListItem> SortedRegionList(const std::vector<TMapRegion>& regions,
                                              const QLocale& locale) {
  std::vector<TRegionListItem> items;
  items.reserve(regions.size());
  for (const TMapRegion& r : regions) items.push_back({r.Id, r.Name, r.SearchText});

  const QCollator collator = RegionNameCollator(locale);
  // The names "berlin", "Alba", "ALBA" come out as "Alba", "ALBA", "berlin": the two spellings
  // compare equal, and stable_sort keeps their order.
  std::stable_sort(items.begin(), items.end(),
                   [&](const TRegionListItem& a, const TRegionListItem& b) {
                     return collator.compare(a.Name, b.Name) < 0;
                   });
  return items;
}
