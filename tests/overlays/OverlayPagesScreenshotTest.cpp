// Pictures of the kinds' pages for docs/ (with OLVANTA_SCREENSHOT_DIR set):
// the editor at its design size over a world project, one stored item of the
// kind selected; each test first probes a pixel of that item where the page
// or the map draws it.
#include <QComboBox>
#include <QScrollArea>

#include "mainwindow/ScreenshotSupport.h"
#include "overlays/LegendPage.h"
#include "overlays/LogoPage.h"
#include "overlays/MouseClickEditor.h"
#include "overlays/MouseOverEditor.h"
#include "overlays/PictureCombo.h"
#include "overlays/RegionPage.h"
#include "overlays/OverlayEditorBrowserSupport.h"
#include "overlays/PageParts.h"
#include "overlays/TextLabelPage.h"
#include "overlays/uAddLegendItem.h"
#include "support/DrawnOverlays.h"
#include "support/ModalScript.h"

namespace overlayeditor_test {
namespace {

using playerpage::RunJs;

class OverlayPagesScreenshotTest : public OverlayEditorBrowserTest {
 protected:
  void SetUp() override {
    OverlayEditorBrowserTest::SetUp();
    pages_ = TOverlayPageRegistry();
    pages_.Add([](TfrmAdvancedFunction& e) -> TOverlayPage* { return new TTextLabelPage(e); });
    pages_.Add([](TfrmAdvancedFunction& e) -> TOverlayPage* { return new TLegendPage(e); });
    pages_.Add([](TfrmAdvancedFunction& e) -> TOverlayPage* { return new TLogoPage(e); });
    pages_.Add([](TfrmAdvancedFunction& e) -> TOverlayPage* { return new TRegionPage(e); });
  }
  void Store(TOverlayRecord rec) { ASSERT_EQ(OverlayWriteRecord(path_, rec, false), TOverlayFileResult::Saved); }
  // The editor with entry `row` selected and its panel drawn, once the map
  // pixel of `selector` (see MapPixel) shows `colour`: the web engine paints
  // the panel in its own time, and a busy machine may show the page before
  // the frame with the item.
  QImage Shot(int row, const QString& selector = QString(), QRgb colour = 0, bool centre = false) {
    TfrmAdvancedFunction& w = Open(0);
    w.resize(870, 730);
    EXPECT_TRUE(PanelReady());
    MouseClick(row);
    EXPECT_TRUE(PanelReady());
    QImage shot = w.grab().toImage();
    if (selector.isEmpty()) return shot;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
          shot = w.grab().toImage();
          return MapPixel(shot, selector, centre) == colour;
        },
        playerpage::kWait))
        << selector.toStdString() << " drawn in " << QColor(MapPixel(shot, selector, centre)).name().toStdString();
    return shot;
  }
  // The colour (RRGGBB) in the editor's picture of the map just inside the
  // top-left corner of the first element matching `selector`
  // (Its centre with `centre`.)
  QRgb MapPixel(const QImage& shot, const QString& selector, bool centre = false) {
    const QStringList xy = RunJs(Page(), "(function(){var r=document.querySelector('" + selector +
                                             "').getBoundingClientRect();return [r.left,r.top,r.width,r.height]"
                                             ".join(',');})()")
                               .toString()
                               .split(',');
    const QPoint at = centre ? QPoint(int(xy.value(0).toDouble() + xy.value(2).toDouble() / 2),
                                      int(xy.value(1).toDouble() + xy.value(3).toDouble() / 2))
                             : QPoint(int(xy.value(0).toDouble()) + 2, int(xy.value(1).toDouble()) + 2);
    return screenshot::PixelAt(shot, w_.get(), w_->swfEditPanel->WebView(), at);
  }
};

TEST_F(OverlayPagesScreenshotTest, LabelPage) {
  TOverlayTextLabel label = drawn::Label("300.00", "150.00", "Ocean", "<b>Atlantic Ocean</b>", "FFD700", "100");
  label.CenteredText = "yes";
  label.CategoryId = 2;
  Store(label);
  const QImage shot = Shot(0, ".olv-label", 0xFFD700u);
  EXPECT_EQ(w_->pageControlFunction->currentWidget()->objectName(), "tsTxtLabel");
  // The label's background on the map beside its handle, and on the page's colour button.
  EXPECT_EQ(MapPixel(shot, ".olv-label"), 0xFFD700u);
  auto* button = w_->findChild<QWidget*>("cpbTxtLabelBgColor");
  EXPECT_EQ(screenshot::PixelAt(shot, w_.get(), button, button->rect().center() - QPoint(button->width() / 2 - 8, 0)),
            0xFFD700u);
  screenshot::SaveShot(shot, "overlay-label-page.png");
}

