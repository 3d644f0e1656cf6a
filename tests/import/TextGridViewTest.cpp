// The table of the import dialogs: rows through the model in batches, the
// keys of a string grid, the cell a failed check selects, and the throttled
// progress of long loads.
#include <gtest/gtest.h>

#include <functional>

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QLineEdit>
#include <QProgressBar>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include "import/GridRowModel.h"
#include "import/LoadProgress.h"
#include "import/TextGridView.h"
#include "support/QtMessageRecorder.h"
#include "support/QtPrinters.h"

namespace {

// Drives the table through its model and through simulated keys, then reads the result back from
// the grid, the current cell or the clipboard. Grid rows count from one while model indexes count
// from zero, so SetCell(1, 0) shows up at index(0, 0). Each fixture test gets its own model and
// view, and the view must be shown and focused before keys reach it. Edits finish from the event
// loop, so a test has to process events before it checks the cell. The last test covers the
// progress bar helper alone, without a table.
const QStringList kTitles{"Name", "Latitude", "Longitude", "Icon"};

class TextGridViewTest : public ::testing::Test {
 protected:
  TextGridViewTest() : rows(kTitles), view(&rows) {
    view.resize(500, 300);
    view.show();
    view.activateWindow();
    view.setFocus();
  }
  // Declared before the view because the view is given a pointer to it. Members are built in this
  // order and destroyed in reverse, so the model outlives the view.
  TGridRowModel rows;
  TTextGridView view;
};

// Gives each row four cells to match kTitles. Numbering starts at 0, so grid row 1 holds "Place
// 0".
QList<QStringList> ManyRows(int count) {
  QList<QStringList> data;
  data.reserve(count);
  for (int i = 0; i < count; ++i)
    data.append({QStringLiteral("Place %1").arg(i), QStringLiteral("1.5"), QStringLiteral("2.5"), QString()});
  return data;
}

TEST_F(TextGridViewTest, AHundredThousandRowsArriveInOneBatch) {
  // The spies must be connected before Load, or they would miss its signals.
  QSignalSpy resets(&rows, &QAbstractItemModel::modelReset);
  QSignalSpy inserts(&rows, &QAbstractItemModel::rowsInserted);
  rows.Load(ManyRows(100000), TLoadMode::Overwrite);
  EXPECT_EQ(resets.count(), 1);
  EXPECT_EQ(rows.rowCount(), 100000);
  rows.Load(ManyRows(5), TLoadMode::Append);
  ASSERT_EQ(inserts.count(), 1);
  // Arguments 1 and 2 of rowsInserted are the first and last new row, zero-based and inclusive:
  // 100000 to 100004 is five rows, announced by one signal.
  EXPECT_EQ(inserts.at(0).at(1).toInt(), 100000);
  EXPECT_EQ(inserts.at(0).at(2).toInt(), 100004);
  EXPECT_EQ(rows.Grid().DataRowCount(), 100005);

  // Takes a grid row, so 99999 is the last row but six of 100005 and its model index is 99998.
  view.SelectCell(99999, 2);
  EXPECT_EQ(view.CurrentGridRow(), 99999);
  EXPECT_EQ(view.CurrentColumn(), 2);
  EXPECT_TRUE(view.selectionModel()->isSelected(rows.CellIndex(99999, 2)));
  EXPECT_TRUE(view.viewport()->rect().intersects(view.visualRect(rows.CellIndex(99999, 2))))
      << "the selected cell is scrolled into view";
  EXPECT_EQ(view.rowHeight(50000), TTextGridView::kRowHeight);
}

TEST_F(TextGridViewTest, TitlesAreTheHeaderAndDataRowsAreNumberedFromOne) {
  EXPECT_EQ(rows.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Latitude"));
  EXPECT_TRUE(view.horizontalHeader()->font().bold());
  rows.SetCell(1, 0, QStringLiteral("Paris"));
  EXPECT_EQ(rows.index(0, 0).data().toString(), QStringLiteral("Paris"));
  rows.SetColumnColor(0, QColor(0x55, 0x55, 0x55));
  EXPECT_EQ(rows.index(0, 0).data(Qt::ForegroundRole).value<QColor>(), QColor(0x55, 0x55, 0x55));
  // A column without a colour of its own returns an invalid value, which leaves the text colour to
  // the view's palette.
  EXPECT_FALSE(rows.index(0, 2).data(Qt::ForegroundRole).isValid());
  rows.SetReadOnlyColumn(3);
  EXPECT_FALSE(rows.flags(rows.index(0, 3)) & Qt::ItemIsEditable);
  EXPECT_TRUE(rows.flags(rows.index(0, 2)) & Qt::ItemIsEditable);
}

TEST_F(TextGridViewTest, CtrlVAndCtrlCMoveTrimmedTextBetweenCellAndClipboard) {
  rows.Load({{"", "", "", ""}, {"", "", "", ""}}, TLoadMode::Overwrite);
  view.SelectCell(2, 1);
  // Spaces and a line end surround the number, as in text copied from elsewhere; only "45.5" may
  // reach the cell.
  QApplication::clipboard()->setText(QStringLiteral("  45.5\r\n"));
  QTest::keyClick(&view, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(rows.Grid().Cell(2, 1), QStringLiteral("45.5"));
  EXPECT_TRUE(rows.Grid().Cell(1, 1).isEmpty());

  rows.SetCell(2, 0, QStringLiteral("\tRome  "));
  view.SelectCell(2, 0);
  QTest::keyClick(&view, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("Rome"));
  // Ctrl with Shift is no copy.
  QApplication::clipboard()->setText(QStringLiteral("other"));
  // The selected cell still holds Rome, so the clipboard would change from "other" if this counted
  // as a copy.
  QTest::keyClick(&view, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("other"));
}

TEST_F(TextGridViewTest, EnterMovesDownInTheSameColumnUntilTheLastRow) {
  rows.Load(ManyRows(3), TLoadMode::Overwrite);
  view.SelectCell(1, 2);
  QTest::keyClick(&view, Qt::Key_Return);
  EXPECT_EQ(view.CurrentGridRow(), 2);
  EXPECT_EQ(view.CurrentColumn(), 2);
  // Key_Return is the main key and Key_Enter the one on the keypad; both move down. From row 2
  // this one reaches row 3, and the next has nowhere to go.
  QTest::keyClick(&view, Qt::Key_Enter);
  QTest::keyClick(&view, Qt::Key_Return);
  EXPECT_EQ(view.CurrentGridRow(), 3) << "the last row keeps the cell";

  // Typing edits in place; the Enter that ends the edit also moves down.
  view.SelectCell(1, 0);
  // The first key opens the editor and also counts as input: it replaces "Place 0", so x followed
  // by yz gives "xyz".
  QTest::keyClick(&view, Qt::Key_X);
  auto* editor = view.findChild<QLineEdit*>();
  ASSERT_NE(editor, nullptr);
  QTest::keyClicks(editor, QStringLiteral("yz"));
  QTest::keyClick(editor, Qt::Key_Return);
  QApplication::processEvents();  // the delegate ends the edit from the event loop
  EXPECT_EQ(rows.Grid().Cell(1, 0), QStringLiteral("xyz"));
  EXPECT_EQ(view.CurrentGridRow(), 2);
}

// Enter in a cell's editor ends the edit from the event loop; input typed
// ahead of it may end the same edit first. The late end then belongs to no
// editor of the view: it must neither warn, nor change the cell, nor move on.
TEST_F(TextGridViewTest, InputTypedAheadOfTheEnterThatEndsAnEditIsTheLastWord) {
  // One kind of input that arrives between the Enter and the event loop, with the cell that must
  // be current afterwards.
  struct Case {
    const char* name;
    std::function<void(TTextGridView&, QLineEdit*)> ahead;
    int row, column;  // the current cell after it; -1: not checked
  };
  const auto cellCentre = [](TTextGridView& v, int row, int column) {
    return v.visualRect(v.Rows()->CellIndex(row, column)).center();
  };
  const Case cases[] = {
      {"a second Enter", [](TTextGridView&, QLineEdit* editor) { QTest::keyClick(editor, Qt::Key_Return); }, -1, -1},
      {"Tab", [](TTextGridView&, QLineEdit* editor) { QTest::keyClick(editor, Qt::Key_Tab); }, -1, -1},
      {"a click on a cell above",
       [&](TTextGridView& v, QLineEdit*) {
         QTest::mouseClick(v.viewport(), Qt::LeftButton, {}, cellCentre(v, 1, 2));
       },
       1, 2},
      {"the table hidden", [](TTextGridView& v, QLineEdit*) { v.hide(); }, 2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Restores the rows and, with show(), the table, so that no case depends on what an earlier
    // one edited or hid.
    rows.Load(ManyRows(4), TLoadMode::Overwrite);
    view.show();
    QApplication::setActiveWindow(&view);
    // The editor is looked up through the application's focus widget, which needs an active
    // window.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&view));
    // Created anew for each case, so a warning is reported under the case that caused it.
    TQtMessageRecorder qt;
    view.SelectCell(2, 0);
    QTest::keyClick(&view, Qt::Key_X);
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr) << "the first key opens the cell's editor";
    QTest::keyClicks(editor, QStringLiteral("yz"));
    QTest::keyClick(editor, Qt::Key_Return);
    c.ahead(view, editor);  // before the event loop runs
    QApplication::processEvents();
    QApplication::processEvents();
    // Whatever ended the edit first, the typed text must have been stored, and stored in the cell
    // where it was typed.
    EXPECT_EQ(rows.Grid().Cell(2, 0), QStringLiteral("xyz"));
    if (c.row >= 0) {
      EXPECT_EQ(view.CurrentGridRow(), c.row);
      EXPECT_EQ(view.CurrentColumn(), c.column);
    }
    // Qt prints this text when a view is asked to commit or close an editor it no longer knows.
    EXPECT_EQ(qt.WarningsWith(QStringLiteral("does not belong to this view")), QStringList());
  }
}

TEST(LoadProgress, ShowsTheBarWhileLoadingAndUpdatesItSparingly) {
  QProgressBar bar;
  bar.hide();
  int updates = 0;
  {
    // The inner scope matters: the helper hides the bar again when it is destroyed, which is
    // checked after the brace. Updates() has to be read before that, so the count is copied to a
    // variable outside.
    TLoadProgress progress(&bar, 100000);
    EXPECT_TRUE(bar.isVisibleTo(nullptr) || !bar.isHidden());
    EXPECT_EQ(bar.maximum(), 100000);
    for (int i = 1; i <= 100000; ++i) progress.Step(i);
    EXPECT_EQ(bar.value(), 100000) << "the last step is always shown";
    updates = progress.Updates();
  }
  EXPECT_TRUE(bar.isHidden());
  EXPECT_GE(updates, 1);
  // For 100000 steps this allows fewer than one update per 100 steps.
  EXPECT_LT(updates, 1000) << "the bar is not brought up to date for every row";
}

}  // namespace
