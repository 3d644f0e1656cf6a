// Rendering a shapefile of about a million vertices at 2880 x 2880: the
// renderer (checks, fitting, drawing, the PNG written atomically and synced)
// against a bare loop that reads every object with shapelib, fills the same
// paths with QPainter and writes the picture through a temporary file synced
// to the disk and renamed, with the faster of two PNG writers: Qt's own at
// its default settings (zlib level 6, every filter tried) and the program's
// flat-colour writer. The runs of every benchmark are interleaved. Prints the
// renderer's ratio to that baseline (goal 1.3) and the size of its file
// against Qt's (goal 1.2), then the ratio to the bare loop without a picture.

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

qint64 g_rendererSize = 0;
qint64 g_flatSize = 0;
qint64 g_qtSize = 0;

void BM_Renderer(benchmark::State& state) {
  const QByteArray shp = QFile::encodeName(Shapefile());
  const QByteArray png = QFile::encodeName(Output());
  for (auto _ : state) {
    const int result = ConvertShapeToPng(shp.constData(), png.constData(), kSide, kSide, kRegion, kBorder, {});
    if (result != kShapeToPngOk) state.SkipWithError("rendering failed");
  }
  g_rendererSize = QFileInfo(Output()).size();
}
BENCHMARK(BM_Renderer)->Unit(benchmark::kMillisecond)->Iterations(1);

// The same drawing with nothing else: header bounds, no checks, the objects
// read as the renderer reads them (shapelib's fast mode, one buffer for all).
QImage BareDrawing(const QByteArray& shp) {
  SHPHandle handle = SHPOpen(shp.constData(), "rb");
  SHPSetFastModeReadObject(handle, 1);  // as the renderer reads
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
BENCHMARK(BM_BareLoop)->Unit(benchmark::kMillisecond)->Iterations(1);

// The bare loop with the picture written by `write` through a temporary file
// that QSaveFile syncs to the disk and renames over the target.
template <class Write>
void BareLoopWriting(benchmark::State& state, Write write, qint64& size) {
  const QByteArray shp = QFile::encodeName(Shapefile());
  for (auto _ : state) {
    const QImage image = BareDrawing(shp);
    QSaveFile file(Output());
    if (!file.open(QIODevice::WriteOnly) || !write(image, file) || !file.commit()) state.SkipWithError("cannot write");
  }
  size = QFileInfo(Output()).size();
}

// Qt's PNG writer at its default settings.
void BM_BareLoopQtPng(benchmark::State& state) {
  BareLoopWriting(state, [](const QImage& image, QIODevice& file) { return QImageWriter(&file, "png").write(image); },
                  g_qtSize);
}
BENCHMARK(BM_BareLoopQtPng)->Unit(benchmark::kMillisecond)->Iterations(1);

// The renderer's own PNG writer.
void BM_BareLoopFlatPng(benchmark::State& state) {
  BareLoopWriting(state, [](const QImage& image, QIODevice& file) {
    QString error;
    return WriteFlatPng(image, file, error);
  }, g_flatSize);
}
BENCHMARK(BM_BareLoopFlatPng)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  if (!benchsupport::InitializeInterleaved(argc, argv, 11)) return 1;
  std::printf("shapefile: %d polygons, %d vertices\n", kGrid * kGrid, kGrid * kGrid * (kRingPoints + kHolePoints + 2));
  // The table compares the two writers; the renderer is compared below.
  benchsupport::TMedianReporter reporter(std::string(), {{"BM_BareLoopFlatPng", "BM_BareLoopQtPng"}});
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  const double renderer = reporter.Median("BM_Renderer");
  const double qt = reporter.Median("BM_BareLoopQtPng");
  const double flat = reporter.Median("BM_BareLoopFlatPng");
  if (renderer > 0 && qt > 0 && flat > 0) {
    const bool qtFaster = qt < flat;
    const char* base = qtFaster ? "BM_BareLoopQtPng" : "BM_BareLoopFlatPng";
    const double ratio = renderer / (qtFaster ? qt : flat);
    std::printf("renderer / bare loop with the faster PNG writer (%s): %.0f ms / %.0f ms = %.2fx (CPU %.2fx), "
                "limit 1.30x%s\n",
                base, renderer * 1e3, (qtFaster ? qt : flat) * 1e3, ratio,
                reporter.MedianCpu("BM_Renderer") / reporter.MedianCpu(base), ratio > 1.3 ? "  OVER" : "");
  }
  if (g_rendererSize > 0 && g_qtSize > 0) {
    const double ratio = double(g_rendererSize) / double(g_qtSize);
    std::printf("renderer's file / Qt's at its default settings: %lld / %lld bytes = %.2fx, limit 1.20x%s\n",
                static_cast<long long>(g_rendererSize), static_cast<long long>(g_qtSize), ratio,
                ratio > 1.2 ? "  OVER" : "");
  }
  const double bare = reporter.Median("BM_BareLoop");
  if (renderer > 0 && bare > 0)
    std::printf("renderer / bare loop without the picture written: %.2fx\n", renderer / bare);
  return 0;
}
