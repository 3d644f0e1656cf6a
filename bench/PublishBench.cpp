// Publishing a project, in three cases, against the system's cp -r:
// - world:0, a project of about 50 MB in 2,000 files with 5,000 bare
//   placemarks (no regions), against cp -r of the same project folder;
// - world:1, the published world (PublishedWorld.h: the world template with
//   every region coloured, a title, a background picture, the zoom control
//   and 2,000 placemarks, made by the program's own document operations)
//   with 800 pictures in its files/ (675 small PNG and GIF icons and
//   thumbnails of a few KB, 125 photos as JPEG), against cp -r of the same
//   published files from a folder that holds them (a publish made at the
//   start), then the same durable saves as the publish makes;
// - again:1, the published world published again into the folder of an
//   earlier publish of it, against cp -r of the same files over the
//   earlier copy, then the durable saves a publish again makes: the page,
//   the player's base file, the document copy and its twin, four in all
//   (the twins of the map movie, map.xml and the module hold the same bytes
//   and are left as they are; the baseline renames its copies of them to
//   their names without a sync).
// Neither side syncs the copies to the disk: a published folder can be
// written again from the work folder. The files publishing writes itself
// are durable saves: the page, the player's base file, the document copy
// (written once, by the program's writer) and the script twins of the
// document, the map movie and the module, six in all (seven in world:1,
// where map.xml has its twin too). In world:0 cp -r makes none. In world:1
// the baseline's source holds those files under temporary names; after
// cp -r each is synced and renamed to its name, as a durable save ends; at
// its start the benchmark checks that this writes the same files, byte for
// byte, as a publish. Publishing copies the user's pictures (files/) on two
// threads: a second one, and its own once it has written the rest; cp -r
// copies on one. So that both sides
// have the same machine, the benchmark pins itself at its start to two
// cores, the last two it may run on (taskset chooses them), and cp, which it
// starts, inherits them; it says which cores it and cp may run on, and ends
// with an error when they are not the pinned ones.
//
//   build/bench/PublishBench
//   taskset -c 6,7 build/bench/PublishBench
//   valgrind --tool=callgrind --instr-atstart=no build/bench/PublishBench --profile_world_publish
//   perf record -g build/bench/PublishBench --profile_world_publish=50
//
// Prints Google Benchmark's table, then the ratio of the median wall times
// (ours / cp -r; below 1 is faster), and again with the start of cp taken
// off cp -r's median (the median of cp -r of an empty folder, started the
// same way: the publish starts no program). With --profile_world_publish[=COUNT]
// it makes the published world with its pictures, publishes it once to
// warm up and COUNT times more (once unless given), counting only those
// publishes under callgrind (all threads), and ends.

#include <benchmark/benchmark.h>

#include <sched.h>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_START_INSTRUMENTATION
#define CALLGRIND_STOP_INSTRUMENTATION
#endif

#include <QColor>
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QProcess>
#include <QRadialGradient>
#include <QRandomGenerator>
#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "core/base/uGlobal.h"
#include "core/document/MainState.h"
#include "core/page/PlayerFiles.h"
#include "core/page/ScriptTwin.h"
#include "core/publish/PublishProject.h"
#include "core/xml/XmlDocument.h"
#include "BenchPictures.h"
#include "BenchSupport.h"
#include "PublishedWorld.h"
#include "support/TestEnv.h"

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

// --- The cases' folders ------------------------------------------------------------------

// The program folder and per-user folders of a case. Each case's project is
// the work project of its own per-user folder, so the folder globals point
// at a case's folders while it is made and while it runs.
struct TCaseFolders {
  QString Program;
  QString Data;
  void Use() const {
    qputenv("OLVANTA_PROGRAM_DIR", Program.toUtf8());
    qputenv("XDG_DATA_HOME", Data.toUtf8());
    InitFolderGlobals();
  }
};

// A case: its folders, its project as open in the editor, and what cp -r
// copies: `CopyFrom` to a new folder, then each of `Durable` (paths below
// that folder) synced and renamed from its temporary name to its own. Over
// an earlier copy only those of `Durable` that a publish again saves
// durably are synced; the others (`Kept`) are renamed without a sync.
struct TCase {
  TCaseFolders Folders;
  TMainState Project;
  QString CopyFrom;
  QStringList Durable;
  QStringList Kept;
};

