/*
 * Maps the main window's controls to the editor's open modes through one table, and import type
 * numbers to commands through a switch. Unmatched input falls to a neutral value, 0 or None,
 * instead of an error.
 */
#include "core/overlays/OverlayCommands.h"

#include "core/base/Version.h"

namespace {

struct TModeSender {
  int mode;
  const char* button;
  const char* menuItem;
};

// One row serves both controls of a mode, so they cannot drift apart. Modes 11 to 14 have no row.
constexpr TModeSender kSenders[] = {
    {1, "bbMapPoints", "miEditPoints"},           {2, "bbMapLines", "miEditLines"},
    {3, "bbMapCurves", "miEditCurves"},           {4, "bbMapLabel", "miEditTexts"},
    {5, "bbMapLogo", "miEditLogos"},              {6, "bbMapLegend", "miEditLegends"},
    {7, "bbMapRegionRect", "miEditRegionsRect"},  {8, "bbMapRegionCircle", "miEditRegionsCircle"},
    {9, "bbMapRegionPoly", "miEditRegionsPoly"},  {10, "bbMapCity", "miEditMapCity"},
    {15, "bbMapPaths", "miEditPaths"},            {16, "bbStartupZoom", "miEditStartupZoom"},
};

}  // namespace

int OverlayOpenModeOf(const QString& componentName, TCommandSender sender) {
  if (sender == TCommandSender::Other) return 0;
  // Only the sender's own column is searched: "miEditPoints" gives 1 from a menu item but 0 from a
  // button.
  for (const TModeSender& s : kSenders)
    if (componentName == QLatin1String(sender == TCommandSender::Button ? s.button : s.menuItem)) return s.mode;
  return 0;
}

TImportCommand ImportCommandOf(int importType) {
  switch (importType) {
    case 1: return TImportCommand::RegionTable;
    case 11: return TImportCommand::HeatMap;
    case 21: return TImportCommand::PlacemarkLongLat;
    case 22: return TImportCommand::LineLongLat;
    case 23: return TImportCommand::CurveLongLat;
    case 24: return TImportCommand::LabelLongLat;
    case 31: return TImportCommand::WebMapEditor;
    default: return TImportCommand::None;
  }
}

// The path is appended without a separator, so HomePage has to end with its own slash.
QString WebMapEditorAddress() { return CurrentVersion.HomePage + QStringLiteral("pindrift-builder/login.php"); }
