// Placemarks on the edit panel with the map player running: every stored
// placemark drawn with its icon and label (a Flash icon that holds no
// picture as a fixed mark), the placemark page beside it. With
// OLVANTA_SCREENSHOT_DIR set, the editor is saved there as
// placemark-page.png (docs/ holds the one made so).
#include <QTabWidget>

#include "mainwindow/ScreenshotSupport.h"
#include "overlays/MajorCitiesCommand.h"
#include "overlays/OverlayEditorBrowserSupport.h"
#include "overlays/PlacemarkIconGroup.h"
#include "overlays/PlacemarkPage.h"

namespace overlayeditor_test {
namespace {

using playerpage::RunJs;

// Runs the real placemark page beside a live map, where the stub pages would have no icon group to
// look at.
class PlacemarkBrowserTest : public OverlayEditorBrowserTest {
 protected:
  void SetUp() override {
    OverlayEditorBrowserTest::SetUp();
    // Drops the stub pages set up by the base fixture. It has to happen before Open, which builds
    // the editor from this registry.
    pages_ = TOverlayPageRegistry();
    pages_.Add([](TfrmAdvancedFunction& e) -> TOverlayPage* { return new TPlacemarkPage(e); });
    pages_.MajorCities = RunMajorCities;
  }
};

// Fills a complete record from the five values that differ between the placemarks. The tooltip
// repeats the name, and the link gets a target but no address.
TOverlayPoint Placemark(const char* name, const char* x, const char* y, const char* icon, const char* label) {
  TOverlayPoint p;
  p.Name = QLatin1String(name);
  p.X = QLatin1String(x);
  p.Y = QLatin1String(y);
  p.PointType = QLatin1String(icon);
  p.Angle = QStringLiteral("0");
  p.Scale = QStringLiteral("100");
  p.LabelText = QLatin1String(label);
  p.LabelPosition = QStringLiteral("3");
  p.Over.Type = QStringLiteral("tooltip");
  p.Over.Tooltip = QLatin1String(name);
  p.Click.Type = QStringLiteral("url");
  p.Click.Url.Target = QStringLiteral("_blank");
  return p;
}

TEST_F(PlacemarkBrowserTest, StoredPlacemarksAreDrawnWithTheirIconsAndLabels) {
  // Plain text under a Flash name: nothing can be drawn from it, so Sydney, which uses it, has to
  // appear as the fixed mark.
  ASSERT_TRUE(testenv::WriteBytes(WorkProjectDir + "icons/userdefined/movie.swf", "a Flash movie, no picture"));
  const TOverlayPoint points[] = {
      Placemark("New York", "236.00", "118.00", "icons/standard/dot_red.swf", "<b>New York</b>"),
      Placemark("London", "397.00", "92.00", "icons/standard/pin_blue.png", "London"),
      Placemark("Cairo", "474.00", "140.00", "icons/standard/star.swf", "<i>Cairo</i>"),
      Placemark("Tokyo", "703.00", "120.00", "icons/animated/pulse_red.gif", "Tokyo"),
      Placemark("Sydney", "738.00", "262.00", "icons/userdefined/movie.swf", "Sydney"),
  };
  for (const TOverlayPoint& p : points) {
    TOverlayRecord rec = p;
    // Stops at the first failed write, as the counts below rely on all five being stored.
    ASSERT_EQ(OverlayWriteRecord(path_, rec, false), TOverlayFileResult::Saved);
  }
  TfrmAdvancedFunction& w = Open(0, "100%", "100%");
  ASSERT_TRUE(PanelReady());
  EXPECT_EQ(w.listboxAll->count(), 5);
  EXPECT_TRUE(QTest::qWaitFor(
      [&] {
        // Waits for the width attribute and not just for the elements, since sizes are known only
        // after a picture has loaded. Four of the five count; Sydney has no picture.
        return RunJs(Page(), "document.querySelectorAll('image.olv-point[width], .olv-point image[width]').length")
                   .toInt() == 4;
      },
      playerpage::kWait))
      << "the four pictures drawn at their sizes";
  EXPECT_EQ(RunJs(Page(), "document.querySelectorAll('.olv-point circle').length").toInt(), 1)
      << "the Flash icon without a picture as a mark";
  // Each entry is the drawn size and the centre: London, stored at 397.00 and 92.00 with a picture
  // of 24 by 48, reads "24x48@397,92".
  EXPECT_EQ(playerpage::Placemarks(Page()), "16x16@236,118 24x48@397,92 64x64@474,140 32x32@703,120 mark@738,262")
      << "each at its own size, in the middle of its place";
  EXPECT_EQ(RunJs(Page(), "document.querySelectorAll('.olv-placemark-label').length").toInt(), 5);
  EXPECT_EQ(RunJs(Page(), "document.querySelector('.olv-placemark-label b').textContent").toString(), "New York");

  MouseClick(2);  // Cairo, edited
  auto* page = dynamic_cast<TPlacemarkPage*>(w.PageOf("point"));
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->edPointName->text(), "Cairo");
  // The coordinates go to the panel as the stored text, with both decimals.
  EXPECT_EQ(Var("pointCoord"), "474.00,140.00");
  ASSERT_TRUE(PanelReady());
  // The icon preview starts its movie on a later turn of the event loop.
  QImage shot;
  EXPECT_TRUE(QTest::qWaitFor(
      [&] {
        // Each look takes a new picture of the whole window and keeps it, so the one saved below
        // is the one in which the preview was no longer white.
        shot = w.grab().toImage();
        return shot.pixelColor(page->IconGroup->swfPreview->mapTo(&w, QPoint(36, 36))) != QColor(Qt::white);
      },
      playerpage::kWait))
      << "the icon preview shows the star";
  screenshot::SaveShot(shot, "placemark-page.png");
}

}  // namespace
}  // namespace overlayeditor_test
