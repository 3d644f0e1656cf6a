/*
 * Keeps the fixed table of overlay types and the list of page names, and answers lookups by type
 * word, open mode and page index. The two lookups by type scan the table from the front and return
 * a pointer into it, so callers share one constant entry that stays valid for the whole run and
 * must not be freed.
 */
#include "core/overlays/OverlayTypeTable.h"

namespace {

using K = TOverlayKind;

// The page number must name the same page in kSheets as the Sheet text here: legend has 6, and
// kSheets[6] is "tsLegend". The three region entries share page 7 and differ in word, region type,
// list and button.
constexpr std::array<TOverlayTypeInfo, kOverlayTypeCount> kTypes = {{
    {"point", K::Point, "", 0, "tsPoints", "listboxPoints", "bbNewPoints", "Add a placemark", "Point", true, 1, 0},
    {"line", K::Line, "", 1, "tsLines", "listboxLines", "bbNewLines", "Draw a line", "Line", true, 2, 1},
    {"curve", K::Curve, "", 2, "tsCurves", "listboxCurves", "bbNewCurves", "Draw a curve line", "Curve", true, 3, 2},
    {"txtlabel", K::TextLabel, "", 3, "tsTxtLabel", "listboxTxtLabels", "bbNewTxtLabel", "Add a label", "TxtLabel",
     false, 4, 3},
    {"logo", K::Logo, "", 4, "tsLogo", "listboxLogos", "bbNewLogo", "Add an image", "Logo", false, 5, 4},
    {"legend", K::Legend, "", 6, "tsLegend", "listboxLegends", "bbNewLegend", "Add a Legend", "Legend", false, 6, 5},
    {"region_rect", K::Region, "rect", 7, "tsRegions", "listboxRegionsRect", "bbNewRegionRect",
     "Add a Rectange Region", "Rectangle Region", false, 7, 6},
    {"region_circle", K::Region, "circle", 7, "tsRegions", "listboxRegionsCircle", "bbNewRegionCircle",
     "Add a Circle Region", "Circle Region", false, 8, 7},
    {"region_poly", K::Region, "poly", 7, "tsRegions", "listboxRegionsPoly", "bbNewRegionPoly",
     "Add a Polygon Region", "Polygon Region", false, 9, 8},
    {"path", K::Path, "", 8, "tsPaths", "listboxPaths", "bbNewPaths", "Draw a path", "Path", true, 15, 9},
}};

constexpr const char* kSheets[kOverlayPageCount] = {"tsPoints", "tsLines",   "tsCurves",  "tsTxtLabel", "tsLogo",
                                                    "tsInitial", "tsLegend", "tsRegions", "tsPaths",
                                                    "tsPredefinedZoom"};

}  // namespace

const std::array<TOverlayTypeInfo, kOverlayTypeCount>& OverlayTypeTable() { return kTypes; }

// The comparison is exact, letter case included: "region_rect" finds its entry, while
// "Region_Rect" or a bare "region" gives null.
const TOverlayTypeInfo* OverlayTypeOf(const QString& word) {
  for (const TOverlayTypeInfo& t : kTypes)
    if (word == QLatin1String(t.Word)) return &t;
  return nullptr;
}

const TOverlayTypeInfo* OverlayTypeOfOpenMode(int mode) {
  for (const TOverlayTypeInfo& t : kTypes)
    if (t.OpenMode == mode) return &t;
  return nullptr;
}

// An index out of range gives an empty text, not null.
const char* OverlayPageSheet(int index) {
  return index >= 0 && index < kOverlayPageCount ? kSheets[index] : "";
}
