#pragma once
// The editor's region list: one entry per region of the open map, sorted by
// name as the user reads names (letter case and accents do not put a name at
// the end), so a region's list position is not its place in the map file.

#include <QCollator>
#include <QLocale>
#include <QString>

#include <vector>

#include "core/templates/MapFile.h"

struct TRegionListItem {
  QString Id;
  QString Name;
  QString SearchText;  // the region's map-search words

  bool operator==(const TRegionListItem&) const = default;
};

// The comparison of region names for `locale`, ignoring letter case. The "C"
// locale has no collation rules and would sort by code point, so English
// rules are used in its place.
QCollator RegionNameCollator(const QLocale& locale);

// The regions sorted by name with RegionNameCollator; equal names keep their
// map-file order.
std::vector<TRegionListItem> SortedRegionList(const std::vector<TMapRegion>& regions,
                                              const QLocale& locale = QLocale());
