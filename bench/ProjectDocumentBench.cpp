// Cost of one read or write cycle of a large project document, against a bare
// pugixml parse and save of the same file.

#include <benchmark/benchmark.h>

#include <QFileInfo>
#include <QTemporaryDir>

#include <pugixml.hpp>

#include <algorithm>
#include <vector>

#include "core/NewModuleConfig.h"
#include "core/ProjectRoot.h"
#include "core/TLandData.h"
#include "core/THtmlData.h"
#include "core/XmlDocument.h"

namespace {

constexpr int kRegions = 300;
constexpr int kOverlays = 5000;

// A project with 300 regions and 5,000 placemarks, written once per run.
class TProjectFile {
 public:
  TProjectFile() {
    path_ = dir_.path() + QStringLiteral("/project.xml");
    TXmlDocument doc;
    CreateProjectRoot(doc, QStringLiteral("map.swf"));
    CreateModuleConfig(AppendModuleElement(doc, QStringLiteral("modules/standard.swf")), {}, {}, {}, false);
    std::vector<TLandData> lands;
    for (int i = 0; i < kRegions; ++i)
      lands.push_back({QStringLiteral("R%1").arg(i), QStringLiteral("Region %1").arg(i),
                       QStringLiteral("http://example.com/r%1").arg(i), "B6DEFC", "FF0000", "_blank",
                       QString::number(i), QString::number(i % 7 + 1)});
    CreateLandNodes(doc.Root(), lands);
    WriteHtmlData(doc, THtmlData(), false);
    for (int i = 1; i <= kOverlays; ++i) {
      pugi::xml_node point = doc.Root().append_child("point");
      XmlSetAttr(point, "id", QString::number(i));
      XmlSetAttr(point, "x", QString::number(i % 640) + QStringLiteral(".25"));
      XmlSetAttr(point, "y", QString::number(i % 480) + QStringLiteral(".5"));
      const struct {
        const char* id;
        QString value;
      } items[] = {{"name", QStringLiteral("Place %1").arg(i)},
                   {"pointtype", QStringLiteral("icons/default/pin.png")},
                   {"tooltip", QStringLiteral("<b>Place</b> & more %1").arg(i)}};
      for (const auto& item : items) {
        pugi::xml_node data = point.append_child("data");
        data.append_attribute("id") = item.id;
        XmlSetCData(data, item.value);
      }
    }
    doc.Save(path_);
  }
  const QString& Path() const { return path_; }
  std::string NativePath() const { return path_.toStdString(); }

 private:
  QTemporaryDir dir_;
  QString path_;
};

// The machine may be busy; the fastest run of a repetition is the steadiest figure.
double Fastest(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }

const TProjectFile& File() {
  static const TProjectFile file;
  return file;
}

void BM_PugixmlParseAndSave(benchmark::State& state) {
  const std::string path = File().NativePath();
  for (auto _ : state) {
    pugi::xml_document doc;
    benchmark::DoNotOptimize(doc.load_file(path.c_str()));
    doc.save_file(path.c_str(), "", pugi::format_raw | pugi::format_no_declaration);
  }
  state.counters["file_kB"] = double(QFileInfo(File().Path()).size()) / 1024.0;
}
BENCHMARK(BM_PugixmlParseAndSave)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", Fastest);

void BM_LoadReadAllRegionsSave(benchmark::State& state) {
  const QString& path = File().Path();
  for (auto _ : state) {
    TXmlDocument doc;
    doc.Load(path);
    const std::vector<TLandData> lands = ReadAllLands(doc.Root());
    if (lands.size() != size_t(kRegions)) state.SkipWithError("regions missing");
    doc.Save(path);
  }
}
BENCHMARK(BM_LoadReadAllRegionsSave)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", Fastest);

void BM_ChangeOneRegion(benchmark::State& state) {
  const QString& path = File().Path();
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
  for (auto _ : state) benchmark::DoNotOptimize(ReadAllLands(doc.Root()));
}
BENCHMARK(BM_ReadAllRegionsOnly)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", Fastest);

void BM_PugixmlSaveOnly(benchmark::State& state) {
  const std::string path = File().NativePath();
  pugi::xml_document doc;
  doc.load_file(path.c_str());
  for (auto _ : state) doc.save_file(path.c_str(), "", pugi::format_raw | pugi::format_no_declaration);
}
BENCHMARK(BM_PugixmlSaveOnly)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", Fastest);

void BM_XmlDocumentSaveOnly(benchmark::State& state) {
  TXmlDocument doc;
  doc.Load(File().Path());
  for (auto _ : state) benchmark::DoNotOptimize(doc.Save(File().Path()));
}
BENCHMARK(BM_XmlDocumentSaveOnly)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", Fastest);

}  // namespace

BENCHMARK_MAIN();
