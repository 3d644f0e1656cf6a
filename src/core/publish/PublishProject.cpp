#include "core/publish/PublishProject.h"

#include <QFile>
#include <QFileInfo>

#include <memory>
#include <utility>

#include "core/base/AtomicFile.h"
#include "core/base/ClearFolder.h"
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
#include "core/page/PageLayout.h"
#include "core/page/PageWriter.h"
#include "core/page/PlayerFiles.h"
#include "core/page/PublishedCopy.h"
#include "core/page/ScriptTwin.h"
#include "core/publish/PageHints.h"
#include "core/publish/PublishChecks.h"
#include "core/publish/PublishFolders.h"
#include "core/publish/PublishPageSet.h"
#include "core/publish/PublishPictures.h"
#include "core/xml/XmlDocument.h"
#include "core/xml/XmlWellFormed.h"
#include "platform/base/FaultPoint.h"

namespace {

// The published copy's switches, set in `doc`, the work document as it was
// loaded: test mode off and the startup zoom's preview on, where it has those
// settings.
void SetPublishedSwitches(TXmlDocument& doc) {
  SetTestMode(doc, true);
  SetStartupZoomPreview(doc, false);
}

// Whether publishing copies the work project's file `name` (relative to the
// work project folder, as the document names it) under the same name: the
// map file and map.xml as checked in `map`, a module, a file of the user's
// files and a placemark icon (one of `icons`) when the allow-list takes it.
bool PublishesWorkFile(const QString& name, const TMapToPublish& map, const QStringList& icons) {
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

// What the published page announces to the browser (see PageHints.h): the
// player's files, which come from the program folder, the document copy, and
// the files of the work project that publishing copies under the same name
// (PublishesWorkFile).
QList<TPageHint> PublishedPageHints(const TXmlDocument& doc, const QString& dataSource, const TMapToPublish& map,
                                    const QStringList& icons) {
  const QStringList player = MapPlayerFiles();
  return PlayerPageHints(doc, QStringLiteral("olvanta/"), dataSource, [&](const QString& name) {
    if (name == dataSource || player.contains(name)) return true;
    return PublishesWorkFile(name, map, icons);
  });
}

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

// The page's text for the document `doc` published as `docName`, its
// template and parts read. False, with the message shown, when it cannot
// be made.
bool MakePage(const TMainState& state, const TXmlDocument& doc, const QString& pageName, const QString& docName,
              const TMapToPublish& map, const QStringList& icons, QByteArray& page) {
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

}  // namespace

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
  NamePublishedPage(state.ProjectFileName, request.Folder, result);
  const QString docName = result.PageName + QStringLiteral(".xml");

  // What can be known before anything is written is known: the page's text
  // (its template and parts read), and that every name the publish writes
  // can be written. Otherwise nothing is written.
  const TMapToPublish& map = pictures.Map();
  QByteArray page;
  if (!MakePage(state, doc, result.PageName, docName, map, icons, page)) return result;
  TPublishCopies modules(base);
  const std::unique_ptr<TTreeCopier::TFolderCopy> moduleFiles =
      modules.ListFolder(WorkProjectDir + QStringLiteral("modules/"), QStringLiteral("modules"));
  if (!MapCanBePublished(state, doc, map, docName)) return result;
  const TPublishPlan plan = PlanNames(doc, docName, map, *moduleFiles, pictures.Pictures(), icons);
  // The chosen folder and the folders below it are opened once, looked at,
  // and written into as they were looked at.
  TPublishFolders folders(request.Folder);
  if (!CheckNames(plan, folders, result.PageFile, docName)) return result;
  ReachFaultPoint(TFaultPoint::PublishChecked, QFile::encodeName(request.Folder));

  // What writes of an earlier publish left when they were killed: their
  // temporary files, beside the page and below "olvanta".
  const TOpenFolder& chosen = folders.MadeRoot();
  RemoveWriteLeftoversIn(chosen.Fd(), false);
  RemoveWriteLeftoversIn(folders.Folder(QStringLiteral("olvanta")).Folder.Fd(), true);
  TPublishCopies copies(base);
  folders.GiveTo(copies.Into);
  for (const char* sub : {"files", "modules", "icons"}) copies.Into.MakeFolder(QLatin1String(sub));
  pictures.OpenGate(copies.Into);
  modules.UseFoldersOf(copies.Into, QStringLiteral("modules"));
  CopyPlayer(copies);
  CopyMapFiles(state, map, copies, result);
  CopyModules(modules, *moduleFiles, copies);
  TPageSet pageSet(chosen, copies.Into.OpenFolder(QString()), docName, result.PageFile);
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
  TTwinWork twins({base, [&copies](const QString& folder) { return copies.Into.OpenFolder(folder, false); }, {}});
  QStringList afterPictures;
  for (const QString& name : plan.Twinned) {
    if (plan.Pictures.contains(name))
      afterPictures << name;
    else
      twins.WriteOrRemove(name, copies);
  }
  for (const QString& name : plan.Untwinned) twins.Remove(name);
  // The page is written beside its name; it takes its name last.
  pageSet.Stage(TPageSet::Page, page);
  const TPublishCopies& copiedPictures = pictures.Finish();
  copies.Join(copiedPictures, picturesAt);
  for (const QString& name : std::as_const(afterPictures)) twins.WriteOrRemove(name, copiedPictures);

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
