/*
 * Turns import rows into overlay records, one function per kind, reading cells by the column
 * positions of the ImportKinds tables. Latitude and longitude cells go through the two conversions
 * of a TImportPosition and end as map coordinate text, while the other cells are taken trimmed or
 * as they stand. A function returns false when a coordinate cannot be read or converted, and its
 * record is then not fit for use. What a placemark row has no column for, such as box colors and
 * sizes, comes from the import style.
 */
#include "core/import/ImportRecords.h"

#include "core/grid/CellRules.h"
#include "core/import/IconCell.h"
#include "core/overlays/PlacemarkForm.h"
#include "core/import/ImportKinds.h"
#include "core/overlays/CoordText.h"
#include "core/overlays/MapConversions.h"
#include "core/xml/XmlChars.h"

namespace {

// A value taken trimmed, and a free text taken as it stands.
QString Value(const QStringList& row, int column) { return XmlCharsOnly(CellTrim(row.value(column))); }
// A column that the row lacks reads as an empty string, here and in Value, so short rows need no
// length check.
QString Text(const QStringList& row, int column) { return XmlCharsOnly(row.value(column)); }

// "#FF8000" becomes "FF8000", as the records hold colors without the sign.
QString Color(const QStringList& row, int column) { return Value(row, column).remove(QLatin1Char('#')); }

// An unset conversion counts as a failure instead of being called, and text changes only on
// success.
bool Coordinate(const TMapConversion& convert, const QString& cell, QString& text) {
  double degrees = 0;
  if (!convert || !ReadCellDecimal(cell, degrees)) return false;
  const std::optional<long double> pixels = convert(degrees);
  if (!pixels) return false;
  text = CoordText(double(*pixels));
  return true;
}

// x from the longitude column, y from the latitude column.
bool Position(const TImportPosition& position, const QStringList& row, int latitude, int longitude, QString& x,
              QString& y) {
  // Longitude is converted first, so when the latitude fails x is already set and y is not;
  // callers must not use either after false.
  return Coordinate(position.LongitudeToMapX, row.value(longitude), x) &&
         Coordinate(position.LatitudeToMapY, row.value(latitude), y);
}

TOverlayLineEnd End(const TImportPosition& position, const QStringList& row, int latitude, int longitude,
                    int symbol, int symbolPosition, bool& ok) {
  TOverlayLineEnd end;
  // ok carries over from one end to the next: after a first failure no further position is
  // converted, though the symbols below are still filled.
  ok = ok && Position(position, row, latitude, longitude, end.X, end.Y);
  end.ArrowType = ArrowTypeOfSymbol(Value(row, symbol));
  end.ArrowPos = Value(row, symbolPosition);
  return end;
}

int CategoryOf(const QStringList& row, int column) { return OverlayCategoryNumber(Value(row, column)); }

// text, image and anchor are column numbers, which lets the mouse-over box and the click box share
// this code, each with its own three columns.
TOverlayInfoBox InfoBox(const TImportInfoBoxStyle& style, bool horizontal, const QStringList& row, int text,
                        int image, int anchor) {
  TOverlayInfoBox box;
  box.IboxType = horizontal ? QStringLiteral("2") : QStringLiteral("1");
  box.IboxBgColor = style.BgColor;
  box.IboxBgAlpha = QString::number(style.BgAlpha);
  box.IboxBorderColor = style.BorderColor;
  box.IboxSymbolColor = style.SymbolColor;
  box.IboxOrientation = Value(row, anchor);
  // The style says whether corners are round and the record whether rounding is off, so true
  // becomes "no".
  box.DisableRoundCorner = style.RoundCorner ? QStringLiteral("no") : QStringLiteral("yes");
  box.TxtWidth = QString::number(style.TextWidth);
  box.TxtHeight = QString::number(style.TextHeight);
  box.Text = Text(row, text);
  box.ImgWidth = QString::number(style.ImageWidth);
  box.ImgHeight = QString::number(style.ImageHeight);
  box.ImgSrc = Value(row, image);
  box.ImgLink.clear();
  box.ImgTarget.clear();
  return box;
}

TOverlayMouseOver MouseOver(const TPlacemarkImportStyle& style, const QStringList& row) {
  using namespace placemarkcol;
  // Only the part that belongs to the chosen Type is filled; the others keep their defaults.
  TOverlayMouseOver over;
  switch (style.Over) {
    case TMouseOverLook::StandardTooltip:
      over.Type = QStringLiteral("tooltip");
      over.Tooltip = Text(row, Tooltip);
      break;
    case TMouseOverLook::StyleTooltip1:
    case TMouseOverLook::StyleTooltip2: {
      over.Type = QStringLiteral("styletooltip");
      TOverlayStyleTooltip& s = over.StyleTooltip;
      s.BoxType = style.Over == TMouseOverLook::StyleTooltip1 ? QStringLiteral("1") : QStringLiteral("2");
      s.BoxBgColor = style.TooltipBgColor;
      s.BoxAlpha = QString::number(style.TooltipAlpha);
      s.BoxWidth = QString::number(style.TooltipWidth);
      s.BoxBorderColor = style.TooltipBorderColor;
      s.DisableRoundCorner = style.TooltipRoundCorner ? QStringLiteral("no") : QStringLiteral("yes");
      s.Text = Text(row, Tooltip);
      break;
    }
    case TMouseOverLook::InfoBoxHorizontal:
    case TMouseOverLook::InfoBoxVertical:
      over.Type = QStringLiteral("infobox");
      over.InfoBox = InfoBox(style.OverBox, style.Over == TMouseOverLook::InfoBoxHorizontal, row, OverText,
                             OverImage, OverAnchor);
      break;
  }
  return over;
}

TOverlayMouseClick MouseClick(const TPlacemarkImportStyle& style, const QStringList& row) {
  using namespace placemarkcol;
  TOverlayMouseClick click;
  // Any look other than Url makes an info box, and InfoBox lays it out as "1" unless the look is
  // InfoBoxHorizontal.
  if (style.Click == TClickLook::Url) {
    click.Type = QStringLiteral("url");
    click.Url = {Value(row, Url), Value(row, UrlTarget)};
  } else {
    click.Type = QStringLiteral("infobox");
    click.InfoBox = InfoBox(style.ClickBox, style.Click == TClickLook::InfoBoxHorizontal, row, ClickText,
                            ClickImage, ClickAnchor);
  }
  return click;
}

}  // namespace

