// The two discrete range dialogs driven as a user would: limits entered and
// added, deleted, colours selected, picked, moved and generated.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "core/base/UiSeam.h"
#include "import/uHeatMapDiscrete.h"
#include "import/uHeatMapDiscreteInput.h"
#include "platform/ui/ColorPickerButton.h"
#include "support/FakeUi.h"
#include "support/ModalScript.h"
#include "support/QtPrinters.h"

using modalscript::WhenModal;

namespace {

// Drives the discrete range dialog and its limit input dialog through their own widgets, then
// compares the list boxes with the lists the dialog keeps. A test hands in the range and colour
// strings through Show, acts by clicks and row selections, and reads the boxes back with Items.
// Messages and colour picks run through the shared FakeUi, so a colour has to be queued before the
// click that asks for it. Starting from matching lists, adding and deleting keep n + 1 colours for
// n limits, and none once the last limit is gone.
QStringList Items(const QListWidget* list) {
  QStringList items;
  for (int i = 0; i < list->count(); ++i) items << list->item(i)->text();
  return items;
}

class HeatMapDiscreteWindow : public ::testing::Test {
 protected:
  // FakeUi is one shared instance, so messages or queued answers left by one test would otherwise
  // reach the next and upset its message counts.
  void SetUp() override { FakeUi::Instance().Reset(); }
  void Show(TfrmHeatMapDiscrete& d, const char* ranges, const char* colors) {
    d.RangeValue = QString::fromUtf8(ranges);
    d.ColorValue = QString::fromUtf8(colors);
    d.show();
    QCoreApplication::processEvents();
  }
  // "Add", with `text` typed into the input dialog and OK pressed.
  static void Add(TfrmHeatMapDiscrete& d, const QString& text) {
    // The handler is registered before the click because bbAdd opens a modal dialog, and click()
    // returns only after that dialog has closed.
    WhenModal<TfrmHeatMapDiscreteInput>([text](TfrmHeatMapDiscreteInput& input) {
      input.edNewValue->setText(text);
      input.bbOK->click();
    });
    d.bbAdd->click();
  }
  static void SelectColor(TfrmHeatMapDiscrete& d, int row) {
    d.listboxColor->setCurrentRow(row);
    QCoreApplication::processEvents();
  }
};

TEST_F(HeatMapDiscreteWindow, ListsShowAsHandedIn) {
  TfrmHeatMapDiscrete d;
  // Two limits make three bands, yet the single colour stays alone: opening the dialog does not
  // pad the list.
  Show(d, "10,20", "FF0000");
  EXPECT_EQ(d.windowTitle(), "Heat Map Setting - Discrete Range Color");
  EXPECT_EQ(Items(d.listboxRange), (QStringList{"10", "20"}));
  EXPECT_EQ(Items(d.listboxColor), (QStringList{"FF0000"}));
  EXPECT_EQ(BandCaption(d.Lists().Ranges, 0), "< 10");
  EXPECT_TRUE(d.bbGenerate->isEnabled());
  EXPECT_FALSE(d.bbDelete->isEnabled());
  EXPECT_FALSE(d.bbMoveColorUp->isEnabled());
  EXPECT_FALSE(d.bbMoveColorDown->isEnabled());
  EXPECT_FALSE(d.cpbCurrentColor->isVisible());
  EXPECT_EQ(d.cpbStartColor->SelectedColor(), QColor(0xC0, 0xC0, 0xC0));
  EXPECT_EQ(d.cpbEndColor->SelectedColor(), QColor(0x80, 0x00, 0x00));
  EXPECT_EQ(d.listboxColor->visualItemRect(d.listboxColor->item(0)).height(), 19);

  TfrmHeatMapDiscrete empty;
  Show(empty, "", "");
  EXPECT_FALSE(empty.bbGenerate->isEnabled());
}

TEST_F(HeatMapDiscreteWindow, AddingLimitsThroughTheInputDialog) {
  TfrmHeatMapDiscrete d;
  Show(d, "", "");
  Add(d, QStringLiteral("10"));
  EXPECT_EQ(d.Lists(), (TDiscreteRanges{{"10"}, {"000000", "000000"}}));
  // One entry can hold several limits, here parted by a blank. They are sorted in around 10, and
  // the colours grow from two to four.
  Add(d, QStringLiteral("0 20"));
  EXPECT_EQ(Items(d.listboxRange), (QStringList{"0", "10", "20"}));
  EXPECT_EQ(Items(d.listboxColor).size(), 4);
  EXPECT_TRUE(d.bbGenerate->isEnabled());

  // A bad entry keeps the input dialog open with its message; nothing is added.
  WhenModal<TfrmHeatMapDiscreteInput>([](TfrmHeatMapDiscreteInput& input) {
    EXPECT_EQ(input.windowTitle(), "Heat Map Setting - Discrete Range Limit");
    for (const char* bad : {"1,,2", "1,", "abc", "nan"}) {
      input.edNewValue->setText(QString::fromLatin1(bad));
      input.bbOK->click();
      EXPECT_TRUE(input.isVisible()) << bad;
    }
    // Each refused entry leaves the dialog open, so Cancel has to end it before the click on bbAdd
    // can return.
    input.bbCancel->click();
  });
  d.bbAdd->click();
  EXPECT_EQ(FakeUi::Instance().MessageTexts(),
            QStringList(4, "Please ensure all are numeric and use comma as the separator for multiple range limits!"));
  EXPECT_EQ(Items(d.listboxRange), (QStringList{"0", "10", "20"}));

  // An empty input closes with OK and adds nothing.
  Add(d, QString());
  EXPECT_EQ(Items(d.listboxRange).size(), 3);
}

TEST_F(HeatMapDiscreteWindow, DeletingLimits) {
  TfrmHeatMapDiscrete d;
  Show(d, "0,10,20", "A00000,B00000,C00000,D00000");
  d.listboxRange->setCurrentRow(1);
  EXPECT_TRUE(d.bbDelete->isEnabled());
  SelectColor(d, 0);
  EXPECT_TRUE(d.cpbCurrentColor->isVisible());
  // Row 1 is the limit 10, but the colour list loses its last entry, D00000, not B00000 at the
  // same row. The colour selection is dropped, while the limit selection stays on row 1, now 20.
  d.bbDelete->click();
  EXPECT_EQ(Items(d.listboxRange), (QStringList{"0", "20"}));
  EXPECT_EQ(Items(d.listboxColor), (QStringList{"A00000", "B00000", "C00000"}));
  EXPECT_EQ(d.listboxRange->currentRow(), 1);
  EXPECT_FALSE(d.cpbCurrentColor->isVisible());
  // The first click removes 20 at row 1; the second works only because the selection then falls
  // back to row 0.
  d.bbDelete->click();
  d.bbDelete->click();
  EXPECT_TRUE(Items(d.listboxRange).isEmpty());
  EXPECT_TRUE(Items(d.listboxColor).isEmpty());
  EXPECT_FALSE(d.bbDelete->isEnabled());
  EXPECT_FALSE(d.bbGenerate->isEnabled());
}

TEST_F(HeatMapDiscreteWindow, ColoursAreSelectedPickedMovedAndGenerated) {
  TfrmHeatMapDiscrete d;
  Show(d, "0,10,20", "A00000,B00000,C00000,D00000");
  SelectColor(d, 1);
  EXPECT_TRUE(d.cpbCurrentColor->isVisible());
  EXPECT_EQ(d.cpbCurrentColor->SelectedColor(), QColor(0xB0, 0, 0));
  EXPECT_TRUE(d.bbMoveColorUp->isEnabled());
  EXPECT_TRUE(d.bbMoveColorDown->isEnabled());
  EXPECT_EQ(Items(d.listboxColor)[1], "B00000");  // showing it changes nothing

  FakeUi::Instance().colorAnswers.enqueue(QColor(0x12, 0x34, 0x56));
  d.cpbCurrentColor->click();
  EXPECT_EQ(d.Lists().Colors, (QStringList{"A00000", "123456", "C00000", "D00000"}));

  // The selection follows the colour from row 1 to 3, so the second click moves the same colour
  // again.
  d.bbMoveColorDown->click();
  d.bbMoveColorDown->click();
  EXPECT_EQ(d.Lists().Colors, (QStringList{"A00000", "C00000", "D00000", "123456"}));
  EXPECT_EQ(d.listboxColor->currentRow(), 3);
  EXPECT_FALSE(d.bbMoveColorDown->isEnabled());
  d.bbMoveColorUp->click();
  EXPECT_EQ(d.Lists().Colors, (QStringList{"A00000", "C00000", "123456", "D00000"}));

  FakeUi::Instance().colorAnswers.enqueue(QColor(0, 0, 0));
  d.cpbStartColor->click();
  FakeUi::Instance().colorAnswers.enqueue(QColor(0xFF, 0, 0));
  d.cpbEndColor->click();
  // Four colours are three steps apart, so red rises by 255 / 3 = 85, or 0x55, each time.
  d.bbGenerate->click();
  EXPECT_EQ(d.Lists().Colors, (QStringList{"000000", "550000", "AA0000", "FF0000"}));
  EXPECT_EQ(Items(d.listboxColor), d.Lists().Colors);

  d.bbOk->click();
  EXPECT_EQ(d.result(), int(mrOk));
}

}  // namespace
