// Rendering a shapefile of about a million vertices at 2880 x 2880: the
// renderer (checks, fitting, drawing, PNG written atomically) against a bare
// loop that reads every object with shapelib, fills the same paths with
// QPainter and writes the picture as the renderer writes it (the flat-colour
// PNG writer, through a temporary file synced to the disk and renamed).
// Prints that ratio of the median wall times first, then the ratio to the
// bare loop without the picture written, and what the picture would cost and
// weigh through Qt's PNG writer at quality 50 (zlib level 4, every filter).

#include <benchmark/benchmark.h>

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QPainterPath>
#include <QSaveFile>
#include <QTemporaryDir>

#include <shapefil.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "platform/base/FlatPng.h"
#include "platform/base/ShapeToPng.h"

namespace {

constexpr int kSide = 2880;
constexpr int kGrid = 32;          // 32 x 32 polygons
constexpr int kRingPoints = 980;   // outer ring
constexpr int kHolePoints = 40;    // one lake each: about a million vertices in all
constexpr quint32 kRegion = 0x9FC606;
constexpr quint32 kBorder = 0xFFFFFF;

void AppendRing(std::vector<double>& x, std::vector<double>& y, double cx, double cy, double r, int points,
                bool hole) {
  for (int i = 0; i <= points; ++i) {
    const double a = (hole ? 1 : -1) * 2 * M_PI * (i % points) / points;
    const double k = r * (1 + 0.2 * std::sin(7 * a) + 0.05 * std::cos(31 * a));
    x.push_back(cx + k * std::cos(a));
    y.push_back(cy + k * std::sin(a));
  }
}

// Written once per run of the program, into a folder removed at exit.
const QString& Shapefile() {
  static QTemporaryDir dir;
  static const QString path = []() -> QString {
    const QString base = dir.path() + QStringLiteral("/million");
    SHPHandle shp = SHPCreate(QFile::encodeName(base).constData(), SHPT_POLYGON);
    for (int gy = 0; gy < kGrid; ++gy) {
      for (int gx = 0; gx < kGrid; ++gx) {
        std::vector<double> x, y;
        AppendRing(x, y, gx * 10.0, gy * 10.0, 4.0, kRingPoints, false);
        const int hole = int(x.size());
        AppendRing(x, y, gx * 10.0 + 1, gy * 10.0 + 1, 1.0, kHolePoints, true);
        const int starts[2] = {0, hole};
        SHPObject* object = SHPCreateObject(SHPT_POLYGON, -1, 2, starts, nullptr, int(x.size()), x.data(), y.data(),
                                            nullptr, nullptr);
        SHPWriteObject(shp, -1, object);
        SHPDestroyObject(object);
      }
    }
    SHPClose(shp);
    return base + QStringLiteral(".shp");
  }();
  return path;
}

QString Output() { return Shapefile() + QStringLiteral(".png"); }

void BM_Renderer(benchmark::State& state) {
  const QByteArray shp = QFile::encodeName(Shapefile());
  const QByteArray png = QFile::encodeName(Output());
  for (auto _ : state) {
    const int result = ConvertShapeToPng(shp.constData(), png.constData(), kSide, kSide, kRegion, kBorder, {});
    if (result != kShapeToPngOk) state.SkipWithError("rendering failed");
  }
}
BENCHMARK(BM_Renderer)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);

// The same drawing with nothing else: header bounds, no checks.
QImage BareDrawing(const QByteArray& shp) {
  SHPHandle handle = SHPOpen(shp.constData(), "rb");
  int count = 0, type = 0;
  double minB[4], maxB[4];
  SHPGetInfo(handle, &count, &type, minB, maxB);
  const double scale = std::min((kSide - 1) / (maxB[0] - minB[0]), (kSide - 1) / (maxB[1] - minB[1]));
  QImage image(kSide, kSide, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setPen(QPen(QColor::fromRgb(kBorder), 1.0));
  painter.setBrush(QColor::fromRgb(kRegion));
  for (int i = 0; i < count; ++i) {
    SHPObject* object = SHPReadObject(handle, i);
    QPainterPath path;
    path.setFillRule(Qt::OddEvenFill);
    for (int p = 0; p < object->nParts; ++p) {
      const int end = p + 1 < object->nParts ? object->panPartStart[p + 1] : object->nVertices;
      QPolygonF ring;
      ring.reserve(end - object->panPartStart[p]);
      for (int v = object->panPartStart[p]; v < end; ++v)
        ring.append(QPointF(0.5 + (object->padfX[v] - minB[0]) * scale, 0.5 + (maxB[1] - object->padfY[v]) * scale));
      path.addPolygon(ring);
      path.closeSubpath();
    }
    painter.drawPath(path);
    SHPDestroyObject(object);
  }
  painter.end();
  SHPClose(handle);
  return image;
}

void BM_BareLoop(benchmark::State& state) {
  const QByteArray shp = QFile::encodeName(Shapefile());
  for (auto _ : state) {
    const QImage image = BareDrawing(shp);
    benchmark::DoNotOptimize(image.constBits());
  }
}
BENCHMARK(BM_BareLoop)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);

