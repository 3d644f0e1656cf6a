#pragma once
// Shapefiles for the renderer's tests: small ones written with shapelib, byte
// patches for damage shapelib will not write, and the sample files of every
// shape type that a Debian package installs.

#include <QByteArray>
#include <QPointF>
#include <QString>

#include <vector>

namespace shapefixture {

// One shape: its parts (rings, lines, or a single list of points).
struct TShapeSpec {
  std::vector<std::vector<QPointF>> parts;
  std::vector<int> partTypes;  // multipatch only; rings otherwise
};

// Writes `base` + ".shp" and ".shx" of `shapeType` (SHPT_*) holding `shapes`.
bool WriteShapefile(const QString& base, int shapeType, const std::vector<TShapeSpec>& shapes);
// A closed ring through the corners of a rectangle, clockwise (an outer ring).
std::vector<QPointF> Rectangle(double x0, double y0, double x1, double y1);
// The same counter-clockwise (a hole).
std::vector<QPointF> Hole(double x0, double y0, double x1, double y1);

// Overwrites `bytes` at `offset` in the file; false when it cannot.
bool PatchAt(const QString& path, qint64 offset, const QByteArray& bytes);
QByteArray LittleEndian32(qint32 value);
// Cuts the file to `size` bytes.
bool Truncate(const QString& path, qint64 size);

// The folder of the sample shapefiles (points, lines, polygons, multipatch,
// with Z and M variants) of the Debian package golang-github-jonas-p-go-shp-dev.
QString SampleFolder();
// Their base names: "point", "pointz", "polygonm", "multipatch", ...
std::vector<QString> SampleNames();

}  // namespace shapefixture
