/*
 * Moves the general settings of a region between its stored record and the page's form, and
 * supplies the edit panel's keys for it. Reading lays the record over the values the page shows
 * now, while writing fills a record the caller already holds.
 */
#include "core/overlays/RegionForm.h"

#include "core/base/uLibrary.h"
#include "core/overlays/FormColor.h"
#include "core/overlays/MouseEventForms.h"

void ClearRegionForm(TRegionForm& form) { form.Coords.clear(); }

// The colours are kept, so raising an opacity again brings the earlier look back.
void SetRegionTransparent(TRegionForm& form) {
  form.NormalOpacity = 0;
  form.HighlightOpacity = 0;
  form.BorderOpacity = 0;
}

TRegionForm RegionFormOf(const TOverlayRegion& rec, const TRegionForm& shown) {
  TRegionForm form = shown;
  form.Name = rec.Name;
  form.Category = rec.CategoryId;
  form.Coords = rec.Coords;
  form.NormalColor = FormColorOf(rec.FillColor, shown.NormalColor);
  form.HighlightColor = FormColorOf(rec.FillColorOver, shown.HighlightColor);
  // The page's value is the fallback: with 50 shown, a stored "abc" leaves 50, while "250" becomes
  // 100.
  form.NormalOpacity = StoredNumber(rec.FillAlpha, shown.NormalOpacity, kRegionOpacityMin, kRegionOpacityMax);
  form.HighlightOpacity =
      StoredNumber(rec.FillAlphaOver, shown.HighlightOpacity, kRegionOpacityMin, kRegionOpacityMax);
  form.BorderColor = FormColorOf(rec.BorderColor, shown.BorderColor);
  form.BorderOpacity = StoredNumber(rec.BorderAlpha, shown.BorderOpacity, kRegionOpacityMin, kRegionOpacityMax);
  form.BorderThickness =
      StoredNumber(rec.BorderThickness, shown.BorderThickness, kRegionThicknessMin, kRegionThicknessMax);
  return form;
}

// Numbers are written as the form holds them, with no clamping, so the caller must pass values
// already in range.
void RegionFormTo(const TRegionForm& form, TOverlayRegion& rec) {
  rec.Coords = form.Coords;
  rec.CategoryId = form.Category;
  rec.HasCategoryId = true;
  rec.Name = form.Name;
  rec.FillColor = ColorToHex(form.NormalColor);
  rec.FillColorOver = ColorToHex(form.HighlightColor);
  rec.FillAlpha = QString::number(form.NormalOpacity);
  rec.FillAlphaOver = QString::number(form.HighlightOpacity);
  rec.BorderColor = ColorToHex(form.BorderColor);
  rec.BorderAlpha = QString::number(form.BorderOpacity);
  rec.BorderThickness = QString::number(form.BorderThickness);
}

// Tests only that there is some text; its content is not looked at.
bool RegionPositionSet(const TRegionForm& form) { return !form.Coords.isEmpty(); }

TFlashVarList RegionEditKeys(const TRegionForm& form, const QString& itemId) {
  return {{QStringLiteral("regionCoord"), form.Coords}, {QStringLiteral("em_objectid"), itemId}};
}
