// "Add" of the major-city dialog with every world city ticked: the 396
// cities of the shipped catalog become placemarks in a project of 3,000
// regions and 2,000 placemarks, in one load and one save of the document.
// Against a bare pugixml load, 396 appends of the same elements with the same
// layout text and a durable save (temporary file, fdatasync, rename, as
// ours); the table at the end gives the ratio of the median wall times, and
// a last line says whether the baseline wrote the same file.
// Run: build/bench/MajorCityBench
#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include "BenchProject.h"
#include "core/overlays/MajorCityTable.h"
#include "support/TestEnv.h"

namespace {

QByteArray BuildDocument() {
  TXmlDocument doc;
  benchproject::BuildProject(doc, 3000);
  for (int i = 1; i <= 2000; ++i) {
    TOverlayPoint p;
    p.Id = QString::number(i);
    p.X = QString::number(i % 800) + QStringLiteral(".25");
    p.Y = QString::number(i % 400) + QStringLiteral(".50");
    p.Name = QStringLiteral("Placemark %1").arg(i);
    p.LabelText = QStringLiteral("<b>Label</b> %1").arg(i);
    p.PointType = QStringLiteral("icons/standard/dot_red.swf");
    p.Angle = QStringLiteral("0");
    p.Over.Type = QStringLiteral("tooltip");
    p.Over.Tooltip = QStringLiteral("Tooltip %1").arg(i);
    p.Click.Type = QStringLiteral("url");
    p.Click.Url = {QStringLiteral("http://example.org/%1").arg(i), QStringLiteral("_blank")};
    OverlayAppend(doc.Root(), p, TOverlayIndent::Editor());
  }
  return doc.ToText();
}

QList<TCityRow> WorldCities() {
  TMapCityList cities;
  LoadMapCities(testenv::SourceDir() + QStringLiteral("/data/"), QStringLiteral("worldcountries"), cities);
  QList<TCityRow> rows = CityRowsOf(cities);
  SetAllTicks(rows, true);
  return rows;
}

struct TFixture {
  QTemporaryDir dir;
  QByteArray text = BuildDocument();
  QString path = dir.path() + QStringLiteral("/project.xml");
  QList<TCityRow> rows = WorldCities();
  void Restore() const {
    QFile f(path);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(text);
  }
};

const TFixture& Fixture() {
  static const TFixture fixture;
  return fixture;
}

// The same placemark elements appended with pugixml alone, laid out as the
// overlay editor lays them out.
void BareAddCities(const char* path, const QList<TCityRow>& rows) {
  static const benchproject::TBareLayout w("  ", 1);
  pugi::xml_document doc;
  doc.load_file(path);
  pugi::xml_node root = doc.document_element();
  int id = 2000;
  for (const TCityRow& row : rows) {
    pugi::xml_node p = w.Top(root, "point");
    p.append_attribute("id") = ++id;
    p.append_attribute("x") = row.X.toUtf8().constData();
    p.append_attribute("y") = row.Y.toUtf8().constData();
    w.Data(p, "name", 2).append_child(pugi::node_cdata).set_value(row.Name.toUtf8().constData());
    pugi::xml_node label = w.Data(p, "labeltxt", 2);
    label.append_attribute("position") = "3";
    label.append_child(pugi::node_cdata).set_value(row.DisplayName.toUtf8().constData());
    w.Data(p, "pointtype", 2).append_attribute("value") = "icons/standard/star.swf";
    w.Data(p, "angle", 2).append_attribute("value") = "0";
    w.Data(p, "scale", 2).append_attribute("value") = "25";
    pugi::xml_node over = w.Data(p, "pointover", 2);
    over.append_attribute("type") = "tooltip";
    w.Child(over, "tooltip", 3).append_child(pugi::node_cdata).set_value("");
    w.Space(over, 2);
    pugi::xml_node click = w.Data(p, "pointclick", 2);
    click.append_attribute("type") = "url";
    pugi::xml_node url = w.Child(click, "url", 3);
    url.append_attribute("src") = "";
    url.append_attribute("target") = "_blank";
    w.Space(click, 2);
    w.Space(p, 1);
  }
  benchproject::DurableSave(doc, path);
}

// Whether the bare edit writes the file the command writes.
bool BareWritesTheSame() {
  const TFixture& f = Fixture();
  const QString copy = f.dir.path() + QStringLiteral("/ours.xml");
  f.Restore();
  std::vector<TOverlayPoint> points = CityPlacemarks(f.rows, TCityPlacemarkStyle());
  if (OverlayAddAllToFile(f.path, points, TOverlayIndent::Editor()) != TOverlayFileResult::Saved) return false;
  QFile::remove(copy);
  if (!QFile::rename(f.path, copy)) return false;
  f.Restore();
  BareAddCities(QFile::encodeName(f.path).constData(), f.rows);
  return benchproject::SameFile(copy, f.path);
}

// Times `run` on a fresh copy of the document each iteration.
template <class Run>
void Measure(benchmark::State& state, Run run) {
  const TFixture& f = Fixture();
  for (auto _ : state) {
    f.Restore();
    QElapsedTimer timer;
    timer.start();
    run(f);
    state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
  }
}

void BM_BareLoadAppendSave(benchmark::State& state) {
  const QByteArray native = QFile::encodeName(Fixture().path);
  Measure(state, [&](const TFixture& f) { BareAddCities(native.constData(), f.rows); });
}
BENCHMARK(BM_BareLoadAppendSave)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_AddAllWorldCities(benchmark::State& state) {
  Measure(state, [&](const TFixture& f) {
    std::vector<TOverlayPoint> points = CityPlacemarks(f.rows, TCityPlacemarkStyle());
    if (OverlayAddAllToFile(f.path, points, TOverlayIndent::Editor()) != TOverlayFileResult::Saved ||
        points.back().Id != QStringLiteral("2396"))
      state.SkipWithError("cities not added");
  });
  state.counters["cities"] = double(Fixture().rows.size());
}
BENCHMARK(BM_AddAllWorldCities)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

int main(int argc, char** argv) {
  const bool same = BareWritesTheSame();
  const int status = benchproject::RunWithRatios(argc, argv, "BM_BareLoadAppendSave");
  std::printf("The baseline writes the file the command writes: %s\n", same ? "yes" : "NO");
  return status;
}
