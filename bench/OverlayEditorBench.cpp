// The overlay editor's list commands on 1,000, 5,000 and 10,000 overlays, each against
// a bare pugixml load and save of the same file (counter "ratio": the
// command's time over the bare one; it must not grow with the count):
// - Delete All in the core (one load, one pass, one save) and through the
//   window (with the list rebuilt and the edit panel restarted);
// - the list rebuild in the core (one load, grouped and sorted) and through
//   the window (the hidden lists and the visible list filled).
// Run: QT_QPA_PLATFORM=offscreen build/bench/OverlayEditorBench
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QListWidget>
#include <QTemporaryDir>

#include "BenchProject.h"
#include "core/base/UiSeam.h"
#include "BenchOverlays.h"
#include "core/overlays/OverlayItemList.h"
#include "overlays/uAdvancedFunction.h"

namespace {

// A project without regions and `count` overlays, the kinds interleaved, so
// that the file grows with the count alone.
QByteArray BuildDocument(int count) {
  TXmlDocument doc;
  benchproject::BuildProject(doc, 0);
  benchoverlays::AppendOverlayMix(doc, count);
  return doc.ToText();
}

struct TFixture {
  QTemporaryDir dir;
  QByteArray text;
  QString path;
  double bareSeconds = 0;  // fastest bare load and save of the file
  explicit TFixture(int count) : text(BuildDocument(count)), path(dir.path() + QStringLiteral("/project.xml")) {
    Restore();
    std::vector<double> runs;
    const QByteArray native = QFile::encodeName(path);
    for (int i = 0; i < 15; ++i) {
      QElapsedTimer timer;
      timer.start();
      benchproject::BarePugixmlLoadSave(native.constData());
      runs.push_back(double(timer.nsecsElapsed()) / 1e9);
    }
    bareSeconds = benchproject::Fastest(runs);
  }
  void Restore() const {
    QFile f(path);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(text);
  }
};

const TFixture& Fixture(int count) {
  static std::map<int, std::unique_ptr<TFixture>> fixtures;
  auto& f = fixtures[count];
  if (!f) f = std::make_unique<TFixture>(count);
  return *f;
}

// Every Delete All answers Yes.
class TYes : public TUiSeam {
 public:
  TModalResult MessageDlg(const QString&, TMsgDlgType, TMsgDlgButtons, const QString&) override { return mrYes; }
  TFileDialogResult FileDialog(const TFileDialogRequest&) override { return {}; }
  bool ColorDialog(QColor&) override { return false; }
  bool FontDialog(QFont&, QColor&) override { return false; }
  bool OpenUrl(const QString&) override { return true; }
};

// Times `run` (after `prepare`, untimed) and reports it against the bare
// load and save of the same file.
template <class Prepare, class Run>
void Measure(benchmark::State& state, const TFixture& f, Prepare prepare, Run run) {
  std::vector<double> runs;
  for (auto _ : state) {
    prepare();
    QElapsedTimer timer;
    timer.start();
    run();
    const double seconds = double(timer.nsecsElapsed()) / 1e9;
    runs.push_back(seconds);
    state.SetIterationTime(seconds);
  }
  state.counters["ratio"] = benchproject::Fastest(runs) / f.bareSeconds;
  state.counters["bare_ms"] = f.bareSeconds * 1e3;
}

std::vector<TOverlayRef> AllRefs(const TFixture& f) {
  std::vector<TOverlayListEntry> entries;
  OverlayItemsOfFile(f.path, false, entries);
  std::vector<TOverlayRef> refs;
  for (const TOverlayListEntry& e : entries) refs.push_back({e.Kind, e.Id, e.RegionType});
  return refs;
}

void BM_DeleteAllCore(benchmark::State& state) {
  const TFixture& f = Fixture(int(state.range(0)));
  f.Restore();
  const std::vector<TOverlayRef> refs = AllRefs(f);
  Measure(state, f, [&] { f.Restore(); }, [&] {
    if (OverlayDeleteFromFile(f.path, refs) != TOverlayFileResult::Saved) state.SkipWithError("delete failed");
  });
}
BENCHMARK(BM_DeleteAllCore)->Arg(1000)->Arg(5000)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_ListRebuildCore(benchmark::State& state) {
  const TFixture& f = Fixture(int(state.range(0)));
  f.Restore();
  std::vector<TOverlayListEntry> entries;
  Measure(state, f, [] {}, [&] {
    OverlayItemsOfFile(f.path, true, entries);
    if (int(entries.size()) != state.range(0)) state.SkipWithError("wrong count");
  });
}
BENCHMARK(BM_ListRebuildCore)->Arg(1000)->Arg(5000)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond);

// The editor window on the file (no pages, no player: the list commands only).
TfrmAdvancedFunction& Editor(const TFixture& f) {
  static TOverlayPageRegistry none;
  static std::unique_ptr<TfrmAdvancedFunction> editor;
  if (!editor) editor = std::make_unique<TfrmAdvancedFunction>(nullptr, none);
  editor->ProjectXmlPath = f.path;
  editor->LoaderPath = f.path + QStringLiteral(".none");
  return *editor;
}

void BM_ListRebuildWindow(benchmark::State& state) {
  const TFixture& f = Fixture(int(state.range(0)));
  f.Restore();
  TfrmAdvancedFunction& editor = Editor(f);
  Measure(state, f, [] {}, [&] {
    editor.RefreshItemLists();
    if (editor.listboxAll->count() != state.range(0)) state.SkipWithError("wrong count");
  });
}
BENCHMARK(BM_ListRebuildWindow)->Arg(1000)->Arg(5000)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_DeleteAllWindow(benchmark::State& state) {
  const TFixture& f = Fixture(int(state.range(0)));
  TfrmAdvancedFunction& editor = Editor(f);
  TYes yes;
  SetUi(&yes);
  Measure(state, f, [&] {
    f.Restore();
    editor.RefreshItemLists();
  }, [&] {
    editor.lbQuickDeleteAllClick();
    if (editor.listboxAll->count() != 0) state.SkipWithError("not deleted");
  });
  SetUi(nullptr);
}
BENCHMARK(BM_DeleteAllWindow)->Arg(1000)->Arg(5000)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchproject::KeepHeapSteady();
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
