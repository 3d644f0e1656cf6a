#pragma once
// Reading a project from the work folder into the editor: the map id and map
// file, the module movie path, the info-bar labels, the module settings, the
// sorted region list, the map size and the geographic bounds. The core reads
// everything into the state and a record; the window moves the record into
// its controls.
//
// Messages: at most one about the project document ("Can't open xml file" or
// "This is not a valid project file!") and at most one about the map file
// (it cannot be opened, or it lacks values, which then read as empty text or
// 0). Whatever was read before a failure stays read.

#include <QLocale>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

#include "core/document/TLandData.h"
#include "core/document/TModuleSettings.h"
#include "core/editing/ModuleSettingsView.h"
#include "core/editing/RegionList.h"
#include "core/localization/Trans.h"

class TXmlDocument;
struct TMainState;

// Sets Loading for its lifetime and gives back the value it had, on every way
// out of a load.
class TLoadingScope {
 public:
  explicit TLoadingScope(TMainState& state);
  ~TLoadingScope();
  TLoadingScope(const TLoadingScope&) = delete;
  TLoadingScope& operator=(const TLoadingScope&) = delete;

 private:
  TMainState& state_;
  bool previous_;
};

struct TProjectLoadTexts {
  QString CannotOpenXml = QStringLiteral("Can't open xml file");
  QString NotAProject = QStringLiteral("This is not a valid project file!");
  QString MapFileIncomplete = LocalText(TMsg::MapFileIncomplete);
};

enum class TProjectLoadStatus {
  Ok,
  CannotOpenProject,  // project.xml missing or not well-formed
  NotAProject,        // another root element
  CannotOpenMap,      // the map file beside project.xml could not be read
};

struct TProjectLoad {
  TProjectLoadStatus Status = TProjectLoadStatus::Ok;
  // The map file named by the project root lies in the work folder: MapXmlPath
  // and ModuleSrc were set from it.
  bool MapFound = false;
  // The info-bar labels (map title and map id of MapXmlPath), when read.
  std::optional<QString> MapTitle;
  std::optional<QString> MapIdLabel;
  // The module settings, read once the document proved to be a project. The
  // page data of the same document is read next by the window.
  std::optional<TModuleSettings> Module;
  // Sorted by name; filled once the module settings were read.
  bool RegionsRead = false;
  std::vector<TRegionListItem> Regions;
  // What the map files lacked, in the language of the string tables.
  QStringList Problems;

  bool Ok() const { return Status == TProjectLoadStatus::Ok; }
};

// `MapId` "worldcountries" and "worldcountries_v3" offer the longitude and
// latitude imports whatever their map file says.
bool IsLongLatMapId(const QString& mapId);

// Loads the project document `ProjectPath` (the work copy; map.xml lies beside
// it) through `doc`. Sets in `state`: MapId, MapFileName, IsGeoSupport (from
// the map id, then from the map's geoinfo), MapXmlPath and ModuleSrc (when
// the map file is found), XmlLoaded, EditPending (cleared), MapWidth,
// MapHeight, the four bounds and IsOutbound; Loading is set while it runs.
// The root's `type` is set to the map's kind and saved when it differs.
// The module settings are read over `records`. `locale` orders the regions.
TProjectLoad LoadProjectIntoEditor(TMainState& state, TXmlDocument& doc,
                                   const QString& ProjectPath, const TModuleRecords& records,
                                   const TProjectLoadTexts& texts = {},
                                   const QLocale& locale = QLocale());

// An absolute path to an existing file comes back unchanged; anything else
// comes back as `BaseFolder` followed by `Path` with "\" turned into "/".
QString ResolveProjectPath(const QString& Path, const QString& BaseFolder);
// The file URL of a local path.
QString PathToFileUrl(const QString& Path);

// The map id and the module movie `src` of a map file; empty when it cannot
// be read or lacks them (no message).
QString ReadMapId(const QString& MapXml);
QString ReadMapModuleSrc(const QString& MapXml);

// The publish size stored on the project root ("100%" for a missing side).
// False after `cannotOpenText` was shown when the document does not load or
// is not a project.
bool ReadPublishSizeFile(TMainState& state, TXmlDocument& doc, const QString& ProjectPath,
                         QString& width, QString& height, const QString& cannotOpenText);

// The stored settings of one region for the region panel. A child that is
// missing reads as empty; the heat value and the group are given only when
// the region has them (the panel keeps its text otherwise).
struct TLandSettings {
  TLandData Data;
  bool HasDataSet = false;
  bool HasGroup = false;
};
// Loads `ProjectPath` and reads the region `id` (empty values when the
// document has no such region). Empty after `cannotOpenText` was shown when
// the document does not load. EditPending is cleared when it loads.
std::optional<TLandSettings> ReadLandSettings(TMainState& state, TXmlDocument& doc,
                                              const QString& ProjectPath, const QString& id,
                                              const QString& cannotOpenText);
