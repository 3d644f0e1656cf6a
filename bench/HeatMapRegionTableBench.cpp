// The heat map command and the region table at 1,000, 10,000 and 30,000
// regions, each against a bare program doing the same work at the same size:
// - filling each dialog from the document, against a bare pugixml load that
//   reads the same fields into the same rows (the regions found through an
//   index of their ids, every listed region's cells made from its items);
// - taking a data file over, against a bare read of the same bytes: decoded,
//   cut into lines and cells with QString, each line's row found through an
//   index of the rows' ids and its cells set;
// - Apply, against a bare durable edit that makes the same changes: pugixml
//   load, the regions indexed by id once, every row's fields set (as UTF-8,
//   converted from the same rows), durable save. Apply alternates between the
//   rows as the dialog read them and the same rows with one in ten edited, so
//   that every other save changes the document, and leaves the document as
//   it found it.
// The runs are interleaved. It also prints each fill's and take-over's time
// per region at 1,000 and 30,000 regions and the growth between them (1: flat),
// beside that of a bare pugixml load alone, then the same commands'
// instructions per region at both sizes, their growth and their ratio to the
// bare programs (see InstructionCounts.h; `--instructions=false` leaves them
// out).
// Run: build/bench/HeatMapRegionTableBench

#include <benchmark/benchmark.h>

#include <QHash>

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "BenchProject.h"
#include "InstructionCounts.h"
#include "core/document/MainState.h"
#include "core/editing/RegionTable.h"
#include "core/grid/GridDataText.h"
#include "core/heatmap/HeatMapCommand.h"

