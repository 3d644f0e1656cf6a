#pragma once
// The rows of a TTextGrid as a table model: the data rows are the model's
// rows, the title row is its horizontal header. Every change of the rows goes
// through the model, so the views follow; loads arrive in one batch, so a
// hundred thousand rows cost one insertion and no item per cell.

#include <QAbstractTableModel>
#include <QColor>
#include <QMap>

#include "core/grid/TextGrid.h"

class TGridRowModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  explicit TGridRowModel(const QStringList& titles, QObject* parent = nullptr);

  const TTextGrid& Grid() const { return grid_; }

  // The grid's rows are numbered as the table numbers them: row 0 holds the
  // titles, data row r is model row r - 1.
  static int GridRow(const QModelIndex& index) { return index.row() + 1; }
  QModelIndex CellIndex(int gridRow, int column) const { return index(gridRow - 1, column); }

  void SetCell(int gridRow, int column, const QString& text);
  void AddRow();
  void DeleteRow(int gridRow);
  void Clear();
  void NormalizeCells();
  void Load(QList<QStringList> rows, TLoadMode mode);
  // The data rows of a table with one row per item; the same number of rows
  // keeps the view where it is.
  void SetItemRows(QList<QStringList> rows);
  // Any change of cells made directly on the grid (the number of rows stays).
  void ChangeCells(const std::function<void(TTextGrid&)>& change);

  // The text colour of a column's data cells (titles keep theirs).
  void SetColumnColor(int column, const QColor& color) { columnColors_[column] = color; }
  // Columns whose cells the user cannot edit in place.
  void SetReadOnlyColumn(int column, bool readOnly = true);

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

 private:
  void RowsChanged(int firstGridRow, int lastGridRow);
  TTextGrid grid_;
  QMap<int, QColor> columnColors_;
  QList<int> readOnlyColumns_;
};
