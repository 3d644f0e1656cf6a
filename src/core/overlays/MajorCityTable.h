#pragma once
// The major-city dialog apart from its window: the rows of its grid (tick,
// catalog name, display name, position), their order, the exchange with the
// clipboard and data files, and the placemarks that "Add" writes.
//
// Rows are matched by the catalog name (column 1). Paste and import change
// only ticks and display names: they never add, remove or reorder rows. A
// paste trims its cells and updates every row of that name; an import takes
// its cells as they stand and updates the first row of that name only.

#include <QList>
#include <QString>

#include <vector>

#include "core/document/OverlayStore.h"
#include "core/grid/GridDataText.h"
#include "core/templates/MapCityCatalog.h"

struct TCityRow {
  QString Check;  // "1" ticked; anything else not
  QString Name;
  QString DisplayName;
  QString X;
  QString Y;
  bool Ticked() const { return Check == QLatin1String("1"); }
  bool operator==(const TCityRow&) const = default;
};

// Column titles of the grid, column 0 (the tick) empty.
QStringList CityGridTitles();
constexpr int kCityGridColumns = 5;
// The columns that travel as text: tick, name, display name.
constexpr int kCityTextColumns = 3;

// One unticked row per city (display name = name), sorted by name.
QList<TCityRow> CityRowsOf(const TMapCityList& cities);
// Ascending by name in the user's language, letter case counting; rows of
// equal names keep their order.
void SortCityRows(QList<TCityRow>& rows);

void SetAllTicks(QList<TCityRow>& rows, bool ticked);
// "1" becomes "0", anything else "1".
void ToggleTick(TCityRow& row);
// After a toggle: ticked when every row is, unticked when none is, else
// unchanged (`current`).
bool SelectAllAfterToggle(const QList<TCityRow>& rows, bool current);

// Display names holding a CR, LF or TAB: trailing blanks and control
// characters removed, TAB -> four blanks, LF -> "<br>", CR removed.
void NormalizeDisplayNames(QList<TCityRow>& rows);

// The grid as text rows: the title row, then tick, name, display name.
TGridRows CityGridText(const QList<TCityRow>& rows);
// Takes checked lines over (see above); `lines` as the readers give them.
void ApplyPastedCities(QList<TCityRow>& rows, const TGridRows& lines);
void ApplyImportedCities(QList<TCityRow>& rows, const TGridRows& lines);

// What the cities' placemarks look like.
struct TCityPlacemarkStyle {
  QString IconValue = QStringLiteral("icons/standard/star.swf");  // as stored
  int Angle = 0;
  int Scale = 25;
  bool ShowLabel = true;
  int LabelPosition = 3;  // 0 top, 1 bottom, 2 left, 3 right
  bool ShowTooltip = false;
};
// One placemark per ticked row, in grid order, without ids and without
// `categoryid`: the catalog name, the display name as label and tooltip when
// chosen (empty otherwise), a click link with no address.
std::vector<TOverlayPoint> CityPlacemarks(const QList<TCityRow>& rows, const TCityPlacemarkStyle& style);
