// Publishing a project of about 50 MB in 2,000 files with 5,000 placemarks
// into an empty folder, against the system's cp -r of the same project folder.
// Neither side syncs the copies to the disk: a published folder can be
// written again from the work folder. The files publishing writes itself
// are durable saves, six in all: the page, the player's base file, the
// document copy (written once, by the program's writer) and the script
// twins of the document, the map movie and the module. Publishing copies
// the user's pictures (files/) on a second thread while it writes the rest;
// cp -r copies on one. So that both sides have the same machine, the
// benchmark pins itself at its start to two cores, the last two it may run
// on (taskset chooses them), and cp, which it starts, inherits them; it says
// which cores it and cp may run on, and ends with an error when they are not
// the pinned ones.
//
//   build/bench/PublishBench
//   taskset -c 6,7 build/bench/PublishBench
//
// Prints Google Benchmark's table, then the ratio of the median wall times
// (ours / cp -r; below 1 is faster).

#include <benchmark/benchmark.h>

#include <sched.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QStringList>
#include <QTemporaryDir>

#include <cstdio>
#include <string>
#include <vector>

#include "core/base/uGlobal.h"
#include "core/document/MainState.h"
#include "core/page/PlayerFiles.h"
#include "core/publish/PublishProject.h"
#include "core/xml/XmlDocument.h"
#include "BenchSupport.h"

