#pragma once
// The program state that the main window carries and every dialog reads and
// writes: the open project's paths, the map, the page, and the editing flags.
// The main window inherits it; the project-document operations of the core
// take it by reference, so they run and are tested without any window.

#include <QString>

// The world templates: their positions follow fixed formulas of longitude
// and latitude, whatever bounds their map files give.
inline bool IsWorldMapId(const QString& mapId) {
  return mapId == QLatin1String("worldcountries") || mapId == QLatin1String("worldcountries_v3");
}

struct TMainState {
  // Paths and map. ProjectXmlPath is empty while no project is open.
  QString ProjectXmlPath;
  QString MapXmlPath;
  QString ModuleSwfPath;
  QString ModuleSrc;
  QString MapFileName;  // "map.swf" or the custom picture's name
  QString TemplateMapXml;
  QString SelectedTemplate;
  QString TemplateBgImage;
  QString CustomMapKind;  // "Custom" (a picture) or "Shapefile", as the chooser leaves it
  bool CustomMapImagePending = false;
  QString MapId;  // the template's map id; "custom" for a picture map
  QString MapWidth;
  QString MapHeight;
  bool IsGeoSupport = false;
  bool IsOutbound = false;
  double TopLeftLong = 0;
  double TopLeftLat = 0;
  double BottomRightLong = 0;
  double BottomRightLat = 0;

  // Page. LayoutName is not stored in the project.
  QString LayoutName = QStringLiteral("Layout_Full");
  QString PublishWidth = QStringLiteral("100%");
  QString PublishHeight = QStringLiteral("100%");
  // The open project file; empty while a new project was never saved.
  QString ProjectFileName;
  // The folder of the last publish, without a trailing "/"; empty while none.
  QString PublishFolder;

  // Editing flags.
  bool EditPending = false;
  bool Modified = false;
  bool RefreshPending = false;
  bool Loading = false;
  bool Initialized = false;
  bool CloseCancelled = false;
  bool XmlLoaded = false;

  bool IsCustomMap() const { return MapId == QLatin1String("custom"); }
  bool HasProject() const { return !ProjectXmlPath.isEmpty(); }
};
