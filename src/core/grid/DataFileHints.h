#pragma once
// What the table commands tell the user beyond pass or fail, so that a file
// saved by a spreadsheet in the wrong form can be put right: a file in UTF-8,
// a file whose cells are wrapped in quotes, the first line where the data and
// the table part, and how many lines a take-over used.
//
// The grid data text has no quoting: a cell is the text between two TABs. A
// spreadsheet that saves with a text delimiter wraps cells in double quotes
// and doubles the quotes inside ("AF", "<a href=""x"">"); such cells are
// still taken as they stand, and the user is told once.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "core/grid/GridDataText.h"

// The rows of a table with one row per item as the readers hold text against
// them: the key of every grid row as the grid holds it, the title row first
// (so there is one key per grid row), and the cell of a line that holds the
// key.
struct TGridKeys {
  QStringList Keys;
  int KeyCell = 0;
  int RowCount() const { return int(Keys.size()); }
};

// Wrapped in double quotes, with every quote inside doubled: a cell as a
// spreadsheet writes it with the text delimiter ".
bool LooksQuotedCell(const QString& cell);

// A cell of the data: its line and column counted from 1, and its text.
struct TGridCellAt {
  int Line = 0;  // 0: none
  int Column = 0;
  QString Text;
  bool Found() const { return Line > 0; }
};
// The first cell, line by line and the title line included, that looks quoted.
TGridCellAt FirstQuotedCell(const TGridRows& lines);

// Bytes without the mark FF FE that are UTF-8 text: the UTF-8 mark EF BB BF,
// or any non-empty text that is valid UTF-8 and holds no NUL.
bool LooksUtf8(const QByteArray& bytes);

// The index of the first line whose key cell is not the key of the grid row
// of the same index (the title line is not compared); when every line that
// both have agrees, the index just past the shorter of the two. `keys` are
// as the text's writer puts them out (GridKeysAsWritten).
int FirstDifferingLine(const TGridRows& lines, const TGridKeys& table);

// The refusal of a file without the mark FF FE: the fixed text, and for UTF-8
// text that it must be saved as Unicode (UTF-16), and how.
QString NotUnicodeFileMessage(const QByteArray& bytes);
// The refusal of text whose number of lines is not the table's: the fixed
// text, both counts and the first line that differs (`lines` holds the cells
// of every line of the text).
QString RowCountMessage(TGridSource source, const TGridRows& lines, const TGridKeys& table);
// The warning for text with a quoted cell: where, what it holds, that cells
// are taken as they stand, and how to save the file without quotes.
QString QuotedCellWarning(const TGridCellAt& cell);
// What a take-over of `lines` (the title line first) into a table did:
// "The data is updated successfully!" and how many data lines were taken;
// when none was taken, that nothing changed and what the first data line
// names in `keyCell`.
QString TakenLinesMessage(int taken, const TGridRows& lines, int keyCell);
