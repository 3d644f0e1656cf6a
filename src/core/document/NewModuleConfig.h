#pragma once
// The settings that a new project's `module` element receives.

#include <pugixml.hpp>

#include "core/document/TMapOptions.h"

// Appends to the new, still empty `module` the settings of a new project in
// this order: titlealign, title, titlefont, bgcolor, bgimage, bgalpha,
// tooltips, bordercolor, nopadding ("on", custom map only), zooming,
// tooltipconfig, landfadeouteffect ("on", not for a custom map),
// customregionfadeouteffect ("on"), clicktozoom ("off"). Each of the first
// eleven stands between two line-break-and-two-tab texts, each later one
// follows such a text, and a line break and one tab close the module.
// False when `module` is null.
bool CreateModuleConfig(pugi::xml_node module, const TMapOptions& options,
                        const TZoomSetting& zoom, const TStandardTooltip& tooltip,
                        bool isCustomMap);
