// Cost of writing an edit through: one section commit on a 5 MB project
// document against a bare pugixml parse and durable save of the same file
// (temporary file, fdatasync, rename, as ours), and the
// colour of all 5,000 regions set in one pass.

#include <benchmark/benchmark.h>

#include <QFileInfo>

#include <pugixml.hpp>

#include <vector>

#include "BenchProject.h"
#include "core/base/uLibrary.h"
#include "core/document/MainState.h"
#include "core/document/THtmlData.h"
#include "core/document/TLandData.h"
#include "core/editing/SectionEditor.h"
#include "core/editing/SectionPreview.h"
#include "core/editing/SectionView.h"
#include "core/xml/ReindentXml.h"
#include "core/xml/XmlDocument.h"

namespace {

using namespace benchproject;

constexpr int kRegions = 5000;
constexpr qint64 kTargetBytes = 5 * 1024 * 1024;

// 5,000 regions, then placemarks until the file holds 5 MB.
const TProjectFile& File() {
  static const TProjectFile file([](TXmlDocument& doc) {
    BuildProject(doc, kRegions);
    for (int i = 1; doc.ToText().size() < kTargetBytes; ++i) {
      for (int n = 0; n < 1000; ++n, ++i)
        AppendCDataItem(AppendPoint(doc, i), "tooltip", QStringLiteral("<b>Place</b> & more %1").arg(i));
    }
  });
  return file;
}

class TBenchView : public ISectionView {
 public:
  bool CurrentLand(TLandData& land) const override {
    land = {"R2500", "Changed & <renamed>", "http://example.com/new", "112233", "445566", "_self", "42.5", "3"};
    return true;
  }
  TMapOptions CurrentMapOptions() const override { return TMapOptions(); }
  TZoomSetting CurrentZoom() const override { return TZoomSetting(); }
  TStandardTooltip CurrentTooltip() const override { return TStandardTooltip(); }
  THtmlData CurrentHtmlData() const override { return THtmlData(); }
  void ShowHtmlData(const THtmlData&) override {}
  bool AutoRefreshOn() const override { return true; }
};

class TBenchPreview : public ISectionPreview {
 public:
  void NavigatePreview(const QUrl&) override { ++navigations; }
  void RefreshPreview() override { ++refreshes; }
  int navigations = 0;
  int refreshes = 0;
};

struct TBenchEditor {
  TBenchEditor() { state.ProjectXmlPath = File().Path(); }
  TMainState state;
  TBenchView view;
  TBenchPreview preview;
  TSectionEditor editor{state, view, preview};
};

void BM_PugixmlParseAndSave(benchmark::State& state) {
  const std::string path = File().Path().toStdString();
  for (auto _ : state) {
    benchmark::DoNotOptimize(benchproject::BarePugixmlLoadSave(path.c_str()));
  }
  state.counters["file_kB"] = double(QFileInfo(File().Path()).size()) / 1024.0;
}
BENCHMARK(BM_PugixmlParseAndSave)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", Fastest);

// One commit: load, change the section, save atomically.
void BM_CommitSection(benchmark::State& state) {
  const auto section = TEditSection(state.range(0));
  TBenchEditor bench;
  bench.state.Loading = true;  // no preview page: the program folder is not there
  for (auto _ : state) {
    bench.editor.MarkEditPending(section);
    if (bench.editor.CommitSection(section) != TDocStatus::Ok) state.SkipWithError("commit failed");
  }
  state.SetLabel(SectionName(section).toStdString());
}
BENCHMARK(BM_CommitSection)
    ->Arg(int(TEditSection::Land))
    ->Arg(int(TEditSection::Module))
    ->Arg(int(TEditSection::HtmlData))
    ->Unit(benchmark::kMillisecond)
    ->ComputeStatistics("min", Fastest);

// Every region's colour in one pass, saved re-indented in one write.
void BM_SetAllLandsData(benchmark::State& state) {
  TBenchEditor bench;
  for (auto _ : state)
    if (bench.editor.SetAllLandsData(QStringLiteral("00FF00"), QStringLiteral("color")) != TDocStatus::Ok)
      state.SkipWithError("write failed");
  state.counters["regions"] = kRegions;
}
BENCHMARK(BM_SetAllLandsData)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", Fastest);

// The pass alone, on a document held in memory.
void BM_SetAllLandsDataPassOnly(benchmark::State& state) {
  TXmlDocument doc;
  doc.Load(File().Path());
  for (auto _ : state)
    if (SetAllLandsDataValue(doc.Root(), QStringLiteral("color"), QStringLiteral("0000FF")) != kRegions)
      state.SkipWithError("regions missing");
}
BENCHMARK(BM_SetAllLandsDataPassOnly)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", Fastest);

// The re-indent that SetAllLandsData runs on the saved text.
void BM_ReindentOnly(benchmark::State& state) {
  TXmlDocument doc;
  doc.Load(File().Path());
  const QByteArray text = doc.ToText();
  for (auto _ : state) benchmark::DoNotOptimize(ReindentXmlText(text));
}
BENCHMARK(BM_ReindentOnly)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", Fastest);

}  // namespace

int main(int argc, char** argv) {
  return benchproject::RunWithRatios(argc, argv, "BM_PugixmlParseAndSave");
}
