/*
 * Converts a category record into the text and flags a dialog edits, and back into a record.
 * CategoryLegendViewOf turns numbers into text, and CategoryLegendFromView parses that text over
 * its own copy of the record, so the two have to treat each field as a pair. The counters work on
 * the view alone, and the visible count also decides whether the legend may stay on.
 */
#include "core/editing/CategoryLegendForm.h"

#include <algorithm>

namespace {

// QString::toInt sets ok to false for empty text, "12.5" or a value beyond int, and each of these
// gives the fallback; " 12 " gives 12.
int WholeNumberOr(const QString& text, int fallback) {
  bool ok = false;
  const int value = text.trimmed().toInt(&ok);
  return ok ? value : fallback;
}

}  // namespace

TCategoryLegendView CategoryLegendViewOf(const TMapCategory& category) {
  TCategoryLegendView view;
  view.On = category.On;
  view.Color = category.Color;
  view.Alpha = QString::number(category.Alpha);
  view.BorderColor = category.BorderColor;
  view.Border = category.Border;
  view.Margin = QString::number(category.Margin);
  view.Spacing = QString::number(category.Spacing);
  view.MaxColumn = QString::number(category.MaxColumn);
  view.TextColor = category.TextColor;
  view.TextSize = QString::number(category.TextSize);
  view.Orientation = category.Orientation >= 1 && category.Orientation <= 9 ? category.Orientation : 3;
  for (int i = 0; i < CategoryCount; ++i) {
    const TMapCategoryItem& item = category.Items[std::size_t(i)];
    // The braces fill TCategoryRowView by position, so their order must follow its fields; the
    // item's Value becomes Visible.
    view.Rows[std::size_t(i)] = {item.Name, item.Value, item.Check, item.UsedCount};
  }
  return view;
}

TMapCategory CategoryLegendFromView(const TCategoryLegendView& view, TMapCategory category) {
  category.On = view.On;
  category.Color = view.Color;
  category.BorderColor = view.BorderColor;
  category.TextColor = view.TextColor;
  category.Alpha = WholeNumberOr(view.Alpha, 50);
  category.Margin = WholeNumberOr(view.Margin, 5);
  category.Spacing = WholeNumberOr(view.Spacing, 10);
  category.MaxColumn = WholeNumberOr(view.MaxColumn, 1);
  category.TextSize = WholeNumberOr(view.TextSize, 10);
  category.Border = view.Border;
  if (view.Orientation >= 1 && view.Orientation <= 9) category.Orientation = view.Orientation;
  for (int i = 0; i < CategoryCount; ++i) {
    TMapCategoryItem& item = category.Items[std::size_t(i)];
    const TCategoryRowView& row = view.Rows[std::size_t(i)];
    item.Name = row.Name;
    item.Value = row.Visible;
    item.Check = row.Check;
  }
  // Has to follow the copy of view.On above, which would otherwise switch the legend on again.
  if (VisibleCountOf(view) == 0) category.On = false;
  return category;
}

int VisibleCountOf(const TCategoryLegendView& view) {
  return int(std::count_if(view.Rows.begin(), view.Rows.end(), [](const TCategoryRowView& r) { return r.Visible; }));
}

int CheckedCountOf(const TCategoryLegendView& view) {
  return int(std::count_if(view.Rows.begin(), view.Rows.end(), [](const TCategoryRowView& r) { return r.Check; }));
}
