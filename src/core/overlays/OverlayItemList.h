#pragma once
// The overlay editor's list of items: every overlay of the work project
// document, grouped by type in the fixed order point, line, curve, txtlabel,
// logo, legend, region_rect, region_circle, region_poly, path. Within a group
// the items stand by id, numerically; with "Sort Items" placemarks, lines,
// curves and paths stand by name instead (letter case ignored). Ids that are
// not whole numbers follow the numbered ones, in document order.

#include <vector>

#include "core/document/OverlayStore.h"

// Orders entries that come grouped as OverlayListAll gives them.
void SortOverlayItems(std::vector<TOverlayListEntry>& entries, bool sortByName);

// The list from one load of the file (older style tooltips are upgraded on the
// way, as OverlayListFile does). `entries` is empty unless the file loaded.
TOverlayFileResult OverlayItemsOfFile(const QString& path, bool sortByName, std::vector<TOverlayListEntry>& entries);

// The order of names in a list sorted by name: QString::compare without letter
// case, taken through the folded keys the sort compares.
bool OverlayNameKeyLess(const QString& a, const QString& b);
