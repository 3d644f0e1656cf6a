/*
 * Writes the published player, map, modules and icons below "olvanta" and records the outcome of
 * each in TPublishCopies. Single files go through Copy or Put, which end in Note, while a refused
 * file ends in Leave. A folder is copied in three steps: ListFolder lists it, Work copies it with
 * the verdicts of Admit, and TakeFolder turns the results into list entries. CopyModules fills a
 * separate TPublishCopies that way and Join splices it into the main one. Written, Failed and
 * LeftOut keep their order throughout, and each reason list runs parallel to its name list.
 */
#include "core/publish/PublishCopies.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFileInfo>
#include <QHash>

#include <cerrno>
#include <functional>

#include "core/base/AtomicFile.h"
#include "core/base/SafePath.h"
#include "core/base/TemplatePaths.h"
#include "core/base/uGlobal.h"
#include "core/base/uLibrary.h"
#include "core/document/MainState.h"
#include "core/page/PlayerFiles.h"
#include "core/publish/PublishPlan.h"

namespace {

// The work project's files below one of its folders, each folder looked at
// and opened once: a name that comes from the project document is read only
// when it lies inside the work project folder, links resolved.
class TWorkFiles {
 public:
  TWorkFiles() = default;
  // The table owns open descriptors, so a copied object would close the same ones a second time.
  TWorkFiles(const TWorkFiles&) = delete;
  TWorkFiles& operator=(const TWorkFiles&) = delete;
  ~TWorkFiles() {
    for (const int fd : std::as_const(folders_))
      if (fd >= 0) ::close(fd);
  }

  // The file `relative` ("icons/set/a.png") opened for reading, or -1 with
  // `outside` set when it is not the project's to give, or with errno saying
  // why it cannot be opened.
  int Open(const QString& relative, bool& outside) {
    outside = false;
    // A trailing "/" leaves no file name after the split below, so such a path is refused here.
    if (!IsSafeRelativePath(relative) || relative.endsWith(QLatin1Char('/'))) {
      outside = true;
      return -1;
    }
    // "icons/set/a.png" splits into folder "icons/set" and name "a.png"; a plain "a.png" gives the
    // empty folder, which is the project folder itself.
    const qsizetype slash = relative.lastIndexOf(QLatin1Char('/'));
    const QString folder = slash < 0 ? QString() : relative.left(slash);
    auto found = folders_.constFind(folder);
    if (found == folders_.constEnd()) {
      const QString path = WorkProjectDir + folder;
      // -2 is kept apart from the -1 of a failed open, so that a later file of the same folder
      // gets the same answer without another look.
      const bool inside = folder.isEmpty() || IsInsideFolder(path, WorkProjectDir);
      const int fd = inside ? ::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC) : -2;
      found = folders_.insert(folder, fd);
    }
    if (found.value() == -2) {
      outside = true;
      return -1;
    }
    if (found.value() < 0) {
      // A folder found in the table has no errno of its own any more, so one fixed value is set
      // for first and later calls alike. CopyPlacemarkIcons reads it as a missing icon.
      errno = ENOENT;
      return -1;
    }
    // O_NONBLOCK keeps a named pipe at this name from stalling the open, and O_NOFOLLOW turns a
    // link in the last part into ELOOP, handled below.
    const int fd = ::openat(found.value(), QFile::encodeName(relative.mid(slash + 1)).constData(),
                            O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW);
    if (fd >= 0 || errno != ELOOP) return fd;
    // A link: read where it leads only when that is inside the project.
    const QString path = ConfinedFile(WorkProjectDir, relative);
    if (path.isEmpty()) {
      outside = true;
      return -1;
    }
    return ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  }

 private:
  QHash<QString, int> folders_;  // -1: cannot be opened; -2: outside the project
};

}  // namespace

