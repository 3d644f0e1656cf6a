// The overlay editor's list commands on 1,000 to 40,000 overlays, each
// against a bare program at the same size, measured like the commands; the
// runs are interleaved, and the table at the end gives the ratios of the
// median wall times, which must not grow with the count:
// - Delete All in the core (one load, one pass, one save) and through the
//   window (with the list rebuilt and the edit panel restarted), against a
//   bare pugixml load that removes the same elements (each with the blank
//   beside it) and saves durably (temporary file, fdatasync, rename, as
//   ours); a line after the table says whether it writes the same bytes as
//   the command at every size;
// - the list rebuild in the core (one load, grouped and sorted) and through
//   the window (the hidden lists and the visible list filled), against a bare
//   pugixml load that reads the same fields into the same entries, sorted by
//   the same sort.
// After the table: the wall time per overlay of each list rebuild, the bare
// list and a bare load alone (for scale) at 1,000 and 40,000 overlays and its
// growth, then the instructions per overlay of the same at both counts (see
// InstructionCounts.h; `--instructions=false` leaves them out).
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
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "BenchProject.h"
#include "InstructionCounts.h"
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

std::vector<TOverlayRef> AllRefs(const TFixture& f) {
  std::vector<TOverlayListEntry> entries;
  OverlayItemsOfFile(f.path, false, entries);
  std::vector<TOverlayRef> refs;
  for (const TOverlayListEntry& e : entries) refs.push_back({e.Kind, e.Id, e.RegionType});
  return refs;
}

// Delete All bare: a pugixml load, each ref taking out the first element not
// yet taken of its element name, region type (regions only) and id, with one
// blank beside it (the one before, else the one after unless it closes the
// root), and a durable save.
bool BareDeleteAll(const char* path, const std::vector<TOverlayRef>& refs) {
  pugi::xml_document doc;
  if (!doc.load_file(path)) return false;
  pugi::xml_node root = doc.document_element();
  std::unordered_map<std::string, int> wanted;
  wanted.reserve(refs.size());
  std::string key;
  for (const TOverlayRef& ref : refs) {
    key = OverlayElementName(ref.Kind);
    key += '\0';
    if (ref.Kind == TOverlayKind::Region) key += ref.RegionType.toStdString();
    key += '\0';
    key += ref.Id.toStdString();
    ++wanted[key];
  }
  const auto blank = [](pugi::xml_node n) {
    return n.type() == pugi::node_pcdata && std::strspn(n.value(), " \t\r\n") == std::strlen(n.value());
  };
  for (pugi::xml_node e = root.first_child(); e;) {
    pugi::xml_node next = e.next_sibling();
    if (blank(next)) next = next.next_sibling();
    if (e.type() == pugi::node_element) {
      key = e.name();
      key += '\0';
      if (std::strcmp(e.name(), "region") == 0) key += e.attribute("type").value();
      key += '\0';
      key += e.attribute("id").value();
      const auto it = wanted.find(key);
      if (it != wanted.end() && it->second > 0) {
        --it->second;
        const pugi::xml_node before = e.previous_sibling();
        const pugi::xml_node after = e.next_sibling();
        if (blank(before))
          root.remove_child(before);
        else if (blank(after) && after.next_sibling())
          root.remove_child(after);
        root.remove_child(e);
      }
    }
    e = next;
  }
  return benchproject::DurableSave(doc, path);
}

// Whether the bare Delete All writes the bytes the command writes, at every size.
bool BareDeleteWritesTheSame() {
  for (const int count : kCounts) {
    const TFixture& f = Fixture(count);
    const QString copy = f.dir.path() + QStringLiteral("/ours.xml");
    f.Restore();
    const std::vector<TOverlayRef> refs = AllRefs(f);
    if (OverlayDeleteFromFile(f.path, refs) != TOverlayFileResult::Saved) return false;
    QFile::remove(copy);
    if (!QFile::rename(f.path, copy)) return false;
    f.Restore();
    const bool deleted = BareDeleteAll(QFile::encodeName(f.path).constData(), refs);
    const bool same = deleted && benchproject::SameFile(copy, f.path);
    QFile::remove(copy);
    f.Restore();
    if (!same) return false;
  }
  return true;
}

