// The overlay editor's list commands on 1,000 to 40,000 overlays, each
// against a bare program at the same size, measured like the commands; the
// runs are interleaved, and the table at the end gives the ratios of the
// median wall times, which must not grow with the count:
// - Delete All in the core (one load, one pass, one save) and through the
//   window (with the list rebuilt and the edit panel restarted), against a
//   bare pugixml load and durable save of the same file (temporary file,
//   fdatasync, rename, as ours);
// - the list rebuild in the core (one load, grouped and sorted) and through
//   the window (the hidden lists and the visible list filled), against a bare
//   pugixml load that reads the same fields into the same entries, sorted by
//   the same sort.
// Run: QT_QPA_PLATFORM=offscreen build/bench/OverlayEditorBench
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QListWidget>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "BenchProject.h"
#include "core/base/UiSeam.h"
#include "BenchOverlays.h"
#include "core/overlays/OverlayItemList.h"
#include "overlays/uAdvancedFunction.h"
#include "platform/ui/MapScheme.h"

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
  explicit TFixture(int count) : text(BuildDocument(count)), path(dir.path() + QStringLiteral("/project.xml")) {
    Restore();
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

// The counts of overlays of every benchmark.
constexpr int kCounts[] = {1000, 10000, 20000, 40000};
void Sizes(benchmark::internal::Benchmark* b) {
  for (const int count : kCounts) b->Arg(count);
}

// The time per overlay of a benchmark of `count` overlays, beside its time.
void PerItem(benchmark::State& state) {
  state.counters["per_item"] =
      benchmark::Counter(double(state.range(0)), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Times `run` after `prepare` (untimed).
template <class Prepare, class Run>
void Measure(benchmark::State& state, Prepare prepare, Run run) {
  for (auto _ : state) {
    prepare();
    QElapsedTimer timer;
    timer.start();
    run();
    state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
  }
}

// The baseline of each size: a bare load and durable save of the same file.
void BM_BareLoadSave(benchmark::State& state) {
  const TFixture& f = Fixture(int(state.range(0)));
  f.Restore();
  const QByteArray native = QFile::encodeName(f.path);
  Measure(state, [] {}, [&] {
    if (!benchproject::BarePugixmlLoadSave(native.constData())) state.SkipWithError("bare save failed");
  });
}
BENCHMARK(BM_BareLoadSave)->Apply(Sizes)->UseManualTime()->Unit(benchmark::kMillisecond);

// The baseline of the list rebuilds: the same fields read bare and sorted.
void BM_BareList(benchmark::State& state) {
  const TFixture& f = Fixture(int(state.range(0)));
  f.Restore();
  const QByteArray native = QFile::encodeName(f.path);
  Measure(state, [] {}, [&] {
    std::vector<TOverlayListEntry> entries = benchoverlays::BareOverlayList(native.constData());
    SortOverlayItems(entries, true);
    if (int(entries.size()) != state.range(0)) state.SkipWithError("wrong count");
  });
  PerItem(state);
}
BENCHMARK(BM_BareList)->Apply(Sizes)->UseManualTime()->Unit(benchmark::kMillisecond);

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
  Measure(state, [&] { f.Restore(); }, [&] {
    if (OverlayDeleteFromFile(f.path, refs) != TOverlayFileResult::Saved) state.SkipWithError("delete failed");
  });
}
BENCHMARK(BM_DeleteAllCore)->Apply(Sizes)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_ListRebuildCore(benchmark::State& state) {
  const TFixture& f = Fixture(int(state.range(0)));
  f.Restore();
  std::vector<TOverlayListEntry> entries;
  Measure(state, [] {}, [&] {
    OverlayItemsOfFile(f.path, true, entries);
    if (int(entries.size()) != state.range(0)) state.SkipWithError("wrong count");
  });
  PerItem(state);
}
BENCHMARK(BM_ListRebuildCore)->Apply(Sizes)->UseManualTime()->Unit(benchmark::kMillisecond);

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
  Measure(state, [] {}, [&] {
    editor.RefreshItemLists();
    if (editor.listboxAll->count() != state.range(0)) state.SkipWithError("wrong count");
  });
  PerItem(state);
}
BENCHMARK(BM_ListRebuildWindow)->Apply(Sizes)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_DeleteAllWindow(benchmark::State& state) {
  const TFixture& f = Fixture(int(state.range(0)));
  TfrmAdvancedFunction& editor = Editor(f);
  TYes yes;
  SetUi(&yes);
  Measure(state, [&] {
    f.Restore();
    editor.RefreshItemLists();
  }, [&] {
    editor.lbQuickDeleteAllClick();
    if (editor.listboxAll->count() != 0) state.SkipWithError("not deleted");
  });
  SetUi(nullptr);
}
BENCHMARK(BM_DeleteAllWindow)->Apply(Sizes)->UseManualTime()->Unit(benchmark::kMillisecond);

// The growth of the time per overlay of a list rebuild from the smallest count
// to the largest (1: flat).
void PrintPerItemGrowth(const benchsupport::TMedianReporter& reporter) {
  const std::string first = std::to_string(kCounts[0]);
  const std::string last = std::to_string(kCounts[std::size(kCounts) - 1]);
  std::printf("\nTime per overlay, %s against %s overlays (medians of wall time):\n", last.c_str(), first.c_str());
  for (const char* name : {"BM_ListRebuildCore", "BM_ListRebuildWindow", "BM_BareList"}) {
    const double small = reporter.Median(name, first) / kCounts[0];
    const double large = reporter.Median(name, last) / kCounts[std::size(kCounts) - 1];
    if (small > 0 && large > 0)
      std::printf("  %-22s %.2f us -> %.2f us: %.2fx\n", name, small * 1e6, large * 1e6, large / small);
  }
}

}  // namespace

int main(int argc, char** argv) {
  RegisterMapScheme();
  QApplication app(argc, argv);
  return benchproject::RunWithRatios(argc, argv, "BM_BareLoadSave",
                                     {{"BM_ListRebuildCore", "BM_BareList"},
                                      {"BM_ListRebuildWindow", "BM_BareList"},
                                      {"BM_BareList", ""}},
                                     1.5, PrintPerItemGrowth);
}
