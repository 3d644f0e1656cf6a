// The overlay editor with the map player in the web engine, offscreen: a new
// world project, the editor's edit panel at the map's own size (so panel
// pixels are map pixels), and the whole loop from a click on the map to the
// element in the document and on the map.
#include <QSignalSpy>

#include "mainwindow/ScreenshotSupport.h"
#include "overlays/OverlayEditorBrowserSupport.h"
#include "support/DrawnOverlays.h"

namespace overlayeditor_test {
namespace {

using playerpage::kWait;
using playerpage::RunJs;

TEST_F(OverlayEditorBrowserTest, NewPlacemarkFromAClickToTheDocumentAndTheMap) {
  TfrmAdvancedFunction& w = Open(1, "800", "386");
  ASSERT_TRUE(PanelReady());
  EXPECT_EQ(Var("editmodetype"), "point");
  ClickMap(QPoint(200, 100));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !Field(F::PointX).isEmpty(); }, kWait));
  EXPECT_EQ(Field(F::PointX), "200.00");
  EXPECT_EQ(Field(F::PointY), "100.00");

  w.bbQuickSave->click();
  EXPECT_TRUE(Messages().isEmpty()) << Messages().join('|').toStdString();
  EXPECT_TRUE(Document().contains("<point id=\"1\" x=\"200.00\" y=\"100.00\"")) << Document().right(400).toStdString();
  EXPECT_EQ(w.CurrentItem(), (TMapItem{"1", "point"}));
  EXPECT_FALSE(w.EditMode);
  ASSERT_TRUE(PanelReady());
  EXPECT_EQ(Var("editmode"), "<none>");
  EXPECT_EQ(playerpage::Placemarks(Page()), "mark@200,100")
      << "the panel shows the new placemark";
}

TEST_F(OverlayEditorBrowserTest, WithheldReleaseReachesNoMovieAndReportedViewsAreRestored) {
  TfrmAdvancedFunction& w = Open(1, "800", "386");
  ASSERT_TRUE(PanelReady());
  QSignalSpy commands(w.swfEditPanel.data(), &TShockwaveFlashEx::OnFSCommand);
  w.swfEditPanel->SetLockMouseClick(true);
  ClickMap(QPoint(300, 150));
  // A second click, let through, reaches the movie after the first one's
  // release would have: once its placemark is reported, the movie's messages
  // show whether the withheld release made one first.
  w.swfEditPanel->SetLockMouseClick(false);
  ClickMap(QPoint(420, 210));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !Field(F::PointX).isEmpty(); }, kWait));
  QStringList placed;
  for (const QList<QVariant>& command : commands)
    if (command.value(0).toString() == "point") placed << command.value(1).toString();
  EXPECT_EQ(placed, QStringList{"420.00,210.00"}) << "the movie never saw the withheld release";
  EXPECT_EQ(Field(F::PointX), "420.00");

  // Zoomed in, the view is reported and the next start begins in it.
  RunJs(Page(), "document.querySelector('[data-zoom=zoomin]').click()");
  ASSERT_TRUE(QTest::qWaitFor([&] { return w.CurrentZoom.HasView(); }, kWait));
  const TCurrentZoom view = w.CurrentZoom;
  EXPECT_EQ(view.ccz, "150.00");
  const QString reported = QStringList({view.ccx, view.ccy, view.ccz, view.cax, view.cay}).join(',');
  w.NewButtonClick("line");
  EXPECT_EQ(Var("ccz"), "150.00");
  ASSERT_TRUE(PanelReady());
  EXPECT_EQ(RunJs(Page(), "document.querySelector('.olvanta-movie').getAttribute('data-olvanta-view')").toString(),
            reported);
}

TEST_F(OverlayEditorBrowserTest, EditedRegionIsDrawnFromItsKeysAndReportedWhole) {
  TfrmAdvancedFunction& w = Open(7, "800", "386");
  ASSERT_TRUE(PanelReady());
  QTest::mousePress(Input(), Qt::LeftButton, Qt::NoModifier, QPoint(100, 100));
  QTest::mouseMove(Input(), QPoint(150, 120));
  QTest::mouseMove(Input(), QPoint(200, 150));
  QTest::mouseRelease(Input(), Qt::LeftButton, Qt::NoModifier, QPoint(200, 150));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !Field(F::RegionCoords).isEmpty(); }, kWait));
  EXPECT_EQ(Field(F::RegionCoords), "100.00,100.00,200.00,150.00");
  w.bbQuickSave->click();
  EXPECT_TRUE(Document().contains("type=\"rect\" coords=\"100.00,100.00,200.00,150.00\""));

  // Clicked again: edit mode with its coordinates, the stored copy hidden.
  MouseClick(0);
  EXPECT_EQ(Var("regionCoord"), "100.00,100.00,200.00,150.00");
  EXPECT_EQ(Var("em_objectid"), "1");
  ASSERT_TRUE(PanelReady());
  EXPECT_EQ(RunJs(Page(), "document.querySelectorAll('.olv-editing').length").toInt(), 1);
  EXPECT_EQ(RunJs(Page(), "document.querySelectorAll('.olv-custom').length").toInt(), 0);
}

