// The placemark import of 1,000, 10,000, 30,000 and 100,000 rows of a data file,
// from its bytes to the saved document (decode and check, rows into the
// grid, normalize, check every row, convert, append, save), against a bare
// baseline of the same work without the rules: the same bytes decoded from
// UTF-16 and split, pugixml load, the same elements appended with the same
// layout text, a durable save
// (temporary file, fdatasync, rename, as ours). The
// counter "row" is the time per row, which stays flat across sizes.
//
// Before the timed runs it imports a file of 1,000,000 rows (about 150 MB)
// once, from the file on disk to the saved document, and prints the peak
// memory that took (the process's high-water mark, VmHWM, above what it held
// before) beside the ratios, as a multiple of the file's size.
//
//   build/bench/LongLatImportBench

#include <benchmark/benchmark.h>

#include <cstdio>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include "BenchProject.h"
#include "support/Utf16File.h"
#include "core/grid/GridDataCommands.h"
#include "core/grid/LinesCheck.h"
#include "core/grid/TextGrid.h"
#include "core/import/ImportCheck.h"
#include "core/import/ImportWriter.h"

namespace {

const int kSizes[] = {1000, 10000, 30000, 100000};

// Line `i` of a placemark data file, as a spreadsheet saves it.
QString DataLine(int i) {
  const double lat = -89.5 + (i * 7919 % 17900) / 100.0;
  const double lon = -179.5 + (i * 104729 % 35900) / 100.0;
  return QStringList{QStringLiteral("Place %1").arg(i), QString::number(lat, 'f', 4), QString::number(lon, 'f', 4),
                     QStringLiteral("icons/standard/dot_red.swf"), QStringLiteral("100"), QStringLiteral("0"),
                     QStringLiteral("Label %1").arg(i), QStringLiteral("<b>Place %1</b><br>tooltip").arg(i),
                     QString(), QString(), QStringLiteral("0"), QStringLiteral("http://example.com/%1").arg(i),
                     QStringLiteral("_blank"), QString(), QString(), QStringLiteral("0"),
                     QString::number(i % 21)}
      .join(QLatin1Char('\t'));
}

QString TitleLine() { return ImportColumnTitles(ImportKindInfo(TImportKind::Placemark)).join(QLatin1Char('\t')); }

// A placemark data file of `rows` rows.
QByteArray DataFile(int rows) {
  QStringList lines{TitleLine()};
  for (int i = 0; i < rows; ++i) lines << DataLine(i);
  return Utf16File(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}

// The same file written to `path` a block of lines at a time, so that making
// it holds little memory. Its size in bytes.
qint64 WriteDataFile(const QString& path, int rows) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return -1;
  file.write(Utf16File(TitleLine() + QStringLiteral("\r\n")));
  QString block;
  for (int i = 0; i < rows; ++i) {
    block += DataLine(i) + QStringLiteral("\r\n");
    if (block.size() > (1 << 20) || i + 1 == rows) {
      file.write(WideToUtf16Bytes(block));
      block.clear();
    }
  }
  return file.size();
}

// A field of /proc/self/status in kB ("VmHWM", "VmRSS"); -1 when unknown.
qint64 StatusKb(const char* field) {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return -1;
  const QByteArray key = QByteArray(field) + ':';
  for (const QByteArray& line : status.readAll().split('\n'))
    if (line.startsWith(key)) return line.mid(key.size()).trimmed().split(' ').value(0).toLongLong();
  return -1;
}

// Starts the high-water mark again from what the process holds now.
bool ResetPeak() {
  QFile refs(QStringLiteral("/proc/self/clear_refs"));
  return refs.open(QIODevice::WriteOnly) && refs.write("5") == 1;
}

const TMainState& World();

struct TPeak {
  qint64 FileBytes = 0;
  qint64 PeakBytes = -1;  // above what the process held before the import
  bool Written = false;
};

// Imports a file of `rows` rows once, as the dialog and Add do, from the
// path on disk to the saved document, and takes the peak memory.
TPeak MeasurePeak(int rows) {
  TPeak peak;
  QTemporaryDir dir;
  const QString project = dir.path() + QStringLiteral("/olvanta/");
  QDir().mkpath(project + QStringLiteral("icons/standard"));
  QImage icon(8, 8, QImage::Format_RGB32);
  icon.fill(Qt::red);
  icon.save(project + QStringLiteral("icons/standard/dot_red.swf"), "PNG");
  const QString path = project + QStringLiteral("project.xml");
  {
    TXmlDocument doc;
    benchproject::BuildProject(doc, 300);
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(doc.ToText());
  }
  const QString data = dir.path() + QStringLiteral("/million_point.txt");
  peak.FileBytes = WriteDataFile(data, rows);
  if (peak.FileBytes <= 0 || !ResetPeak()) return peak;
  const qint64 before = StatusKb("VmRSS");
  {
    const TImportKindInfo& info = ImportKindInfo(TImportKind::Placemark);
    TTextGrid grid(ImportColumnTitles(info));
    TLinesCheck check;
    {
      const std::optional<QByteArray> bytes = GridReadFile(data);
      if (!bytes) return peak;
      check = ValidateDataFile(*bytes, info.Columns.size());
    }
    grid.Load(grid.RowsOfLines(std::move(check.Lines), TCellClean::TrimRight), TLoadMode::Overwrite);
    grid.NormalizeCells();
    if (ValidateGrid(grid, info, {project}).Code == 0) {
      const TImportResult result =
          WriteImport(grid, {TImportKind::Placemark, path, project, TemplatePosition(World()), {}});
      peak.Written = result.Status == TImportStatus::Saved && result.Written == rows;
    }
  }
  peak.PeakBytes = (StatusKb("VmHWM") - before) * 1024;
  return peak;
}

struct TFixture {
  QTemporaryDir dir;
  QString project = dir.path() + QStringLiteral("/olvanta/");
  QByteArray base;
  std::map<int, QByteArray> files;
  TFixture() {
    QDir().mkpath(project + QStringLiteral("icons/standard"));
    QImage icon(8, 8, QImage::Format_RGB32);
    icon.fill(Qt::red);
    icon.save(project + QStringLiteral("icons/standard/dot_red.swf"), "PNG");
    TXmlDocument doc;
    benchproject::BuildProject(doc, 300);
    base = doc.ToText();
    for (int size : kSizes) files[size] = DataFile(size);
  }
  QString Fresh() const {
    const QString path = project + QStringLiteral("project.xml");
    QFile f(path);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(base);
    return path;
  }
};

const TFixture& Fixture() {
  static const TFixture fixture;
  return fixture;
}

const TMainState& World() {
  static TMainState state = [] {
    TMainState s;
    s.MapId = QStringLiteral("worldcountries");
    return s;
  }();
  return state;
}

void PerRow(benchmark::State& state, int rows) {
  state.counters["row"] = benchmark::Counter(double(rows), benchmark::Counter::kIsIterationInvariantRate |
                                                               benchmark::Counter::kInvert);
}

// The same bytes and elements without the rules, laid out as the imports
// lay them out (a tab per level, the click's link on its line), into the
// document at `path`.
bool BareImport(const QByteArray& bytes, const QByteArray& path) {
  static const benchproject::TBareLayout w("\t", 0);
  const QString text = QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData() + 2),
                                          (bytes.size() - 2) / 2);
  QList<QStringList> cells;
  for (const QString& line : text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
    cells << line.split(QLatin1Char('\t'));
  pugi::xml_document doc;
  doc.load_file(path.constData());
  pugi::xml_node root = doc.document_element();
  for (qsizetype i = 1; i < cells.size(); ++i) {
    const QStringList& c = cells.at(i);
    const double x = (c.at(2).toDouble() + 180) * 800 / 360;
    const double y = (90 - c.at(1).toDouble()) * 400.25 / 180 - 14.25;
    pugi::xml_node point = w.Top(root, "point");
    point.append_attribute("id") = int(i);
    point.append_attribute("x") = QByteArray::number(x, 'f', 2).constData();
    point.append_attribute("y") = QByteArray::number(y, 'f', 2).constData();
    point.append_attribute("categoryid") = c.at(16).toUtf8().constData();
    w.Data(point, "name", 2).append_child(pugi::node_cdata).set_value(c.at(0).toUtf8().constData());
    pugi::xml_node label = w.Data(point, "labeltxt", 2);
    label.append_attribute("position") = "3";
    label.append_child(pugi::node_cdata).set_value(c.at(6).toUtf8().constData());
    w.Data(point, "pointtype", 2).append_attribute("value") = c.at(3).toUtf8().constData();
    w.Data(point, "angle", 2).append_attribute("value") = c.at(5).toUtf8().constData();
    w.Data(point, "scale", 2).append_attribute("value") = c.at(4).toUtf8().constData();
    pugi::xml_node over = w.Data(point, "pointover", 2);
    over.append_attribute("type") = "styletooltip";
    pugi::xml_node style = w.Child(over, "styletooltip", 3);
    const std::pair<const char*, const char*> look[] = {{"boxtype", "1"},        {"boxbgcolor", "FFFFFF"},
                                                         {"boxalpha", "90"},      {"boxwidth", "240"},
                                                         {"boxbordercolor", "000000"}, {"disableroundcorner", "no"}};
    for (const auto& [name, value] : look) style.append_attribute(name) = value;
    w.Child(style, "txt", 4).append_child(pugi::node_cdata).set_value(c.at(7).toUtf8().constData());
    w.Space(style, 3);
    w.Space(over, 2);
    pugi::xml_node click = w.Data(point, "pointclick", 2);
    click.append_attribute("type") = "url";
    pugi::xml_node url = click.append_child("url");
    url.append_attribute("src") = c.at(11).toUtf8().constData();
    url.append_attribute("target") = c.at(12).toUtf8().constData();
    w.Space(point, 1);
  }
  return benchproject::DurableSave(doc, path.constData());
}

