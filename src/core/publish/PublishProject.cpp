#include "core/publish/PublishProject.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <functional>
#include <latch>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string_view>
#include <thread>
#include <unordered_set>
#include <utility>

#include "core/base/AtomicFile.h"
#include "core/base/ClearFolder.h"
#include "core/base/FolderOps.h"
#include "core/base/SafePath.h"
#include "core/base/TemplatePaths.h"
#include "core/base/UiSeam.h"
#include "core/base/uGlobal.h"
#include "core/base/uLibrary.h"
#include "core/document/MainState.h"
#include "core/document/ProjectDocumentFile.h"
#include "core/document/THtmlData.h"
#include "core/localization/Trans.h"
#include "core/page/AllowedFiles.h"
#include "core/page/FlashVars.h"
#include "core/page/PageLayout.h"
#include "core/page/PageWriter.h"
#include "core/page/PlayerFiles.h"
#include "core/page/PublishedCopy.h"
#include "core/page/ScriptTwin.h"
#include "core/publish/PageHints.h"
#include "core/xml/XmlDocument.h"
#include "core/xml/XmlWellFormed.h"

namespace {

// Why a file at `name` (a path, "/" separated) was not taken as `kind`
// (CheckMapFile refused it or IsMapFilePath its name). `file`, the file
// opened for reading (or -1), tells a file of the kind under a name no such
// file may carry ("shell.php.png", "x.php/pin.png") from one of no kind the
// map shows.
TLeftOutReason WhyLeftOut(TMapFileKind kind, const QString& name, int file = -1) {
  const QStringList parts = name.split(QLatin1Char('/'));
  for (const QString& part : parts)
    if (part.startsWith(QLatin1Char('.'))) return TLeftOutReason::Hidden;
  if (IsMapFilePath(kind, name)) return TLeftOutReason::NotItsName;
  // Its content under a plain name of the same suffix.
  const QString last = parts.last();
  const qsizetype dot = last.lastIndexOf(QLatin1Char('.'));
  if (file >= 0 && dot > 0 && CheckMapFile(kind, QStringLiteral("a") + last.mid(dot), file).Allowed)
    return TLeftOutReason::Name;
  return TLeftOutReason::NotShown;
}

// The published "olvanta" folder, with the paths below the chosen folder of
// each file written or failed, in the order they were tried, and the files
// of the work project left out.
struct TPublishCopies {
  explicit TPublishCopies(const QString& base) : Into(base) {}
  TTreeCopier Into;
  QStringList Written, Failed, FailedWhy, LeftOut;
  QList<TLeftOutReason> LeftOutWhy;

  void Note(bool ok, const QString& relative, const QString& reason = QString()) {
    if (ok) {
      Written.append(QStringLiteral("olvanta/") + relative);
      return;
    }
    Failed.append(QStringLiteral("olvanta/") + relative);
    const QString why = reason.isEmpty() ? Into.FailureOf(relative) : reason;
    FailedWhy.append(why.isEmpty() ? qt_error_string(EIO) : why);
  }
  void Leave(const QString& relative, TLeftOutReason why) {
    LeftOut.append(relative);
    LeftOutWhy.append(why);
  }
  // Copies one file (none when `from` is empty) to `relative` below "olvanta".
  void Copy(const QString& from, const QString& relative) { Note(Into.CopyFile(from, relative), relative); }
  // The files of a folder of the work project to copy as of `kind`
  // (AllowedFiles.h) into `relative`, listed; every folder, link and special
  // file in it stays behind and is named here. The copy is made by Work and
  // taken in by TakeFolder.
  std::unique_ptr<TTreeCopier::TFolderCopy> ListFolder(const QString& source, const QString& relative) {
    const QString prefix = relative + QLatin1Char('/');
    return std::make_unique<TTreeCopier::TFolderCopy>(
        Into, source, QStringLiteral("*"), relative, std::function<bool(const QString&)>(),
        [this, prefix](const QString& name, TTreeCopier::TPassedEntry what) {
          using TPassed = TTreeCopier::TPassedEntry;
          if (what == TPassed::Folder)
            Leave(prefix + name + QLatin1Char('/'), TLeftOutReason::Folder);
          else
            Leave(prefix + name, what == TPassed::Link ? TLeftOutReason::Link : TLeftOutReason::NotShown);
        });
  }
  // What the copy of a folder of `kind` takes: a file of that kind (0), or
  // why one is left out (a TLeftOutReason + 1). Called on any thread.
  static TTreeCopier::TFolderCopy::TAdmit Admit(TMapFileKind kind) {
    return [kind](const QString& name, int from) {
      if (CheckMapFile(kind, name, from).Allowed) return 0;
      return int(WhyLeftOut(kind, name, from)) + 1;
    };
  }
  // Takes in the results of the copy of a folder, once it is made: every
  // file not of its kind stays behind and is named.
  void TakeFolder(TTreeCopier::TFolderCopy& copy, const QString& relative) {
    QStringList copied, uncopied;
    const QString prefix = relative + QLatin1Char('/');
    copy.Finish(copied, uncopied,
                [&](const QString& name, int verdict) { Leave(prefix + name, TLeftOutReason(verdict - 1)); });
    for (const QString& name : std::as_const(copied)) Note(true, name);
    for (const QString& name : std::as_const(uncopied)) Note(false, name);
  }
  // Copies the files of a folder of the work project that are of `kind`.
  void CopyFolder(const QString& source, TMapFileKind kind, const QString& relative) {
    const auto copy = ListFolder(source, relative);
    copy->Work(Admit(kind));
    TakeFolder(*copy, relative);
  }
  // Writes the copy of the file `from` that the allow-list took (`copy`) to
  // `relative`: its own bytes where it was written anew, else the file. Bytes
  // go the way of every copy (unsynced, never through a link).
  void Put(const QString& from, const TMapFileCopy& copy, const QString& relative) {
    if (!copy.Rewritten) {
      Copy(from, relative);
      return;
    }
    Note(Into.WriteFile(copy.Bytes, relative), relative);
  }
  // Takes in the lists of `other`, a copy made beside this one, at the
  // places `at` (the sizes of this one's lists when `other` began).
  struct TMark {
    qsizetype written, failed, leftOut;
  };
  TMark Mark() const { return {Written.size(), Failed.size(), LeftOut.size()}; }
  void Join(const TPublishCopies& other, const TMark& at) {
    const auto splice = [](auto& list, const auto& inner, qsizetype at) {
      list = list.mid(0, at) + inner + list.mid(at);
    };
    splice(Written, other.Written, at.written);
    splice(Failed, other.Failed, at.failed);
    splice(FailedWhy, other.FailedWhy, at.failed);
    splice(LeftOut, other.LeftOut, at.leftOut);
    splice(LeftOutWhy, other.LeftOutWhy, at.leftOut);
  }
};

// The files of the work project that the published page needs to know
// before they are copied: the map movie or picture and map.xml, each checked
// (and the movie written anew) once.
struct TMapFiles {
  QString MapFrom;  // the work project's map file; empty when it lies outside
  QString MapName;  // its name in the published folder
  bool MapThere = false;  // MapFrom is a file
  TMapFileCopy Map;
  QString MapXmlFrom;
  bool MapXmlThere = false;
  TMapFileCopy MapXml;
};

// The map movie is read as a movie, any other map file as a picture, as the player reads them.
TMapFileKind MapFileKind(const QString& name) {
  return name.endsWith(QLatin1String(".swf"), Qt::CaseInsensitive) ? TMapFileKind::MapMovie : TMapFileKind::Picture;
}

TMapFiles CheckMapFiles(const TMainState& state) {
  TMapFiles files;
  files.MapName = QFileInfo(state.MapFileName).fileName();
  files.MapFrom = ConfinedFile(WorkProjectDir, state.MapFileName);
  files.MapThere = !files.MapFrom.isEmpty() && QFileInfo(files.MapFrom).isFile();
  if (files.MapThere) files.Map = CheckMapFile(MapFileKind(files.MapName), files.MapFrom);
  files.MapXmlFrom = ConfinedFile(WorkProjectDir, QStringLiteral("map.xml"));
  files.MapXmlThere = !files.MapXmlFrom.isEmpty() && QFileInfo(files.MapXmlFrom).isFile();
  if (files.MapXmlThere) files.MapXml = CheckMapFile(TMapFileKind::MapXml, files.MapXmlFrom);
  return files;
}

// Opens once everything that can be checked before anything is written has
// been checked: a thread that writes for the publish waits for it first.
class TWriteGate {
 public:
  void Open() {
    {
      const std::lock_guard<std::mutex> guard(mutex_);
      open_ = true;
    }
    opened_.notify_all();
  }
  // Whether the gate opened; false when `stop` was requested first (the
  // publish writes nothing).
  bool Wait(std::stop_token stop) {
    std::unique_lock<std::mutex> lock(mutex_);
    return opened_.wait(lock, stop, [this] { return open_; });
  }

