#pragma once
// What a template's map file gives the editor for a new project: the map
// options, zoom control, tooltip style and feature switches of its default
// module, and the settings of every region. The window shows these values and
// passes them back to the new-project builder, which writes them.

#include <QString>

#include "core/document/TModuleSettings.h"
#include "core/templates/MapFile.h"

// The region panel's colour before any template set one.
inline QString DefaultRegionColor() { return QStringLiteral("B6DEFC"); }

// The template's default module read over the reset values of every record
// (TModuleSettings' member defaults), so a setting the template lacks gives
// the reset value and nothing of an earlier map stays. A template without a
// default module gives the reset values with the reader's rules for missing
// settings (zoom control on, the four switches off).
TModuleSettings TemplateModuleSettings(const TMapFile& map);

// The settings of every region of a new project from `default` / `land`:
// colours as six upper-case hexadecimal digits, link and link target as
// written. A colour the template lacks (or no `default` / `land` at all)
// gives DefaultRegionColor(); a missing link or target is empty.
TMapLandDefaults TemplateRegionDefaults(const TMapFile& map);
