/*
 * Carries a legend between its stored record and the page, and runs the commands of the item list.
 * LegendFormOf reads each stored text against the values of a fresh TLegendForm, and LegendRecord
 * turns the form back into texts. The form's own colours are numbers, while the key colours are
 * texts whose byte order is swapped on the way in and again on the way out. The list commands
 * share the index Selected and change it together with Keys.
 */
#include "core/overlays/LegendForm.h"

#include <utility>

#include "core/base/uLibrary.h"
#include "core/overlays/FormColor.h"
#include "core/overlays/MouseEventForms.h"

namespace {

int InRange(const QString& text, int fallback, TLegendRange range) {
  return StoredNumber(text, fallback, range.Min, range.Max);
}

}  // namespace

void TLegendItems::Append(const TLegendKey& key) {
  Keys.push_back(key);
  Selected = int(Keys.size()) - 1;
}

bool TLegendItems::Update(const TLegendKey& key) {
  if (!HasSelection()) return false;
  Keys[std::size_t(Selected)] = key;
  return true;
}

bool TLegendItems::Delete() {
  if (!HasSelection()) return false;
  // HasSelection has ruled out -1 and any index past the end, which erase could not take. The
  // selection does not stay near the gap: deleting entry 2 of four selects entry 0.
  Keys.erase(Keys.begin() + Selected);
  Selected = Keys.empty() ? -1 : 0;
  return true;
}

bool TLegendItems::MoveUp() {
  if (!CanMoveUp()) return false;
  // With Selected at 2, entries 1 and 2 change places and Selected becomes 1, so it still points
  // at the same entry.
  std::swap(Keys[std::size_t(Selected)], Keys[std::size_t(Selected - 1)]);
  --Selected;
  return true;
}

bool TLegendItems::MoveDown() {
  if (!CanMoveDown()) return false;
  std::swap(Keys[std::size_t(Selected)], Keys[std::size_t(Selected + 1)]);
  ++Selected;
  return true;
}

void ClearLegendForm(TLegendForm& form) {
  // Kept aside first, because the assignment below resets every field, the item list included.
  const int category = form.Category;
  form = TLegendForm();
  form.Category = category;
}

int LegendOrientationOf(const QString& text) {
  bool ok = false;
  const int n = text.trimmed().toInt(&ok);
  // " 7 " gives 7, while "0", "12" and an empty text give 9.
  return ok && n >= 1 && n <= 9 ? n : kLegendDefaultOrientation;
}

TLegendForm LegendFormOf(const TOverlayLegend& rec) {
  TLegendForm form;
  const TLegendForm cleared;
  form.Name = rec.Name;
  form.Category = rec.CategoryId;
  form.BgColor = FormColorOf(rec.Color, cleared.BgColor);
  form.BgOpacity = InRange(rec.Alpha, cleared.BgOpacity, kLegendOpacityRange);
  // An empty text keeps the new legend's border; any other text than "yes" turns it off.
  if (!rec.Border.isEmpty()) form.Border = rec.Border == QLatin1String("yes");
  form.BorderColor = FormColorOf(rec.BorderColor, cleared.BorderColor);
  form.Margin = InRange(rec.Margin, cleared.Margin, kLegendMarginRange);
  form.Spacing = InRange(rec.Spacing, cleared.Spacing, kLegendSpacingRange);
  form.MaxColumn = InRange(rec.MaxColumn, cleared.MaxColumn, kLegendColumnsRange);
  form.Orientation = LegendOrientationOf(rec.Orientation);
  form.TextColor = FormColorOf(rec.TextColor, cleared.TextColor);
  form.TextSize = InRange(rec.TextSize, cleared.TextSize, kLegendTextSizeRange);
  // An empty key type means rectangles, any unknown word a line.
  form.KeyIsLine = !rec.KeyType.isEmpty() && rec.KeyType != QLatin1String("rectangle");
  form.KeySize = InRange(rec.KeySize, cleared.KeySize, kLegendKeySizeRange);
  for (const TOverlayLegendItem& item : rec.Items)
    form.Items.Keys.emplace_back(item.Text, LegendKeyFromStored(item.Color));
  form.Items.Selected = form.Items.Keys.empty() ? -1 : 0;
  return form;
}

TOverlayLegend LegendRecord(const TLegendForm& form) {
  TOverlayLegend rec;
  rec.CategoryId = form.Category;
  rec.Name = form.Name;
  rec.Color = ColorToHex(form.BgColor);
  rec.Alpha = QString::number(form.BgOpacity);
  rec.Border = form.Border ? QStringLiteral("yes") : QStringLiteral("no");
  rec.BorderColor = ColorToHex(form.BorderColor);
  rec.Margin = QString::number(form.Margin);
  rec.Spacing = QString::number(form.Spacing);
  rec.Orientation = QString::number(form.Orientation);
  rec.MaxColumn = QString::number(form.MaxColumn);
  rec.TextColor = ColorToHex(form.TextColor);
  rec.TextSize = QString::number(form.TextSize);
  rec.KeyType = form.KeyIsLine ? QStringLiteral("line") : QStringLiteral("rectangle");
  rec.KeySize = QString::number(form.KeySize);
  for (const TLegendKey& key : form.Items.Keys) rec.Items.push_back({LegendKeyToStored(key.Color), key.Description});
  return rec;
}
