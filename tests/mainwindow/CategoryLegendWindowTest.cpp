// The category legend dialog driven as a user would, and the main window's
// command and switches around it: what is shown, what a click, Space, the
// arrows or the wheel do to the flags, and what OK writes.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>

#include "core/base/uGlobal.h"
#include "core/document/ModuleConfig.h"
#include "core/editing/CategoryLegendFile.h"
#include "core/xml/XmlDocument.h"
#include "mainwindow/MainWindowTestSupport.h"
#include "mainwindow/RegionProjectFixture.h"
#include "mainwindow/uMapCategory.h"
#include "platform/ui/ColorPickerButton.h"
#include "support/FakePreviewBrowser.h"
#include "support/FakeUi.h"
#include "support/ModalScript.h"
#include "support/TestEnv.h"

using namespace mainwindow_test;

namespace {

// The dialog is built on `category` itself, so a test changes the record before the dialog exists
// and reads it again after OK. The first three rows differ from the defaults in one field each: a
// name in row 1, a used count of 4 in row 2, and Visible off in row 3.
class CategoryLegendDialog : public testing::Test {
 protected:
  void SetUp() override {
    FakeUi::Instance().Reset();
    category.Items[0].Name = QStringLiteral("Shops");
    category.Items[1].UsedCount = 4;
    category.Items[2].Value = false;
  }
  // Running the pending events lets the table be laid out; the cell rectangles that CellCenter
  // asks for depend on that.
  void Show(TfrmMapCategory& dialog) {
    dialog.show();
    QCoreApplication::processEvents();
  }
  // Rows are counted from 1 here, as the ID column shows them, while columns and the table's own
  // items count from 0: category 3's Visible flag is row 3, column 2, which is item(2, 2). The
  // point is in viewport coordinates, so events built from it must go to the viewport and not to
  // the table.
  QPoint CellCenter(TfrmMapCategory& d, int row, int column) {
    return d.SG->visualItemRect(d.SG->item(row - 1, column)).center();
  }
  void ClickCell(TfrmMapCategory& d, int row, int column) {
    QTest::mouseClick(d.SG->viewport(), Qt::LeftButton, {}, CellCenter(d, row, column));
  }
  static QString Cell(TfrmMapCategory& d, int row, int column) { return d.SG->item(row - 1, column)->text(); }

