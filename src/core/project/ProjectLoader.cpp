/*
 * Fills the editor's state from a project document and the map files around it, and answers
 * smaller reads of the same files. The main load runs in a fixed order, since later steps use what
 * earlier ones put into the state: map id, project root, map file, then the document again with
 * its module settings, regions and map frame. A project document or map that cannot be used ends
 * the load with a status and an early return. Lesser trouble gathers in Problems and is shown as
 * one warning at the end.
 */
#include "core/project/ProjectLoader.h"

#include <QFileInfo>
#include <QUrl>

#include "core/base/SafePath.h"
#include "core/base/uGlobal.h"
#include "core/base/UiSeam.h"
#include "core/base/uLibrary.h"
#include "core/document/MainState.h"
#include "core/document/ProjectDocumentFile.h"
#include "core/document/ProjectRoot.h"
#include "core/templates/MapFile.h"
#include "core/xml/XmlDocument.h"

namespace {

// The map file problems shown in one message; the rest are only counted.
constexpr int kProblemsShown = 8;

// Callers append a file name directly, so the result ends in "/". A bare name gives "./", and a
// file in the root folder gives "/" rather than "//".
QString FolderOf(const QString& path) {
  const QString folder = QFileInfo(path).path();
  return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

// Two map files can lack the same thing, and one file can be noted twice, so a text already listed
// is skipped.
void NoteMapProblems(const TMapFile& map, TProjectLoad& load) {
  for (const QString& problem : map.Problems)
    if (!load.Problems.contains(problem)) load.Problems << problem;
}

// The map file beside the project, read once even when two steps need it.
struct TMapFiles {
  bool read = false;
  QString path;
  TMapFile map;
  // Holds one file at a time: a call with another path overwrites the map that earlier references
  // point to. A failed read is kept too and is not tried again for the same path.
  const TMapFile& Get(const QString& wanted) {
    if (!read || path != wanted) {
      read = true;
      path = wanted;
      map = LoadMapFile(wanted);
    }
    return map;
  }
};

// The map movie or picture that the project root names, inside the work
// folder; empty when it is missing or would lie outside.
QString FoundMapFile(const QString& src, const QString& mapFileName) {
  if (!IsSafeFileName(mapFileName)) return QString();
  // Only the folder of `src` counts here; the file name comes from `mapFileName`. An absolute
  // `src` to an existing file comes back unchanged and may point anywhere, so the folder check
  // below has to follow.
  const QString mapFile = FolderOf(ResolveProjectPath(src, WorkProjectDir)) + mapFileName;
  if (!IsInsideFolder(mapFile, WorkDir) || !QFileInfo(mapFile).isFile()) return QString();
  return mapFile;
}

}  // namespace

// The old value is taken before the body sets the flag, so a scope nested in another gives back
// true and the outer load stays marked.
TLoadingScope::TLoadingScope(TMainState& state) : state_(state), previous_(state.Loading) {
  state_.Loading = true;
}

TLoadingScope::~TLoadingScope() { state_.Loading = previous_; }

bool IsLongLatMapId(const QString& mapId) { return IsWorldMapId(mapId); }

TProjectLoad LoadProjectIntoEditor(TMainState& state, TXmlDocument& doc,
                                   const QString& ProjectPath, const TModuleRecords& records,
                                   const TProjectLoadTexts& texts, const QLocale& locale) {
  const TLoadingScope loading(state);
  TProjectLoad load;
  TMapFiles maps;
  const QString besideMap = FolderOf(ProjectPath) + QStringLiteral("map.xml");

  // The map, and the root's map source read quietly: a document that does
  // not load is reported once, below.
  {
    const TMapFile& map = maps.Get(besideMap);
    // A map that does not load leaves the id empty and the load goes on; CannotOpenMap is reported
    // only after the project's own steps.
    state.MapId = map.Loaded() ? map.Id : QString();
  }
  TProjectRoot root;
  if (LoadProjectDocument(ProjectPath, doc) == TDocStatus::Ok) ReadProjectRoot(doc, root);
  state.MapFileName = QStringLiteral("map.swf");
  if (state.IsCustomMap()) {
    // The picture lies in the project folder; a name that leads elsewhere is dropped.
    state.MapFileName = IsSafeFileName(root.Src) ? root.Src : QString();
    // A root without a source is no problem; only a name that was given and dropped is noted.
    if (state.MapFileName.isEmpty() && !root.Src.isEmpty())
      load.Problems << FormatText(LocalText(TMsg::MapPictureOutside), {root.Src});
  }
  state.IsGeoSupport = IsLongLatMapId(state.MapId);

  const QString mapFile = FoundMapFile(root.Src, state.MapFileName);
  load.MapFound = !mapFile.isEmpty();
  if (load.MapFound) {
    state.MapXmlPath = FolderOf(mapFile) + QStringLiteral("map.xml");
    const TMapFile& map = maps.Get(state.MapXmlPath);
    state.ModuleSrc = map.ModuleSrc;
    if (map.Loaded()) {
      load.MapTitle = map.Title;
      load.MapIdLabel = map.Id;
    }
  }

  const TDocStatus opened = LoadProjectDocument(ProjectPath, doc);
  // A document with another root element still counts as loaded, although the load stops below.
  state.XmlLoaded = opened != TDocStatus::LoadFailed;
  if (opened == TDocStatus::LoadFailed) {
    load.Status = TProjectLoadStatus::CannotOpenProject;
    ShowInfo(texts.CannotOpenXml);
    return load;
  }
  if (opened == TDocStatus::NotAProject) {
    load.Status = TProjectLoadStatus::NotAProject;
    ShowInfo(texts.NotAProject);
    return load;
  }

  const QString type = state.IsCustomMap() ? QStringLiteral("custom") : QStringLiteral("standard");
  // The file is written only when its type differs. A failed save is noted and the load continues.
  if (XmlAttr(doc.Root(), "type") != type) {
    WriteMapType(doc, state.MapId);
    if (!doc.Save(ProjectPath)) load.Problems << LocalText(TMsg::MapTypeNotSaved);
  }

  load.Module = LoadModuleConfigFile(state, doc, ProjectPath, false, records, texts.CannotOpenXml);
  if (!load.Module) {
    load.Status = TProjectLoadStatus::CannotOpenProject;
    return load;
  }

  {
    const TMapFile& map = maps.Get(state.MapXmlPath);
    if (map.Loaded()) {
      load.Regions = SortedRegionList(map.Regions, locale);
      load.MapTitle = map.Title;
      load.MapIdLabel = map.Id;
      // When the unreadable file is the one beside the project, it is left out here because it
      // gets its own message below.
      NoteMapProblems(map, load);
    } else if (!state.MapXmlPath.isEmpty() && state.MapXmlPath != besideMap) {
      load.Problems << FormatText(LocalText(TMsg::MapFileUnreadable), {state.MapXmlPath});
    }
    load.RegionsRead = true;
  }
  state.EditPending = false;

  // If the step above read a different map file, this one is read again, as only the last file is
  // held.
  const TMapFile& map = maps.Get(besideMap);
  if (!map.Loaded()) {
    load.Status = TProjectLoadStatus::CannotOpenMap;
    ShowInfo(texts.CannotOpenXml);
    return load;
  }
  NoteMapProblems(map, load);
  TakeMapFrame(state, map);
  // Geoinfo can only switch the support on; a map without it keeps what the map id decided.
  if (map.IsGeoSupport) state.IsGeoSupport = true;

  if (!load.Problems.isEmpty()) {
    // With 11 problems, eight are listed and a ninth line counts the other 3.
    QStringList lines = load.Problems.mid(0, kProblemsShown);
    if (load.Problems.size() > kProblemsShown)
      lines << FormatText(LocalText(TMsg::MoreProblems), {QString::number(load.Problems.size() - kProblemsShown)});
    ShowWarning(texts.MapFileIncomplete + QStringLiteral("\r\n") + lines.join(QStringLiteral("\r\n")));
  }
  return load;
}

// Nothing is put between the two parts, so `BaseFolder` must end in "/": "maps\a.swf" with "/w/"
// gives "/w/maps/a.swf".
QString ResolveProjectPath(const QString& Path, const QString& BaseFolder) {
  const QFileInfo info(Path);
  if (!Path.isEmpty() && info.isAbsolute() && info.isFile()) return Path;
  QString relative = Path;
  relative.replace(QLatin1Char('\\'), QLatin1Char('/'));
  return BaseFolder + relative;
}

QString PathToFileUrl(const QString& Path) {
  QString path = Path;
  // Outside Windows, Qt takes a backslash as part of a name, not as a separator.
  path.replace(QLatin1Char('\\'), QLatin1Char('/'));
  return QUrl::fromLocalFile(path).toString();
}

QString ReadMapId(const QString& MapXml) {
  const TMapFile map = LoadMapFile(MapXml);
  return map.Loaded() ? map.Id : QString();
}

QString ReadMapModuleSrc(const QString& MapXml) {
  const TMapFile map = LoadMapFile(MapXml);
  return map.Loaded() ? map.ModuleSrc : QString();
}

bool ReadPublishSizeFile(TMainState& state, TXmlDocument& doc, const QString& ProjectPath,
                         QString& width, QString& height, const QString& cannotOpenText) {
  const TDocStatus status = LoadProjectDocument(ProjectPath, doc);
  state.XmlLoaded = status != TDocStatus::LoadFailed;
  TProjectRoot root;
  // One text covers every failure, and `width` and `height` are then left as the caller had them.
  if (status != TDocStatus::Ok || !ReadProjectRoot(doc, root)) {
    ShowInfo(cannotOpenText);
    return false;
  }
  width = root.Width;
  height = root.Height;
  return true;
}

std::optional<TLandSettings> ReadLandSettings(TMainState& state, TXmlDocument& doc,
                                              const QString& ProjectPath, const QString& id,
                                              const QString& cannotOpenText) {
  const TDocStatus status = LoadProjectDocument(ProjectPath, doc);
  state.XmlLoaded = status != TDocStatus::LoadFailed;
  if (status != TDocStatus::Ok) {
    ShowInfo(cannotOpenText);
    return std::nullopt;
  }
  TLandSettings settings;
  // An empty id gives a null node without a search. pugixml lets a null node be asked for children
  // and answers with null nodes, so both flags below become false.
  const pugi::xml_node land = id.isEmpty() ? pugi::xml_node() : FindLand(doc.Root(), id);
  settings.Data = ReadLand(land);
  // Set after the read, so the record names the region asked for even when the document has none.
  settings.Data.Id = id;
  settings.HasDataSet = bool(land.child("dataset"));
  settings.HasGroup = bool(FindChild(land, "data", "id", QStringLiteral("group")));
  state.EditPending = false;
  return settings;
}
