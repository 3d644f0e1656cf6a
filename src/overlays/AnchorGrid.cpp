/*
 * Builds the small picker in which one of up to ten cells is marked. A cell only reports a click;
 * the grid reacts by moving the mark and then emitting Changed. Which cell is chosen is stored
 * nowhere but in the cells' own marks, so GetAnchorCell reads it back from them.
 */
#include "overlays/AnchorGrid.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "platform/ui/WidgetColors.h"

namespace {

constexpr int kCellSide = 14;

// Indexed by cell number; entry 0 is not read, because the constructor sets hints only for n above
// 0.
const char* const kHints[] = {"",           "Top Left",     "Top Center",    "Top Right",   "Middle Left",
                              "Middle Center", "Middle Right", "Bottom Left", "Bottom Center", "Bottom Right"};

QLabel* Caption(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setAlignment(Qt::AlignCenter);
  return label;
}

}  // namespace

TAnchorCell::TAnchorCell(QWidget* parent) : QFrame(parent) {
  setFixedSize(kCellSide, kCellSide);
  setFrameShape(QFrame::Box);
  setAutoFillBackground(true);  // its own colour, not the parent's background
  setCursor(Qt::PointingHandCursor);
  SetMarked(false);
}

void TAnchorCell::SetMarked(bool marked) {
  marked_ = marked;
  SetBackgroundColor(this, marked ? QColor(Qt::blue) : palette().color(QPalette::Button));
}

void TAnchorCell::mouseReleaseEvent(QMouseEvent* event) {
  // The release must still be inside the cell, so dragging off it before letting go cancels the
  // click.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) Q_EMIT Clicked();
  QFrame::mouseReleaseEvent(event);
}

TAnchorGrid::TAnchorGrid(const QString& kind, const QString& cellPrefix, int firstCell, const QString& ownerCaption,
                         QWidget* parent)
    : QWidget(parent), kind_(kind), firstCell_(firstCell) {
  setObjectName(QStringLiteral("anchorGrid_") + kind);
  // When numbering starts at 1, cells_[0] stays null, and code that touches it has to allow for
  // that.
  for (int n = firstCell_; n <= 9; ++n) {
    auto* cell = new TAnchorCell(this);
    cell->setObjectName(cellPrefix + QString::number(n));
    if (n > 0) cell->setToolTip(QLatin1String(kHints[n]));
    connect(cell, &TAnchorCell::Clicked, this, [this, n] {
      // The mark moves before the signal, so a receiver that calls GetAnchorCell() gets the new
      // cell. SetAnchorCell() alone emits nothing, so setting a cell from code does not raise
      // Changed.
      SetAnchorCell(n);
      Q_EMIT Changed(n);
    });
    cells_[std::size_t(n)] = cell;
  }
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(10);
  if (cells_[0]) {
    auto* alone = new QVBoxLayout;
    alone->setSpacing(2);
    // Stands in for the top row's cell and gap (14 + 2 = 16 pixels); the same space below stands
    // in for the bottom row.
    alone->addSpacing(kCellSide + 2);
    alone->addWidget(cells_[0], 0, Qt::AlignHCenter);
    alone->addSpacing(kCellSide + 2);
    alone->addWidget(Caption(ownerCaption, this));
    row->addLayout(alone);
  }
  auto* map = new QVBoxLayout;
  map->setSpacing(2);
  auto* grid = new QGridLayout;
  grid->setSpacing(2);
  // Cell 6 gives row 5 / 3 = 1 and column 5 % 3 = 2, the middle right.
  for (int n = 1; n <= 9; ++n) grid->addWidget(cells_[std::size_t(n)], (n - 1) / 3, (n - 1) % 3, Qt::AlignCenter);
  map->addLayout(grid);
  map->addWidget(Caption(QStringLiteral("(Map)"), this));
  row->addLayout(map);
  row->addStretch(1);
  // A grid without cell 0 passes -1, which is outside the range, and so starts with nothing
  // marked.
  SetAnchorCell(firstCell_ == 0 ? 0 : -1);
}

void TAnchorGrid::ClearAnchorGrid() {
  for (TAnchorCell* cell : cells_)
    if (cell) cell->SetMarked(false);
}

void TAnchorGrid::SetAnchorCell(int n) {
  ClearAnchorGrid();
  if (TAnchorCell* cell = Cell(n)) cell->SetMarked(true);
}

// In a grid that has cell 0, a result of 0 can mean either that cell 0 is marked or that none is.
int TAnchorGrid::GetAnchorCell() const {
  int marked = 0;
  for (int n = firstCell_; n <= 9; ++n)
    if (cells_[std::size_t(n)]->Marked()) marked = n;
  return marked;
}

TAnchorCell* TAnchorGrid::Cell(int n) const {
  // The range is tested before the conversion to an unsigned index, so negative numbers also give
  // null.
  return n >= firstCell_ && n <= 9 ? cells_[std::size_t(n)] : nullptr;
}

TAnchorGrid* FindAnchorGrid(const QWidget* root, const QString& kind) {
  for (TAnchorGrid* grid : root->findChildren<TAnchorGrid*>())
    if (grid->Kind() == kind) return grid;
  return nullptr;
}
