#include "core/publish/PublishProject.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <cerrno>
#include <thread>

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
#include "core/page/AllowedFiles.h"
#include "core/page/PageLayout.h"
#include "core/page/PageWriter.h"
#include "core/page/PlayerFiles.h"
#include "core/page/PublishedCopy.h"
#include "core/page/ScriptTwin.h"
#include "core/publish/PageHints.h"
#include "core/xml/XmlDocument.h"
#include "core/xml/XmlWellFormed.h"

namespace {

// The published "olvanta" folder, with the paths below the chosen folder of
// each file written or failed, in the order they were tried.
struct TPublishCopies {
  explicit TPublishCopies(const QString& base) : Into(base) {}
  TTreeCopier Into;
  QStringList Written, Failed, LeftOut;

  void Note(bool ok, const QString& relative) {
    (ok ? Written : Failed).append(QStringLiteral("olvanta/") + relative);
  }
  // Copies one file (none when `from` is empty) to `relative` below "olvanta".
  void Copy(const QString& from, const QString& relative) {
    Note(!from.isEmpty() && Into.CopyFile(from, relative), relative);
  }
  // Copies the files of a folder of the work project that are of `kind`
  // (AllowedFiles.h); every other file stays behind and is named.
  void CopyFolder(const QString& source, TMapFileKind kind, const QString& relative) {
    QStringList copied, uncopied;
    Into.CopyFolderFiles(source, QStringLiteral("*"), relative, copied, uncopied, {},
                         [&](const QString& name, int from) {
                           if (CheckMapFile(kind, name, from).Allowed) return true;
                           LeftOut.append(relative + QLatin1Char('/') + name);
                           return false;
                         });
    for (const QString& name : std::as_const(copied)) Note(true, name);
    for (const QString& name : std::as_const(uncopied)) Note(false, name);
  }
  // Writes the copy of the file `from` that the allow-list took (`copy`) to
  // `relative`: its own bytes where it was written anew, else the file. Bytes
  // go the way of every copy (unsynced, never through a link), from a file
  // in memory.
  void Put(const QString& from, const TMapFileCopy& copy, const QString& relative) {
    if (!copy.Rewritten) {
      Copy(from, relative);
      return;
    }
    const int memory = ::memfd_create("olvanta-copy", MFD_CLOEXEC);
    bool ok = memory >= 0;
    for (qsizetype done = 0; ok && done < copy.Bytes.size();) {
      const ssize_t n = ::write(memory, copy.Bytes.constData() + done, size_t(copy.Bytes.size() - done));
      if (n < 0 && errno == EINTR) continue;
      ok = n > 0;
      done += ok ? n : 0;
    }
    Note(ok && Into.CopyOpenFile(memory, relative), relative);
    if (memory >= 0) ::close(memory);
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
  if (folder == QLatin1String("files") || icons.contains(name)) return CheckMapFile(TMapFileKind::Picture, from).Allowed;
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
  // `outside` set when it is not the project's to give.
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
    if (found.value() < 0) return -1;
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
      copies.Note(ok && WriteFileAtomically(copies.Into.Path() + name, joined), name);
    } else {
      copies.Copy(ConfinedFile(FilesDir, name), name);
    }
  }
}

