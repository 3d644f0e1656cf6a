#include "core/publish/PublishProject.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

#include "core/base/ClearFolder.h"
#include "core/base/FolderOps.h"
#include "core/base/SafePath.h"
#include "core/base/TemplatePaths.h"
#include "core/base/UiSeam.h"
#include "core/base/uGlobal.h"
#include "core/base/uLibrary.h"
#include "core/document/MainState.h"
#include "core/document/THtmlData.h"
#include "core/page/PageLayout.h"
#include "core/page/PageWriter.h"
#include "core/page/PlayerFiles.h"
#include "core/page/PublishedCopy.h"
#include "core/page/ScriptTwin.h"
#include "core/xml/XmlDocument.h"

namespace {

constexpr QDir::Filters kFiles = QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks;

// `base` + `relative` when that stays inside `base`, links resolved.
QString PublishedPath(const QString& base, const QString& relative) {
  const QString path = ConfinedPath(base, relative);
  return !path.isEmpty() && IsInsideFolder(path, base) ? path : QString();
}

// Copies one file into a folder that exists and notes the outcome under `to`.
void CopyFile(const QString& from, const QString& to, QStringList& written, QStringList& failed) {
  const bool ok = !from.isEmpty() && CopyFileUnsynced(from, to);
  (ok ? written : failed).append(to);
}

// The same for a name that comes from the project: it must stay inside `base`.
void CopyInto(const QString& from, const QString& base, const QString& relative, QStringList& written,
              QStringList& failed) {
  const QString to = PublishedPath(base, relative);
  if (to.isEmpty()) failed.append(base + relative);
  else CopyFile(from, to, written, failed);
}

// The player file `name` of the work project, or the program's own when the
// project lacks it (a project saved before the player had that file).
QString PlayerSource(const QString& name) {
  const QString own = ConfinedFile(WorkProjectDir, name);
  return !own.isEmpty() && QFileInfo(own).isFile() ? own : ConfinedFile(FilesDir, name);
}

THtmlData PageData(const QString& projectXml) {
  THtmlData html;
  TXmlDocument doc;
  if (doc.Load(projectXml)) ReadHtmlData(doc, html);
  return html;
}

void CopyPlacemarkIcons(TMainState& state, const QString& base, QStringList& written, QStringList& failed) {
  TXmlDocument doc;
  state.XmlLoaded = doc.Load(state.ProjectXmlPath);
  // Each folder of the icons is made once, before its first icon.
  QSet<QString> made;
  for (const QString& icon : PlacemarkIconPaths(doc)) {
    const QString from = ConfinedFile(WorkProjectDir, icon);
    // An icon outside the project, or a web address, is not the folder's to carry.
    const QString to = from.isEmpty() ? QString() : PublishedPath(base, icon);
    if (to.isEmpty()) continue;
    const QString folder = QFileInfo(to).absolutePath();
    if (!made.contains(folder)) {
      if (!QDir().mkpath(folder)) {
        failed.append(to);
        continue;
      }
      made.insert(folder);
    }
    CopyFile(from, to, written, failed);
  }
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
  const pugi::xml_node root = doc.RootNamed("zariroviz");
  for (const pugi::xml_node point : FindChildren(root, "point")) {
    const pugi::xml_node type = FindChild(point, "data", "id", QStringLiteral("pointtype"));
    const QString icon = XmlAttr(type, "value");
    if (!icon.isEmpty() && !icons.contains(icon)) icons.append(icon);
  }
  return icons;
}

void CopyFilesOneLevel(const QString& source, const QString& mask, const QString& target,
                       QStringList& written, QStringList& failed) {
  const QFileInfoList files = QDir(source).entryInfoList({mask}, kFiles, QDir::Name);
  if (!files.isEmpty()) QDir().mkpath(target);
  for (const QFileInfo& file : files)
    CopyFile(file.filePath(), AddTrailingBackslash(target) + file.fileName(), written, failed);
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
  for (const char* sub : {"files", "modules", "icons"}) QDir().mkpath(base + QLatin1String(sub));
  QStringList written, failed;

  for (const QString& name : MapPlayerFiles())
    CopyInto(PlayerSource(name), base, name, written, failed);

  result.PageName = PublishPageName(state.ProjectFileName, request.Folder);
  result.PageFile = result.PageName + QStringLiteral(".htm");
  const bool fullLayout = PageLayoutOfName(state.LayoutName) == TPageLayout::Full;
  if (!WriteHtmlPage(LayoutTemplatePath(state.LayoutName), dest + result.PageFile,
                     result.PageName + QStringLiteral(".vuv"),
                     PageContentOf(state, PageData(state.ProjectXmlPath), fullLayout)))
    return result;
  written.append(dest + result.PageFile);

  const QString mapName = QFileInfo(state.MapFileName).fileName();
  CopyInto(ConfinedFile(WorkProjectDir, state.MapFileName), base, mapName, written, failed);
  // The player reads the map's own size from map.xml.
  const QString mapXml = ConfinedFile(WorkProjectDir, QStringLiteral("map.xml"));
  if (!mapXml.isEmpty() && QFileInfo(mapXml).isFile())
    CopyInto(mapXml, base, QStringLiteral("map.xml"), written, failed);
  CopyFilesOneLevel(WorkProjectDir + QStringLiteral("modules/"), QStringLiteral("*.swf"),
                    base + QStringLiteral("modules/"), written, failed);
  CopyFilesOneLevel(WorkProjectDir + QStringLiteral("files/"), QStringLiteral("*"), base + QStringLiteral("files/"),
                    written, failed);
  CopyPlacemarkIcons(state, base, written, failed);

  const QString copy = base + result.PageName + QStringLiteral(".xml");
  CopyInto(state.ProjectXmlPath, base, result.PageName + QStringLiteral(".xml"), written, failed);
  SetTestModeInFile(state, copy, true, request.CannotOpenXmlText);
  SetStartupZoomPreviewInFile(state, copy, false, request.CannotOpenXmlText);
  // Last, once every file the player reads is in place: their twins, for the
  // page opened straight from the disk.
  const TScriptTwins twins = WriteScriptTwins(base, result.PageName + QStringLiteral(".xml"));
  written += twins.Written;
  failed += twins.Failed;

  for (const QString& path : std::as_const(written)) result.Written.append(path.mid(dest.size()));
  for (const QString& path : std::as_const(failed)) result.Failed.append(path.mid(dest.size()));
  result.Published = true;
  return result;
}
