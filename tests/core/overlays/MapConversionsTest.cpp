/*
 * Checks how latitudes and longitudes become pixel positions on a map, and how line styles become
 * dash texts and back. Most position tests load a shipped map file into a main state, convert
 * through it and compare the two-decimal texts with fixed tables; some cities are also held
 * against the city catalog. World maps go through fixed formulas, other maps are scaled between
 * their corner coordinates. The position tests run once for each locale, with the same expected
 * texts, so they depend on the shipped map data but not on the user's settings.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

#include "core/document/MainState.h"
#include "core/overlays/CoordText.h"
#include "core/overlays/MapConversions.h"
#include "core/templates/MapCityCatalog.h"
#include "core/templates/MapFile.h"
#include "support/InLocale.h"
#include "support/QtPrinters.h"
#include "support/TestEnv.h"

namespace {

const QString kDataDir = testenv::SourceDir() + QStringLiteral("/data/");

// The state the main window holds for a shipped template.
TMainState ShippedFrame(const char* mapId) {
  const TMapFile map = LoadMapFile(kDataDir + QStringLiteral("Maps/") + QLatin1String(mapId) + QStringLiteral("/map.xml"));
  // A fatal ASSERT needs a function returning void, so a map that fails to load is reported here
  // and the caller still gets a state.
  EXPECT_TRUE(map.Loaded()) << mapId;
  TMainState state;
  state.MapId = map.Id;
  TakeMapFrame(state, map);
  // A world map counts as geographic by its id, even if its file does not say so.
  state.IsGeoSupport = IsWorldMapId(map.Id) || map.IsGeoSupport;
  return state;
}

// A missing result becomes a text of its own, so a comparison shows it as "none" instead of
// reading an empty optional.
QString Text(const std::optional<long double>& value) {
  return value ? CoordText(double(*value)) : QStringLiteral("none");
}

QString CityText(const TMainState& state, long double lat, long double lon) {
  // The arguments come as latitude, longitude, but the text is x first, and x comes from the
  // longitude.
  return Text(LongitudeToMapX(state, lon)) + QLatin1Char(' ') + Text(LatitudeToMapY(state, lat));
}

struct TCity {
  const char* name;
  long double lat;
  long double lon;
  const char* expected;  // "x y"
};

const TCity kWorldCities[] = {
    {"London", 51.5074L, -0.1278L, "399.72 71.34"},
    {"New York", 40.7128L, -74.006L, "235.54 95.35"},
    {"Sydney", -33.8688L, 151.2093L, "736.02 261.19"},
    {"Tokyo", 35.6762L, 139.6503L, "710.33 106.55"},
};

// Within half a pixel of the position the city catalog gives.
void ExpectNearCatalog(const char* mapId, const char* city, const QString& text) {
  TMapCityList cities;
  LoadMapCities(kDataDir, QLatin1String(mapId), cities);
  const QStringList xy = text.split(QLatin1Char(' '));
  // The first exact match of the name decides. A city that is not in the catalog is a failure, so
  // a misspelt name cannot pass unnoticed.
  for (const TMapCity& c : cities.Cities) {
    if (c.Name != QLatin1String(city)) continue;
    EXPECT_LT(std::abs(c.X.toDouble() - xy[0].toDouble()), 0.5) << city;
    EXPECT_LT(std::abs(c.Y.toDouble() - xy[1].toDouble()), 0.5) << city;
    return;
  }
  ADD_FAILURE() << city << " is not among the cities of " << mapId;
}

// Every user's locale: the numbers and their texts do not change.
class MapConversionsInLocale : public InLocale {};

TEST_P(MapConversionsInLocale, WorldTemplateTable) {
  const TMainState world = ShippedFrame("worldcountries");
  ASSERT_EQ(world.MapId, QStringLiteral("worldcountries"));
  for (const TCity& c : kWorldCities) {
    EXPECT_EQ(CityText(world, c.lat, c.lon), QLatin1String(c.expected)) << c.name;
    ExpectNearCatalog("worldcountries", c.name, QLatin1String(c.expected));
  }
  const struct {
    long double lat;
    const char* y;
  } lats[] = {{90, "-14.25"}, {0, "185.88"}, {-90, "386.00"}, {10, "163.64"}, {-45, "285.94"}};
  for (const auto& c : lats) EXPECT_EQ(Text(LatitudeToMapY(world, c.lat)), QLatin1String(c.y)) << double(c.lat);
  const struct {
    long double lon;
    const char* x;
  } lons[] = {{-180, "0.00"}, {0, "400.00"}, {180, "800.00"}, {90, "600.00"}, {-179.71875L, "0.63"}};
  // The world is 800 pixels wide for 360 degrees: -179.71875 lies 0.28125 degrees from the left
  // edge, and 0.28125 * 800 / 360 = 0.625, shown as 0.63.
  for (const auto& c : lons) EXPECT_EQ(Text(LongitudeToMapX(world, c.lon)), QLatin1String(c.x)) << double(c.lon);

  // The exact constants: 185.875 and 0.625 are ties, rounded away from zero.
  EXPECT_EQ(*LatitudeToMapY(world, 0), 185.875L);
  EXPECT_EQ(*LongitudeToMapX(world, -179.71875L), 0.625L);

  // The world formulas ignore the size and the bounds.
  TMainState v3 = world;
  // On a map without a world id, the unreadable width or the missing geographic support would each
  // leave no result.
  v3.MapId = QStringLiteral("worldcountries_v3");
  v3.MapWidth = QStringLiteral("abc");
  v3.TopLeftLat = v3.BottomRightLat = 0;
  v3.IsGeoSupport = false;
  EXPECT_EQ(CityText(v3, 51.5074L, -0.1278L), QStringLiteral("399.72 71.34"));
}

TEST_P(MapConversionsInLocale, ShippedBoundsAgreeWithTheWorldFormula) {
  TMainState copy = ShippedFrame("worldcountries");
  // With an id that is not a world map's, the same frame goes through the scaling between corners,
  // which must give the same texts as the fixed formulas.
  copy.MapId = QStringLiteral("myworld");
  ASSERT_TRUE(copy.IsGeoSupport);
  for (const TCity& c : kWorldCities) EXPECT_EQ(CityText(copy, c.lat, c.lon), QLatin1String(c.expected)) << c.name;
}

TEST_P(MapConversionsInLocale, GeoTemplateScalesBetweenItsCorners) {
  const TMainState usa = ShippedFrame("usa");
  // The corners are 50, -126 and 23.5, -66 on 800 x 442 pixels. So x = (126 - 104.9903) / 60 * 800
  // = 280.13 and y = (50 - 39.7392) / 26.5 * 442 = 171.14.
  EXPECT_EQ(CityText(usa, 39.7392L, -104.9903L), QStringLiteral("280.13 171.14"));
  ExpectNearCatalog("usa", "Denver", QStringLiteral("280.13 171.14"));
  // The top-left corner is the origin, the bottom-right the map's size.
  EXPECT_EQ(CityText(usa, 50, -126), QStringLiteral("0.00 0.00"));
  EXPECT_EQ(CityText(usa, 23.5L, -66), QStringLiteral("800.00 442.00"));
  EXPECT_EQ(Text(LatitudeToMapY(usa, 36.75L)), QStringLiteral("221.00"));
}

TEST_P(MapConversionsInLocale, OutboundTemplateTurnsTheLongitudeOnce) {
  TMainState state;
  state.MapId = QStringLiteral("pacific");
  state.IsGeoSupport = true;
  state.MapWidth = QStringLiteral("800");
  state.MapHeight = QStringLiteral("400");
  // 20 degrees across 800 pixels make 40 pixels a degree. Outbound, -175 becomes 185 and lands at
  // (185 - 170) * 40 = 600; without the turn it is (-175 - 170) * 40 = -13800.
  state.TopLeftLong = 170;
  state.BottomRightLong = 190;
  state.TopLeftLat = 10;
  state.BottomRightLat = -10;
  const struct {
    bool outbound;
    long double lon;
    const char* x;
  } cases[] = {
      {true, -175, "600.00"},   // taken as 185
      {true, 175, "200.00"},    // within the range as it is
      {true, 190, "800.00"},
      {true, 540, "400.00"},     // one turn back: 180
      {true, -545, "-14200.00"}, // one turn only: -185 stays left of the map
      {false, -175, "-13800.00"},
      {false, 185, "600.00"},
  };
  for (const auto& c : cases) {
    state.IsOutbound = c.outbound;
    EXPECT_EQ(Text(LongitudeToMapX(state, c.lon)), QLatin1String(c.x)) << c.outbound << " " << double(c.lon);
  }
  state.IsOutbound = false;
  EXPECT_LT(*LongitudeToMapX(state, -175), 0);
}

TEST_P(MapConversionsInLocale, NoResultWhereNoPositionCanBeFound) {
  const TMainState usa = ShippedFrame("usa");
  const long double inf = std::numeric_limits<long double>::infinity();
  const long double nan = std::numeric_limits<long double>::quiet_NaN();
  struct TCase {
    const char* name;
    TMainState state;
    long double lat = 40;
    long double lon = -100;
  };
  std::vector<TCase> cases;
  // Each case starts from a copy of the working map, and 40, -100 lies inside its corners, so only
  // the one change can be the cause of a missing result.
  const auto add = [&](const char* name, auto change, long double lat = 40, long double lon = -100) {
    TCase c{name, usa, lat, lon};
    change(c.state);
    cases.push_back(c);
  };
  add("custom map", [](TMainState& s) { s.MapId = QStringLiteral("custom"); s.IsGeoSupport = false; });
  add("no geographic support", [](TMainState& s) { s.IsGeoSupport = false; });
  add("coinciding corners", [](TMainState& s) {
    s.BottomRightLong = s.TopLeftLong;
    s.BottomRightLat = s.TopLeftLat;
  });
  add("missing bounds", [](TMainState& s) { s.TopLeftLong = s.TopLeftLat = s.BottomRightLong = s.BottomRightLat = 0; });
  // A size must be a positive whole number in plain digits; fractions, exponents and a value
  // beyond the 32-bit range are refused.
  for (const char* size : {"", "abc", "0", "-800", "800.5", "8e2", "99999999999"})
    add(size, [size](TMainState& s) { s.MapWidth = s.MapHeight = QLatin1String(size); });
  // The state stays as it is here, so the coordinate alone must stop the conversion.
  add("NaN", [](TMainState&) {}, nan, nan);
  add("+inf", [](TMainState&) {}, inf, inf);
  add("-inf", [](TMainState&) {}, -inf, -inf);
  for (const TCase& c : cases) {
    EXPECT_FALSE(LatitudeToMapY(c.state, c.lat)) << c.name;
    EXPECT_FALSE(LongitudeToMapX(c.state, c.lon)) << c.name;
  }
  // The world formulas give no result for what is not a number either.
  const TMainState world = ShippedFrame("worldcountries");
  for (long double bad : {nan, inf, -inf}) {
    EXPECT_FALSE(LatitudeToMapY(world, bad));
    EXPECT_FALSE(LongitudeToMapX(world, bad));
  }
  // A size in blanks is still a size.
  TMainState padded = usa;
  padded.MapWidth = QStringLiteral(" 800 ");
  EXPECT_EQ(Text(LongitudeToMapX(padded, -126)), QStringLiteral("0.00"));
}

// German writes a decimal comma, so formatting or parsing that followed the locale would show up
// against the expected points.
INSTANTIATE_TEST_SUITE_P(Locales, MapConversionsInLocale, ::testing::Values("C", "de_DE"));

TEST(LineStyleDash, WrapsTheOneDashTable) {
  const struct {
    int style;
    // Styles outside 0 to 4 fall back to the solid "1,0".
    const char* dash;
  } styles[] = {{0, "1,0"}, {1, "1,4"}, {2, "4,8"}, {3, "8,8"}, {4, "16,8"}, {7, "1,0"}, {-1, "1,0"}, {5, "1,0"}};
  for (const auto& c : styles) EXPECT_EQ(LineStyleToDash(c.style), QLatin1String(c.dash)) << c.style;
  // The text must match a table entry exactly: a blank, another separator or a third number gives
  // style 0, just as "1,0" does.
  const struct {
    const char* dash;
    int style;
  } dashes[] = {{"16,8", 4}, {"8,8", 3}, {"4,8", 2}, {"1,4", 1}, {"1,0", 0}, {"2,2", 0},  {"16,8,1", 0},
                {"16, 8", 0}, {" 4,8", 0}, {"4;8", 0},  {"", 0},   {",", 0},   {"16,", 0}, {"48", 0}};
  for (const auto& c : dashes) EXPECT_EQ(DashToLineStyle(QLatin1String(c.dash)), c.style) << c.dash;
  // Only 0 to 4 survive the way there and back; 7, for one, would return as 0.
  for (int style = 0; style < 5; ++style) EXPECT_EQ(DashToLineStyle(LineStyleToDash(style)), style);
}

}  // namespace
