/*
 * Copies the regions into list items and sorts them by name with a case-insensitive collator for
 * the given locale.
 */
#include "core/RegionList.h"

#include <QCollator>

#include <algorithm>

std::vector<TRegionListItem> SortedRegionList(const std::vector<TMapRegion>& regions,
                                              const QLocale& locale) {
  std::vector<TRegionListItem> items;
  items.reserve(regions.size());
  for (const TMapRegion& r : regions) items.push_back({r.Id, r.Name, r.SearchText});

  // The C locale is swapped for US English to collate by.
  const bool plainC = locale.language() == QLocale::C;
  QCollator collator(plainC ? QLocale(QLocale::English, QLocale::UnitedStates) : locale);
  collator.setCaseSensitivity(Qt::CaseInsensitive);
  // Stable, so names that compare equal, such as "Abc" and "abc", keep their order in `regions`.
  std::stable_sort(items.begin(), items.end(),
                   [&](const TRegionListItem& a, const TRegionListItem& b) {
                     return collator.compare(a.Name, b.Name) < 0;
                   });
  return items;
}
