// The published layout: pages written by the editor for each layout and the
// two embed codes, served by a local web server to Debian's chromium
// (headless, driven over its DevTools protocol) at 320, 1200 and 2560 pixels
// wide, each page measured once the player has marked its map drawn. The
// map's background fills the whole map box, the title and the zoom control
// sit inside it, nothing spills out of a box of relative size; and the
// editor's preview (the web engine) draws the same picture as chromium.
// With OLVANTA_SCREENSHOT_LAYOUT set to a folder, the Full layout's pictures
// at the three widths are kept there (docs/published-layout-*.png).
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>
#include <QWebEngineView>

#include <memory>

#include "core/base/FolderOps.h"
#include "core/base/uGlobal.h"
#include "core/document/MainState.h"
#include "core/page/PageWriter.h"
#include "core/publish/EmbedCode.h"
#include "mainwindow/MainWindowTestSupport.h"
#include "platform/ui/WebPreview.h"
#include "support/DevToolsSession.h"
#include "support/FakeUi.h"
#include "support/HeadlessChromium.h"
#include "support/PlayerPage.h"
#include "support/RequiredTool.h"
#include "support/TestEnv.h"

namespace {

using headless::TDevToolsSession;

const QColor kSea("#B6DEFC");  // the world template's background colour

// The player's drawing of the page's map box as the page measures it: the
// rectangles of the box, the stage, the title, its text and the zoom
// control; the stage's colour; the page's scroll width; a point in France
// away from its border.
const char* const kMeasure = R"((function(){
  var r=function(e){if(!e)return null;var b=e.getBoundingClientRect();return [b.left,b.top,b.width,b.height];};
  var box=document.querySelector('.olvanta-movie'),t=document.querySelector('.olv-title'),range=document.createRange();
  if(t)range.selectNodeContents(t);
  var fr=document.querySelector('.olv-land[data-land="FR"]'),inFrance=null,b=fr.getBoundingClientRect();
  for(var i=2;i<10&&!inFrance;i++)for(var j=2;j<10&&!inFrance;j++){var x=b.left+b.width*i/11,y=b.top+b.height*j/11;
    if([[0,0],[3,0],[-3,0],[0,3],[0,-3]].every(function(o){return document.elementFromPoint(x+o[0],y+o[1])===fr;}))
      inFrance=[x,y];}
  return {box:r(box),stage:r(document.querySelector('.olv-stage')),title:r(t),text:t?r(range):null,
    zoom:r(document.querySelector('.olv-zoom')),color:getComputedStyle(document.querySelector('.olv-stage')).backgroundColor,
    scrollWidth:document.documentElement.scrollWidth,france:inFrance};})())";

// True once the stage's opening effect (a fade or slide of the template's
// settings) has ended in the editor's preview, so that its picture shows the
// map's own colours (chromium's WaitForMaps waits for the same).
const char* const kStill =
    "document.getAnimations().every(function(a){return a.playState!=='running'&&a.playState!=='pending';})";

QRectF RectOf(const QJsonValue& v) {
  const QJsonArray a = v.toArray();
  return a.size() == 4 ? QRectF(a[0].toDouble(), a[1].toDouble(), a[2].toDouble(), a[3].toDouble()) : QRectF();
}

bool Inside(const QRectF& inner, const QRectF& outer) {
  return !inner.isEmpty() && outer.adjusted(-0.5, -0.5, 0.5, 0.5).contains(inner);
}

bool Near(const QColor& a, const QColor& b) {
  return std::abs(a.red() - b.red()) <= 3 && std::abs(a.green() - b.green()) <= 3 && std::abs(a.blue() - b.blue()) <= 3;
}

bool NearRect(const QRectF& a, const QRectF& b) {
  return std::abs(a.x() - b.x()) <= 1 && std::abs(a.y() - b.y()) <= 1 && std::abs(a.width() - b.width()) <= 1 &&
         std::abs(a.height() - b.height()) <= 1;
}

std::string Text(const QJsonObject& o) { return QJsonDocument(o).toJson(QJsonDocument::Compact).toStdString(); }

class PublishedLayoutBrowser : public ::testing::Test {
 protected:
  void SetUp() override {
    testenv::UseShippedProgramFolder();
    w_ = mainwindow_test::ShowMainWindow();
    FakeUi::Instance().Reset();
    ASSERT_TRUE(w_->NewProjectFromTemplateFile(MapsDir + "worldcountries/map.xml"));
  }
  void TearDown() override {
    w_.reset();
    FakeUi::Instance().Reset();
  }
  std::unique_ptr<TfrmMain> w_;
};

