#include "platform/base/ShapeToPng.h"

#include <unistd.h>

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <shapefil.h>

#include "platform/base/PickedFile.h"
#include "platform/base/SaveFile.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

#include "platform/base/FlatPng.h"

namespace {

// Reports progress only when the percentage changes, and never 100 before
// the end: Finish() is the one way to report it.
class TReporter {
 public:
  explicit TReporter(const TShapeToPngProgress& progress) : progress_(progress) {}

  void Percent(int percent) {
    percent = qBound(0, percent, 99);
    if (percent == last_) return;
    last_ = percent;
    if (progress_) progress_(percent, nullptr);
  }
  void Message(const QByteArray& text) {
    if (progress_) progress_(qMax(last_, 0), text.constData());
  }
  void Finish(const QByteArray& text) {
    last_ = 100;
    if (progress_) progress_(100, text.constData());
  }

 private:
  const TShapeToPngProgress& progress_;
  int last_ = -1;
};

// shapelib reports its errors through a hook without context; the rendering
// running on this thread takes them as messages.
thread_local TReporter* currentReporter = nullptr;

void ShapelibError(const char* message) {
  if (currentReporter && message) currentReporter->Message(QByteArray(message));
}

struct TReporterScope {
  explicit TReporterScope(TReporter& reporter) { currentReporter = &reporter; }
  ~TReporterScope() { currentReporter = nullptr; }
};

// shapelib opens the files of a shapefile by their names: the shapes (".shp",
// else ".SHP"), then their index (".shx", else ".SHX"). Each is opened as a
// file the user picked (OpenPickedFile), so that a pipe or a device at one of
// the names is neither waited for nor read; what the opens met tells why a
// shapefile could not be opened, without a look at the names again.
struct TPartOpens {
  int Opened = 0;          // files opened
  QByteArray NotAFile;     // the first name refused as no file
  QByteArray Unreadable;   // the first name there that could not be opened
  int Error = 0;           // and why
};
thread_local TPartOpens partOpens;

SAFile OpenShapefilePart(const char* name, const char* access) {
  // The renderer only reads.
  if (!name || !access || std::strpbrk(access, "wa+")) {
    errno = EACCES;
    return nullptr;
  }
  TPickedRead status = TPickedRead::Failed;
  const int fd = OpenPickedFile(QByteArray(name), &status);
  std::FILE* file = fd < 0 ? nullptr : ::fdopen(fd, "rb");
  if (file) {
    ++partOpens.Opened;
    return reinterpret_cast<SAFile>(file);
  }
  const int error = errno;
  if (fd >= 0) ::close(fd);
  if (status == TPickedRead::NotAFile) {
    if (partOpens.NotAFile.isEmpty()) partOpens.NotAFile = name;
  } else if (error != ENOENT && partOpens.Unreadable.isEmpty()) {
    partOpens.Unreadable = name;
    partOpens.Error = error;
  }
  errno = error;
  return nullptr;
}

struct TShpCloser {
  void operator()(SHPInfo* handle) const { SHPClose(handle); }
};
using TShpHandle = std::unique_ptr<SHPInfo, TShpCloser>;

enum class TShapeKind { Area, Line, Points };
enum class TPartKind { Ring, Line, TriangleStrip, TriangleFan };

struct TPart {
  qsizetype Begin = 0;
  qsizetype End = 0;
  TPartKind Kind = TPartKind::Ring;
};

struct TShape {
  TShapeKind Kind = TShapeKind::Area;
  qsizetype FirstPart = 0;
  qsizetype PartCount = 0;
  qsizetype FirstPoint = 0;  // points: their vertices
  qsizetype PointCount = 0;
};

// The most vertices room is made for before they are read (256 MiB).
constexpr std::size_t kReservedPoints = std::size_t(16) << 20;

// Every drawable shape of the file, in file order, in map coordinates.
struct TGeometry {
  std::vector<QPointF> Points;
  std::vector<TPart> Parts;
  std::vector<TShape> Shapes;
  double MinX = std::numeric_limits<double>::infinity();
  double MinY = std::numeric_limits<double>::infinity();
  double MaxX = -std::numeric_limits<double>::infinity();
  double MaxY = -std::numeric_limits<double>::infinity();
};

bool KindOfType(int type, TShapeKind& kind) {
  switch (type) {
    case SHPT_POLYGON:
    case SHPT_POLYGONZ:
    case SHPT_POLYGONM:
    case SHPT_MULTIPATCH:
      kind = TShapeKind::Area;
      return true;
    case SHPT_ARC:
    case SHPT_ARCZ:
    case SHPT_ARCM:
      kind = TShapeKind::Line;
      return true;
    case SHPT_POINT:
    case SHPT_POINTZ:
    case SHPT_POINTM:
    case SHPT_MULTIPOINT:
    case SHPT_MULTIPOINTZ:
    case SHPT_MULTIPOINTM:
      kind = TShapeKind::Points;
      return true;
    default:
      return false;
  }
}

TPartKind PartKindOf(const SHPObject& object, int part, TShapeKind kind) {
  if (kind == TShapeKind::Line) return TPartKind::Line;
  if (object.nSHPType != SHPT_MULTIPATCH || !object.panPartType) return TPartKind::Ring;
  switch (object.panPartType[part]) {
    case SHPP_TRISTRIP:
      return TPartKind::TriangleStrip;
    case SHPP_TRIFAN:
      return TPartKind::TriangleFan;
    default:
      return TPartKind::Ring;
  }
}

QByteArray ShapeText(int index) { return QByteArray::number(index); }

// Takes one record into `geometry`; false with `error` set when it is damaged.
int AddObject(const SHPObject& object, int index, TGeometry& geometry, QByteArray& error) {
  if (object.nSHPType == SHPT_NULL) return kShapeToPngOk;
  TShapeKind kind;
  if (!KindOfType(object.nSHPType, kind)) {
    error = "Shape " + ShapeText(index) + " has the unsupported type " + QByteArray::number(object.nSHPType) + ".";
    return kShapeToPngUnsupported;
  }
  const int vertices = object.nVertices;
  if (vertices < 0 || object.nParts < 0 || (vertices > 0 && (!object.padfX || !object.padfY))) {
    error = "Shape " + ShapeText(index) + " is damaged.";
    return kShapeToPngDamaged;
  }
  if (kind != TShapeKind::Points && object.nParts > 0 && !object.panPartStart) {
    error = "Shape " + ShapeText(index) + " is damaged.";
    return kShapeToPngDamaged;
  }
  // Part starts must rise strictly and stay below the vertex count.
  const int parts = kind == TShapeKind::Points ? 0 : object.nParts;
  for (int p = 0; p < parts; ++p) {
    const int start = object.panPartStart[p];
    if (start < 0 || start >= vertices || (p > 0 && start <= object.panPartStart[p - 1])) {
      error = "Shape " + ShapeText(index) + ": part " + QByteArray::number(p) + " starts at vertex " +
              QByteArray::number(start) + " of " + QByteArray::number(vertices) + ".";
      return kShapeToPngDamaged;
    }
  }
  // The extent grows only with a record that passed every check.
  double minX = geometry.MinX, maxX = geometry.MaxX, minY = geometry.MinY, maxY = geometry.MaxY;
  for (int v = 0; v < vertices; ++v) {
    const double x = object.padfX[v];
    const double y = object.padfY[v];
    if (!std::isfinite(x) || !std::isfinite(y)) {
      error = "Shape " + ShapeText(index) + " has a coordinate that is not a finite number.";
      return kShapeToPngDamaged;
    }
    minX = std::min(minX, x);
    maxX = std::max(maxX, x);
    minY = std::min(minY, y);
    maxY = std::max(maxY, y);
  }
  if (vertices == 0) return kShapeToPngOk;
  geometry.MinX = minX;
  geometry.MaxX = maxX;
  geometry.MinY = minY;
  geometry.MaxY = maxY;

  TShape shape;
  shape.Kind = kind;
  shape.FirstPart = qsizetype(geometry.Parts.size());
  shape.FirstPoint = qsizetype(geometry.Points.size());
  shape.PointCount = vertices;
  for (int v = 0; v < vertices; ++v) geometry.Points.emplace_back(object.padfX[v], object.padfY[v]);
  if (kind != TShapeKind::Points) {
    // A record without parts is one part of all its vertices.
    const int count = parts > 0 ? parts : 1;
    for (int p = 0; p < count; ++p) {
      TPart part;
      part.Begin = shape.FirstPoint + (parts > 0 ? object.panPartStart[p] : 0);
      part.End = shape.FirstPoint + (p + 1 < count ? object.panPartStart[p + 1] : vertices);
      part.Kind = parts > 0 ? PartKindOf(object, p, kind) : (kind == TShapeKind::Line ? TPartKind::Line : TPartKind::Ring);
      geometry.Parts.push_back(part);
    }
    shape.PartCount = count;
  }
  geometry.Shapes.push_back(shape);
  return kShapeToPngOk;
}

// Pixels per map unit that fit the extent into the picture with its aspect
// kept; not finite when the extent is too small for a double to scale it.
double FitScale(const TGeometry& g, int width, int height) {
  const double availW = std::max(width - 1, 0);
  const double availH = std::max(height - 1, 0);
  const double ew = g.MaxX - g.MinX;
  const double eh = g.MaxY - g.MinY;
  const double sx = ew > 0 ? availW / ew : std::numeric_limits<double>::infinity();
  const double sy = eh > 0 ? availH / eh : std::numeric_limits<double>::infinity();
  return std::min(sx, sy);
}

// Map coordinates to pixels: the extent fitted into the picture, aspect kept,
// centred, north up. Pixel centres lie at .5, so the outlines stay inside.
class TFit {
 public:
  TFit(const TGeometry& g, int width, int height)
      : minX_(g.MinX), maxY_(g.MaxY), scale_(FitScale(g, width, height)) {
    const double availW = std::max(width - 1, 0);
    const double availH = std::max(height - 1, 0);
    offsetX_ = 0.5 + (availW - (g.MaxX - g.MinX) * scale_) / 2;
    offsetY_ = 0.5 + (availH - (g.MaxY - g.MinY) * scale_) / 2;
  }
  QPointF operator()(const QPointF& p) const {
    return {offsetX_ + (p.x() - minX_) * scale_, offsetY_ + (maxY_ - p.y()) * scale_};
  }

