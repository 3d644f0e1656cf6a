#pragma once
// The "Region Setting" part of a custom region as the region page holds it
// (name, category, fill, border and the coordinates text), and the parts of
// the `region` record it fills. The mouse-over and click contents come from
// their own forms.
//
// A new region keeps the name's neighbours: the category, colours, opacities
// and thickness of the region shown last (a new window starts from C0C0C0,
// FFFFFF, 808080, 50, 50, 100, thickness 1, category 0). A stored region
// shows its values; one it holds in a form the page cannot show (a colour
// that is not six hexadecimal digits, a number that is no whole number)
// leaves the page's value, numbers out of range come into their spin box.
// The coordinates text is kept exactly as the edit panel sent it.

#include <QString>

#include "core/document/OverlayTypes.h"
#include "core/page/FlashVars.h"

constexpr int kRegionOpacityMin = 0;
constexpr int kRegionOpacityMax = 100;
constexpr int kRegionThicknessMin = 1;
constexpr int kRegionThicknessMax = 6;

struct TRegionForm {
  QString Name;
  int Category = 0;  // 0 to 20
  quint32 NormalColor = 0xC0C0C0;
  int NormalOpacity = 50;
  quint32 HighlightColor = 0xFFFFFF;
  int HighlightOpacity = 50;
  quint32 BorderColor = 0x808080;
  int BorderThickness = 1;  // 1 to 6
  int BorderOpacity = 100;
  QString Coords;
  bool operator==(const TRegionForm&) const = default;
};

// A new region: the coordinates empty; the rest stays.
void ClearRegionForm(TRegionForm& form);
// "Set as Transparent Region": the three opacities 0, nothing else.
void SetRegionTransparent(TRegionForm& form);
// The stored region over the page's values `shown`.
TRegionForm RegionFormOf(const TOverlayRegion& rec, const TRegionForm& shown);
// The record's general part (coordinates, category, name, fill, border);
// its Id, type and contents stay as they are.
void RegionFormTo(const TRegionForm& form, TOverlayRegion& rec);

// Apply needs the coordinates.
bool RegionPositionSet(const TRegionForm& form);
// The edit panel's keys while the stored region `itemId` is edited.
TFlashVarList RegionEditKeys(const TRegionForm& form, const QString& itemId);