// The order of the tests decides the answer: a hidden part wins over everything, then a fitting
// name means the content was refused, and the content is tried last.
TLeftOutReason WhyLeftOut(TMapFileKind kind, const QString& name, int file) {
  const QStringList parts = name.split(QLatin1Char('/'));
  for (const QString& part : parts)
    if (part.startsWith(QLatin1Char('.'))) return TLeftOutReason::Hidden;
  if (IsMapFilePath(kind, name)) return TLeftOutReason::NotItsName;
  // Its content under a plain name of the same suffix.
  const QString last = parts.last();
  // "shell.php.png" has its last dot at 9, so its content is checked as "a.png"; if that passes,
  // the name alone was at fault. Without an open file or a suffix the answer is NotShown.
  const qsizetype dot = last.lastIndexOf(QLatin1Char('.'));
  if (file >= 0 && dot > 0 && CheckMapFile(kind, QStringLiteral("a") + last.mid(dot), file).Allowed)
    return TLeftOutReason::Name;
  return TLeftOutReason::NotShown;
}

void TPublishCopies::UseFoldersOf(TTreeCopier& other, const QString& folder) {
  Into.UseFolder(QString(), other.OpenFolder(QString()));
  Into.UseFolder(folder, other.OpenFolder(folder));
}

// Written and Failed hold paths from the chosen folder, while Made is keyed from "olvanta":
// "map.xml" is listed as "olvanta/map.xml" but keyed "map.xml".
void TPublishCopies::Note(bool ok, const QString& relative, const QString& reason) {
  if (ok) {
    Written.append(QStringLiteral("olvanta/") + relative);
    if (const std::optional<TFileId> made = Into.Written(relative)) Made.insert(relative, *made);
    return;
  }
  Failed.append(QStringLiteral("olvanta/") + relative);
  // Failed and FailedWhy must grow together, so an unknown reason still adds an entry, the text of
  // EIO.
  const QString why = reason.isEmpty() ? Into.FailureOf(relative) : reason;
  FailedWhy.append(why.isEmpty() ? qt_error_string(EIO) : why);
}

void TPublishCopies::Leave(const QString& relative, TLeftOutReason why) {
  LeftOut.append(relative);
  LeftOutWhy.append(why);
}

void TPublishCopies::Copy(const QString& from, const QString& relative) { Note(Into.CopyFile(from, relative), relative); }

// The callback holds `this`, so the TPublishCopies must stay in place for as long as the returned
// copy may call it.
std::unique_ptr<TTreeCopier::TFolderCopy> TPublishCopies::ListFolder(const QString& source, const QString& relative) {
  const QString prefix = relative + QLatin1Char('/');
  return std::make_unique<TTreeCopier::TFolderCopy>(
      Into, source, QStringLiteral("*"), relative, std::function<bool(const QString&)>(),
      [this, prefix](const QString& name, TTreeCopier::TPassedEntry what) {
        using TPassed = TTreeCopier::TPassedEntry;
        // The trailing "/" marks a folder in LeftOut, as in "modules/old/".
        if (what == TPassed::Folder)
          Leave(prefix + name + QLatin1Char('/'), TLeftOutReason::Folder);
        else
          Leave(prefix + name, what == TPassed::Link ? TLeftOutReason::Link : TLeftOutReason::NotShown);
      });
}

// The reason is shifted by one because 0 means taken; unshifted, an enumerator of value 0 would
// admit the file. The lambda captures just `kind`, so it shares no state between threads.
TTreeCopier::TFolderCopy::TAdmit TPublishCopies::Admit(TMapFileKind kind) {
  return [kind](const QString& name, int from) {
    if (CheckMapFile(kind, name, from).Allowed) return 0;
    return int(WhyLeftOut(kind, name, from)) + 1;
  };
}

