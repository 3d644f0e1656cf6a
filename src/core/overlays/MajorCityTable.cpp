#include "core/overlays/MajorCityTable.h"

#include <QCollator>

#include <algorithm>

#include "core/overlays/PlacemarkForm.h"

namespace {

QStringList NameKeys(const QList<TCityRow>& rows) {
  QStringList keys{QString()};  // the title row
  for (const TCityRow& row : rows) keys << row.Name;
  return keys;
}

void ApplyLines(QList<TCityRow>& rows, const TGridRows& lines, TGridMatch match, bool trim) {
  for (const TGridLineMatch& m : GridMatchLines(NameKeys(rows), lines, 1, match)) {
    const QStringList& cells = lines.at(m.Line);
    if (cells.size() < kCityTextColumns) continue;
    TCityRow& row = rows[m.Row - 1];
    row.Check = trim ? cells.at(0).trimmed() : cells.at(0);
    row.DisplayName = trim ? cells.at(2).trimmed() : cells.at(2);
  }
}

}  // namespace

QStringList CityGridTitles() {
  return {QString(), QStringLiteral("Major City/Capital (Do not edit)"), QStringLiteral("Display Name"),
          QStringLiteral("X"), QStringLiteral("Y")};
}

QList<TCityRow> CityRowsOf(const TMapCityList& cities) {
  QList<TCityRow> rows;
  for (const TMapCity& city : cities.Cities) rows.append({QStringLiteral("0"), city.Name, city.Name, city.X, city.Y});
  SortCityRows(rows);
  return rows;
}

void SortCityRows(QList<TCityRow>& rows) {
  QCollator collator;
  collator.setCaseSensitivity(Qt::CaseSensitive);
  std::stable_sort(rows.begin(), rows.end(),
                   [&](const TCityRow& a, const TCityRow& b) { return collator.compare(a.Name, b.Name) < 0; });
}

void SetAllTicks(QList<TCityRow>& rows, bool ticked) {
  for (TCityRow& row : rows) row.Check = ticked ? QStringLiteral("1") : QStringLiteral("0");
}

void ToggleTick(TCityRow& row) { row.Check = row.Ticked() ? QStringLiteral("0") : QStringLiteral("1"); }

bool SelectAllAfterToggle(const QList<TCityRow>& rows, bool current) {
  const auto ticked = std::count_if(rows.begin(), rows.end(), [](const TCityRow& r) { return r.Ticked(); });
  if (ticked == rows.size()) return true;
  if (ticked == 0) return false;
  return current;
}

void NormalizeDisplayNames(QList<TCityRow>& rows) {
  for (TCityRow& row : rows) {
    QString& name = row.DisplayName;
    if (!name.contains(QLatin1Char('\r')) && !name.contains(QLatin1Char('\n')) && !name.contains(QLatin1Char('\t')))
      continue;
    name = GridCellText(GridRightTrim(name));
  }
}

TGridRows CityGridText(const QList<TCityRow>& rows) {
  TGridRows text;
  text << CityGridTitles().mid(0, kCityTextColumns);
  for (const TCityRow& row : rows) text << QStringList{row.Check, row.Name, row.DisplayName};
  return text;
}

void ApplyPastedCities(QList<TCityRow>& rows, const TGridRows& lines) {
  ApplyLines(rows, lines, TGridMatch::All, true);
}

void ApplyImportedCities(QList<TCityRow>& rows, const TGridRows& lines) {
  ApplyLines(rows, lines, TGridMatch::First, false);
}

std::vector<TOverlayPoint> CityPlacemarks(const QList<TCityRow>& rows, const TCityPlacemarkStyle& style) {
  std::vector<TOverlayPoint> points;
  const bool flash = IconTakesAngleAndSize(style.IconValue);
  for (const TCityRow& row : rows) {
    if (!row.Ticked()) continue;
    TOverlayPoint p;
    p.X = row.X;
    p.Y = row.Y;
    p.HasCategoryId = false;
    p.Name = row.Name;
    p.LabelPosition = QString::number(std::clamp(style.LabelPosition, 0, 3));
    p.LabelText = style.ShowLabel ? row.DisplayName : QString();
    p.PointType = style.IconValue;
    p.Angle = QString::number(flash ? std::clamp(style.Angle, kIconAngleMin, kIconAngleMax) : 0);
    p.Scale = QString::number(flash ? std::clamp(style.Scale, kIconScaleMin, kIconScaleMax) : 100);
    p.Over.Type = QStringLiteral("tooltip");
    p.Over.Tooltip = style.ShowTooltip ? row.DisplayName : QString();
    p.Click.Type = QStringLiteral("url");
    p.Click.Url = {QString(), QStringLiteral("_blank")};
    points.push_back(p);
  }
  return points;
}
