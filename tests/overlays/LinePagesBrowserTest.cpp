// Lines, curves and paths with the map player in the web engine: a path
// drawn with the mouse goes to the document and back to the panel unchanged,
// and each page is seen with its item drawn on the map (a pixel of the item
// is probed). With OLVANTA_SCREENSHOT_LINE_PAGES set to a folder, the pages
// and the batch menu are saved there (line-page.png, curve-page.png,
// path-page.png, batch-menu.png).
#include <QMenu>
#include <QPainter>
#include <QSignalSpy>

#include "overlays/LineKindPage.h"
#include "overlays/OverlayEditorBrowserSupport.h"
#include "support/DrawnOverlays.h"

namespace overlayeditor_test {
namespace {

using playerpage::kWait;
using playerpage::RunJs;

bool Near(const QColor& a, const QColor& b) {
  return std::abs(a.red() - b.red()) <= 6 && std::abs(a.green() - b.green()) <= 6 && std::abs(a.blue() - b.blue()) <= 6;
}

class LinePagesBrowserTest : public OverlayEditorBrowserTest {
 protected:
  LinePagesBrowserTest() { pages_ = OverlayPages(); }

  // The panel's pixel at a map point (the panel has the map's own size).
  QColor MapPixel(const QPoint& at) const {
    QWidget* view = w_->swfEditPanel->WebView();
    return view->grab().toImage().pixelColor(at * view->devicePixelRatio());
  }
  void Save(const QImage& image, const char* name) const {
    const QString dir = qEnvironmentVariable("OLVANTA_SCREENSHOT_LINE_PAGES");
    if (!dir.isEmpty()) {
      EXPECT_TRUE(image.save(dir + '/' + name));
    }
  }
  // The points of the item being drawn, as the panel shows them.
  int EditedPoints() const {
    return RunJs(Page(), "(function(){var e=document.querySelector('.olv-editing');"
                         "return e?(e.getAttribute('d').match(/[ML]/g)||[]).length:0;})()")
        .toInt();
  }
  // Shows the entry at `row` on its page with the map in view mode, as after
  // Cancel.
  void ShowEntry(int row) {
    MouseClick(row);
    w_->bbQuickCancel->click();
    ASSERT_TRUE(PanelReady());
  }
  // Whether the map shows `colour` at `at`, looking until it does: the
  // overlays are a layer of their own, which may be painted a frame after
  // the page says it is ready. `seen` is what it showed last.
  bool Shows(const QPoint& at, const QColor& colour, QColor& seen) const {
    return QTest::qWaitFor([&] { return Near(seen = MapPixel(at), colour); }, kWait);
  }
};

TEST_F(LinePagesBrowserTest, APathDrawnWithTheMouseComesBackUnchanged) {
  TfrmAdvancedFunction& w = Open(15, "800", "386");
  ASSERT_TRUE(PanelReady());
  EXPECT_EQ(Var("editmodetype"), "path");
  for (const QPoint p : {QPoint(120.4, 100), QPoint(250, 180), QPoint(400, 130)}) ClickMap(p);
  // The double click that ends it, once the page has taken the three clicks:
  // the engine counts no double click from synthetic presses, so the page
  // gets the event itself.
  ASSERT_TRUE(QTest::qWaitFor([&] { return EditedPoints() == 3; }, kWait));
  RunJs(Page(), "document.querySelector('.olvanta-movie svg').dispatchEvent("
                "new MouseEvent('dblclick',{bubbles:true,clientX:400,clientY:130}))");
  ASSERT_TRUE(QTest::qWaitFor([&] { return !Field(F::PathCoords).isEmpty(); }, kWait));
  const QString coords = Field(F::PathCoords);
  EXPECT_EQ(coords, "120.00,100.00,250.00,180.00,400.00,130.00");
  w.bbQuickSave->click();
  EXPECT_TRUE(Messages().isEmpty()) << Messages().join('|').toStdString();
  const QByteArray stored = "<path id=\"1\" coords=\"" + coords.toUtf8() + '"';
  EXPECT_TRUE(Document().contains(stored));

  // Edited: the panel gets the text back, hides the stored copy and shows
  // the one being edited.
  MouseClick(0);
  EXPECT_EQ(Var("pathCoord"), coords);
  EXPECT_EQ(Var("em_objectid"), "1");
  ASSERT_TRUE(PanelReady());
  EXPECT_EQ(RunJs(Page(), "document.querySelectorAll('.olv-path').length").toInt(), 0);
  EXPECT_EQ(RunJs(Page(), "document.querySelectorAll('.olv-editing').length").toInt(), 1);
  QSignalSpy sent(w.swfEditPanel.data(), &TShockwaveFlashEx::OnFSCommand);
  // A press on a point released where it was: the same text again.
  QTest::mousePress(Input(), Qt::LeftButton, Qt::NoModifier, QPoint(250, 180));
  QTest::mouseRelease(Input(), Qt::LeftButton, Qt::NoModifier, QPoint(250, 180));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !sent.isEmpty(); }, kWait));
  EXPECT_EQ(sent.first().value(0).toString(), "path");
  EXPECT_EQ(sent.first().value(1).toString(), coords);
  // Dragged: the new course.
  QTest::mousePress(Input(), Qt::LeftButton, Qt::NoModifier, QPoint(250, 180));
  QTest::mouseMove(Input(), QPoint(260, 190));
  QTest::mouseMove(Input(), QPoint(270, 200));
  QTest::mouseRelease(Input(), Qt::LeftButton, Qt::NoModifier, QPoint(270, 200));
  ASSERT_TRUE(QTest::qWaitFor([&] { return Field(F::PathCoords) != coords; }, kWait));
  EXPECT_EQ(Field(F::PathCoords), "120.00,100.00,270.00,200.00,400.00,130.00");
}

