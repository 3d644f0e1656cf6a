// The batch edit of a selection: one colour set on every line of project
// documents of 1,000, 5,000, 10,000 and 30,000 lines (one load, one pass, one
// save), against a bare durable edit that makes the same change: pugixml
// load, the lines indexed by id once, each selected line's `linepara` colour
// set, durable save. The table at the end gives the ratio of the median wall
// times. With 1,000 of the 5,000 lines selected the figure must not be
// higher: the lookup does not scan the document once per selected line.
//
//   build/bench/BatchEditBench

#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>

#include <map>
#include <memory>
#include <string_view>
#include <unordered_map>

#include "BenchProject.h"
#include "core/overlays/BatchEdit.h"

namespace {

QByteArray BuildDocument(int lines) {
  TXmlDocument doc;
  benchproject::BuildProject(doc, 300);
  for (int i = 1; i <= lines; ++i) {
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

// The document of `lines` lines.
const benchproject::TDocumentCopies& Fixture(int lines) {
  static std::map<int, std::unique_ptr<benchproject::TDocumentCopies>> copies;
  auto& made = copies[lines];
  if (!made) made = std::make_unique<benchproject::TDocumentCopies>(BuildDocument(lines));
  return *made;
}

int Lines(const benchmark::State& state) { return int(state.range(0)); }
int Selected(const benchmark::State& state) { return int(state.range(1)); }

// The ids of the selected lines, spread over the document.
QStringList SelectedIds(const benchmark::State& state) {
  QStringList ids;
  for (int i = 1; i <= Selected(state); ++i) ids << QString::number(i * (Lines(state) / Selected(state)));
  return ids;
}

void Label(benchmark::State& state) {
  state.SetLabel(std::to_string(Selected(state)) + " of " + std::to_string(Lines(state)));
}

void BM_BarePugixmlLoadSave(benchmark::State& state) { benchproject::RunBareLoadSave(state, Fixture(Lines(state))); }

// The same colour set bare, as the batch writes it ("FF0000", "0000FF").
void BM_BareBatchColor(benchmark::State& state) {
  const QByteArray path = QFile::encodeName(Fixture(Lines(state)).Fresh("bare.xml"));
  const QStringList ids = SelectedIds(state);
  bool red = false;
  for (auto _ : state) {
    red = !red;
    const QByteArray color = BatchColorValue(red ? Qt::red : Qt::blue).toUtf8();
    pugi::xml_document doc;
    doc.load_file(path.constData());
    std::unordered_map<std::string_view, pugi::xml_node> lines;
    const pugi::xml_node root = doc.document_element();
    for (pugi::xml_node line = root.child("line"); line; line = line.next_sibling("line"))
      lines.emplace(line.attribute("id").value(), line);
    for (const QString& id : ids) {
      const QByteArray key = id.toUtf8();
      const auto found = lines.find(std::string_view(key.constData(), size_t(key.size())));
      if (found == lines.end()) continue;
      found->second.find_child_by_attribute("data", "id", "linepara").attribute("color").set_value(color.constData());
    }
    if (!benchproject::DurableSave(doc, path.constData())) state.SkipWithError("not saved");
  }
  Label(state);
}

// "Color..." on the selected lines, as the menu command writes it.
void BM_BatchColor(benchmark::State& state) {
  const QString path = Fixture(Lines(state)).Fresh("batch.xml");
  std::vector<TOverlayRef> refs;
  for (const QString& id : SelectedIds(state)) refs.push_back({TOverlayKind::Line, id, {}});
  const TBatchMenuItem* color = BatchCommandNamed(QStringLiteral("miLineColor"));
  bool red = false;
  for (auto _ : state) {
    red = !red;
    if (OverlayBatchSetInFile(path, refs, color->Field, BatchColorValue(red ? Qt::red : Qt::blue)) !=
        TOverlayFileResult::Saved)
      state.SkipWithError("batch not saved");
  }
  Label(state);
}

// The pass alone on a loaded document of 5,000 lines: the root indexed once,
// then each line set.
void BM_BatchPassOnly(benchmark::State& state) {
  constexpr int kLines = 5000;
  TXmlDocument doc;
  doc.LoadText(Fixture(kLines).Text());
  std::vector<TOverlayRef> refs;
  for (int i = 1; i <= kLines; ++i) refs.push_back({TOverlayKind::Line, QString::number(i), {}});
  for (auto _ : state)
    if (OverlayBatchSet(doc, refs, TOverlayBatchField::Color, QStringLiteral("FF0000")) != kLines)
      state.SkipWithError("lines missing");
}

void Sizes(benchmark::internal::Benchmark* b) {
  for (int lines : {1000, 5000, 10000, 30000}) b->Args({lines, lines});
  b->Args({5000, 1000});
  b->Unit(benchmark::kMillisecond)->ComputeStatistics("min", benchproject::Fastest);
}
BENCHMARK(BM_BarePugixmlLoadSave)->Apply(Sizes);
BENCHMARK(BM_BareBatchColor)->Apply(Sizes);
BENCHMARK(BM_BatchColor)->Apply(Sizes);
BENCHMARK(BM_BatchPassOnly)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", benchproject::Fastest);

}  // namespace

int main(int argc, char** argv) {
  return benchproject::RunWithRatios(argc, argv, "BM_BarePugixmlLoadSave", {{"BM_BatchColor", "BM_BareBatchColor"}});
}
