// The heat map dialog driven as a user would: the type radios and pickers,
// the value grid with its keys and checks, and when Apply turns the heat map
// on.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include "core/base/UiSeam.h"
#include "core/base/uLibrary.h"
#include "core/grid/GridDataText.h"
#include "import/GradientPanel.h"
#include "import/GridRowModel.h"
#include "import/TextGridView.h"
#include "import/uHeatMap.h"
#include "import/uHeatMapDiscrete.h"
#include "platform/ui/ColorPickerButton.h"
#include "support/FakeUi.h"
#include "support/ModalScript.h"
#include "support/QtMessageRecorder.h"
#include "support/QtPrinters.h"
#include "support/TestEnv.h"
#include "support/Utf16File.h"

using modalscript::WhenModal;

namespace {

const QList<THeatMapRow> kRows = {{"AL", "Albania", "1"}, {"CH", "Chad", ""}, {"US", "United States", "3.5"}};

const char* const kApplyMessage =
    "The selected cell is not a floating point format!\r\nPlease use \".\" as decimal separator:\r\n\r\ne.g 45.12";
const char* const kVerifyMessage =
    "The selected cell is not a valid floating point format!\r\nPlease use \".\" as decimal separator:\r\n\r\ne.g 45.12";

class HeatMapWindow : public ::testing::Test {
 protected:
  void SetUp() override { FakeUi::Instance().Reset(); }
  void Show(TfrmHeatMap& d, const QList<THeatMapRow>& rows = kRows) {
    d.SetRegionRows(rows);
    d.show();
    QApplication::setActiveWindow(&d);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
  }
  static QString Value(TfrmHeatMap& d, int row) { return d.Rows->Grid().Cell(row, TfrmHeatMap::ColValue); }
  static void Type(TfrmHeatMap& d, int row, const QString& text) {
    d.SG->SelectCell(row, TfrmHeatMap::ColValue);
    QTest::keyClicks(d.SG, text.left(1));
    // The first key opened the cell's editor, which has the focus now and
    // takes the rest.
    ASSERT_NE(QApplication::focusWidget(), d.SG);
    QTest::keyClicks(QApplication::focusWidget(), text.mid(1));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QApplication::processEvents();  // the delegate ends the edit from the event loop
  }
  static QStringList Messages() { return FakeUi::Instance().MessageTexts(); }
};

TEST_F(HeatMapWindow, OpensWithTheCallersValues) {
  struct Case {
    const char* type;
    bool continuous;
    const char* handedBack;
  };
  const Case cases[] = {{"continuous", true, "continuous"}, {"discrete", false, "discrete"}, {"", false, "discrete"},
                        {"Continuous", false, "discrete"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    TfrmHeatMap d;
    d.HeatMapType = QString::fromLatin1(c.type);
    d.HeatMapOn = c.continuous;
    d.DataChanged = true;
    Show(d);
    EXPECT_FALSE(d.DataChanged);
    EXPECT_EQ(d.sbOn->isChecked(), c.continuous);
    EXPECT_EQ(d.sbOff->isChecked(), !c.continuous);
    EXPECT_EQ(d.rbContinuousType->isChecked(), c.continuous);
    EXPECT_EQ(d.cpbStartColor->isEnabled(), c.continuous);
    EXPECT_EQ(d.cpbEndColor->isEnabled(), c.continuous);
    EXPECT_EQ(d.bbDiscreteTypeSetting->isEnabled(), !c.continuous);
    EXPECT_EQ(d.HeatMapType, c.handedBack);
  }

  TfrmHeatMap d;
  Show(d);
  EXPECT_EQ(d.windowTitle(), "Heat Map Data");
  EXPECT_EQ(d.Rows->headerData(2, Qt::Horizontal).toString(), "Heat Value (Numeric only)");
  EXPECT_EQ(d.SG->columnWidth(1), 300);
  EXPECT_EQ(d.RegionRows(), kRows);
  EXPECT_FALSE(d.Rows->flags(d.Rows->CellIndex(1, 0)) & Qt::ItemIsEditable);
  EXPECT_FALSE(d.Rows->flags(d.Rows->CellIndex(1, 1)) & Qt::ItemIsEditable);
  EXPECT_TRUE(d.Rows->flags(d.Rows->CellIndex(1, 2)) & Qt::ItemIsEditable);
  // The types switch the pickers and the range button.
  d.rbContinuousType->click();
  EXPECT_EQ(d.HeatMapType, "continuous");
  EXPECT_TRUE(d.cpbStartColor->isEnabled());
  d.rbDiscreteType->click();
  EXPECT_EQ(d.HeatMapType, "discrete");
  EXPECT_FALSE(d.cpbStartColor->isEnabled());
}

TEST_F(HeatMapWindow, PickersDriveTheGradientPreview) {
  TfrmHeatMap d;
  d.HeatMapType = QStringLiteral("continuous");
  Show(d);
  FakeUi::Instance().colorAnswers.enqueue(QColor(0, 0, 0xFF));
  d.cpbStartColor->click();
  FakeUi::Instance().colorAnswers.enqueue(QColor(0xFF, 0, 0));
  d.cpbEndColor->click();
  EXPECT_EQ(d.ghColorGradient->StartColor(), QColor(0, 0, 0xFF));
  EXPECT_EQ(d.ghColorGradient->EndColor(), QColor(0xFF, 0, 0));
  EXPECT_EQ(d.ghColorGradient->StepColor(0), QColor(0, 0, 0xFF));
  EXPECT_EQ(d.ghColorGradient->StepColor(TGradientPanel::Steps - 1), QColor(0xFF, 0, 0));
  FakeUi::Instance().colorAnswers.enqueue(QColor(0x12, 0x34, 0x56));
  d.cpbHoverColor->click();
  EXPECT_EQ(d.cpbHoverColor->SelectedColor(), QColor(0x12, 0x34, 0x56));
}

TEST_F(HeatMapWindow, ApplyClickedRightAfterEnterInACellTakesTheValueWithoutAWarning) {
  TQtMessageRecorder qt;
  TfrmHeatMap d;
  Show(d);
  d.SG->SelectCell(2, TfrmHeatMap::ColValue);
  QTest::keyClicks(d.SG, QStringLiteral("7"));
  ASSERT_NE(QApplication::focusWidget(), d.SG);  // the cell's editor
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  // The click comes before the event loop ends the edit begun by Enter.
  QTest::mouseClick(d.bbOK, Qt::LeftButton);
  QApplication::processEvents();
  EXPECT_EQ(d.result(), int(mrOk));
  EXPECT_EQ(Value(d, 2), "7");
  EXPECT_TRUE(d.sbOn->isChecked());
  EXPECT_TRUE(Messages().isEmpty());
  EXPECT_EQ(qt.WarningsWith(QStringLiteral("does not belong to this view")), QStringList());
}

TEST_F(HeatMapWindow, ChecksSelectTheFirstBadValue) {
  TfrmHeatMap d;
  Show(d);
  d.bbVerifyData->click();
  EXPECT_EQ(Messages(), QStringList{kVerifyMessage});
  EXPECT_EQ(d.SG->CurrentGridRow(), 2);
  EXPECT_EQ(d.SG->CurrentColumn(), 2);

  d.Rows->SetCell(2, 2, QStringLiteral(" 2.5 "));
  d.Rows->SetCell(3, 2, QStringLiteral("1,5"));
  d.bbOK->click();
  EXPECT_EQ(Messages().last(), kApplyMessage);
  EXPECT_EQ(d.SG->CurrentGridRow(), 3);
  EXPECT_TRUE(d.isVisible());

  d.Rows->SetCell(3, 2, QStringLiteral("-3"));
  FakeUi::Instance().Reset();
  d.bbVerifyData->click();
  EXPECT_EQ(Messages(), QStringList{"Verification completed!"});
  d.bbOK->click();
  EXPECT_EQ(d.result(), int(mrOk));
  EXPECT_EQ(d.RegionRows()[1].Value, " 2.5 ");  // handed back with its blanks

  // No regions: only the titles, and both pass.
  TfrmHeatMap none;
  Show(none, {});
  EXPECT_EQ(none.Rows->rowCount(), 0);
  FakeUi::Instance().Reset();
  none.bbVerifyData->click();
  EXPECT_EQ(Messages(), QStringList{"Verification completed!"});
  none.bbOK->click();
  EXPECT_EQ(none.result(), int(mrOk));
}

TEST_F(HeatMapWindow, KeyedDataTurnsTheHeatMapOnUnlessTurnedOffAfter) {
  {
    TfrmHeatMap d;
    Show(d);
    ASSERT_TRUE(d.sbOff->isChecked());
    Type(d, 2, QStringLiteral("7"));
    EXPECT_EQ(Value(d, 2), "7");
    EXPECT_TRUE(d.DataChanged);
    d.bbOK->click();
    EXPECT_TRUE(d.sbOn->isChecked());
  }
  {
    TfrmHeatMap d;
    Show(d);
    Type(d, 2, QStringLiteral("7"));
    d.sbOff->click();
    EXPECT_FALSE(d.DataChanged);
    d.bbOK->click();
    EXPECT_TRUE(d.sbOff->isChecked());
  }
  {
    // Reset asks first; it changes the values but not the switch.
    TfrmHeatMap d;
    Show(d);
    FakeUi::Instance().answers.enqueue(mrNo);
    d.bbReset->click();
    EXPECT_EQ(Value(d, 1), "1");
    FakeUi::Instance().answers.enqueue(mrYes);
    d.bbReset->click();
    EXPECT_EQ(FakeUi::Instance().messages.last().text, "Are you sure to reset all data to zero?");
    EXPECT_EQ(FakeUi::Instance().messages.last().type, TMsgDlgType::mtConfirmation);
    for (int r = 1; r <= 3; ++r) EXPECT_EQ(Value(d, r), "0");
    EXPECT_FALSE(d.DataChanged);
    d.bbOK->click();
    EXPECT_TRUE(d.sbOff->isChecked());
  }
}

TEST_F(HeatMapWindow, EnterInACellEndsTheEditThereAndNeitherAppliesNorWarns) {
  TQtMessageRecorder qt;
  TfrmHeatMap d;
  Show(d);
  int closed = 0;
  QObject::connect(&d, &QDialog::finished, [&closed] { ++closed; });
  Type(d, 1, QStringLiteral("7.5"));
  EXPECT_EQ(Value(d, 1), "7.5");
  EXPECT_EQ(d.SG->CurrentGridRow(), 2);  // Enter moved down
  EXPECT_TRUE(d.isVisible());
  EXPECT_EQ(closed, 0) << "Enter in a cell pressed Apply";
  EXPECT_TRUE(Messages().isEmpty());
  EXPECT_EQ(qt.WarningsWith(QStringLiteral("commitData")), QStringList());
}

TEST_F(HeatMapWindow, CtrlVTakesOnlyNumbersAndOnlyIntoValues) {
  TfrmHeatMap d;
  Show(d);
  QClipboard* clipboard = QApplication::clipboard();
  clipboard->setText(QStringLiteral(" 12.75\r\n"));
  d.SG->SelectCell(2, 2);
  QTest::keyClick(d.SG, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(Value(d, 2), "12.75");
  EXPECT_TRUE(Messages().isEmpty());

  clipboard->setText(QStringLiteral("1,5"));
  QTest::keyClick(d.SG, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(Messages(), QStringList{"This is not a valid numeric value!"});
  EXPECT_EQ(Value(d, 2), "12.75");

  clipboard->setText(QStringLiteral("5"));
  d.SG->SelectCell(2, 1);
  QTest::keyClick(d.SG, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(d.Rows->Grid().Cell(2, 1), "Chad");

  d.Rows->SetCell(3, 2, QStringLiteral(" 3.5 "));
  d.SG->SelectCell(3, 2);
  QTest::keyClick(d.SG, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(clipboard->text(), "3.5");
}

TEST_F(HeatMapWindow, RangeSettingHandsTheListsBackOnOkOnly) {
  TfrmHeatMap d;
  d.RangeValue = QStringLiteral("10,20");
  d.ColorValue = QStringLiteral("FF0000");
  Show(d);
  WhenModal<TfrmHeatMapDiscrete>([](TfrmHeatMapDiscrete& discrete) {
    EXPECT_EQ(discrete.listboxRange->count(), 2);
    discrete.listboxRange->setCurrentRow(0);
    discrete.bbDelete->click();
    discrete.bbCancel->click();
  });
  d.bbDiscreteTypeSetting->click();
  EXPECT_EQ(d.RangeValue, "10,20");
  EXPECT_EQ(d.ColorValue, "FF0000");

  WhenModal<TfrmHeatMapDiscrete>([](TfrmHeatMapDiscrete& discrete) {
    discrete.listboxRange->setCurrentRow(0);
    discrete.bbDelete->click();
    discrete.bbOk->click();
  });
  d.bbDiscreteTypeSetting->click();
  EXPECT_EQ(d.RangeValue, "20");
  EXPECT_EQ(d.ColorValue, "");  // the only colour went with the limit
}

TEST_F(HeatMapWindow, ExportThenImportRestoresTheValues) {
  const QString file = testenv::MakeDir(QStringLiteral("heat")) + QStringLiteral("/values");
  TfrmHeatMap d;
  Show(d);
  FakeUi::Instance().fileAnswers.enqueue(Chosen(file));
  d.bbExport->click();
  EXPECT_EQ(FakeUi::Instance().fileRequests.last().fileName, "HeatData.txt");
  EXPECT_EQ(Messages(), QStringList{"Export successfully to " + file + ".txt"});
  EXPECT_EQ(testenv::ReadBytes(file + ".txt"), GridFileBytes(HeatMapGridRows(kRows)));
  EXPECT_FALSE(d.DataChanged);

  d.Rows->SetCell(1, 2, QStringLiteral("99"));
  FakeUi::Instance().Reset();
  FakeUi::Instance().fileAnswers.enqueue(Chosen(file + ".txt"));
  d.bbImport->click();
  EXPECT_EQ(Messages(), QStringList{"The data is updated successfully!\r\n3 rows were taken from 3 data lines."});
  EXPECT_EQ(d.RegionRows(), kRows);
  EXPECT_TRUE(d.DataChanged);
  EXPECT_FALSE(d.ProgressBar->isVisible());
  EXPECT_TRUE(d.isEnabled());
}

TEST_F(HeatMapWindow, EveryConfirmedImportCountsAsChangedData) {
  const QString dir = testenv::MakeDir(QStringLiteral("heat")) + QLatin1Char('/');
  struct Case {
    const char* name;
    QByteArray bytes;  // empty: the dialog is cancelled
    const char* message;
    bool changed;
  };
  const Case cases[] = {
      {"cancelled", QByteArray(), nullptr, false},
      {"title with four cells", Utf16File("a\tb\tc\td\r\nAL\tx\t5\r\nCH\ty\t6\r\nUS\tz\t7\r\n"),
       "Fail to update! The total number of colums does not match!", true},
      {"no byte-order mark", QByteArray("a\tb\tc\r\nAL\tx\t5\r\nCH\ty\t6\r\nUS\tz\t7\r\n"),
       "Fail to update! This is not a valid unicode text format file\r\n\r\n"
       "The file is UTF-8 text; it must be saved as Unicode (UTF-16).\r\nTo save it so in LibreOffice Calc: File > Save "
       "As, the file type \"Text CSV (.csv)\", tick \"Edit filter settings\", then choose the character set \"Unicode "
       "(UTF-16)\", the field delimiter {Tab} and an empty string delimiter, and leave \"Quote all text cells\" "
       "unticked. Other spreadsheets call this format \"Unicode Text\".",
       true},
      {"a line short", Utf16File("a\tb\tc\r\nAL\tx\t5\r\n"),
       "Fail to update! The total number of rows does not match!\r\n\r\n"
       "The data has 2 lines and the table 4 rows, the title row included.\r\n"
       "Line 3 is the first that differs: the data ends before it, where the table has “CH”.",
       true},
      // Taken, but no line names a region (ids wrapped in quotes): nothing
      // changes, and the heat map is not turned on by it.
      {"no id matches", Utf16File("a\tb\tc\n\"AL\"\tx\t5\n\"CH\"\ty\t6\n\"US\"\tz\t7\n"), nullptr, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakeUi::Instance().Reset();
    TfrmHeatMap d;
    Show(d);
    if (c.bytes.isEmpty()) {
      FakeUi::Instance().fileAnswers.enqueue({});
    } else {
      ASSERT_TRUE(testenv::WriteBytes(dir + c.name, c.bytes));
      FakeUi::Instance().fileAnswers.enqueue(Chosen(dir + c.name));
    }
    d.bbImport->click();
    if (c.message || c.bytes.isEmpty()) {
      EXPECT_EQ(Messages(), c.message ? QStringList{QString::fromUtf8(c.message)} : QStringList());
    } else {
      ASSERT_EQ(Messages().size(), 2);
      EXPECT_TRUE(Messages().first().startsWith(QStringLiteral("The file looks quoted: line 2, column 1 holds “\"AL\"”.")));
      EXPECT_EQ(Messages().last(), QStringLiteral("No line of the data names a row of the table, so nothing was "
                                                   "changed. The first data line names “\"AL\"”."));
    }
    EXPECT_EQ(d.DataChanged, c.changed);
    EXPECT_EQ(d.RegionRows(), kRows);
  }
}

TEST_F(HeatMapWindow, PasteChecksTheClipboardAndTrimsTheValues) {
  TfrmHeatMap d;
  Show(d);
  QClipboard* clipboard = QApplication::clipboard();
  clipboard->setText(QStringLiteral("t\r\nAL\tx\t1\r\nCH\ty\t2\r\n"));
  d.bbPaste->click();
  EXPECT_EQ(Messages(), QStringList{"Fail to update! The total number of rows does not match!\r\n\r\n"
                                    "The data has 3 lines and the table 4 rows, the title row included.\r\n"
                                    "Line 4 is the first that differs: the data ends before it, where the table has "
                                    "“US”."});
  EXPECT_TRUE(d.DataChanged);  // every paste, whatever its check says
  clipboard->setText(QStringLiteral("t\r\nAL\tx\t1\r\nCH\ty\t2\tz\r\nUS\tz\t3\r\n"));
  d.bbPaste->click();
  EXPECT_EQ(Messages().last(), "Fail to update! The total number of columns does not match!");
  EXPECT_EQ(d.RegionRows(), kRows);

  // A title of two cells, lines in any order, an unknown id, values trimmed.
  clipboard->setText(QStringLiteral("ID\tName\nUS\tname not compared\t 8.5 \nXX\tnobody\t1\nAL\tAlbania\t\x01-2 \n"));
  d.bbPaste->click();
  EXPECT_EQ(Messages().last(), "The data is updated successfully!\r\n2 rows were taken from 3 data lines.");
  EXPECT_EQ(Value(d, 1), "-2");
  EXPECT_EQ(Value(d, 2), "");
  EXPECT_EQ(Value(d, 3), "8.5");

  FakeUi::Instance().Reset();
  d.Rows->SetCell(1, 2, QStringLiteral("4 "));
  d.bbCopy->click();
  EXPECT_EQ(Messages(), QStringList{"Copy successfully to clipboard!"});
  EXPECT_EQ(clipboard->text(), "ID (Do not edit)\tRegion Name (Do not edit)\tHeat Value (Numeric only)\r\n"
                               "AL\tAlbania\t4\r\nCH\tChad\t\r\nUS\tUnited States\t8.5\r\n");
}

}  // namespace