// World:0, the bare placemarks, and world:1, the published world with pictures.
TCase& Case(int world) {
  static TCase cases[2];
  return cases[world ? 1 : 0];
}

// --- The published world with pictures -----------------------------------------------------

const QString kStage = testenv::StagedProgramDir() + QStringLiteral("/");
constexpr int kWorldPlacemarks = 2000;
constexpr int kIconSets = 15;
constexpr int kIconsPerSet = 30;     // 450 PNG icons of 24 to 48 pixels
constexpr int kMapThumbnails = 150;  // PNG of 96 x 72
constexpr int kGifThumbnails = 75;   // GIF of 96 to 160 x 32 to 64
constexpr int kPhotos = 125;         // JPEG of 640 x 480 to 880 x 660
// The ending of the names under which the baseline's source holds the files
// that publishing saves durably.
const QString kTemporaryEnding = QStringLiteral(".tmp-save");

// An icon of a set: a round mark of `size` pixels in the set's colour, shaded
// from a lighter centre, with a white glyph (dot, square, triangle or star)
// and a dark rim, on a transparent ground, as PNG (about 1 to 3 KB).
QByteArray IconPng(QRandomGenerator& random, int size, const QColor& colour, int glyph) {
  QImage image(size, size, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  const QPointF centre(size / 2.0, size / 2.0);
  const double radius = size / 2.0 - 1.5;
  QRadialGradient shade(centre - QPointF(radius / 3, radius / 3), radius * 1.4);
  shade.setColorAt(0, colour.lighter(150 + random.bounded(30)));
  shade.setColorAt(1, colour.darker(110 + random.bounded(30)));
  painter.setBrush(shade);
  painter.setPen(QPen(colour.darker(200), 1.2));
  painter.drawEllipse(centre, radius, radius);
  painter.setBrush(Qt::white);
  painter.setPen(Qt::NoPen);
  const double r = radius * (0.35 + random.bounded(0.15));
  switch (glyph % 4) {
    case 0: painter.drawEllipse(centre, r, r); break;
    case 1: painter.drawRect(QRectF(centre - QPointF(r, r), centre + QPointF(r, r))); break;
    case 2:
      painter.drawPolygon(
          QPolygonF({centre + QPointF(0, -r), centre + QPointF(r, r * 0.8), centre + QPointF(-r, r * 0.8)}));
      break;
    default: {
      QPolygonF star;
      for (int k = 0; k < 10; ++k) {
        const double angle = M_PI * k / 5 - M_PI / 2;
        const double at = k % 2 ? r * 0.45 : r;
        star << centre + QPointF(at * std::cos(angle), at * std::sin(angle));
      }
      painter.drawPolygon(star);
    }
  }
  painter.end();
  return benchpictures::Encode(image, "PNG");
}

// Writes the world's pictures into the folder `files` (ending in "/") of
// its work project, as a user's icon sets, thumbnails and photos, each a
// picture Qt reads back; says how many of each and their size.
void AddPictures(const QString& files) {
  QRandomGenerator random(65);
  struct TKind {
    const char* name;
    int count = 0;
    qint64 bytes = 0;
  } kinds[] = {{"PNG icons"}, {"PNG thumbnails"}, {"GIF thumbnails"}, {"JPEG photos"}};
  const auto put = [&](TKind& kind, const QString& name, const QByteArray& bytes, bool check) {
    if (check && QImage::fromData(bytes).isNull()) {
      std::fprintf(stderr, "the bench wrote %s, which Qt does not read as a picture\n", qPrintable(name));
      std::exit(1);
    }
    Write(files + name, bytes);
    ++kind.count;
    kind.bytes += bytes.size();
  };
  for (int set = 0; set < kIconSets; ++set) {
    const QColor colour = QColor::fromHsv(set * 360 / kIconSets, 150 + random.bounded(100), 150 + random.bounded(100));
    for (int i = 0; i < kIconsPerSet; ++i)
      put(kinds[0],
          QStringLiteral("set%1_icon%2.png").arg(set, 2, 10, QLatin1Char('0')).arg(i, 2, 10, QLatin1Char('0')),
          IconPng(random, 24 + 8 * random.bounded(4), colour, i), true);
  }
  for (int i = 0; i < kMapThumbnails; ++i)
    put(kinds[1], QStringLiteral("thumb_map%1.png").arg(i, 3, 10, QLatin1Char('0')),
        benchpictures::MapPng(random, 96, 72), true);
  for (int i = 0; i < kGifThumbnails; ++i)
    put(kinds[2], QStringLiteral("thumb_banner%1.gif").arg(i, 3, 10, QLatin1Char('0')),
        benchpictures::BannerGif(random, 96 + 16 * random.bounded(5), 32 + 8 * random.bounded(5)), true);
  for (int i = 0; i < kPhotos; ++i) {
    const int width = 640 + 16 * random.bounded(16);
    put(kinds[3], QStringLiteral("photo%1.jpg").arg(i, 3, 10, QLatin1Char('0')),
        benchpictures::PhotoJpeg(random, width, width * 3 / 4), false);
  }
  QStringList counts;
  for (const TKind& kind : kinds)
    counts << QStringLiteral("%1 %2 (%3 MB, %4 KB each)")
                  .arg(kind.count)
                  .arg(QLatin1String(kind.name))
                  .arg(double(kind.bytes) / 1e6, 0, 'f', 1)
                  .arg(double(kind.bytes) / 1e3 / kind.count, 0, 'f', 1);
  std::printf("Pictures in the world's files/: %s\n", qPrintable(counts.join(QLatin1String(", "))));
}

// Every file below `folder`: its path below it and its bytes.
std::map<QString, QByteArray> FilesBelow(const QString& folder) {
  std::map<QString, QByteArray> files;
  QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    files[path.mid(folder.size() + 1)] = publishedworld::ReadAll(path);
  }
  return files;
}

