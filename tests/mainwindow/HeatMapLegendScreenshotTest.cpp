// The heat map dialog, its discrete ranges, the region table and the
// category legend dialog on a new world-template project, opened by their
// commands as a user sees them. With OLVANTA_SCREENSHOT_DIR set, the
// pictures are saved as heat-map.png, discrete-ranges.png, region-table.png
// and category-legend.png (docs/ holds the ones made so).
#include <gtest/gtest.h>

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QTableWidget>

#include "import/GridRowModel.h"
#include "import/TextGridView.h"
#include "import/uHeatMap.h"
#include "import/uHeatMapDiscrete.h"
#include "mainwindow/ProjectWindowTestSupport.h"
#include "mainwindow/ScreenshotSupport.h"
#include "mainwindow/uLandEdit.h"
#include "mainwindow/uMapCategory.h"
#include "platform/ui/ColorPickerButton.h"

using namespace project_window_test;
using modalscript::WhenModal;
using screenshot::PixelAt;
using screenshot::SaveShot;
using screenshot::Shot;

namespace {

class HeatMapLegendScreenshot : public ProjectWindowTest {
 protected:
  void SetUp() override {
    ProjectWindowTest::SetUp();
    NewProject(QStringLiteral("worldcountries"));
    FakeUi::Instance().Reset();
  }
};

TEST_F(HeatMapLegendScreenshot, HeatMapAndDiscreteRanges) {
  WhenModal<TfrmHeatMap>([](TfrmHeatMap& d) {
    // Values for the first regions, discrete colouring with a gradient.
    for (int r = 1; r <= d.Rows->rowCount(); ++r) d.Rows->SetCell(r, TfrmHeatMap::ColValue, QString::number(r * 7 % 50));
    d.rbDiscreteType->click();
    d.RangeValue = QStringLiteral("10,20,30,40");
    d.ColorValue = QStringLiteral("FFF5C0,FFD080,FF9040,E04020,A00000");
    WhenModal<TfrmHeatMapDiscrete>([](TfrmHeatMapDiscrete& discrete) {
      discrete.listboxColor->setCurrentRow(2);
      const QImage image = Shot(discrete);
      // The third band's swatch and the chosen colour's picker.
      const QRect item = discrete.listboxColor->visualItemRect(discrete.listboxColor->item(1));
      EXPECT_EQ(PixelAt(image, &discrete, discrete.listboxColor->viewport(), item.topLeft() + QPoint(6, 6)), 0xFFD080u);
      EXPECT_TRUE(discrete.cpbCurrentColor->isVisible());
      SaveShot(image, "discrete-ranges.png");
      discrete.bbOk->click();
    });
    d.bbDiscreteTypeSetting->click();
    d.SG->SelectCell(3, TfrmHeatMap::ColValue);
    const QImage image = Shot(d);
    EXPECT_GT(d.Rows->rowCount(), 200);
    // The grey text of the id column and the white of the value cells.
    EXPECT_EQ(PixelAt(image, &d, d.SG->viewport(), QPoint(400, 20)), 0xFFFFFFu);
    SaveShot(image, "heat-map.png");
    d.bbCancel->click();
  });
  w_->tbHeatMap->click();
}

TEST_F(HeatMapLegendScreenshot, RegionTable) {
  WhenModal<TfrmLandEdit>([](TfrmLandEdit& d) {
    QApplication::processEvents();
    EXPECT_GT(d.Rows->rowCount(), 200);
    d.SG->SelectCell(2, rcDisplayName);
    const QImage image = Shot(d);
    // The header strip starts grey at its top.
    const auto* strip = d.findChild<QLabel*>(QStringLiteral("JvGradientHeaderPanel1"));
    ASSERT_NE(strip, nullptr);
    const QColor top = QColor::fromRgb(PixelAt(image, &d, strip, QPoint(10, 1)));
    EXPECT_EQ(top.red(), top.blue());
    EXPECT_NEAR(top.red(), 0xCC, 8);
    SaveShot(image, "region-table.png");
    d.bbCancel->click();
  });
  w_->bbLandEdit->click();
}

TEST_F(HeatMapLegendScreenshot, CategoryLegend) {
  WhenModal<TfrmMapCategory>([](TfrmMapCategory& d) {
    d.sbOn->click();
    d.SG->item(0, TfrmMapCategory::ColName)->setText(QStringLiteral("Capitals"));
    d.SG->item(1, TfrmMapCategory::ColName)->setText(QStringLiteral("Harbours"));
    d.ToggleCell(3, TfrmMapCategory::ColVisible);
    d.SelectLegendPosition(9);
    const QImage image = Shot(d);
    EXPECT_EQ(PixelAt(image, &d, d.sbLegend[8], QPoint(8, 8)), 0x0000FFu);
    SaveShot(image, "category-legend.png");
    d.bbCancel->click();
  });
  w_->tbCategoryLegend->click();
}

}  // namespace
