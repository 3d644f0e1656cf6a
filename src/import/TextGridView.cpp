#include "import/TextGridView.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QKeyEvent>

#include "core/grid/CellRules.h"
#include "import/GridRowModel.h"

TTextGridView::TTextGridView(TGridRowModel* rows, QWidget* parent) : QTableView(parent), rows_(rows) {
  setModel(rows_);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setSelectionBehavior(QAbstractItemView::SelectItems);
  setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                  QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
  setWordWrap(false);
  verticalHeader()->hide();
  // Fixed heights: the view never measures a row, whatever the number of rows.
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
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
    MoveDown();
    return;
  }
  QTableView::keyPressEvent(event);
}

void TTextGridView::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
  // Enter in a cell's editor ends the edit and moves on, as it does outside one.
  const bool enter = hint == QAbstractItemDelegate::SubmitModelCache;
  QTableView::closeEditor(editor, enter ? QAbstractItemDelegate::NoHint : hint);
  if (enter) MoveDown();
}

void TTextGridView::MoveDown() {
  const QModelIndex current = currentIndex();
  if (!current.isValid() || current.row() + 1 >= rows_->rowCount()) return;
  const QModelIndex below = rows_->index(current.row() + 1, current.column());
  setCurrentIndex(below);
  scrollTo(below);
}