namespace {

using namespace benchproject;

constexpr int kSizes[] = {1000, 10000, 30000};

struct TFixture {
  explicit TFixture(int regions)
      : file([regions](TXmlDocument& doc) { BuildProject(doc, regions, QStringLiteral(".25")); }) {
    for (int i = 0; i < regions; ++i) {
      const TLandData land = Region(i);
      // Listed in another order than the document's.
      listed.push_back({land.Id, land.Name, QString()});
    }
    std::reverse(listed.begin(), listed.end());
  }
  TProjectFile file;
  std::vector<TRegionListItem> listed;
};

const TFixture& Fixture(int regions) {
  static std::map<int, TFixture> fixtures;
  auto found = fixtures.find(regions);
  if (found == fixtures.end()) found = fixtures.emplace(regions, regions).first;
  return found->second;
}

// The load alone, bare: the share of every figure that no command can
// spare, and the floor of their growth per region.
void BareLoadOnce(const std::string& path) {
  pugi::xml_document doc;
  benchmark::DoNotOptimize(doc.load_file(path.c_str()));
}

void BareLoad(benchmark::State& state, int regions) {
  const std::string path = Fixture(regions).file.NativePath();
  for (auto _ : state) BareLoadOnce(path);
}

void Bare(benchmark::State& state, int regions) {
  const std::string path = Fixture(regions).file.NativePath();
  for (auto _ : state) benchmark::DoNotOptimize(BarePugixmlLoadSave(path.c_str()));
}

// The root's regions by id, the first of an id kept, in one pass.
std::unordered_map<std::string_view, pugi::xml_node> BareLandIndex(pugi::xml_node root) {
  std::unordered_map<std::string_view, pugi::xml_node> lands;
  for (pugi::xml_node land = root.child("land"); land; land = land.next_sibling("land"))
    lands.emplace(land.attribute("id").value(), land);
  return lands;
}

pugi::xml_node BareLand(const std::unordered_map<std::string_view, pugi::xml_node>& lands, const QString& id) {
  const QByteArray key = id.toUtf8();
  const auto found = lands.find(std::string_view(key.constData(), size_t(key.size())));
  return found == lands.end() ? pugi::xml_node() : found->second;
}

// The `data` child of `land` with the given id.
pugi::xml_node BareItem(pugi::xml_node land, const char* id) {
  return land.find_child_by_attribute("data", "id", id);
}

// The region table's rows read bare: for every listed region, its land by
// id and the texts of its six items, colours behind "#".
TRegionRows BareRegionRows(const TFixture& f, const pugi::xml_node root) {
  const auto lands = BareLandIndex(root);
  TRegionRows rows;
  rows.reserve(qsizetype(f.listed.size()));
  for (const TRegionListItem& region : f.listed) {
    QStringList row(rcColumnCount);
    row[rcId] = region.Id;
    row[rcName] = region.Name;
    if (const pugi::xml_node land = BareLand(lands, region.Id)) {
      const auto text = [&](const char* id) { return QString::fromUtf8(BareItem(land, id).first_child().value()); };
      const auto value = [&](const char* id) { return QString::fromUtf8(BareItem(land, id).attribute("value").value()); };
      row[rcDisplayName] = text("name");
      row[rcColor] = QLatin1Char('#') + value("color");
      row[rcColorOver] = QLatin1Char('#') + value("colorover");
      row[rcUrl] = text("url");
      row[rcUrlTarget] = text("urltarget");
      row[rcGroup] = value("group");
    }
    rows.append(std::move(row));
  }
  return rows;
}

TRegionRows RegionTableFillBareOnce(const TFixture& f, const std::string& path) {
  pugi::xml_document doc;
  doc.load_file(path.c_str());
  return BareRegionRows(f, doc.document_element());
}

void RegionTableFillBare(benchmark::State& state, int regions) {
  const TFixture& f = Fixture(regions);
  const std::string path = f.file.NativePath();
  for (auto _ : state) {
    const TRegionRows rows = RegionTableFillBareOnce(f, path);
    if (rows.size() != regions || rows.front().at(rcColor).isEmpty()) state.SkipWithError("rows missing");
    benchmark::DoNotOptimize(rows);
  }
}

QList<THeatMapRow> HeatMapFillBareOnce(const TFixture& f, const std::string& path) {
  pugi::xml_document doc;
  doc.load_file(path.c_str());
  const auto lands = BareLandIndex(doc.document_element());
  QList<THeatMapRow> rows;
  rows.reserve(qsizetype(f.listed.size()));
  for (const TRegionListItem& region : f.listed) {
    const pugi::xml_node land = BareLand(lands, region.Id);
    rows.append({region.Id, region.Name, QString::fromUtf8(land.child("dataset").attribute("value").value())});
  }
  return rows;
}

void HeatMapFillBare(benchmark::State& state, int regions) {
  const TFixture& f = Fixture(regions);
  const std::string path = f.file.NativePath();
  for (auto _ : state) {
    const QList<THeatMapRow> rows = HeatMapFillBareOnce(f, path);
    if (rows.size() != regions || rows.front().Value.isEmpty()) state.SkipWithError("rows missing");
    benchmark::DoNotOptimize(rows);
  }
}

// A data file's lines taken over bare: the bytes decoded after the mark, cut
// at CR LF and TAB, each line of `columns` cells whose id names a row setting
// that row's cells from `first` on (the first row of an id). Returns how many
// lines were taken.
template <class Row, class Id, class Set>
int BareTakeOver(const QByteArray& bytes, int columns, QList<Row>& rows, Id id, Set set) {
  const QString text =
      QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData() + 2), (bytes.size() - 2) / 2);
  QHash<QString, qsizetype> rowOf;
  rowOf.reserve(rows.size());
  for (qsizetype i = 0; i < rows.size(); ++i)
    if (!rowOf.contains(id(rows.at(i)))) rowOf.insert(id(rows.at(i)), i);
  const QStringList lines = text.split(QStringLiteral("\r\n"));
  int taken = 0;
  for (qsizetype l = 1; l < lines.size(); ++l) {
    const QStringList cells = lines.at(l).split(QLatin1Char('\t'));
    if (cells.size() != columns) continue;
    const auto found = rowOf.constFind(cells.at(0));
    if (found == rowOf.constEnd()) continue;
    set(rows[*found], cells);
    ++taken;
  }
  return taken;
}

