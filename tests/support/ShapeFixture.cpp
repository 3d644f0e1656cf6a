/*
 * Builds small shapefiles with shapelib and damages finished ones. WriteShapefile flattens the
 * parts of each shape into the arrays shapelib takes, and the ring helpers supply outlines for it.
 * The patching functions work on the file by its path, after WriteShapefile has closed it.
 */
#include "support/ShapeFixture.h"

#include <QFile>
#include <QtEndian>

#include <shapefil.h>

namespace shapefixture {

bool WriteShapefile(const QString& base, int shapeType, const std::vector<TShapeSpec>& shapes) {
  const QByteArray name = QFile::encodeName(base);
  SHPHandle handle = SHPCreate(name.constData(), shapeType);
  if (!handle) return false;
  bool ok = true;
  for (const TShapeSpec& shape : shapes) {
    std::vector<int> starts;
    std::vector<double> x;
    std::vector<double> y;
    for (const std::vector<QPointF>& part : shape.parts) {
      // Each part starts at the number of points before it: parts of 5 and 4 points give starts 0
      // and 5.
      starts.push_back(int(x.size()));
      for (const QPointF& p : part) {
        x.push_back(p.x());
        y.push_back(p.y());
      }
    }
    // Points and multipoints have no part table, so their lists are joined into one run of points.
    const bool hasParts = shapeType != SHPT_POINT && shapeType != SHPT_MULTIPOINT;
    SHPObject* object =
        SHPCreateObject(shapeType, -1, hasParts ? int(starts.size()) : 0, hasParts ? starts.data() : nullptr,
                        shape.partTypes.empty() ? nullptr : shape.partTypes.data(), int(x.size()), x.data(),
                        y.data(), nullptr, nullptr);
    // "ok" stands last, so the remaining shapes are still written after one fails, and the failure
    // is kept.
    ok = object && SHPWriteObject(handle, -1, object) >= 0 && ok;
    if (object) SHPDestroyObject(object);
  }
  SHPClose(handle);
  return ok;
}

std::vector<QPointF> Rectangle(double x0, double y0, double x1, double y1) {
  // The first corner is repeated at the end, which closes the ring: four corners give five points.
  return {{x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}, {x0, y0}};
}

std::vector<QPointF> Hole(double x0, double y0, double x1, double y1) {
  return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}, {x0, y0}};
}

bool PatchAt(const QString& path, qint64 offset, const QByteArray& bytes) {
  QFile file(path);
  // ReadWrite keeps the bytes around the patch; WriteOnly would empty the file first.
  if (!file.open(QIODevice::ReadWrite) || !file.seek(offset)) return false;
  return file.write(bytes) == bytes.size();
}

QByteArray LittleEndian32(qint32 value) {
  QByteArray bytes(4, '\0');
  qToLittleEndian(value, bytes.data());
  return bytes;
}

bool Truncate(const QString& path, qint64 size) { return QFile::resize(path, size); }

QString SampleFolder() { return QStringLiteral("/usr/share/gocode/src/github.com/jonas-p/go-shp/test_files/"); }

std::vector<QString> SampleNames() {
  return {QStringLiteral("point"),      QStringLiteral("pointz"),     QStringLiteral("pointm"),
          QStringLiteral("multipoint"), QStringLiteral("multipointz"), QStringLiteral("multipointm"),
          QStringLiteral("polyline"),   QStringLiteral("polylinez"),  QStringLiteral("polylinem"),
          QStringLiteral("polygon"),    QStringLiteral("polygonz"),   QStringLiteral("polygonm"),
          QStringLiteral("multipatch")};
}

}  // namespace shapefixture