// One run of the baseline of `c`: cp -r of its source into `target` (a
// folder that is not there), then its durable files synced and renamed to
// their names. False, with the reason in `error`, when a step failed.
// With `again`, `target` holds an earlier copy, which cp -r copies over
// (cp -rT), and the files of `Kept` are renamed without a sync.
bool CopyAsBaseline(const TCase& c, const QString& target, QString& error, bool again = false) {
  QProcess cp;
  cp.start(QStringLiteral("cp"), again ? QStringList{QStringLiteral("-rT"), c.CopyFrom, target}
                                       : QStringList{QStringLiteral("-r"), c.CopyFrom, target});
  if (!cp.waitForFinished(600000) || cp.exitStatus() != QProcess::NormalExit || cp.exitCode() != 0) {
    error = QStringLiteral("cp failed: ") + QString::fromLocal8Bit(cp.readAllStandardError());
    return false;
  }
  for (const QString& name : c.Durable) {
    const QString path = target + QLatin1Char('/') + name;
    const QByteArray temporary = QFile::encodeName(path + kTemporaryEnding);
    const bool kept = again && c.Kept.contains(name);
    if (kept ? std::rename(temporary.constData(), QFile::encodeName(path).constData()) != 0
             : !benchsupport::SyncAndRename(temporary.toStdString(), QFile::encodeName(path).toStdString())) {
      error = QStringLiteral("%1 could not be synced and renamed").arg(name);
      return false;
    }
  }
  return true;
}

// Publishes the project of `c` into `folder` (empty); false when any file failed.
bool Publish(TCase& c, const QString& folder, TPublishResult* out = nullptr) {
  TPublishRequest request;
  request.Folder = folder;
  const TPublishResult result = PublishProject(c.Project, request);
  if (out) *out = result;
  return result.Published && result.Failed.isEmpty();
}

