/*
 * Shows a TGridRowModel as a table with in-place editing and adds clipboard keys and an Enter that
 * walks down a column. Keys reach keyPressEvent while no cell is edited; the end of an edit
 * arrives through commitData and closeEditor. Both first ask the delegate whether that editor was
 * already ended, since Qt can deliver a second end for the same editor before it is deleted.
 * Callers count data rows from 1, the model from 0, and GridRow and CellIndex convert between
 * them.
 */
#include "import/TextGridView.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPointer>
#include <QStyledItemDelegate>

#include <algorithm>

#include "core/grid/CellRules.h"
#include "import/GridRowModel.h"

// The cells' delegate, which remembers the editors whose edit has ended until
// they are gone: an end of edit that reaches the view after that is late.
class TGridCellDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  bool Ended(const QWidget* editor) const {
    return editor && std::any_of(ended_.cbegin(), ended_.cend(),
                                 [editor](const QPointer<QWidget>& e) { return e == editor; });
  }

  void destroyEditor(QWidget* editor, const QModelIndex& index) const override {
    // The base class deletes the editor later, from the event loop, so it can still send signals
    // after this call. The QPointers turn null once it is gone, which lets them be dropped here
    // and keeps a new editor at the same address from being taken for an ended one.
    ended_.removeIf([](const QPointer<QWidget>& e) { return e.isNull(); });
    ended_.append(editor);
    QStyledItemDelegate::destroyEditor(editor, index);
  }

 private:
  mutable QList<QPointer<QWidget>> ended_;
};

TTextGridView::TTextGridView(TGridRowModel* rows, QWidget* parent)
    : QTableView(parent), rows_(rows), cells_(new TGridCellDelegate(this)) {
  setItemDelegate(cells_);
  setModel(rows_);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setSelectionBehavior(QAbstractItemView::SelectItems);
  setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                  QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
  setWordWrap(false);
  verticalHeader()->hide();
  // Fixed heights: the view never measures a row, whatever the number of rows.
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  // The minimum comes first because a style's own minimum may exceed 17 pixels and would limit the
  // default size set next.
  verticalHeader()->setMinimumSectionSize(kRowHeight);
  verticalHeader()->setDefaultSectionSize(kRowHeight);
  horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  horizontalHeader()->setHighlightSections(false);
  QFont bold = horizontalHeader()->font();
  bold.setBold(true);
  horizontalHeader()->setFont(bold);
  setCurrentIndex(rows_->index(0, 0));
}

void TTextGridView::SetColumnWidths(const QList<int>& widths) {
  for (int c = 0; c < widths.size(); ++c) setColumnWidth(c, widths.at(c));
}

int TTextGridView::CurrentGridRow() const {
  const QModelIndex current = currentIndex();
  return current.isValid() ? TGridRowModel::GridRow(current) : 1;
}

int TTextGridView::CurrentColumn() const {
  const QModelIndex current = currentIndex();
  return current.isValid() ? current.column() : 0;
}

void TTextGridView::SelectCell(int gridRow, int column) {
  const QModelIndex cell = rows_->CellIndex(gridRow, column);
  setCurrentIndex(cell);
  selectionModel()->select(cell, QItemSelectionModel::ClearAndSelect);
  scrollTo(cell);
  setFocus(Qt::OtherFocusReason);
}

void TTextGridView::keyPressEvent(QKeyEvent* event) {
  const QModelIndex current = currentIndex();
  // The modifiers must be exactly Ctrl, so Ctrl+Shift+V goes to the base class. Returning after a
  // copy also keeps the base class's own copy from replacing the trimmed text.
  if (state() != EditingState && current.isValid() && event->modifiers() == Qt::ControlModifier) {
    if (event->key() == Qt::Key_V) {
      rows_->SetCell(TGridRowModel::GridRow(current), current.column(),
                     CellTrim(QApplication::clipboard()->text()));
      return;
    }
    if (event->key() == Qt::Key_C) {
      QApplication::clipboard()->setText(CellTrim(current.data(Qt::EditRole).toString()));
      return;
    }
  }
  if (state() != EditingState && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
      event->modifiers() == Qt::NoModifier) {
    // The event stays accepted even on the last row, so Enter does not travel on to a dialog's
    // default button.
    MoveDown();
    return;
  }
  QTableView::keyPressEvent(event);
}

void TTextGridView::commitData(QWidget* editor) {
  // Its text was committed, or dropped by Escape, when the edit ended.
  if (cells_->Ended(editor)) return;
  QTableView::commitData(editor);
}

void TTextGridView::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
  if (cells_->Ended(editor)) return;
  // Enter in a cell's editor ends the edit and moves on, as it does outside one.
  const bool enter = hint == QAbstractItemDelegate::SubmitModelCache;
  QTableView::closeEditor(editor, enter ? QAbstractItemDelegate::NoHint : hint);
  if (enter) MoveDown();
}

void TTextGridView::MoveDown() {
  const QModelIndex current = currentIndex();
  // Model rows count from 0: with 5 rows, row 4 is the last, and 4 + 1 >= 5 stops the move.
  if (!current.isValid() || current.row() + 1 >= rows_->rowCount()) return;
  const QModelIndex below = rows_->index(current.row() + 1, current.column());
  setCurrentIndex(below);
  scrollTo(below);
}
