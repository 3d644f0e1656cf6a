// Saving and opening a project of about 50 MB in 2,000 files, against the
// system's zip and unzip on the same folder and the same archive. Saving is
// durable on both sides: zip writes a temporary archive that is then synced
// to the disk and renamed over the target, as ours is. Neither side syncs
// the unpacked files.
//
//   build/bench/ProjectFileBench
//
// Prints Google Benchmark's table, then the archive sizes, the check of our
// archive by unzip -t, and the ratios of the median wall times (ours / system
// tool; below 1 is faster).

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/page/PlayerFiles.h"
#include "core/project/ProjectFile.h"
#include "BenchSupport.h"

namespace {

struct TBenchFolders {
  QTemporaryDir root;
  QString work;      // the project to save
  QString vuv;       // written by SaveProjectFile
  QString zip;       // zip -3 -r -q's archive, renamed from zipNew
  QString zipNew;    // written by zip -3 -r -q
  QString openWork;  // OpenProjectFile's work folder
  QString install;
  QString program;
  QString unzipped;  // unzip -q's target
};

TBenchFolders& Folders() {
  static TBenchFolders folders;
  return folders;
}

// Words with the letter mix of ordinary text: deflate shrinks them about 3:1.
QByteArray TextBytes(QRandomGenerator& random, int size) {
  static const char* words[] = {"region", "map",    "colour",  "<land id=\"", "\">",       "tooltip", "data",
                                "value",  "FF8800", "</land>", "\r\n\t",      "placemark", "the",     "of",
                                "link",   "zoom",   "group",   "description", "0.25",      "Alabama"};
  QByteArray text;
  text.reserve(size + 32);
  while (text.size() < size) {
    text += words[random.bounded(int(sizeof words / sizeof *words))];
    text += ' ';
    if (random.bounded(8) == 0) text += QByteArray::number(random.bounded(100000));
  }
  text.truncate(size);
  return text;
}

using benchsupport::NoiseBytes;
using benchsupport::Write;

// 2,000 files, half text and half incompressible bytes, 25,000 bytes on
// average (sizes from 1 to 49 KB), in 40 folders: about 50 MB.
void BuildWorkFolder(const QString& work) {
  QRandomGenerator random(2024);
  Write(work + QStringLiteral("olvanta.htm"), TextBytes(random, 4000));
  Write(work + QStringLiteral("olvanta/project.xml"),
        "<zariroviz src=\"map.swf\">" + TextBytes(random, 200000).replace('<', ' ').replace('>', ' ') +
            "</zariroviz>");
  qint64 total = 0;
  for (int i = 0; i < 1998; ++i) {
    const int size = 1000 + random.bounded(48001);
    const QString path = work + QStringLiteral("olvanta/files/d%1/f%2.%3")
                                    .arg(i % 40)
                                    .arg(i)
                                    .arg(i % 2 ? QStringLiteral("bin") : QStringLiteral("txt"));
    Write(path, i % 2 ? NoiseBytes(random, size) : TextBytes(random, size));
    total += size;
  }
  std::printf("Work folder: 2000 files, %.1f MB\n", double(total + 204000) / 1e6);
}

// CPU seconds of each run of the system tools.
std::map<std::string, std::vector<double>>& ToolCpu() {
  static std::map<std::string, std::vector<double>> cpu;
  return cpu;
}

bool RunTool(const QString& program, const QStringList& args, const QString& dir) {
  const double before = benchsupport::CpuSeconds(RUSAGE_CHILDREN);
  QProcess process;
  process.setWorkingDirectory(dir);
  process.start(program, args);
  const bool ok = process.waitForFinished(600000) && process.exitStatus() == QProcess::NormalExit &&
                  process.exitCode() == 0;
  ToolCpu()[program.toStdString()].push_back(benchsupport::CpuSeconds(RUSAGE_CHILDREN) - before);
  return ok;
}

void ResetFolder(const QString& folder) {
  QDir(folder).removeRecursively();
  QDir().mkpath(folder);
}

void BM_SaveProjectFile(benchmark::State& state) {
  const TBenchFolders& f = Folders();
  for (auto _ : state) {
    if (!SaveProjectFile(f.work, f.vuv).Ok) state.SkipWithError("save failed");
  }
}

void BM_ZipCommand(benchmark::State& state) {
  const TBenchFolders& f = Folders();
  const std::string from = QFile::encodeName(f.zipNew).toStdString();
  const std::string to = QFile::encodeName(f.zip).toStdString();
  for (auto _ : state) {
    state.PauseTiming();
    QFile::remove(f.zipNew);  // zip would update an existing archive
    state.ResumeTiming();
    if (!RunTool(
            QStringLiteral("zip"),
            {QStringLiteral("-3"), QStringLiteral("-r"), QStringLiteral("-q"), f.zipNew, QStringLiteral(".")},
            f.work) ||
        !benchsupport::SyncAndRename(from, to))
      state.SkipWithError("zip failed");
  }
}

void BM_OpenProjectFile(benchmark::State& state) {
  const TBenchFolders& f = Folders();
  for (auto _ : state) {
    state.PauseTiming();
    ResetFolder(f.openWork);
    state.ResumeTiming();
    if (!OpenProjectFile(f.vuv, f.openWork, f.install, {}, {}, f.program).Ok)
      state.SkipWithError("open failed");
  }
}

void BM_UnzipCommand(benchmark::State& state) {
  const TBenchFolders& f = Folders();
  for (auto _ : state) {
    state.PauseTiming();
    ResetFolder(f.unzipped);
    state.ResumeTiming();
    if (!RunTool(QStringLiteral("unzip"),
                 {QStringLiteral("-q"), QStringLiteral("-o"), f.vuv, QStringLiteral("-d"), f.unzipped},
                 f.root.path()))
      state.SkipWithError("unzip failed");
  }
}

// One run per repetition: the ratios take the median run of each side. Our
// CPU time counts every thread of the process.
constexpr int kRuns = 7;
BENCHMARK(BM_SaveProjectFile)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Iterations(1)
    ->Repetitions(kRuns);
BENCHMARK(BM_ZipCommand)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(kRuns);
BENCHMARK(BM_OpenProjectFile)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Iterations(1)
    ->Repetitions(kRuns);
BENCHMARK(BM_UnzipCommand)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(kRuns);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (!benchsupport::InitializeInterleaved(argc, argv, 0)) return 1;
  TBenchFolders& f = Folders();
  const QString root = f.root.path() + QLatin1Char('/');
  f.work = root + QStringLiteral("work/");
  f.vuv = root + QStringLiteral("out/project.vuv");
  f.zip = root + QStringLiteral("out/project.zip");
  f.zipNew = root + QStringLiteral("out/project-new.zip");
  f.openWork = root + QStringLiteral("opened/");
  f.install = root + QStringLiteral("install/");
  f.program = root + QStringLiteral("program/");
  f.unzipped = root + QStringLiteral("unzipped/");
  for (const QString& dir :
       QStringList{f.work, root + QStringLiteral("out/"), f.openWork, f.install, f.program})
    QDir().mkpath(dir);
  BuildWorkFolder(f.work);
  // Opening puts the program's map player into the project: a small one.
  for (const QString& name : MapPlayerFiles() + MapPlayerBaseParts())
    if (name != MapPlayerBaseFile()) Write(f.program + QStringLiteral("Files/") + name, "// " + name.toUtf8() + "\n");
  // The runs are interleaved: opening and unzip may come before the first save.
  if (!SaveProjectFile(f.work, f.vuv).Ok) {
    std::fprintf(stderr, "the project file could not be saved\n");
    return 1;
  }