// Makes the published world with its pictures, and as the baseline's source
// a publish of it whose durable files are moved to their temporary names;
// then checks that one run of the baseline writes the same files, byte for
// byte, as a publish. Ends the program when it cannot.
void MakeWorld() {
  const QString scratch = Root().path() + QStringLiteral("/world");
  TCase& world = Case(1);
  world.Folders = {scratch + QStringLiteral("/program"), scratch + QStringLiteral("/data")};
  const QString unmade = publishedworld::MakeWorldProject(world.Project, kStage, scratch, kWorldPlacemarks);
  if (!unmade.isEmpty()) {
    std::fprintf(stderr, "The published world was not made: %s\n", qPrintable(unmade));
    std::exit(1);
  }
  world.Folders.Use();
  AddPictures(WorkProjectDir + QStringLiteral("files/"));
  // A project saved under a name: publishing it again takes the same page.
  world.Project.ProjectFileName = scratch + QStringLiteral("/World.vuv");

  world.CopyFrom = Fresh("world-source");
  TPublishResult source;
  if (!Publish(world, world.CopyFrom, &source)) {
    std::fprintf(stderr, "The published world could not be published: %s\n", qPrintable(source.Failed.join(", ")));
    std::exit(1);
  }
  // The files publishing saves durably: the page, the document copy, the
  // player's base file and the twins of the files the player reads.
  const QString docName = source.PageName + QStringLiteral(".xml");
  world.Durable = QStringList{source.PageFile, QStringLiteral("olvanta/") + docName,
                              QStringLiteral("olvanta/") + MapPlayerBaseFile()};
  for (const QString& name : PlayerReadFiles(world.CopyFrom + QStringLiteral("/olvanta/"), docName)) {
    world.Durable << QStringLiteral("olvanta/") + name + QStringLiteral(".js");
    if (name != docName) world.Kept << world.Durable.last();
  }
  for (const QString& name : std::as_const(world.Durable)) {
    const QString path = world.CopyFrom + QLatin1Char('/') + name;
    if (!source.Written.contains(name) || !QFile::rename(path, path + kTemporaryEnding)) {
      std::fprintf(stderr, "The publish wrote no %s to save durably\n", qPrintable(name));
      std::exit(1);
    }
  }

  // The baseline's files against a publish's.
  // The baseline's files against a publish's, once into empty folders and
  // once again over them.
  const QString published = Fresh("world-check-published");
  const QString copied = Fresh("world-check-copied") + QStringLiteral("/published");
  std::map<QString, QByteArray> ours;
  for (const bool again : {false, true}) {
    QString error;
    if (!Publish(world, published) || !CopyAsBaseline(world, copied, error, again)) {
      std::fprintf(stderr, "The check of the world's baseline failed: %s\n", qPrintable(error));
      std::exit(1);
    }
    ours = FilesBelow(published);
    const std::map<QString, QByteArray> theirs = FilesBelow(copied);
    if (ours == theirs) continue;
    for (const auto& [name, content] : ours)
      if (!theirs.count(name))
        std::fprintf(stderr, "  only in the publish's: %s\n", qPrintable(name));
      else if (theirs.at(name) != content)
        std::fprintf(stderr, "  differs: %s\n", qPrintable(name));
    for (const auto& [name, content] : theirs)
      if (!ours.count(name)) std::fprintf(stderr, "  only in the baseline's: %s\n", qPrintable(name));
    std::fprintf(stderr, "The world's baseline does not write the files a publish writes%s\n",
                 again ? " again" : "");
    std::exit(1);
  }
  qint64 bytes = 0;
  for (const auto& [name, content] : ours) bytes += content.size();
  std::printf("Published world: %d placemarks; a publish writes %zu files, %.1f MB, %lld of them durable saves (%s); "
              "the baseline writes the same bytes\n",
              kWorldPlacemarks, ours.size(), double(bytes) / 1e6, static_cast<long long>(world.Durable.size()),
              qPrintable(world.Durable.join(QLatin1String(", "))));
  QDir(published).removeRecursively();
  QDir(copied).removeRecursively();
}

// --- The runs ---------------------------------------------------------------------------

void BM_PublishProject(benchmark::State& state) {
  TCase& c = Case(int(state.range(0)));
  c.Folders.Use();
  for (auto _ : state) {
    state.PauseTiming();
    const QString folder = Fresh("published");
    state.ResumeTiming();
    TPublishResult result;
    if (!Publish(c, folder, &result)) state.SkipWithError("publish failed");
    state.counters["files"] = double(result.Written.size());
  }
}