// Our import of `rows` rows into the document at `path`, as the dialog does it.
bool OurImport(const QByteArray& bytes, const QString& path, int rows) {
  const TFixture& f = Fixture();
  const TImportKindInfo& info = ImportKindInfo(TImportKind::Placemark);
  TLinesCheck check = ValidateDataFile(bytes, info.Columns.size());
  TTextGrid grid(ImportColumnTitles(info));
  grid.Load(grid.RowsOfLines(std::move(check.Lines), TCellClean::TrimRight), TLoadMode::Overwrite);
  grid.NormalizeCells();
  if (ValidateGrid(grid, info, {f.project}).Code != 0) return false;
  const TImportResult result = WriteImport(grid, {TImportKind::Placemark, path, f.project, TemplatePosition(World()), {}});
  return result.Status == TImportStatus::Saved && result.Written == rows;
}

void Import(benchmark::State& state, int rows) {
  const TFixture& f = Fixture();
  const QByteArray& bytes = f.files.at(rows);
  for (auto _ : state) {
    state.PauseTiming();
    const QString path = f.Fresh();
    state.ResumeTiming();
    if (!OurImport(bytes, path, rows)) state.SkipWithError("not written");
  }
  PerRow(state, rows);
}

void Bare(benchmark::State& state, int rows) {
  const TFixture& f = Fixture();
  const QByteArray& bytes = f.files.at(rows);
  for (auto _ : state) {
    state.PauseTiming();
    const QByteArray path = QFile::encodeName(f.Fresh());
    state.ResumeTiming();
    if (!BareImport(bytes, path)) state.SkipWithError("not saved");
  }
  PerRow(state, rows);
}

