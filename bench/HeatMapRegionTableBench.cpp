// The heat map command and the region table at 1,000, 10,000 and 30,000
// regions: filling each dialog from the document and taking a data file over,
// against a bare pugixml load and durable save of the same document, and
// Apply, against a bare durable edit that makes the same changes: pugixml
// load, the regions indexed by id once, every row's fields set (as UTF-8,
// converted from the same rows), durable save. Apply alternates between the
// rows as the dialog read them and the same rows with one in ten edited, so
// that every other save changes the document. Each figure should stay a
// small multiple of its size's baseline, so the work grows with the regions,
// not with their square.
// Run: build/bench/HeatMapRegionTableBench
#include <benchmark/benchmark.h>

#include <QHash>

#include <map>
#include <string>
#include <string_view>
#include <unordered_map>

#include "BenchProject.h"
#include "core/document/MainState.h"
#include "core/editing/RegionPanel.h"
#include "core/editing/RegionTable.h"
#include "core/grid/GridDataText.h"
#include "core/heatmap/HeatMapCommand.h"

namespace {

using namespace benchproject;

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

// Every other iteration the rows with one in ten edited by `edit`.
template <class Row, class Edit>
QList<Row> Edited(QList<Row> rows, Edit edit) {
  for (qsizetype i = 0; i < rows.size(); i += 10) edit(rows[i]);
  return rows;
}

void HeatMapFill(benchmark::State& state, int regions) {
  const TFixture& f = Fixture(regions);
  for (auto _ : state) {
    TXmlDocument doc;
    QHash<QString, QString> values;
    ReadLandDataSets(f.file.Path(), doc, values);
    const QList<THeatMapRow> rows = HeatMapRows(f.listed, values);
    if (rows.size() != regions || rows.front().Value.isEmpty()) state.SkipWithError("rows missing");
    benchmark::DoNotOptimize(rows);
  }
}

QList<THeatMapRow> HeatRows(const TFixture& f) {
  TXmlDocument doc;
  QHash<QString, QString> values;
  ReadLandDataSets(f.file.Path(), doc, values);
  return HeatMapRows(f.listed, values);
}

void HeatMapImport(benchmark::State& state, int regions) {
  const TFixture& f = Fixture(regions);
  const QList<THeatMapRow> start = HeatRows(f);
  const QByteArray bytes = GridFileBytes(HeatMapGridRows(start));
  for (auto _ : state) {
    QList<THeatMapRow> rows = start;
    const TGridText text = ReadGridFile(bytes, regions + 1, 3);
    if (TakeOverHeatValues(rows, text.Lines, TGridSource::File) != regions) state.SkipWithError("lines missing");
    benchmark::DoNotOptimize(rows);
  }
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
}

// The same changes bare: the heat map's few settings (with the program's
// writer: a handful of attributes), then every row's dataset value.
void HeatMapApplyBare(benchmark::State& state, int regions) {
  const TFixture& f = Fixture(regions);
  const auto [rows, edited] = HeatApplyRows(f);
  const std::string path = f.file.NativePath();
  bool odd = false;
  for (auto _ : state) {
    pugi::xml_document doc;
    doc.load_file(path.c_str());
    WriteHeatMapConfig(doc.document_element().child("module"), HeatSetting());
    const auto lands = BareLandIndex(doc.document_element());
    for (const THeatMapRow& row : (odd = !odd) ? edited : rows)
      if (pugi::xml_node dataSet = BareLand(lands, row.Id).child("dataset"))
        dataSet.attribute("value").set_value(row.Value.toUtf8().constData());
    if (!DurableSave(doc, path.c_str())) state.SkipWithError("not saved");
  }
}

void RegionTableFill(benchmark::State& state, int regions) {
  const TFixture& f = Fixture(regions);
  for (auto _ : state) {
    TXmlDocument doc;
    TRegionRows rows;
    ReadRegionTable(f.file.Path(), doc, f.listed, rows);
    if (rows.size() != regions || rows.front().at(rcColor).isEmpty()) state.SkipWithError("rows missing");
    benchmark::DoNotOptimize(rows);
  }
}

TRegionRows TableRows(const TFixture& f) {
  TXmlDocument doc;
  TRegionRows rows;
  ReadRegionTable(f.file.Path(), doc, f.listed, rows);
  return rows;
}

void RegionTableImport(benchmark::State& state, int regions) {
  const TFixture& f = Fixture(regions);
  const TRegionRows start = TableRows(f);
  TGridRows text = start;
  text.prepend(RegionTableTitles());
  const QByteArray bytes = GridFileBytes(text);
  for (auto _ : state) {
    TRegionRows rows = start;
    const TGridText lines = ReadGridFile(bytes, regions + 1, rcColumnCount);
    if (TakeOverRegionRows(rows, lines.Lines, TGridSource::File) != regions) state.SkipWithError("lines missing");
    benchmark::DoNotOptimize(rows);
  }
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
  bool odd = false;
  for (auto _ : state) {
    pugi::xml_document doc;
    doc.load_file(path.c_str());
    const auto lands = BareLandIndex(doc.document_element());
    for (const QStringList& row : (odd = !odd) ? edited : rows) {
      const pugi::xml_node land = BareLand(lands, row.at(rcId));
      if (!land) continue;
      setText(BareItem(land, "name"), row.at(rcDisplayName));
      setValue(BareItem(land, "color"), color(row.at(rcColor)));
      setValue(BareItem(land, "colorover"), color(row.at(rcColorOver)));
      setText(BareItem(land, "url"), row.at(rcUrl));
      setText(BareItem(land, "urltarget"), row.at(rcUrlTarget));
      setValue(BareItem(land, "group"), row.at(rcGroup));
    }
    if (!DurableSave(doc, path.c_str())) state.SkipWithError("not saved");
  }
}

}  // namespace

int main(int argc, char** argv) {
  using TBench = void (*)(benchmark::State&, int);
  const std::pair<const char*, TBench> benches[] = {
      {"Bare", &Bare},
      {"HeatMapFill", &HeatMapFill},
      {"HeatMapImport", &HeatMapImport},
      {"HeatMapApply", &HeatMapApply},
      {"RegionTableFill", &RegionTableFill},
      {"RegionTableImport", &RegionTableImport},
      {"RegionTableApply", &RegionTableApply},
      {"HeatMapApplyBare", &HeatMapApplyBare},
      {"RegionTableApplyBare", &RegionTableApplyBare},
  };
  // Apply against the bare edit that makes its changes, the rest against
  // the bare load and save.
  const std::map<std::string, std::string> bareOf = {{"HeatMapApply", "HeatMapApplyBare"},
                                                     {"RegionTableApply", "RegionTableApplyBare"},
                                                     {"HeatMapApplyBare", "Bare"},
                                                     {"RegionTableApplyBare", "Bare"}};
  std::map<std::string, std::string> baselines;
  for (int regions : {1000, 10000, 30000}) {
    const std::string size = "_" + std::to_string(regions);
    for (const auto& [name, bench] : benches) {
      benchmark::RegisterBenchmark((name + size).c_str(), bench, regions)
          ->Unit(benchmark::kMillisecond)
          ->ComputeStatistics("min", Fastest);
      const auto own = bareOf.find(name);
      baselines[name + size] = (own != bareOf.end() ? own->second : std::string("Bare")) + size;
    }
  }
  return RunWithRatios(argc, argv, "Bare_1000", baselines, 1.5);
}
