// Reading the heat value of every region of a 3,000-region project: one load
// of the document for all of them, against one load per region.

#include <benchmark/benchmark.h>

#include <QHash>

#include <vector>

#include "BenchProject.h"
#include "core/editing/RegionPanel.h"
#include "core/xml/XmlDocument.h"

namespace {

using namespace benchproject;

constexpr int kRegions = 3000;

const TProjectFile& File() {
  static const TProjectFile file([](TXmlDocument& doc) { BuildProject(doc, kRegions, QStringLiteral(".25")); });
  return file;
}

const QStringList& Ids() {
  static const QStringList ids = RegionIds(kRegions);
  return ids;
}

// Every region's value from one load of the document.
void BM_ReadLandDataSetsOneLoad(benchmark::State& state) {
  for (auto _ : state) {
    TXmlDocument doc;
    QHash<QString, QString> values;
    ReadLandDataSets(File().Path(), doc, values);
    QStringList row;
    for (const QString& id : Ids()) row << values.value(id);
    if (values.size() != kRegions) state.SkipWithError("values missing");
    benchmark::DoNotOptimize(row);
  }
  state.counters["regions"] = kRegions;
}
BENCHMARK(BM_ReadLandDataSetsOneLoad)->Unit(benchmark::kMillisecond)->Repetitions(5)->ComputeStatistics("min", Fastest);

// The same values with the document loaded anew for each region.
void BM_ReadLandDataSetLoadPerRegion(benchmark::State& state) {
  for (auto _ : state) {
    QStringList row;
    for (const QString& id : Ids()) {
      TXmlDocument doc;
      doc.Load(File().Path());
      row << LandDataSetOf(doc.Root(), id);
    }
    benchmark::DoNotOptimize(row);
  }
  state.counters["regions"] = kRegions;
}
BENCHMARK(BM_ReadLandDataSetLoadPerRegion)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(2)->ComputeStatistics("min", Fastest);

}  // namespace

BENCHMARK_MAIN();
