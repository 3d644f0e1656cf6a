// Cost of one read or write cycle of a large project document, against a bare
// pugixml parse and durable save of the same file (temporary file, fdatasync,
// rename, as ours).

#include <benchmark/benchmark.h>

#include <QFileInfo>

#include <pugixml.hpp>

#include <vector>

#include "BenchProject.h"
#include "core/document/TLandData.h"
#include "core/xml/XmlDocument.h"

namespace {

using namespace benchproject;

// BM_ChangeOneRegion looks up region R150 and BM_LoadReadAllRegionsSave expects to read back
// exactly this many regions, so a new count must still leave R150 in the project.
constexpr int kRegions = 300;
constexpr int kOverlays = 5000;

// A project with 300 regions and 5,000 placemarks, written once per run.
const TProjectFile& File() {
  // Built on the first call. Each benchmark makes that call before its timed loop, so building the
  // project is never timed. All of them share this one file, and the saving ones write over it.
  static const TProjectFile file([](TXmlDocument& doc) {
    BuildProject(doc, kRegions);
    for (int i = 1; i <= kOverlays; ++i) {
      pugi::xml_node point = AppendPoint(doc, i);
      AppendCDataItem(point, "name", QStringLiteral("Place %1").arg(i));
      AppendCDataItem(point, "pointtype", QStringLiteral("icons/default/pin.png"));
      AppendCDataItem(point, "tooltip", QStringLiteral("<b>Place</b> & more %1").arg(i));
    }
  });
  return file;
}

void BM_PugixmlParseAndSave(benchmark::State& state) {
  const std::string path = File().NativePath();
  for (auto _ : state) {
    benchmark::DoNotOptimize(benchproject::BarePugixmlLoadSave(path.c_str()));
  }
  // Read after the loop, so this is the size as the bare program last saved it, in units of 1,024
  // bytes.
  state.counters["file_kB"] = double(QFileInfo(File().Path()).size()) / 1024.0;
}
BENCHMARK(BM_PugixmlParseAndSave)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", Fastest);

void BM_LoadReadAllRegionsSave(benchmark::State& state) {
  const QString& path = File().Path();
  for (auto _ : state) {
    // A fresh document in each iteration keeps the parse, and the freeing of the tree at the end
    // of the body, inside the measured time.
    TXmlDocument doc;
    doc.Load(path);
    const std::vector<TLandData> lands = ReadAllLands(doc.Root());
    // A short read would look like a fast one; the count turns it into an error.
    if (lands.size() != size_t(kRegions)) state.SkipWithError("regions missing");
    doc.Save(path);
  }
}
BENCHMARK(BM_LoadReadAllRegionsSave)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", Fastest);

void BM_ChangeOneRegion(benchmark::State& state) {
  const QString& path = File().Path();
  // The ampersand and angle brackets are characters XML reserves, so the write has to handle them
  // too. From the second iteration on, the region already holds these values, but the whole file
  // is still loaded and saved.
  TLandData data{"R150", "Changed & <renamed>", "http://example.com/new", "112233", "445566", "_self", "42.5", "3"};
  for (auto _ : state) {
    TXmlDocument doc;
    doc.Load(path);
    if (!WriteLandData(FindLand(doc.Root(), data.Id), data)) state.SkipWithError("region missing");
    doc.Save(path);
  }
}
BENCHMARK(BM_ChangeOneRegion)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", Fastest);

// The halves of the cycles above, to show where the time goes.
void BM_PugixmlParseOnly(benchmark::State& state) {
  const std::string path = File().NativePath();
  for (auto _ : state) {
    pugi::xml_document doc;
    benchmark::DoNotOptimize(doc.load_file(path.c_str()));
  }
}
BENCHMARK(BM_PugixmlParseOnly)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", Fastest);

void BM_XmlDocumentLoadOnly(benchmark::State& state) {
  const QString& path = File().Path();
  for (auto _ : state) {
    TXmlDocument doc;
    benchmark::DoNotOptimize(doc.Load(path));
  }
}
BENCHMARK(BM_XmlDocumentLoadOnly)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", Fastest);

void BM_ReadAllRegionsOnly(benchmark::State& state) {
  TXmlDocument doc;
  doc.Load(File().Path());
  // The tree is loaded once, outside the loop, so only turning its regions into TLandData, and
  // freeing that vector, is timed.
  for (auto _ : state) benchmark::DoNotOptimize(ReadAllLands(doc.Root()));
}
BENCHMARK(BM_ReadAllRegionsOnly)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", Fastest);

void BM_PugixmlSaveOnly(benchmark::State& state) {
  const std::string path = File().NativePath();
  pugi::xml_document doc;
  doc.load_file(path.c_str());
  // Each iteration writes the same unchanged tree back over the file it came from, with no parse
  // in the time.
  for (auto _ : state) benchmark::DoNotOptimize(benchproject::DurableSave(doc, path.c_str()));
}
BENCHMARK(BM_PugixmlSaveOnly)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", Fastest);

void BM_XmlDocumentSaveOnly(benchmark::State& state) {
  TXmlDocument doc;
  doc.Load(File().Path());
  // File() only returns the existing project here, since the load above already built it.
  for (auto _ : state) benchmark::DoNotOptimize(doc.Save(File().Path()));
}
BENCHMARK(BM_XmlDocumentSaveOnly)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", Fastest);

}  // namespace

// The names are matched as text, so renaming a benchmark function means changing its string here
// too. The two full cycles have no entry in the list; the baseline passed for them is
// BM_PugixmlParseAndSave.
int main(int argc, char** argv) {
  // The halves are measured against pugixml's own halves.
  return benchproject::RunWithRatios(argc, argv, "BM_PugixmlParseAndSave",
                                     {{"BM_PugixmlParseOnly", "BM_PugixmlParseOnly"},
                                      {"BM_PugixmlSaveOnly", "BM_PugixmlSaveOnly"},
                                      {"BM_XmlDocumentLoadOnly", "BM_PugixmlParseOnly"},
                                      {"BM_ReadAllRegionsOnly", "BM_PugixmlParseOnly"},
                                      {"BM_XmlDocumentSaveOnly", "BM_PugixmlSaveOnly"}});
}