void TPublishCopies::TakeFolder(TTreeCopier::TFolderCopy& copy, const QString& relative) {
  QStringList copied, uncopied;
  const QString prefix = relative + QLatin1Char('/');
  // Undoes the shift of Admit: a verdict of 3 is the reason of value 2. Refused names arrive
  // without their folder and get the prefix, whereas copied and uncopied names go to Note as they
  // are.
  copy.Finish(copied, uncopied,
              [&](const QString& name, int verdict) { Leave(prefix + name, TLeftOutReason(verdict - 1)); });
  for (const QString& name : std::as_const(copied)) Note(true, name);
  for (const QString& name : std::as_const(uncopied)) Note(false, name);
}

void TPublishCopies::Put(const QString& from, const TMapFileCopy& copy, const QString& relative) {
  if (!copy.Rewritten) {
    Copy(from, relative);
    return;
  }
  Note(Into.WriteFile(copy.Bytes, relative), relative);
}

// With at.written 5 and a Written that has since grown to 8, the entries of `other` go after the
// first five and before the last three. A reason list is spliced at the index of its name list,
// which keeps the pairs aligned.
void TPublishCopies::Join(const TPublishCopies& other, const TMark& at) {
  const auto splice = [](auto& list, const auto& inner, qsizetype at) {
    list = list.mid(0, at) + inner + list.mid(at);
  };
  splice(Written, other.Written, at.written);
  splice(Failed, other.Failed, at.failed);
  splice(FailedWhy, other.FailedWhy, at.failed);
  splice(LeftOut, other.LeftOut, at.leftOut);
  splice(LeftOutWhy, other.LeftOutWhy, at.leftOut);
  Made.insert(other.Made);
}

TMapFileKind MapFileKind(const QString& name) {
  return name.endsWith(QLatin1String(".swf"), Qt::CaseInsensitive) ? TMapFileKind::MapMovie : TMapFileKind::Picture;
}

TMapToPublish CheckMapFiles(const TMainState& state) {
  TMapToPublish files;
  // Folders are dropped from the published name: "maps/world.swf" is published as "world.swf".
  files.MapName = QFileInfo(state.MapFileName).fileName();
  files.MapFrom = ConfinedFile(WorkProjectDir, state.MapFileName);
  files.MapThere = !files.MapFrom.isEmpty() && QFileInfo(files.MapFrom).isFile();
  if (files.MapThere) files.Map = CheckMapFile(MapFileKind(files.MapName), files.MapFrom);
  files.MapXmlFrom = ConfinedFile(WorkProjectDir, QStringLiteral("map.xml"));
  files.MapXmlThere = !files.MapXmlFrom.isEmpty() && QFileInfo(files.MapXmlFrom).isFile();
  if (files.MapXmlThere) files.MapXml = CheckMapFile(TMapFileKind::MapXml, files.MapXmlFrom);
  return files;
}

void CopyPlayer(TPublishCopies& copies) {
  for (const QString& name : MapPlayerFiles()) {
    if (name == MapPlayerBaseFile()) {
      bool ok = false;
      const QByteArray joined = JoinedMapPlayerBase(ok);
      QString reason = ok ? QString() : qt_error_string(ENOENT);
      const TOpenFolder folder = copies.Into.OpenFolder(QString());
      if (ok && !folder.IsOpen()) reason = qt_error_string(folder.Error());
      // The write is reached only with joined content and an open folder; otherwise the reason set
      // above stands.
      ok = ok && folder.IsOpen() &&
           WriteFileAtomically(folder.Fd(), name, copies.Into.Path() + name, joined, &reason);
      copies.Note(ok, name, reason);
    } else {
      copies.Copy(ConfinedFile(FilesDir, name), name);
    }
  }
}

void CopyMapFiles(const TMainState& state, const TMapToPublish& map, TPublishCopies& copies, TPublishResult& result) {
  if (!map.Map.Allowed) {
    // No open file is passed, so the answer here can't be TLeftOutReason::Name.
    copies.Leave(state.MapFileName, WhyLeftOut(MapFileKind(map.MapName), map.MapName));
    result.MapLeftOut = state.MapFileName;
    result.MapLeftOutWhy = map.Map.Why;
  } else {
    copies.Put(map.MapFrom, map.Map, map.MapName);
  }
  // A refused map.xml is named as left out; an absent one adds no entry.
  if (map.MapXml.Allowed)
    copies.Put(map.MapXmlFrom, map.MapXml, QStringLiteral("map.xml"));
  else if (map.MapXmlThere)
    copies.Leave(QStringLiteral("map.xml"), WhyLeftOut(TMapFileKind::MapXml, QStringLiteral("map.xml")));
}