  benchsupport::TMedianReporter reporter(
      std::string(), {{"BM_SaveProjectFile", "BM_ZipCommand"}, {"BM_OpenProjectFile", "BM_UnzipCommand"}});
  reporter.HideCpu();
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();

  const double save = reporter.Median("BM_SaveProjectFile");
  const double zip = reporter.Median("BM_ZipCommand");
  const double open = reporter.Median("BM_OpenProjectFile");
  const double unzip = reporter.Median("BM_UnzipCommand");
  std::printf("\nArchive size: SaveProjectFile %.1f MB, zip -3 %.1f MB\n",
              double(QFileInfo(f.vuv).size()) / 1e6, double(QFileInfo(f.zip).size()) / 1e6);
  if (QFileInfo(f.vuv).isFile())
    std::printf("unzip -t of our archive: %s\n",
                RunTool(QStringLiteral("unzip"), {QStringLiteral("-tqq"), f.vuv}, f.root.path()) ? "clean" : "FAILED");
  std::printf("CPU time, all threads, medians: save %.0f ms, zip %.0f ms; open %.0f ms, unzip %.0f ms\n",
              reporter.MedianCpu("BM_SaveProjectFile") * 1e3, benchsupport::MedianOf(ToolCpu()["zip"]) * 1e3,
              reporter.MedianCpu("BM_OpenProjectFile") * 1e3, benchsupport::MedianOf(ToolCpu()["unzip"]) * 1e3);
  if (save > 0 && zip > 0) std::printf("Save / zip -3 -r -q:  %.2f\n", save / zip);
  if (open > 0 && unzip > 0) std::printf("Open / unzip -q:      %.2f\n", open / unzip);
  return 0;
}