void CopyPlacemarkIcons(const TXmlDocument& doc, TPublishCopies& copies) {
  TWorkFiles work;
  for (const QString& icon : PlacemarkIconPaths(doc)) {
    bool outside = false;
    // A placemark's icon is a picture; a name no picture has is not even opened.
    const bool pictureName = IsMapFileName(TMapFileKind::Picture, icon);
    const int from = pictureName ? work.Open(icon, outside) : -1;
    // An icon outside the project, or a web address, is not the folder's to carry.
    if (outside || !IsSafeRelativePath(icon)) continue;
    if (!pictureName || (from >= 0 && !CheckMapFile(TMapFileKind::Picture, icon, from).Allowed))
      copies.LeftOut.append(icon);
    else
      copies.Note(from >= 0 && copies.Into.CopyOpenFile(from, icon), icon);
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

// The copy of the project document `name`, written by the program's own
// writer from `doc` (`wellFormed`: the work document as it was loaded, made
// well-formed, with the published switches set), in every publish: every
// browser, and the player's reader served or from the disk, reads the same
// document, and nothing of the work file that XML does not allow, nor a
// processing instruction that a visitor's browser would run on it, is
// published. The copy replaces the file at its name whole, or not at all.
// A work document that cannot be loaded is not published (its bytes would
// go out unchecked): the copy is reported as not written and an older one
// stays as it was. Each of the two switches says it could not open it.
void WriteDocument(const TXmlDocument& doc, bool wellFormed, TDocStatus loaded, const QString& name,
                   const QString& cannotOpenText, TPublishCopies& copies) {
  if (loaded == TDocStatus::LoadFailed) {
    ShowInfo(cannotOpenText);
    ShowInfo(cannotOpenText);
  }
  copies.Note(wellFormed && doc.Save(copies.Into.Path() + name), name);
}

// Earlier versions of the program wrote, beside the document copy `name`,
// the tree their player read in its place (`name` + ".json"). Nothing reads
// it now; it is removed, so that nothing can take an older document from
// it. A folder of that name is not ours and stays.
void RemoveOldDocumentTree(const QString& name, TPublishCopies& copies) {
  const QString relative = name + QStringLiteral(".json");
  const QString path = copies.Into.Path() + relative;
  const QFileInfo info(path);
  if (!info.isSymLink() && !info.isFile()) return;
  if (!QFile::remove(path)) copies.Failed.append(QStringLiteral("olvanta/") + relative);
}

// What the published page announces to the browser (see PageHints.h): the
// player's files, which come from the program folder, the document copy, and
// the files of the work project that publishing copies under the same name
// (PublishesWorkFile).
QList<TPageHint> PublishedPageHints(const TXmlDocument& doc, const QString& dataSource, const TMapFiles& map) {
  const QStringList player = MapPlayerFiles();
  const QStringList icons = PlacemarkIconPaths(doc);
  return PlayerPageHints(doc, QStringLiteral("olvanta/"), dataSource, [&](const QString& name) {
    if (name == dataSource || player.contains(name)) return true;
    return PublishesWorkFile(name, map, icons);
  });
}

}  // namespace

QString PublishPageName(const QString& projectFileName, const QString& folder) {
  if (!projectFileName.trimmed().isEmpty()) return ExtractFileNameOnly(projectFileName);
  const QString base = AddTrailingBackslash(folder);
  for (int n = 1;; ++n) {
    const QString name = QStringLiteral("project") + QString::number(n);
    if (!QFileInfo::exists(base + name + QStringLiteral(".htm"))) return name;
  }
}

QStringList PlacemarkIconPaths(const TXmlDocument& doc) {
  QStringList icons;
  QSet<QString> seen;
  const pugi::xml_node root = doc.RootNamed("zariroviz");
  for (const pugi::xml_node point : FindChildren(root, "point")) {
    const pugi::xml_node type = FindChild(point, "data", "id", QStringLiteral("pointtype"));
    const QString icon = XmlAttr(type, "value");
    if (!icon.isEmpty() && !seen.contains(icon)) {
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

TPublishResult PublishProject(TMainState& state, const TPublishRequest& request) {
  TPublishResult result;
  if (request.CommitPending && !request.CommitPending()) return result;

  const QString dest = AddTrailingBackslash(request.Folder);
  const QString base = dest + QStringLiteral("olvanta/");
  TPublishCopies copies(base);
  for (const char* sub : {"files", "modules", "icons"}) copies.Into.MakeFolder(QLatin1String(sub));

  CopyPlayer(copies);

  // The work document is read once: for the page, the icons and the copy,
  // all of them taken from what the copy holds (see XmlWellFormed.h).
  TXmlDocument doc;
  const TDocStatus loaded = LoadProjectDocument(state.ProjectXmlPath, doc);
  state.XmlLoaded = loaded != TDocStatus::LoadFailed;
  const bool wellFormed = state.XmlLoaded && MakeWellFormed(doc.Doc());
  THtmlData html;
  if (state.XmlLoaded) ReadHtmlData(doc, html);
  // The published copy's switches.
  if (loaded == TDocStatus::Ok) SetPublishedSwitches(doc);

  result.PageName = PublishPageName(state.ProjectFileName, request.Folder);
  result.PageFile = result.PageName + QStringLiteral(".htm");
  const bool fullLayout = PageLayoutOfName(state.LayoutName) == TPageLayout::Full;
  TPageContent content = PageContentOf(state, html, fullLayout);
  const QString docName = result.PageName + QStringLiteral(".xml");
  const TMapFiles map = CheckMapFiles(state);
  if (loaded == TDocStatus::Ok) content.Hints = PageHintMarkup(PublishedPageHints(doc, docName, map));
  if (!WriteHtmlPage(LayoutTemplatePath(state.LayoutName), dest + result.PageFile,
                     result.PageName + QStringLiteral(".vuv"), content))
    return result;
  copies.Written.append(result.PageFile);

  // The map movie as the player draws it, or the map picture; a map file of
  // neither kind stays behind (one that is not there fails).
  if (map.MapThere && !map.Map.Allowed)
    copies.LeftOut.append(state.MapFileName);
  else
    copies.Put(map.MapThere ? map.MapFrom : QString(), map.Map, map.MapName);
  // The player reads the map's own size from map.xml.
  if (map.MapXml.Allowed)
    copies.Put(map.MapXmlFrom, map.MapXml, QStringLiteral("map.xml"));
  else if (map.MapXmlThere)
    copies.LeftOut.append(QStringLiteral("map.xml"));
  copies.CopyFolder(WorkProjectDir + QStringLiteral("modules/"), TMapFileKind::Module, QStringLiteral("modules"));
  // The user's pictures, most of the files, are copied on a thread of their
  // own while the rest is written: a copy of its own into the folder made
  // above, which nothing else of this publish writes but a placemark icon
  // named there (each copy replaces a file whole, whichever comes second).
  // Their names join the lists where a copy in turn would have put them.
  TPublishCopies pictures(base);
  const qsizetype written = copies.Written.size(), failed = copies.Failed.size(), leftOut = copies.LeftOut.size();
  TScriptTwins twins;
  {
    std::jthread picturesCopy([&pictures] {
      pictures.CopyFolder(WorkProjectDir + QStringLiteral("files/"), TMapFileKind::Picture, QStringLiteral("files"));
    });
    CopyPlacemarkIcons(doc, copies);
    WriteDocument(doc, wellFormed, loaded, docName, request.CannotOpenXmlText, copies);
    RemoveOldDocumentTree(docName, copies);
    // Last, once every file the player reads is in place: their twins, for
    // the page opened straight from the disk.
    twins = WriteScriptTwins(base, docName);
  }
  copies.Written = copies.Written.mid(0, written) + pictures.Written + copies.Written.mid(written);
  copies.Failed = copies.Failed.mid(0, failed) + pictures.Failed + copies.Failed.mid(failed);
  copies.LeftOut = copies.LeftOut.mid(0, leftOut) + pictures.LeftOut + copies.LeftOut.mid(leftOut);

  result.Written = copies.Written;
  result.Failed = copies.Failed;
  result.LeftOut = copies.LeftOut;
  for (const QString& path : twins.Written) result.Written.append(path.mid(dest.size()));
  for (const QString& path : twins.Failed) result.Failed.append(path.mid(dest.size()));
  result.Published = true;
  return result;
}