// The world published again into the folder of an earlier publish of it.
void BM_PublishAgain(benchmark::State& state) {
  TCase& c = Case(1);
  c.Folders.Use();
  const QString folder = Fresh("again-published");
  if (!Publish(c, folder)) state.SkipWithError("the first publish failed");
  for (auto _ : state) {
    TPublishResult result;
    if (!Publish(c, folder, &result)) state.SkipWithError("publish failed");
    state.counters["files"] = double(result.Written.size());
  }
}

// CPU seconds of each run of cp (and of the syncs after it), by case:
// world:0, world:1 and again:1.
std::vector<double>& CpCpu(int world) {
  static std::vector<double> cpu[3];
  return cpu[std::clamp(world, 0, 2)];
}

// cp -r of the world's published files over an earlier copy of them, then
// the durable saves of a publish again.
void BM_CpAgain(benchmark::State& state) {
  const TCase& c = Case(1);
  const QString target = Fresh("again-copied") + QStringLiteral("/published");
  QString error;
  if (!CopyAsBaseline(c, target, error)) state.SkipWithError(error.toStdString().c_str());
  for (auto _ : state) {
    const double before = benchsupport::CpuSeconds(RUSAGE_CHILDREN) + benchsupport::CpuSeconds();
    if (!CopyAsBaseline(c, target, error, true)) state.SkipWithError(error.toStdString().c_str());
    CpCpu(2).push_back(benchsupport::CpuSeconds(RUSAGE_CHILDREN) + benchsupport::CpuSeconds() - before);
  }
}

void BM_CpRecursive(benchmark::State& state) {
  const int world = int(state.range(0));
  const TCase& c = Case(world);
  for (auto _ : state) {
    state.PauseTiming();
    const QString target = Fresh("copied") + (world ? QStringLiteral("/published") : QStringLiteral("/olvanta"));
    state.ResumeTiming();
    const double before = benchsupport::CpuSeconds(RUSAGE_CHILDREN) + benchsupport::CpuSeconds();
    QString error;
    if (!CopyAsBaseline(c, target, error)) state.SkipWithError(error.toStdString().c_str());
    CpCpu(world).push_back(benchsupport::CpuSeconds(RUSAGE_CHILDREN) + benchsupport::CpuSeconds() - before);
  }
}

// The start of cp alone: cp -r of an empty folder into a folder that is not
// there, started as the baseline starts it. The publish starts no program,
// so the ratio is given again with this median taken off cp -r's.
void BM_CpStart(benchmark::State& state) {
  const QString empty = Root().path() + QStringLiteral("/empty");
  QDir().mkpath(empty);
  for (auto _ : state) {
    state.PauseTiming();
    const QString target = Fresh("started") + QStringLiteral("/empty");
    state.ResumeTiming();
    QProcess cp;
    cp.start(QStringLiteral("cp"), {QStringLiteral("-r"), empty, target});
    if (!cp.waitForFinished(60000) || cp.exitStatus() != QProcess::NormalExit || cp.exitCode() != 0)
      state.SkipWithError("cp failed");
  }
}

// One run per repetition: the ratio takes the median run of each side;
// seven of world:0, fifteen of world:1, whose runs are shorter.
constexpr int kRuns = 7;
constexpr int kWorldRuns = 15;
BENCHMARK(BM_PublishProject)
    ->ArgName("world")
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Iterations(1)
    ->Repetitions(kRuns);
BENCHMARK(BM_CpRecursive)
    ->ArgName("world")
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1)
    ->Repetitions(kRuns);
BENCHMARK(BM_PublishProject)
    ->ArgName("world")
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Iterations(1)
    ->Repetitions(kWorldRuns);
BENCHMARK(BM_CpRecursive)
    ->ArgName("world")
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1)
    ->Repetitions(kWorldRuns);

BENCHMARK(BM_PublishAgain)
    ->ArgName("again")
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Iterations(1)
    ->Repetitions(kWorldRuns);
