/*
 * Builds one table per import kind: column titles and widths, row tests, messages and file names.
 * A test names its column by position in the column list and its failure by a code that is an
 * index into the message list, so the three lists must change together. ImportKindInfo builds the
 * tables once and hands out references, from which ImportColumnTitles and ImportColumnWidths make
 * plain lists. ArrowTypeOfSymbol stands apart and turns the number of a symbol cell into its word.
 */
#include "core/import/ImportKinds.h"

namespace {

// These texts are each used by more than one kind, so a new wording shows in all of them. They are
// built at program start, so ImportKindInfo should not be called from the static initializer of
// another source file, where they may not exist yet.
const QString kFloatMessage = QStringLiteral(
    "The selected cell is not a valid floating point format!\r\nPlease use \".\" as decimal separator:\r\n\r\ne.g "
    "45.12");
const QString kLongLatMessage = QStringLiteral(
    "The selected cell is not a valid longitude/latitude value!\r\nPlease ensure:\r\n\r\nLatitude in between -90 to "
    "90\r\nLongitude in between -180 to 180");
const QString kColorMessage = QStringLiteral("The selected cell is not a valid color code! The correct format is #RRGGBB!");
const QString kThicknessMessage = QStringLiteral("The line thickness should be in between 1-6!");
const QString kOpacityMessage = QStringLiteral("The opacity should be in between 0-100!");
const QString kSymbolMessage = QStringLiteral("The symbol index should be in between 1-4!");
const QString kIntegerMessage = QStringLiteral("The selected cell is not a valid integer value!");
const QString kCategoryMessage = QStringLiteral("Category ID is invalid, it should be in between 0-20!");

// Code 1 is a text that is no decimal and code 2 a number out of range, so the messages of each
// kind must begin with an empty entry, kFloatMessage and kLongLatMessage.
TCellTest Lat(int column) { return {column, TCellCheck::Latitude, 1, 2, -90, 90}; }
TCellTest Long(int column) { return {column, TCellCheck::Longitude, 1, 2, -180, 180}; }
// Code fills RangeCode as well, since this check reports a single failure; IntegerIn and Simple do
// the same.
TCellTest Choice(int column, int code, int min, int max) { return {column, TCellCheck::Choice, code, code, min, max}; }
TCellTest IntegerIn(int column, int code, int min, int max) {
  return {column, TCellCheck::IntegerIn, code, code, min, max};
}
// For the checks that read no bounds (IconFile, Integer and ColorCode), so Min and Max stay 0.
TCellTest Simple(int column, TCellCheck check, int code) { return {column, check, code, code, 0, 0}; }

QList<TImportColumn> SameWidth(const QStringList& titles) {
  QList<TImportColumn> columns;
  for (const QString& title : titles) columns.append({title, 120});
  return columns;
}

// The one kind whose tests address columns by the placemarkcol names, so the order of Columns must
// follow that enum: Icon is 3 there and the fourth title here.
TImportKindInfo Placemarks() {
  TImportKindInfo info;
  info.Kind = TImportKind::Placemark;
  info.Caption = QStringLiteral("Bulk Input/Import Placemark using Latitude and Longitude");
  info.StyleTitle = QStringLiteral("1. Define Placemark Style");
  info.Columns = {
      {QStringLiteral("Placemark Name"), 120},          {QStringLiteral("Latitude"), 60},
      {QStringLiteral("Longitude"), 60},                {QStringLiteral("Icon"), 150},
      {QStringLiteral("Icon Size (%)"), 100},           {QStringLiteral("Icon Angle"), 100},
      {QStringLiteral("Placemark Label"), 180},         {QStringLiteral("MO - Tooltip Description"), 180},
      {QStringLiteral("MO - InfoBox Description"), 180}, {QStringLiteral("MO - InfoBox Image"), 180},
      {QStringLiteral("MO - InfoBox Anchor"), 150},     {QStringLiteral("MC - Url"), 180},
      {QStringLiteral("MC - Url Target"), 180},         {QStringLiteral("MC - InfoBox Description"), 180},
      {QStringLiteral("MC - InfoBox Image"), 180},      {QStringLiteral("MC - InfoBox Anchor"), 150},
      {QStringLiteral("Category ID"), 150},
  };
  using namespace placemarkcol;
  // The icon test must stay ahead of Scale and Angle, because ValidateGrid overwrites those two
  // cells once an icon that takes neither has passed. Placed after them, it would let a size of
  // "abc" fail with code 5 although the icon ignores its size.
  info.Tests = {
      Lat(Latitude),
      Long(Longitude),
      Simple(Icon, TCellCheck::IconFile, 3),
      {OverAnchor, TCellCheck::MouseOverAnchor, 4, 4, 0, 9},
      {ClickAnchor, TCellCheck::ClickAnchor, 4, 4, 0, 9},
      Simple(Scale, TCellCheck::Integer, 5),
      Simple(Angle, TCellCheck::Integer, 5),
      Choice(Category, 6, 0, 20),
  };
  // An anchor of "12" fails with code 4 and so shows the anchor text at index 4. The two anchor
  // tests share that entry, as Scale and Angle share entry 5.
  info.Messages = {
      QString(), kFloatMessage, kLongLatMessage,
      QStringLiteral("The selected cell do not contain a valid icon path!"),
      QStringLiteral("The anchor value is invalid, the anchor should be in between 0-9!"),
      kIntegerMessage, kCategoryMessage,
  };
  info.SampleSuffix = QStringLiteral("_point.txt");
  info.ExportFileName = QStringLiteral("LongLatPoint.txt");
  return info;
}

TImportKindInfo Lines() {
  TImportKindInfo info;
  info.Kind = TImportKind::Line;
  info.Caption = QStringLiteral("Bulk Input/Import Line using Latitude and Longitude");
  info.StyleTitle = QStringLiteral("1. Line Style Reference");
  info.Columns = SameWidth({"Line Name", "Latitude (Start)", "Longitude (Start)", "Latitude (End)",
                            "Longitude (End)", "Line Style", "Line Color", "Line Thickness", "Line Opacity",
                            "Start Symbol", "End Symbol", "Url", "Url Target", "Tooltip", "Start Symbol Position",
                            "End Symbol Position", "Category ID"});
  // Columns by position: 1 to 4 are the start and end coordinates, 9 and 10 the symbols, 14 and 15
  // the symbol positions. Name, Url, Url Target and Tooltip (0, 11, 12, 13) have no test, so any
  // text passes there. LineOfRow reads the same numbers and must follow a change of the columns.
  info.Tests = {
      Lat(1), Long(2), Lat(3), Long(4),
      Choice(5, 3, 1, 5),
      Simple(6, TCellCheck::ColorCode, 4),
      Choice(7, 5, 1, 6),
      IntegerIn(8, 6, 0, 100),
      Choice(9, 7, 1, 4), Choice(10, 7, 1, 4),
      IntegerIn(14, 8, 0, 99), IntegerIn(15, 8, 0, 99),
      Choice(16, 9, 0, 20),
  };
  // The line style text takes index 3, which puts color at 4 and category at 9. Other kinds give
  // these messages other codes, so a code has a meaning only together with its kind.
  info.Messages = {
      QString(), kFloatMessage, kLongLatMessage,
      QStringLiteral("The line style value is invalid, the line style should be in between 1-5!"),
      kColorMessage, kThicknessMessage, kOpacityMessage, kSymbolMessage,
      QStringLiteral("The symbol position should be a integer value from 0-99!"),
      kCategoryMessage,
  };
  info.SampleSuffix = QStringLiteral("_line.txt");
  info.ExportFileName = QStringLiteral("LongLatLine.txt");
  return info;
}

TImportKindInfo Curves() {
  TImportKindInfo info;
  info.Kind = TImportKind::Curve;
  info.Caption = QStringLiteral("Bulk Input/Import Curve Line using Latitude and Longitude");
  info.StyleTitle = QStringLiteral("1. Curve Line Style Reference");
  info.Columns = SameWidth({"Curve Name", "Latitude (Start)", "Longitude (Start)", "Latitude (End)",
                            "Longitude (End)", "Latitude (Curvature)", "Longitude (Curvature)", "Line Color",
                            "Line Thickness", "Line Opacity", "Start Symbol", "End Symbol", "Url", "Url Target",
                            "Tooltip", "Start Symbol Position", "End Symbol Position", "Category ID"});
  // The curvature point at 5 and 6 replaces the line style column, so color and what follows sit
  // one column further than in Lines: color at 7 instead of 6, category at 17 instead of 16.
  // CurveOfRow relies on these positions.
  info.Tests = {
      Lat(1), Long(2), Lat(3), Long(4), Lat(5), Long(6),
      Simple(7, TCellCheck::ColorCode, 3),
      Choice(8, 4, 1, 6),
      IntegerIn(9, 5, 0, 100),
      Choice(10, 6, 1, 4), Choice(11, 6, 1, 4),
      IntegerIn(15, 7, 0, 99), IntegerIn(16, 7, 0, 99),
      Choice(17, 8, 0, 20),
  };
  // A thickness of "9" fails Choice(8, 4, 1, 6) with code 4, which is the thickness text here but
  // the color text in Lines.
  info.Messages = {
      QString(), kFloatMessage, kLongLatMessage, kColorMessage, kThicknessMessage, kOpacityMessage, kSymbolMessage,
      QStringLiteral("The symbol position should be an integer value in between 0-99!"),
      kCategoryMessage,
  };
  info.SampleSuffix = QStringLiteral("_curve.txt");
  info.ExportFileName = QStringLiteral("LongLatCurve.txt");
  return info;
}

TImportKindInfo TextLabels() {
  TImportKindInfo info;
  info.Kind = TImportKind::TextLabel;
  info.Caption = QStringLiteral("Bulk Input/Import Label using Latitude and Longitude");
  info.StyleTitle = QStringLiteral("1. Label Style Reference");
  info.Columns = SameWidth({"Label Name", "Latitude", "Longitude", "Label Text", "With Background",
                            "Background Color", "Background Opacity", "Label Width", "Position Center",
                            "Category ID"});
  // With Background (4) and Position Center (8) have no test, as TextLabelOfRow gives a meaning to
  // any text in them. The width at 7 must be a whole number but has no range.
  info.Tests = {
      Lat(1), Long(2),
      Simple(5, TCellCheck::ColorCode, 3),
      IntegerIn(6, 4, 0, 100),
      Simple(7, TCellCheck::Integer, 5),
      Choice(9, 6, 0, 20),
  };
  info.Messages = {QString(), kFloatMessage, kLongLatMessage, kColorMessage, kOpacityMessage, kIntegerMessage,
                   kCategoryMessage};
  info.SampleSuffix = QStringLiteral("_label.txt");
  info.ExportFileName = QStringLiteral("LongLatTxtLabel.txt");
  return info;
}

}  // namespace

