// Saving and opening two projects, against the system's zip and unzip on
// the same folder and the same archive:
//  - pictures:1, a project of pictures as users' projects hold them: 500
//    photos (JPEG), 60 map pictures (PNG) and 60 GIFs, about 59 MB, with the
//    project's document and page; zip stores the pictures (-n
//    .jpg:.png:.gif), as the save does;
//  - pictures:0, 2,000 files of about 50 MB, half text and half random
//    bytes; zip stores the random ones (-n .bin), as the save does.
// Saving is durable on both sides: zip writes a temporary archive that is
// then synced to the disk and renamed over the target, as ours is. Neither
// side syncs the unpacked files. zip and unzip run on one thread; the save
// reads and deflates on the worker threads it states, beside the thread
// that writes, and opening unpacks on two.
//
//   build/bench/ProjectFileBench
//
// Prints Google Benchmark's table, then the archive sizes, the check of our
// archives by unzip -t, and the ratios of the median wall times (ours /
// system tool; below 1 is faster).

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRandomGenerator>
#include <QThread>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/page/PlayerFiles.h"
#include "core/project/ProjectFile.h"
#include "BenchPictures.h"
#include "BenchSupport.h"

namespace {

// The folders of one project.
struct TProjectFolders {
  QString work;      // the project to save
  QString vuv;       // written by SaveProjectFile
  QString zip;       // zip -3 -r -q's archive, renamed from zipNew
  QString zipNew;    // written by zip -3 -r -q
  QString stored;    // zip's -n: the suffixes it stores, as the save stores their files
  QString openWork;  // OpenProjectFile's work folder
  QString install;
  QString unzipped;  // unzip -q's target
};

struct TBenchFolders {
  QTemporaryDir root;
  QString program;
  TProjectFolders projects[2];  // [0] text and random bytes, [1] pictures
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
void BuildMixedFolder(const QString& work) {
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
  std::printf("pictures:0: 2000 files, %.1f MB, half text, half random bytes (.bin)\n",
              double(total + 204000) / 1e6);
}

// The bench's GIF encoder is checked against Qt's reader: each picture
// reads back whole, each pixel the colour of its index in the table.
bool GifReadsBack(const QByteArray& gif, const std::vector<quint8>& indices) {
  QImage image;
  if (!image.loadFromData(gif, "GIF") || qsizetype(image.width()) * image.height() != qsizetype(indices.size()))
    return false;
  const auto* table = reinterpret_cast<const uchar*>(gif.constData()) + 13;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const uchar* colour = table + 3 * indices[std::size_t(y) * std::size_t(image.width()) + std::size_t(x)];
      if (image.pixel(x, y) != qRgb(colour[0], colour[1], colour[2])) return false;
    }
  return true;
}

// 500 photos of 640 x 480 to 880 x 660 pixels (JPEG, about 86 KB each), 60
// map pictures of 640 x 480 (PNG, about 190 KB each) and 60 GIFs of 320 x 80
// to 480 x 240 (about 70 KB each), in the project's folder of files, beside
// its document and page: about 59 MB.
void BuildPicturesFolder(const QString& work) {
  QRandomGenerator random(60);
  Write(work + QStringLiteral("olvanta.htm"), TextBytes(random, 4000));
  Write(work + QStringLiteral("olvanta/project.xml"),
        "<zariroviz src=\"map.swf\">" + TextBytes(random, 200000).replace('<', ' ').replace('>', ' ') +
            "</zariroviz>");
  qint64 sizes[3] = {0, 0, 0};
  for (int i = 0; i < 500; ++i) {
    const int width = 640 + 16 * random.bounded(16);
    const QByteArray photo = benchpictures::PhotoJpeg(random, width, width * 3 / 4);
    Write(work + QStringLiteral("olvanta/files/photos/%1/photo%2.jpg").arg(i % 10).arg(i, 3, 10, QLatin1Char('0')),
          photo);
    sizes[0] += photo.size();
  }
  for (int i = 0; i < 60; ++i) {
    const QByteArray map = benchpictures::MapPng(random, 640, 480);
    Write(work + QStringLiteral("olvanta/files/maps/map%1.png").arg(i), map);
    sizes[1] += map.size();
  }
  for (int i = 0; i < 60; ++i) {
    std::vector<quint8> indices;
    const QByteArray gif =
        benchpictures::BannerGif(random, 320 + 16 * random.bounded(11), 80 + 16 * random.bounded(11), &indices);
    if (!GifReadsBack(gif, indices)) {
      std::fprintf(stderr, "the bench's GIF encoder wrote a picture that does not read back\n");
      std::exit(1);
    }
    Write(work + QStringLiteral("olvanta/files/banners/banner%1.gif").arg(i), gif);
    sizes[2] += gif.size();
  }
  std::printf("pictures:1: 622 files, %.1f MB: 500 JPEG %.1f MB, 60 PNG %.1f MB, 60 GIF %.1f MB, text 0.2 MB\n",
              double(sizes[0] + sizes[1] + sizes[2] + 204000) / 1e6, double(sizes[0]) / 1e6,
              double(sizes[1]) / 1e6, double(sizes[2]) / 1e6);
}

// CPU seconds of each timed run of the system tools, by tool and project
// ("zip pictures:1").
std::map<std::string, std::vector<double>>& ToolCpu() {
  static std::map<std::string, std::vector<double>> cpu;
  return cpu;
}

// Runs a system tool; its CPU time goes under `key` unless that is empty.
bool RunTool(const QString& program, const QStringList& args, const QString& dir, const std::string& key = {}) {
  const double before = benchsupport::CpuSeconds(RUSAGE_CHILDREN);
  QProcess process;
  process.setWorkingDirectory(dir);
  process.start(program, args);
  const bool ok = process.waitForFinished(600000) && process.exitStatus() == QProcess::NormalExit &&
                  process.exitCode() == 0;
  if (!key.empty()) ToolCpu()[key].push_back(benchsupport::CpuSeconds(RUSAGE_CHILDREN) - before);
  return ok;
}

void ResetFolder(const QString& folder) {
  QDir(folder).removeRecursively();
  QDir().mkpath(folder);
}

void BM_SaveProjectFile(benchmark::State& state) {
  const TProjectFolders& f = Folders().projects[state.range(0)];
  for (auto _ : state) {
    if (!SaveProjectFile(f.work, f.vuv).Ok) state.SkipWithError("save failed");
  }
}

void BM_ZipCommand(benchmark::State& state) {
  const TProjectFolders& f = Folders().projects[state.range(0)];
  const std::string from = QFile::encodeName(f.zipNew).toStdString();
  const std::string to = QFile::encodeName(f.zip).toStdString();
  for (auto _ : state) {
    state.PauseTiming();
    QFile::remove(f.zipNew);  // zip would update an existing archive
    state.ResumeTiming();
    if (!RunTool(QStringLiteral("zip"),
                 {QStringLiteral("-3"), QStringLiteral("-r"), QStringLiteral("-q"), QStringLiteral("-n"), f.stored,
                  f.zipNew, QStringLiteral(".")},
                 f.work, "zip pictures:" + std::to_string(state.range(0))) ||
        !benchsupport::SyncAndRename(from, to))
      state.SkipWithError("zip failed");
  }
}

void BM_OpenProjectFile(benchmark::State& state) {
  const TProjectFolders& f = Folders().projects[state.range(0)];
  const QString& program = Folders().program;
  for (auto _ : state) {
    state.PauseTiming();
    ResetFolder(f.openWork);
    state.ResumeTiming();
    if (!OpenProjectFile(f.vuv, f.openWork, f.install, {}, {}, program).Ok) state.SkipWithError("open failed");
  }
}

void BM_UnzipCommand(benchmark::State& state) {
  const TProjectFolders& f = Folders().projects[state.range(0)];
  for (auto _ : state) {
    state.PauseTiming();
    ResetFolder(f.unzipped);
    state.ResumeTiming();
    if (!RunTool(QStringLiteral("unzip"),
                 {QStringLiteral("-q"), QStringLiteral("-o"), f.vuv, QStringLiteral("-d"), f.unzipped},
                 Folders().root.path(), "unzip pictures:" + std::to_string(state.range(0))))
      state.SkipWithError("unzip failed");
  }
}

// One run per repetition: the ratios take the median run of each side. Our
// CPU time counts every thread of the process.
constexpr int kRuns = 7;
BENCHMARK(BM_SaveProjectFile)
    ->ArgName("pictures")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Iterations(1)
    ->Repetitions(kRuns);
BENCHMARK(BM_ZipCommand)
    ->ArgName("pictures")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1)
    ->Repetitions(kRuns);
