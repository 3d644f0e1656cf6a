// Reading the heat value of every region of a 3,000-region project: one load
// of the document for all of them, against one load per region.

#include <benchmark/benchmark.h>

#include <QHash>
#include <QTemporaryDir>

#include <algorithm>
#include <vector>

#include "core/NewModuleConfig.h"
#include "core/ProjectRoot.h"
#include "core/RegionPanel.h"
#include "core/TLandData.h"
#include "core/THtmlData.h"
#include "core/XmlDocument.h"

namespace {

constexpr int kRegions = 3000;

class TProjectFile {
 public:
  TProjectFile() {
    path_ = dir_.path() + QStringLiteral("/project.xml");
    TXmlDocument doc;
    CreateProjectRoot(doc, QStringLiteral("map.swf"));
    CreateModuleConfig(AppendModuleElement(doc, QStringLiteral("modules/standard.swf")), {}, {}, {}, false);
    for (int i = 0; i < kRegions; ++i) {
      ids_ << QStringLiteral("R%1").arg(i);
      lands_.push_back({ids_.back(), QStringLiteral("Region %1").arg(i), QStringLiteral("http://example.com/r%1").arg(i),
                        "B6DEFC", "FF0000", "_blank", QString::number(i) + QStringLiteral(".25"),
                        QString::number(i % 7 + 1)});
    }
    CreateLandNodes(doc.Root(), lands_);
    WriteHtmlData(doc, THtmlData(), false);
    doc.Save(path_);
  }
  const QString& Path() const { return path_; }
  const QStringList& Ids() const { return ids_; }

 private:
  QTemporaryDir dir_;
  QString path_;
  QStringList ids_;
  std::vector<TLandData> lands_;
};

const TProjectFile& File() {
  static const TProjectFile file;
  return file;
}

double Fastest(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }

// Every region's value from one load of the document.
void BM_ReadLandDataSetsOneLoad(benchmark::State& state) {
  for (auto _ : state) {
    TXmlDocument doc;
    QHash<QString, QString> values;
    ReadLandDataSets(File().Path(), doc, values);
    QStringList row;
    for (const QString& id : File().Ids()) row << values.value(id);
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
    for (const QString& id : File().Ids()) {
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
