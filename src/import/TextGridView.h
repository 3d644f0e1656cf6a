#pragma once
// The table in which the user types, pastes and imports rows (a string grid
// with a fixed title row): a view over a TGridRowModel, cells edited in
// place, rows 17 pixels high, the titles in bold.
//
// Keys, while no cell is being edited: Ctrl+V puts the trimmed clipboard text
// into the current cell, Ctrl+C puts the current cell's trimmed text on the
// clipboard. Enter (also the one that ends an edit) moves to the cell below,
// unless on the last row.
//
// Enter in a cell's editor ends the edit from the event loop. A key, click or
// close handled before that (typed ahead) may end the same edit first; the
// late end is then dropped, so it neither commits nor moves again.

#include <QTableView>

class TGridCellDelegate;
class TGridRowModel;

class TTextGridView : public QTableView {
  Q_OBJECT

 public:
  static constexpr int kRowHeight = 17;

  TTextGridView(TGridRowModel* rows, QWidget* parent = nullptr);

  TGridRowModel* Rows() const { return rows_; }
  void SetColumnWidths(const QList<int>& widths);

  // The current cell in grid numbers (data rows from 1); row 1, column 0
  // when there is none.
  int CurrentGridRow() const;
  int CurrentColumn() const;
  // Makes the cell current and selected, scrolls it into view and gives the
  // table the focus: where a failed check leaves the user.
  void SelectCell(int gridRow, int column);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void commitData(QWidget* editor) override;
  void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;

 private:
  void MoveDown();
  TGridRowModel* rows_;
  TGridCellDelegate* cells_;
};
