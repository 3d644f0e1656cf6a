// Reading the heat value of every region of a 3,000-region project: one load
// of the document for all of them, and one load per region, each against a
// bare pugixml load of the file that reads the same values; the table at the
// end gives the ratios of the median wall times.

#include <benchmark/benchmark.h>

#include <QHash>

#include <map>
#include <string>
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

// The same values read with pugixml alone.
void BM_BarePugixmlLoadRead(benchmark::State& state) {
  const std::string path = File().NativePath();
  for (auto _ : state) {
    pugi::xml_document doc;
    doc.load_file(path.c_str());
    std::map<std::string, std::string> values;
    for (const pugi::xml_node land : doc.document_element().children("land"))
      values[land.attribute("id").value()] = land.child("dataset").attribute("value").value();
    if (values.size() != std::size_t(kRegions)) state.SkipWithError("values missing");
    benchmark::DoNotOptimize(values);
  }
}
BENCHMARK(BM_BarePugixmlLoadRead)->Unit(benchmark::kMillisecond);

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
BENCHMARK(BM_ReadLandDataSetsOneLoad)->Unit(benchmark::kMillisecond);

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
BENCHMARK(BM_ReadLandDataSetLoadPerRegion)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) { return RunWithRatios(argc, argv, "BM_BarePugixmlLoadRead", {}, 0); }
