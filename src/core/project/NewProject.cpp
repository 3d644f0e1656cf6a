/*
 * Builds a new project in the work folder from a map template and clears it away again when a step
 * fails. NewProjectFromTemplate runs the steps in order: OpenMapTemplate copies the template and
 * fills the state and the window's data, CreateProject turns these into a document on disk, and
 * the later writers each load that document, change one part and save it. The steps thus hand
 * their results on through TMainState, TNewProjectData and the files, so a writer needs
 * ProjectXmlPath set and the document saved before it runs.
 */
#include "core/project/NewProject.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRandomGenerator>

#include "core/base/ClearFolder.h"
#include "core/base/FolderOps.h"
#include "core/base/ProgramFolder.h"
#include "core/base/SafePath.h"
#include "core/base/TemplatePaths.h"
#include "core/base/uGlobal.h"
#include "core/base/UiSeam.h"
#include "core/base/uLibrary.h"
#include "core/document/NewModuleConfig.h"
#include "core/document/ProjectDocumentFile.h"
#include "core/document/ProjectRoot.h"
#include "core/document/PublishSize.h"
#include "core/document/TLandData.h"
#include "core/page/AllowedFiles.h"
#include "core/page/PlayerFiles.h"
#include "core/project/ProjectLoader.h"
#include "core/templates/TemplateDefaults.h"
#include "core/xml/XmlDocument.h"

namespace {

// Makes two spellings of a folder comparable as text: absolute, "." and ".." removed, the same
// ending. "a/b/../c" and "a/c/" give the same result. Links are not resolved.
QString CleanFolder(const QString& folder) { return AddTrailingBackslash(QDir::cleanPath(QFileInfo(folder).absoluteFilePath())); }

// A canonical path is empty for a folder that does not exist, so links are resolved only when both
// folders exist. Otherwise, as for a target still to be created, the cleaned spellings decide.
bool SameFolder(const QString& a, const QString& b) {
  const QString ca = QFileInfo(a).canonicalFilePath();
  const QString cb = QFileInfo(b).canonicalFilePath();
  if (!ca.isEmpty() && !cb.isEmpty()) return ca == cb;
  return CleanFolder(a) == CleanFolder(b);
}

// Compares spellings only, so the answer does not depend on whether the work project folder exists
// yet.
bool IsWorkProjectFolder(const QString& folder) { return CleanFolder(folder) == CleanFolder(WorkProjectDir); }

// Copies `from` onto `to` when both are given; a failed copy is skipped.
void CopyIfPossible(const QString& from, const QString& to) {
  if (from.isEmpty() || to.isEmpty() || !QFileInfo(from).isFile()) return;
  QDir().mkpath(QFileInfo(to).absolutePath());
  CopyFileReplacing(from, to);
}

// The program's module movie for `src` onto its place below `projectFolder`.
// Both ends stay inside their folders (the program's Modules folder and the
// project folder), links resolved; anything else, and a file that is no
// module's style sheet under a module's name (AllowedFiles.h), copies nothing.
bool CopyModuleMovie(const QString& src, const QString& projectFolder) {
  // Nothing is created on disk until the name, both paths and the source file have passed; only
  // then is the target's folder made.
  if (!IsMapFileName(TMapFileKind::Module, src)) return false;
  const QString from = ModuleSourceFile(src);
  const QString to = ModuleTargetFile(projectFolder, src);
  if (from.isEmpty() || to.isEmpty() || !QFileInfo(from).isFile()) return false;
  if (!QDir().mkpath(QFileInfo(to).absolutePath())) return false;
  return CopyMapFile(TMapFileKind::Module, from, to) == TMapFileCopyResult::Copied;
}

// Meant for a map that did not load: every status but NotMapFile is reported as a file that cannot
// be opened.
void ShowMapFileFailure(const TMapFile& map, const TNewProjectTexts& texts) {
  ShowInfo(map.Status == TMapFileStatus::NotMapFile ? texts.NotMapFile : texts.CannotOpenXml);
}

// The upper bound of bounded() is exclusive, so bounded(1, 8) gives 1 to 7.
int DrawGroup(const TNewProjectContext& context) {
  return context.DrawGroup ? context.DrawGroup() : QRandomGenerator::global()->bounded(1, 8);
}

// The template's own region colours by region id (the last region of an id wins).
struct TOwnColors {
  QHash<QString, QString> Color;
  QHash<QString, QString> ColorOver;
};

// The two tables are filled independently: a region with only its own Color is missing from
// ColorOver and gets the default there. A template that does not load gives empty tables, so every
// region takes the defaults.
TOwnColors TemplateLandColors(const QString& templateMapXml) {
  TOwnColors own;
  const TMapFile map = LoadMapFile(templateMapXml);
  if (!map.Loaded()) return own;
  for (const TMapRegion& r : map.Regions) {
    if (r.HasColor) own.Color.insert(r.Id, r.Color);
    if (r.HasColorOver) own.ColorOver.insert(r.Id, r.ColorOver);
  }
  return own;
}

// Loads the project document for one of the writers below; shows the message
// of a document that does not load.
bool LoadForWrite(TMainState& state, TXmlDocument& doc, const TNewProjectTexts& texts) {
  // An empty path counts as a failed load, which is how the writers refuse to run after
  // AbandonNewProject has cleared ProjectXmlPath. The outcome stays in XmlLoaded.
  state.XmlLoaded = !state.ProjectXmlPath.isEmpty() &&
                    LoadProjectDocument(state.ProjectXmlPath, doc) == TDocStatus::Ok;
  if (!state.XmlLoaded) ShowInfo(texts.CannotOpenXml);
  return state.XmlLoaded;
}

// Saves a writer's document; a failed save leaves the old file whole and is
// reported like a document that does not load.
bool SaveForWrite(const TMainState& state, const TXmlDocument& doc, const TNewProjectTexts& texts) {
  if (doc.Save(state.ProjectXmlPath)) return true;
  ShowInfo(texts.CannotOpenXml);
  return false;
}

}  // namespace