// The baseline of Delete All: the same elements removed bare, on a fresh copy
// of the file each time.
void BM_BareDeleteAll(benchmark::State& state) {
  const TFixture& f = Fixture(int(state.range(0)));
  f.Restore();
  const std::vector<TOverlayRef> refs = AllRefs(f);
  const QByteArray native = QFile::encodeName(f.path);
  Measure(state, [&] { f.Restore(); }, [&] {
    if (!BareDeleteAll(native.constData(), refs)) state.SkipWithError("bare delete failed");
  });
}
BENCHMARK(BM_BareDeleteAll)->Apply(Sizes)->UseManualTime()->Unit(benchmark::kMillisecond);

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

// A bare load alone, for scale: its time per overlay grows with the document
// as the list rebuilds' do.
void BareLoadOnce(const char* path) {
  pugi::xml_document doc;
  benchmark::DoNotOptimize(doc.load_file(path));
}

void BM_BareLoad(benchmark::State& state) {
  const TFixture& f = Fixture(int(state.range(0)));
  f.Restore();
  const QByteArray native = QFile::encodeName(f.path);
  Measure(state, [] {}, [&] { BareLoadOnce(native.constData()); });
  PerItem(state);
}
BENCHMARK(BM_BareLoad)->Apply(Sizes)->UseManualTime()->Unit(benchmark::kMillisecond);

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
  for (const char* name : {"BM_ListRebuildCore", "BM_ListRebuildWindow", "BM_BareList", "BM_BareLoad"}) {
    const double small = reporter.Median(name, first) / kCounts[0];
    const double large = reporter.Median(name, last) / kCounts[std::size(kCounts) - 1];
    if (small > 0 && large > 0)
      std::printf("  %-22s %.2f us -> %.2f us: %.2fx\n", name, small * 1e6, large * 1e6, large / small);
  }
}

// The commands whose instructions per overlay are counted, and the bare
// programs beside them: the bare list and, for scale, a bare load alone.
std::vector<benchinstructions::TCounted> CountedCommands() {
  using benchinstructions::TRun;
  return {
      {"BM_ListRebuildCore",
       [](int count) -> TRun {
         const TFixture& f = Fixture(count);
         auto entries = std::make_shared<std::vector<TOverlayListEntry>>();
         return [&f, entries] { OverlayItemsOfFile(f.path, true, *entries); };
       },
       "BM_BareList"},
      {"BM_ListRebuildWindow",
       [](int count) -> TRun {
         TfrmAdvancedFunction* editor = &Editor(Fixture(count));
         return [editor] { editor->RefreshItemLists(); };
       },
       "BM_BareList"},
      {"BM_BareList",
       [](int count) -> TRun {
         const QByteArray native = QFile::encodeName(Fixture(count).path);
         return [native] {
           std::vector<TOverlayListEntry> entries = benchoverlays::BareOverlayList(native.constData());
           SortOverlayItems(entries, true);
           benchmark::DoNotOptimize(entries);
         };
       },
       ""},
      {"BM_BareLoad",
       [](int count) -> TRun {
         const QByteArray native = QFile::encodeName(Fixture(count).path);
         return [native] { BareLoadOnce(native.constData()); };
       },
       ""},
  };
}

}  // namespace

int main(int argc, char** argv) {
  RegisterMapScheme();
  QApplication app(argc, argv);
  benchinstructions::TInstructionCounts counts(CountedCommands(), kCounts[0], kCounts[std::size(kCounts) - 1],
                                               "overlay");
  if (const int status = counts.TakeOptions(argc, argv); status >= 0) return status;
  const bool same = BareDeleteWritesTheSame();
  return benchproject::RunWithRatios(argc, argv, "BM_BareDeleteAll",
                                     {{"BM_ListRebuildCore", "BM_BareList"},
                                      {"BM_ListRebuildWindow", "BM_BareList"},
                                      {"BM_BareList", ""},
                                      {"BM_BareLoad", ""}},
                                     1.5, [&](const benchsupport::TMedianReporter& reporter) {
                                       std::printf("The bare Delete All writes the file the command writes "
                                                   "at every size: %s\n", same ? "yes" : "NO");
                                       PrintPerItemGrowth(reporter);
                                       counts.Print();
                                     });
}