// Both functions hold state by reference, so it must outlive the returned object and its copies.
TImportPosition TemplatePosition(const TMainState& state) {
  return {[&state](long double longitude) { return LongitudeToMapX(state, longitude); },
          [&state](long double latitude) { return LatitudeToMapY(state, latitude); }};
}

bool PointOfRow(const QStringList& row, const TImportPosition& position, const TPlacemarkImportStyle& style,
                const QString& icon, TOverlayPoint& point) {
  using namespace placemarkcol;
  // Clears a record that is reused from row to row, so that an early return leaves nothing of the
  // previous placemark in it.
  point = TOverlayPoint();
  if (!Position(position, row, Latitude, Longitude, point.X, point.Y)) return false;
  point.CategoryId = CategoryOf(row, placemarkcol::Category);
  point.Name = Text(row, Name);
  point.LabelText = Text(row, Label);
  point.LabelPosition = QStringLiteral("3");
  // The icon is the value the caller passes in; the row's own Icon cell is not read here.
  point.PointType = icon;
  // The same rule that ValidateGrid applies to the grid, decided here by the passed icon, so angle
  // "0" and scale "100" hold even for a row whose cells say otherwise.
  const bool flash = IconTakesAngleAndSize(point.PointType);
  point.Angle = flash ? Value(row, Angle) : QStringLiteral("0");
  point.Scale = flash ? Value(row, Scale) : QStringLiteral("100");
  point.Over = MouseOver(style, row);
  point.Click = MouseClick(style, row);
  return true;
}

bool LineOfRow(const QStringList& row, const TImportPosition& position, TOverlayLine& line) {
  line = TOverlayLine();
  bool ok = true;
  line.CategoryId = CategoryOf(row, 16);
  line.Name = Text(row, 0);
  // The numbers are the columns of latitude, longitude, symbol and symbol position: 1, 2, 9, 14
  // for the start and 3, 4, 10, 15 for the end.
  line.From = End(position, row, 1, 2, 9, 14, ok);
  line.To = End(position, row, 3, 4, 10, 15, ok);
  // The style column counts from 1; LineStyleToDash from 0.
  const QStringList dash = LineStyleToDash(Value(row, 5).toInt() - 1).split(QLatin1Char(','));
  // value() gives an empty string for a part that the dash text lacks, so a short one cannot read
  // past the list.
  line.Para = {dash.value(0), dash.value(1), Color(row, 6), Value(row, 7), Value(row, 8)};
  line.Click = {Value(row, 11), Value(row, 12)};
  line.Tooltip = Text(row, 13);
  return ok;
}

bool CurveOfRow(const QStringList& row, const TImportPosition& position, TOverlayCurve& curve) {
  curve = TOverlayCurve();
  bool ok = true;
  curve.CategoryId = CategoryOf(row, 17);
  curve.Name = Text(row, 0);
  curve.From = End(position, row, 1, 2, 10, 15, ok);
  curve.To = End(position, row, 3, 4, 11, 16, ok);
  // The curvature point is converted only when both ends succeeded. The fields below are filled
  // either way, so the result alone tells whether the curve can be used.
  ok = ok && Position(position, row, 5, 6, curve.ControlX, curve.ControlY);
  curve.Color = Color(row, 7);
  curve.Thickness = Value(row, 8);
  curve.Opacity = Value(row, 9);
  curve.Click = {Value(row, 12), Value(row, 13)};
  curve.Tooltip = Text(row, 14);
  return ok;
}

bool TextLabelOfRow(const QStringList& row, const TImportPosition& position, TOverlayTextLabel& label) {
  label = TOverlayTextLabel();
  // Returns before any other cell is read, unlike lines and curves, so a failed label has neither
  // name nor text.
  if (!Position(position, row, 1, 2, label.X, label.Y)) return false;
  label.CategoryId = CategoryOf(row, 9);
  label.Name = Text(row, 0);
  label.LabelText = Text(row, 3);
  label.BgColor = Color(row, 5);
  label.BgAlpha = Value(row, 6);
  // Only "1" switches the background on; "yes", "0" and an empty cell all give "no". CenteredText
  // below follows the same rule.
  label.BgEnable = Value(row, 4) == QLatin1String("1") ? QStringLiteral("yes") : QStringLiteral("no");
  label.Width = Value(row, 7);
  label.CenteredText = Value(row, 8) == QLatin1String("1") ? QStringLiteral("yes") : QStringLiteral("no");
  return true;
}
