#pragma once
// The list of recently opened and saved projects, as kept in section
// "Projects" of the settings file: full paths, the oldest first, at most ten,
// each path once (compared with letter case). These routines work on the list
// alone; reading and writing the section is ReadRecentProjects and
// WriteRecentProjects (core/Settings.h).
//
// Inside TfrmMain, whose members of the same names run the menus, call them
// as ::AddRecentProject and ::UpdateRecentMenu.

#include <QString>
#include <QStringList>

class TIniFile;
struct TPreference;

constexpr int MaxRecentProjects = 10;

// `recent` with `path` as the newest entry: a path already listed moves to the
// end, a new one is appended, and the oldest entries beyond ten drop out.
// Empty paths in `recent` are dropped; an empty `path` changes nothing else.
QStringList AddRecentProject(const QStringList& recent, const QString& path);

// The captions of the recent-project menu items, newest first (at most ten).
// An empty result means both menus show only their "(Empty)" item.
QStringList UpdateRecentMenu(const QStringList& recent);

// The used entries of preference.RecentProjects, oldest first.
QStringList RecentProjectList(const TPreference& preference);

// Entries 0 .. n-1 := the non-empty paths of `oldestFirst` (at most ten), the
// rest emptied.
void SetRecentProjectList(TPreference& preference, const QStringList& oldestFirst);
// The used entries, newest first, as the preferences dialog lists them.
QStringList RecentListNewestFirst(const TPreference& preference);
// A list shown newest first back into the entries, packed from index 0 with
// the oldest there; of more than ten the newest ten are kept.
void StoreRecentList(TPreference& preference, const QStringList& newestFirst);

// The same over the settings file: reads section "Projects" into `preference`,
// makes `path` the newest entry and writes the section back. Returns false
// when the settings file could not be written (it is then unchanged).
bool AddRecentProject(TIniFile& ini, TPreference& preference, const QString& path);
// Reads section "Projects" into `preference` and returns the menu captions.
QStringList UpdateRecentMenu(TIniFile& ini, TPreference& preference);
