#pragma once
// The catalog files of the program folder: mapfilter.xml, installed.xml,
// recentmap.xml and mapcity.xml. At start-up the main window reads them in
// this order: LoadMapFilterCategories, LoadRecentMaps, LoadInstalledMaps,
// LoadDeprecatedMaps.

#include "core/MapCityCatalog.h"
#include "core/MapFilterCatalog.h"
#include "core/RecentMapCatalog.h"
