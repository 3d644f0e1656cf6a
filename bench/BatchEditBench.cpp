// The batch edit of a selection: one colour set on 5,000 selected lines of a
// project document (one load, one pass, one save) against a bare pugixml
// load and save of the same file. Both are timed in each iteration, on a
// busy machine the fastest of each is the figure; counter "ratio" is batch
// over bare. With 1,000 lines selected out of the same 5,000 the ratio must
// not be higher: the lookup does not scan the document once per line.
//
//   build/bench/BatchEditBench

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>


#include <algorithm>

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

void BM_BatchColorAgainstBareLoadSave(benchmark::State& state) {
  QTemporaryDir dir;
  const QString path = dir.path() + QStringLiteral("/project.xml");
  const QString barePath = dir.path() + QStringLiteral("/bare.xml");
  const QByteArray text = BuildDocument();
  for (const QString& p : {path, barePath}) {
    QFile f(p);
    f.open(QIODevice::WriteOnly);
    f.write(text);
  }
  const QByteArray bare = QFile::encodeName(barePath);
  std::vector<TOverlayRef> refs;
  const int selected = int(state.range(0));
  for (int i = 1; i <= selected; ++i) refs.push_back({TOverlayKind::Line, QString::number(i * (kLines / selected)), {}});
  const TBatchMenuItem* color = BatchCommandNamed(QStringLiteral("miLineColor"));
  double fastestBatch = 1e30;
  double fastestBare = 1e30;
  bool red = false;
  for (auto _ : state) {
    QElapsedTimer timer;
    timer.start();
    benchproject::BarePugixmlLoadSave(bare.constData());
    fastestBare = std::min(fastestBare, timer.nsecsElapsed() / 1e6);
    red = !red;
    timer.restart();
    const TOverlayFileResult result =
        OverlayBatchSetInFile(path, refs, color->Field, BatchColorValue(red ? Qt::red : Qt::blue));
    const double ms = timer.nsecsElapsed() / 1e6;
    if (result != TOverlayFileResult::Saved) state.SkipWithError("batch not saved");
    fastestBatch = std::min(fastestBatch, ms);
    state.SetIterationTime(ms / 1000);
  }
  state.counters["bare_ms"] = fastestBare;
  state.counters["batch_ms"] = fastestBatch;
  state.counters["ratio"] = fastestBatch / fastestBare;
  state.counters["file_kB"] = text.size() / 1024.0;
}
BENCHMARK(BM_BatchColorAgainstBareLoadSave)
    ->Arg(5000)
    ->Arg(1000)
    ->ArgNames({"selected"})
    ->UseManualTime()
    ->Iterations(30)
    ->Unit(benchmark::kMillisecond);

// The pass alone on a loaded document: the root indexed once, then each
// selected line set.
void BM_BatchPassOnly(benchmark::State& state) {
  TXmlDocument doc;
  doc.LoadText(BuildDocument());
  std::vector<TOverlayRef> refs;
  for (int i = 1; i <= kLines; ++i) refs.push_back({TOverlayKind::Line, QString::number(i), {}});
  for (auto _ : state)
    if (OverlayBatchSet(doc, refs, TOverlayBatchField::Color, QStringLiteral("FF0000")) != kLines)
      state.SkipWithError("lines missing");
}
BENCHMARK(BM_BatchPassOnly)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return benchproject::RunWithSteadyHeap(argc, argv); }
