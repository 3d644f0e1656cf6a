#pragma once
// The rows of a table that the user fills by typing, pasting or importing a
// data file: row 0 holds the column titles, every other row is a data row,
// and every row has the table's fixed number of cells. There is always at
// least one data row, except in tables with one row per item.

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// How the values of a loaded line are cleaned before they go into cells.
enum class TCellClean {
  Trim,       // both ends (the clipboard)
  TrimRight,  // the end only (data files)
};

// How loaded rows meet the rows already there.
enum class TLoadMode {
  Overwrite,  // the loaded rows replace every data row
  Append,     // the loaded rows follow the existing ones, blank rows included
};

class TTextGrid {
 public:
  // A table with these column titles and one empty data row.
  explicit TTextGrid(const QStringList& titles);

  int ColumnCount() const { return int(rows_.front().size()); }
  // Rows including the title row.
  int RowCount() const { return int(rows_.size()); }
  int DataRowCount() const { return RowCount() - 1; }
  const QStringList& Titles() const { return rows_.front(); }
  const QStringList& Row(int row) const { return rows_.at(row); }
  const QString& Cell(int row, int column) const { return rows_.at(row).at(column); }
  void SetCell(int row, int column, const QString& text) { rows_[row][column] = text; }
  // Every row, the title row first, as copy and export put them out.
  const QList<QStringList>& Rows() const { return rows_; }
  // The cell of every row in `column`, the title row first.
  QStringList Column(int column) const;

  // A data row whose cells are all empty once trimmed.
  bool IsBlankRow(int row) const;
  // Exactly one data row and it is blank: rows are loaded over it without a question.
  bool IsEmpty() const;

  // "New": one empty data row at the end.
  void AddRow();
  // "Delete": with more than one data row the row goes and those below move
  // up; the only data row is emptied instead.
  void DeleteRow(int row);
  // "Delete All": one empty data row.
  void Clear();

  // Run before every check, copy and export: a cell holding a CR, an LF or a
  // TAB is trimmed on the right, then each TAB becomes four blanks, each LF
  // "<br>" and each CR is dropped; then the last cell of the last data row is
  // trimmed on the right. Returns the rows in which a cell changed.
  QList<int> NormalizeCells();

  // Data rows from the lines of a checked text (line 0, the titles, skipped):
  // each line's values cleaned, cut or filled with empty cells to the
  // column count. `progress` is told how many lines are done.
  QList<QStringList> RowsOfLines(const QList<QStringList>& lines, TCellClean clean,
                                 const std::function<void(int)>& progress = {}) const;
  // The same from lines that are no longer needed: their cells become the
  // rows' cells, so a large file's values are held once.
  QList<QStringList> RowsOfLines(QList<QStringList>&& lines, TCellClean clean,
                                 const std::function<void(int)>& progress = {}) const;
  // Puts loaded data rows in. Nothing happens for no rows.
  void Load(QList<QStringList> rows, TLoadMode mode);

  // Tables with one row per item (regions, heat values): the data rows
  // become exactly `rows`, each cut or filled to the column count. None is
  // allowed there, for a map without regions.
  void SetItemRows(QList<QStringList> rows);

 private:
  QStringList EmptyRow() const;
  QList<QStringList> rows_;
};
