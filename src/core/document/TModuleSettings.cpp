/*
 * Fills a TModuleSettings from one module element, handing most groups of values to the reader of
 * their own record. The set of ids found is built first, because later steps ask it whether a
 * setting exists before they overwrite the caller's value.
 */
#include "core/document/TModuleSettings.h"

#include "core/document/ModuleConfig.h"
#include "core/xml/XmlDocument.h"

bool ReadModuleSettings(pugi::xml_node module, TModuleSettings& s) {
  if (!module) return false;
  // Cleared so that ids from an earlier read can't make Has() answer true for this module.
  s.Present.clear();
  for (pugi::xml_node config = module.child("config"); config; config = config.next_sibling("config"))
    s.Present.insert(XmlAttr(config, "id"));

  TMapOptions& o = s.Options;
  ReadTitleConfig(module, o.Title);
  ReadTitleFontConfig(module, o.TitleFont);
  ReadTitleAlignConfig(module, o.TitleAlign);
  if (s.Has("tooltips")) o.Tooltips = ConfigIsOn(module, "tooltips");
  // Must be settled before the opacity is read below: an empty colour together with "bgalpha" 60
  // gives "0", not "60".
  s.BgNoColor = false;
  if (s.Has("bgcolor")) {
    o.BgColor = ConfigValue(module, "bgcolor");
    if (o.BgColor.isEmpty()) {
      o.BgColor = QStringLiteral("FFFFFF");
      s.BgNoColor = true;
    }
  }
  if (s.Has("bgalpha")) o.BgAlpha = s.BgNoColor ? QStringLiteral("0") : ConfigValue(module, "bgalpha");
  if (s.Has("bgimage")) o.BgImage = ConfigValue(module, "bgimage");
  if (s.Has("bordercolor")) o.BorderColor = ConfigValue(module, "bordercolor");

  ReadZoomingConfig(module, s.Zoom);
  ReadTooltipConfig(module, s.StandardTooltip);
  ReadHeatMapConfig(module, s.HeatMap);
  // Switches read without a Has() test are overwritten even when their setting is missing.
  s.GroupHighlight = ConfigIsOn(module, "grouphighlight");
  s.LandFadeOut = ConfigIsOn(module, "landfadeouteffect");
  s.CustomRegionFadeOut = ConfigIsOn(module, "customregionfadeouteffect");
  s.ClickToZoom = ConfigIsOn(module, "clicktozoom");
  ReadMapFXConfig(module, s.MapFX);
  ReadLandOverEffectConfig(module, s.LandOverEffect);
  ReadBgPatternConfig(module, s.BgPattern);
  s.CategoryLegend = ConfigIsOn(module, "categorylegend");
  ReadStartupZoomConfig(module, s.StartupZoom);
  if (s.Has("nopadding")) s.NoPadding = ConfigIsOn(module, "nopadding");
  return true;
}