// Clearing covers WorkDir, not just the project folder in it. The flag must be false while nothing
// has been written, because the folder may then still hold files that are not this project's.
// MapId, MapFileName, ModuleSrc and LayoutName keep their values. Calling it twice does no harm.
void AbandonNewProject(TMainState& state, TNewProjectData& data, bool workFolderWritten) {
  if (workFolderWritten) ClearFolder(WorkDir);
  data.Regions.clear();
  state.ProjectXmlPath.clear();
  state.MapXmlPath.clear();
  state.ModuleSwfPath.clear();
  state.ProjectFileName.clear();
  state.CustomMapImagePending = false;
  state.Loading = false;
  state.EditPending = false;
  state.Modified = false;
}

// Loads the map twice: first the template, to decide whether to go on at all, then the copy, from
// which the state is filled. Every failure returns before MapId and the fields after it are
// assigned.
bool OpenMapTemplate(TMainState& state, TNewProjectData& data, const QString& MapXml,
                     const QString& TargetFolder, const TNewProjectContext& context) {
  const TNewProjectTexts& texts = context.Texts;
  // The ending is compared without case, so "MAP.XML" passes.
  if (!MapXml.endsWith(QStringLiteral(".xml"), Qt::CaseInsensitive) || TargetFolder.isEmpty()) {
    AbandonNewProject(state, data, false);
    return false;
  }
  // The template must load before anything is written.
  const TMapFile source = LoadMapFile(MapXml);
  if (!source.Loaded()) {
    ShowMapFileFailure(source, texts);
    AbandonNewProject(state, data, false);
    return false;
  }

  const QString templateFolder = AddTrailingBackslash(QFileInfo(MapXml).absolutePath());
  const QString target = AddTrailingBackslash(TargetFolder);
  // When the template already lies in the target, nothing is cleared or copied and MapXml itself
  // serves as the project's map file.
  const bool inTarget = SameFolder(templateFolder, target);
  const bool workTarget = IsWorkProjectFolder(target);
  const QString mapFileName = source.MapFileName();
  QString targetMapXml = MapXml;

  if (!inTarget) {
    // Nothing of an earlier project may stay; a template that lies in the
    // work folder itself is not wiped away with it.
    if (workTarget && !IsInsideFolder(templateFolder, WorkDir, true)) {
      // Only the work project folder is emptied as a target; any other target keeps what it holds
      // and is copied over.
      QDir().mkpath(WorkDir);
      ClearFolder(WorkDir);
    }
    QDir().mkpath(target + QStringLiteral("icons"));
    CopyProgramFolderTree(QStringLiteral("icons"), target + QStringLiteral("icons"));
    targetMapXml = ConfinedFile(target, QStringLiteral("map.xml"));
    // These copies report nothing. In an emptied folder, a map.xml that did not arrive is noticed
    // when it is loaded below.
    CopyIfPossible(MapXml, targetMapXml);
    CopyIfPossible(ConfinedFile(templateFolder, mapFileName), ConfinedFile(target, mapFileName));
    CopyModuleMovie(source.ModuleSrc, target);
  }

  const TMapFile map = LoadMapFile(targetMapXml);
  if (!map.Loaded()) {
    ShowMapFileFailure(map, texts);
    // The work folder is emptied only if this call copied into it; a template that was already in
    // the target stays.
    AbandonNewProject(state, data, workTarget && !inTarget);
    return false;
  }

  state.MapId = map.Id;
  state.MapFileName = map.MapFileName();
  state.ModuleSrc = map.ModuleSrc;
  state.MapXmlPath = targetMapXml;
  TakeMapFrame(state, map);
  // Either source is enough: the map id or the map file's own flag.
  state.IsGeoSupport = IsLongLatMapId(map.Id) || map.IsGeoSupport;

  data.MapTitle = map.Title;
  data.Regions = SortedRegionList(map.Regions, context.Locale);
  state.EditPending = false;

  state.Loading = true;
  data.Module = TemplateModuleSettings(map);
  // The picture is looked up beside the template, not in the copy, and TemplateBgImage goes on
  // naming the template's file after the copy below.
  state.TemplateBgImage = TemplateBgImageFile(templateFolder, map.BgImage());
  // A picture, and nothing else, goes into the project's files.
  const QString bgTarget =
      state.TemplateBgImage.isEmpty()
          ? QString()
          : ConfinedFile(target + QStringLiteral("files/"), QFileInfo(state.TemplateBgImage).fileName());
  // Only the file name is kept, so a picture "pics/sea.png" of the template lands as
  // "files/sea.png". A failed copy does not stop the new project.
  if (!bgTarget.isEmpty() && QFileInfo(state.TemplateBgImage).isFile() &&
      QDir().mkpath(QFileInfo(bgTarget).absolutePath()))
    CopyMapFile(TMapFileKind::Picture, state.TemplateBgImage, bgTarget);
  data.RegionDefaults = TemplateRegionDefaults(map);
  state.Loading = false;
  state.EditPending = false;

  // Both catalogues are optional; a null pointer in the context skips its step.
  if (!map.IsCustom() && context.RecentMaps) AddRecentMap(*context.RecentMaps, map.Id);
  if (context.MapCities) LoadMapCities(ProgramFolderFor(QStringLiteral("mapcity.xml")), map.Id, *context.MapCities);
  return true;
}

