// The map player in the web engine, offscreen: the main window's preview of a
// new world project, and the Flash control in edit mode over the same files.
// With OLVANTA_SCREENSHOT_PLAYER set to a file name, the main window with its
// coloured map and a tooltip is saved there (docs/main-window-map.png).
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QListWidget>
#include <QSignalSpy>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineView>

#include "core/base/uGlobal.h"
#include "core/document/TLandData.h"
#include "core/xml/XmlDocument.h"
#include "mainwindow/MainWindowTestSupport.h"
#include "platform/ui/ShockwaveEx.h"
#include "support/FakeUi.h"
#include "support/PlayerPage.h"
#include "support/TestEnv.h"

namespace {

using playerpage::kWait;
using playerpage::PlayerState;
using playerpage::RunJs;
using playerpage::WaitReady;

// A point of the page inside the shape of region `id` (page pixels).
QPoint InsideLand(QWebEnginePage* page, const QString& id) {
  const QVariantList xy =
      RunJs(page, QStringLiteral("(function(id){var p=document.querySelector('.olv-land[data-land=\"'+id+'\"]');"
                               "if(!p)return [];var b=p.getBBox(),m=p.getScreenCTM();"
                               "for(var i=1;i<12;i++)for(var j=1;j<12;j++){var x=b.x+b.width*i/12,y=b.y+b.height*j/12;"
                               "var q=p.ownerSVGElement.createSVGPoint(),d=6/m.a,ok=true;"
                               "[[0,0],[d,0],[-d,0],[0,d],[0,-d]].forEach(function(o){q.x=x+o[0];q.y=y+o[1];ok=ok&&p.isPointInFill(q);});"
                               "if(ok){var sx=m.a*x+m.e,sy=m.d*y+m.f;"
                               "var e=document.elementFromPoint(sx,sy);if(e===p)return [sx,sy];}}return [];})('%1')")
                    .arg(id))
          .toList();
  return xy.size() == 2 ? QPoint(qRound(xy[0].toDouble()), qRound(xy[1].toDouble())) : QPoint(-1, -1);
}

// The middle of the shape of region `id` when it is drawn there on top (page
// pixels): for a small region, the middle of its round mark.
QPoint MiddleOfLand(QWebEnginePage* page, const QString& id) {
  const QVariantList xy =
      RunJs(page, QStringLiteral("(function(id){var p=document.querySelector('.olv-land[data-land=\"'+id+'\"]');"
                               "if(!p)return [];var b=p.getBBox(),m=p.getScreenCTM();"
                               "var sx=m.a*(b.x+b.width/2)+m.e,sy=m.d*(b.y+b.height/2)+m.f;"
                               "return document.elementFromPoint(sx,sy)===p?[sx,sy]:[];})('%1')")
                    .arg(id))
          .toList();
  return xy.size() == 2 ? QPoint(qRound(xy[0].toDouble()), qRound(xy[1].toDouble())) : QPoint(-1, -1);
}

QColor PixelOf(QWidget* view, const QPoint& at) {
  const QImage image = view->grab().toImage();
  return image.pixelColor(at * view->devicePixelRatio());
}

bool Near(const QColor& a, const QColor& b) {
  return std::abs(a.red() - b.red()) <= 3 && std::abs(a.green() - b.green()) <= 3 && std::abs(a.blue() - b.blue()) <= 3;
}

// Whether every pixel of the 5 x 5 around `at` has the colour: the middle of
// a mark drawn large enough that they all lie inside it, away from its
// smoothed edge and border.
bool NearAll(QWidget* view, const QPoint& at, const QColor& colour) {
  const QImage image = view->grab().toImage();
  for (int dx = -2; dx <= 2; ++dx)
    for (int dy = -2; dy <= 2; ++dy)
      if (!Near(image.pixelColor((at + QPoint(dx, dy)) * view->devicePixelRatio()), colour)) return false;
  return true;
}

// Zooms the map in by the mouse wheel over region `id` (as a user does: the
// point under the mouse stays put) until its shape is at least `pixels`
// wide. Returns its width then.
double ZoomOnto(QWebEnginePage* page, const QString& id, int pixels) {
  return RunJs(page, QStringLiteral("(function(id,px){var p=document.querySelector('.olv-land[data-land=\"'+id+'\"]');"
                                    "var map=document.querySelector('.olv-map');"
                                    "for(var i=0;i<30;i++){var b=p.getBoundingClientRect();if(b.width>=px)break;"
                                    "map.dispatchEvent(new WheelEvent('wheel',{deltaY:-100,clientX:b.left+b.width/2,"
                                    "clientY:b.top+b.height/2,bubbles:true,cancelable:true}));}"
                                    "return p.getBoundingClientRect().width;})('%1',%2)")
                         .arg(id)
                         .arg(pixels))
      .toDouble();
}

TLandData StoredLand(const QString& id) {
  TXmlDocument doc;
  EXPECT_TRUE(doc.Load(WorkProjectDir + "project.xml"));
  return ReadLand(FindLand(doc.Root(), id));
}

TEST(MapPlayerWindow, PreviewShowsRegionColoursTooltipsAndCommittedColours) {
  testenv::UseShippedProgramFolder();
  auto w = mainwindow_test::ShowMainWindow();
  FakeUi::Instance().Reset();
  ASSERT_TRUE(w->NewProjectFromTemplateFile(MapsDir + "worldcountries/map.xml"));
  auto* view = qobject_cast<QWebEngineView*>(w->WebBrowser);
  ASSERT_NE(view, nullptr);
  ASSERT_TRUE(WaitReady(view->page())) << "state " << PlayerState(view->page()).toStdString();

  // Brazil is drawn in its colour of the document.
  const QPoint brazil = InsideLand(view->page(), "BR");
  ASSERT_GE(brazil.x(), 0);
  const QString stored = StoredLand("BR").Color;
  // The page is ready before the compositor has painted it: wait for the paint.
  EXPECT_TRUE(QTest::qWaitFor([&] { return Near(PixelOf(view, brazil), QColor("#" + stored)); }, kWait))
      << PixelOf(view, brazil).name().toStdString() << " vs " << stored.toStdString();

  // Hover: the highlight colour and the region's name as tooltip.
  QWidget* input = view->focusProxy();
  ASSERT_NE(input, nullptr);
  QTest::mouseMove(input, brazil - QPoint(3, 0));
  QTest::mouseMove(input, brazil);
  ASSERT_TRUE(QTest::qWaitFor([&] {
    return RunJs(view->page(), "(function(){var t=document.querySelector('.olv-tooltip');"
                             "return t&&t.style.display!=='none'?t.textContent:'';})()")
               .toString() == QLatin1String("Brazil");
  }, kWait));
  const QColor over("#" + StoredLand("BR").ColorOver);
  EXPECT_TRUE(QTest::qWaitFor([&] { return Near(PixelOf(view, brazil), over); }, kWait))
      << PixelOf(view, brazil).name().toStdString() << " vs " << over.name().toStdString();
  const QString shot = qEnvironmentVariable("OLVANTA_SCREENSHOT_PLAYER");
  if (!shot.isEmpty()) {
    EXPECT_TRUE(w->grab().save(shot));
  }

  // Monaco, too small for its outline to show, is a round mark on top of
  // France: drawn in its colour, highlighted and named when the mouse is on it.
  // The map is zoomed in on the mark until it is some 24 pixels across, and
  // its middle is asked for again at every look: a window that is still
  // settling its size draws the map again, and the mark moves with it.
  QPoint monaco;
  const auto markIs = [&](const QColor& colour) {
    monaco = MiddleOfLand(view->page(), "MC");
    return monaco.x() >= 0 && NearAll(view, monaco, colour);
  };
  // A new project fades the other regions while one is hovered: the mouse
  // leaves Brazil first, so Monaco is seen in its own colour.
  QTest::mouseMove(input, QPoint(2, 2));
  ASSERT_GE(ZoomOnto(view->page(), "MC", 24), 24);
  const QColor monacoColour("#" + StoredLand("MC").Color);
  EXPECT_TRUE(QTest::qWaitFor([&] { return markIs(monacoColour); }, kWait))
      << PixelOf(view, monaco).name().toStdString() << " vs " << monacoColour.name().toStdString() << " at "
      << monaco.x() << "," << monaco.y() << " mark "
      << RunJs(view->page(), "(function(){var p=document.querySelector('.olv-land[data-land=\"MC\"]');"
                             "var b=p.getBoundingClientRect();return b.left+','+b.top+' '+b.width+'x'+b.height+' view '+"
                             "innerWidth+'x'+innerHeight+' dpr '+devicePixelRatio;})()")
             .toString()
             .toStdString()
      << " widget " << view->width() << "x" << view->height() << " zoom " << view->zoomFactor();
  ASSERT_GE(monaco.x(), 0);
  QTest::mouseMove(input, monaco);
  EXPECT_TRUE(QTest::qWaitFor([&] {
    return RunJs(view->page(), "(function(){var t=document.querySelector('.olv-tooltip');"
                             "return t&&t.style.display!=='none'?t.textContent:'';})()")
               .toString() == QLatin1String("Monaco");
  }, kWait));
  const QColor monacoOver("#" + StoredLand("MC").ColorOver);
  EXPECT_TRUE(QTest::qWaitFor([&] { return markIs(monacoOver); }, kWait))
      << PixelOf(view, monaco).name().toStdString() << " vs " << monacoOver.name().toStdString() << " at "
      << monaco.x() << "," << monaco.y();
  // The whole map again, Brazil where it was.
  RunJs(view->page(), "document.querySelector('[data-zoom=fit]').click()");
  const QPoint brazilAgain = InsideLand(view->page(), "BR");
  ASSERT_TRUE(brazilAgain == brazil) << brazilAgain.x() << "," << brazilAgain.y() << " vs " << brazil.x() << ","
                                     << brazil.y();

  // A colour committed in the region panel reaches the preview.
  const QList<QListWidgetItem*> items = w->ListBoxLand->findItems("Brazil", Qt::MatchExactly);
  ASSERT_EQ(items.size(), 1);
  w->ListBoxLand->setCurrentItem(items.first());
  w->ListBoxLandClick(w->ListBoxLand);
  if (!w->AutoRefreshOn()) w->miAutoRefresh->trigger();
  FakeUi::Instance().colorAnswers.enqueue(QColor(0x12, 0x34, 0x56));
  QTest::mouseClick(w->pnlColor, Qt::LeftButton);
  ASSERT_EQ(StoredLand("BR").Color, "123456");
  QTest::mouseMove(input, QPoint(2, 2));
  ASSERT_TRUE(QTest::qWaitFor([&] { return WaitReady(view->page()) && Near(PixelOf(view, brazil), QColor("#123456")); },
                              kWait))
      << PixelOf(view, brazil).name().toStdString();
}

// The edit panel of the overlay editor: the control over the work project.
class EditPanel {
 public:
  explicit EditPanel(const QString& flashVars) {
    flash.resize(800, 386);  // the world map's own size: map pixels are panel pixels
    flash.show();
    commands = std::make_unique<QSignalSpy>(&flash, &TShockwaveFlashEx::OnFSCommand);
    QSignalSpy ready(&flash, &TShockwaveFlashEx::MovieReady);
    flash.SetFlashVars(flashVars);
    flash.SetMovie(WorkProjectDir + "loader.swf");
    EXPECT_TRUE(ready.wait(kWait));
    EXPECT_TRUE(!ready.isEmpty() && ready.first().first().toBool());
  }
  QWidget* Input() { return flash.WebView()->focusProxy(); }
  QWebEnginePage* Page() { return flash.WebView()->page(); }
  // The arguments of the last message `command`, waiting for it.
  QString Last(const QString& command) {
    QString args;
    // On a timeout the empty text fails the caller's comparison.
    (void)QTest::qWaitFor([&] {
      for (const QVariantList& m : *commands)
        if (m[0].toString() == command) args = m[1].toString();
      return !args.isEmpty();
    }, kWait);
    return args;
  }
  TShockwaveFlashEx flash;
  std::unique_ptr<QSignalSpy> commands;
};

TEST(MapPlayerWindow, EditPanelReportsPointsAndRestoresItsView) {
  testenv::UseShippedProgramFolder();
  auto w = mainwindow_test::ShowMainWindow();
  FakeUi::Instance().Reset();
  ASSERT_TRUE(w->NewProjectFromTemplateFile(MapsDir + "worldcountries/map.xml"));
  w.reset();

  QString view;
  {
    EditPanel panel("datasource=project.xml&posmode=true&editmode=true&editmodetype=point");
    QTest::mouseClick(panel.Input(), Qt::LeftButton, Qt::NoModifier, QPoint(200, 100));
    EXPECT_EQ(panel.Last("point"), "200.00,100.00");

    // Zoom in by the control's + button: the view is reported.
    RunJs(panel.Page(), "document.querySelector('[data-zoom=zoomin]').click()");
    view = panel.Last("currentzoom");
    const QStringList parts = view.split(',');
    ASSERT_EQ(parts.size(), 5) << view.toStdString();
    EXPECT_EQ(parts[2], "150.00");

    // At 150 % the same panel pixel is another map point.
    panel.commands->clear();
    QTest::mouseClick(panel.Input(), Qt::LeftButton, Qt::NoModifier, QPoint(400, 193));
    EXPECT_EQ(panel.Last("point"), "400.00,193.00") << "the centre stays the centre";
    panel.commands->clear();
    QTest::mouseClick(panel.Input(), Qt::LeftButton, Qt::NoModifier, QPoint(100, 43));
    EXPECT_EQ(panel.Last("point"), "200.00,93.00");
  }
  // Reloaded with the reported view, the panel starts in it.
  const QStringList cz = view.split(',');
  EditPanel again(QStringLiteral("datasource=project.xml&posmode=true&ccx=%1&ccy=%2&ccz=%3&cax=%4&cay=%5")
                      .arg(cz[0], cz[1], cz[2], cz[3], cz[4]));
  EXPECT_EQ(RunJs(again.Page(), "document.querySelector('.olvanta-movie').getAttribute('data-olvanta-view')").toString(),
            view);
}

}  // namespace
