// The map movies of the shipped templates (map.swf, an SVG picture with one or
// more paths per region, keyed by its land id): every region of the map file
// is drawn and shows on the map, and the round marks of the small regions sit
// at their places through the map's own latitude/longitude conversion.
#include <gtest/gtest.h>

#include <QColor>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>
#include <QStringList>

#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <vector>

#include "core/document/MainState.h"
#include "core/overlays/MapConversions.h"
#include "core/templates/MapFile.h"
#include "support/TestEnv.h"

namespace {

// Less than this many square map pixels of a region showing cannot be seen
// or pointed at.
constexpr double kShownMin = 2.0;
constexpr double kMarkRadiusMin = 3.0;
// Sub-pixels per map pixel (each way) when the movie is painted to count what shows.
constexpr int kScale = 4;

struct Circle {
  QPointF Centre;
  double Radius = 0;
};

struct Shape {
  QString Land;  // empty for areas that are no region of the map
  QPainterPath Path;
  std::vector<Circle> Circles;
};

// The absolute path commands the map movies use: M with its implicit line
// pairs, Z, and A for the two half arcs of a circle. Anything else is refused,
// so a shape this reader cannot follow fails the check instead of passing it.
bool ReadPathData(const QString& d, Shape& shape, QString& error) {
  static const QRegularExpression token(QStringLiteral("[A-Za-z]|[-+]?(?:\\d+\\.?\\d*|\\.\\d+)(?:[eE][-+]?\\d+)?"));
  QStringList tokens;
  for (auto it = token.globalMatch(d); it.hasNext();) tokens << it.next().captured();
  if (tokens.join(QString()).size() != QString(d).remove(QRegularExpression(QStringLiteral("[\\s,]"))).size()) {
    error = QStringLiteral("unreadable text");
    return false;
  }
  QPainterPath& path = shape.Path;
  path.setFillRule(Qt::OddEvenFill);
  qsizetype i = 0;
  QChar command;
  QPointF start, at;
  int arcs = 0;  // half arcs of the subpath so far; lines and arcs never mix
  bool lines = false;
  const auto number = [&](double& v) {
    if (i >= tokens.size() || tokens[i][0].isLetter()) return false;
    v = tokens[i++].toDouble();
    return true;
  };
  while (i < tokens.size()) {
    if (tokens[i][0].isLetter()) command = tokens[i++][0];
    if (command == QLatin1Char('M')) {
      double x = 0, y = 0;
      if (!number(x) || !number(y)) break;
      path.moveTo(x, y);
      start = at = QPointF(x, y);
      arcs = 0;
      lines = false;
      command = QLatin1Char('L');  // pairs after the first are lines
    } else if (command == QLatin1Char('L')) {
      double x = 0, y = 0;
      if (!number(x) || !number(y)) break;
      if (arcs) break;
      path.lineTo(x, y);
      at = QPointF(x, y);
      lines = true;
    } else if (command == QLatin1Char('A')) {
      double rx = 0, ry = 0, turn = 0, large = 0, sweep = 0, x = 0, y = 0;
      if (!number(rx) || !number(ry) || !number(turn) || !number(large) || !number(sweep) || !number(x) || !number(y))
        break;
      const QPointF to(x, y);
      const QPointF centre = (at + to) / 2;
      // A half circle: equal radii, its ends a diameter apart.
      if (lines || rx != ry || std::abs(QLineF(at, to).length() - 2 * rx) > 0.06) {
        error = QStringLiteral("an arc that is not half a circle");
        return false;
      }
      if (++arcs == 2) {
        if (QLineF(to, start).length() > 1e-9) {
          error = QStringLiteral("two half arcs that do not close a circle");
          return false;
        }
        path.addEllipse(centre, rx, rx);
        shape.Circles.push_back({centre, rx});
      }
      at = to;
    } else if (command == QLatin1Char('Z')) {
      if (arcs == 1) {
        error = QStringLiteral("half a circle");
        return false;
      }
      if (lines) path.closeSubpath();
      at = start;
      command = QChar();
    } else {
      error = QStringLiteral("the command ") + command;
      return false;
    }
  }
  if (i < tokens.size() || arcs == 1) {
    if (error.isEmpty()) error = QStringLiteral("numbers missing or out of place");
    return false;
  }
  return true;
}

struct MovieCheck {
  QStringList Problems;
  QHash<QString, double> Shown;  // square map pixels of each region left uncovered by later shapes
  std::map<QString, std::vector<Circle>> Marks;
};

// Reads a map movie and paints its shapes in order, each in a colour of its
// own; what is left of each region's colour is what a user sees of it.
MovieCheck CheckMovie(const QByteArray& movie, const QStringList& lands, int width, int height) {
  MovieCheck check;
  pugi::xml_document doc;
  if (!doc.load_buffer(movie.constData(), size_t(movie.size()))) {
    check.Problems << QStringLiteral("not well-formed");
    return check;
  }
  const pugi::xml_node svg = doc.child("svg");
  const QString box = QStringLiteral("0 0 %1 %2").arg(width).arg(height);
  if (!svg || QString::fromUtf8(svg.attribute("viewBox").value()) != box)
    check.Problems << QStringLiteral("no svg root with the view box ") + box;
  std::vector<Shape> shapes;
  for (pugi::xml_node path : svg.children("path")) {
    Shape shape;
    shape.Land = QString::fromUtf8(path.attribute("data-land").value());
    if (!shape.Land.isEmpty() && !lands.contains(shape.Land))
      check.Problems << QStringLiteral("a shape for %1, which is no region of the map").arg(shape.Land);
    QString error;
    if (!ReadPathData(QString::fromUtf8(path.attribute("d").value()), shape, error))
      check.Problems << QStringLiteral("the shape of %1: %2").arg(shape.Land, error);
    for (const Circle& c : shape.Circles) {
      if (c.Radius < kMarkRadiusMin)
        check.Problems << QStringLiteral("the mark of %1 has a radius of %2").arg(shape.Land).arg(c.Radius);
      check.Marks[shape.Land].push_back(c);
    }
    shapes.push_back(std::move(shape));
  }

  QImage picture(width * kScale, height * kScale, QImage::Format_RGB32);
  picture.fill(QColor(Qt::black));
  {
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(Qt::NoPen);
    painter.scale(kScale, kScale);
    for (const Shape& shape : shapes) {
      const qsizetype n = lands.indexOf(shape.Land);  // -1 for an unlisted area: colour 0, like the sea
      painter.fillPath(shape.Path, QColor::fromRgb(QRgb(0xFF000000u | unsigned(n + 1))));
    }
  }
  std::vector<int> count(size_t(lands.size()) + 1, 0);
  for (int y = 0; y < picture.height(); ++y) {
    const QRgb* row = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
    for (int x = 0; x < picture.width(); ++x) {
      const unsigned n = row[x] & 0xFFFFFFu;
      if (n < count.size()) ++count[n];
    }
  }
  for (qsizetype n = 0; n < lands.size(); ++n) {
    const double shown = double(count[size_t(n) + 1]) / (kScale * kScale);
    check.Shown[lands[n]] = shown;
    const bool drawn = std::any_of(shapes.begin(), shapes.end(), [&](const Shape& s) { return s.Land == lands[n]; });
    if (!drawn)
      check.Problems << QStringLiteral("no shape for %1").arg(lands[n]);
    else if (shown < kShownMin)
      check.Problems << QStringLiteral("only %1 square pixels of %2 show").arg(shown).arg(lands[n]);
  }
  return check;
}

QStringList LandIds(const TMapFile& map) {
  QStringList ids;
  for (const TMapRegion& r : map.Regions) ids << r.Id;
  return ids;
}

TMapFile ShippedMap(const QString& id) {
  return LoadMapFile(testenv::StagedProgramDir() + QStringLiteral("/Maps/") + id + QStringLiteral("/map.xml"));
}

QByteArray ShippedMovie(const QString& id) {
  return testenv::ReadBytes(testenv::StagedProgramDir() + QStringLiteral("/Maps/") + id + QStringLiteral("/map.swf"));
}

TEST(ShippedMapMovie, EveryRegionOfEveryTemplateShows) {
  for (const char* id : {"worldcountries", "usa"}) {
    SCOPED_TRACE(id);
    const TMapFile map = ShippedMap(QLatin1String(id));
    ASSERT_TRUE(map.Loaded());
    const QStringList lands = LandIds(map);
    ASSERT_GE(lands.size(), 51);
    const MovieCheck check = CheckMovie(ShippedMovie(QLatin1String(id)), lands, map.Width.toInt(), map.Height.toInt());
    EXPECT_TRUE(check.Problems.isEmpty()) << qPrintable(check.Problems.join(QStringLiteral("\n")));
  }
}

TEST(ShippedMapMovie, MarksOfSmallRegionsSitAtTheirPlaces) {
  const TMapFile map = ShippedMap(QStringLiteral("worldcountries"));
  ASSERT_TRUE(map.Loaded());
  TMainState state;
  state.MapId = map.Id;
  state.IsGeoSupport = map.IsGeoSupport;
  TakeMapFrame(state, map);
  const MovieCheck check = CheckMovie(ShippedMovie(map.Id), LandIds(map), map.Width.toInt(), map.Height.toInt());
  // Capitals, in degrees: each mark within a pixel of its place on the map.
  const struct {
    const char* land;
    double lat, lon;
  } places[] = {
      {"MC", 43.7384, 7.4246},    // Monaco
      {"VA", 41.9029, 12.4534},   // Vatican City
      {"SG", 1.3521, 103.8198},   // Singapore, the island's middle
      {"MV", 4.1755, 73.5093},    // Male
  };
  for (const auto& p : places) {
    SCOPED_TRACE(p.land);
    const auto x = LongitudeToMapX(state, p.lon);
    const auto y = LatitudeToMapY(state, p.lat);
    ASSERT_TRUE(x && y);
    const auto marks = check.Marks.find(QLatin1String(p.land));
    ASSERT_NE(marks, check.Marks.end()) << "no mark";
    ASSERT_EQ(marks->second.size(), 1u);
    const Circle& mark = marks->second.front();
    EXPECT_GE(mark.Radius, kMarkRadiusMin);
    EXPECT_LE(QLineF(mark.Centre, QPointF(double(*x), double(*y))).length(), 1.0)
        << "mark at " << mark.Centre.x() << "," << mark.Centre.y() << ", place at " << double(*x) << "," << double(*y);
    EXPECT_GE(check.Shown.value(QLatin1String(p.land)), 0.75 * std::numbers::pi * kMarkRadiusMin * kMarkRadiusMin);
  }
}

// Small movies with the faults the check is there to catch.
TEST(ShippedMapMovie, CheckFindsMissingHiddenAndStrayShapes) {
  const QStringList lands{QStringLiteral("AA"), QStringLiteral("BB"), QStringLiteral("CC")};
  const auto svg = [](const QByteArray& paths) -> QByteArray {
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 40 20\">" + paths + "</svg>";
  };
  const QByteArray big = "<path data-land=\"AA\" d=\"M0 0 20 0 20 20 0 20Z\"/>";
  const QByteArray mark = "<path data-land=\"BB\" d=\"M27 10A3 3 0 1 0 33 10A3 3 0 1 0 27 10Z\"/>";
  const QByteArray square = "<path data-land=\"CC\" d=\"M34 2 38 2 38 6 34 6Z\"/>";
  const struct {
    const char* what;
    QByteArray movie;
    QStringList problems;
  } cases[] = {
      {"all drawn", svg(big + mark + square), {}},
      {"a region without shape", svg(big + mark), {QStringLiteral("no shape for CC")}},
      {"a region under a later shape",
       svg(mark + square + "<path data-land=\"AA\" d=\"M0 0 40 0 40 20 0 20Z\"/>"),
       {QStringLiteral("only 0 square pixels of BB show"), QStringLiteral("only 0 square pixels of CC show")}},
      {"a sliver of a region", svg(big + mark + "<path data-land=\"CC\" d=\"M34 2 38 2 38 2.25 34 2.25Z\"/>"),
       {QStringLiteral("only 1 square pixels of CC show")}},
      {"a shape of no region", svg(big + mark + square + "<path data-land=\"DD\" d=\"M1 1 2 1 2 2Z\"/>"),
       {QStringLiteral("a shape for DD, which is no region of the map")}},
      {"a mark too small", svg(big + square + "<path data-land=\"BB\" d=\"M28 10A2 2 0 1 0 32 10A2 2 0 1 0 28 10Z\"/>"),
       {QStringLiteral("the mark of BB has a radius of 2")}},
      {"an arc of no circle", svg(big + square + "<path data-land=\"BB\" d=\"M27 10A3 3 0 1 0 31 10Z\"/>"),
       {QStringLiteral("the shape of BB: an arc that is not half a circle"), QStringLiteral("only 0 square pixels of BB show")}},
      {"a relative command", svg(big + square + "<path data-land=\"BB\" d=\"m27 10 6 0 0 6Z\"/>"),
       {QStringLiteral("the shape of BB: the command m"), QStringLiteral("only 0 square pixels of BB show")}},
      {"another view box", "<svg viewBox=\"0 0 80 40\">" + big + mark + square + "</svg>",
       {QStringLiteral("no svg root with the view box 0 0 40 20")}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const MovieCheck check = CheckMovie(c.movie, lands, 40, 20);
    EXPECT_EQ(check.Problems, c.problems) << qPrintable(check.Problems.join(QStringLiteral("\n")));
  }
  // The shown area is counted from what is painted: a mark of radius 3 shows
  // its circle's area, less what the square drawn after it covers.
  const MovieCheck whole = CheckMovie(svg(big + mark + square), lands, 40, 20);
  EXPECT_NEAR(whole.Shown.value(QStringLiteral("BB")), std::numbers::pi * 9, 1.0);
  EXPECT_NEAR(whole.Shown.value(QStringLiteral("CC")), 16, 0.5);
  EXPECT_NEAR(whole.Shown.value(QStringLiteral("AA")), 400, 0.5);
}

}  // namespace
