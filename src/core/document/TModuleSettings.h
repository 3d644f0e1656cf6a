#pragma once
// Everything the `module` element of a project document (or the defaults of a
// template's map file) says, read in one pass over its settings.

#include <QSet>
#include <QString>

#include <pugixml.hpp>

#include "core/document/TEffectSetting.h"
#include "core/document/THeatMapSetting.h"
#include "core/document/TMapFX.h"
#include "core/document/TMapOptions.h"
#include "core/document/TStandardTooltip.h"
#include "core/document/TStartupZoom.h"
#include "core/document/TZoomSetting.h"

struct TModuleSettings {
  TMapOptions Options;
  bool BgNoColor = false;  // "bgcolor" held an empty value (read as FFFFFF, opacity 0)
  TZoomSetting Zoom;
  TStandardTooltip StandardTooltip;
  THeatMapSetting HeatMap;
  bool GroupHighlight = false;
  bool LandFadeOut = false;
  bool CustomRegionFadeOut = false;
  bool ClickToZoom = false;
  TMapFX MapFX;
  TEffectSetting LandOverEffect;
  TEffectSetting BgPattern;
  bool CategoryLegend = false;
  TStartupZoom StartupZoom;
  bool NoPadding = false;
  // The ids of the settings that the module holds.
  QSet<QString> Present;

  bool Has(const char* id) const { return Present.contains(QLatin1String(id)); }
};

// Reads `module` into `settings`. A setting that is missing leaves its fields
// as the caller set them, except for these rules: "zooming" missing means on;
// "grouphighlight", "landfadeouteffect", "customregionfadeouteffect",
// "clicktozoom" and "categorylegend" missing mean off. An empty "bgcolor"
// gives "FFFFFF" with BgNoColor set, and then "bgalpha" (when present) is "0".
// A "tooltipconfig" without `customwidth` has 0; a "heatmap" without `type`
// is "continuous" with empty lists. Returns false, leaving `settings` as they
// were, when `module` is null.
bool ReadModuleSettings(pugi::xml_node module, TModuleSettings& settings);