namespace {

constexpr int kPlacemarks = 5000;
constexpr int kIcons = 500;      // each used by ten placemarks
constexpr int kUserFiles = 1480;  // with the icons, player, map and module about 2,000 files

using benchsupport::NoiseBytes;
using benchsupport::Write;

// --- Two cores for both sides ---------------------------------------------------------

constexpr int kCores = 2;

// Pins the calling thread, and with it every thread and process it starts
// later, to the last `count` cores of those it may run on. The cores pinned
// to; none (and nothing pinned) when fewer are allowed or the system refuses.
std::vector<int> PinToLastCores(int count) {
  cpu_set_t allowed;
  CPU_ZERO(&allowed);
  if (sched_getaffinity(0, sizeof allowed, &allowed) != 0) return {};
  std::vector<int> cores;
  for (int cpu = CPU_SETSIZE - 1; cpu >= 0 && int(cores.size()) < count; --cpu)
    if (CPU_ISSET(cpu, &allowed)) cores.insert(cores.begin(), cpu);
  if (int(cores.size()) < count) return {};
  cpu_set_t pinned;
  CPU_ZERO(&pinned);
  for (const int cpu : cores) CPU_SET(cpu, &pinned);
  if (sched_setaffinity(0, sizeof pinned, &pinned) != 0) return {};
  return cores;
}

// The cores a process may run on, read from its /proc status file, where
// the kernel lists them as "6-7" or "0,2,4-5"; none when not found.
std::vector<int> AllowedCores(const QByteArray& status) {
  std::vector<int> cores;
  for (const QByteArray& line : status.split('\n')) {
    if (!line.startsWith("Cpus_allowed_list:")) continue;
    for (const QByteArray& range : line.mid(18).trimmed().split(',')) {
      const QList<QByteArray> ends = range.split('-');
      for (int cpu = ends.first().toInt(); cpu <= ends.last().toInt(); ++cpu) cores.push_back(cpu);
    }
  }
  return cores;
}

std::vector<int> OwnCores() {
  QFile file(QStringLiteral("/proc/self/status"));
  return file.open(QIODevice::ReadOnly) ? AllowedCores(file.readAll()) : std::vector<int>();
}

// The cores of a program started as the baseline's cp is.
std::vector<int> ChildCores() {
  QProcess child;
  child.start(QStringLiteral("cat"), {QStringLiteral("/proc/self/status")});
  return child.waitForFinished(60000) ? AllowedCores(child.readAllStandardOutput()) : std::vector<int>();
}

QString CoreNames(const std::vector<int>& cores) {
  QStringList names;
  for (const int cpu : cores) names << QString::number(cpu);
  return names.isEmpty() ? QStringLiteral("(unknown)") : names.join(QLatin1Char(','));
}

QTemporaryDir& Root() {
  static QTemporaryDir root;
  return root;
}

// The program folder's page files and player and the work project: map,
// module, player, user files, icons and a document with the placemarks.
qint64 BuildProject(TMainState& state) {
  QRandomGenerator random(2024);
  Write(FilesDir + QStringLiteral("Layout_Full.htm"),
        "<html><head><title>%_HTML_TITLE_%</title><style>%_CSS_STYLE_%</style></head>"
        "<body>%_OLVANTA_%</body></html>");
  Write(FilesDir + QStringLiteral("style.css"), "body { margin: 0 }");
  Write(FilesDir + QStringLiteral("FlashObject.txt"), "<div data-movie=\"%_SWF_PATH_%\"></div>");
  qint64 total = 0;
  // Pictures: a picture's first bytes, then noise; publishing takes a
  // picture by its name and first bytes.
  const QByteArray kinds[][2] = {{"png", "\x89PNG\r\n\x1A\n"}, {"jpg", "\xFF\xD8\xFF\xE0"}, {"gif", "GIF89a"}};
  const auto add = [&](const QString& path, int size) {
    QByteArray bytes = NoiseBytes(random, size);
    for (const auto& kind : kinds)
      if (path.endsWith(QLatin1Char('.') + QLatin1String(kind[0]))) bytes.replace(0, kind[1].size(), kind[1]);
    Write(path, bytes);
    total += size;
  };
  const auto addText = [&](const QString& path, const QByteArray& text) {
    Write(path, text);
    total += text.size();
  };
  // The work project's copy of the player (cp -r copies it) and the
  // program's, which is what publishing copies.
  for (const QString& player : MapPlayerFiles()) add(WorkProjectDir + player, 40000);
  for (const QString& player : MapPlayerFiles())
    if (player != MapPlayerBaseFile()) Write(FilesDir + player, NoiseBytes(random, 40000));
  for (const QString& part : MapPlayerBaseParts())
    Write(FilesDir + part, NoiseBytes(random, 40000 / int(MapPlayerBaseParts().size())));
  // The map movie: region outlines, which publishing writes anew; the
  // module: a style sheet, which it checks.
  QByteArray movie = "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 800 442\">\n";
  for (int land = 0; movie.size() < 900000; ++land) {
    movie += "<path data-land=\"L" + QByteArray::number(land) + "\" fill=\"#EBCB8B\" d=\"M";
    for (int point = 0; point < 60; ++point)
      movie += QByteArray::number(random.bounded(8000) / 10.0) + ' ' + QByteArray::number(random.bounded(4420) / 10.0) + ' ';
    movie += "Z\"/>\n";
  }
  addText(WorkProjectDir + QStringLiteral("map.swf"), movie + "</svg>\n");
  QByteArray style;
  for (int rule = 0; style.size() < 300000; ++rule)
    style += ".olv-rule" + QByteArray::number(rule) + " { color: #" + QByteArray::number(random.bounded(0x1000000), 16) +
             "; padding: 2px 4px; }\n";
  addText(WorkProjectDir + QStringLiteral("modules/standard.swf"), style);
  for (int i = 0; i < kUserFiles; ++i)
    add(WorkProjectDir + QStringLiteral("files/f%1.%2").arg(i).arg(QLatin1String(kinds[i % 3][0])),
        1000 + random.bounded(60001));
  for (int i = 0; i < kIcons; ++i)
    add(WorkProjectDir + QStringLiteral("icons/userdefined/set%1/icon%2.png").arg(i % 10).arg(i), 2000 + random.bounded(4001));

  TXmlDocument doc;
  doc.LoadText("<zariroviz src=\"map.swf\" width=\"100%\" height=\"100%\" type=\"standard\">"
               "<module id=\"standard\" src=\"modules/standard.swf\">"
               "<config id=\"testmode\" value=\"on\"/><config id=\"startupzoom\" preview=\"off\"/></module>"
               "<htmldata><data name=\"title\"><![CDATA[Bench]]></data></htmldata></zariroviz>");
  for (int i = 0; i < kPlacemarks; ++i) {
    pugi::xml_node point = doc.Root().append_child("point");
    XmlSetAttr(point, "id", QString::number(i + 1));
    pugi::xml_node type = point.append_child("data");
    type.append_attribute("id") = "pointtype";
    XmlSetAttr(type, "value", QStringLiteral("icons/userdefined/set%1/icon%2.png").arg(i % kIcons % 10).arg(i % kIcons));
  }
  state.ProjectXmlPath = WorkProjectDir + QStringLiteral("project.xml");
  doc.Save(state.ProjectXmlPath);
  total += QFileInfo(state.ProjectXmlPath).size();
  state.MapFileName = QStringLiteral("map.swf");
  const int files = int(MapPlayerFiles().size()) + 3 + kUserFiles + kIcons;
  std::printf("Work project: %d files, %.1f MB, %d placemarks using %d icons\n", files, double(total) / 1e6,
              kPlacemarks, kIcons);
  return total;
}

QString Fresh(const char* name) {
  const QString folder = Root().path() + QLatin1Char('/') + QLatin1String(name);
  QDir(folder).removeRecursively();
  QDir().mkpath(folder);
  return folder;
}

void BM_PublishProject(benchmark::State& state) {
  TMainState project;
  project.ProjectXmlPath = WorkProjectDir + QStringLiteral("project.xml");
  project.MapFileName = QStringLiteral("map.swf");
  for (auto _ : state) {
    state.PauseTiming();
    TPublishRequest request;
    request.Folder = Fresh("published");
    state.ResumeTiming();
    const TPublishResult result = PublishProject(project, request);
    if (!result.Published || !result.Failed.isEmpty()) state.SkipWithError("publish failed");
    state.counters["files"] = double(result.Written.size());
  }
}

// CPU seconds of each run of cp.
std::vector<double>& CpCpu() {
  static std::vector<double> cpu;
  return cpu;
}

void BM_CpRecursive(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    const QString target = Fresh("copied");
    state.ResumeTiming();
    const double before = benchsupport::CpuSeconds(RUSAGE_CHILDREN);
    QProcess cp;
    cp.start(QStringLiteral("cp"), {QStringLiteral("-r"), WorkProjectDir, target + QStringLiteral("/olvanta")});
    if (!cp.waitForFinished(600000) || cp.exitCode() != 0) state.SkipWithError("cp failed");
    CpCpu().push_back(benchsupport::CpuSeconds(RUSAGE_CHILDREN) - before);
  }
}