// Whether the bare import writes the file ours writes.
bool BareWritesTheSame() {
  const TFixture& f = Fixture();
  const int rows = kSizes[0];
  const QString ours = f.project + QStringLiteral("ours.xml");
  QString path = f.Fresh();
  if (!OurImport(f.files.at(rows), path, rows)) return false;
  QFile::remove(ours);
  if (!QFile::rename(path, ours)) return false;
  path = f.Fresh();
  const bool same = BareImport(f.files.at(rows), QFile::encodeName(path)) && benchproject::SameFile(ours, path);
  QFile::remove(ours);
  return same;
}

}  // namespace

int main(int argc, char** argv) {
  // First, while the process holds little.
  const int kPeakRows = 1000000;
  const TPeak peak = MeasurePeak(kPeakRows);
  std::map<std::string, std::string> baselines;
  for (int size : kSizes) {
    const std::string bare = "BM_BareImport_" + std::to_string(size);
    const std::string import = "BM_PlacemarkImport_" + std::to_string(size);
    benchmark::RegisterBenchmark(bare.c_str(), Bare, size)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", benchproject::Fastest);
    benchmark::RegisterBenchmark(import.c_str(), Import, size)
        ->Unit(benchmark::kMillisecond)
        ->ComputeStatistics("min", benchproject::Fastest);
    baselines[import] = bare;
    baselines[bare] = bare;
  }
  const bool same = BareWritesTheSame();
  const int status = benchproject::RunWithRatios(argc, argv, "BM_BareImport_1000", baselines, 1.5);
  std::printf("The baseline writes the file the import writes: %s\n", same ? "yes" : "NO");
  if (peak.PeakBytes < 0 || !peak.Written)
    std::printf("Peak memory of the import of %d rows: not measured\n", kPeakRows);
  else
    std::printf("Peak memory of the import of %d rows: %.0f MB for a file of %.0f MB, %.1f x the file\n", kPeakRows,
                peak.PeakBytes / 1e6, peak.FileBytes / 1e6, double(peak.PeakBytes) / double(peak.FileBytes));
  return status;
}