// Every kind stored in the document is listed with its picture and drawn on
// the panel. With OLVANTA_SCREENSHOT_OVERLAY_EDITOR set to a file name, the
// editor is saved there (docs/overlay-editor.png).
TEST_F(OverlayEditorBrowserTest, EveryKindIsListedAndDrawn) {
  TOverlayPoint point;
  point.X = "210.00";
  point.Y = "118.00";
  point.Name = "Chicago office";
  point.LabelText = "<b>Chicago</b>";
  point.PointType = "icons/standard/dot_red.swf";
  point.Angle = "0";
  point.Over.Type = "tooltip";
  point.Over.Tooltip = "Head office";
  point.Click.Type = "url";
  TOverlayRegion region = drawn::Region("circle", "690.00,290.00,38.00", "Sales area", "F2B705", "45");
  region.Over.Type = "tooltip";
  region.Click.Type = "url";
  TOverlayRegion rect = region;
  rect.Type = "rect";
  rect.Coords = "60.00,240.00,150.00,300.00";
  rect.Name = "Service area";
  rect.FillColor = "3C9A3C";
  ASSERT_TRUE(drawn::WriteAll(
      path_,
      {point,
       drawn::Line("Atlantic route", {"210.00", "118.00", "none", "0"}, {"398.00", "98.00", "filltri", "0"},
                   drawn::Solid("D22B2B", "3", "90")),
       drawn::Curve("Silk road", {"398.00", "98.00", "none", "0"}, {"640.00", "130.00", "filltri", "0"}, "520.00",
                    "30.00", drawn::Solid("1F5FBF", "3", "90")),
       drawn::Label("300.00", "150.00", "Ocean", "<i>Atlantic Ocean</i>", "FFFFEE", "80"), region, rect,
       drawn::Legend("Legend", "line", {{"D22B2B", "Shipping"}, {"1F5FBF", "Overland"}}),
       drawn::Path("Coast walk", "560.00,230.00,585.00,250.00,600.00,236.00,625.00,262.00",
                   {"4", "8", "7B3FA0", "2", "100"})}));

  TfrmAdvancedFunction& w = Open();
  ASSERT_TRUE(PanelReady());
  EXPECT_EQ(Listed(), QStringList({"point#1=Chicago office", "line#1=Atlantic route", "curve#1=Silk road",
                                   "txtlabel#1=Ocean", "legend#1=Legend", "region_rect#1=Service area",
                                   "region_circle#1=Sales area", "path#1=Coast walk"}));
  const QString kindsDrawn = RunJs(Page(), "['.olv-point','.olv-line','.olv-curve','.olv-label','.olv-legend','.olv-custom',"
                                      "'.olv-path'].map(function(s){return document.querySelectorAll(s).length>0?1:0;}).join(',')")
                            .toString();
  EXPECT_EQ(kindsDrawn, "1,1,1,1,1,1,1") << "point, line, curve, label, legend, regions, path";
  const QString shot = qEnvironmentVariable("OLVANTA_SCREENSHOT_OVERLAY_EDITOR");
  if (!shot.isEmpty()) {
    w.bbStartupZoomClick();
    w.listboxAll->item(2)->setSelected(true);
    ASSERT_TRUE(PanelReady());
    // The web engine paints the panel in its own time: the picture is taken
    // once it shows the legend's first key in its colour.
    const QString key = "(function(){var r=document.querySelector('.olv-key').getBoundingClientRect();"
                        "return [r.left+r.width/2,r.top+r.height/2].join(',');})()";
    const QStringList xy = RunJs(Page(), key).toString().split(',');
    ASSERT_EQ(xy.size(), 2);
    const QPoint at(int(xy[0].toDouble()), int(xy[1].toDouble()));
    QImage picture;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
          picture = w.grab().toImage();
          return screenshot::PixelAt(picture, &w, w.swfEditPanel->WebView(), at) == 0xD22B2Bu;
        },
        kWait))
        << "the legend's key drawn";
    EXPECT_TRUE(picture.save(shot));
  }
}

}  // namespace
}  // namespace overlayeditor_test