  TMapCategory category;
};

TEST_F(CategoryLegendDialog, ShowsTheRecord) {
  category.On = true;
  category.Color = QStringLiteral("112233");
  // Anchors count from 1 and the buttons from 0, so 7 is the button sbLegend[6], the one expected
  // below to have tag 1 and the blue colour.
  category.Orientation = 7;
  TfrmMapCategory d(category);
  Show(d);
  EXPECT_EQ(d.windowTitle(), QStringLiteral("Add Category Legend to the map"));
  EXPECT_TRUE(d.sbOn->isChecked());
  EXPECT_EQ(d.cpbLegendBgColor->SelectedColor(), QColor(0x11, 0x22, 0x33));
  EXPECT_EQ(d.edLegendBgAlpha->text(), "50");
  EXPECT_EQ(d.edLegendMargin->text(), "10");
  EXPECT_EQ(d.GetLegendPosition(), 7);
  EXPECT_EQ(d.sbLegend[6]->property("tag").toInt(), 1);
  EXPECT_EQ(d.sbLegend[6]->palette().color(QPalette::Window), QColor(0, 0, 0xFF));
  EXPECT_EQ(d.sbLegend[2]->property("tag").toInt(), 0);
  EXPECT_EQ(d.sbLegend[8]->toolTip(), QStringLiteral("Bottom Right"));

  const QStringList headers = {"ID", "Category Name", "Visible", "Check", "Items Count"};
  for (int c = 0; c < 5; ++c) EXPECT_EQ(d.SG->horizontalHeaderItem(c)->text(), headers[c]);
  EXPECT_EQ(d.SG->rowCount(), 20);
  EXPECT_EQ(Cell(d, 1, 0), "1");
  EXPECT_EQ(Cell(d, 1, 1), "Shops");
  EXPECT_EQ(Cell(d, 2, 4), "4");
  EXPECT_EQ(Cell(d, 3, 2), "0");
  EXPECT_EQ(Cell(d, 20, 1), "Category 20");
  // Only row 3 has Visible off, so 20 - 1 = 19 are counted and the box for all is unticked. No
  // Check flag was touched, so that count stays 20 and its box is ticked.
  EXPECT_EQ(d.VisibleCount, 19);
  EXPECT_EQ(d.CheckedCount, 20);
  EXPECT_FALSE(d.cbAllVisible->isChecked());
  EXPECT_TRUE(d.cbAllCheck->isChecked());
  EXPECT_EQ(d.SG->currentRow(), 0);
  EXPECT_EQ(d.SG->currentColumn(), 1);
  // Only the names can be edited.
  for (int c = 0; c < 5; ++c) EXPECT_EQ(bool(d.SG->item(0, c)->flags() & Qt::ItemIsEditable), c == 1) << c;
}

// There are nine anchors, 1 to 9, so 12 names no button and the dialog falls back to 3. The click
// on sbLegend[4] selects 5 and must also clear the tag of the button before it, sbLegend[2]; OK
// then stores 5 in place of the 12.
TEST_F(CategoryLegendDialog, AnchorOutsideTheGridShowsTheDefaultAndAClickMovesIt) {
  category.Orientation = 12;
  TfrmMapCategory d(category);
  Show(d);
  EXPECT_EQ(d.GetLegendPosition(), 3);
  QTest::mouseClick(d.sbLegend[4], Qt::LeftButton);
  EXPECT_EQ(d.GetLegendPosition(), 5);
  EXPECT_EQ(d.sbLegend[2]->property("tag").toInt(), 0);
  d.bbOK->click();
  EXPECT_EQ(category.Orientation, 5);
}

TEST_F(CategoryLegendDialog, ClicksAndSpaceToggleButKeysAndWheelDoNot) {
  TfrmMapCategory d(category);
  Show(d);
  ClickCell(d, 3, 2);  // Visible of category 3: 0 -> 1, now all ticked
  EXPECT_EQ(Cell(d, 3, 2), "1");
  EXPECT_EQ(d.VisibleCount, 20);
  EXPECT_TRUE(d.cbAllVisible->isChecked());
  ClickCell(d, 5, 3);  // Check of category 5
  EXPECT_EQ(Cell(d, 5, 3), "0");
  EXPECT_EQ(d.CheckedCount, 19);
  EXPECT_FALSE(d.cbAllCheck->isChecked());
  // These two clicks have no check of their own; the loop over all rows further down would show a
  // flag they had changed.
  ClickCell(d, 5, 1);  // a name: nothing toggles
  ClickCell(d, 5, 4);

  // Through the Visible column with the arrows: no value changes.
  d.SG->setFocus();
  // From row 0, six Downs reach row 6, Right moves to the Check column and Up goes back to row 5.
  // The path crosses cells of both flag columns, so an arrow key that toggled would leave a trace
  // in the loop below.
  d.SG->setCurrentCell(0, 2);
  for (int i = 0; i < 6; ++i) QTest::keyClick(d.SG, Qt::Key_Down);
  QTest::keyClick(d.SG, Qt::Key_Right);
  QTest::keyClick(d.SG, Qt::Key_Up);
  EXPECT_EQ(d.SG->currentRow(), 5);
  EXPECT_EQ(d.SG->currentColumn(), 3);
  // One wheel notch down (-120), placed over the Visible cell of category 2. sendEvent delivers it
  // before returning, so the loop below already sees its effect.
  QWheelEvent wheel(CellCenter(d, 2, 2), d.SG->viewport()->mapToGlobal(CellCenter(d, 2, 2)), QPoint(), QPoint(0, -120),
                    Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  QCoreApplication::sendEvent(d.SG->viewport(), &wheel);
  // Visible is 1 in each row because the first click ticked category 3. The one Check at 0 is
  // category 5, cleared by the second click; any other difference comes from the name and count
  // clicks, the keys or the wheel.
  for (int r = 1; r <= 20; ++r) {
    EXPECT_EQ(Cell(d, r, 2), "1") << r;
    EXPECT_EQ(Cell(d, r, 3), r == 5 ? "0" : "1") << r;
  }

  // Space on a flag cell toggles it.
  d.SG->setCurrentCell(4, 3);
  // setCurrentCell counts rows from 0, so row 4 is category 5, whose Check goes back to 1 and
  // completes the column again. Row 1 below is category 2, whose Visible goes to 0 and takes the
  // count from 20 to 19.
  QTest::keyClick(d.SG, Qt::Key_Space);
  EXPECT_EQ(Cell(d, 5, 3), "1");
  EXPECT_TRUE(d.cbAllCheck->isChecked());
  d.SG->setCurrentCell(1, 2);
  QTest::keyClick(d.SG, Qt::Key_Space);
  EXPECT_EQ(Cell(d, 2, 2), "0");
  EXPECT_EQ(d.VisibleCount, 19);
}

TEST_F(CategoryLegendDialog, AllBoxesSetEveryRow) {
  TfrmMapCategory d(category);
  Show(d);
  // The click is aimed 4 pixels from the left edge, on the box. Without a position QTest clicks
  // the widget's centre, which may lie outside the part of a wide check box that reacts.
  QTest::mouseClick(d.cbAllVisible, Qt::LeftButton, {}, QPoint(4, d.cbAllVisible->height() / 2));
  EXPECT_TRUE(d.cbAllVisible->isChecked());
  EXPECT_EQ(d.VisibleCount, 20);
  for (int r = 1; r <= 20; ++r) EXPECT_EQ(Cell(d, r, 2), "1");
  // Unticking one row must clear the box for all without touching the other 19 rows: the second
  // click on the same cell is enough to tick it again.
  ClickCell(d, 7, 2);
  EXPECT_FALSE(d.cbAllVisible->isChecked());
  ClickCell(d, 7, 2);
  EXPECT_TRUE(d.cbAllVisible->isChecked());

  // The Check flags all start set, so this box starts ticked and a single click clears the 20
  // rows.
  QTest::mouseClick(d.cbAllCheck, Qt::LeftButton, {}, QPoint(4, d.cbAllCheck->height() / 2));
  EXPECT_FALSE(d.cbAllCheck->isChecked());
  EXPECT_EQ(d.CheckedCount, 0);
  for (int r = 1; r <= 20; ++r) EXPECT_EQ(Cell(d, r, 3), "0");
}

TEST_F(CategoryLegendDialog, EnterMovesDownTheNames) {
  TfrmMapCategory d(category);
  Show(d);
  d.SG->setFocus();
  QTest::keyClick(d.SG, Qt::Key_Return);
  EXPECT_EQ(d.SG->currentRow(), 1);
  // Row 19 is the last of the 20, so Enter has nowhere to go and the current row stays.
  d.SG->setCurrentCell(19, 1);
  QTest::keyClick(d.SG, Qt::Key_Return);
  EXPECT_EQ(d.SG->currentRow(), 19);
}

TEST_F(CategoryLegendDialog, OkWritesTheRecordCancelKeepsIt) {
  {
    // The inner scope ends this dialog before a second one is built on the same record.
    TfrmMapCategory d(category);
    Show(d);
    d.SG->item(0, 1)->setText(QStringLiteral("Not kept"));
    d.bbCancel->click();
    EXPECT_EQ(d.result(), int(mrCancel));
  }
  EXPECT_EQ(category.Items[0].Name, "Shops");

  TfrmMapCategory d(category);
  Show(d);
  d.sbOn->click();
  d.SG->item(0, 1)->setText(QStringLiteral("Hotels"));
  // Text that is no number is replaced by a fixed value when OK is clicked: 5 for the margin, 10
  // for the text size, 50 for the alpha. The margin shows that this is not the record's old value,
  // which the dialog displays as 10.
  d.edLegendMargin->setText(QStringLiteral("abc"));
  d.edLegendTextSize->setText(QStringLiteral("abc"));
  d.edLegendBgAlpha->setText(QStringLiteral("abc"));
  d.edLegendSpacing->setText(QStringLiteral("3"));
  d.cbLegendBorderEnabled->setChecked(false);
  // The answer has to be queued before the click, because the click itself asks for the colour.
  // The record keeps it as six hex digits with no leading sign.
  FakeUi::Instance().colorAnswers.enqueue(QColor(0xAB, 0xCD, 0xEF));
  d.cpbLegendTextColor->click();
  d.bbOK->click();
  EXPECT_EQ(d.result(), int(mrOk));
  EXPECT_TRUE(category.On);
  EXPECT_EQ(category.Items[0].Name, "Hotels");
  EXPECT_EQ(category.Margin, 5);
  EXPECT_EQ(category.TextSize, 10);
  EXPECT_EQ(category.Alpha, 50);
  EXPECT_EQ(category.Spacing, 3);
  EXPECT_FALSE(category.Border);
  EXPECT_EQ(category.TextColor, "ABCDEF");
  EXPECT_EQ(category.Items[1].UsedCount, 4);
}

// The legend is switched on in the dialog, but OK leaves On false when no row is visible. The box
// for all needs two clicks: row 3 starts unticked, so the first click ticks the column and the
// second clears it.
TEST_F(CategoryLegendDialog, NoVisibleRowLeavesTheLegendOff) {
  TfrmMapCategory d(category);
  Show(d);
  d.sbOn->click();
  d.cbAllVisible->click();  // all ticked
  d.cbAllVisible->click();  // all unticked
  ASSERT_EQ(d.VisibleCount, 0);
  d.bbOK->click();
  EXPECT_FALSE(category.On);
}

// --- The main window's command and switches ----------------------------------------

class CategoryLegendCommand : public RegionProjectTest {
 protected:
  // The base class comes first, since `path` and `w` are used right after it. The three points of
  // category 2 are written to the document without the window's knowledge, so the window must load
  // the legend again before it can know of them; the dialog then shows 3 in the second row.
  void SetUp() override {
    RegionProjectTest::SetUp();
    TXmlDocument doc;
    ASSERT_TRUE(doc.Load(path));
    for (int i = 0; i < 3; ++i) {
      pugi::xml_node point = doc.Root().append_child("point");
      point.append_attribute("id") = i + 1;
      point.append_attribute("categoryid") = 2;
    }
    ASSERT_TRUE(doc.Save(path));
    w->LoadCategoryLegend();
  }
  // Reads the document from disk at each call, so a test compares what was written and not the
  // window's record in memory.
  TMapCategory Stored() const {
    TMapCategory read;
    EXPECT_TRUE(LoadCategoryLegendFile(path, read));
    return read;
  }

};

TEST_F(CategoryLegendCommand, OkWritesTheLegendAndMarksTheProjectModified) {
  EXPECT_TRUE(w->sbCategoryLegendOff->isChecked());
  const QByteArray before = testenv::ReadBytes(path);
  // The script is set before the click, because the click returns only after the modal dialog has
  // closed.
  modalscript::WhenModal<TfrmMapCategory>([](TfrmMapCategory& d) {
    EXPECT_EQ(d.SG->item(1, 4)->text(), "3");  // counted before the dialog opened
    d.bbCancel->click();
  });
  w->tbCategoryLegend->click();
  EXPECT_EQ(testenv::ReadBytes(path), before);
  EXPECT_FALSE(w->Modified);
  EXPECT_TRUE(browser.navigations.isEmpty());

  modalscript::WhenModal<TfrmMapCategory>([](TfrmMapCategory& d) {
    d.sbOn->click();
    d.SG->item(0, 1)->setText(QStringLiteral("Museums"));
    d.bbOK->click();
  });
  // The settings button opens the same dialog as the toolbar button. After OK the preview is
  // loaded once.
  w->sbCategoryLegendSetting->click();
  EXPECT_TRUE(w->Modified);
  EXPECT_TRUE(w->sbCategoryLegendOn->isChecked());
  EXPECT_EQ(browser.navigations.size(), 1);
  const TMapCategory stored = Stored();
  EXPECT_TRUE(stored.On);
  EXPECT_EQ(stored.Items[0].Name, "Museums");
  EXPECT_TRUE(FakeUi::Instance().messages.isEmpty());
}

TEST_F(CategoryLegendCommand, SwitchesWriteTheWholeLegendFromTheRecord) {
  // The name is changed only in memory. Finding it in the file after the click shows that the
  // switch writes the whole record and not just On.
  w->MapCategory.Items[3].Name = QStringLiteral("Beaches");
  w->sbCategoryLegendOn->click();
  EXPECT_TRUE(w->Modified);
  EXPECT_EQ(Stored().Items[3].Name, "Beaches");
  EXPECT_TRUE(Stored().On);

  // Cleared so that the check after the next click speaks for that click alone.
  w->Modified = false;
  w->MapCategory.Items[3].Name = QStringLiteral("Lakes");
  w->sbCategoryLegendOff->click();
  EXPECT_TRUE(w->Modified);
  EXPECT_FALSE(Stored().On);
  EXPECT_EQ(Stored().Items[3].Name, "Lakes");
  EXPECT_EQ(browser.navigations.size(), 2);

  // A document that cannot be read: the switch shows the state before.
  QFile::remove(path);
  w->Modified = false;
  w->sbCategoryLegendOn->click();
  EXPECT_TRUE(w->sbCategoryLegendOff->isChecked());
  EXPECT_FALSE(w->MapCategory.On);
  EXPECT_FALSE(w->Modified);
}

TEST_F(CategoryLegendCommand, ProjectLoadReadsTheLegend) {
  TMapCategory stored;
  stored.On = true;
  stored.Items[9].Name = QStringLiteral("Ten");
  // The record is written to the document, then the one in memory and the switch are both set
  // back. Only reading the document again can bring back On and the tenth name.
  w->MapCategory = stored;
  ASSERT_EQ(w->WriteCategoryLegend(), TDocStatus::Ok);
  w->MapCategory = TMapCategory();
  w->sbCategoryLegendOff->setChecked(true);
  w->LoadProjectIntoEditor(path);
  EXPECT_TRUE(w->sbCategoryLegendOn->isChecked());
  EXPECT_EQ(w->MapCategory.Items[9].Name, "Ten");
}

}  // namespace
