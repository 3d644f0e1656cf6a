/*
 * Commits the window's options, the zoom control and the tooltip style to one module by calling a
 * writer for each setting in a fixed order.
 */
#include "core/document/TMapOptions.h"

#include "core/document/ModuleConfig.h"

bool WriteMapOptionsConfig(pugi::xml_node module, const TMapOptions& options,
                           const TZoomSetting& zoom, const TStandardTooltip& tooltip) {
  // This one check stands for the whole sequence, as the results of the single writers are not
  // looked at.
  if (!module) return false;
  WriteTitleAlignConfig(module, options.TitleAlign);
  WriteTitleConfig(module, options.TitleFont, options.Title);
  WriteTitleFontConfig(module, options.TitleFont);
  WriteSwitchConfig(module, "tooltips", options.Tooltips);
  WriteValueConfig(module, "bgcolor", options.BgColor);
  WriteValueConfig(module, "bgalpha", options.BgAlpha);
  WriteValueConfig(module, "bgimage", options.BgImage);
  WriteValueConfig(module, "bordercolor", options.BorderColor);
  WriteZoomingConfig(module, zoom);
  WriteTooltipConfig(module, tooltip);
  return true;
}
