#include "core/publish/PublishProject.h"

#include <fcntl.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <cerrno>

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
  // Copies the files of a folder of the work project matching `mask`; what
  // holds code stays behind.
  void CopyFolder(const QString& source, const QString& mask, const QString& relative) {
    QStringList copied, uncopied;
    Into.CopyFolderFiles(source, mask, relative, copied, uncopied, [&](const QString& name) {
      if (!IsCodeFileName(name)) return false;
      LeftOut.append(relative + QLatin1Char('/') + name);
      return true;
    });
    for (const QString& name : std::as_const(copied)) Note(true, name);
    for (const QString& name : std::as_const(uncopied)) Note(false, name);
  }
};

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
    if (IsCodeFileName(icon)) {
      // A placemark's picture is no script and no page.
      if (IsSafeRelativePath(icon)) copies.LeftOut.append(icon);
      continue;
    }
    bool outside = false;
    const int from = work.Open(icon, outside);
    // An icon outside the project, or a web address, is not the folder's to carry.
    if (outside) continue;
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
// the files of the work project that publishing copies under the same name.
QList<TPageHint> PublishedPageHints(const TXmlDocument& doc, const QString& dataSource) {
  const QStringList player = MapPlayerFiles();
  return PlayerPageHints(doc, QStringLiteral("olvanta/"), dataSource, [&](const QString& name) {
    if (name == dataSource || player.contains(name)) return true;
    if (IsCodeFileName(name)) return false;
    const QString path = ConfinedFile(WorkProjectDir, name);
    return !path.isEmpty() && QFileInfo(path).isFile();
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
  if (loaded == TDocStatus::Ok) content.Hints = PageHintMarkup(PublishedPageHints(doc, docName));
  if (!WriteHtmlPage(LayoutTemplatePath(state.LayoutName), dest + result.PageFile,
                     result.PageName + QStringLiteral(".vuv"), content))
    return result;
  copies.Written.append(result.PageFile);

  if (IsCodeFileName(state.MapFileName))
    copies.LeftOut.append(state.MapFileName);
  else
    copies.Copy(ConfinedFile(WorkProjectDir, state.MapFileName), QFileInfo(state.MapFileName).fileName());
  // The player reads the map's own size from map.xml.
  const QString mapXml = ConfinedFile(WorkProjectDir, QStringLiteral("map.xml"));
  if (!mapXml.isEmpty() && QFileInfo(mapXml).isFile()) copies.Copy(mapXml, QStringLiteral("map.xml"));
  copies.CopyFolder(WorkProjectDir + QStringLiteral("modules/"), QStringLiteral("*.swf"), QStringLiteral("modules"));
  copies.CopyFolder(WorkProjectDir + QStringLiteral("files/"), QStringLiteral("*"), QStringLiteral("files"));
  CopyPlacemarkIcons(doc, copies);
  WriteDocument(doc, wellFormed, loaded, docName, request.CannotOpenXmlText, copies);
  RemoveOldDocumentTree(docName, copies);
  // Last, once every file the player reads is in place: their twins, for the
  // page opened straight from the disk.
  const TScriptTwins twins = WriteScriptTwins(base, docName);

  result.Written = copies.Written;
  result.Failed = copies.Failed;
  result.LeftOut = copies.LeftOut;
  for (const QString& path : twins.Written) result.Written.append(path.mid(dest.size()));
  for (const QString& path : twins.Failed) result.Failed.append(path.mid(dest.size()));
  result.Published = true;
  return result;
}
