#include "core/base/IniFile.h"
#include "core/base/Settings.h"
#include "core/project/RecentProjects.h"

QStringList AddRecentProject(const QStringList& recent, const QString& path) {
  QStringList list;
  for (const QString& entry : recent)
    if (!entry.isEmpty() && entry != path) list.append(entry);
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

bool AddRecentProject(TIniFile& ini, TPreference& preference, const QString& path) {
  ReadRecentProjects(ini, preference);
  const QStringList list = AddRecentProject(RecentProjectList(preference), path);
  preference.RecentProjects.fill(QString());
  for (qsizetype i = 0; i < list.size(); ++i) preference.RecentProjects[std::size_t(i)] = list.at(i);
  return WriteRecentProjects(ini, preference);
}

QStringList UpdateRecentMenu(TIniFile& ini, TPreference& preference) {
  ReadRecentProjects(ini, preference);
  return UpdateRecentMenu(RecentProjectList(preference));
}
