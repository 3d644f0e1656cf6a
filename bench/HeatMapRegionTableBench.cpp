// The heat map command and the region table at 3,000 and 30,000 regions:
// filling each dialog from the document, taking a data file over, and Apply,
// each against a bare pugixml load and save of the same document. Each
// figure should stay a small multiple of its size's baseline, so the work
// grows with the regions, not with their square.
// Run: build/bench/HeatMapRegionTableBench
#include <benchmark/benchmark.h>

#include <QHash>

#include <map>
#include <string>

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

void HeatMapApply(benchmark::State& state, int regions) {
  const TFixture& f = Fixture(regions);
  const QList<THeatMapRow> rows = HeatRows(f);
  const THeatMapSetting setting{true, "0000FF", "FF0000", "00FF00", "0,10,20", "111111,222222,333333,444444", "discrete"};
  TMainState main;
  main.ProjectXmlPath = f.file.Path();
  for (auto _ : state)
    if (ApplyHeatMapFile(main, setting, rows) != TDocStatus::Ok) state.SkipWithError("apply failed");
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

void RegionTableApply(benchmark::State& state, int regions) {
  const TFixture& f = Fixture(regions);
  const TRegionRows rows = TableRows(f);
  TMainState main;
  main.ProjectXmlPath = f.file.Path();
  for (auto _ : state)
    if (ApplyRegionTableFile(main, rows) != TDocStatus::Ok) state.SkipWithError("apply failed");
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
  };
  std::map<std::string, std::string> baselines;
  for (int regions : {3000, 30000}) {
    const std::string size = "_" + std::to_string(regions);
    for (const auto& [name, bench] : benches) {
      benchmark::RegisterBenchmark((name + size).c_str(), bench, regions)
          ->Unit(benchmark::kMillisecond)
          ->ComputeStatistics("min", Fastest);
      baselines[name + size] = "Bare" + size;
    }
  }
  return RunWithRatios(argc, argv, "Bare_3000", baselines, 5.0);
}