TEST_F(PublishedLayoutBrowser, TitleZoomAndBackgroundStayInTheMapBoxAtEveryWidth) {
  OLVANTA_REQUIRE_TOOL(headless::ChromiumAvailable(), "chromium");
  TDevToolsSession chromium;
  ASSERT_TRUE(chromium.Started()) << chromium.Error().toStdString();
  // The published folder: four layouts, and both embed codes at a relative and a fixed size in a page of the user's.
  const QString site = testenv::MakeDir("site") + "/";
  ASSERT_TRUE(CopyFolderTree(WorkProjectDir, site + "olvanta"));
  ASSERT_TRUE(QFile::rename(site + "olvanta/project.xml", site + "olvanta/world.xml"));
  TMainState state;
  state.MapWidth = "800";
  state.MapHeight = "386";
  THtmlData html;
  html.Title = "World";
  struct TPage {
    QString file;
    bool relative;  // a box of the page's size: nothing may spill out of the window
  };
  std::vector<TPage> pages;
  for (const QString layout : {"Full", "Center", "Left", "Right"}) {
    const bool full = layout == QLatin1String("Full");
    TPageContent content = PageContentOf(state, html, full);
    content.Publish = full ? TPublishSize{"100%", "100%"} : TPublishSize{"800", "386"};
    ASSERT_TRUE(WritePageFile(FilesDir + "Layout_" + layout + ".htm", site + layout + ".htm", "world.vuv", content));
    pages.push_back({layout + ".htm", full});
  }
  for (const QString embed : {"embed_page", "embed_page_nojs"}) {
    for (const bool relative : {true, false}) {
      const TEmbedFields fields = PublishEmbedFields(site, "world", relative ? "100%" : "800", relative ? "100%" : "386",
                                                     FilesDir + embed + ".htm");
      const QStringList code = BuildEmbedCode(testenv::ReadBytes(FilesDir + embed + ".htm"), fields, "");
      const QString file = embed + (relative ? "-relative.htm" : "-fixed.htm");
      ASSERT_TRUE(testenv::WriteBytes(site + file, ("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"></head>"
                                                    "<body style=\"margin:8px\"><h1>My page</h1><p>Before the map.</p>\n" +
                                                    code.join('\n') + "\n<p>After the map.</p></body></html>\n")
                                                       .toUtf8()));
      pages.push_back({file, relative});
    }
  }
  headless::TWebServer server(site);
  ASSERT_GT(server.Port(), 0);
  const QString keep = qEnvironmentVariable("OLVANTA_SCREENSHOT_LAYOUT");

  for (const QSize window : {QSize(320, 568), QSize(1200, 800), QSize(2560, 1440)}) {
    ASSERT_TRUE(chromium.SetSize(window.width(), window.height())) << chromium.Error().toStdString();
    for (const TPage& page : pages) {
      SCOPED_TRACE(QStringLiteral("%1 at %2 px").arg(page.file).arg(window.width()).toStdString());
      ASSERT_TRUE(chromium.Go(server.Url(page.file))) << chromium.Error().toStdString();
      ASSERT_EQ(chromium.WaitForMaps(), "ready") << chromium.Error().toStdString();
      const QJsonObject m = chromium.Eval(kMeasure).toObject();
      const QRectF box = RectOf(m["box"]);
      ASSERT_FALSE(box.isEmpty()) << Text(m);
      EXPECT_TRUE(NearRect(RectOf(m["stage"]), box)) << "the background's stage fills the box " << Text(m);
      EXPECT_EQ(m["color"].toString(), "rgb(182, 222, 252)") << Text(m);
      EXPECT_TRUE(Inside(RectOf(m["title"]), box)) << "title " << Text(m);
      EXPECT_TRUE(Inside(RectOf(m["text"]), box)) << "title text " << Text(m);
      EXPECT_TRUE(Inside(RectOf(m["zoom"]), box)) << "zoom control " << Text(m);
      if (page.relative) {
        EXPECT_LE(m["scrollWidth"].toInt(), window.width()) << "nothing outside the window " << Text(m);
      }
      if (page.file == QLatin1String("Full.htm")) {
        // The map is fitted into a box of other proportions: the band above it is the map's background too.
        const QImage shot = chromium.Screenshot();
        const QPoint band(qRound(box.left() + box.width() * 0.75), qRound(box.top() + 3));
        EXPECT_TRUE(Near(shot.pixelColor(band), kSea)) << shot.pixelColor(band).name().toStdString();
        if (!keep.isEmpty()) {
          EXPECT_TRUE(shot.save(keep + QStringLiteral("/published-layout-%1.png").arg(window.width())));
        }
      }
    }
  }
}

