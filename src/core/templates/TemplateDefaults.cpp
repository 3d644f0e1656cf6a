#include "core/templates/TemplateDefaults.h"

#include "core/base/uLibrary.h"

namespace {

// A colour as the colour panel gives it back.
QString PanelColor(const QString& stored) {
  return stored.trimmed().isEmpty() ? DefaultRegionColor() : ColorToHex(HexToColor(stored.trimmed()));
}

}  // namespace

TModuleSettings TemplateModuleSettings(const TMapFile& map) {
  // The reset values already follow the reader's rules for absent settings
  // (zoom control on, switches off), so a missing module reads as empty.
  TModuleSettings settings;
  ReadModuleSettings(map.Module, settings);
  return settings;
}

TMapLandDefaults TemplateRegionDefaults(const TMapFile& map) {
  TMapLandDefaults d;
  d.Present = map.LandDefaults.Present;
  d.Color = PanelColor(map.LandDefaults.Color);
  d.ColorOver = PanelColor(map.LandDefaults.ColorOver);
  d.Url = map.LandDefaults.Url;
  d.UrlTarget = map.LandDefaults.UrlTarget;
  return d;
}
