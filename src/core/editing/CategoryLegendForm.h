#pragma once
// The category legend dialog's values apart from its controls: what it shows
// of the record, the counts behind its two "All" boxes, and the record it
// makes on OK.

#include <QString>

#include <array>

#include "core/document/TMapCategory.h"

inline constexpr int CategoryCount = 20;

struct TCategoryRowView {
  QString Name;
  bool Visible = true;
  bool Check = true;
  int UsedCount = 0;

  bool operator==(const TCategoryRowView&) const = default;
};

// The dialog's controls as values: colours RRGGBB, numbers as the edits'
// texts, the marked anchor (1 to 9; 0 when none is marked).
struct TCategoryLegendView {
  bool On = false;
  QString Color;
  QString Alpha;
  QString BorderColor;
  bool Border = true;
  QString Margin;
  QString Spacing;
  QString MaxColumn;
  QString TextColor;
  QString TextSize;
  int Orientation = 3;
  std::array<TCategoryRowView, CategoryCount> Rows;

  bool operator==(const TCategoryLegendView&) const = default;
};

// What the dialog shows of the record. An anchor outside 1 to 9 shows 3, the
// default place.
TCategoryLegendView CategoryLegendViewOf(const TMapCategory& category);

// The record after OK: the view's values into `category` (ids and counts
// kept). A number that is not a whole number takes its fallback (opacity 50,
// margin 5, spacing 10, columns 1, text size 10); without a marked anchor
// the record keeps its own; with no visible category the legend is off,
// whatever the switch says.
TMapCategory CategoryLegendFromView(const TCategoryLegendView& view, TMapCategory category);

// How many rows have Visible, and Check, ticked; an "All" box is checked
// exactly when its count is CategoryCount.
int VisibleCountOf(const TCategoryLegendView& view);
int CheckedCountOf(const TCategoryLegendView& view);