TEST_F(PublishedLayoutBrowser, EditorPreviewAndChromiumDrawTheSamePicture) {
  OLVANTA_REQUIRE_TOOL(headless::ChromiumAvailable(), "chromium");
  TDevToolsSession chromium;
  ASSERT_TRUE(chromium.Started()) << chromium.Error().toStdString();
  // The preview page of the work folder, in the editor's preview browser.
  auto* view = qobject_cast<TWebPreview*>(w_->WebBrowser);
  ASSERT_NE(view, nullptr);
  ASSERT_TRUE(playerpage::WaitReady(view->page()));
  ASSERT_TRUE(QTest::qWaitFor([&] { return playerpage::RunJs(view->page(), kStill).toBool(); }, playerpage::kWait));
  const QSize size = view->size();
  // The page asked for; the view shows it through the editor's map scheme.
  const QUrl url = view->Url();
  ASSERT_TRUE(url.isLocalFile()) << url.toString().toStdString();
  EXPECT_EQ(view->url().scheme(), "olvanta") << view->url().toString().toStdString();
  const QJsonObject engine =
      QJsonDocument::fromVariant(playerpage::RunJs(view->page(), QString::fromUtf8(kMeasure))).object();
  const QRectF box = RectOf(engine["box"]);
  const QPoint band(qRound(box.left() + box.width() * 0.75), qRound(box.top() + 3));
  const qreal ratio = view->devicePixelRatio();
  const QJsonArray fr = engine["france"].toArray();
  ASSERT_EQ(fr.size(), 2) << Text(engine);
  const QPoint france(qRound(fr[0].toDouble()), qRound(fr[1].toDouble()));

  // The same page from a web server in chromium.
  const QFileInfo page(url.toLocalFile());
  headless::TWebServer server(page.absolutePath());
  ASSERT_GT(server.Port(), 0);
  ASSERT_TRUE(chromium.SetSize(size.width(), size.height()));
  ASSERT_TRUE(chromium.Go(server.Url(page.fileName()))) << chromium.Error().toStdString();
  ASSERT_EQ(chromium.WaitForMaps(), "ready") << chromium.Error().toStdString();
  const QJsonObject browser = chromium.Eval(kMeasure).toObject();
  const QImage browserShot = chromium.Screenshot();
  EXPECT_TRUE(Near(browserShot.pixelColor(band), kSea));

  for (const char* part : {"box", "title", "text", "zoom"})
    EXPECT_TRUE(NearRect(RectOf(engine[part]), RectOf(browser[part])))
        << part << ": the editor " << Text(engine) << "\n chromium " << Text(browser);
  // Same colours at the same places: France, and the band above the map. The
  // view paints the page's frames a moment after the page has made them:
  // its picture is looked at until it shows them.
  const auto sameAt = [&](const QImage& engineShot, const QPoint& at) {
    return Near(engineShot.pixelColor(at * ratio), browserShot.pixelColor(at));
  };
  QImage engineShot;
  (void)QTest::qWaitFor(
      [&] {
        engineShot = view->grab().toImage();
        return sameAt(engineShot, france) && sameAt(engineShot, band);
      },
      playerpage::kWait);
  for (const QPoint at : {france, band})
    EXPECT_TRUE(sameAt(engineShot, at)) << at.x() << "," << at.y() << ": "
                                        << engineShot.pixelColor(at * ratio).name().toStdString() << " vs "
                                        << browserShot.pixelColor(at).name().toStdString();

  // In the editor's preview too, a visit to France is one enter and one
  // leave, and the highlight and tooltip go with the mouse.
  QWidget* input = view->focusProxy();
  ASSERT_NE(input, nullptr);
  playerpage::RunJs(view->page(),
                    "window.visits={enter:0,leave:0};var fr=document.querySelector('.olv-land[data-land=\"FR\"]');"
                    "window.frFill=fr.getAttribute('fill');fr.addEventListener('mouseenter',function(){visits.enter++;});"
                    "fr.addEventListener('mouseleave',function(){visits.leave++;});"
                    "window.moves=0;document.addEventListener('mousemove',function(){moves++;},true);1");
  const QString state = "(function(){var t=document.querySelector('.olv-tooltip');return visits.enter+','+visits.leave+','+"
                        "(document.querySelector('.olv-land[data-land=\"FR\"]').getAttribute('fill')===frFill)+','+"
                        "(t.style.display==='none'?'':t.textContent);})()";
  QTest::mouseMove(input, band);
  QTest::mouseMove(input, france);
  ASSERT_TRUE(QTest::qWaitFor([&] { return playerpage::RunJs(view->page(), state).toString() == "1,0,false,France"; },
                              playerpage::kWait))
      << playerpage::RunJs(view->page(), state).toString().toStdString();
  // The mouse rests on France: one more move inside it, once the page has
  // had it, shows that every event before it came and none was a leave.
  const int moves = playerpage::RunJs(view->page(), "moves").toInt();
  QTest::mouseMove(input, france + QPoint(1, 0));
  ASSERT_TRUE(QTest::qWaitFor([&] { return playerpage::RunJs(view->page(), "moves").toInt() > moves; },
                              playerpage::kWait));
  EXPECT_EQ(playerpage::RunJs(view->page(), state).toString(), "1,0,false,France") << "none while the mouse rests";
  QTest::mouseMove(input, band);
  EXPECT_TRUE(QTest::qWaitFor([&] { return playerpage::RunJs(view->page(), state).toString() == "1,1,true,"; },
                              playerpage::kWait))
      << playerpage::RunJs(view->page(), state).toString().toStdString();
}

}  // namespace