bool CreateProject(TMainState& state, TNewProjectData& data, const QString& ProjectPath,
                   const TNewProjectContext& context) {
  const TNewProjectTexts& texts = context.Texts;
  if (ProjectPath.isEmpty()) return false;
  // An earlier document goes before the build, because the new one is saved only at the end and
  // the preview writer runs in between.
  QFile::remove(ProjectPath);

  QDir().mkpath(WorkProjectDir + QStringLiteral("files"));
  QDir().mkpath(WorkProjectDir + QStringLiteral("modules"));
  // After every file of the template: the player is the program's.
  ReplaceMapPlayer(WorkProjectDir);

  // The writer must draw on the state: the project document has not been saved at this point.
  if (context.WritePreviewPage && !context.WritePreviewPage(state)) {
    AbandonNewProject(state, data, true);
    return false;
  }

  TXmlDocument doc;
  CreateProjectRoot(doc, state.MapFileName);
  pugi::xml_node root = ProjectRootElement(doc);
  XmlAppendWhitespace(root, "\r\n\t");
  pugi::xml_node module = AppendModuleElement(doc, state.ModuleSrc);
  // Needed when the template already lay in the work project folder, since OpenMapTemplate copies
  // no movie then. A failed copy does not stop the project.
  CopyModuleMovie(state.ModuleSrc, WorkProjectDir);
  // From here on the path names the project's copy; NewProjectFromTemplate had set it to the
  // program's own movie.
  state.ModuleSwfPath = WorkProjectDir + QStringLiteral("modules/standard.swf");

  const bool custom = state.IsCustomMap();
  // Only options, zoom and tooltip are handed over from data.Module. The switches below are then
  // set in the window's record; for a custom map LandFadeOut keeps its value.
  CreateModuleConfig(module, data.Module.Options, data.Module.Zoom, data.Module.StandardTooltip, custom);
  // The switches these settings fix; a custom map has no region fade-out.
  if (!custom) data.Module.LandFadeOut = true;
  data.Module.CustomRegionFadeOut = true;
  data.Module.ClickToZoom = false;

  const TOwnColors own = TemplateLandColors(state.TemplateMapXml);
  std::vector<TLandData> lands;
  lands.reserve(data.Regions.size());
  // The order of data.Regions fixes the numbering: the third region gets data set "2". Each colour
  // falls back to the default on its own, and the group is drawn anew for each region.
  for (std::size_t i = 0; i < data.Regions.size(); ++i) {
    const TRegionListItem& item = data.Regions[i];
    TLandData land;
    land.Id = item.Id;
    land.Name = item.Name;
    land.Url = data.RegionDefaults.Url;
    land.Color = own.Color.value(item.Id, data.RegionDefaults.Color);
    land.ColorOver = own.ColorOver.value(item.Id, data.RegionDefaults.ColorOver);
    land.UrlTarget = data.RegionDefaults.UrlTarget;
    land.DataSet = QString::number(i);
    land.Group = QString::number(DrawGroup(context));
    lands.push_back(std::move(land));
  }
  CreateLandNodes(root, lands);
  WriteHtmlData(doc, data.Html, false);

  // The document exists only in memory until this save.
  state.XmlLoaded = doc.Save(ProjectPath);
  if (!state.XmlLoaded) {
    ShowInfo(texts.CannotOpenXml);
    AbandonNewProject(state, data, true);
    return false;
  }
  state.EditPending = false;
  return true;
}

