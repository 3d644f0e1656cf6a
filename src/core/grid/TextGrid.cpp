/*
 * Keeps a table as a list of rows whose front is the title row; its length is the column count
 * that empty, imported and item rows are made to fit. An import takes two steps: RowsOfLines
 * shapes checked lines into data rows without touching the table, then Load replaces or extends
 * the data rows with them. NormalizeCells rewrites cells in place and reports the changed rows in
 * ascending order.
 */
#include "core/grid/TextGrid.h"

#include "core/grid/CellRules.h"
#include "core/grid/GridDataText.h"

namespace {

bool HasBreakOrTab(const QString& cell) {
  for (QChar c : cell)
    if (c == QLatin1Char('\r') || c == QLatin1Char('\n') || c == QLatin1Char('\t')) return true;
  return false;
}

}  // namespace

TTextGrid::TTextGrid(const QStringList& titles) {
  // The titles go in first because EmptyRow takes its length from the front row.
  rows_.append(titles);
  rows_.append(EmptyRow());
}

QStringList TTextGrid::EmptyRow() const {
  QStringList row;
  row.resize(ColumnCount());
  return row;
}

bool TTextGrid::IsBlankRow(int row) const {
  for (const QString& cell : rows_.at(row))
    if (!CellTrim(cell).isEmpty()) return false;
  return true;
}

// The count is tested first, so row 1 is not read in a table without data rows.
bool TTextGrid::IsEmpty() const { return DataRowCount() == 1 && IsBlankRow(1); }

void TTextGrid::AddRow() { rows_.append(EmptyRow()); }

void TTextGrid::DeleteRow(int row) {
  if (row < 1 || row >= RowCount()) return;
  if (DataRowCount() > 1)
    rows_.removeAt(row);
  else
    rows_[row] = EmptyRow();
}

void TTextGrid::Clear() {
  rows_.resize(1);
  rows_.append(EmptyRow());
}

QList<int> TTextGrid::NormalizeCells() {
  QList<int> changed;
  for (int r = 1; r < RowCount(); ++r) {
    bool rowChanged = false;
    for (QString& cell : rows_[r]) {
      if (!HasBreakOrTab(cell)) continue;
      // Trimming comes before the replacement: "a" followed by TAB and LF becomes "a", where the
      // other order would leave "a", four blanks and "<br>".
      const QString text = GridCellText(GridRightTrim(cell));
      if (text != cell) {
        cell = text;
        rowChanged = true;
      }
    }
    if (rowChanged) changed.append(r);
  }
  // Without data rows the last row is the title row, whose last title must not be trimmed.
  if (DataRowCount() == 0) return changed;
  QString& last = rows_.last().last();
  const QString trimmed = GridRightTrim(last);
  if (trimmed.size() != last.size()) {
    last = trimmed;
    // The loop adds rows in ascending order, so a look at the final entry is enough to avoid
    // listing the last row twice.
    if (changed.isEmpty() || changed.last() != RowCount() - 1) changed.append(RowCount() - 1);
  }
  return changed;
}

QList<QStringList> TTextGrid::RowsOfLines(const QList<QStringList>& lines, TCellClean clean,
                                          const std::function<void(int)>& progress) const {
  QList<QStringList> rows;
  rows.reserve(lines.size() > 1 ? lines.size() - 1 : 0);
  const int columns = ColumnCount();
  for (qsizetype i = 1; i < lines.size(); ++i) {
    const QStringList& values = lines.at(i);
    QStringList row;
    row.reserve(columns);
    for (int c = 0; c < columns; ++c) {
      // A line shorter than the table yields an empty string here; cells beyond the column count
      // are never read.
      const QString value = values.value(c);
      row.append(clean == TCellClean::Trim ? CellTrim(value) : GridRightTrim(value));
    }
    rows.append(std::move(row));
    if (progress) progress(int(i));
  }
  return rows;
}

QList<QStringList> TTextGrid::RowsOfLines(QList<QStringList>&& lines, TCellClean clean,
                                          const std::function<void(int)>& progress) const {
  QList<QStringList> rows = std::move(lines);
  if (rows.isEmpty()) return rows;
  rows.removeFirst();
  const int columns = ColumnCount();
  for (qsizetype i = 0; i < rows.size(); ++i) {
    QStringList& row = rows[i];
    row.resize(columns);
    for (QString& cell : row) {
      const QString value = clean == TCellClean::Trim ? CellTrim(cell) : GridRightTrim(cell);
      // Cleaning can only shorten a cell, so equal sizes mean equal text and the cell is left
      // alone.
      if (value.size() != cell.size()) cell = value;
    }
    if (progress) progress(int(i + 1));
  }
  return rows;
}

// Rows go in as they come, so they must already have the column count, as those from RowsOfLines
// do.
void TTextGrid::Load(QList<QStringList> rows, TLoadMode mode) {
  if (rows.isEmpty()) return;
  if (mode == TLoadMode::Overwrite) {
    // The titles are copied over before the assignment below discards the old rows.
    rows.prepend(rows_.front());
    rows_ = std::move(rows);
  } else {
    rows_.append(std::move(rows));
  }
}

void TTextGrid::SetItemRows(QList<QStringList> rows) {
  for (QStringList& row : rows) row.resize(ColumnCount());
  rows.prepend(rows_.front());
  rows_ = std::move(rows);
}

QStringList TTextGrid::Column(int column) const {
  QStringList cells;
  cells.reserve(rows_.size());
  for (const QStringList& row : rows_) cells << row.value(column);
  return cells;
}