BENCHMARK(BM_OpenProjectFile)
    ->ArgName("pictures")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Iterations(1)
    ->Repetitions(kRuns);
BENCHMARK(BM_UnzipCommand)
    ->ArgName("pictures")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1)
    ->Repetitions(kRuns);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (!benchsupport::InitializeInterleaved(argc, argv, 0)) return 1;
  TBenchFolders& folders = Folders();
  const QString root = folders.root.path() + QLatin1Char('/');
  folders.program = root + QStringLiteral("program/");
  QDir().mkpath(folders.program);
  const QString names[2] = {QStringLiteral("mixed"), QStringLiteral("pictures")};
  const QString stored[2] = {QStringLiteral(".bin"), QStringLiteral(".jpg:.png:.gif")};
  for (int p = 0; p < 2; ++p) {
    TProjectFolders& f = folders.projects[p];
    const QString base = root + names[p] + QLatin1Char('/');
    f.work = base + QStringLiteral("work/");
    f.vuv = base + QStringLiteral("out/project.vuv");
    f.zip = base + QStringLiteral("out/project.zip");
    f.zipNew = base + QStringLiteral("out/project-new.zip");
    f.stored = stored[p];
    f.openWork = base + QStringLiteral("opened/");
    f.install = base + QStringLiteral("install/");
    f.unzipped = base + QStringLiteral("unzipped/");
    for (const QString& dir : QStringList{f.work, base + QStringLiteral("out/"), f.openWork, f.install})
      QDir().mkpath(dir);
  }
  BuildMixedFolder(folders.projects[0].work);
  BuildPicturesFolder(folders.projects[1].work);
  // Opening puts the program's map player into the project: a small one.
  for (const QString& name : MapPlayerFiles() + MapPlayerBaseParts())
    if (name != MapPlayerBaseFile())
      Write(folders.program + QStringLiteral("Files/") + name, "// " + name.toUtf8() + "\n");
  // The runs are interleaved: opening and unzip may come before the first save.
  for (const TProjectFolders& f : folders.projects) {
    if (!SaveProjectFile(f.work, f.vuv).Ok) {
      std::fprintf(stderr, "the project file could not be saved\n");
      return 1;
    }
  }
  std::printf("Threads: the save reads and deflates on %d worker threads beside the writing one, opening unpacks "
              "on %d; zip and unzip on one\n",
              std::clamp(QThread::idealThreadCount(), 1, 8), QThread::idealThreadCount() > 1 ? 2 : 1);

  std::map<std::string, std::string> baselines = {{"BM_SaveProjectFile", "BM_ZipCommand"},
                                                  {"BM_OpenProjectFile", "BM_UnzipCommand"}};
  benchsupport::TMedianReporter reporter(std::string(), baselines);
  reporter.HideCpu();
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();

  std::printf("\n");
  for (int p = 0; p < 2; ++p) {
    const TProjectFolders& f = folders.projects[p];
    const std::string arg = "pictures:" + std::to_string(p);
    const double save = reporter.Median("BM_SaveProjectFile", arg);
    const double zip = reporter.Median("BM_ZipCommand", arg);
    const double open = reporter.Median("BM_OpenProjectFile", arg);
    const double unzip = reporter.Median("BM_UnzipCommand", arg);
    if (save < 0 && zip < 0 && open < 0 && unzip < 0) continue;  // left out by a filter
    const qint64 workSize = [&] {
      qint64 total = 0;
      QDirIterator it(f.work, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
      while (it.hasNext()) total += QFileInfo(it.next()).size();
      return total;
    }();
    std::printf("%s: files %.2f MB, SaveProjectFile's archive %.2f MB, zip -3 -n %s %.2f MB\n", arg.c_str(),
                double(workSize) / 1e6, double(QFileInfo(f.vuv).size()) / 1e6, qPrintable(f.stored),
                double(QFileInfo(f.zip).size()) / 1e6);
    if (QFileInfo(f.vuv).isFile())
      std::printf("  unzip -t of our archive: %s\n",
                  RunTool(QStringLiteral("unzip"), {QStringLiteral("-tqq"), f.vuv}, folders.root.path()) ? "clean"
                                                                                                       : "FAILED");
    std::printf("  CPU time (ours: all threads), medians: save %.0f ms, zip %.0f ms; open %.0f ms, unzip %.0f ms\n",
                reporter.MedianCpu("BM_SaveProjectFile", arg) * 1e3,
                benchsupport::MedianOf(ToolCpu()["zip " + arg]) * 1e3,
                reporter.MedianCpu("BM_OpenProjectFile", arg) * 1e3,
                benchsupport::MedianOf(ToolCpu()["unzip " + arg]) * 1e3);
    if (save > 0 && zip > 0) std::printf("  Save / zip -3 -r -q -n %s:  %.2f\n", qPrintable(f.stored), save / zip);
    if (open > 0 && unzip > 0) std::printf("  Open / unzip -q:  %.2f\n", open / unzip);
  }
  return 0;
}