 private:
  double minX_, maxY_;
  double scale_ = 1, offsetX_ = 0, offsetY_ = 0;
};

QPolygonF PixelPolygon(const TGeometry& g, const TFit& fit, qsizetype begin, qsizetype end) {
  QPolygonF polygon;
  polygon.reserve(end - begin);
  for (qsizetype i = begin; i < end; ++i) polygon.append(fit(g.Points[std::size_t(i)]));
  return polygon;
}

void DrawTriangles(QPainter& painter, const QPolygonF& strip, bool fan) {
  for (qsizetype k = 2; k < strip.size(); ++k) {
    const QPointF triangle[3] = {fan ? strip[0] : strip[k - 2], strip[k - 1], strip[k]};
    painter.drawPolygon(triangle, 3);
  }
}

void DrawShape(QPainter& painter, const TGeometry& g, const TShape& shape, const TFit& fit) {
  switch (shape.Kind) {
    case TShapeKind::Points: {
      constexpr double radius = 2.5;
      for (qsizetype i = 0; i < shape.PointCount; ++i)
        painter.drawEllipse(fit(g.Points[std::size_t(shape.FirstPoint + i)]), radius, radius);
      return;
    }
    case TShapeKind::Line: {
      for (qsizetype p = 0; p < shape.PartCount; ++p) {
        const TPart& part = g.Parts[std::size_t(shape.FirstPart + p)];
        painter.drawPolyline(PixelPolygon(g, fit, part.Begin, part.End));
      }
      return;
    }
    case TShapeKind::Area: {
      // Rings together, so that inner rings cut holes; triangles each alone.
      QPainterPath rings;
      rings.setFillRule(Qt::OddEvenFill);
      for (qsizetype p = 0; p < shape.PartCount; ++p) {
        const TPart& part = g.Parts[std::size_t(shape.FirstPart + p)];
        const QPolygonF polygon = PixelPolygon(g, fit, part.Begin, part.End);
        if (part.Kind == TPartKind::Ring) {
          rings.addPolygon(polygon);
          rings.closeSubpath();
        } else {
          DrawTriangles(painter, polygon, part.Kind == TPartKind::TriangleFan);
        }
      }
      if (!rings.isEmpty()) painter.drawPath(rings);
      return;
    }
  }
}

// Why shapelib could not open the shapefile, by what its opens met.
QByteArray WhyNotOpened(const QByteArray& shapeFile) {
  QByteArray base = shapeFile;
  if (base.size() > 4 && base.right(4).toLower() == ".shp") base.chop(4);
  const QByteArray prefix = "Cannot open the shapefile " + shapeFile + ": ";
  if (partOpens.Opened < 2) {
    if (!partOpens.NotAFile.isEmpty()) return prefix + partOpens.NotAFile + " is not a file.";
    if (!partOpens.Unreadable.isEmpty())
      return prefix + partOpens.Unreadable + " cannot be read: " + qt_error_string(partOpens.Error).toLocal8Bit() + ".";
  }
  if (partOpens.Opened == 0) return prefix + "the file does not exist.";
  if (partOpens.Opened == 1) return prefix + "its index file " + base + ".shx is missing.";
  return prefix + "the file or its index file (.shx) is damaged or not a shapefile.";
}

QColor RgbColor(quint32 rgb) { return QColor(int((rgb >> 16) & 0xFF), int((rgb >> 8) & 0xFF), int(rgb & 0xFF)); }

}  // namespace