// Every other iteration the rows with one in ten edited by `edit`.
template <class Row, class Edit>
QList<Row> Edited(QList<Row> rows, Edit edit) {
  for (qsizetype i = 0; i < rows.size(); i += 10) edit(rows[i]);
  return rows;
}

QList<THeatMapRow> HeatRows(const TFixture& f) {
  TXmlDocument doc;
  QList<THeatMapRow> rows;
  ReadHeatMapRows(f.file.Path(), doc, f.listed, rows);
  return rows;
}

void HeatMapFill(benchmark::State& state, int regions) {
  const TFixture& f = Fixture(regions);
  for (auto _ : state) {
    const QList<THeatMapRow> rows = HeatRows(f);
    if (rows.size() != regions || rows.front().Value.isEmpty()) state.SkipWithError("rows missing");
    benchmark::DoNotOptimize(rows);
  }
}

// The heat map's rows as read and the data file written from them.
struct THeatImport {
  QList<THeatMapRow> start;
  QByteArray bytes;
  explicit THeatImport(const TFixture& f) : start(HeatRows(f)), bytes(GridFileBytes(HeatMapGridRows(start))) {}
};

// Each takes the data file over into a copy of the rows read and says how
// many lines it took.
int HeatMapImportOnce(const THeatImport& in) {
  QList<THeatMapRow> rows = in.start;
  const TGridText text = ReadGridFile(in.bytes, int(in.start.size()) + 1, 3);
  const int taken = TakeOverHeatValues(rows, text.Lines, TGridSource::File);
  benchmark::DoNotOptimize(rows);
  return taken;
}

int HeatMapImportBareOnce(const THeatImport& in) {
  QList<THeatMapRow> rows = in.start;
  const int taken = BareTakeOver(in.bytes, 3, rows, [](const THeatMapRow& row) { return row.Id; },
                                 [](THeatMapRow& row, const QStringList& cells) { row.Value = cells.at(2); });
  benchmark::DoNotOptimize(rows);
  return taken;
}

void HeatMapImport(benchmark::State& state, int regions) {
  const THeatImport in(Fixture(regions));
  for (auto _ : state)
    if (HeatMapImportOnce(in) != regions) state.SkipWithError("lines missing");
}

void HeatMapImportBare(benchmark::State& state, int regions) {
  const THeatImport in(Fixture(regions));
  for (auto _ : state)
    if (HeatMapImportBareOnce(in) != regions) state.SkipWithError("lines missing");
}

const THeatMapSetting& HeatSetting() {
  static const THeatMapSetting setting{true, "0000FF", "FF0000", "00FF00", "0,10,20", "111111,222222,333333,444444",
                                       "discrete"};
  return setting;
}

// The rows as read, and with every tenth value edited.
std::pair<QList<THeatMapRow>, QList<THeatMapRow>> HeatApplyRows(const TFixture& f) {
  const QList<THeatMapRow> rows = HeatRows(f);
  return {rows, Edited(rows, [](THeatMapRow& row) { row.Value += QStringLiteral("5"); })};
}

void HeatMapApply(benchmark::State& state, int regions) {
  const TFixture& f = Fixture(regions);
  const auto [rows, edited] = HeatApplyRows(f);
  TMainState main;
  main.ProjectXmlPath = f.file.Path();
  bool odd = false;
  for (auto _ : state)
    if (ApplyHeatMapFile(main, HeatSetting(), (odd = !odd) ? edited : rows) != TDocStatus::Ok)
      state.SkipWithError("apply failed");
  if (odd) ApplyHeatMapFile(main, HeatSetting(), rows);
}