void CopyModules(TPublishCopies& modules, TTreeCopier::TFolderCopy& list, TPublishCopies& copies) {
  // Marked before the work starts, so the module entries land at this place even if `copies` grows
  // meanwhile.
  const TPublishCopies::TMark at = copies.Mark();
  list.Work(TPublishCopies::Admit(TMapFileKind::Module));
  modules.TakeFolder(list, QStringLiteral("modules"));
  copies.Join(modules, at);
}

void CopyPlacemarkIcons(const QStringList& icons, const QSet<QString>& pictures, const TNameSet& taken,
                        TPublishCopies& copies) {
  TWorkFiles work;
  for (const QString& icon : icons) {
    // Copied with the user's pictures, or left out and named there.
    if (pictures.contains(icon)) continue;
    bool outside = false;
    const int from = work.Open(icon, outside);
    // Saved at once, since the name and content checks below may change errno.
    const int openError = from < 0 ? errno : 0;
    // An icon outside the project, or a web address, is not the folder's to carry.
    if (outside || !IsSafeRelativePath(icon)) {
      if (from >= 0) ::close(from);
      continue;
    }
    // A placemark's icon is a picture, under a path whose every part a
    // picture's may be (no folder "x.php" or "a.var" on the way).
    const bool pictureName = IsMapFilePath(TMapFileKind::Picture, icon);
    // The first match decides. A missing icon under a refused path is reported for its path, not
    // as Missing, and an icon that exists but can't be opened counts as a failure, not as left
    // out. The copy reads the same descriptor that was checked, so a file swapped in at that name
    // is not what gets published.
    if (taken.Has(icon))
      copies.Leave(icon, TLeftOutReason::Taken);
    else if (!pictureName || (from >= 0 && !CheckMapFile(TMapFileKind::Picture, icon, from).Allowed))
      copies.Leave(icon, WhyLeftOut(TMapFileKind::Picture, icon, from));
    else if (from < 0 && openError == ENOENT)
      copies.Leave(icon, TLeftOutReason::Missing);
    else if (from < 0)
      copies.Note(false, icon, qt_error_string(openError));
    else
      copies.Note(copies.Into.CopyOpenFile(from, icon), icon);
    if (from >= 0) ::close(from);
  }
}

void RemoveOldDocumentTree(const QString& name, TPublishCopies& copies) {
  const QString relative = name + QStringLiteral(".json");
  const TOpenFolder folder = copies.Into.OpenFolder(QString(), false);
  struct stat st {};
  // Nothing at the name is no failure. A link is removed itself, not what it leads to, and a
  // successful removal is not recorded.
  if (!folder.Look(relative, st) || (!S_ISLNK(st.st_mode) && !S_ISREG(st.st_mode))) return;
  if (!folder.Remove(QFile::encodeName(relative))) copies.Note(false, relative, qt_error_string(errno));
}

void CopyFilesOneLevel(const QString& source, const QString& mask, const QString& target,
                       QStringList& written, QStringList& failed) {
  TTreeCopier into(target);
  QStringList copied, uncopied;
  into.CopyFolderFiles(source, mask, QString(), copied, uncopied);
  // The copier reports names relative to `target`, so "a.png" copied into "/tmp/out" is appended
  // as "/tmp/out/a.png".
  const QString folder = AddTrailingBackslash(target);
  for (const QString& name : std::as_const(copied)) written.append(folder + name);
  for (const QString& name : std::as_const(uncopied)) failed.append(folder + name);
}
