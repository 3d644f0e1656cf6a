#pragma once
// The catalog files of the program folder: mapfilter.xml, installed.xml,
// recentmap.xml and mapcity.xml. At start-up the main window reads them in
// this order: LoadMapFilterCategories, LoadRecentMaps, LoadInstalledMaps,
// LoadDeprecatedMaps.

#include "core/templates/MapCityCatalog.h"
#include "core/templates/MapFilterCatalog.h"
#include "core/templates/RecentMapCatalog.h"