// Only a map file that cannot be opened stops this step. Without placemarks the document is still
// loaded and saved unchanged.
bool CopyTemplatePoints(TMainState& state, const TNewProjectTexts& texts) {
  const TMapFile map = LoadMapFile(WorkProjectDir + QStringLiteral("map.xml"));
  if (map.Status == TMapFileStatus::CannotOpen) {
    ShowInfo(texts.CannotOpenXml);
    return false;
  }
  TXmlDocument doc;
  if (!LoadForWrite(state, doc, texts)) return false;
  pugi::xml_node root = ProjectRootElement(doc);
  for (const pugi::xml_node point : map.Points) {
    XmlAppendWhitespace(root, "\t");
    // The points are handles into the map's tree, so `map` must live through the loop; append_copy
    // makes deep copies that no longer depend on it.
    root.append_copy(point);
    XmlAppendWhitespace(root, "\r\n");
  }
  return SaveForWrite(state, doc, texts);
}

// Changes the state only. WriteProjectPublishSize must follow to bring the size into the document,
// and LayoutName and the map must be set before.
void SetDefaultPublishSize(TMainState& state) {
  if (state.LayoutName == QLatin1String("Layout_Full") && !state.IsCustomMap())
    SetPublishSize(state, FullPublishSize());
  else
    SetPublishSize(state, MapSizeOf(state));
}

bool WriteProjectPublishSize(TMainState& state, const TNewProjectTexts& texts) {
  TXmlDocument doc;
  if (!LoadForWrite(state, doc, texts)) return false;
  WritePublishSize(doc, state.PublishWidth, state.PublishHeight);
  return SaveForWrite(state, doc, texts);
}

bool WriteMapType(TMainState& state, const QString& MapId, const TNewProjectTexts& texts) {
  TXmlDocument doc;
  if (!LoadForWrite(state, doc, texts)) return false;
  // Picks the overload that takes a document, not this method again.
  WriteMapType(doc, MapId);
  return SaveForWrite(state, doc, texts);
}

// The module name comes from the project's map.xml, not from state.ModuleSrc, so the state need
// not be filled yet. No message is shown on failure.
bool RefreshModuleFile(const TMainState&) {
  const TMapFile map = LoadMapFile(WorkProjectDir + QStringLiteral("map.xml"));
  return map.Loaded() && CopyModuleMovie(map.ModuleSrc, WorkProjectDir);
}

bool NewProjectFromTemplate(TMainState& state, TNewProjectData& data,
                            const QString& templateMapXml, const TNewProjectContext& context) {
  state.ProjectFileName.clear();
  state.ModuleSwfPath = ModuleSourceFile(QStringLiteral("modules/standard.swf"));
  state.TemplateMapXml = templateMapXml;
  // OpenMapTemplate has already abandoned the project when it fails, and CreateProject does the
  // same below, so both just return.
  if (!OpenMapTemplate(state, data, templateMapXml, WorkProjectDir, context)) return false;

  state.ProjectXmlPath = WorkProjectDir + QStringLiteral("project.xml");
  state.LayoutName = QStringLiteral("Layout_Full");
  if (!CreateProject(state, data, state.ProjectXmlPath, context)) return false;

  // The first failed step skips the rest and has shown its own message; one call below then clears
  // up for all three writers.
  bool ok = CopyTemplatePoints(state, context.Texts);
  if (ok) {
    SetDefaultPublishSize(state);
    ok = WriteProjectPublishSize(state, context.Texts) && WriteMapType(state, state.MapId, context.Texts);
  }
  if (!ok) {
    AbandonNewProject(state, data, true);
    return false;
  }
  // Set only when nothing can fail any more.
  state.CustomMapImagePending = state.IsCustomMap();
  state.EditPending = false;
  state.Modified = false;
  return true;
}