qint64 g_flatSize = 0;
qint64 g_qtSize = 0;

// The bare loop, and the picture written by the same PNG writer through a
// temporary file that QSaveFile syncs to the disk and renames over the target.
void BM_BareLoopPng(benchmark::State& state) {
  const QByteArray shp = QFile::encodeName(Shapefile());
  for (auto _ : state) {
    const QImage image = BareDrawing(shp);
    QSaveFile file(Output());
    QString error;
    if (!file.open(QIODevice::WriteOnly) || !WriteFlatPng(image, file, error) || !file.commit())
      state.SkipWithError("cannot write");
    g_flatSize = QFileInfo(Output()).size();
  }
}
BENCHMARK(BM_BareLoopPng)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);

// The bare loop with the picture written by Qt's PNG writer at quality 50,
// as the renderer wrote it before: for the size and time of the file.
void BM_BareLoopQtPng(benchmark::State& state) {
  const QByteArray shp = QFile::encodeName(Shapefile());
  for (auto _ : state) {
    const QImage image = BareDrawing(shp);
    QSaveFile file(Output());
    QImageWriter writer(&file, "png");
    writer.setQuality(50);
    if (!file.open(QIODevice::WriteOnly) || !writer.write(image) || !file.commit())
      state.SkipWithError("cannot write");
    g_qtSize = QFileInfo(Output()).size();
  }
}
BENCHMARK(BM_BareLoopQtPng)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);

// What writing any picture of that size as PNG at Qt's default level costs,
// for comparison.
void BM_PngOnly(benchmark::State& state) {
  QImage image(kSide, kSide, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  {
    QPainter painter(&image);
    painter.setBrush(QColor::fromRgb(kRegion));
    for (int i = 0; i < kGrid; ++i)
      for (int j = 0; j < kGrid; ++j) painter.drawEllipse(QPointF(45 + i * 90, 45 + j * 90), 38, 30);
  }
  for (auto _ : state) {
    if (!image.save(Output(), "png")) state.SkipWithError("cannot write");
  }
}
BENCHMARK(BM_PngOnly)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  std::printf("shapefile: %d polygons, %d vertices\n", kGrid * kGrid, kGrid * kGrid * (kRingPoints + kHolePoints + 2));
  // The headline: against the bare loop with the same picture written.
  benchsupport::TMedianReporter reporter(std::string(), {{"BM_Renderer", "BM_BareLoopPng"}});
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  const double renderer = reporter.Median("BM_Renderer");
  const double bare = reporter.Median("BM_BareLoop");
  const double png = reporter.Median("BM_PngOnly");
  if (renderer > 0 && bare > 0)
    std::printf("renderer / bare loop without the picture written: %.2f\n", renderer / bare);
  const double qtPng = reporter.Median("BM_BareLoopQtPng");
  const double flatPng = reporter.Median("BM_BareLoopPng");
  if (qtPng > 0 && flatPng > 0)
    std::printf("bare loop + flat PNG / bare loop + Qt PNG at quality 50: %.2f (file %lld vs %lld bytes, %.2fx)\n",
                flatPng / qtPng, static_cast<long long>(g_flatSize), static_cast<long long>(g_qtSize),
                g_qtSize > 0 ? double(g_flatSize) / double(g_qtSize) : 0.0);
  if (renderer > 0 && bare > 0 && png > 0)
    std::printf("renderer / (bare loop + PNG at Qt's default level, not synced): %.2f\n", renderer / (bare + png));
  return 0;
}
