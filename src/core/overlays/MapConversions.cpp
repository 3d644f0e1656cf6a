/*
 * Turns a latitude or longitude into a map pixel, and a line style into dash text and back. Both
 * position functions refuse input that is not finite, then use a fixed formula when the map id
 * names a world template. Otherwise they need geographic support and a readable map side before
 * scaling between the corners. A failed step gives nullopt, so no partial result leaves this code.
 */
#include "core/overlays/MapConversions.h"

#include <cmath>

#include "core/document/MainState.h"
#include "core/document/OverlayTypes.h"

namespace {

// A map size as the map file gives it: a positive whole number of pixels.
std::optional<long double> MapSide(const QString& text) {
  const QString t = text.trimmed();
  if (t.isEmpty()) return std::nullopt;
  // toInt alone would also take a sign, so "+800" is refused here; a digit string too long for an
  // int is left for toInt to reject.
  for (const QChar c : t)
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) return std::nullopt;
  bool ok = false;
  const int n = t.toInt(&ok);
  if (!ok || n <= 0) return std::nullopt;
  return static_cast<long double>(n);
}

std::optional<long double> Finite(long double value) {
  if (!std::isfinite(value)) return std::nullopt;
  return value;
}

// side × (value − from) / (to − from); none for a zero or unreadable span.
std::optional<long double> Scale(long double side, long double value, long double from, long double to) {
  // The span may be negative: height 600 with corners 50 and 20 puts latitude 40 at 600 × (-10 /
  // -30) = 200. Values beyond the corners are not clamped, so latitude 60 gives -200.
  const long double span = to - from;
  if (!std::isfinite(span) || span == 0) return std::nullopt;
  return Finite(side * ((value - from) / span));
}

}  // namespace

std::optional<long double> LatitudeToMapY(const TMainState& state, long double latitude) {
  if (!std::isfinite(latitude)) return std::nullopt;
  // The equator gives 90 × 400.25 / 180 - 14.25 = 185.875.
  if (IsWorldMapId(state.MapId)) return Finite(((90 - latitude) * 400.25L) / 180 - 14.25L);
  if (!state.IsGeoSupport) return std::nullopt;
  const std::optional<long double> height = MapSide(state.MapHeight);
  if (!height) return std::nullopt;
  return Scale(*height, latitude, state.TopLeftLat, state.BottomRightLat);
}

std::optional<long double> LongitudeToMapX(const TMainState& state, long double longitude) {
  if (!std::isfinite(longitude)) return std::nullopt;
  if (IsWorldMapId(state.MapId)) return Finite(((longitude + 180) * 800) / 360);
  if (!state.IsGeoSupport) return std::nullopt;
  const std::optional<long double> width = MapSide(state.MapWidth);
  if (!width) return std::nullopt;
  const long double left = state.TopLeftLong;
  if (state.IsOutbound) {
    // One turn at most: the range runs past 180 degrees on one side only.
    const long double d = longitude - left;
    // With the left edge at 100, longitude -170 has d = -270 and becomes 190, which lies 90
    // degrees right of the edge.
    if (d < 0)
      longitude += 360;
    else if (d > 360)
      longitude -= 360;
  }
  return Scale(*width, longitude, left, state.BottomRightLong);
}

QString LineStyleToDash(int style) {
  const TOverlayDash dash = OverlayStyleDash(style);
  return dash.LineLen + QLatin1Char(',') + dash.LineDiff;
}

int DashToLineStyle(const QString& dash) {
  // Splits at the first comma only, so "4,8" gives "4" and "8", while further commas stay in the
  // second part.
  const qsizetype comma = dash.indexOf(QLatin1Char(','));
  if (comma < 0) return 0;
  return OverlayDashStyle(dash.left(comma), dash.mid(comma + 1));
}