// The same changes bare: the heat map's few settings (with the program's
// writer: a handful of attributes), then every row's dataset value.
void HeatMapApplyBare(benchmark::State& state, int regions) {
  const TFixture& f = Fixture(regions);
  const auto [rows, edited] = HeatApplyRows(f);
  const std::string path = f.file.NativePath();
  const auto apply = [&](const QList<THeatMapRow>& changes) {
    pugi::xml_document doc;
    doc.load_file(path.c_str());
    WriteHeatMapConfig(doc.document_element().child("module"), HeatSetting());
    const auto lands = BareLandIndex(doc.document_element());
    for (const THeatMapRow& row : changes)
      if (pugi::xml_node dataSet = BareLand(lands, row.Id).child("dataset"))
        dataSet.attribute("value").set_value(row.Value.toUtf8().constData());
    return DurableSave(doc, path.c_str());
  };
  bool odd = false;
  for (auto _ : state)
    if (!apply((odd = !odd) ? edited : rows)) state.SkipWithError("not saved");
  if (odd) apply(rows);
}

TRegionRows TableRows(const TFixture& f) {
  TXmlDocument doc;
  TRegionRows rows;
  ReadRegionTable(f.file.Path(), doc, f.listed, rows);
  return rows;
}

void RegionTableFill(benchmark::State& state, int regions) {
  const TFixture& f = Fixture(regions);
  for (auto _ : state) {
    const TRegionRows rows = TableRows(f);
    if (rows.size() != regions || rows.front().at(rcColor).isEmpty()) state.SkipWithError("rows missing");
    benchmark::DoNotOptimize(rows);
  }
}

// The region table's rows as read and the data file written from them.
struct TTableImport {
  TRegionRows start;
  QByteArray bytes;
  explicit TTableImport(const TFixture& f) : start(TableRows(f)) {
    TGridRows text = start;
    text.prepend(RegionTableTitles());
    bytes = GridFileBytes(text);
  }
};

int RegionTableImportOnce(const TTableImport& in) {
  TRegionRows rows = in.start;
  const TGridText lines = ReadGridFile(in.bytes, int(in.start.size()) + 1, rcColumnCount);
  const int taken = TakeOverRegionRows(rows, lines.Lines, TGridSource::File);
  benchmark::DoNotOptimize(rows);
  return taken;
}

int RegionTableImportBareOnce(const TTableImport& in) {
  TRegionRows rows = in.start;
  const int taken = BareTakeOver(in.bytes, rcColumnCount, rows, [](const QStringList& row) { return row.at(rcId); },
                                 [](QStringList& row, const QStringList& cells) {
                                   for (int column = rcDisplayName; column < rcColumnCount; ++column)
                                     row[column] = cells.at(column);
                                 });
  benchmark::DoNotOptimize(rows);
  return taken;
}

void RegionTableImport(benchmark::State& state, int regions) {
  const TTableImport in(Fixture(regions));
  for (auto _ : state)
    if (RegionTableImportOnce(in) != regions) state.SkipWithError("lines missing");
}

void RegionTableImportBare(benchmark::State& state, int regions) {
  const TTableImport in(Fixture(regions));
  for (auto _ : state)
    if (RegionTableImportBareOnce(in) != regions) state.SkipWithError("lines missing");
}

// The rows as read, and with every tenth display name and colour edited.
std::pair<TRegionRows, TRegionRows> TableApplyRows(const TFixture& f) {
  const TRegionRows rows = TableRows(f);
  return {rows, Edited(rows, [](QStringList& row) {
            row[rcDisplayName] += QStringLiteral(" (new)");
            row[rcColor] = QStringLiteral("#123456");
          })};
}

void RegionTableApply(benchmark::State& state, int regions) {
  const TFixture& f = Fixture(regions);
  const auto [rows, edited] = TableApplyRows(f);
  TMainState main;
  main.ProjectXmlPath = f.file.Path();
  bool odd = false;
  for (auto _ : state)
    if (ApplyRegionTableFile(main, (odd = !odd) ? edited : rows) != TDocStatus::Ok)
      state.SkipWithError("apply failed");
  if (odd) ApplyRegionTableFile(main, rows);
}

