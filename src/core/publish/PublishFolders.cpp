/*
 * Keeps a table of folders by relative path, each entry looked at once and then reused by checks
 * and writes. Folder fills it from the parent down, MapFolder lends it to the twin writer, and
 * MadeRoot and GiveTo make what was missing and hand the open folders to the copier. Checks come
 * first, since making a folder changes its entry.
 */
#include "core/publish/PublishFolders.h"

#include <sys/stat.h>

#include <QFile>

#include <cerrno>

#include "core/base/FolderOps.h"
#include "core/base/uLibrary.h"
#include "core/page/ScriptTwin.h"

namespace {

const QString kMapFolder = QStringLiteral("olvanta");

}  // namespace

TPublishFolders::TPublishFolders(const QString& folder) : path_(AddTrailingBackslash(folder)) {
  TEntry root;
  root.Folder = TOpenFolder::Open(folder);
  // Nothing at all at its name (a link that leads nowhere is something).
  struct stat st {};
  root.Missing = !root.Folder.IsOpen() && root.Folder.Error() == ENOENT &&
                 ::lstat(QFile::encodeName(folder).constData(), &st) != 0 && errno == ENOENT;
  entries_.emplace(QString(), std::move(root));
}

// "olvanta/icons/set" asks for "olvanta/icons", then "olvanta", then "", which the constructor
// entered, so the recursion ends. References stay valid because std::map doesn't move its entries
// on insertion.
const TPublishFolders::TEntry& TPublishFolders::Folder(const QString& relative) {
  if (const auto found = entries_.find(relative); found != entries_.end()) return found->second;
  const qsizetype slash = relative.lastIndexOf(QLatin1Char('/'));
  const TEntry& parent = Folder(slash < 0 ? QString() : relative.left(slash));
  const QByteArray name = QFile::encodeName(relative.mid(slash + 1));
  TEntry entry;
  struct stat st {};
  if (parent.Missing) {
    entry.Missing = true;
  } else if (!parent.Folder.IsOpen()) {
    entry.Folder = TOpenFolder::Own(-1, path_ + relative, parent.Folder.Error());
  } else if (!parent.Folder.Look(name, st)) {
    entry.Missing = errno == ENOENT;
    entry.Folder = TOpenFolder::Own(-1, path_ + relative, errno);
  } else if (S_ISLNK(st.st_mode)) {
    entry.Link = true;
    entry.Folder = TOpenFolder::Own(-1, path_ + relative, ENOTDIR);
  } else {
    entry.Folder = parent.Folder.Sub(QFile::decodeName(name));
  }
  return entries_.emplace(relative, std::move(entry)).first->second;
}

TOpenMapFolder TPublishFolders::MapFolder() {
  TOpenMapFolder map;
  map.Path = path_ + kMapFolder + QLatin1Char('/');
  map.Folder = [this](const QString& folder) {
    // The caller gets a duplicate, so closing it leaves the table's folder open. The lambda holds
    // `this`, which must outlive it.
    return Folder(folder.isEmpty() ? kMapFolder : kMapFolder + QLatin1Char('/') + folder).Folder.Duplicate();
  };
  return map;
}

const TOpenFolder& TPublishFolders::MadeRoot() {
  TEntry& root = entries_.at(QString());
  if (root.Missing) {
    root.Folder = TOpenFolder::Make(path_.chopped(1));
    // Cleared even when Make fails, so a later call returns the same error instead of trying
    // again.
    root.Missing = false;
  }
  return root.Folder;
}

void TPublishFolders::GiveTo(TTreeCopier& copier) {
  // The root comes first: "olvanta" is looked up in it and made through it.
  const TOpenFolder& root = MadeRoot();
  Folder(kMapFolder);
  TEntry& map = entries_.at(kMapFolder);
  if (map.Missing) {
    map.Folder = root.MakeSub(kMapFolder);
    map.Missing = false;
  }
  copier.UseFolder(QString(), map.Folder);
  const QString below = kMapFolder + QLatin1Char('/');
  // "olvanta/icons" is given as "icons"; folders that aren't open are not passed on.
  for (const auto& [relative, entry] : entries_)
    if (relative.startsWith(below) && entry.Folder.IsOpen()) copier.UseFolder(relative.mid(below.size()), entry.Folder);
}
