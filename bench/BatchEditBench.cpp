// The batch edit of a selection: one colour set on the 5,000 selected lines
// of a project document (one load, one pass, one save) against a bare pugixml
// load and durable save of the same file; the table at the end gives the
// ratio of the median wall times. With
// 1,000 of the 5,000 lines selected the figure must not be higher: the lookup
// does not scan the document once per selected line.
//
//   build/bench/BatchEditBench

#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>

#include "BenchProject.h"
#include "core/overlays/BatchEdit.h"

namespace {

constexpr int kLines = 5000;

QByteArray BuildDocument() {
  TXmlDocument doc;
  benchproject::BuildProject(doc, 300);
  for (int i = 1; i <= kLines; ++i) {
    TOverlayLine line;
    line.Id = QString::number(i);
    line.Name = QStringLiteral("Line %1 & <more>").arg(i);
    line.From = {QString::number(i % 800) + QStringLiteral(".25"), QStringLiteral("20.00"), QStringLiteral("filltri"),
                 QStringLiteral("10")};
    line.To = {QStringLiteral("400.00"), QString::number(i % 386) + QStringLiteral(".50"), QStringLiteral("none"),
               QStringLiteral("0")};
    line.Para = {QStringLiteral("4"), QStringLiteral("8"), QStringLiteral("336699"), QStringLiteral("2"),
                 QStringLiteral("80")};
    line.Tooltip = QStringLiteral("<b>Line</b> %1").arg(i);
    OverlayAppend(doc.Root(), line, TOverlayIndent::Editor());
  }
  return doc.ToText();
}

const benchproject::TDocumentCopies& Fixture() {
  static const benchproject::TDocumentCopies copies(BuildDocument());
  return copies;
}

void BM_BarePugixmlLoadSave(benchmark::State& state) { benchproject::RunBareLoadSave(state, Fixture()); }
BENCHMARK(BM_BarePugixmlLoadSave)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", benchproject::Fastest);

// "Color..." on the selected lines, as the menu command writes it.
void BM_BatchColor(benchmark::State& state) {
  const QString path = Fixture().Fresh("batch.xml");
  const int selected = int(state.range(0));
  std::vector<TOverlayRef> refs;
  for (int i = 1; i <= selected; ++i) refs.push_back({TOverlayKind::Line, QString::number(i * (kLines / selected)), {}});
  const TBatchMenuItem* color = BatchCommandNamed(QStringLiteral("miLineColor"));
  bool red = false;
  for (auto _ : state) {
    red = !red;
    if (OverlayBatchSetInFile(path, refs, color->Field, BatchColorValue(red ? Qt::red : Qt::blue)) !=
        TOverlayFileResult::Saved)
      state.SkipWithError("batch not saved");
  }
  state.SetLabel(std::to_string(selected) + " selected");
}
BENCHMARK(BM_BatchColor)->Arg(5000)->Arg(1000)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", benchproject::Fastest);

// The pass alone on a loaded document: the root indexed once, then each
// selected line set.
void BM_BatchPassOnly(benchmark::State& state) {
  TXmlDocument doc;
  doc.LoadText(Fixture().Text());
  std::vector<TOverlayRef> refs;
  for (int i = 1; i <= kLines; ++i) refs.push_back({TOverlayKind::Line, QString::number(i), {}});
  for (auto _ : state)
    if (OverlayBatchSet(doc, refs, TOverlayBatchField::Color, QStringLiteral("FF0000")) != kLines)
      state.SkipWithError("lines missing");
}
BENCHMARK(BM_BatchPassOnly)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", benchproject::Fastest);

}  // namespace

int main(int argc, char** argv) {
  benchproject::KeepHeapSteady();
  return benchproject::RunWithRatios(argc, argv, "BM_BarePugixmlLoadSave");
}