// The table lives until the program ends, so callers may keep the reference. The kind indexes the
// array unchecked and must be one of the four enum values.
const TImportKindInfo& ImportKindInfo(TImportKind kind) {
  // Built on the first call, in the order of the enum's numbers: Curve is 2 and takes the third
  // entry. A new kind needs its function at the matching place and a higher kImportKindCount.
  static const TImportKindInfo kinds[kImportKindCount] = {Placemarks(), Lines(), Curves(), TextLabels()};
  return kinds[int(kind)];
}

QStringList ImportColumnTitles(const TImportKindInfo& info) {
  QStringList titles;
  for (const TImportColumn& column : info.Columns) titles.append(column.Title);
  return titles;
}

QList<int> ImportColumnWidths(const TImportKindInfo& info) {
  QList<int> widths;
  for (const TImportColumn& column : info.Columns) widths.append(column.Width);
  return widths;
}

QString ArrowTypeOfSymbol(const QString& symbol) {
  static const char* const words[] = {"none", "filltri", "twoline", "dots"};
  bool ok = false;
  const int n = symbol.trimmed().toInt(&ok);
  // "2" takes words[1], "filltri"; a text that is no number leaves ok false and gives "none", as
  // does a number outside 1 to 4.
  return ok && n >= 1 && n <= 4 ? QLatin1String(words[n - 1]) : QStringLiteral("none");
}
