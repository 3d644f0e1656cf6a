// Overlay operations on a large project document (5,000 overlays of every
// kind and 300 regions): a change written to the file against a bare pugixml
// parse and durable save of the same file (temporary file, fdatasync, rename,
// as ours); the list of names read from the file against a bare pugixml load
// that reads the same fields into the same entries. The runs are
// interleaved; the table at the end gives the ratios of the median wall times.
//
//   build/bench/OverlayBench --benchmark_min_time=1

#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>

#include "BenchProject.h"
#include "BenchOverlays.h"

namespace {

using namespace overlaytest;

// project.xml with 300 regions and 5,000 overlays, the kinds interleaved.
QByteArray BuildDocument() {
  TXmlDocument doc;
  benchproject::BuildProject(doc, 300);
  benchoverlays::AppendOverlayMix(doc, 5000);
  return doc.ToText();
}

const benchproject::TDocumentCopies& Fixture() {
  static const benchproject::TDocumentCopies copies(BuildDocument());
  return copies;
}

void BM_BarePugixmlLoadSave(benchmark::State& state) { benchproject::RunBareLoadSave(state, Fixture()); }
BENCHMARK(BM_BarePugixmlLoadSave)->Unit(benchmark::kMillisecond);

void BM_ChangeOneOverlayInFile(benchmark::State& state) {
  const QString path = Fixture().Fresh("change.xml");
  TOverlayPoint point = Point(QStringLiteral("Changed"), QStringLiteral("tooltip"));
  point.Id = QStringLiteral("250");
  for (auto _ : state) {
    if (OverlayChangeInFile(path, point) != TOverlayFileResult::Saved) state.SkipWithError("change failed");
  }
  state.SetBytesProcessed(state.iterations() * Fixture().Text().size());
}
BENCHMARK(BM_ChangeOneOverlayInFile)->Unit(benchmark::kMillisecond);

void BM_BareListFromFile(benchmark::State& state) {
  const QByteArray path = QFile::encodeName(Fixture().Fresh("barelist.xml"));
  for (auto _ : state) {
    const std::vector<TOverlayListEntry> entries = benchoverlays::BareOverlayList(path.constData());
    if (entries.size() != 5000) state.SkipWithError("wrong count");
  }
}
BENCHMARK(BM_BareListFromFile)->Unit(benchmark::kMillisecond);

void BM_ListAllNamesFromFile(benchmark::State& state) {
  const QString path = Fixture().Fresh("list.xml");
  std::vector<TOverlayListEntry> entries;
  for (auto _ : state) {
    OverlayListFile(path, entries);
    if (entries.size() != 5000) state.SkipWithError("wrong count");
  }
}
BENCHMARK(BM_ListAllNamesFromFile)->Unit(benchmark::kMillisecond);

void BM_ListAllNamesLoaded(benchmark::State& state) {
  TXmlDocument doc;
  doc.LoadText(Fixture().Text());
  for (auto _ : state) benchmark::DoNotOptimize(OverlayListAll(doc));
}
BENCHMARK(BM_ListAllNamesLoaded)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // The list from memory has no bare counterpart: it is the list's own share.
  return benchproject::RunWithRatios(argc, argv, std::string(),
                                     {{"BM_ChangeOneOverlayInFile", "BM_BarePugixmlLoadSave"},
                                      {"BM_ListAllNamesFromFile", "BM_BareListFromFile"}});
}
