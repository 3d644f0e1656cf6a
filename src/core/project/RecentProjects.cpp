/*
 * Keeps the recent projects oldest first in the preferences and turns the order round only for
 * display. The list routines build new lists, and the overloads that take the settings file wrap
 * them in a read and, when adding, a write.
 */
#include "core/base/IniFile.h"
#include "core/base/Settings.h"
#include "core/project/RecentProjects.h"

QStringList AddRecentProject(const QStringList& recent, const QString& path) {
  QStringList list;
  for (const QString& entry : recent)
    if (!entry.isEmpty() && entry != path) list.append(entry);
  // Adding A to A, B, C gives B, C, A, since the loop above left the old A out.
  if (!path.isEmpty()) list.append(path);
  while (list.size() > MaxRecentProjects) list.removeFirst();
  return list;
}

QStringList UpdateRecentMenu(const QStringList& recent) {
  QStringList captions;
  for (qsizetype i = recent.size() - 1; i >= 0 && captions.size() < MaxRecentProjects; --i)
    if (!recent.at(i).isEmpty()) captions.append(recent.at(i));
  return captions;
}

QStringList RecentProjectList(const TPreference& preference) {
  QStringList list;
  for (const QString& path : preference.RecentProjects)
    if (!path.isEmpty()) list.append(path);
  return list;
}

void SetRecentProjectList(TPreference& preference, const QStringList& oldestFirst) {
  // Emptied first, so a shorter list leaves no old paths behind it.
  preference.RecentProjects.fill(QString());
  std::size_t next = 0;
  for (const QString& path : oldestFirst) {
    if (path.isEmpty()) continue;
    // Paths beyond the last slot are dropped, and those are the newest, so callers trim the oldest
    // beforehand.
    if (next == preference.RecentProjects.size()) break;
    preference.RecentProjects[next++] = path;
  }
}

QStringList RecentListNewestFirst(const TPreference& preference) {
  return UpdateRecentMenu(RecentProjectList(preference));
}

void StoreRecentList(TPreference& preference, const QStringList& newestFirst) {
  QStringList oldestFirst;
  for (qsizetype i = newestFirst.size() - 1; i >= 0; --i) oldestFirst.append(newestFirst.at(i));
  // More than ten: the oldest ones have no place.
  while (oldestFirst.size() > MaxRecentProjects) oldestFirst.removeFirst();
  SetRecentProjectList(preference, oldestFirst);
}

bool AddRecentProject(TIniFile& ini, TPreference& preference, const QString& path) {
  // Read first, so the new path joins the list stored in the file.
  ReadRecentProjects(ini, preference);
  SetRecentProjectList(preference, AddRecentProject(RecentProjectList(preference), path));
  return WriteRecentProjects(ini, preference);
}

QStringList UpdateRecentMenu(TIniFile& ini, TPreference& preference) {
  ReadRecentProjects(ini, preference);
  return UpdateRecentMenu(RecentProjectList(preference));
}
