#pragma once
// The map options edited directly in the main window (title, its font and
// alignment, background, border colour, region tooltips) and the writer that
// commits them together with the zoom control and the tooltip style.

#include <QString>

#include <pugixml.hpp>

#include "core/document/MapTitle.h"
#include "core/document/TStandardTooltip.h"
#include "core/document/TZoomSetting.h"

// Member defaults are the window's form and reset values.
struct TMapOptions {
  QString TitleAlign = QStringLiteral("tl");  // vertical t/m/b, then horizontal l/c/r
  QString Title;                              // as typed, without markup
  TTitleFont TitleFont;
  QString BgColor = QStringLiteral("B6DEFC");  // RRGGBB
  QString BgImage;                             // "" or "files/" + file name
  QString BgAlpha = QStringLiteral("100");     // as typed
  bool Tooltips = false;
  QString BorderColor = QStringLiteral("FFFFFF");

  bool operator==(const TMapOptions&) const = default;
};

// Writes the options into "titlealign", "title", "titlefont", "tooltips",
// "bgcolor", "bgalpha", "bgimage", "bordercolor", then "zooming" and
// "tooltipconfig", in that order, each found or created under `module`.
// False (nothing written) when `module` is null.
bool WriteMapOptionsConfig(pugi::xml_node module, const TMapOptions& options,
                           const TZoomSetting& zoom, const TStandardTooltip& tooltip);
