/*
 * Sets up the table for data with one row per item and runs the routine that fills it from checked
 * lines. NewItemGrid makes the model first, as the view is built over it; TakeOverWithProgress
 * passes the count returned by `work` to both the message and its caller.
 */
#include "import/ItemGrid.h"

#include <QHeaderView>
#include <QWidget>

#include "core/base/UiSeam.h"
#include "core/grid/GridDataCommands.h"
#include "import/GridRowModel.h"
#include "import/LoadProgress.h"
#include "import/TextGridView.h"
#include "platform/ui/Named.h"

TTextGridView* NewItemGrid(QWidget* parent, const QStringList& titles, int firstEditable, QObject* keyFilter,
                           TGridRowModel*& rows) {
  // The model is a child of `parent`, which deletes it; the caller only borrows the pointer it
  // gets in `rows`.
  rows = new TGridRowModel(titles, parent);
  rows->SetItemRows({});
  for (int column = 0; column < firstEditable; ++column) {
    rows->SetReadOnlyColumn(column);
    rows->SetColumnColor(column, QColor(0x55, 0x55, 0x55));
  }
  auto* grid = Named(new TTextGridView(rows, parent), "SG");
  grid->installEventFilter(keyFilter);
  // Titles wider than their column show their beginning.
  grid->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  return grid;
}

int TakeOverWithProgress(QWidget* window, QProgressBar* bar, const QList<QStringList>& lines, int keyCell,
                         const std::function<int(const std::function<void(int)>&)>& work) {
  int taken = 0;
  {
    // Undone on every path; the message comes after, in a usable window.
    struct TDisabled {
      QWidget* w;
      explicit TDisabled(QWidget* widget) : w(widget) { w->setEnabled(false); }
      ~TDisabled() { w->setEnabled(true); }
    } disabled(window);
    // The title line is no step: 101 lines make a bar of 100.
    TLoadProgress progress(bar, int(lines.size()) - 1);
    taken = work([&](int done) { progress.Step(done); });
  }
  ShowInfo(TakenLinesMessage(taken, lines, keyCell));
  return taken;
}
