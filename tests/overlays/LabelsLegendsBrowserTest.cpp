// Text labels, images, legends and regions on the edit panel with the map
// player running (offscreen, at the map's own size so panel pixels are map
// pixels): the stored copy of a label or image follows its edit handle,
// legends stand at their cell, regions drawn with the mouse go back unchanged.
#include <QBuffer>
#include <QDateTime>
#include <QImage>
#include <QMouseEvent>

#include "overlays/LegendPage.h"
#include "overlays/OverlayEditorBrowserSupport.h"
#include "overlays/TextLabelPage.h"

namespace overlayeditor_test {
namespace {

using playerpage::kWait;
using playerpage::RunJs;

// Tests here store records in the project file, open the editor and then compare three views of
// the same object: what the page draws, what the editor's fields hold and what the saved document
// says. The page answers on later turns of the event loop, so values it sends are waited for.
class LabelsLegendsBrowserTest : public OverlayEditorBrowserTest {
 protected:
  void SetUp() override {
    OverlayEditorBrowserTest::SetUp();
    pages_.Add([](TfrmAdvancedFunction& e) -> TOverlayPage* { return new TTextLabelPage(e); });
    pages_.Add([](TfrmAdvancedFunction& e) -> TOverlayPage* { return new TLegendPage(e); });
  }
  // The ASSERT returns from this helper alone: a failed write marks the test as failed, but the
  // test body goes on.
  void Store(TOverlayRecord rec) { ASSERT_EQ(OverlayWriteRecord(path_, rec, false), TOverlayFileResult::Saved); }
  // A script's number result.
  double Js(const QString& script) { return RunJs(Page(), script).toDouble(); }
  // The centre of the first element matching `selector`, relative to the map box.
  QPointF CentreOf(const QString& selector) {
    // The script answers "x,y", or an empty text when nothing matches. An empty text splits into
    // one part and not two, which gives (-1, -1), a point none of the expected centres is near.
    // With the map box at 0, an element at left 250 and 100 wide has its centre at x = 300.
    const QStringList xy =
        RunJs(Page(), "(function(){var e=document.querySelector('" + selector +
                          "');if(!e)return '';var r=e.getBoundingClientRect(),b=document.querySelector("
                          "'.olvanta-movie').getBoundingClientRect();return (r.left+r.width/2-b.left)+','+"
                          "(r.top+r.height/2-b.top);})()")
            .toString()
            .split(',');
    return xy.size() == 2 ? QPointF(xy[0].toDouble(), xy[1].toDouble()) : QPointF(-1, -1);
  }
  // Two presses close in time at one point, as the browser counts a double
  // click (the test library spaces its own presses apart in time).
  void DoubleClick(QPoint at) {
    const QPointF local(at);
    const QPointF global(Input()->mapToGlobal(at));
    // The clock is cut to 30 bits because ulong has 32 bits on Windows; that also leaves room for
    // the steps added below.
    ulong time = ulong(QDateTime::currentMSecsSinceEpoch() & 0x3FFFFFFF);
    for (int i = 0; i < 2; ++i) {
      for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        const bool press = type == QEvent::MouseButtonPress;
        // Qt wants the button that caused the event and, apart from it, the buttons still held
        // afterwards, which are none on a release.
        QMouseEvent event(type, local, local, global, Qt::LeftButton, press ? Qt::LeftButton : Qt::NoButton,
                          Qt::NoModifier);
        // Each event is 20 ms after the one before, so the two presses are 40 ms apart.
        event.setTimestamp(time += 20);
        QCoreApplication::sendEvent(Input(), &event);
      }
    }
  }
  // The points of the polygon being drawn, as the panel shows them.
  int EditedPoints() {
    // The path is split at its M and L commands, and the part before the first one is not a point:
    // "M500,100L600,100L550,180" gives four parts, so three points. An empty path or no path at
    // all gives 0.
    return RunJs(Page(), "(function(){var e=document.querySelector('.olv-editing');"
                         "return e?(e.getAttribute('d')||'').split(/[ML]/).length-1:0;})()")
        .toInt();
  }
  void Drag(QPoint from, QPoint to) {
    QTest::mousePress(Input(), Qt::LeftButton, Qt::NoModifier, from);
    // The stop half way makes the page see a movement in two steps with the button held, not a
    // single jump.
    QTest::mouseMove(Input(), (from + to) / 2);
    QTest::mouseMove(Input(), to);
    QTest::mouseRelease(Input(), Qt::LeftButton, Qt::NoModifier, to);
  }
};

// The slack of 1.5 pixels on each axis allows for fractions and rounding in the browser's layout.
bool Near(QPointF a, QPointF b) { return std::abs(a.x() - b.x()) <= 1.5 && std::abs(a.y() - b.y()) <= 1.5; }

TEST_F(LabelsLegendsBrowserTest, EditedLabelFollowsItsHandleCentredOnIt) {
  TOverlayTextLabel label;
  label.X = "300.00";
  label.Y = "150.00";
  label.Name = "Ocean";
  label.LabelText = "Atlantic Ocean";
  label.BgEnable = "yes";
  label.BgColor = "FFFF00";
  label.BgAlpha = "100";
  label.Width = "0";
  label.CenteredText = "yes";
  // The second label is never edited. It keeps the counts below meaningful: two labels before,
  // during and after the edit.
  TOverlayTextLabel other = label;
  other.X = "600.00";
  other.Name = "Other";
  other.LabelText = "Indian Ocean";
  Store(label);
  Store(other);
  TfrmAdvancedFunction& w = Open(0, "800", "386");
  ASSERT_TRUE(PanelReady());
  EXPECT_TRUE(Near(CentreOf(".olv-label"), QPointF(300, 150))) << "centred on its position";

  MouseClick(0);
  EXPECT_EQ(Var("txtlabelCoord"), "300.00,150.00");
  ASSERT_TRUE(PanelReady());
  // The two are the edited label and the untouched one; a third would mean the stored copy is
  // still drawn beneath the edited one.
  EXPECT_EQ(Js("document.querySelectorAll('.olv-label').length"), 2) << "the stored copy gives way to the edited one";
  EXPECT_EQ(RunJs(Page(), "document.querySelector('.olv-label.olv-ghost').textContent").toString(), "Atlantic Ocean");
  EXPECT_TRUE(Near(CentreOf(".olv-ghost"), QPointF(300, 150)));

  // The drag moves the label by (100, 50), so 300,150 becomes 400,200 in the fields, on the page
  // and in the saved element.
  Drag(QPoint(300, 150), QPoint(400, 200));
  ASSERT_TRUE(QTest::qWaitFor([&] { return Field(F::TxtLabelX) == "400.00"; }, kWait));
  EXPECT_EQ(Field(F::TxtLabelY), "200.00");
  EXPECT_TRUE(Near(CentreOf(".olv-ghost"), QPointF(400, 200))) << "it followed the handle";
  EXPECT_EQ(Js("document.querySelectorAll('.olv-label').length"), 2);
  w.bbQuickSave->click();
  EXPECT_TRUE(Document().contains("<ctxtlabel id=\"1\" x=\"400.00\" y=\"200.00\""));
  // Saving ends the edit and the panel has to be ready again before counting: no ghost is left and
  // both labels are drawn from the document.
  ASSERT_TRUE(PanelReady());
  EXPECT_EQ(Js("document.querySelectorAll('.olv-ghost').length"), 0);
  EXPECT_EQ(Js("document.querySelectorAll('.olv-label').length"), 2);
}

TEST_F(LabelsLegendsBrowserTest, EditedImageIsDrawnAtTheSizeBeingEdited) {
  // The picture is 120 by 80. Fitted into 80 by 40 the smaller ratio counts, 40 / 80 = 0.5, which
  // gives 60 by 40; fitted into 30 by 30 it is 30 / 120 = 0.25, which gives 30 by 20.
  QImage picture(120, 80, QImage::Format_RGB32);
  picture.fill(Qt::red);
  ASSERT_TRUE(QDir().mkpath(WorkProjectDir + "files"));
  ASSERT_TRUE(picture.save(WorkProjectDir + "files/flag.png"));
  TOverlayLogo logo;
  logo.X = "100.00";
  logo.Y = "100.00";
  logo.MaxW = "80";
  logo.MaxH = "40";
  logo.Src = "files/flag.png";
  logo.Name = "Flag";
  Store(logo);
  TfrmAdvancedFunction& w = Open(0, "800", "386");
  ASSERT_TRUE(PanelReady());
  // The script reports how many copies of the picture are drawn and the size of each, with a "g"
  // for the edited one. "1:30x20g" thus says that the edited copy is there and the stored one is
  // not.
  const QString size = "(function(){var i=document.querySelectorAll('image[href$=\"flag.png\"]');return i.length+':'+"
                       "Array.prototype.map.call(i,function(e){return e.getAttribute('width')+'x'+e.getAttribute('height')"
                       "+(e.classList.contains('olv-ghost')?'g':'');}).join(',');})()";
  EXPECT_EQ(RunJs(Page(), size).toString(), "1:60x40") << "fitted into 80 by 40";

  // Edited with another maximum size (as Enter in a size field sends it).
  w.CurrentType = "logo";
  w.ExtraFlashVars = {{"logoCoord", "100.00,100.00"}, {"logoSize", "30,30"}};
  w.ReloadEditPanel(true);
  ASSERT_TRUE(PanelReady());
  ASSERT_TRUE(QTest::qWaitFor([&] { return RunJs(Page(), size).toString() == "1:30x20g"; }, kWait))
      << RunJs(Page(), size).toString().toStdString();
  EXPECT_EQ(Js("document.querySelectorAll('.olv-editing').length"), 1);
}

TEST_F(LabelsLegendsBrowserTest, LegendWithoutACellStandsAtBottomRight) {
  TOverlayLegend legend;
  legend.Name = "Heat";
  legend.Color = "FFFFFF";
  legend.Alpha = "100";
  legend.Border = "yes";
  legend.BorderColor = "000000";
  // This is not a number, so it names no cell and the legend falls back to the bottom right
  // corner, 8 pixels from both edges.
  legend.Orientation = "x";
  legend.MaxColumn = "1";
  legend.KeyType = "rectangle";
  legend.KeySize = "12";
  // The descriptions are stored with their signs as entities, while the page has to show them as
  // plain "<" and ">". The colours are RRGGBB, so the first key is drawn as rgb(255, 0, 0).
  legend.Items = {{"FF0000", "&lt; 10"}, {"00FF00", "&gt;= 30"}};
  Store(legend);
  Open(0, "800", "386");
  ASSERT_TRUE(PanelReady());
  const QString box = "document.querySelector('.olv-legend').getBoundingClientRect()";
  const QString stage = "document.querySelector('.olvanta-movie').getBoundingClientRect()";
  EXPECT_NEAR(Js(stage + ".right-" + box + ".right"), 8, 1.5);
  EXPECT_NEAR(Js(stage + ".bottom-" + box + ".bottom"), 8, 1.5);
  EXPECT_EQ(RunJs(Page(), "Array.prototype.map.call(document.querySelectorAll('.olv-legend td:last-child'),"
                          "function(t){return t.textContent;}).join('|')")
                .toString(),
            "< 10|>= 30");
  EXPECT_EQ(RunJs(Page(), "getComputedStyle(document.querySelector('.olv-key')).backgroundColor").toString(),
            "rgb(255, 0, 0)");
}

TEST_F(LabelsLegendsBrowserTest, RegionsDrawnWithTheMouseGoBackUnchanged) {
  // Each row draws a shape and names a point to press when it is edited later: the corner where
  // the rectangle's drag ended, the circle's centre, and the polygon's second point. The rectangle
  // is drawn from bottom right to top left, so the drag's start is not its upper left corner.
  const struct {
    int mode;
    const char* type;
    std::function<void()> draw;
    QPoint handle;
  } cases[] = {
      {7, "rect", [this] { Drag({300, 200}, {100, 50}); }, {100, 50}},
      {8, "circle", [this] { Drag({400, 200}, {430, 240}); }, {400, 200}},
      {9, "poly",
       [this] {
         // The test library spaces its clicks apart in time, so that none
         // makes a double click with the one before; the double click that
         // ends the polygon comes once the page has taken all three.
         for (const QPoint at : {QPoint(500, 100), QPoint(600, 100), QPoint(550, 180)}) ClickMap(at);
         ASSERT_TRUE(QTest::qWaitFor([&] { return EditedPoints() == 3; }, kWait));
         DoubleClick({550, 180});
       },
       {600, 100}},
  };
  for (const auto& c : cases) {
    TfrmAdvancedFunction& w = Open(c.mode, "800", "386");
    ASSERT_TRUE(PanelReady());
    c.draw();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Field(F::RegionCoords).isEmpty(); }, kWait)) << c.type;
    // The text is kept as the page sent it and later compared whole, so a change in its format or
    // rounding would show too.
    const QString drawn = Field(F::RegionCoords);
    w.bbQuickSave->click();
    ASSERT_TRUE(Document().contains(("type=\"" + QString(c.type) + "\" coords=\"" + drawn + "\"").toUtf8()));

    // The region just saved is the last entry of the list, whatever was stored before it.
    MouseClick(w.listboxAll->count() - 1);
    EXPECT_EQ(Var("regionCoord"), drawn);
    ASSERT_TRUE(PanelReady());
    // Without this the field would still hold the text loaded from the document, and the wait
    // below would end at once without an answer from the page.
    w.PositionField(F::RegionCoords)->clear();
    // The handle is pressed and released without a move, so the page sends the coordinates
    // although nothing has changed.
    QTest::mousePress(Input(), Qt::LeftButton, Qt::NoModifier, c.handle);
    QTest::mouseRelease(Input(), Qt::LeftButton, Qt::NoModifier, c.handle);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Field(F::RegionCoords).isEmpty(); }, kWait)) << c.type;
    EXPECT_EQ(Field(F::RegionCoords), drawn) << c.type << ": sent back as it came";
  }
}

}  // namespace
}  // namespace overlayeditor_test
