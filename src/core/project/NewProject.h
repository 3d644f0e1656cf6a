#pragma once
// A new project from an installed map template: the template's files are
// copied into the work project folder, the template is read into the main
// window's state, and a fresh project.xml is built from that state (module
// settings, regions, page data, the template's placemarks, publish size and
// map type). Also the refresh of the module movie that opening a project uses.
//
// The window calls NewProjectFromTemplate (or the steps below in its order)
// after it has closed the open project, then shows what the steps filled in
// TNewProjectData and the state, and writes the preview page.
//
// A template that does not load stops the new project before anything is
// written; a later failure empties the work folder again. Either way
// ProjectXmlPath is left empty, so no half-built project is open.

#include <QLocale>
#include <QString>

#include <functional>
#include <vector>

#include "core/document/MainState.h"
#include "core/document/THtmlData.h"
#include "core/document/TModuleSettings.h"
#include "core/editing/RegionList.h"
#include "core/templates/MapCityCatalog.h"
#include "core/templates/MapFile.h"
#include "core/templates/RecentMapCatalog.h"

// The message texts; the window passes its localized copies
// (LocalMessages entries 0 and 3).
struct TNewProjectTexts {
  QString CannotOpenXml = QStringLiteral("Can't open xml file");
  QString NotMapFile = QStringLiteral("This is not map file!");
};

// One draw of a region's group: a whole number from 1 to 7.
using TGroupDraw = std::function<int()>;
// Writes the preview page for the state (layout, project path, sizes) and
// reports success; it shows its own message on failure.
using TPreviewPageWriter = std::function<bool(const TMainState&)>;

// What the window and the new-project steps share besides TMainState.
struct TNewProjectContext {
  TRecentMap* RecentMaps = nullptr;   // gets the map id first (not for "custom")
  TMapCityList* MapCities = nullptr;  // reloaded for the map id
  TGroupDraw DrawGroup;               // empty: the program's random generator
  // Called by CreateProject where the preview page is written. Empty: no page
  // is written here, and the window writes it next (ApplyPublishSize).
  TPreviewPageWriter WritePreviewPage;
  TNewProjectTexts Texts;
  QLocale Locale;  // the region list's sort order
};

// The window's records that a new project fills and reads back. The window
// shows them (region list, map options, region panel) and passes them back
// unchanged, so the document holds what the window shows.
struct TNewProjectData {
  QString MapTitle;                      // the map name label
  std::vector<TRegionListItem> Regions;  // ListBoxLand and cbLandFilter, in this order
  TModuleSettings Module;                // map options, zoom, tooltip, heat map, switches, effect
  TMapLandDefaults RegionDefaults;       // region panel: colours, link, link target
  THtmlData Html;                        // page data tab; read, never changed here
};

// --- The steps, in the order the new-project commands run them ---------------

// Reads the template `MapXml` and copies it into `TargetFolder`: the icon
// library, the map file (as "map.xml"), the map movie or the custom picture,
// the module movie and the background picture of its defaults. Then reads the
// copy into the state (map id and file name, module src, map size, bounds,
// geo support, TemplateBgImage, MapXmlPath) and into `data` (title, sorted
// regions, module settings over their reset values, region defaults), puts
// the id first in the recent templates and loads its major cities.
// A target that is the work project folder is emptied first (the whole work
// folder), unless the template already lies in it.
// False: a name without ".xml" (no message), a file that does not load ("Can't
// open xml file") or is no map file ("This is not map file!"); the new project
// is then abandoned (AbandonNewProject).
bool OpenMapTemplate(TMainState& state, TNewProjectData& data, const QString& MapXml,
                     const QString& TargetFolder, const TNewProjectContext& context = {});

// Builds project.xml at `ProjectPath` (callers pass ProjectXmlPath) through the
// document tree: the root with `src` = MapFileName, the module with the new
// project's settings, one region per entry of data.Regions (in that order;
// colours the region's own in the template TemplateMapXml, else
// data.RegionDefaults; dataset = position; group = one draw), and the page data. Creates "files" and "modules", copies
// the loader and the module movie, sets ModuleSwfPath and the three switches
// the settings fix (data.Module). False, after a message, when the preview
// page or the document cannot be written; the new project is then abandoned.
bool CreateProject(TMainState& state, TNewProjectData& data, const QString& ProjectPath,
                   const TNewProjectContext& context = {});

// Appends copies of the `point` elements of the work copy of map.xml to the
// project root. False with "Can't open xml file" when either file does not load.
bool CopyTemplatePoints(TMainState& state, const TNewProjectTexts& texts = {});

// "100%" by "100%" for the full layout on a template map; the map size on a
// custom map or another layout.
void SetDefaultPublishSize(TMainState& state);
// Writes PublishWidth and PublishHeight as the root's `width` and `height`.
bool WriteProjectPublishSize(TMainState& state, const TNewProjectTexts& texts = {});
// Writes the root's `type`: "custom" for the map id "custom", else "standard".
bool WriteMapType(TMainState& state, const QString& MapId, const TNewProjectTexts& texts = {});

// Copies the program's module movie named by the work copy of map.xml into
// the work project folder again. False when the name is unsafe or missing, or
// the copy fails.
bool RefreshModuleFile(const TMainState& state);

// --- The whole command ---------------------------------------------------------

// Runs the steps of a new project from `templateMapXml` in order:
// OpenMapTemplate into WorkProjectDir; ProjectXmlPath, TemplateMapXml and
// LayoutName "Layout_Full"; CreateProject; CopyTemplatePoints;
// SetDefaultPublishSize and WriteProjectPublishSize; WriteMapType. Afterwards
// the project counts as new and unchanged (no project file, Modified and
// EditPending clear) and, for a custom map, CustomMapImagePending is set.
// False when any step failed; nothing of the new project is left then.
bool NewProjectFromTemplate(TMainState& state, TNewProjectData& data,
                            const QString& templateMapXml, const TNewProjectContext& context = {});

// Leaves no project open after a failed new project: empties the work folder
// (only when `workFolderWritten`), the region list and the project paths.
void AbandonNewProject(TMainState& state, TNewProjectData& data, bool workFolderWritten);
