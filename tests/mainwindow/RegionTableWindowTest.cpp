// The region table driven as a user would: opened from the region panel over
// a disabled main window, edited in place, by Ctrl+V and Ctrl+C and the
// colour aid, checked and written back on Apply.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QLineEdit>
#include <QProgressBar>
#include <QTest>

#include "core/base/uGlobal.h"
#include "core/document/TLandData.h"
#include "core/editing/RegionTable.h"
#include "core/grid/GridDataText.h"
#include "core/localization/Trans.h"
#include "core/xml/XmlDocument.h"
#include "import/GridRowModel.h"
#include "import/TextGridView.h"
#include "mainwindow/MainWindowTestSupport.h"
#include "mainwindow/RegionProjectFixture.h"
#include "mainwindow/uLandEdit.h"
#include "platform/ui/ColorPickerButton.h"
#include "support/FakePreviewBrowser.h"
#include "support/FakeUi.h"
#include "support/ModalScript.h"
#include "support/QtMessageRecorder.h"
#include "support/QtPrinters.h"
#include "support/SpreadsheetFile.h"
#include "support/TestEnv.h"

using namespace mainwindow_test;
using modalscript::WhenModal;

namespace {

class RegionTableWindow : public RegionProjectTest {
 protected:
  TLandData Stored(const QString& id) const {
    TXmlDocument doc;
    EXPECT_TRUE(doc.Load(path));
    return ReadLand(FindLand(doc.Root(), id));
  }
  static QString Cell(TfrmLandEdit& d, int row, int column) { return d.Rows->Grid().Cell(row, column); }
  static void Key(TfrmLandEdit& d, int row, int column, Qt::Key key) {
    d.SG->SelectCell(row, column);
    QTest::keyClick(d.SG, key, Qt::ControlModifier);
  }

};

TEST_F(RegionTableWindow, OpensFilledOverADisabledMainWindow) {
  bool mainEnabled = true;
  WhenModal<TfrmLandEdit>([&](TfrmLandEdit& d) {
    QCoreApplication::processEvents();
    mainEnabled = w->isEnabled();
    EXPECT_TRUE(d.isEnabled());
    EXPECT_EQ(d.windowTitle(), "Edit the Region Settings");
    EXPECT_EQ(d.Rows->rowCount(), 3);
    EXPECT_EQ(d.Rows->Grid().Titles(), RegionTableTitles());
    EXPECT_EQ(d.Rows->Grid().Row(2),
              (QStringList{"CH", "Chad", "Chad", "#00FF00", "#345678", "http://chad.example", "_top", "5"}));
    EXPECT_EQ(d.SG->CurrentGridRow(), 1);
    EXPECT_EQ(d.SG->CurrentColumn(), rcDisplayName);
    EXPECT_EQ(d.SG->columnWidth(rcUrl), 150);
    EXPECT_FALSE(d.Rows->flags(d.Rows->CellIndex(1, rcId)) & Qt::ItemIsEditable);
    EXPECT_FALSE(d.Rows->flags(d.Rows->CellIndex(1, rcName)) & Qt::ItemIsEditable);
    EXPECT_TRUE(d.Rows->flags(d.Rows->CellIndex(1, rcGroup)) & Qt::ItemIsEditable);
    EXPECT_EQ(d.Rows->data(d.Rows->CellIndex(1, rcId), Qt::ForegroundRole).value<QColor>(), QColor(0x55, 0x55, 0x55));
    EXPECT_FALSE(d.ProgressBar->isVisible());
    d.bbCancel->click();
  });
  w->bbLandEdit->click();
  EXPECT_FALSE(mainEnabled);
  EXPECT_TRUE(w->isEnabled());
  EXPECT_FALSE(w->Modified);
  EXPECT_TRUE(FakeUi::Instance().messages.isEmpty());
}

TEST_F(RegionTableWindow, CtrlVAndCtrlCFollowTheirColumns) {
  WhenModal<TfrmLandEdit>([&](TfrmLandEdit& d) {
    QClipboard* clipboard = QApplication::clipboard();
    clipboard->setText(QStringLiteral("  pasted\r\n"));
    Key(d, 1, rcId, Qt::Key_V);
    Key(d, 1, rcName, Qt::Key_V);
    EXPECT_EQ(Cell(d, 1, rcId), "AL");
    EXPECT_EQ(Cell(d, 1, rcName), "Albania");
    Key(d, 1, rcDisplayName, Qt::Key_V);
    Key(d, 3, rcGroup, Qt::Key_V);
    EXPECT_EQ(Cell(d, 1, rcDisplayName), "pasted");
    EXPECT_EQ(Cell(d, 3, rcGroup), "pasted");

    clipboard->setText(QStringLiteral("unchanged"));
    Key(d, 2, rcId, Qt::Key_C);
    EXPECT_EQ(clipboard->text(), "unchanged");
    Key(d, 2, rcName, Qt::Key_C);
    EXPECT_EQ(clipboard->text(), "Chad");
    Key(d, 2, rcUrl, Qt::Key_C);
    EXPECT_EQ(clipboard->text(), "http://chad.example");
    d.bbCancel->click();
  });
  w->bbLandEdit->click();
  // Cancel writes nothing.
  EXPECT_EQ(Stored("AL").Name, "Albania");
}

TEST_F(RegionTableWindow, ColourAidFillsAColumnOfEveryRow) {
  WhenModal<TfrmLandEdit>([&](TfrmLandEdit& d) {
    FakeUi::Instance().colorAnswers.enqueue(QColor(0x12, 0xAB, 0xEF));
    d.cpbColor->click();
    EXPECT_EQ(d.edColorCode->text(), "#12ABEF");
    d.bbApplyNormalColor->click();
    for (int r = 1; r <= 3; ++r) EXPECT_EQ(Cell(d, r, rcColor), "#12ABEF");
    FakeUi::Instance().colorAnswers.enqueue(QColor());  // cancelled: nothing changes
    d.cpbColor->click();
    EXPECT_EQ(d.edColorCode->text(), "#12ABEF");
    d.bbApplyHighlightColor->click();
    for (int r = 1; r <= 3; ++r) EXPECT_EQ(Cell(d, r, rcColorOver), "#12ABEF");
    d.bbOK->click();
  });
  w->bbLandEdit->click();
  for (const char* id : {"AL", "CH", "US"}) {
    EXPECT_EQ(Stored(id).Color, "12ABEF");
    EXPECT_EQ(Stored(id).ColorOver, "12ABEF");
  }
  EXPECT_TRUE(w->Modified);
  EXPECT_EQ(browser.navigations.size(), 1);
}

TEST_F(RegionTableWindow, ApplyStopsAtTheFirstBadCellThenWritesAndShowsTheRegion) {
  WhenModal<TfrmLandEdit>([&](TfrmLandEdit& d) {
    d.Rows->SetCell(2, rcDisplayName, QStringLiteral("Tchad\r\nN'Djamena\tcapital"));
    d.Rows->SetCell(2, rcColor, QStringLiteral("#abcdef"));
    d.Rows->SetCell(3, rcColorOver, QStringLiteral("123456"));
    d.Rows->SetCell(1, rcGroup, QStringLiteral("2.5"));
    d.bbOK->click();
    // Row by row: the group of row 1 comes before the colour of row 3.
    EXPECT_EQ(FakeUi::Instance().MessageTexts(),
              QStringList{"The selected cell is not a valid integer value, please check and verify!"});
    EXPECT_EQ(d.SG->CurrentGridRow(), 1);
    EXPECT_EQ(d.SG->CurrentColumn(), rcGroup);
    EXPECT_TRUE(d.isVisible());
    d.Rows->SetCell(1, rcGroup, QStringLiteral("  -3"));
    d.bbOK->click();
    EXPECT_EQ(FakeUi::Instance().MessageTexts().last(),
              "The selected cell is not a valid color format, please check and verify!");
    EXPECT_EQ(d.SG->CurrentGridRow(), 3);
    EXPECT_EQ(d.SG->CurrentColumn(), rcColorOver);
    d.Rows->SetCell(3, rcColorOver, QStringLiteral("#123456"));
    d.bbOK->click();
    EXPECT_EQ(Cell(d, 2, rcDisplayName), "Tchad<br>N'Djamena    capital");
  });
  w->bbLandEdit->click();
  const TLandData chad = Stored("CH");
  EXPECT_EQ(chad.Name, "Tchad<br>N'Djamena    capital");
  EXPECT_EQ(chad.Color, "abcdef");
  EXPECT_EQ(Stored("AL").Group, "  -3");
  EXPECT_EQ(Stored("US").ColorOver, "123456");
  EXPECT_TRUE(w->Modified);
  // The region panel shows the selected region's new values.
  EXPECT_EQ(w->edRegionName->text(), "Tchad<br>N'Djamena    capital");
}

TEST_F(RegionTableWindow, UnreadableDocumentShowsNoTable) {
  QFile::remove(path);
  int missed = 0;
  modalscript::OnModal<TfrmLandEdit>([](TfrmLandEdit* d) { d->reject(); }, &missed);
  w->bbLandEdit->click();
  QCoreApplication::processEvents();
  EXPECT_EQ(missed, 1);
  EXPECT_EQ(FakeUi::Instance().MessageTexts(), QStringList{"Can't open xml file"});
  EXPECT_TRUE(w->isEnabled());
}

TEST_F(RegionTableWindow, DocumentGoneBeforeApplyDropsTheEdits) {
  WhenModal<TfrmLandEdit>([&](TfrmLandEdit& d) {
    d.Rows->SetCell(1, rcDisplayName, QStringLiteral("lost"));
    QFile::remove(path);
    d.bbOK->click();
  });
  w->bbLandEdit->click();
  EXPECT_EQ(FakeUi::Instance().MessageTexts(), QStringList{"Can't open xml file"});
  EXPECT_FALSE(QFile::exists(path));
  EXPECT_FALSE(w->Modified);
  EXPECT_TRUE(w->isEnabled());
}

TEST_F(RegionTableWindow, ExportRightAfterOpeningWritesCleanedCellsThatImportAgainUnchanged) {
  // A display name with a line break and a TAB, cleaned once the table is up.
  {
    TXmlDocument doc;
    ASSERT_TRUE(doc.Load(path));
    XmlSetCData(FindChild(FindLand(doc.Root(), "AL"), "data", "id", "name"), QStringLiteral("Alba\r\nnia\t!"));
    ASSERT_TRUE(doc.Save(path));
  }
  const QString file = testenv::MakeDir(QStringLiteral("table")) + QStringLiteral("/LandData.txt");
  WhenModal<TfrmLandEdit>([&](TfrmLandEdit& d) {
    QCoreApplication::processEvents();  // the cleaning posted on showing
    EXPECT_EQ(Cell(d, 1, rcDisplayName), "Alba<br>nia    !");
    FakeUi::Instance().fileAnswers.enqueue(Chosen(file));
    d.bbExport->click();
    EXPECT_EQ(FakeUi::Instance().fileRequests.last().fileName, "LandData.txt");
    EXPECT_EQ(FakeUi::Instance().MessageTexts(), QStringList{"Export successfully to " + file});
    const TRegionRows before = d.RegionRows();
    TGridRows text = before;
    text.prepend(RegionTableTitles());
    EXPECT_EQ(testenv::ReadBytes(file), GridFileBytes(text));

    FakeUi::Instance().Reset();
    FakeUi::Instance().fileAnswers.enqueue(Chosen(file));
    d.bbImport->click();
    EXPECT_EQ(FakeUi::Instance().MessageTexts(),
              QStringList{"The data is updated successfully!\r\n3 rows were taken from 3 data lines."});
    EXPECT_EQ(d.RegionRows(), before);
    d.bbCancel->click();
  });
  w->bbLandEdit->click();
}

TEST_F(RegionTableWindow, EnterInACellEndsTheEditThereAndNeitherAppliesNorWarns) {
  const QByteArray before = testenv::ReadBytes(path);
  TQtMessageRecorder qt;
  bool open = false;
  WhenModal<TfrmLandEdit>([&](TfrmLandEdit& d) {
    QCoreApplication::processEvents();  // the cleaning posted on showing
    d.SG->SelectCell(1, rcDisplayName);
    QTest::keyClick(d.SG, 'S');
    ASSERT_NE(QApplication::focusWidget(), d.SG);  // the first key opened the cell's editor
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("hqiperia"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCoreApplication::processEvents();  // the delegate ends the edit from the event loop
    open = d.isVisible();
    EXPECT_EQ(Cell(d, 1, rcDisplayName), "Shqiperia");
    EXPECT_EQ(d.SG->CurrentGridRow(), 2);
    if (d.isVisible()) d.bbCancel->click();
  });
  w->bbLandEdit->click();
  EXPECT_TRUE(open) << "Enter in a cell pressed Apply";
  EXPECT_EQ(testenv::ReadBytes(path), before);
  EXPECT_TRUE(FakeUi::Instance().messages.isEmpty());
  EXPECT_EQ(qt.WarningsWith(QStringLiteral("commitData")), QStringList());
}

TEST_F(RegionTableWindow, SpreadsheetFilesSayWhatWasTakenOrWhyNot) {
  using spreadsheet::TQuoting;
  const QString dir = testenv::MakeDir(QStringLiteral("sheets")) + QLatin1Char('/');
  WhenModal<TfrmLandEdit>([&](TfrmLandEdit& d) {
    QCoreApplication::processEvents();  // the cleaning posted on showing
    const TRegionRows shown = d.RegionRows();
    TGridRows sheet = d.Rows->Grid().Rows();
    sheet[1][rcDisplayName] = QStringLiteral("<a href=\"http://al.example\">Albania</a>");
    struct Case {
      const char* name;
      QByteArray bytes;
      QStringList messages;
      bool taken;
    };
    const QString quotedWarning = QStringLiteral(
        "The file looks quoted: line %1, column %2 holds “%3”. Cells are taken as they stand, quotes included; save "
        "the file again without a text delimiter.\r\n") + LocalText(TMsg::GridSaveAsUnicodeText);
    const Case cases[] = {
        {"quote all text cells", spreadsheet::CalcUtf16File(sheet, TQuoting::AllText),
         {quotedWarning.arg(1).arg(1).arg(QStringLiteral("\"ID (Do not edit)\"")),
          QStringLiteral("No line of the data names a row of the table, so nothing was changed. The first data line "
                         "names “\"AL\"”.")},
         false},
        {"text delimiter around a link", spreadsheet::CalcUtf16File(sheet),
         {quotedWarning.arg(2).arg(3).arg(QStringLiteral("\"<a href=\"\"http://al.example\"\">Albania</a>\"")),
          QStringLiteral("The data is updated successfully!\r\n3 rows were taken from 3 data lines.")},
         true},
        {"UTF-8", spreadsheet::CalcUtf8File(sheet),
         {QStringLiteral("Fail to update! This is not a valid unicode text format file\r\n\r\nThe file is UTF-8 "
                         "text; it must be saved as Unicode (UTF-16).\r\n") +
          LocalText(TMsg::GridSaveAsUnicodeText)},
         false},
        {"Chad's row deleted", spreadsheet::CalcUtf16File({sheet[0], sheet[1], sheet[3]}),
         {QStringLiteral("Fail to update! The total number of rows does not match!\r\n\r\nThe data has 3 lines and "
                         "the table 4 rows, the title row included.\r\nLine 3 is the first that differs: the data "
                         "has “US” where the table has “CH”.")},
         false},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      FakeUi::Instance().Reset();
      d.Rows->SetItemRows(shown);
      ASSERT_TRUE(testenv::WriteBytes(dir + QLatin1String(c.name), c.bytes));
      FakeUi::Instance().fileAnswers.enqueue(Chosen(dir + QLatin1String(c.name)));
      d.bbImport->click();
      EXPECT_EQ(FakeUi::Instance().MessageTexts(), c.messages);
      if (c.taken) {
        EXPECT_EQ(Cell(d, 1, rcDisplayName), QStringLiteral("\"<a href=\"\"http://al.example\"\">Albania</a>\""));
      } else {
        EXPECT_EQ(d.RegionRows(), shown);
      }
      EXPECT_TRUE(d.isEnabled());
    }
    d.bbCancel->click();
  });
  w->bbLandEdit->click();
}

TEST_F(RegionTableWindow, CancelAfterPasteAndImportLeavesTheDocument) {
  const QByteArray before = testenv::ReadBytes(path);
  const QString file = testenv::MakeDir(QStringLiteral("table")) + QStringLiteral("/in.txt");
  WhenModal<TfrmLandEdit>([&](TfrmLandEdit& d) {
    TGridRows text = d.Rows->Grid().Rows();
    text[1][rcDisplayName] = QStringLiteral("From the file");
    ASSERT_TRUE(testenv::WriteBytes(file, GridFileBytes(text)));
    FakeUi::Instance().fileAnswers.enqueue(Chosen(file));
    d.bbImport->click();
    EXPECT_EQ(Cell(d, 1, rcDisplayName), "From the file");

    // Pasted: lines with LF, cells trimmed at both ends, the name column not taken.
    QApplication::clipboard()->setText(QStringLiteral("titles\nCH\tnot taken\t  Pasted \t#000000\t#111111\tu\tt\t 7 \n"
                                                      "US\tx\tU\t#1\t#2\t\t\t0\nAL\tx\tA\t#3\t#4\t\t\t0\n"));
    d.bbPaste->click();
    EXPECT_EQ(Cell(d, 2, rcDisplayName), "Pasted");
    EXPECT_EQ(Cell(d, 2, rcName), "Chad");
    EXPECT_EQ(Cell(d, 2, rcGroup), "7");
    d.bbCopy->click();
    EXPECT_EQ(FakeUi::Instance().MessageTexts().last(), "Copy successfully to clipboard!");
    EXPECT_TRUE(QApplication::clipboard()->text().startsWith("ID (Do not edit)\tRegion Name (Do not edit)\t"));
    d.bbCancel->click();
  });
  w->bbLandEdit->click();
  EXPECT_EQ(testenv::ReadBytes(path), before);
  EXPECT_FALSE(w->Modified);
}

}  // namespace
