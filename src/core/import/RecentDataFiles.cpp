/*
 * Keeps a fixed-size list of paths ordered newest first, in which empty slots count as unused, and
 * lists a folder's files by suffix.
 */
#include "core/import/RecentDataFiles.h"

#include <QDir>

#include <algorithm>

void AddRecentDataFile(TRecentDataFile& recent, const QString& path) {
  auto& files = recent.DataFile;
  auto at = std::find(files.begin(), files.end(), path);
  // An unlisted path is treated as sitting in the last slot, so the shift below overwrites the
  // oldest entry.
  if (at == files.end()) at = files.end() - 1;
  std::move_backward(files.begin(), at, at + 1);
  files.front() = path;
}

QStringList RecentDataFilesShown(const TRecentDataFile& recent) {
  QStringList shown;
  for (const QString& file : recent.DataFile)
    if (!file.isEmpty()) shown.append(file);
  return shown;
}

QStringList SampleDataFiles(const QString& folder, const QString& suffix) {
  QStringList files;
  const QDir dir(folder);
  for (const QString& name : dir.entryList({QStringLiteral("*") + suffix}, QDir::Files, QDir::Name))
    files.append(dir.filePath(name));
  return files;
}
