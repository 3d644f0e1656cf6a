#pragma once
// How the main window's commands reach the overlay editor and the imports:
// which open mode each button and menu item gives the editor, and which
// command each choice of the import chooser starts.

#include <QString>

// The kind of control that was clicked: only bit buttons and menu items
// carry a mode; any other sender opens the editor on its lists (mode 0).
enum class TCommandSender { Button, MenuItem, Other };
// The open mode for a sender's component name (exact letter case): 1 to 9
// the New commands of placemark, line, curve, text label, image, legend,
// rectangle, circle and polygon region, 10 major cities, 15 path, 16 startup
// zoom; 0 for any other.
int OverlayOpenModeOf(const QString& componentName, TCommandSender sender);

// The commands behind the import chooser's types.
enum class TImportCommand {
  None,
  RegionTable,        // 1
  HeatMap,            // 11
  PlacemarkLongLat,   // 21
  LineLongLat,        // 22
  CurveLongLat,       // 23
  LabelLongLat,       // 24
  WebMapEditor,       // 31
};
TImportCommand ImportCommandOf(int importType);
// The login page of the maker's web-based map editor.
QString WebMapEditorAddress();
