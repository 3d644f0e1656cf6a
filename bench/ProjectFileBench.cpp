// Saving and opening three projects, against the system's zip and unzip on
// the same folder and the same archive:
//  - project:1, a project of photos as users' projects hold them: 500
//    photos (JPEG), 60 map pictures (PNG) and 60 GIFs, about 59 MB;
//  - project:2, a project of many small pictures, as icon sets and
//    thumbnails are: 400 thumbnails (JPEG), 400 icons (PNG) and 200 small
//    GIFs of a few KB each, about 3 MB;
//  - project:0, 2,000 files of about 50 MB, half text and half random
//    bytes (.bin).
// Each holds, as every saved project does, its document and page, the
// program's icon library and its map player. zip stores what the save
// stores (-n .jpg:.png:.gif for the pictures, -n .bin for the random bytes).
// Saving is durable on both sides: zip writes a temporary archive that is
// then synced to the disk and renamed over the target, as ours is. Neither
// side syncs the unpacked files. Opening uses the real program folder (the
// build's olvanta/, or the one OLVANTA_PROGRAM_DIR names): it lays the
// program's icon library over the project's and puts the program's player
// in place of the project's, as the editor does. zip and unzip run on one
// thread; the save reads and deflates on the worker threads it states,
// beside the thread that writes, and opening unpacks on two.
//
//   taskset -c 6,7 build/bench/ProjectFileBench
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
#include <set>
#include <string>
#include <vector>

#include "core/base/FolderOps.h"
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
  QString name;      // as the output names it
  QString openWork;  // OpenProjectFile's work folder
  QString install;
  QString unzipped;  // unzip -q's target
};

constexpr int kProjects = 3;

