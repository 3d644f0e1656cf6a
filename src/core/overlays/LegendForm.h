#pragma once
// A legend as the legend page holds it, its item list with the page's
// commands on it, and the conversions to and from the `legend` record.
//
// Selecting a legend first clears the page, so a value the stored legend
// lacks, or holds in a form the page cannot show (a colour that is not six
// hexadecimal digits, a number that is no whole number, an anchor cell
// outside 1 to 9), shows as a new legend's value; numbers out of their spin
// box's range are brought into it.

#include <QString>

#include <vector>

#include "core/document/OverlayTypes.h"
#include "core/overlays/LegendKey.h"

// Ranges of the spin boxes.
struct TLegendRange {
  int Min;
  int Max;
};
constexpr TLegendRange kLegendOpacityRange{0, 100};
constexpr TLegendRange kLegendMarginRange{0, 100};
constexpr TLegendRange kLegendSpacingRange{0, 100};
constexpr TLegendRange kLegendColumnsRange{1, 10};
constexpr TLegendRange kLegendKeySizeRange{1, 100};
constexpr TLegendRange kLegendTextSizeRange{8, 100};
// The anchor cell of a new legend: bottom right.
constexpr int kLegendDefaultOrientation = 9;

// The entries of the item list and the one selected (-1: none). Every
// command keeps Selected on an entry or at -1.
struct TLegendItems {
  std::vector<TLegendKey> Keys;
  int Selected = -1;
  bool operator==(const TLegendItems&) const = default;

  bool HasSelection() const { return Selected >= 0 && Selected < int(Keys.size()); }
  bool CanMoveUp() const { return HasSelection() && Selected > 0; }
  bool CanMoveDown() const { return HasSelection() && Selected < int(Keys.size()) - 1; }
  // Appends and selects the new last entry.
  void Append(const TLegendKey& key);
  // The selected entry takes the colour and description; false without one.
  bool Update(const TLegendKey& key);
  // Removes the selected entry; the first entry is selected after it, none
  // when the list is now empty. False without a selection.
  bool Delete();
  // Swaps the selected entry with its neighbour; it stays selected.
  bool MoveUp();
  bool MoveDown();
};

struct TLegendForm {
  QString Name;
  int Category = 0;  // 0 to 20
  quint32 BgColor = 0xFFFFFF;
  int BgOpacity = 50;
  quint32 BorderColor = 0xCCCCCC;
  bool Border = true;
  int Margin = 5;
  int Spacing = 10;
  int MaxColumn = 1;
  int Orientation = kLegendDefaultOrientation;  // anchor cell 1 to 9
  bool KeyIsLine = false;  // "Rectangle" or "Line"
  int KeySize = 12;
  quint32 TextColor = 0x000000;
  int TextSize = 10;
  TLegendItems Items;
  bool operator==(const TLegendForm&) const = default;
};

// Everything to a new legend's values except the category.
void ClearLegendForm(TLegendForm& form);
// The anchor cell of a stored `orientation`: a whole number 1 to 9, anything
// else the new legend's cell.
int LegendOrientationOf(const QString& text);
// The stored legend on a cleared page; entry 0 selected when there are
// entries.
TLegendForm LegendFormOf(const TOverlayLegend& rec);
// The record to write (without Id); items in list order, colours RRGGBB.
TOverlayLegend LegendRecord(const TLegendForm& form);
