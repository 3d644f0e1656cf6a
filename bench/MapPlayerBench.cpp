// The map player's first drawing and hover, in Qt WebEngine (offscreen, as
// the editor shows it), in Debian's chromium and in Debian's firefox-esr
// (headless, the pages served by python's web server on the loopback, as a
// visitor sees a published map):
// - first complete drawing of the world map with 2,000 placemarks against a
//   bare page of the same drawing (counters "player_ms", "bare_ms" and
//   "ratio", medians of the loads of each page: 41 of the published world,
//   eleven of the minimal project):
//   * the published world (published:1, chromium and firefox): the world
//     template made into a project by the program's own document operations
//     (every region its own colour, a title, the zoom control, a background
//     picture, 2,000 placemarks of one icon) and published by the program's
//     publish operation (PublishedWorld.h). The bare page beside it draws the
//     same elements with no player: the map's paths in the same colours, the
//     background picture, the 2,000 <image> of the same icon file at the same
//     places and sizes, the title and the zoom control's buttons, reading the
//     same files from the same server. bench/first_paint.js loads the pages
//     alternately, each load in a new browser process with a new profile,
//     and one measuring script, installed before the pages' own, ends both at
//     the second frame after the document holds every path and picture and
//     the pictures are decoded, in milliseconds since the navigation started;
//     it also gives each page's requests and bytes ("player_requests",
//     "bare_requests", "player_kB", "bare_kB"). The program fails the case,
//     saying which, when node, chromium or firefox-esr is missing;
//   * the minimal project (published:0, web engine and chromium): a project
//     written by hand (regions and placemarks, no title, zoom control or
//     background picture) against the map's SVG with the 2,000 <image>
//     elements, both marking the frame after everything is loaded and laid
//     out. In chromium all loads share one browser. In the web engine the
//     player plays in the editor's own control and the bare page loads in a
//     view made as the control makes its own, both read through the editor's
//     map scheme from the work folder, and the program waits in a running
//     event loop as the editor does: the web engine's browser side runs on
//     that thread, so a wait that sleeps between passes delays every file the
//     page reads;
// - hover-to-highlight latency: from the mouse move to the region's new
//   colour (counter "latency_ms", medians of twenty) and to the end of the
//   frame that paints it ("painted_ms"), beside the same on the floor of the
//   harness: the map's bare SVG whose one mouseover handler sets the colour
//   ("floor_ms", "floor_painted_ms"); in the web engine both are timed as
//   the reports arrive in a running event loop;
// - a dozen icon previews: the control's native painter against one browser
//   view per thumbnail.
// Run: QT_QPA_PLATFORM=offscreen QTWEBENGINE_DISABLE_SANDBOX=1 taskset -c 0,1 build/bench/MapPlayerBench
//      (--benchmark_filter=WorldFirstDraw for the first drawing alone,
//      --benchmark_filter='WorldFirstDraw/engine:./published:1' for the published world)
// build/bench/MapPlayerBench --write_published_world=DIR writes the published
// world and its bare page into DIR, prints the page names and the counts that
// bench/first_paint.js takes, and ends. With --bare_first the published
// world's pair loads the bare page first in each round (bare, player, bare,
// ...), so that both orders of the pair can be measured.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QGuiApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineView>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "PublishedWorld.h"
#include "core/base/uGlobal.h"
#include "core/page/MapRequest.h"
#include "core/page/MovieFile.h"
#include "core/page/PlayerFiles.h"
#include "platform/ui/FlashBridge.h"
#include "platform/ui/MapScheme.h"
#include "platform/ui/ShockwaveEx.h"
#include "support/DevToolsSession.h"
#include "support/HeadlessChromium.h"
#include "support/TestEnv.h"