// The same six fields of every row set bare: the texts as the only CDATA
// section, the colours without their "#".
void RegionTableApplyBare(benchmark::State& state, int regions) {
  const TFixture& f = Fixture(regions);
  const auto [rows, edited] = TableApplyRows(f);
  const std::string path = f.file.NativePath();
  const auto setText = [](pugi::xml_node data, const QString& text) {
    pugi::xml_node cdata = data.first_child();
    if (!cdata) cdata = data.append_child(pugi::node_cdata);
    cdata.set_value(text.toUtf8().constData());
  };
  const auto setValue = [](pugi::xml_node data, const QString& value) {
    data.attribute("value").set_value(value.toUtf8().constData());
  };
  const auto color = [](const QString& cell) { return cell.startsWith(QLatin1Char('#')) ? cell.mid(1) : cell; };
  const auto apply = [&](const TRegionRows& changes) {
    pugi::xml_document doc;
    doc.load_file(path.c_str());
    const auto lands = BareLandIndex(doc.document_element());
    for (const QStringList& row : changes) {
      const pugi::xml_node land = BareLand(lands, row.at(rcId));
      if (!land) continue;
      setText(BareItem(land, "name"), row.at(rcDisplayName));
      setValue(BareItem(land, "color"), color(row.at(rcColor)));
      setValue(BareItem(land, "colorover"), color(row.at(rcColorOver)));
      setText(BareItem(land, "url"), row.at(rcUrl));
      setText(BareItem(land, "urltarget"), row.at(rcUrlTarget));
      setValue(BareItem(land, "group"), row.at(rcGroup));
    }
    return DurableSave(doc, path.c_str());
  };
  bool odd = false;
  for (auto _ : state)
    if (!apply((odd = !odd) ? edited : rows)) state.SkipWithError("not saved");
  if (odd) apply(rows);
}

// The time per region of the read-only commands at the smallest and the
// largest size and its growth between them (1: flat), beside their bare
// counterparts'.
void PrintPerRegionGrowth(const benchsupport::TMedianReporter& reporter) {
  std::printf("\nTime per region, %d against %d regions (medians of wall time):\n", kSizes[2], kSizes[0]);
  for (const char* name : {"BareLoad", "RegionTableFill", "RegionTableFillBare", "HeatMapFill", "HeatMapFillBare",
                           "RegionTableImport", "RegionTableImportBare", "HeatMapImport", "HeatMapImportBare"}) {
    const double small = reporter.Median(name + ("_" + std::to_string(kSizes[0]))) / kSizes[0];
    const double large = reporter.Median(name + ("_" + std::to_string(kSizes[2]))) / kSizes[2];
    if (small > 0 && large > 0)
      std::printf("  %-22s %.2f us -> %.2f us: %.2fx%s\n", name, small * 1e6, large * 1e6, large / small,
                  large / small > 1.3 ? "  OVER 1.30x" : "");
  }
}