 private:
  std::mutex mutex_;
  std::condition_variable_any opened_;
  bool open_ = false;
};

// Whether publishing copies the work project's file `name` (relative to the
// work project folder, as the document names it) under the same name: the
// map file and map.xml as checked in `map`, a module, a file of the user's
// files and a placemark icon (one of `icons`) when the allow-list takes it.
bool PublishesWorkFile(const QString& name, const TMapFiles& map, const QStringList& icons) {
  if (name == map.MapName) return map.Map.Allowed;
  if (name == QLatin1String("map.xml")) return map.MapXml.Allowed;
  const QString from = ConfinedFile(WorkProjectDir, name);
  if (from.isEmpty() || !QFileInfo(from).isFile()) return false;
  const QString folder = name.section(QLatin1Char('/'), 0, -2);
  if (folder == QLatin1String("modules")) return CheckMapFile(TMapFileKind::Module, from).Allowed;
  // An icon's path is checked whole: a folder of it may be one a server acts on.
  if (folder == QLatin1String("files") || icons.contains(name))
    return IsMapFilePath(TMapFileKind::Picture, name) && CheckMapFile(TMapFileKind::Picture, from).Allowed;
  return false;
}

// The work project's files below one of its folders, each folder looked at
// and opened once: a name that comes from the project document is read only
// when it lies inside the work project folder, links resolved.
class TWorkFiles {
 public:
  TWorkFiles() = default;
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
    if (!IsSafeRelativePath(relative) || relative.endsWith(QLatin1Char('/'))) {
      outside = true;
      return -1;
    }
    const qsizetype slash = relative.lastIndexOf(QLatin1Char('/'));
    const QString folder = slash < 0 ? QString() : relative.left(slash);
    auto found = folders_.constFind(folder);
    if (found == folders_.constEnd()) {
      const QString path = WorkProjectDir + folder;
      const bool inside = folder.isEmpty() || IsInsideFolder(path, WorkProjectDir);
      const int fd = inside ? ::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC) : -2;
      found = folders_.insert(folder, fd);
    }
    if (found.value() == -2) {
      outside = true;
      return -1;
    }
    if (found.value() < 0) {
      errno = ENOENT;
      return -1;
    }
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

// The player: the program's, every file of it from the program folder and
// the base file joined from the program's parts. The work folder's copies
// are not what is published, whatever the project carried; nor is any other
// script of the project's.
void CopyPlayer(TPublishCopies& copies) {
  for (const QString& name : MapPlayerFiles()) {
    if (name == MapPlayerBaseFile()) {
      bool ok = false;
      const QByteArray joined = JoinedMapPlayerBase(ok);
      QString reason = ok ? QString() : qt_error_string(ENOENT);
      copies.Note(ok && WriteFileAtomically(copies.Into.Path() + name, joined, TLinkAtName::Replace, &reason), name, reason);
    } else {
      copies.Copy(ConfinedFile(FilesDir, name), name);
    }
  }
}

// Names below the published "olvanta" folder, compared without regard to
// letter case, as many web servers and FTP hosts compare them.
class TNameSet {
 public:
  void Add(const QString& name) { names_.insert(name.toCaseFolded()); }
  bool Has(const QString& name) const { return names_.contains(name.toCaseFolded()); }