namespace {

const QString kStage = testenv::StagedProgramDir() + QStringLiteral("/");
constexpr int kWait = 120000;
// Loads of each page per first-drawing figure: a machine that shares its
// cores moves single loads by a third, so the medians take enough of them.
constexpr int kRuns = 11;
// Loads of each page of the published world. Each starts a new browser, and
// where the browser's own start falls beside the page's load moves a load by
// tens of milliseconds either way: on a machine that shares its two cores,
// the ratio of the medians of 21 loads still moved by 0.07 from run to run
// (its standard deviation over eleven runs), as much as the medians of
// loads drawn at random from one run's. The median of more loads moves less.
constexpr int kPublishedRuns = 41;
const QString kIcon = QStringLiteral("icons/standard/dot_red.swf");
// Placemarks of the world map in both projects.
constexpr int kPlacemarks = 2000;

QByteArray Read(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void Write(const QString& path, const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile f(path);
  if (f.open(QIODevice::WriteOnly)) f.write(bytes);
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

// Both pages say when their drawing is complete: at the second frame after
// it (the first frame has then been painted), as milliseconds since the
// page's start, in window.olvantaDrawn, as the console line "drawn" and as
// the page title "drawn" (the editor's kind of view tells the program its
// title; its web channel passes on only the player's own messages).
#define OLVANTA_DRAWN_SCRIPT                                                                       \
  "function olvantaMark(){requestAnimationFrame(function(){requestAnimationFrame(function(){"     \
  "window.olvantaDrawn=performance.now();console.log('drawn');document.title='drawn';});});}"
const char* const kDrawnScript = OLVANTA_DRAWN_SCRIPT;
// The same mark in the pages of the editor's kind of view, whose policy lets
// no script of a page run: a script of the profile, marking the player's page
// when the map is ready and the bare page at its load.
const char* const kViewDrawnScript =
    OLVANTA_DRAWN_SCRIPT "document.addEventListener('olvanta-ready',olvantaMark);"
    "addEventListener('load',function(){if(!document.querySelector('.olvanta-movie'))olvantaMark();});";
// The floor of hovering: each region turned red by the mouse. Inline in the
// page for chromium; run in the page by the program in the web engine.
const char* const kHoverFloorScript =
    "var s=document.querySelector('svg'),was='';"
    "s.addEventListener('mouseover',function(e){var t=e.target;if(!t.hasAttribute('data-land'))return;"
    "was=t.getAttribute('fill');t.setAttribute('fill','#FF0000');});"
    "s.addEventListener('mouseout',function(e){var t=e.target;"
    "if(t.hasAttribute('data-land'))t.setAttribute('fill',was);});";

// A project folder of the world template: every region of its map file in
// its own colour, and `points` placemarks spread over the map; beside it the
// page that plays it (index.htm), the bare page of the same work (bare.htm)
// and the floor of hovering (hover.htm): the map's SVG alone, each region
// turned red by the mouse.
struct TWorldProject {
  QTemporaryDir dir;
  QString root;
  QString folder;
  explicit TWorldProject(int points) {
    root = dir.path() + "/";
    folder = root + "olvanta/";
    // The work folder that the editor's views read, and the player as the
    // program puts it beside a map (its base file joined from the staged parts).
    WorkDir = root;
    FilesDir = kStage + "Files/";
    QDir().mkpath(folder);
    if (!CopyMapPlayerFiles(folder)) qFatal("the player could not be copied from %s", qPrintable(FilesDir));
    const QByteArray svg = Read(kStage + "Maps/worldcountries/map.swf");
    Write(folder + "map.swf", svg);
    Write(folder + "map.xml", Read(kStage + "Maps/worldcountries/map.xml"));
    Write(folder + "modules/standard.swf", Read(kStage + "Modules/standard.swf"));
    Write(folder + kIcon, Read(kStage + kIcon));
    const QImage icon = QImage::fromData(Read(kStage + kIcon));
    const QString map = QString::fromUtf8(Read(kStage + "Maps/worldcountries/map.xml"));
    QByteArray xml = "<zariroviz src=\"map.swf\" width=\"100%\" height=\"100%\" type=\"standard\">"
                     "<module id=\"standard\" src=\"modules/standard.swf\"><config id=\"tooltips\" value=\"on\"/>"
                     "<config id=\"bgcolor\" value=\"B6DEFC\"/></module>";
    const QRegularExpression land(QStringLiteral("<land id=\"([^\"]+)\">"));
    int i = 0;
    for (auto m = land.globalMatch(map); m.hasNext(); ++i) {
      const QString id = m.next().captured(1);
      xml += QStringLiteral("<land id=\"%1\"><data id=\"name\"><![CDATA[Region %2]]></data><data id=\"url\"><![CDATA[]]>"
                            "</data><data id=\"color\" value=\"%3\"/><data id=\"colorover\" value=\"FF0000\"/>"
                            "<data id=\"urltarget\"><![CDATA[_blank]]></data><dataset value=\"%2\"/>"
                            "<data id=\"group\" value=\"0\"/></land>")
                 .arg(id)
                 .arg(i)
                 .arg(QString::number(0x404040 + i * 0x10203, 16).right(6).toUpper())
                 .toUtf8();
    }
    QRandomGenerator random(7);
    QByteArray images;
    for (int p = 1; p <= points; ++p) {
      const double x = random.bounded(800.0);
      const double y = random.bounded(386.0);
      xml += QStringLiteral("<point id=\"%1\" x=\"%2\" y=\"%3\" categoryid=\"0\"><data id=\"name\"><![CDATA[P%1]]></data>"
                            "<data id=\"labeltxt\" position=\"3\"><![CDATA[]]></data>"
                            "<data id=\"pointtype\" value=\"%4\"/><data id=\"angle\" value=\"0\"/>"
                            "<data id=\"scale\" value=\"100\"/><data id=\"pointover\" type=\"tooltip\"><tooltip>"
                            "<![CDATA[P%1]]></tooltip></data></point>")
                 .arg(p)
                 .arg(x, 0, 'f', 2)
                 .arg(y, 0, 'f', 2)
                 .arg(kIcon)
                 .toUtf8();
      images += QStringLiteral("<image href=\"olvanta/%1\" x=\"%2\" y=\"%3\" width=\"%4\" height=\"%5\"/>")
                    .arg(kIcon)
                    .arg(x - icon.width() / 2.0)
                    .arg(y - icon.height() / 2.0)
                    .arg(icon.width())
                    .arg(icon.height())
                    .toUtf8();
    }
    xml += "</zariroviz>";
    Write(folder + "project.xml", xml);
    Write(root + "index.htm",
          QByteArray("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><script>") + kDrawnScript +
              "document.addEventListener('olvanta-ready',olvantaMark);</script></head>"
              "<body style=\"margin:0\"><div class=\"olvanta-movie\" data-movie=\"olvanta/loader.swf\" "
              "data-base=\"olvanta/\" data-flashvars=\"datasource=project.xml\" data-width=\"800\" "
              "data-height=\"386\"></div><script src=\"olvanta/olvanta-player.js\"></script></body></html>");
    Write(root + "hover.htm", "<!DOCTYPE html><html><head><meta charset=\"utf-8\"></head><body style=\"margin:0\">" +
                                  svg.trimmed() + "<script>" + kHoverFloorScript + "</script></body></html>");
    // The same regions and icons, as a bare SVG.
    QByteArray bare = svg.trimmed();
    bare.insert(bare.lastIndexOf("</svg>"), images);
    Write(root + "bare.htm", QByteArray("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><script>") + kDrawnScript +
                                 "addEventListener('load',olvantaMark);</script></head><body style=\"margin:0\">" +
                                 bare + "</body></html>");
  }
};

// Milliseconds from setting the movie to the player's report of its first complete drawing.
double PlayerFirstDraw(const QString& folder, std::unique_ptr<TShockwaveFlashEx>& flash) {
  flash = std::make_unique<TShockwaveFlashEx>();
  flash->resize(800, 386);
  flash->show();
  QSignalSpy ready(flash.get(), &TShockwaveFlashEx::MovieReady);
  QElapsedTimer timer;
  timer.start();
  flash->SetFlashVars(QStringLiteral("datasource=project.xml"));
  flash->SetMovie(folder + "loader.swf");
  flash->StartPendingMovie();
  if (!ready.wait(kWait) || !ready.first().first().toBool()) return -1;
  return double(timer.nsecsElapsed()) / 1e6;
}

// Waits in a running event loop until `titles` (a spy on a page's
// titleChanged) has seen "drawn"; the milliseconds since `timer` started, or -1.
double WaitForDrawn(QSignalSpy& titles, const QElapsedTimer& timer) {
  const auto drawn = [&] {
    for (const QList<QVariant>& t : titles)
      if (t.first().toString() == QLatin1String("drawn")) return true;
    return false;
  };
  while (!drawn())
    if (timer.elapsed() >= kWait || !titles.wait(int(kWait - timer.elapsed()))) return -1;
  return double(timer.nsecsElapsed()) / 1e6;
}

// Milliseconds from starting the player in the editor's control, on the
// project in `folder`, to its drawn mark. The mark comes with the page the
// control writes (a script of the profile, see BM_WorldFirstDraw).
double EditorFirstDraw(const QString& folder) {
  TShockwaveFlashEx flash;
  flash.resize(800, 386);
  flash.show();
  QElapsedTimer timer;
  timer.start();
  flash.SetFlashVars(QStringLiteral("datasource=project.xml"));
  flash.SetMovie(folder + "loader.swf");
  flash.StartPendingMovie();
  if (!flash.WebView()) return -1;
  // The page loads on later turns of the event loop: no title is missed.
  QSignalSpy titles(flash.WebView()->page(), &QWebEnginePage::titleChanged);
  return WaitForDrawn(titles, timer);
}

// Milliseconds from loading `page` of the work folder, in a view of the map's
// size made as the editor's control makes its own, to the page's drawn mark.
double ViewFirstDraw(const QString& root, const QString& page) {
  QWidget host;
  host.resize(800, 386);
  host.show();
  TFlashBridge bridge;
  QWebEngineView* view = TShockwaveFlashEx::NewWebView(&host, &bridge);
  view->setGeometry(host.rect());
  QSignalSpy titles(view->page(), &QWebEnginePage::titleChanged);
  QElapsedTimer timer;
  timer.start();
  view->load(MapWorkUrl(root + page, WorkDir));
  view->show();
  return WaitForDrawn(titles, timer);
}

// First drawing in chromium: the medians of `kRuns` loads of each page, in ms since the page's start.
bool ChromiumFirstDraw(TWorldProject& project, double& player, double& bare, QString& error) {
  headless::TWebServer server(project.root);
  headless::TDevToolsSession chromium;
  if (!chromium.Started() || server.Port() == 0) {
    error = "chromium or the web server did not start: " + chromium.Error();
    return false;
  }
  chromium.SetSize(800, 386);
  chromium.Send("Network.enable");
  chromium.Send("Network.setCacheDisabled", {{"cacheDisabled", true}});
  std::vector<double> p, b;
  // One load of each first, so both pages start from a browser that has run once.
  for (int run = -1; run < kRuns; ++run) {
    for (const char* page : {"index.htm", "bare.htm"}) {
      if (!chromium.Go(server.Url(page), kWait)) {
        error = chromium.Error();
        return false;
      }
      const double ms = chromium
                            .Eval("new Promise(function(done){(function wait(){if(window.olvantaDrawn)"
                                  "done(window.olvantaDrawn);else setTimeout(wait,5);})();})",
                                  kWait)
                            .toDouble(-1);
      if (ms <= 0) {
        error = QString(page) + ": " + chromium.Error();
        return false;
      }
      if (run >= 0) (QLatin1String(page) == QLatin1String("index.htm") ? p : b).push_back(ms);
    }
  }
  player = Median(p);
  bare = Median(b);
  return true;
}

// The published world (PublishedWorld.h), written once per run of the program.
const publishedworld::TPublishedWorld& PublishedWorld() {
  static QTemporaryDir scratch;
  static const publishedworld::TPublishedWorld world =
      publishedworld::WritePublishedWorld(scratch.path() + "/published", kStage, scratch.path(), kPlacemarks);
  return world;
}

// Whether the published world's pair loads the bare page first in each
// round (--bare_first); the player's page first otherwise.
bool& BareFirst() {
  static bool bareFirst = false;
  return bareFirst;
}

// What bench/first_paint.js gave for one page: medians of its loads.
struct TPageLoads {
  double ms = -1;
  double requests = -1;
  double bytes = -1;
};

// The first drawing of the published world and of its bare page in
// `engine` ("chromium" or "firefox"): `kPublishedRuns` loads of each, alternating, each
// in a new browser process with a new profile, timed by bench/first_paint.js,
// which the program runs as the tests run their node scripts. False, with
// the reason, when a program is missing or the runner failed.
bool PublishedFirstDraw(const QString& engine, TPageLoads& player, TPageLoads& bare, QString& error) {
  const publishedworld::TPublishedWorld& world = PublishedWorld();
  if (!world.Error.isEmpty()) {
    error = "the published world could not be made: " + world.Error;
    return false;
  }
  const QString browser = engine == QLatin1String("chromium") ? QStringLiteral("chromium") : QStringLiteral("firefox-esr");
  for (const QString& program : {QStringLiteral("node"), browser}) {
    if (QStandardPaths::findExecutable(program).isEmpty()) {
      error = program + " is not installed (not found on PATH); scripts/deps.sh installs it";
      return false;
    }
  }
  // Per load at most two minutes to draw and two to start the browser.
  constexpr int kPerLoadSeconds = 240;
  QProcess runner;
  runner.setProcessChannelMode(QProcess::ForwardedErrorChannel);  // its progress and reasons, as they come
  runner.start(QStandardPaths::findExecutable(QStringLiteral("node")),
               {testenv::SourceDir() + QStringLiteral("/bench/first_paint.js"), "--engine", engine, "--folder", world.Folder,
                "--player", world.PlayerPage, "--bare", world.BarePage, "--paths", QString::number(world.Paths),
                "--images", QString::number(world.Images), "--runs", QString::number(kPublishedRuns), "--width",
                QString::number(publishedworld::kWidth), "--height", QString::number(publishedworld::kHeight),
                "--seconds", QString::number(kWait / 1000), "--first",
                BareFirst() ? QStringLiteral("bare") : QStringLiteral("player")});
  if (!runner.waitForStarted(kWait)) {
    error = "node did not start: " + runner.errorString();
    return false;
  }
  if (!runner.waitForFinished(kPublishedRuns * 2 * kPerLoadSeconds * 1000)) {
    runner.kill();
    runner.waitForFinished();
    error = "first_paint.js did not end in time";
    return false;
  }
  const QByteArray said = runner.readAllStandardOutput();
  if (runner.exitStatus() != QProcess::NormalExit || runner.exitCode() != 0) {
    error = QStringLiteral("first_paint.js ended with exit code %1 (its reason is above)").arg(runner.exitCode());
    return false;
  }
  const QJsonObject out = QJsonDocument::fromJson(said).object();
  const auto page = [&](const char* side) {
    const QJsonObject o = out.value(QLatin1String(side)).toObject();
    return TPageLoads{o.value("median_ms").toDouble(-1), o.value("median_requests").toDouble(-1),
                      o.value("median_bytes").toDouble(-1)};
  };
  player = page("player");
  bare = page("bare");
  if (player.ms <= 0 || bare.ms <= 0) {
    error = "first_paint.js gave no medians: " + QString::fromUtf8(said.left(2000));
    return false;
  }
  return true;
}

void BM_WorldFirstDraw(benchmark::State& state) {
  const int engine = int(state.range(0));
  if (state.range(1) == 1) {
    // The published world, each load in a new browser.
    if (engine == 0) {
      state.SkipWithError("the published world is measured in chromium and firefox only");
      return;
    }
    TPageLoads player, bare;
    for (auto _ : state) {
      QString error;
      if (!PublishedFirstDraw(engine == 2 ? QStringLiteral("firefox") : QStringLiteral("chromium"), player, bare,
                              error)) {
        state.SkipWithError(error.toStdString().c_str());
        return;
      }
      state.SetIterationTime(player.ms / 1000);
    }
    state.counters["player_ms"] = player.ms;
    state.counters["bare_ms"] = bare.ms;
    state.counters["ratio"] = player.ms / bare.ms;
    state.counters["player_requests"] = player.requests;
    state.counters["bare_requests"] = bare.requests;
    state.counters["player_kB"] = player.bytes / 1000;
    state.counters["bare_kB"] = bare.bytes / 1000;
    state.SetLabel(BareFirst() ? "bare page first" : "player's page first");
    return;
  }
  // The minimal project.
  const bool inChromium = engine == 1;
  if (engine == 2) {
    state.SkipWithError("the minimal project is measured in the web engine and chromium only");
    return;
  }
  TWorldProject project(kPlacemarks);
  double player = 0, bare = 0;
  for (auto _ : state) {
    if (inChromium) {
      QString error;
      if (!ChromiumFirstDraw(project, player, bare, error)) {
        state.SkipWithError(error.toStdString().c_str());
        return;
      }
      state.SetIterationTime(player / 1000);
      continue;
    }
    // The drawn mark of the page the control writes for the player and of the bare page.
    QWebEngineScript mark;
    mark.setName(QStringLiteral("olvanta-bench-drawn"));
    mark.setInjectionPoint(QWebEngineScript::DocumentCreation);
    mark.setWorldId(QWebEngineScript::MainWorld);
    mark.setSourceCode(QString::fromLatin1(kViewDrawnScript));
    QWebEngineScriptCollection& scripts = *MapProfile()->scripts();
    scripts.insert(mark);
    std::vector<double> p, b;
    // One load of each first, as in chromium.
    for (int run = -1; run < kRuns; ++run) {
      const double ms = EditorFirstDraw(project.folder);
      const double bare = ViewFirstDraw(project.root, "bare.htm");
      if (ms < 0 || bare < 0) {
        scripts.remove(mark);
        state.SkipWithError("the page did not load");
        return;
      }
      if (run < 0) continue;
      p.push_back(ms);
      b.push_back(bare);
    }
    scripts.remove(mark);
    player = Median(p);
    bare = Median(b);
    state.SetIterationTime(player / 1000);
  }
  state.counters["player_ms"] = player;
  state.counters["bare_ms"] = bare;
  state.counters["ratio"] = player / bare;
}
// engine: 0 the web engine, 1 chromium, 2 firefox; published: 0 the minimal
// project, 1 the published world.
BENCHMARK(BM_WorldFirstDraw)
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Args({2, 1})
    ->ArgNames({"engine", "published"})
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// A point inside the largest region (page pixels) of those `selector`
// finds, and a watcher of its colour. Each change logs the milliseconds since
// the mouse input that caused it (window.olvantaLatency; every event of one
// move carries the input's own time) and tells the program ("fill"); at the
// end of the frame that paints the change (its animation frame callbacks,
// style, layout, paint and commit are done when a message posted from them
// comes back) it logs the time again (window.olvantaPainted) and tells the
// program ("painted"). The program is told by the page's title, "fill N"
// and "painted N", N counting the reports.
QString WatchLargestRegion(const QString& selector) {
  return QStringLiteral(
             "(function(sel){var best=null,area=0;document.querySelectorAll(sel).forEach(function(p){"
             "var b=p.getBBox();if(b.width*b.height>area){area=b.width*b.height;best=p;}});"
             "var b=best.getBBox(),m=best.getScreenCTM(),q=best.ownerSVGElement.createSVGPoint();"
             "var moved=0,ch=new MessageChannel();['pointermove','mouseover','mousemove'].forEach(function(t){"
             "addEventListener(t,function(e){moved=e.timeStamp;},true);});"
             "var told=0,tell=function(c){document.title=c+' '+(++told);};"
             "ch.port1.onmessage=function(){window.olvantaPainted=performance.now()-moved;tell('painted','');};"
             "for(var i=1;i<20;i++)for(var j=1;j<20;j++){q.x=b.x+b.width*i/20;q.y=b.y+b.height*j/20;"
             "if(best.isPointInFill(q)&&document.elementFromPoint(m.a*q.x+m.e,m.d*q.y+m.f)===best){"
             "new MutationObserver(function(){window.olvantaLatency=performance.now()-moved;"
             "tell('fill',best.getAttribute('fill'));"
             "requestAnimationFrame(function(){ch.port2.postMessage(0);});})"
             ".observe(best,{attributes:true,attributeFilter:['fill']});return [m.a*q.x+m.e,m.d*q.y+m.f];}}return [];})")
             + "('" + selector + "')";
}

// How long the mouse rests on the sea before it moves onto the region: a
// move that follows the last one too closely may be merged with it by the
// web engine.
constexpr int kRest = 100;

// The medians of one page's hover: to the new colour and to its paint.
struct THover {
  double latency = -1;
  double painted = -1;
};

THover HoverInChromium(headless::TDevToolsSession& chromium, const QString& url, const QString& selector,
                       int times, QString& error) {
  if (!chromium.Go(url, kWait) ||
      chromium.Eval("new Promise(function(done){(function wait(){if(window.olvantaDrawn||!window.olvantaMark)done(1);"
                    "else setTimeout(wait,5);})();})",
                    kWait)
              .toInt() != 1) {
    error = "the page did not load: " + chromium.Error();
    return {};
  }
  const QJsonArray at = chromium.Eval(WatchLargestRegion(selector)).toArray();
  if (at.size() != 2) {
    error = "no point inside a region";
    return {};
  }
  const QPointF inside(at[0].toDouble(), at[1].toDouble());
  std::vector<double> ms, painted;
  for (int i = 0; i < times; ++i) {
    chromium.MouseMove(QPointF(2, 2));  // over the sea: the highlight goes
    chromium.Eval("new Promise(function(done){var until=performance.now()+2000;(function wait(){"
                  "if(window.olvantaPainted||performance.now()>until)done(1);else setTimeout(wait,1);})();})",
                  kWait);
    QTest::qWait(kRest);
    chromium.Eval("window.olvantaLatency=0;window.olvantaPainted=0");
    chromium.MouseMove(inside);
    const QJsonArray both = chromium
                                .Eval("new Promise(function(done){(function wait(){if(window.olvantaPainted)"
                                      "done([window.olvantaLatency,window.olvantaPainted]);else setTimeout(wait,1);})();})",
                                      kWait)
                                .toArray();
    if (both.size() != 2) {
      error = "no highlight";
      return {};
    }
    ms.push_back(both[0].toDouble());
    painted.push_back(both[1].toDouble());
  }
  return {Median(ms), Median(painted)};
}

// Runs the program's event loop, as the editor's own loop runs, until `loop`
// is quit (true) or `ms` have passed (false). The web engine's browser side
// runs on this thread: a wait that sleeps between passes (QTest::qWaitFor)
// holds every mouse event and every message of the page for up to its 10 ms
// nap, and that nap, not the page, was what the hover timings measured.
bool RunLoop(QEventLoop& loop, int ms) {
  bool timedOut = false;
  QTimer timeout;
  timeout.setSingleShot(true);
  QObject::connect(&timeout, &QTimer::timeout, &loop, [&] {
    timedOut = true;
    loop.quit();
  });
  timeout.start(ms);
  loop.exec();
  return !timedOut;
}

// The same in Qt WebEngine, as the editor shows the map: from the mouse
// event given to the view to the page's reports arriving in Qt, timed as
// each arrives in the running event loop.
THover HoverInWebEngine(TShockwaveFlashEx& flash, const QString& selector, int times, QString& error) {
  QWebEnginePage* page = flash.WebView()->page();
  QVariantList at;
  {
    QEventLoop loop;
    page->runJavaScript(WatchLargestRegion(selector), [&](const QVariant& v) {
      at = v.toList();
      loop.quit();
    });
    (void)RunLoop(loop, kWait);  // checked by the point count below
  }
  if (at.size() != 2) {
    error = "no point inside a region";
    return {};
  }
  const QPoint inside(qRound(at[0].toDouble()), qRound(at[1].toDouble()));
  QWidget* input = flash.WebView()->focusProxy();
  QEventLoop loop;
  QElapsedTimer timer;
  double fill = -1, painted = -1;
  QObject::connect(page, &QWebEnginePage::titleChanged, &loop, [&](const QString& title) {
    const double now = timer.isValid() ? double(timer.nsecsElapsed()) / 1e6 : 0;
    if (title.startsWith(QLatin1String("fill ")) && fill < 0) fill = now;
    if (title.startsWith(QLatin1String("painted ")) && painted < 0) {
      painted = now;
      loop.quit();
    }
  });
  std::vector<double> ms, paints;
  for (int i = 0; i < times; ++i) {
    timer.invalidate();
    fill = painted = -1;
    QTest::mouseMove(input, QPoint(2, 2));  // over the sea: the highlight goes
    (void)RunLoop(loop, 2000);              // no paint to wait for the first time
    QEventLoop rest;
    (void)RunLoop(rest, kRest);
    fill = painted = -1;
    timer.start();
    QTest::mouseMove(input, inside);
    if (!RunLoop(loop, kWait) || fill < 0) {
      error = "no highlight";
      return {};
    }
    ms.push_back(fill);
    paints.push_back(painted);
  }
  return {Median(ms), Median(paints)};
}

void BM_HoverToHighlight(benchmark::State& state) {
  constexpr int kTimes = 20;
  TWorldProject project(kPlacemarks);
  THover player, floor;
  QString error;
  for (auto _ : state) {
    if (state.range(0) == 1) {
      headless::TWebServer server(project.root);
      headless::TDevToolsSession chromium;
      if (!chromium.Started() || server.Port() == 0) {
        state.SkipWithError(QString("chromium or the web server did not start: " + chromium.Error()).toStdString().c_str());
        return;
      }
      chromium.SetSize(800, 386);
      floor = HoverInChromium(chromium, server.Url("hover.htm"), "[data-land]", kTimes, error);
      if (floor.latency >= 0) player = HoverInChromium(chromium, server.Url("index.htm"), ".olv-land", kTimes, error);
    } else {
      std::unique_ptr<TShockwaveFlashEx> flash;
      if (PlayerFirstDraw(project.folder, flash) < 0) {
        state.SkipWithError("the page did not load");
        return;
      }
      player = HoverInWebEngine(*flash, ".olv-land", kTimes, error);
      // The floor in the same view, with the same way back to the program;
      // the policy of the editor's pages holds back the page's own script,
      // so the program runs it.
      QSignalSpy loaded(flash->WebView(), &QWebEngineView::loadFinished);
      flash->WebView()->load(MapWorkUrl(project.root + "hover.htm", WorkDir));
      if (player.latency >= 0 && (!loaded.wait(kWait) || !loaded.first().first().toBool())) error = "hover.htm did not load";
      if (error.isEmpty()) {
        QEventLoop loop;
        flash->WebView()->page()->runJavaScript(QString::fromLatin1(kHoverFloorScript), [&](const QVariant&) { loop.quit(); });
        (void)RunLoop(loop, kWait);
        floor = HoverInWebEngine(*flash, "[data-land]", kTimes, error);
      }
    }
    if (!error.isEmpty()) {
      state.SkipWithError(error.toStdString().c_str());
      return;
    }
    state.SetIterationTime(player.latency / 1000);
  }
  state.counters["latency_ms"] = player.latency;
  state.counters["painted_ms"] = player.painted;
  state.counters["floor_ms"] = floor.latency;
  state.counters["floor_painted_ms"] = floor.painted;
}
BENCHMARK(BM_HoverToHighlight)
    ->Arg(0)
    ->Arg(1)
    ->ArgNames({"chromium"})
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// Twelve icon thumbnails, as the icon chooser shows them: the control paints
// them natively; the alternative is a browser view per thumbnail.
void BM_TwelveIconPreviews(benchmark::State& state) {
  const bool web = state.range(0) == 1;
  QTemporaryDir dir;
  Write(dir.path() + "/iconloader.swf", MovieFileText(TMovieKind::Icon));
  const QString icon = kStage + "icons/standard/star.swf";
  for (auto _ : state) {
    QWidget panel;
    panel.resize(4 * 78, 3 * 78);
    panel.show();
    QElapsedTimer timer;
    timer.start();
    std::vector<std::unique_ptr<QWidget>> thumbs;
    int ready = 0;
    for (int i = 0; i < 12; ++i) {
      if (web) {
        auto* view = new QWebEngineView(&panel);
        QObject::connect(view, &QWebEngineView::loadFinished, [&ready] { ++ready; });
        view->setGeometry((i % 4) * 78 + 3, (i / 4) * 78 + 3, 72, 72);
        view->show();
        view->setHtml("<body style=\"margin:0;background:#BBBBBB\"><img src=\"" + QUrl::fromLocalFile(icon).toString() +
                          "\" style=\"display:block;margin:auto\"></body>",
                      QUrl::fromLocalFile(dir.path() + "/"));
        thumbs.emplace_back(view);
      } else {
        auto* flash = new TShockwaveFlashEx(&panel);
        QObject::connect(flash, &TShockwaveFlashEx::MovieReady, [&ready] { ++ready; });
        flash->setGeometry((i % 4) * 78 + 3, (i / 4) * 78 + 3, 72, 72);
        flash->show();
        flash->SetFlashVars("iconrotate=0&iconscale=100&icontype=" + icon);
        flash->SetMovie(dir.path() + "/iconloader.swf");
        thumbs.emplace_back(flash);
      }
    }
    if (!QTest::qWaitFor([&] { return ready == 12; }, kWait)) {
      state.SkipWithError("the previews did not all load");
      return;
    }
    panel.grab();
    state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
  }
}
BENCHMARK(BM_TwelveIconPreviews)->Arg(0)->Arg(1)->ArgNames({"web"})->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

// --write_published_world=DIR: publishes the world project into DIR, writes
// the bare page beside it, prints the page names and the counts a complete
// drawing holds (for bench/first_paint.js) and ends; no benchmark runs.
int WritePublishedWorldOnly(const QString& folder) {
  QTemporaryDir scratch;
  const publishedworld::TPublishedWorld world =
      publishedworld::WritePublishedWorld(folder, kStage, scratch.path(), kPlacemarks);
  if (!world.Error.isEmpty()) {
    std::fprintf(stderr, "%s\n", qPrintable(world.Error));
    return 1;
  }
  std::printf("folder %s\nplayer %s\nbare %s\npaths %d\nimages %d\n", qPrintable(world.Folder),
              qPrintable(world.PlayerPage), qPrintable(world.BarePage), world.Paths, world.Images);
  return 0;
}

int main(int argc, char** argv) {
  const QByteArray writeFlag = "--write_published_world=";
  // --bare_first is the program's own: taken out before Google Benchmark
  // reads the arguments.
  int kept = 1;
  for (int i = 1; i < argc; ++i) {
    if (QByteArray(argv[i]) == "--bare_first")
      BareFirst() = true;
    else
      argv[kept++] = argv[i];
  }
  argc = kept;
  for (int i = 1; i < argc; ++i) {
    const QByteArray arg(argv[i]);
    if (!arg.startsWith(writeFlag)) continue;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    return WritePublishedWorldOnly(QString::fromLocal8Bit(arg.mid(writeFlag.size())));
  }
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  RegisterMapScheme();
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
