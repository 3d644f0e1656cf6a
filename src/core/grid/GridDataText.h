#pragma once
// The text in which tables with one row per item (major cities, the region
// table, heat-map values, the imports) travel to and from the clipboard and
// data files: cells separated by TAB, every row followed by CR LF, the column
// titles first. Files are UTF-16LE with the byte-order mark FF FE; the
// clipboard carries the same text without the mark.
//
// Writers put a cell out so that it reads back as one cell: a TAB becomes
// four blanks, a line feed "<br>", a carriage return is dropped; quotes stay.
// Readers never unquote: a cell is the text between two TABs.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// Rows of cells; row 0 holds the column titles.
using TGridRows = QList<QStringList>;

// A cell as every writer puts it out: TAB -> four blanks, LF -> "<br>", CR dropped.
QString GridCellText(const QString& cell);
// The text without its trailing blanks and control characters.
QString GridRightTrim(const QString& text);

// Clipboard text: every cell right-trimmed (then written as above), TAB
// between cells, CR LF after every row.
QString GridClipboardText(const TGridRows& rows);
// File bytes: FF FE, then every cell untrimmed (written as above) in UTF-16LE,
// TAB between cells, CR LF after every row, the last one too.
QByteArray GridFileBytes(const TGridRows& rows);

// False when the bytes do not start with FF FE (also when fewer than two);
// otherwise `text` holds every UTF-16LE code unit after the mark, a single
// byte left at the end ignored.
bool DecodeGridFile(const QByteArray& bytes, QString& text);
// The lines of a file's text. A text holding CR LF is cut at CR LF only, a
// lone CR or LF staying in its line; a text holding no CR LF at all is cut at
// LF, as spreadsheet programs on Linux save "Unicode text". A final line end
// adds no empty line; two in a row give an empty line.
QStringList GridFileLines(const QString& text);
// The cells of every line of a file's bytes, as GridFileLines and then
// GridCells give them from DecodeGridFile's text, decoded straight from the
// bytes a line at a time, so that the text is never held whole beside its
// cells. False, with no lines, when the bytes do not start with FF FE.
bool GridFileCells(const QByteArray& bytes, TGridRows& lines);
// The lines of clipboard text: cut at CR LF, CR, LF or the line separator
// U+2028, as programs put text there with any of them; a final line break
// adds no empty line.
QStringList GridClipboardLines(const QString& text);
// The cells of a line: k TABs give k + 1 cells; an empty line gives none.
QStringList GridCells(const QString& line);

enum class TGridShape {
  Ok,
  RowCount,     // the number of lines is not the grid's number of rows
  ColumnCount,  // a line has not as many cells as the grid has columns
  NotUnicode,   // a file without the byte-order mark FF FE
};

struct TGridText {
  TGridShape Shape = TGridShape::Ok;
  // The cells of every line, the title line first: when Ok, and when the
  // number of lines is wrong (to show where the text and the grid part).
  TGridRows Lines;
};

// A data file for a grid of `rows` rows (title row included) and `columns`
// columns: the mark, then exactly `rows` lines (GridFileLines: CR LF, or LF
// in a file without any CR LF), each of exactly `columns` cells, the title
// line too. A single byte left at the end is ignored.
TGridText ReadGridFile(const QByteArray& bytes, int rows, int columns);
// Clipboard text for the same grid: exactly `rows` lines; every line but the
// title line of exactly `columns` cells.
TGridText ReadGridClipboard(const QString& text, int rows, int columns);

// The message for a failed check. Files say "colums", as they always have;
// the clipboard says "columns".
enum class TGridSource { File, Clipboard };
QString GridShapeMessage(TGridShape shape, TGridSource source);

// Taking data lines over. For each data line (the title line skipped), in
// order, the grid rows whose key equals the line's cell `keyCell` exactly
// (letter case counts): the first such row, or every such row. A line
// without that cell or whose key matches no row is skipped. `keys` holds one
// key per grid row, the title row first; row 0 never matches. The keys are
// indexed once, so the time grows with rows plus lines.
enum class TGridMatch { First, All };
struct TGridLineMatch {
  int Row = 0;   // grid row
  int Line = 0;  // line of the text
};
QList<TGridLineMatch> GridMatchLines(const QStringList& keys, const TGridRows& lines, int keyCell,
                                     TGridMatch match);

// The keys of grid rows as a text written by `source`'s writer holds them
// (GridCellText; right-trimmed first for the clipboard), so that rows whose
// key holds a TAB or a line break are found again in that text.
QStringList GridKeysAsWritten(const QStringList& keys, TGridSource source);

// A file name typed in the save dialog: ".txt" added when it has no extension.
QString GridFileNameWithExtension(const QString& fileName);
