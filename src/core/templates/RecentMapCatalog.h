#pragma once
// The recently used templates, `recentmap.xml` in the program folder.

#include <QString>
#include <QStringList>

#include "core/templates/MapFilterCatalog.h"

struct TRecentMap {
  QStringList Maps;  // template ids, most recent first
};

// At most this many ids after AddRecentMap.
constexpr int kMaxRecentMaps = 12;

// Builds `recent` from appDir + "recentmap.xml" (every entry, in file order).
// When the file does not load or lists nothing, the list is the member list of
// the first category 999 of `filters`, or empty without one. Ids that are not
// plain folder names are left out.
void LoadRecentMaps(const QString& appDir, const TMapFilterSetting& filters, TRecentMap& recent);
// Puts `id` first, removes its other occurrences and keeps the first 12
// entries. Duplicates of other ids stay. An id that is not a plain folder
// name is not added.
void AddRecentMap(TRecentMap& recent, const QString& id);
// Rewrites the entries of appDir + "recentmap.xml". The file is never created:
// when it does not load, or has no `maps` under the root `recent`, nothing is
// written and the result is false. The write replaces the file whole or not at all.
bool SaveRecentMaps(const QString& appDir, const TRecentMap& recent);