struct TBenchFolders {
  QTemporaryDir root;
  QString program;  // the real program folder, ending in "/"
  TProjectFolders projects[kProjects];  // [0] text and random bytes, [1] photos, [2] small pictures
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
  std::printf("project:0: 2000 files, %.1f MB, half text, half random bytes (.bin)\n",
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

// A banner GIF of `width` x `height` from the bench's encoder, checked to read
// back with Qt's reader; the bench stops when it does not.
QByteArray CheckedGif(QRandomGenerator& random, int width, int height) {
  std::vector<quint8> indices;
  const QByteArray gif = benchpictures::BannerGif(random, width, height, &indices);
  if (!GifReadsBack(gif, indices)) {
    std::fprintf(stderr, "the bench's GIF encoder wrote a picture that does not read back\n");
    std::exit(1);
  }
  return gif;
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
    const QByteArray gif = CheckedGif(random, 320 + 16 * random.bounded(11), 80 + 16 * random.bounded(11));
    Write(work + QStringLiteral("olvanta/files/banners/banner%1.gif").arg(i), gif);
    sizes[2] += gif.size();
  }
  std::printf("project:1: 622 files, %.1f MB: 500 JPEG %.1f MB, 60 PNG %.1f MB, 60 GIF %.1f MB, text 0.2 MB\n",
              double(sizes[0] + sizes[1] + sizes[2] + 204000) / 1e6, double(sizes[0]) / 1e6,
              double(sizes[1]) / 1e6, double(sizes[2]) / 1e6);
}

// 400 thumbnails of 96 x 72 to 156 x 117 pixels (JPEG), 400 icons of 24 to
// 64 pixels (PNG) and 200 GIFs of 48 x 16 to 108 x 46 (buttons and
// badges), a few KB each, in the project's folder of files beside its
// document and page: about 3 MB in 1,000 files.
void BuildSmallPicturesFolder(const QString& work) {
  QRandomGenerator random(1000);
  Write(work + QStringLiteral("olvanta.htm"), TextBytes(random, 4000));
  Write(work + QStringLiteral("olvanta/project.xml"),
        "<zariroviz src=\"map.swf\">" + TextBytes(random, 200000).replace('<', ' ').replace('>', ' ') +
            "</zariroviz>");
  qint64 sizes[3] = {0, 0, 0};
  for (int i = 0; i < 400; ++i) {
    const int width = 96 + 4 * random.bounded(16);
    const QByteArray thumb = benchpictures::PhotoJpeg(random, width, width * 3 / 4);
    Write(work + QStringLiteral("olvanta/files/thumbs/%1/thumb%2.jpg").arg(i % 8).arg(i, 3, 10, QLatin1Char('0')),
          thumb);
    sizes[0] += thumb.size();
  }
  for (int i = 0; i < 400; ++i) {
    const QByteArray icon = benchpictures::IconPng(random, 24 + 8 * random.bounded(6));
    Write(work + QStringLiteral("olvanta/files/iconset%1/icon%2.png").arg(i % 4).arg(i), icon);
    sizes[1] += icon.size();
  }
  for (int i = 0; i < 200; ++i) {
    const QByteArray gif = CheckedGif(random, 48 + 4 * random.bounded(16), 16 + 2 * random.bounded(16));
    Write(work + QStringLiteral("olvanta/files/buttons/button%1.gif").arg(i), gif);
    sizes[2] += gif.size();
  }
  std::printf("project:2: 1002 files, %.1f MB: 400 JPEG %.2f MB, 400 PNG %.2f MB, 200 GIF %.2f MB, text 0.2 MB\n",
              double(sizes[0] + sizes[1] + sizes[2] + 204000) / 1e6, double(sizes[0]) / 1e6,
              double(sizes[1]) / 1e6, double(sizes[2]) / 1e6);
}

// The real program folder, as the editor finds it in the build: the
// executable's folder "olvanta/" beside "bench/", unless OLVANTA_PROGRAM_DIR
// names another; ending in "/". It must hold the icon library and the map
// player, which opening copies.
QString ProgramFolder() {
  QString folder = qEnvironmentVariable("OLVANTA_PROGRAM_DIR");
  if (folder.isEmpty()) folder = QCoreApplication::applicationDirPath() + QStringLiteral("/../olvanta");
  folder = QDir(folder).canonicalPath() + QLatin1Char('/');
  bool joined = false;
  JoinedMapPlayerBase(joined, folder + QStringLiteral("Files/"));
  if (folder.size() < 2 || !QFileInfo(folder + QStringLiteral("icons")).isDir() || !joined) {
    std::fprintf(stderr, "no program folder with icons/ and the map player in Files/ at %s\n", qPrintable(folder));
    std::exit(1);
  }
  return folder;
}

// What every saved project holds beside its own files: the program's icon
// library and map player, as opening put them into its work folder.
void AddProgramCopies(const QString& work, const QString& program) {
  QString error;
  if (!CopyFolderTree(program + QStringLiteral("icons"), work + QStringLiteral("olvanta/icons")) ||
      !CopyMapPlayerFiles(work + QStringLiteral("olvanta/"), program + QStringLiteral("Files/"), &error)) {
    std::fprintf(stderr, "the program's icons or player could not be copied: %s\n", qPrintable(error));
    std::exit(1);
  }
}

// CPU seconds of each timed run of the system tools, by tool and project
// ("zip project:1").
std::map<std::string, std::vector<double>>& ToolCpu() {
  static std::map<std::string, std::vector<double>> cpu;
  return cpu;
}

// The benchmarks that ran, by name and project ("BM_ZipCommand project:1"):
// a filter may leave some out.
std::set<std::string>& Ran() {
  static std::set<std::string> ran;
  return ran;
}
void Running(const char* name, const benchmark::State& state) {
  Ran().insert(std::string(name) + " project:" + std::to_string(state.range(0)));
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
  Running("BM_SaveProjectFile", state);
  for (auto _ : state) {
    if (!SaveProjectFile(f.work, f.vuv).Ok) state.SkipWithError("save failed");
  }
}

void BM_ZipCommand(benchmark::State& state) {
  const TProjectFolders& f = Folders().projects[state.range(0)];
  Running("BM_ZipCommand", state);
  const std::string from = QFile::encodeName(f.zipNew).toStdString();
  const std::string to = QFile::encodeName(f.zip).toStdString();
  for (auto _ : state) {
    state.PauseTiming();
    QFile::remove(f.zipNew);  // zip would update an existing archive
    state.ResumeTiming();
    if (!RunTool(QStringLiteral("zip"),
                 {QStringLiteral("-3"), QStringLiteral("-r"), QStringLiteral("-q"), QStringLiteral("-n"), f.stored,
                  f.zipNew, QStringLiteral(".")},
                 f.work, "zip project:" + std::to_string(state.range(0))) ||
        !benchsupport::SyncAndRename(from, to))
      state.SkipWithError("zip failed");
  }
}

void BM_OpenProjectFile(benchmark::State& state) {
  const TProjectFolders& f = Folders().projects[state.range(0)];
  Running("BM_OpenProjectFile", state);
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
  Running("BM_UnzipCommand", state);
  for (auto _ : state) {
    state.PauseTiming();
    ResetFolder(f.unzipped);
    state.ResumeTiming();
    if (!RunTool(QStringLiteral("unzip"),
                 {QStringLiteral("-q"), QStringLiteral("-o"), f.vuv, QStringLiteral("-d"), f.unzipped},
                 Folders().root.path(), "unzip project:" + std::to_string(state.range(0))))
      state.SkipWithError("unzip failed");
  }
}

// One run per repetition: the ratios take the median run of each side. Our
// CPU time counts every thread of the process.
constexpr int kRuns = 7;
BENCHMARK(BM_SaveProjectFile)
    ->ArgName("project")
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Iterations(1)
    ->Repetitions(kRuns);
BENCHMARK(BM_ZipCommand)
    ->ArgName("project")
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1)
    ->Repetitions(kRuns);
