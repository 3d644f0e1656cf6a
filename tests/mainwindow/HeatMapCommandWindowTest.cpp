// The main window's heat map command: the dialog filled from the record and
// one read of the document, and an accepted dialog written in one save, or
// nothing written and one message when the document cannot be written.
#include <gtest/gtest.h>

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>

#include "core/base/uGlobal.h"
#include "core/document/ModuleConfig.h"
#include "core/document/TLandData.h"
#include "core/editing/RegionPanel.h"
#include "core/heatmap/HeatMapCommand.h"
#include "core/xml/XmlDocument.h"
#include "import/GradientPanel.h"
#include "import/GridRowModel.h"
#include "import/uHeatMap.h"
#include "mainwindow/MainWindowTestSupport.h"
#include "mainwindow/RegionProjectFixture.h"
#include "platform/ui/ColorPickerButton.h"
#include "support/FakePreviewBrowser.h"
#include "support/FakeUi.h"
#include "support/FileSizeLimit.h"
#include "support/ModalScript.h"
#include "support/QtPrinters.h"
#include "support/TestEnv.h"

using namespace mainwindow_test;
using modalscript::WhenModal;

namespace {

// Tests queue a handler first and only then click or trigger the command, because the modal dialog
// holds that call until the handler closes it. Results are then checked in three places that must
// agree: the document at path, the in-memory record w->HeatMap and the window's own controls.
class HeatMapCommandWindow : public RegionProjectTest {
 protected:
  void SetUp() override {
    RegionProjectTest::SetUp();
    // Set in the record only, not saved to the document, so a dialog showing these colours must
    // have taken them from the record.
    w->HeatMap.StartColor = QStringLiteral("0000FF");
    w->HeatMap.EndColor = QStringLiteral("990000");
  }
  THeatMapSetting Stored() const {
    THeatMapSetting stored;
    // EXPECT rather than ASSERT, since a function that returns a value cannot use ASSERT. A failed
    // read still fails the test.
    EXPECT_TRUE(ReadStoredHeatMap(path, stored));
    return stored;
  }
  QHash<QString, QString> Values() const {
    // Loaded from disk on each call, so the checks see what was saved and not what the window
    // remembers.
    TXmlDocument doc;
    QHash<QString, QString> values;
    EXPECT_EQ(ReadLandDataSets(path, doc, values), TDocStatus::Ok);
    return values;
  }

};

TEST_F(HeatMapCommandWindow, DialogShowsTheRecordAndEveryRegionsValue) {
  // Starts as true so that the test fails if the dialog never opens and the handler never runs.
  bool mainEnabled = true;
  WhenModal<TfrmHeatMap>([&](TfrmHeatMap& d) {
    mainEnabled = w->isEnabled();
    EXPECT_EQ(d.RegionRows(), (QList<THeatMapRow>{{"AL", "Albania", "0"}, {"CH", "Chad", "1.5"}, {"US", "United States", "3"}}));
    EXPECT_EQ(d.cpbStartColor->SelectedColor(), QColor(0, 0, 0xFF));
    EXPECT_EQ(d.cpbEndColor->SelectedColor(), QColor(0x99, 0, 0));  // a dark red
    EXPECT_EQ(d.ghColorGradient->StartColor(), QColor(0, 0, 0xFF));
    EXPECT_TRUE(d.sbOff->isChecked());
    EXPECT_TRUE(d.rbContinuousType->isChecked());
    d.bbCancel->click();
  });
  const QByteArray before = testenv::ReadBytes(path);
  w->tbHeatMap->click();
  EXPECT_FALSE(mainEnabled);
  EXPECT_TRUE(w->isEnabled());
  EXPECT_EQ(testenv::ReadBytes(path), before);
  EXPECT_FALSE(w->Modified);
  EXPECT_TRUE(browser.navigations.isEmpty());
}

TEST_F(HeatMapCommandWindow, ApplyWritesSettingAndValuesInOneSave) {
  // A project without the setting: Apply creates it whole.
  THeatMapSetting none;
  ASSERT_FALSE(ReadStoredHeatMap(path, none));
  WhenModal<TfrmHeatMap>([](TfrmHeatMap& d) {
    // Rows count from 1 in the order shown by the first test, so row 1 is Albania and AL must
    // later read 10.
    d.Rows->SetCell(1, TfrmHeatMap::ColValue, QStringLiteral("10"));
    d.DataChanged = true;  // as a key in the grid sets it
    // The answer must be waiting before the click that asks for a colour.
    FakeUi::Instance().colorAnswers.enqueue(QColor(0, 0, 0xFF));
    d.cpbHoverColor->click();
    d.rbDiscreteType->click();
    d.RangeValue = QStringLiteral("0,5");
    // The two bounds 0 and 5 split the values into three bands, hence three colours.
    d.ColorValue = QStringLiteral("111111,222222,333333");
    d.bbOK->click();
  });
  w->sbHeatMapSetting->click();
  // On is expected to be true although the handler never clicks sbOn.
  const THeatMapSetting expected{true, "0000FF", "990000", "0000FF", "0,5", "111111,222222,333333", "discrete"};
  EXPECT_EQ(Stored(), expected);
  EXPECT_EQ(w->HeatMap, expected);
  EXPECT_EQ(Values().value("AL"), "10");
  EXPECT_TRUE(w->Modified);
  EXPECT_TRUE(w->sbHeatMapOn->isChecked());
  EXPECT_TRUE(OwnVisible(w->edDataSet));
  EXPECT_EQ(w->edDataSet->text(), "1.5");  // the region panel shows Chad again
  // A single navigation shows that the setting and the values did not each reload the preview.
  EXPECT_EQ(browser.navigations.size(), 1);
  EXPECT_TRUE(FakeUi::Instance().messages.isEmpty());
}

TEST_F(HeatMapCommandWindow, OffStillWritesColoursTypeListsAndValues) {
  // Switched on in the record first, so that the click on sbOff is a real change.
  w->HeatMap.On = true;
  WhenModal<TfrmHeatMap>([](TfrmHeatMap& d) {
    d.sbOff->click();
    d.Rows->SetCell(3, TfrmHeatMap::ColValue, QStringLiteral("-4.25"));
    d.bbOK->click();
  });
  w->miEditHeatMapOptions->trigger();
  EXPECT_FALSE(Stored().On);
  EXPECT_EQ(Stored().StartColor, "0000FF");
  EXPECT_EQ(Values().value("US"), "-4.25");
  EXPECT_TRUE(w->sbHeatMapOff->isChecked());
  EXPECT_FALSE(OwnVisible(w->edDataSet));
}

TEST_F(HeatMapCommandWindow, FailedApplyShowsOneMessageAndKeepsTheFile) {
  struct Case {
    const char* name;
    bool remove;    // the document is gone when Apply comes
    bool fullDisk;  // the save fails
    const char* message;
  };
  const Case cases[] = {
      {"unloadable", true, false, "Can't open xml file"},
      {"full disk", false, true, "Error in saving project file!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Written anew for each case, because the first case deletes the document.
    ASSERT_TRUE(WriteNewProjectDocument(path, {}, Lands()));
    const QByteArray before = testenv::ReadBytes(path);
    w->HeatMap = THeatMapSetting();
    w->Modified = false;
    // Drops the previous case's message, which would otherwise break the check for exactly one.
    FakeUi::Instance().Reset();
    WhenModal<TfrmHeatMap>([&](TfrmHeatMap& d) {
      d.Rows->SetCell(1, TfrmHeatMap::ColValue, QStringLiteral("123456789"));
      d.sbOn->click();
      // Removed while the dialog is already filled, so that the failure comes from Apply and not
      // from opening the dialog.
      if (c.remove) QFile::remove(path);
      d.bbOK->click();
    });
    {
      // With 64 bytes the document cannot be written whole; the other value, 2 to the power 40, is
      // far above its size. The cast comes before the shift because 40 exceeds the width of an
      // int. The block ends the limit's life before the checks.
      TFileSizeLimit limit(c.fullDisk ? 64 : (qint64(1) << 40));
      w->tbHeatMap->click();
    }
    EXPECT_EQ(FakeUi::Instance().MessageTexts(), QStringList{QString::fromLatin1(c.message)});
    // A failed Apply must neither create the missing file again nor leave a partly written one.
    if (c.remove) EXPECT_FALSE(QFile::exists(path));
    else EXPECT_EQ(testenv::ReadBytes(path), before);
    EXPECT_FALSE(w->Modified);
    // Record and switch as the document holds them: off.
    EXPECT_FALSE(w->HeatMap.On);
    EXPECT_TRUE(w->sbHeatMapOff->isChecked());
    EXPECT_TRUE(w->isEnabled());
  }
}

TEST_F(HeatMapCommandWindow, UnreadableDocumentOpensNoDialog) {
  QFile::remove(path);
  int missed = 0;
  // If a dialog does open, rejecting it keeps the test from hanging, and missed stays 0.
  modalscript::OnModal<TfrmHeatMap>([](TfrmHeatMap* d) { d->reject(); }, &missed);
  w->tbHeatMap->click();
  // Lets pending events run before missed is read.
  QCoreApplication::processEvents();
  EXPECT_EQ(missed, 1);
  EXPECT_EQ(FakeUi::Instance().MessageTexts(), QStringList{"Can't open xml file"});
}

}  // namespace
