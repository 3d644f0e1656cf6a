/*
 * Reads and writes the tooltip style as the attributes of a single module setting, with numbers
 * stored as decimal text. Reader and writer each name the same eight attributes, so a new field
 * has to be added to both.
 */
#include "core/document/TStandardTooltip.h"

#include "core/document/ModuleConfig.h"

bool ReadTooltipConfig(pugi::xml_node module, TStandardTooltip& tooltip) {
  const pugi::xml_node config = FindConfig(module, "tooltipconfig");
  if (!config) return false;
  ReadTextAttr(config, "txtcolor", tooltip.TxtColor);
  ReadTextAttr(config, "bgcolor", tooltip.BgColor);
  ReadIntAttr(config, "bgalpha", tooltip.BgAlpha);
  ReadIntAttr(config, "borderthick", tooltip.BorderThick);
  ReadTextAttr(config, "bordercolor", tooltip.BorderColor);
  ReadIntAttr(config, "margin", tooltip.Margin);
  ReadIntAttr(config, "roundcorner", tooltip.RoundCorner);
  // Reset first because ReadIntAttr leaves the field alone when the attribute is missing. A record
  // that held 150 would otherwise keep that width after reading a setting without one.
  tooltip.CustomWidth = 0;
  ReadIntAttr(config, "customwidth", tooltip.CustomWidth);
  return true;
}

bool WriteTooltipConfig(pugi::xml_node module, const TStandardTooltip& tooltip) {
  return bool(WriteConfig(module, "tooltipconfig",
                          {{"txtcolor", tooltip.TxtColor},
                           {"bgcolor", tooltip.BgColor},
                           {"bgalpha", QString::number(tooltip.BgAlpha)},
                           {"borderthick", QString::number(tooltip.BorderThick)},
                           {"bordercolor", tooltip.BorderColor},
                           {"margin", QString::number(tooltip.Margin)},
                           {"roundcorner", QString::number(tooltip.RoundCorner)},
                           {"customwidth", QString::number(tooltip.CustomWidth)}}));
}