 private:
  QSet<QString> names_;
};

// Whether the work project lacks the file `relative` that its document
// names: the name leads to nothing inside the work project folder.
bool WorkFileMissing(const QString& relative) {
  const QString from = ConfinedFile(WorkProjectDir, relative);
  return !from.isEmpty() && !QFileInfo::exists(from);
}

// The placemark icons of `icons` (PlacemarkIconPaths) that the icons' own
// copy makes: those under a path that may lead into the published folder,
// but those that the user's pictures (`pictures`, "files/NAME") carry,
// those whose names the program publishes otherwise (`taken`) and those the
// project lacks.
QStringList IconsToCopy(const QStringList& icons, const QSet<QString>& pictures, const TNameSet& taken) {
  QStringList copied;
  for (const QString& icon : icons)
    if (IsSafeRelativePath(icon) && !pictures.contains(icon) && !taken.Has(icon) && !WorkFileMissing(icon))
      copied << icon;
  return copied;
}

// Copies the placemark icons `icons` (PlacemarkIconPaths) of the work
// project. An icon among the user's pictures (`pictures`) is published with
// them; one under a name the program publishes itself (`taken`), and one the
// project lacks, is left out.
void CopyPlacemarkIcons(const QStringList& icons, const QSet<QString>& pictures, const TNameSet& taken,
                        TPublishCopies& copies) {
  TWorkFiles work;
  for (const QString& icon : icons) {
    // Copied with the user's pictures, or left out and named there.
    if (pictures.contains(icon)) continue;
    bool outside = false;
    const int from = work.Open(icon, outside);
    const int openError = from < 0 ? errno : 0;
    // An icon outside the project, or a web address, is not the folder's to carry.
    if (outside || !IsSafeRelativePath(icon)) {
      if (from >= 0) ::close(from);
      continue;
    }
    // A placemark's icon is a picture, under a path whose every part a
    // picture's may be (no folder "x.php" or "a.var" on the way).
    const bool pictureName = IsMapFilePath(TMapFileKind::Picture, icon);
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

// The published copy's switches, set in `doc`, the work document as it was
// loaded: test mode off and the startup zoom's preview on, where it has those
// settings.
void SetPublishedSwitches(TXmlDocument& doc) {
  SetTestMode(doc, true);
  SetStartupZoomPreview(doc, false);
}

// The flags of the file or folder `path` (FS_IOC_GETFLAGS), not following
// a link, of which FS_APPEND_FL and FS_IMMUTABLE_FL keep its entries (or
// itself) from being replaced or removed; 0 for anything else (a link, or a
// special file, whose device the call would reach) and when they cannot be
// read.
int EntryFlags(const QByteArray& path) {
  const auto fileOrFolder = [](const struct stat& st) { return S_ISREG(st.st_mode) || S_ISDIR(st.st_mode); };
  struct stat st {};
  if (::lstat(path.constData(), &st) != 0 || !fileOrFolder(st)) return 0;
  const int fd = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return 0;
  int flags = 0;
  if (::fstat(fd, &st) != 0 || !fileOrFolder(st) || ::ioctl(fd, FS_IOC_GETFLAGS, &flags) != 0) flags = 0;
  ::close(fd);
  return flags;
}

constexpr int kKeepsEntries = FS_APPEND_FL | FS_IMMUTABLE_FL;

// Why the entry at `path` (a file, a link, anything but a folder) cannot be
// replaced or removed, in the system's words, as the kernel refuses it: we
// may not write or search its folder; the folder is sticky and neither it
// nor the entry is ours (only root may then); the entry or its folder is
// append-only or immutable. Empty when it can be, or when nothing is there.
// Every name a publish replaces or removes is looked at so.
QString WhyEntryStays(const QString& path) {
  const QByteArray local = QFile::encodeName(path);
  struct stat st {};
  if (::lstat(local.constData(), &st) != 0) return errno == ENOENT ? QString() : qt_error_string(errno);
  const QByteArray folder = QFile::encodeName(QFileInfo(path).path());
  struct stat dir {};
  if (::stat(folder.constData(), &dir) != 0) return qt_error_string(errno);
  if (::faccessat(AT_FDCWD, folder.constData(), W_OK | X_OK, AT_EACCESS) != 0) return qt_error_string(errno);
  const uid_t us = ::geteuid();
  if ((dir.st_mode & S_ISVTX) && us != 0 && st.st_uid != us && dir.st_uid != us) return qt_error_string(EPERM);
  if ((EntryFlags(folder) | EntryFlags(local)) & kKeepsEntries) return qt_error_string(EPERM);
  return QString();
}

// Why a file cannot be written whole at `path`, in the system's words: a
// folder stands there (or a link to one, which stands for it), a file that
// may not be written, or an entry the kernel keeps (WhyEntryStays). Empty
// when it can be: nothing is there, a file, or a link to a file, which the
// write replaces.
QString WhyNotReplaceable(const QString& path) {
  const QString why = WhyNoFileCanTake(path);
  return why.isEmpty() ? WhyEntryStays(path) : why;
}

// Why no file can be made in the folder `path` (ending in "/"), in the
// system's words: something else stands at its name, the folder may not be
// written, or it is append-only or immutable (a file is written beside its
// name and then takes it, which removes the name it was written under).
// Empty when it can be, or when it is not there yet (it is made).
QString WhyNoFolder(const QString& path) {
  const QFileInfo info(path.chopped(1));
  if (!info.exists() && !info.isSymLink()) return QString();
  if (!info.isDir()) return qt_error_string(info.exists() ? ENOTDIR : ENOENT);
  const QByteArray local = QFile::encodeName(path);
  if (::access(local.constData(), W_OK | X_OK) != 0) return qt_error_string(errno);
  if (EntryFlags(local.chopped(1)) & kKeepsEntries) return qt_error_string(EPERM);
  return QString();
}

// Every name below the chosen folder that a publish writes, each looked at
// before anything is written: a publish that could not write one of them
// writes none. Folders are named with their folders above them first.
class TPublishNames {
 public:
  // `dest`: the chosen folder, ending in "/".
  explicit TPublishNames(const QString& dest) : dest_(dest) {}

  // The folder `relative` ("olvanta/icons/set"), with the folders above it.
  void AddFolder(const QString& relative) {
    const qsizetype slash = relative.lastIndexOf(QLatin1Char('/'));
    if (slash > 0) AddFolder(relative.left(slash));
    if (!folderSet_.contains(relative)) {
      folderSet_.insert(relative);
      folders_ << relative;
    }
  }
  // The file `relative` ("olvanta/files/a.png"), with its folders.
  void AddFile(const QString& relative) {
    const qsizetype slash = relative.lastIndexOf(QLatin1Char('/'));
    if (slash > 0) AddFolder(relative.left(slash));
    files_ << relative;
  }
  // The entry `relative` that the publish removes (a twin of a file it does
  // not write, the tree earlier versions wrote), in a folder it need not write.
  void AddRemoved(const QString& relative) { removed_ << relative; }

  // What stands in the way of the first name that cannot be written.
  struct TBlock {
    enum TKind {
      LinkAtFolder,  // a symbolic link stands at the name of a folder written into
      CannotWrite,   // the file or folder cannot be written, for Why
      CannotRemove,  // the entry cannot be removed, for Why
    };
    TKind Kind;
    QString Path;  // below the chosen folder, a folder's ending in "/" (but a link's)
    QString Why;   // in the system's words; empty for a link
  };
  // The first name that cannot be written, with why; none when every one can.
  std::optional<TBlock> Blocked() const {
    struct statvfs fs {};
    const qsizetype longest =
        ::statvfs(QFile::encodeName(dest_).constData(), &fs) == 0 && fs.f_namemax > 0 ? qsizetype(fs.f_namemax) : 255;
    // A name the file system cannot hold is found before the file system is asked.
    const auto tooLong = [&](const QString& relative) {
      for (const QString& part : relative.split(QLatin1Char('/')))
        if (QFile::encodeName(part).size() > longest) return true;
      return false;
    };
    QSet<QString> missing;  // folders that are made: nothing stands below them
    const auto inMissing = [&](const QString& relative) {
      const qsizetype slash = relative.lastIndexOf(QLatin1Char('/'));
      return slash > 0 && missing.contains(relative.left(slash));
    };
    for (const QString& folder : folders_) {
      const QString path = dest_ + folder + QLatin1Char('/');
      if (tooLong(folder)) return TBlock{TBlock::CannotWrite, path, qt_error_string(ENAMETOOLONG)};
      if (inMissing(folder)) {
        missing.insert(folder);
        continue;
      }
      struct stat st {};
      if (::lstat(QFile::encodeName(dest_ + folder).constData(), &st) != 0) {
        if (errno != ENOENT) return TBlock{TBlock::CannotWrite, path, qt_error_string(errno)};
        missing.insert(folder);
        continue;
      }
      // What a link leads to is not this folder's: never written into.
      if (S_ISLNK(st.st_mode)) return TBlock{TBlock::LinkAtFolder, dest_ + folder, QString()};
      const QString why = WhyNoFolder(path);
      if (!why.isEmpty()) return TBlock{TBlock::CannotWrite, path, why};
    }
    for (const QString& file : files_) {
      const QString path = dest_ + file;
      if (tooLong(file)) return TBlock{TBlock::CannotWrite, path, qt_error_string(ENAMETOOLONG)};
      if (inMissing(file)) continue;
      const QString why = WhyNotReplaceable(path);
      if (!why.isEmpty()) return TBlock{TBlock::CannotWrite, path, why};
    }
    for (const QString& entry : removed_) {
      const QString why = WhyEntryStays(dest_ + entry);
      if (!why.isEmpty()) return TBlock{TBlock::CannotRemove, dest_ + entry, why};
    }
    return std::nullopt;
  }

 private:
  QString dest_;
  QStringList folders_;
  QSet<QString> folderSet_;
  QStringList files_;
  QStringList removed_;
};

// The page, the copy of the project document that it names and the copy's
// script twin. Each is written to the disk beside its name while the rest is
// copied; they take their names together, the page last, and only when all
// three are complete: a publish that cannot write one of them leaves the
// earlier page with the document it names and that document's twin. The
// document copy is written by the program's own writer from the work
// document as it was loaded (made well-formed, with the published switches
// set), in every publish: every browser, and the player's reader served or
// from the disk, reads the same document, and nothing of the work file that
// XML does not allow, nor a processing instruction that a visitor's browser
// would run on it, is published. Its twin is made from the same bytes.
class TPageSet {
 public:
  enum TFile { Document, Twin, Page };
  // The files' names below the published folder `dest` (ending in "/").
  TPageSet(const QString& dest, const QString& document, const QString& page) {
    names_ = {QStringLiteral("olvanta/") + document, QStringLiteral("olvanta/") + document + QStringLiteral(".js"),
              page};
    for (int i = 0; i < 3; ++i) files_[i] = std::make_unique<TAtomicFileWriter>(dest + names_[i], TLinkAtName::Replace);
  }

  // Writes the bytes of `file` to the disk beside its name.
  void Stage(TFile file, const QByteArray& bytes) {
    TAtomicFileWriter& writer = *files_[file];
    staged_[file] = writer.Open() && writer.Write(bytes) && writer.Finish();
  }

  // Puts the three in place, or none when one could not be written; notes
  // each as written or failed, with the reason.
  void Place(QStringList& written, QStringList& failed, QStringList& why) {
    const auto fail = [&](int file, const QString& reason) {
      failed << names_[file];
      why << (reason.isEmpty() ? qt_error_string(EIO) : reason);
    };
    const auto keep = [&](int file) { fail(file, LocalText(TMsg::PublishKeptWithItsDocument)); };
    if (!staged_[Document] || !staged_[Twin] || !staged_[Page]) {
      for (int file = 0; file < 3; ++file) staged_[file] ? keep(file) : fail(file, files_[file]->Error());
      return;
    }
    if (!files_[Document]->Place()) {
      fail(Document, files_[Document]->Error());
      keep(Twin);
      keep(Page);
      return;
    }
    written << names_[Document];
    if (files_[Twin]->Place()) {
      written << names_[Twin];
    } else {
      // The document is the new one: no twin of the old one stays.
      fail(Twin, files_[Twin]->Error());
      QFile::remove(files_[Twin]->Path());
    }
    // A page that cannot take its name leaves the earlier page in its place,
    // beside the new document copy and twin: it names the document copy by
    // the same name, so it shows the new document within its own, earlier,
    // text, and the page is named as not written.
    if (files_[Page]->Place())
      written << names_[Page];
    else
      fail(Page, files_[Page]->Error());
  }

 private:
  QStringList names_;
  std::unique_ptr<TAtomicFileWriter> files_[3];
  bool staged_[3] = {false, false, false};
};

// Earlier versions of the program wrote, beside the document copy `name`,
// the tree their player read in its place (`name` + ".json"). Nothing reads
// it now; it is removed, so that nothing can take an older document from
// it. A folder of that name is not ours and stays.
void RemoveOldDocumentTree(const QString& name, TPublishCopies& copies) {
  const QString relative = name + QStringLiteral(".json");
  const QString path = copies.Into.Path() + relative;
  const QFileInfo info(path);
  if (!info.isSymLink() && !info.isFile()) return;
  QFile tree(path);
  if (!tree.remove()) copies.Note(false, relative, tree.errorString());
}

// What the published page announces to the browser (see PageHints.h): the
// player's files, which come from the program folder, the document copy, and
// the files of the work project that publishing copies under the same name
// (PublishesWorkFile).
QList<TPageHint> PublishedPageHints(const TXmlDocument& doc, const QString& dataSource, const TMapFiles& map,
                                    const QStringList& icons) {
  const QStringList player = MapPlayerFiles();
  return PlayerPageHints(doc, QStringLiteral("olvanta/"), dataSource, [&](const QString& name) {
    if (name == dataSource || player.contains(name)) return true;
    return PublishesWorkFile(name, map, icons);
  });
}

// `name`, a page's name, with each character that the map player, or an
// address, reads as something else in the name of its document written as
// "_": "%" (the player decodes escapes in a name it is handed), "\" (it
// reads no file of a name with one), a blank or control at the start (it
// drops those at both ends of the name; the document's name ends in ".xml")
// and half a surrogate pair (no text an address can carry).
QString AsThePlayerReadsIt(QString name) {
  for (qsizetype i = 0; i < name.size() && name.at(i).unicode() <= 0x20; ++i) name[i] = QLatin1Char('_');
  for (qsizetype i = 0; i < name.size(); ++i) {
    const QChar c = name.at(i);
    const bool pair = c.isHighSurrogate() && i + 1 < name.size() && name.at(i + 1).isLowSurrogate();
    if (pair) {
      ++i;
      continue;
    }
    if (c == QLatin1Char('%') || c == QLatin1Char('\\') || c.isSurrogate()) name[i] = QLatin1Char('_');
  }
  return name;
}

// Whether the player reads the document copy of the page `name` under the
// name it is written as: the FlashVars the page carries give that name
// back, and the player's rules for a name of the map folder leave it as it
// is (PlayerFileName).
bool PlayerReadsTheDocumentOf(const QString& name) {
  const QString document = name + QStringLiteral(".xml");
  const QString handed =
      FlashVar(ParseFlashVars(PageFlashVars(name + QStringLiteral(".vuv"))), QStringLiteral("datasource"));
  return handed == document && PlayerFileName(handed) == document;
}

}  // namespace

QString PublishPageName(const QString& projectFileName, const QString& folder) {
  // The project file's name as a file of the map folder may carry it, so the
  // page, the document copy and its twin carry no part a server acts on, and
  // as the player reads it, so the page reads the document written for it.
  QString name = projectFileName.trimmed().isEmpty()
                     ? QString()
                     : AsThePlayerReadsIt(MapFileBaseName(ExtractFileNameOnly(projectFileName)));
  if (!name.isEmpty()) {
    while (!PublishedNameTakenBy(name).isEmpty()) name += QLatin1Char('_');
    if (PlayerReadsTheDocumentOf(name)) return name;
  }
  const QString base = AddTrailingBackslash(folder);
  for (int n = 1;; ++n) {
    const QString name = QStringLiteral("project") + QString::number(n);
    if (!QFileInfo::exists(base + name + QStringLiteral(".htm"))) return name;
  }
}

QString PublishedNameTakenBy(const QString& pageName) {
  // The names the player reads: the document's, and its twin's beside it.
  const QString document = PlayerFileName(pageName + QStringLiteral(".xml"));
  if (document.isEmpty()) return QString();
  const QString twin = document + QStringLiteral(".js");
  QStringList published = MapPlayerFiles();
  published << QStringLiteral("map.xml") << QStringLiteral("map.xml.js");
  for (const QString& name : std::as_const(published))
    if (document.compare(name, Qt::CaseInsensitive) == 0 || twin.compare(name, Qt::CaseInsensitive) == 0) return name;
  return QString();
}

QStringList PlacemarkIconPaths(const TXmlDocument& doc) {
  QStringList icons;
  // Each value is looked at as it stands in the document; only a new one is
  // read as text (two values of broken UTF-8 may read as the same text).
  std::unordered_set<std::string_view> seenValues;
  QSet<QString> seen;
  const pugi::xml_node root = doc.RootNamed("zariroviz");
  for (pugi::xml_node point = root.child("point"); point; point = point.next_sibling("point")) {
    pugi::xml_node type = point.child("data");
    while (type && std::strcmp(type.attribute("id").value(), "pointtype") != 0) type = type.next_sibling("data");
    const char* value = type.attribute("value").value();
    if (!*value || !seenValues.insert(value).second) continue;
    const QString icon = QString::fromUtf8(value);
    if (!seen.contains(icon)) {
      seen.insert(icon);
      icons.append(icon);
    }
  }
  return icons;
}

void CopyFilesOneLevel(const QString& source, const QString& mask, const QString& target,
                       QStringList& written, QStringList& failed) {
  TTreeCopier into(target);
  QStringList copied, uncopied;
  into.CopyFolderFiles(source, mask, QString(), copied, uncopied);
  const QString folder = AddTrailingBackslash(target);
  for (const QString& name : std::as_const(copied)) written.append(folder + name);
  for (const QString& name : std::as_const(uncopied)) failed.append(folder + name);
}

bool ConfirmPublishFolder(const QString& folder, const QString& question) {
  if (IsFolderEmpty(folder)) return true;
  return MessageDlg(FormatText(question, {QStringLiteral("\r\n")}), TMsgDlgType::mtConfirmation,
                    mbOK | mbCancel) == mrOk;
}

bool IsInWorkFolder(const QString& folder) {
  if (WorkDir.isEmpty() || folder.isEmpty()) return false;
  return IsInsideFolder(folder, WorkDir, true) ||
         IsInsideFolder(AddTrailingBackslash(folder) + QStringLiteral("olvanta"), WorkDir, true);
}

TScriptTwins RewritePublishedTwins(const QString& folder, const QString& pageFile, const QStringList& written) {
  const QString base = AddTrailingBackslash(folder) + QStringLiteral("olvanta/");
  const QSet<QString> wrote(written.cbegin(), written.cend());
  QStringList names;
  for (const QString& name : PlayerReadFiles(base, PageDataSource(pageFile)))
    if (wrote.contains(QStringLiteral("olvanta/") + name)) names << name;
  return WriteTwinsOf(base, names, TTwinFolder::User);
}

QString WorkFolderRefusalText(const QString& folder) {
  return FormatText(LocalText(TMsg::PublishIntoWorkFolder), {folder});
}

namespace {

// Each file that could not be written, with its reason, one a line.
QStringList NotWrittenLines(const TPublishResult& result) {
  QStringList lines;
  for (qsizetype i = 0; i < result.Failed.size(); ++i)
    lines << FormatText(LocalText(TMsg::PublishNotWritten), {result.Failed[i], result.FailedWhy.value(i)});
  return lines;
}

}  // namespace

QString PageNameNote(const TPublishResult& result) {
  if (result.ProjectPageName.isEmpty()) return QString();
  const QString projectPage = result.ProjectPageName + QStringLiteral(".htm");
  if (!result.PageNameTaken.isEmpty())
    return FormatText(LocalText(TMsg::PublishPageNameTaken), {result.PageFile, projectPage, result.PageNameTaken});
  if (result.PageNameMisread)
    return FormatText(LocalText(TMsg::PublishPageNameMisread), {result.PageFile, projectPage});
  return FormatText(LocalText(TMsg::PublishPageRenamed), {result.PageFile, projectPage});
}

QStringList NotPublishedLines(const TPublishResult& result) {
  QStringList lines = NotWrittenLines(result);
  // A file left out whose name the folder holds all the same, from the
  // program (the script twin of a file the player reads, which the work
  // folder holds as well), is in the folder.
  const QSet<QString> written(result.Written.cbegin(), result.Written.cend());
  for (qsizetype i = 0; i < result.LeftOut.size(); ++i) {
    const TLeftOutReason why = result.LeftOutWhy.value(i, TLeftOutReason::NotShown);
    // A file without a twin is in the folder itself: it is named all the same.
    const bool twinOnly = why == TLeftOutReason::TwinTaken || why == TLeftOutReason::TwinTooLarge;
    if (!twinOnly && written.contains(QStringLiteral("olvanta/") + result.LeftOut[i])) continue;
    // The map itself, and what to do about it.
    if (result.LeftOut[i] == result.MapLeftOut) {
      if (MapFileKind(result.MapLeftOut) == TMapFileKind::MapMovie) {
        const QString why = result.MapLeftOutWhy.isEmpty() ? QStringLiteral("it cannot be read as a map movie")
                                                           : result.MapLeftOutWhy;
        lines << FormatText(LocalText(TMsg::PublishMapMovieLeftOut), {result.MapLeftOut, why});
      } else {
        lines << FormatText(LocalText(TMsg::PublishMapPictureLeftOut), {result.MapLeftOut});
      }
      continue;
    }
    if (why == TLeftOutReason::TwinTaken) {
      lines << FormatText(LocalText(TMsg::PublishTwinNameTaken),
                          {result.LeftOut[i], QStringLiteral("olvanta/") + result.LeftOut[i] + QStringLiteral(".js")});
      continue;
    }
    if (why == TLeftOutReason::TwinTooLarge) {
      lines << FormatText(LocalText(TMsg::PublishTwinTooLarge),
                          {result.LeftOut[i], QStringLiteral("%1 MB").arg(kLargestTwinnedFile / (1024 * 1024))});
      continue;
    }
    TMsg text = TMsg::PublishLeftOutNotShown;
    switch (why) {
      case TLeftOutReason::NotShown: text = TMsg::PublishLeftOutNotShown; break;
      case TLeftOutReason::NotItsName: text = TMsg::PublishLeftOutNotItsName; break;
      case TLeftOutReason::Hidden: text = TMsg::PublishLeftOutHidden; break;
      case TLeftOutReason::Folder: text = TMsg::PublishLeftOutFolder; break;
      case TLeftOutReason::Link: text = TMsg::PublishLeftOutLink; break;
      case TLeftOutReason::Name: text = TMsg::PublishLeftOutName; break;
      case TLeftOutReason::Taken: text = TMsg::PublishLeftOutTaken; break;
      case TLeftOutReason::Missing: text = TMsg::PublishLeftOutMissing; break;
      case TLeftOutReason::TwinTaken:
      case TLeftOutReason::TwinTooLarge: break;
    }
    lines << FormatText(LocalText(text), {result.LeftOut[i]});
  }
  return lines;
}

TPublishFailureMessage PublishFailureMessage(const TPublishResult& result) {
  TPublishFailureMessage message;
  if (result.Failed.isEmpty()) return message;
  // The reason most of them failed for (of several as many, the first met);
  // files kept for another's failure only when there is no other reason.
  QHash<QString, int> counts;
  QString reason;
  const QString kept = LocalText(TMsg::PublishKeptWithItsDocument);
  for (qsizetype i = 0; i < result.Failed.size(); ++i) {
    const QString why = result.FailedWhy.value(i);
    if (why == kept && result.FailedWhy.count(kept) < result.Failed.size()) continue;
    const int count = ++counts[why];
    if (reason.isNull() || count > counts.value(reason)) reason = why;
  }
  message.Text = FormatText(LocalText(TMsg::PublishFilesNotWritten), {QString::number(result.Failed.size()), reason});
  message.Details = NotWrittenLines(result).join(QLatin1Char('\n'));
  return message;
}

namespace {

// The second thread of a publish. It checks the map files and lists the
// user's pictures, most of the files, while the publish's own thread reads
// the document; once nothing stands in the way of the publish (the write
// gate opens) it copies the pictures, and so does the publish's thread once
// it has written the rest. The pictures are a copy of their own into a
// folder of the published folder that nothing else of the publish writes
// but a placemark icon named there (each copy replaces a file whole,
// whichever comes second); their names join the lists where a copy in turn
// would have put them. A publish that stops before the gate opens stops the
// thread before it writes anything.
class TPictureThread {
 public:
  TPictureThread(const TMainState& state, const QString& base)
      : pictures_(base), admit_(TPublishCopies::Admit(TMapFileKind::Picture)), thread_([this, &state](std::stop_token stop) {
          map_ = CheckMapFiles(state);
          mapChecked_.count_down();
          files_ = pictures_.ListFolder(WorkProjectDir + QStringLiteral("files/"), QStringLiteral("files"));
          listed_.count_down();
          if (gate_.Wait(stop)) files_->Work(admit_);
        }) {}

  // The map files, once checked.
  const TMapFiles& Map() {
    mapChecked_.wait();
    return map_;
  }
  // The user's pictures, once listed.
  const TTreeCopier::TFolderCopy& Pictures() {
    listed_.wait();
    return *files_;
  }
  // Lets the thread write.
  void OpenGate() { gate_.Open(); }
  // Copies on this thread too the pictures not yet copied, from the end of
  // their list, and once all are copied gives what was written, failed and
  // left out.
  const TPublishCopies& Finish() {
    files_->Work(admit_, true);
    thread_.join();
    pictures_.TakeFolder(*files_, QStringLiteral("files"));
    return pictures_;
  }

 private:
  TMapFiles map_;
  std::latch mapChecked_{1}, listed_{1};
  TPublishCopies pictures_;
  std::unique_ptr<TTreeCopier::TFolderCopy> files_;
  const TTreeCopier::TFolderCopy::TAdmit admit_;
  TWriteGate gate_;
  std::jthread thread_;  // last: it stops, and is joined, before the rest goes
};

// The names of one publish, planned before anything is written: what it
// writes below "olvanta", what the program publishes itself, and which of
// the files the document names get a script twin.
struct TPublishPlan {
  // The names the program publishes itself (the player's files, the map
  // file, map.xml, the document copy and its twin), which no file of the
  // project takes.
  TNameSet Own;
  // The names written below "olvanta" but the document copy and the twins:
  // the player, the map and map.xml, the modules, the user's pictures and
  // the icons, each that its name lets through (its content is looked at as
  // it is copied).
  QStringList Files;
  // Own and Files together: every name the publish takes.
  TNameSet Taken;
  // "files/NAME" for every entry of the user's files, pictures or not: a
  // placemark icon among them is copied (or left out) with them.
  QSet<QString> Pictures;
  // The files the document names (the player reads them, from the disk
  // through their twins): those this publish writes, which get a twin;
  // those it does not write, whose older twin goes; and those whose twin
  // would take a name the publish takes, which are named instead.
  QStringList Twinned, Untwinned, TwinTaken;
};

// Plans the names of a publish of the document `doc` as `docName`.
TPublishPlan PlanNames(const TXmlDocument& doc, const QString& docName, const TMapFiles& map,
                       const TTreeCopier::TFolderCopy& modules, const TTreeCopier::TFolderCopy& pictures,
                       const QStringList& icons) {
  TPublishPlan plan;
  plan.Files = MapPlayerFiles();
  if (map.MapThere && map.Map.Allowed) plan.Files << map.MapName;
  if (map.MapXml.Allowed) plan.Files << QStringLiteral("map.xml");
  for (const QString& name : std::as_const(plan.Files)) plan.Own.Add(name);
  plan.Own.Add(map.MapName);
  plan.Own.Add(QStringLiteral("map.xml"));
  plan.Own.Add(docName);
  plan.Own.Add(docName + QStringLiteral(".js"));
  for (const QString& name : modules.Names())
    if (IsMapFileName(TMapFileKind::Module, name)) plan.Files << QStringLiteral("modules/") + name;
  for (const QString& name : pictures.Names()) {
    plan.Pictures.insert(QStringLiteral("files/") + name);
    if (IsMapFileName(TMapFileKind::Picture, name)) plan.Files << QStringLiteral("files/") + name;
  }
  for (const QString& icon : IconsToCopy(icons, plan.Pictures, plan.Own))
    if (IsMapFilePath(TMapFileKind::Picture, icon)) plan.Files << icon;
  plan.Taken = plan.Own;
  for (const QString& name : std::as_const(plan.Files)) plan.Taken.Add(name);
  // A twin never takes a name the publish takes: the file that would need
  // it is named instead.
  const QSet<QString> files(plan.Files.cbegin(), plan.Files.cend());
  for (const QString& name : DocumentNamedFiles(docName, doc)) {
    if (plan.Taken.Has(name + QStringLiteral(".js")))
      plan.TwinTaken << name;
    else if (files.contains(name))
      plan.Twinned << name;
    else
      plan.Untwinned << name;
  }
  return plan;
}

// Looks at every name below the chosen folder `dest` (ending in "/") that
// the publish `plan` writes or removes: the page `pageFile`, the files below
// "olvanta", the document copy `docName` and its twin, the twins of the
// files the document names that it writes, the folders they lie in, and the
// twins and the earlier versions' tree that go. False, with the message
// shown, when one cannot be written or removed: then nothing is.
bool CheckNames(const TPublishPlan& plan, const QString& dest, const QString& pageFile, const QString& docName) {
  const QString base = dest + QStringLiteral("olvanta/");
  TPublishNames names(dest);
  for (const char* folder : {"olvanta/files", "olvanta/modules", "olvanta/icons"}) names.AddFolder(QLatin1String(folder));
  names.AddFile(pageFile);
  for (const QString& name : plan.Files) names.AddFile(QStringLiteral("olvanta/") + name);
  names.AddFile(QStringLiteral("olvanta/") + docName);
  names.AddFile(QStringLiteral("olvanta/") + docName + QStringLiteral(".js"));
  for (const QString& name : plan.Twinned) names.AddFile(QStringLiteral("olvanta/") + name + QStringLiteral(".js"));
  for (const QString& name : plan.Untwinned)
    if (const QString twin = TwinToRemove(base, name, TTwinFolder::User); !twin.isEmpty())
      names.AddRemoved(twin.mid(dest.size()));
  if (const QFileInfo tree(base + docName + QStringLiteral(".json")); tree.isSymLink() || tree.isFile())
    names.AddRemoved(QStringLiteral("olvanta/") + docName + QStringLiteral(".json"));
  if (const QString why = WhyNoFolder(dest); !why.isEmpty()) {
    ShowError(FormatText(LocalText(TMsg::PublishNameInTheWay), {dest, why}));
    return false;
  }
  const std::optional<TPublishNames::TBlock> blocked = names.Blocked();
  if (!blocked) return true;
  switch (blocked->Kind) {
    case TPublishNames::TBlock::LinkAtFolder:
      ShowError(FormatText(LocalText(TMsg::PublishFolderIsLink), {blocked->Path}));
      break;
    case TPublishNames::TBlock::CannotWrite:
      ShowError(FormatText(LocalText(TMsg::PublishNameInTheWay), {blocked->Path, blocked->Why}));
      break;
    case TPublishNames::TBlock::CannotRemove:
      ShowError(FormatText(LocalText(TMsg::PublishNameStays), {blocked->Path, blocked->Why}));
      break;
  }
  return false;
}

// Whether the project's map can be published: the work project holds its
// file, under a name of its own (the player's files are the program's, and
// a map of the name of one would take its place). False, with the message
// shown, otherwise.
bool MapCanBePublished(const TMainState& state, const TMapFiles& map) {
  if (IsPlayerFileName(map.MapName)) {
    ShowError(FormatText(LocalText(TMsg::PublishMapNamedAsPlayer), {state.MapFileName}));
    return false;
  }
  if (!map.MapThere) {
    ShowError(FormatText(LocalText(TMsg::PublishMapMissing), {state.MapFileName}));
    return false;
  }
  return true;
}

// The script twins of the files the document names, each written once its
// file is in place, or removed when the publish did not write its file.
class TTwinWork {
 public:
  // `base`: the published "olvanta" folder, ending in "/".
  explicit TTwinWork(const QString& base) : base_(base) {}

  // Writes the twin of `name` when the publish wrote it (`written`: paths
  // below the chosen folder), else removes it.
  void WriteOrRemove(const QString& name, const QSet<QString>& written) {
    if (written.contains(QStringLiteral("olvanta/") + name))
      twins_ << WriteTwinsOf(base_, {name}, TTwinFolder::User);
    else
      Remove(name);
  }
  // Removes the twin of `name`, a file the publish did not write.
  void Remove(const QString& name) {
    QString why;
    if (RemoveTwinOf(base_, name, TTwinFolder::User, &why)) return;
    TScriptTwins failed;
    failed.Failed << base_ + name + QStringLiteral(".js");
    failed.Reasons << why;
    twins_ << failed;
  }
  // Adds the twins written and failed, and the files that got none, to
  // `copies`, the lists of the publish below the chosen folder `dest`.
  void Report(const QString& dest, TPublishResult& result) const {
    for (const TScriptTwins& twin : twins_) {
      for (const QString& path : twin.Written) result.Written.append(path.mid(dest.size()));
      for (qsizetype i = 0; i < twin.Failed.size(); ++i) {
        result.Failed.append(twin.Failed[i].mid(dest.size()));
        result.FailedWhy.append(twin.Reasons.value(i));
      }
      for (const QString& name : twin.TooLarge) {
        result.LeftOut.append(name);
        result.LeftOutWhy.append(TLeftOutReason::TwinTooLarge);
      }
      for (const QString& name : twin.Taken) {
        result.LeftOut.append(name);
        result.LeftOutWhy.append(TLeftOutReason::TwinTaken);
      }
    }
  }

 private:
  QString base_;
  QList<TScriptTwins> twins_;
};

// Reads the work document for the publish, with the published copy's
// switches set. False, with the message shown, when the program cannot
// load it: then nothing is published, and an earlier publish stays whole,
// its page with the document it names.
bool ReadPublishedDocument(TMainState& state, const TPublishRequest& request, TXmlDocument& doc) {
  const TDocStatus loaded = LoadProjectDocument(state.ProjectXmlPath, doc);
  state.XmlLoaded = loaded != TDocStatus::LoadFailed;
  if (loaded != TDocStatus::Ok || !MakeWellFormed(doc.Doc())) {
    const QString reason = doc.LastError().isEmpty() ? state.ProjectXmlPath : doc.LastError();
    ShowError(request.CannotOpenXmlText + QStringLiteral("\r\n") +
              FormatText(LocalText(TMsg::PublishDocumentUnreadable), {reason}));
    return false;
  }
  SetPublishedSwitches(doc);
  return true;
}

// Names the page of the publish into `folder` in `result`: PageName and
// PageFile, and when the project's name gives another, ProjectPageName and
// why.
void NamePage(const TMainState& state, const QString& folder, TPublishResult& result) {
  result.PageName = PublishPageName(state.ProjectFileName, folder);
  result.PageFile = result.PageName + QStringLiteral(".htm");
  if (!state.ProjectFileName.trimmed().isEmpty() && result.PageName != ExtractFileNameOnly(state.ProjectFileName)) {
    result.ProjectPageName = ExtractFileNameOnly(state.ProjectFileName);
    const QString asFile = MapFileBaseName(result.ProjectPageName);
    result.PageNameTaken = PublishedNameTakenBy(asFile);
    result.PageNameMisread = AsThePlayerReadsIt(asFile) != asFile;
  }
}

// The page's text for the document `doc` published as `docName`, its
// template and parts read. False, with the message shown, when it cannot
// be made.
bool MakePage(const TMainState& state, const TXmlDocument& doc, const QString& pageName, const QString& docName,
              const TMapFiles& map, const QStringList& icons, QByteArray& page) {
  THtmlData html;
  ReadHtmlData(doc, html);
  const bool fullLayout = PageLayoutOfName(state.LayoutName) == TPageLayout::Full;
  TPageContent content = PageContentOf(state, html, fullLayout);
  content.Hints = PageHintMarkup(PublishedPageHints(doc, docName, map, icons));
  QString error;
  if (PageFileBytes(LayoutTemplatePath(state.LayoutName), pageName + QStringLiteral(".vuv"), content, page, error))
    return true;
  ShowError(error);
  return false;
}

// Writes the map movie as the player draws it, or the map picture, and
// map.xml, which the player reads the map's own size from. A map file of
// neither kind stays behind; the page then shows no map, and the publish is
// not complete.
void CopyMapFiles(const TMainState& state, const TMapFiles& map, TPublishCopies& copies, TPublishResult& result) {
  if (!map.Map.Allowed) {
    copies.Leave(state.MapFileName, WhyLeftOut(MapFileKind(map.MapName), map.MapName));
    result.MapLeftOut = state.MapFileName;
    result.MapLeftOutWhy = map.Map.Why;
  } else {
    copies.Put(map.MapFrom, map.Map, map.MapName);
  }
  if (map.MapXml.Allowed)
    copies.Put(map.MapXmlFrom, map.MapXml, QStringLiteral("map.xml"));
  else if (map.MapXmlThere)
    copies.Leave(QStringLiteral("map.xml"), WhyLeftOut(TMapFileKind::MapXml, QStringLiteral("map.xml")));
}

// Copies the modules listed in `list` (by `modules`), their names joining
// `copies` where they are copied.
void CopyModules(TPublishCopies& modules, TTreeCopier::TFolderCopy& list, TPublishCopies& copies) {
  const TPublishCopies::TMark at = copies.Mark();
  list.Work(TPublishCopies::Admit(TMapFileKind::Module));
  modules.TakeFolder(list, QStringLiteral("modules"));
  copies.Join(modules, at);
}

}  // namespace

TPublishResult PublishProject(TMainState& state, const TPublishRequest& request) {
  TPublishResult result;
  if (IsInWorkFolder(request.Folder)) {
    ShowError(WorkFolderRefusalText(request.Folder));
    return result;
  }
  if (request.CommitPending && !request.CommitPending()) return result;
  const QString dest = AddTrailingBackslash(request.Folder);
  const QString base = dest + QStringLiteral("olvanta/");
  TPictureThread pictures(state, base);

  // The work document is read once, before anything is written: for the
  // page, the icons and the copy, all of them taken from what the copy holds
  // (see XmlWellFormed.h).
  TXmlDocument doc;
  if (!ReadPublishedDocument(state, request, doc)) return result;
  const QStringList icons = PlacemarkIconPaths(doc);
  NamePage(state, request.Folder, result);
  const QString docName = result.PageName + QStringLiteral(".xml");

  // What can be known before anything is written is known: the page's text
  // (its template and parts read), and that every name the publish writes
  // can be written. Otherwise nothing is written.
  const TMapFiles& map = pictures.Map();
  QByteArray page;
  if (!MakePage(state, doc, result.PageName, docName, map, icons, page)) return result;
  TPublishCopies modules(base);
  const std::unique_ptr<TTreeCopier::TFolderCopy> moduleFiles =
      modules.ListFolder(WorkProjectDir + QStringLiteral("modules/"), QStringLiteral("modules"));
  if (!MapCanBePublished(state, map)) return result;
  const TPublishPlan plan = PlanNames(doc, docName, map, *moduleFiles, pictures.Pictures(), icons);
  if (!CheckNames(plan, dest, result.PageFile, docName)) return result;

  // What writes of an earlier publish left when they were killed: their
  // temporary files, beside the page and below "olvanta".
  RemoveWriteLeftovers(dest, false);
  RemoveWriteLeftovers(base, true);
  pictures.OpenGate();
  TPublishCopies copies(base);
  for (const char* sub : {"files", "modules", "icons"}) copies.Into.MakeFolder(QLatin1String(sub));
  CopyPlayer(copies);
  CopyMapFiles(state, map, copies, result);
  CopyModules(modules, *moduleFiles, copies);
  TPageSet pageSet(dest, docName, result.PageFile);
  const TPublishCopies::TMark picturesAt = copies.Mark();
  CopyPlacemarkIcons(icons, plan.Pictures, plan.Own, copies);
  // The document copy and its twin, made from the same bytes.
  const QByteArray text = doc.ToText();
  pageSet.Stage(TPageSet::Document, text);
  pageSet.Stage(TPageSet::Twin, ScriptTwinText(docName, text));
  RemoveOldDocumentTree(docName, copies);

  // The twins of the other files the document names, for the page opened
  // straight from the disk, each made from its copy once that is in place:
  // now for a file that the pictures' copy does not write, after it for one
  // it writes.
  for (const QString& name : plan.TwinTaken) copies.Leave(name, TLeftOutReason::TwinTaken);
  TTwinWork twins(base);
  QStringList afterPictures;
  {
    const QSet<QString> written(copies.Written.cbegin(), copies.Written.cend());
    for (const QString& name : plan.Twinned) {
      if (plan.Pictures.contains(name))
        afterPictures << name;
      else
        twins.WriteOrRemove(name, written);
    }
    for (const QString& name : plan.Untwinned) twins.Remove(name);
  }
  // The page is written beside its name; it takes its name last.
  pageSet.Stage(TPageSet::Page, page);
  const TPublishCopies& copiedPictures = pictures.Finish();
  copies.Join(copiedPictures, picturesAt);
  if (!afterPictures.isEmpty()) {
    const QSet<QString> written(copiedPictures.Written.cbegin(), copiedPictures.Written.cend());
    for (const QString& name : std::as_const(afterPictures)) twins.WriteOrRemove(name, written);
  }

  result.Written = copies.Written;
  result.Failed = copies.Failed;
  result.FailedWhy = copies.FailedWhy;
  result.LeftOut = copies.LeftOut;
  result.LeftOutWhy = copies.LeftOutWhy;
  twins.Report(dest, result);
  // Last, the page, with its document.
  pageSet.Place(result.Written, result.Failed, result.FailedWhy);
  result.Published = true;
  return result;
}
