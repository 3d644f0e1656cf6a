// The document tree beside a published document: the published world's
// project document (2,000 placemarks, about 24,000 elements) read into a
// TXmlDocument and its tree written as JSON, the time publishing adds.
//
// build/bench/XmlTreeJsonBench

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QTemporaryDir>

#include <cstdio>

#include "PublishedWorld.h"
#include "core/xml/XmlDocument.h"
#include "core/xml/XmlTreeJson.h"

namespace {

// The published world's document, written once per run of the program.
const QByteArray& PublishedDocument() {
  static const QByteArray text = [] {
    QTemporaryDir scratch;
    const publishedworld::TPublishedWorld world = publishedworld::WritePublishedWorld(
        scratch.path() + "/published", QStringLiteral(OLVANTA_STAGE_DIR "/"), scratch.path(), 2000);
    if (!world.Error.isEmpty()) std::fprintf(stderr, "%s\n", qPrintable(world.Error));
    return publishedworld::ReadAll(world.Folder + "/olvanta/" + QString(world.PlayerPage).replace(".htm", ".xml"));
  }();
  return text;
}

void BM_XmlTreeJson(benchmark::State& state) {
  TXmlDocument doc;
  if (!doc.LoadText(PublishedDocument())) {
    state.SkipWithError("the published document was not written");
    return;
  }
  qsizetype size = 0;
  for (auto _ : state) {
    const QByteArray json = XmlTreeJson(doc);
    size = json.size();
    benchmark::DoNotOptimize(json.constData());
  }
  state.counters["xml_bytes"] = double(PublishedDocument().size());
  state.counters["json_bytes"] = double(size);
  if (!size) state.SkipWithError("no tree written");
}
BENCHMARK(BM_XmlTreeJson)->Unit(benchmark::kMillisecond);

// The load the tree is written from, for scale.
void BM_LoadPublishedDocument(benchmark::State& state) {
  for (auto _ : state) {
    TXmlDocument doc;
    benchmark::DoNotOptimize(doc.LoadText(PublishedDocument()));
  }
}
BENCHMARK(BM_LoadPublishedDocument)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
