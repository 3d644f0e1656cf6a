// The map player in Qt WebEngine (offscreen):
// - first complete drawing of the world template with its 249 regions and
//   2,000 placemarks, against the same SVG shapes shown bare in the same
//   browser (counter "ratio": the median wall times' ratio);
// - hover-to-highlight latency: from the mouse move handed to the view to the
//   region's new colour (counter "latency_ms", the median);
// - a dozen icon previews: the control's native painter against one browser
//   view per thumbnail.
// Run: QT_QPA_PLATFORM=offscreen QTWEBENGINE_DISABLE_SANDBOX=1 build/bench/MapPlayerBench
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <memory>
#include <vector>

#include "BenchSupport.h"
#include "core/page/MovieFile.h"
#include "core/page/PlayerFiles.h"
#include "platform/ui/ShockwaveEx.h"

namespace {

const QString kStage = QStringLiteral(OLVANTA_STAGE_DIR "/");
constexpr int kWait = 120000;

QByteArray Read(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void Write(const QString& path, const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile f(path);
  if (f.open(QIODevice::WriteOnly)) f.write(bytes);
}

// A project folder of the world template: every region of its map file in
// its own colour, and `points` placemarks spread over the map.
struct TWorldProject {
  QTemporaryDir dir;
  QString folder;
  explicit TWorldProject(int points) {
    folder = dir.path() + "/olvanta/";
    for (const QString& name : MapPlayerFiles()) Write(folder + name, Read(kStage + "Files/" + name));
    Write(folder + "map.swf", Read(kStage + "Maps/worldcountries/map.swf"));
    Write(folder + "modules/standard.swf", Read(kStage + "Modules/standard.swf"));
    Write(folder + "icons/standard/dot_red.swf", Read(kStage + "icons/standard/dot_red.swf"));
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
    for (int p = 1; p <= points; ++p)
      xml += QStringLiteral("<point id=\"%1\" x=\"%2\" y=\"%3\" categoryid=\"0\"><data id=\"name\"><![CDATA[P%1]]></data>"
                            "<data id=\"labeltxt\" position=\"3\"><![CDATA[]]></data>"
                            "<data id=\"pointtype\" value=\"icons/standard/dot_red.swf\"/><data id=\"angle\" value=\"0\"/>"
                            "<data id=\"scale\" value=\"100\"/><data id=\"pointover\" type=\"tooltip\"><tooltip>"
                            "<![CDATA[P%1]]></tooltip></data></point>")
                 .arg(p)
                 .arg(random.bounded(800.0), 0, 'f', 2)
                 .arg(random.bounded(386.0), 0, 'f', 2)
                 .toUtf8();
    xml += "</zariroviz>";
    Write(folder + "project.xml", xml);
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

// Milliseconds to load the map movie's SVG alone, inline in a page of the same folder.
double BareSvg(const QString& folder) {
  QWebEngineView view;
  view.resize(800, 386);
  view.show();
  QSignalSpy done(&view, &QWebEngineView::loadFinished);
  QElapsedTimer timer;
  timer.start();
  const QString page = "<!DOCTYPE html><html><body style=\"margin:0\">" + QString::fromUtf8(Read(folder + "map.swf")) +
                       "</body></html>";
  view.setHtml(page, QUrl::fromLocalFile(folder));
  if (!done.wait(kWait)) return -1;
  return double(timer.nsecsElapsed()) / 1e6;
}

using benchsupport::MedianOf;

void BM_WorldFirstDrawAgainstBareSvg(benchmark::State& state) {
  TWorldProject project(2000);
  std::vector<double> player, bare;
  for (auto _ : state) {
    std::unique_ptr<TShockwaveFlashEx> flash;
    const double p = PlayerFirstDraw(project.folder, flash);
    const double b = BareSvg(project.folder);
    if (p < 0 || b < 0) {
      state.SkipWithError("the page did not load");
      return;
    }
    player.push_back(p);
    bare.push_back(b);
    state.SetIterationTime(p / 1000);
  }
  state.counters["player_ms"] = MedianOf(player);
  state.counters["bare_svg_ms"] = MedianOf(bare);
  state.counters["ratio"] = MedianOf(player) / MedianOf(bare);
}
BENCHMARK(BM_WorldFirstDrawAgainstBareSvg)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_HoverToHighlight(benchmark::State& state) {
  TWorldProject project(2000);
  std::unique_ptr<TShockwaveFlashEx> flash;
  if (PlayerFirstDraw(project.folder, flash) < 0) {
    state.SkipWithError("the page did not load");
    return;
  }
  QWebEnginePage* page = flash->WebView()->page();
  // A point inside the largest region, and a watcher that reports its fill changes.
  QVariantList at;
  bool done = false;
  page->runJavaScript(
      "(function(){var best=null,area=0;document.querySelectorAll('.olv-land').forEach(function(p){"
      "var b=p.getBBox();if(b.width*b.height>area){area=b.width*b.height;best=p;}});"
      "var b=best.getBBox(),m=best.getScreenCTM(),q=best.ownerSVGElement.createSVGPoint();"
      "for(var i=1;i<20;i++)for(var j=1;j<20;j++){q.x=b.x+b.width*i/20;q.y=b.y+b.height*j/20;"
      "if(best.isPointInFill(q)&&document.elementFromPoint(m.a*q.x+m.e,m.d*q.y+m.f)===best){"
      "new MutationObserver(function(){olvanta_DoFSCommand('fill',best.getAttribute('fill'));})"
      ".observe(best,{attributes:true,attributeFilter:['fill']});return [m.a*q.x+m.e,m.d*q.y+m.f];}}return [];})()",
      [&](const QVariant& v) {
        at = v.toList();
        done = true;
      });
  (void)QTest::qWaitFor([&] { return done; }, kWait);  // checked by the point count below
  if (at.size() != 2) {
    state.SkipWithError("no point inside a region");
    return;
  }
  const QPoint inside(qRound(at[0].toDouble()), qRound(at[1].toDouble()));
  QWidget* input = flash->WebView()->focusProxy();
  QSignalSpy fills(flash.get(), &TShockwaveFlashEx::OnFSCommand);
  std::vector<double> latencies;
  for (auto _ : state) {
    QTest::mouseMove(input, QPoint(2, 2));  // over the sea: the highlight goes
    fills.wait(2000);
    fills.clear();
    QElapsedTimer timer;
    timer.start();
    QTest::mouseMove(input, inside);
    if (!fills.wait(kWait)) {
      state.SkipWithError("no highlight");
      return;
    }
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    state.SetIterationTime(ms / 1000);
    latencies.push_back(ms);
  }
  state.counters["latency_ms"] = MedianOf(latencies);
}
BENCHMARK(BM_HoverToHighlight)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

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

int main(int argc, char** argv) {
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchsupport::TMedianReporter reporter{std::string()};
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  // Native thumbnails against a browser view each.
  const double native = reporter.Median("BM_TwelveIconPreviews", "web:0");
  const double web = reporter.Median("BM_TwelveIconPreviews", "web:1");
  if (native > 0 && web > 0) std::printf("\nTwelve icon previews, native / browser views: %.2f\n", native / web);
  return 0;
}