TEST_F(OverlayPagesScreenshotTest, LegendPageAndItsDialog) {
  Store(drawn::Legend("Sales", "rectangle", {{"D22B2B", "&lt; 10"}, {"F2B705", "10 - 20"}, {"3C9A3C", "&gt;= 20"}}));
  const QImage shot = Shot(0, ".olv-key", 0xD22B2Bu, true);
  auto* list = w_->findChild<QListWidget*>("listboxLegendItems");
  ASSERT_TRUE(list);
  const QRect second = list->visualItemRect(list->item(1));
  EXPECT_EQ(screenshot::PixelAt(shot, w_.get(), list->viewport(), second.topLeft() + QPoint(9, 10)), 0xF2B705u)
      << "the key of the second entry";
  EXPECT_EQ(RunJs(Page(), "getComputedStyle(document.querySelectorAll('.olv-key')[0]).backgroundColor").toString(),
            "rgb(210, 43, 43)");
  screenshot::SaveShot(shot, "overlay-legend-page.png");

  modalscript::WhenModal<TfrmAddLegendItem>([](TfrmAddLegendItem& d) {
    d.cbItem[0]->setChecked(true);
    d.edLegendDescription[0]->setText("Above target");
    QCoreApplication::processEvents();
    const QImage dialog = d.grab().toImage();
    EXPECT_EQ(screenshot::PixelAt(dialog, &d, d.pnlLegendColor[0], d.pnlLegendColor[0]->rect().center()), 0xFF0000u);
    screenshot::SaveShot(dialog, "add-legend-item.png");
    d.bbCancel->click();
  });
  w_->findChild<QPushButton*>("bbLegendItemPopup")->click();
}

TEST_F(OverlayPagesScreenshotTest, ImagePage) {
  QImage picture(120, 80, QImage::Format_RGB32);
  picture.fill(QColor(0xD2, 0x2B, 0x2B));
  ASSERT_TRUE(QDir().mkpath(WorkProjectDir + "files"));
  ASSERT_TRUE(picture.save(WorkProjectDir + "files/flag.png"));
  TOverlayLogo logo;
  logo.X = "380.00";
  logo.Y = "120.00";
  logo.MaxW = "90";
  logo.MaxH = "60";
  logo.Src = "files/flag.png";
  logo.Name = "Company flag";
  logo.Click = {"http://www.example.com/", "_blank"};
  Store(logo);
  const QImage shot = Shot(0, "image.olv-ghost", 0xD22B2Bu, true);
  EXPECT_EQ(w_->pageControlFunction->currentWidget()->objectName(), "tsLogo");
  EXPECT_EQ(w_->findChild<QLabel*>("lbLogoOriginalSize")->text(), "Original Size: 120 x 80px");
  EXPECT_EQ(MapPixel(shot, "image.olv-ghost", true), 0xD22B2Bu) << "the picture on its handle";
  screenshot::SaveShot(shot, "overlay-image-page.png");
}

TEST_F(OverlayPagesScreenshotTest, RegionPageAndItsSubPages) {
  TOverlayRegion region = drawn::Region("circle", "420.00,200.00,60.00", "Sales area", "F2B705", "100");
  region.CategoryId = 1;
  region.Over.Type = "infobox";
  region.Over.InfoBox = {"2", "FFFFFF", "100", "CCCCCC", "333333", "6", "no", "150", "150", "<b>Sales</b> area",
                         "150", "150", "", "", "_blank"};
  region.Click.Type = "url";
  region.Click.Url = {"http://www.example.com/sales", "_blank"};
  Store(region);
  Shot(0);
  // After Cancel the panel shows the region in its own colours.
  w_->bbQuickCancel->click();
  ASSERT_TRUE(PanelReady());
  auto* page = dynamic_cast<TRegionPage*>(w_->PageOf("region_circle"));
  ASSERT_TRUE(page);
  const struct {
    QWidget* sub;
    const char* name;
  } subs[] = {{page->tsRegionGeneral, "overlay-region-page.png"},
              {page->tsRegionMouseOverEvent, "overlay-region-mouse-over.png"},
              {page->tsRegionMouseClickEvent, "overlay-region-mouse-click.png"}};
  QWidget* cell = page->findChild<QWidget*>("sbRegionMouseOverInfoBox6");
  ASSERT_TRUE(cell);
  for (const auto& s : subs) {
    page->pageControlRegions->setCurrentWidget(s.sub);
    // The info box keeps its height on the low page: its lower rows are
    // scrolled to, again at each look, as the page shown lays itself out
    // on later turns of the event loop.
    QScrollArea* scroll = nullptr;
    if (s.sub == page->tsRegionMouseOverEvent) {
      scroll = s.sub->findChild<QScrollArea*>();
      ASSERT_TRUE(scroll);
    }
    const auto cellShown = [&](const QImage& shot) {
      return !scroll || screenshot::PixelAt(shot, w_.get(), cell, cell->rect().center()) == 0x0000FFu;
    };
    // The web engine paints the panel in its own time: a busy machine may
    // show the page before the frame with the region.
    QImage shot;
    (void)QTest::qWaitFor([&] {
      if (scroll) scroll->ensureWidgetVisible(cell);
      shot = w_->grab().toImage();
      return MapPixel(shot, ".olv-custom circle", true) == 0xF2B705u && cellShown(shot);
    }, playerpage::kWait);
    EXPECT_EQ(MapPixel(shot, ".olv-custom circle", true), 0xF2B705u) << s.name;
    if (s.sub == page->tsRegionMouseOverEvent) {
      EXPECT_EQ(screenshot::PixelAt(shot, w_.get(), cell, cell->rect().center()), 0x0000FFu) << "the marked anchor cell";
    }
    screenshot::SaveShot(shot, s.name);
  }
}

}  // namespace
}  // namespace overlayeditor_test
