#pragma once
// The four latitude/longitude imports as tables: per kind its columns with
// titles and widths, the checks of a row in the order they run, the error
// code of each check and its message, and the names that the dialog, the
// data-file chooser and the export use.

#include <QList>
#include <QString>

// The data kind of the chooser; the numbers are those of `DataKind`.
enum class TImportKind { Placemark = 0, Line = 1, Curve = 2, TextLabel = 3 };
constexpr int kImportKindCount = 4;

enum class TCellCheck {
  Latitude,         // a decimal (Code), from -90 to 90 (RangeCode)
  Longitude,        // a decimal (Code), from -180 to 180 (RangeCode)
  Choice,           // one of the texts "Min" to "Max" (Code)
  ColorCode,        // "#RRGGBB" (Code)
  IntegerIn,        // a whole number (Code) from Min to Max (Code)
  Integer,          // a whole number of any value (Code)
  IconFile,         // an icon of the project (Code)
  MouseOverAnchor,  // with a mouse-over info box only: one of "0" to "9" (Code)
  ClickAnchor,      // with a click info box only: one of "0" to "9" (Code)
};

struct TCellTest {
  int Column = 0;
  TCellCheck Check = TCellCheck::Integer;
  int Code = 0;
  int RangeCode = 0;
  int Min = 0;
  int Max = 0;
};

struct TImportColumn {
  QString Title;
  int Width = 120;
};

struct TImportKindInfo {
  TImportKind Kind = TImportKind::Placemark;
  QString Caption;
  QString StyleTitle;  // the first header panel
  QList<TImportColumn> Columns;
  QList<TCellTest> Tests;  // in the order they run on a row
  QList<QString> Messages;  // by code; entry 0 is empty
  QString SampleSuffix;     // the samples' file names end with it
  QString ExportFileName;
};

const TImportKindInfo& ImportKindInfo(TImportKind kind);
QStringList ImportColumnTitles(const TImportKindInfo& info);
QList<int> ImportColumnWidths(const TImportKindInfo& info);

// The symbol columns' words: 1 "none", 2 "filltri", 3 "twoline", 4 "dots".
QString ArrowTypeOfSymbol(const QString& symbol);

// Columns of the placemark import that the style panel and the writer use.
namespace placemarkcol {
enum : int {
  Name, Latitude, Longitude, Icon, Scale, Angle, Label, Tooltip, OverText, OverImage, OverAnchor,
  Url, UrlTarget, ClickText, ClickImage, ClickAnchor, Category,
};
}