int ConvertShapeToPng(const char* shapeFile, const char* outputFile, int width, int height,
                      quint32 regionColor, quint32 borderColor, const TShapeToPngProgress& progress) {
  TReporter reporter(progress);
  const TReporterScope scope(reporter);
  reporter.Percent(0);
  if (!shapeFile || !*shapeFile || !outputFile || !*outputFile) {
    reporter.Message("No shapefile or no output file given.");
    return kShapeToPngBadArguments;
  }
  if (width < 1 || width > kShapeToPngMaxSide || height < 1 || height > kShapeToPngMaxSide) {
    reporter.Message("The picture size must be from 1 to " + QByteArray::number(kShapeToPngMaxSide) +
                     " pixels on each side.");
    return kShapeToPngBadArguments;
  }

  SAHooks hooks;
  SASetupDefaultHooks(&hooks);
  hooks.Error = &ShapelibError;
  hooks.FOpen = &OpenShapefilePart;
  partOpens = TPartOpens();
  const TShpHandle shp(SHPOpenLL(shapeFile, "rb", &hooks));
  if (!shp) {
    reporter.Message(WhyNotOpened(shapeFile));
    return kShapeToPngCannotOpen;
  }
  int count = 0;
  int type = 0;
  double minBound[4];
  double maxBound[4];
  SHPGetInfo(shp.get(), &count, &type, minBound, maxBound);
  TShapeKind fileKind;
  if (type != SHPT_NULL && !KindOfType(type, fileKind)) {
    reporter.Message("The shapefile has the unsupported shape type " + QByteArray::number(type) + ".");
    return kShapeToPngUnsupported;
  }
  reporter.Message("Reading " + QByteArray::number(count) + " shapes.");
  SHPSetFastModeReadObject(shp.get(), 1);

  // Room for every vertex the file can hold (each takes at least 16 of its
  // bytes), so that the points are never copied to a larger block as they
  // come: pages of the room that stay unused are never touched.
  TGeometry geometry;
  geometry.Points.reserve(std::min<std::size_t>(shp->nFileSize / 16, kReservedPoints));
  geometry.Shapes.reserve(std::size_t(std::max(count, 0)));
  geometry.Parts.reserve(std::size_t(std::max(count, 0)));
  for (int i = 0; i < count; ++i) {
    SHPObject* object = SHPReadObject(shp.get(), i);
    if (!object) {
      reporter.Message("Shape " + ShapeText(i) + " cannot be read: the file is damaged or truncated.");
      return kShapeToPngDamaged;
    }
    QByteArray error;
    const int added = AddObject(*object, i, geometry, error);
    SHPDestroyObject(object);  // does nothing in fast mode
    if (added != kShapeToPngOk) {
      reporter.Message(error);
      return added;
    }
    reporter.Percent(int(qint64(i + 1) * 60 / count));
  }
  if (geometry.Shapes.empty()) {
    reporter.Message("The shapefile holds nothing to draw.");
    return kShapeToPngNoExtent;
  }
  const double ew = geometry.MaxX - geometry.MinX;
  const double eh = geometry.MaxY - geometry.MinY;
  if (!std::isfinite(ew) || !std::isfinite(eh)) {
    reporter.Message("The shapes spread too far to be drawn.");
    return kShapeToPngNoExtent;
  }
  if (ew <= 0 && eh <= 0) {
    reporter.Message("All shapes lie on one spot: there is no extent to draw.");
    return kShapeToPngNoExtent;
  }
  if (!std::isfinite(FitScale(geometry, width, height))) {
    reporter.Message("The shapes lie too close together to be drawn: their extent is " + QByteArray::number(ew) +
                     " by " + QByteArray::number(eh) + ".");
    return kShapeToPngNoExtent;
  }

  reporter.Message("Drawing " + QByteArray::number(width) + " x " + QByteArray::number(height) + " pixels.");
  QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
  if (image.isNull()) {
    reporter.Message("Not enough memory for the picture.");
    return kShapeToPngCannotWrite;
  }
  image.fill(Qt::transparent);
  {
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(QPen(RgbColor(borderColor), 1.0));
    const QBrush fill(RgbColor(regionColor));
    const TFit fit(geometry, width, height);
    const qsizetype shapes = qsizetype(geometry.Shapes.size());
    for (qsizetype s = 0; s < shapes; ++s) {
      const TShape& shape = geometry.Shapes[std::size_t(s)];
      painter.setBrush(shape.Kind == TShapeKind::Line ? QBrush(Qt::NoBrush) : fill);
      DrawShape(painter, geometry, shape, fit);
      reporter.Percent(60 + int(qint64(s + 1) * 35 / shapes));
    }
  }

  const QString output = QFile::decodeName(outputFile);
  reporter.Message(QByteArray("Writing ") + outputFile + ".");
  TSaveFile file(output, TLinkAtName::Replace);
  if (!file.open(QIODevice::WriteOnly)) {
    reporter.Message("Cannot write " + QFile::encodeName(output) + ": " + file.errorString().toLocal8Bit());
    return kShapeToPngCannotWrite;
  }
  QString reason;
  if (!WriteFlatPng(image, file, reason) || !file.flush()) {
    if (reason.isEmpty()) reason = file.errorString();
    file.cancelWriting();
    reporter.Message("Cannot write " + QFile::encodeName(output) + ": " + reason.toLocal8Bit());
    return kShapeToPngCannotWrite;
  }
  if (!file.commit()) {
    reporter.Message("Cannot write " + QFile::encodeName(output) + ": " + file.errorString().toLocal8Bit());
    return kShapeToPngCannotWrite;
  }
  reporter.Percent(99);
  reporter.Finish("The map image is ready.");
  return kShapeToPngOk;
}
