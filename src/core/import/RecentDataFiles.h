#pragma once
// The data-file chooser's lists: the five data files last imported for a
// kind, kept by the main window, and the sample data files shipped for it.

#include <QString>
#include <QStringList>

#include "core/base/Settings.h"

// After a data file passed its check: the path (compared exactly, letter case
// counting) goes to the top. Already listed at k, the entries above it move
// down one; otherwise every entry moves down and the oldest is dropped.
void AddRecentDataFile(TRecentDataFile& recent, const QString& path);
// The entries in use, newest first.
QStringList RecentDataFilesShown(const TRecentDataFile& recent);

// Full paths of the files in `folder` whose names end with `suffix` (any
// letter case), in name order; folders are left out.
QStringList SampleDataFiles(const QString& folder, const QString& suffix);
