#pragma once
// A work project folder for the import tests: its document, icons and files
// folder, rows built by column, and the world template's positions.

#include <QDir>
#include <QImage>
#include <QString>
#include <QStringList>

#include <map>

#include "core/grid/TextGrid.h"
#include "core/import/ImportCheck.h"
#include "core/import/ImportKinds.h"
#include "core/import/ImportRecords.h"
#include "support/TestEnv.h"

inline void PrintTo(const TGridFault& f, std::ostream* os) {
  *os << "{code " << f.Code << ", row " << f.Row << ", column " << f.Column << "}";
}

namespace importfixture {

// A project document as the editor saves it, with `overlays` before its end.
inline QByteArray ProjectDocument(const QByteArray& overlays = QByteArray()) {
  return "<zariroviz src=\"map.swf\" type=\"world\" width=\"800\" height=\"400\">\r\n"
         "\t<module>\r\n\t\t<config id=\"testmode\" value=\"on\"/>\r\n\t</module>\r\n" +
         overlays + "</zariroviz>";
}

// Qt reads GIF pictures but writes none: a one-pixel GIF.
inline bool WriteGif(const QString& path) {
  return testenv::WriteBytes(path, QByteArray("GIF89a\x01\x00\x01\x00\x80\x00\x00\xff\x00\x00\x00\x00\x00"
                                              ",\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02\x44\x01\x00;",
                                              35));
}

inline bool WritePicture(const QString& path, const char* format, QColor color = Qt::red) {
  QImage image(8, 6, QImage::Format_RGB32);
  image.fill(color);
  QDir().mkpath(QFileInfo(path).absolutePath());
  return image.save(path, format);
}

// A work project folder named `name` holding project.xml, the icons
// icons/standard/dot_red.swf (a Flash icon) and icons/standard/pin.png, and
// an empty files folder. Returns it, ending in "/".
inline QString MakeProject(const QString& name, const QByteArray& overlays = QByteArray()) {
  const QString dir = testenv::MakeDir(name) + QStringLiteral("/olvanta/");
  testenv::WriteBytes(dir + QStringLiteral("project.xml"), ProjectDocument(overlays));
  WritePicture(dir + QStringLiteral("icons/standard/dot_red.swf"), "PNG");
  WritePicture(dir + QStringLiteral("icons/standard/pin.png"), "PNG");
  QDir().mkpath(dir + QStringLiteral("files"));
  return dir;
}

// A row of the kind with the given cells set.
inline QStringList Row(TImportKind kind, const std::map<int, QString>& cells) {
  QStringList row;
  row.resize(ImportKindInfo(kind).Columns.size());
  for (const auto& [column, text] : cells) row[column] = text;
  return row;
}

inline TTextGrid Grid(TImportKind kind, const QList<QStringList>& rows) {
  TTextGrid grid(ImportColumnTitles(ImportKindInfo(kind)));
  grid.Load(rows, TLoadMode::Overwrite);
  return grid;
}

// The state of a world template, and of a template with geographic support
// whose bounds are missing (all read as 0).
inline const TMainState& WorldState() {
  static TMainState state = [] {
    TMainState s;
    s.MapId = QStringLiteral("worldcountries");
    s.IsGeoSupport = true;
    return s;
  }();
  return state;
}
inline const TMainState& BoundlessState() {
  static TMainState state = [] {
    TMainState s;
    s.MapId = QStringLiteral("europe");
    s.IsGeoSupport = true;
    s.MapWidth = QStringLiteral("800");
    s.MapHeight = QStringLiteral("600");
    return s;
  }();
  return state;
}
// The world templates' positions, and those of a map without any.
inline TImportPosition WorldPosition() { return TemplatePosition(WorldState()); }
inline TImportPosition NoPosition() { return TemplatePosition(BoundlessState()); }

// Rows that pass every check of their kind.
inline QStringList GoodPlacemark() {
  using namespace placemarkcol;
  return Row(TImportKind::Placemark, {{Name, "Paris"}, {Latitude, "48.85"}, {Longitude, "2.35"},
                                      {Icon, "icons/standard/dot_red.swf"}, {Scale, "100"}, {Angle, "0"},
                                      {Category, "0"}});
}
inline QStringList GoodLine() {
  return Row(TImportKind::Line, {{0, "Route"}, {1, "10"}, {2, "0"}, {3, "-45"}, {4, "90"}, {5, "3"},
                                 {6, "#00ff00"}, {7, "2"}, {8, "80"}, {9, "1"}, {10, "4"}, {14, "0"},
                                 {15, "99"}, {16, "0"}});
}
inline QStringList GoodCurve() {
  return Row(TImportKind::Curve, {{0, "Arc"}, {1, "10"}, {2, "0"}, {3, "-45"}, {4, "90"}, {5, "20"}, {6, "45"},
                                  {7, "#ffcc00"}, {8, "3"}, {9, "050"}, {10, "2"}, {11, "4"}, {15, "0"},
                                  {16, "99"}, {17, "5"}});
}
inline QStringList GoodLabel() {
  return Row(TImportKind::TextLabel, {{0, "Ocean"}, {1, "10"}, {2, "0"}, {3, "Atlantic"}, {4, "1"},
                                      {5, "#FFFFFF"}, {6, "50"}, {7, "0"}, {8, "1"}, {9, "0"}});
}
inline QStringList Good(TImportKind kind) {
  switch (kind) {
    case TImportKind::Placemark: return GoodPlacemark();
    case TImportKind::Line: return GoodLine();
    case TImportKind::Curve: return GoodCurve();
    case TImportKind::TextLabel: return GoodLabel();
  }
  return {};
}

}  // namespace importfixture