// The read-only commands whose instructions per region are counted, each
// beside its bare program, and a bare load alone.
std::vector<benchinstructions::TCounted> CountedCommands() {
  using benchinstructions::TRun;
  return {
      {"BareLoad", [](int regions) -> TRun {
         const std::string path = Fixture(regions).file.NativePath();
         return [path] { BareLoadOnce(path); };
       }, ""},
      {"RegionTableFill", [](int regions) -> TRun {
         const TFixture* f = &Fixture(regions);
         return [f] { benchmark::DoNotOptimize(TableRows(*f)); };
       }, "RegionTableFillBare"},
      {"RegionTableFillBare", [](int regions) -> TRun {
         const TFixture* f = &Fixture(regions);
         return [f] { benchmark::DoNotOptimize(RegionTableFillBareOnce(*f, f->file.NativePath())); };
       }, ""},
      {"HeatMapFill", [](int regions) -> TRun {
         const TFixture* f = &Fixture(regions);
         return [f] { benchmark::DoNotOptimize(HeatRows(*f)); };
       }, "HeatMapFillBare"},
      {"HeatMapFillBare", [](int regions) -> TRun {
         const TFixture* f = &Fixture(regions);
         return [f] { benchmark::DoNotOptimize(HeatMapFillBareOnce(*f, f->file.NativePath())); };
       }, ""},
      {"RegionTableImport", [](int regions) -> TRun {
         const auto in = std::make_shared<TTableImport>(Fixture(regions));
         return [in] { RegionTableImportOnce(*in); };
       }, "RegionTableImportBare"},
      {"RegionTableImportBare", [](int regions) -> TRun {
         const auto in = std::make_shared<TTableImport>(Fixture(regions));
         return [in] { RegionTableImportBareOnce(*in); };
       }, ""},
      {"HeatMapImport", [](int regions) -> TRun {
         const auto in = std::make_shared<THeatImport>(Fixture(regions));
         return [in] { HeatMapImportOnce(*in); };
       }, "HeatMapImportBare"},
      {"HeatMapImportBare", [](int regions) -> TRun {
         const auto in = std::make_shared<THeatImport>(Fixture(regions));
         return [in] { HeatMapImportBareOnce(*in); };
       }, ""},
  };
}

}  // namespace

int main(int argc, char** argv) {
  benchinstructions::TInstructionCounts counts(CountedCommands(), kSizes[0], kSizes[2], "region");
  if (const int status = counts.TakeOptions(argc, argv); status >= 0) return status;
  using TBench = void (*)(benchmark::State&, int);
  const std::pair<const char*, TBench> benches[] = {
      {"Bare", &Bare},
      {"BareLoad", &BareLoad},
      {"HeatMapFill", &HeatMapFill},
      {"HeatMapFillBare", &HeatMapFillBare},
      {"HeatMapImport", &HeatMapImport},
      {"HeatMapImportBare", &HeatMapImportBare},
      {"HeatMapApply", &HeatMapApply},
      {"HeatMapApplyBare", &HeatMapApplyBare},
      {"RegionTableFill", &RegionTableFill},
      {"RegionTableFillBare", &RegionTableFillBare},
      {"RegionTableImport", &RegionTableImport},
      {"RegionTableImportBare", &RegionTableImportBare},
      {"RegionTableApply", &RegionTableApply},
      {"RegionTableApplyBare", &RegionTableApplyBare},
  };
  // Each command against the bare program that does its work; the bare
  // Apply against the bare load and save, to show what its changes cost.
  const std::map<std::string, std::string> bareOf = {{"HeatMapFill", "HeatMapFillBare"},
                                                     {"HeatMapImport", "HeatMapImportBare"},
                                                     {"HeatMapApply", "HeatMapApplyBare"},
                                                     {"RegionTableFill", "RegionTableFillBare"},
                                                     {"RegionTableImport", "RegionTableImportBare"},
                                                     {"RegionTableApply", "RegionTableApplyBare"},
                                                     {"HeatMapApplyBare", "Bare"},
                                                     {"RegionTableApplyBare", "Bare"}};
  std::map<std::string, std::string> baselines;
  for (int regions : kSizes) {
    const std::string size = "_" + std::to_string(regions);
    for (const auto& [name, bench] : benches) {
      benchmark::RegisterBenchmark((name + size).c_str(), bench, regions)
          ->Unit(benchmark::kMillisecond)
          ->ComputeStatistics("min", Fastest);
      const auto own = bareOf.find(name);
      baselines[name + size] = own != bareOf.end() ? own->second + size : std::string();
    }
  }
  return RunWithRatios(argc, argv, std::string(), baselines, 1.5,
                       [&counts](const benchsupport::TMedianReporter& reporter) {
                         PrintPerRegionGrowth(reporter);
                         counts.Print();
                       });
}