// One run per repetition: the ratio takes the median run of each side.
constexpr int kRuns = 7;
BENCHMARK(BM_PublishProject)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Iterations(1)
    ->Repetitions(kRuns);
BENCHMARK(BM_CpRecursive)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(kRuns);

}  // namespace

int main(int argc, char** argv) {
  // Before any thread is started: the threads publishing starts inherit the
  // cores, and so does cp.
  const std::vector<int> pinned = PinToLastCores(kCores);
  // Program and per-user folders of the benchmark's own.
  qputenv("OLVANTA_PROGRAM_DIR", (Root().path() + QStringLiteral("/program")).toUtf8());
  qputenv("XDG_DATA_HOME", (Root().path() + QStringLiteral("/data")).toUtf8());
  QCoreApplication app(argc, argv);
  if (!benchsupport::InitializeInterleaved(argc, argv, 0)) return 1;
  InitFolderGlobals();
  CreateMainWindowFolders();
  TMainState state;
  BuildProject(state);
  const std::vector<int> ours = OwnCores();
  const std::vector<int> cps = ChildCores();
  if (pinned.empty())
    std::printf("Not pinned: fewer than %d cores allowed, or the system refused; publish runs on cores %s, "
                "cp -r on %s\n",
                kCores, qPrintable(CoreNames(ours)), qPrintable(CoreNames(cps)));
  else
    std::printf("Pinned to cores %s: publish runs on cores %s, cp -r on %s\n", qPrintable(CoreNames(pinned)),
                qPrintable(CoreNames(ours)), qPrintable(CoreNames(cps)));
  if (ours.empty() || (!pinned.empty() && ours != pinned) || cps != ours) {
    std::fprintf(stderr, "The publish and cp -r would not run on the same pinned cores\n");
    return 1;
  }

  benchsupport::TMedianReporter reporter(std::string(), {{"BM_PublishProject", "BM_CpRecursive"}});
  reporter.HideCpu();
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  std::printf("CPU time, medians: publish %.0f ms, cp -r %.0f ms\n", reporter.MedianCpu("BM_PublishProject") * 1e3,
              benchsupport::MedianOf(CpCpu()) * 1e3);
  const double publish = reporter.Median("BM_PublishProject");
  const double cp = reporter.Median("BM_CpRecursive");
  if (publish > 0 && cp > 0) std::printf("\nPublish / cp -r: %.2f\n", publish / cp);
  return 0;
}