BENCHMARK(BM_OpenProjectFile)
    ->ArgName("project")
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Iterations(1)
    ->Repetitions(kRuns);
BENCHMARK(BM_UnzipCommand)
    ->ArgName("project")
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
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
  folders.program = ProgramFolder();
  std::printf("Program folder: %s\n", qPrintable(folders.program));
  const QString names[kProjects] = {QStringLiteral("mixed"), QStringLiteral("photos"),
                                    QStringLiteral("small pictures")};
  const QString stored[kProjects] = {QStringLiteral(".bin"), QStringLiteral(".jpg:.png:.gif"),
                                     QStringLiteral(".jpg:.png:.gif")};
  for (int p = 0; p < kProjects; ++p) {
    TProjectFolders& f = folders.projects[p];
    const QString base = root + QStringLiteral("project%1/").arg(p);
    f.name = names[p];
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
  BuildSmallPicturesFolder(folders.projects[2].work);
  for (const TProjectFolders& f : folders.projects) AddProgramCopies(f.work, folders.program);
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
  for (int p = 0; p < kProjects; ++p) {
    const TProjectFolders& f = folders.projects[p];
    const std::string arg = "project:" + std::to_string(p);
    // The median of a benchmark of this project; negative when it did not run.
    const auto median = [&](const char* name, bool cpu = false) {
      if (!Ran().count(std::string(name) + " " + arg)) return -1.0;
      return cpu ? reporter.MedianCpu(name, arg) : reporter.Median(name, arg);
    };
    const double save = median("BM_SaveProjectFile");
    const double zip = median("BM_ZipCommand");
    const double open = median("BM_OpenProjectFile");
    const double unzip = median("BM_UnzipCommand");
    if (save < 0 && zip < 0 && open < 0 && unzip < 0) continue;  // left out by a filter
    const qint64 workSize = [&] {
      qint64 total = 0;
      QDirIterator it(f.work, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
      while (it.hasNext()) total += QFileInfo(it.next()).size();
      return total;
    }();
    std::printf("%s (%s): files %.2f MB, SaveProjectFile's archive %.2f MB, zip -3 -n %s %.2f MB\n", arg.c_str(),
                qPrintable(f.name), double(workSize) / 1e6, double(QFileInfo(f.vuv).size()) / 1e6,
                qPrintable(f.stored), double(QFileInfo(f.zip).size()) / 1e6);
    if (QFileInfo(f.vuv).isFile())
      std::printf("  unzip -t of our archive: %s\n",
                  RunTool(QStringLiteral("unzip"), {QStringLiteral("-tqq"), f.vuv}, folders.root.path()) ? "clean"
                                                                                                       : "FAILED");
    std::printf("  CPU time (ours: all threads), medians: save %.0f ms, zip %.0f ms; open %.0f ms, unzip %.0f ms\n",
                median("BM_SaveProjectFile", true) * 1e3, benchsupport::MedianOf(ToolCpu()["zip " + arg]) * 1e3,
                median("BM_OpenProjectFile", true) * 1e3,
                benchsupport::MedianOf(ToolCpu()["unzip " + arg]) * 1e3);
    if (save > 0 && zip > 0) std::printf("  Save / zip -3 -r -q -n %s:  %.2f\n", qPrintable(f.stored), save / zip);
    if (open > 0 && unzip > 0) std::printf("  Open / unzip -q:  %.2f\n", open / unzip);
  }
  return 0;
}
