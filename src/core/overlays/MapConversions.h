#pragma once
// Conversions shared by the overlay editor and the latitude/longitude
// imports: a geographic position to map pixels of the open template, and a
// line style number to the dash text stored with lines and paths and back.
// They read only the program state and keep nothing.

#include <QString>

#include <optional>

struct TMainState;

// Map y of a latitude, map x of a longitude (pixels, y growing downwards).
//
// The world templates ("worldcountries", "worldcountries_v3") use fixed
// formulas that ignore the template's size and bounds: longitude -180..180
// onto x 0..800, latitude 90..-90 onto y -14.25..386. Other templates with
// geographic support scale between their corners onto 0..MapWidth and
// 0..MapHeight; an outbound template first brings the longitude into its
// range by one turn of 360 degrees.
//
// No result, so the caller refuses the position with a message: a template
// that is neither a world template nor geographically supported, corners that
// coincide in the asked direction (also bounds missing from the map file,
// which read as 0), a map size that is not a positive whole number, or an
// input or result that is not finite.
std::optional<long double> LatitudeToMapY(const TMainState& state, long double latitude);
std::optional<long double> LongitudeToMapX(const TMainState& state, long double longitude);

// The dash text of line style 0-4 ("1,0", "1,4", "4,8", "8,8", "16,8");
// solid for any other number.
QString LineStyleToDash(int style);
// The style of a dash text ("linelen,linediff"), compared exactly; 0 for a
// text that is in no row of the table.
int DashToLineStyle(const QString& dash);