BENCHMARK(BM_CpAgain)
    ->ArgName("again")
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1)
    ->Repetitions(kWorldRuns);

BENCHMARK(BM_CpStart)
    ->ArgName("world")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1)
    ->Repetitions(kWorldRuns);

// `count` publishes of the world, after one to warm up (first-use tables,
// the files in the page cache), each into an empty folder; only they are
// counted when the program runs under callgrind with --instr-atstart=no.
int ProfileWorldPublish(int count) {
  TCase& world = Case(1);
  world.Folders.Use();
  if (!Publish(world, Fresh("published-warm"))) return 1;
  qint64 files = 0, elapsed = 0;
  bool ok = true;
  for (int i = 0; i < count && ok; ++i) {
    const QString folder = Fresh("published");
    QElapsedTimer timer;
    timer.start();
    CALLGRIND_START_INSTRUMENTATION;
    TPublishResult result;
    ok = Publish(world, folder, &result);
    CALLGRIND_STOP_INSTRUMENTATION;
    elapsed += timer.elapsed();
    files = result.Written.size();
  }
  std::printf("The world published %d times: %lld files each, %lld ms in all%s\n", count, static_cast<long long>(files),
              static_cast<long long>(elapsed), ok ? "" : " (failed)");
  return ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  // Before any thread is started: the threads publishing starts inherit the
  // cores, and so does cp.
  const std::vector<int> pinned = PinToLastCores(kCores);
  // --profile_world_publish[=COUNT]: COUNT publishes of the world alone (1 unless given).
  int profile = 0;
  const char* const kProfile = "--profile_world_publish";
  for (int i = 1; i < argc; ++i)
    if (std::strncmp(argv[i], kProfile, std::strlen(kProfile)) == 0) {
      const char* count = argv[i] + std::strlen(kProfile);
      profile = *count == '=' ? std::max(1, std::atoi(count + 1)) : *count == 0 ? 1 : 0;
      if (!profile) continue;
      std::copy(argv + i + 1, argv + argc, argv + i);
      --argc;
      break;
    }
  QCoreApplication app(argc, argv);
  if (!profile && !benchsupport::InitializeInterleaved(argc, argv, 0)) return 1;
  // Program and per-user folders of the benchmark's own, for each case.
  if (!profile) {
    TCase& bare = Case(0);
    bare.Folders = {Root().path() + QStringLiteral("/program"), Root().path() + QStringLiteral("/data")};
    bare.Folders.Use();
    CreateMainWindowFolders();
    BuildProject(bare.Project);
    bare.Project.MapFileName = QStringLiteral("map.swf");
    bare.CopyFrom = WorkProjectDir;
  }
  MakeWorld();
  if (profile) return ProfileWorldPublish(profile);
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

  benchsupport::TMedianReporter reporter(std::string(), {{"BM_PublishProject", "BM_CpRecursive"},
                                                          {"BM_PublishAgain", "BM_CpAgain"}});
  reporter.HideCpu();
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  for (const int world : {0, 1, 2}) {
    const bool again = world == 2;
    const std::string args = again ? "again:1" : "world:" + std::to_string(world);
    const char* const ours = again ? "BM_PublishAgain" : "BM_PublishProject";
    // A case the filter left out has no runs of cp (the reporter would give another case's).
    if (CpCpu(world).empty()) continue;
    const double publish = reporter.Median(ours, args);
    const double cp = reporter.Median(again ? "BM_CpAgain" : "BM_CpRecursive", args);
    if (publish <= 0 || cp <= 0) continue;
    std::printf("\n%s: CPU time, medians: publish %.0f ms, cp -r %.0f ms\n", args.c_str(),
                reporter.MedianCpu(ours, args) * 1e3, benchsupport::MedianOf(CpCpu(world)) * 1e3);
    std::printf("%s: Publish / cp -r: %.2f\n", args.c_str(), publish / cp);
    const double start = reporter.Median("BM_CpStart", again ? "world:1" : args);
    if (start > 0 && start < cp)
      std::printf("%s: Publish / (cp -r less the start of cp, %.1f ms): %.2f\n", args.c_str(), start * 1e3,
                  publish / (cp - start));
  }
  return 0;
}
