/*
 * Pairs each edit of a text grid with the notice Qt's views need. Changes in the number of rows
 * stand between begin and end calls, which must name the affected model rows before the grid
 * changes; changes of cells alone are announced afterwards by dataChanged. Callers count in grid
 * rows, one higher than model rows, and CellIndex and GridRow convert between the two.
 */
#include "import/GridRowModel.h"

TGridRowModel::TGridRowModel(const QStringList& titles, QObject* parent)
    : QAbstractTableModel(parent), grid_(titles) {}

void TGridRowModel::SetCell(int gridRow, int column, const QString& text) {
  // Unchanged text is not announced, so the views do no needless work.
  if (grid_.Cell(gridRow, column) == text) return;
  grid_.SetCell(gridRow, column, text);
  const QModelIndex cell = CellIndex(gridRow, column);
  emit dataChanged(cell, cell);
}

void TGridRowModel::AddRow() {
  const int row = grid_.DataRowCount();
  beginInsertRows(QModelIndex(), row, row);
  grid_.AddRow();
  endInsertRows();
}

void TGridRowModel::DeleteRow(int gridRow) {
  if (gridRow < 1 || gridRow >= grid_.RowCount()) return;
  // Grid row 1 is model row 0, hence the - 1. The last data row is announced as changed, not
  // removed, which relies on the grid keeping that row.
  if (grid_.DataRowCount() > 1) {
    beginRemoveRows(QModelIndex(), gridRow - 1, gridRow - 1);
    grid_.DeleteRow(gridRow);
    endRemoveRows();
  } else {
    grid_.DeleteRow(gridRow);
    RowsChanged(gridRow, gridRow);
  }
}

void TGridRowModel::Clear() {
  beginResetModel();
  grid_.Clear();
  endResetModel();
}

void TGridRowModel::NormalizeCells() {
  const QList<int> changed = grid_.NormalizeCells();
  // Announces one span from the first listed row to the last, untouched rows between them
  // included; the list has to be in ascending order for that.
  if (!changed.isEmpty()) RowsChanged(changed.front(), changed.back());
}

void TGridRowModel::Load(QList<QStringList> rows, TLoadMode mode) {
  // No rows means no change, in Overwrite mode too: the old rows stay.
  if (rows.isEmpty()) return;
  if (mode == TLoadMode::Overwrite) {
    beginResetModel();
    grid_.Load(std::move(rows), mode);
    endResetModel();
  } else {
    const int first = grid_.DataRowCount();
    // With 5 data rows present and 3 loaded, the new ones are model rows 5 to 7. The size is read
    // here because the move below gives the list away.
    beginInsertRows(QModelIndex(), first, first + int(rows.size()) - 1);
    grid_.Load(std::move(rows), mode);
    endInsertRows();
  }
}

void TGridRowModel::SetItemRows(QList<QStringList> rows) {
  // With an equal count only the cells are announced as changed; a reset would make the views drop
  // their selection and current cell.
  if (rows.size() == grid_.DataRowCount()) {
    grid_.SetItemRows(std::move(rows));
    if (grid_.DataRowCount() > 0) RowsChanged(1, grid_.DataRowCount());
    return;
  }
  beginResetModel();
  grid_.SetItemRows(std::move(rows));
  endResetModel();
}

void TGridRowModel::ChangeCells(const std::function<void(TTextGrid&)>& change) {
  change(grid_);
  // Announces all data rows, since `change` does not tell which cells it touched. It must not add
  // or remove rows, as no insertion or removal is announced.
  if (grid_.DataRowCount() > 0) RowsChanged(1, grid_.DataRowCount());
}

void TGridRowModel::SetReadOnlyColumn(int column, bool readOnly) {
  // Removing the column first keeps it in the list at most once, however often it is set.
  readOnlyColumns_.removeAll(column);
  if (readOnly) readOnlyColumns_.append(column);
}

void TGridRowModel::RowsChanged(int firstGridRow, int lastGridRow) {
  emit dataChanged(CellIndex(firstGridRow, 0), CellIndex(lastGridRow, grid_.ColumnCount() - 1));
}

int TGridRowModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : grid_.DataRowCount();
}

int TGridRowModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : grid_.ColumnCount();
}

QVariant TGridRowModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
      return grid_.Cell(GridRow(index), index.column());
    case Qt::ForegroundRole: {
      const auto it = columnColors_.constFind(index.column());
      return it == columnColors_.constEnd() ? QVariant() : QVariant(*it);
    }
    default:
      return {};
  }
}

bool TGridRowModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  // Only the edit role is taken. Text equal to the old still returns true, as the edit was
  // accepted.
  if (!index.isValid() || role != Qt::EditRole) return false;
  SetCell(GridRow(index), index.column(), value.toString());
  return true;
}

QVariant TGridRowModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || section < 0 || section >= grid_.ColumnCount()) return {};
  return role == Qt::DisplayRole ? QVariant(grid_.Titles().at(section)) : QVariant();
}

Qt::ItemFlags TGridRowModel::flags(const QModelIndex& index) const {
  Qt::ItemFlags flags = QAbstractTableModel::flags(index);
  if (index.isValid() && !readOnlyColumns_.contains(index.column())) flags |= Qt::ItemIsEditable;
  return flags;
}