TEST_F(LinePagesBrowserTest, EachPageShowsItsItemDrawn) {
  TOverlayLine line = drawn::Line("Atlantic route", {"150.00", "120.00", "none", "0"},
                                  {"450.00", "120.00", "filltri", "0"}, drawn::Solid("D22B2B"));
  line.Tooltip = "<b>Shipping</b> lane";
  TOverlayLine second = line;
  second.Name = "Pacific route";
  second.From = {"500.00", "260.00", "dots", "0"};
  second.To = {"700.00", "300.00", "none", "0"};
  TOverlayPath path = drawn::Path("Coast walk", "200.00,250.00,300.00,250.00,340.00,300.00", drawn::Solid("7B3FA0"));
  path.FromArrowType = "dots";
  ASSERT_TRUE(drawn::WriteAll(path_, {line, second,
                                      drawn::Curve("Silk road", {"420.00", "170.00", "none", "0"},
                                                   {"660.00", "170.00", "filltri", "10"}, "540.00", "90.00",
                                                   drawn::Solid("1F5FBF")),
                                      path}));

  TfrmAdvancedFunction& w = Open(0, "800", "386");
  ASSERT_TRUE(PanelReady());
  EXPECT_EQ(Listed(), QStringList({"line#1=Atlantic route", "line#2=Pacific route", "curve#1=Silk road",
                                   "path#1=Coast walk"}));
  const struct {
    int row;
    const char* sheet;
    QPoint probe;  // a point of the item on the map
    QColor color;
    const char* shot;
  } cases[] = {
      {0, "tsLines", {300, 120}, QColor(0xD2, 0x2B, 0x2B), "line-page.png"},
      {2, "tsCurves", {540, 90}, QColor(0x1F, 0x5F, 0xBF), "curve-page.png"},  // the curve passes its control point
      {3, "tsPaths", {250, 250}, QColor(0x7B, 0x3F, 0xA0), "path-page.png"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sheet);
    ShowEntry(c.row);
    EXPECT_EQ(w.pageControlFunction->currentWidget()->objectName(), c.sheet);
    QColor seen;
    EXPECT_TRUE(Shows(c.probe, c.color, seen)) << seen.name().toStdString();
    Save(w.grab().toImage(), c.shot);
  }

  // The batch menu over two selected lines: their colour changed at once.
  SelectRows({0, 1});
  FakeUi::Instance().colorAnswers.enqueue(QColor(0x2E, 0x9E, 0x44));
  w.popupMultipleEdit->findChild<QAction*>("miLineColor")->trigger();
  ASSERT_TRUE(PanelReady());
  for (const QPoint at : {QPoint(300, 120), QPoint(600, 280)}) {
    QColor seen;
    EXPECT_TRUE(Shows(at, QColor(0x2E, 0x9E, 0x44), seen)) << at.x() << "," << at.y() << " " << seen.name().toStdString();
  }

  // The menu open at the list, its line group and styles shown.
  const QRect entry = w.listboxAll->visualItemRect(w.listboxAll->item(1));
  const QPoint at = w.listboxAll->viewport()->mapToGlobal(entry.center());
  w.popupMultipleEdit->popup(at);
  QMenu* group = w.popupMultipleEdit->findChild<QMenu*>("miLine");
  QMenu* styles = w.popupMultipleEdit->findChild<QMenu*>("miLineStyle");
  ASSERT_TRUE(group && styles);
  group->popup(w.popupMultipleEdit->geometry().topRight() +
               QPoint(0, w.popupMultipleEdit->actionGeometry(group->menuAction()).top()));
  styles->popup(group->geometry().topRight() + QPoint(0, group->actionGeometry(styles->menuAction()).top()));
  for (QMenu* menu : {w.popupMultipleEdit, group, styles}) ASSERT_TRUE(QTest::qWaitForWindowExposed(menu, kWait));
  QImage shot = w.grab().toImage();
  QPainter painter(&shot);
  for (QMenu* menu : {w.popupMultipleEdit, group, styles})
    painter.drawImage(w.mapFromGlobal(menu->geometry().topLeft()), menu->grab().toImage());
  painter.end();
  Save(shot, "batch-menu.png");
  EXPECT_TRUE(group->isVisible() && styles->isVisible());
  EXPECT_TRUE(w.popupMultipleEdit->findChild<QAction*>("miLine")->isEnabled());
  for (QMenu* menu : {styles, group, w.popupMultipleEdit}) menu->close();
}

}  // namespace
}  // namespace overlayeditor_test
