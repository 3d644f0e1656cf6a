#pragma once
// The shapefile renderer: an ESRI shapefile (.shp with its .shx index beside
// it) drawn into a PNG picture of a given size.
//
// The shapes are fitted into the picture with their aspect ratio kept, north
// up, centred, on a transparent background. Polygons and multipatches are
// filled in the region colour and outlined in the border colour, lines are
// drawn in the border colour, points are dots (region colour, border outline).
// Z and M values are ignored.
//
// Progress goes to the caller's callback: a percentage from 0 to 100, and
// messages. A percentage is reported only when it changes; messages always
// are. On success the picture is written whole (a temporary file renamed into
// place) and only then 100 is reported, exactly once and last. A failure never
// reports 100: it reports its reason as a message and returns a non-zero code.
// Damaged input (a missing or truncated file, part indices beyond the vertex
// count, coordinates that are not finite numbers, shapes without extent,
// unsupported shape types) is such a failure, never a crash.
//
// The .shp and .shx files are each opened once, as files the user picked
// (PickedFile.h): a folder, a pipe or a device at either name is not a file,
// a failure that names it, and is neither waited for nor read.

#include <QtGlobal>

#include <functional>

// `percent` from 0 to 100; `message` a zero-terminated 8-bit text in the
// local encoding, or null.
using TShapeToPngProgress = std::function<void(int percent, const char* message)>;

enum TShapeToPngResult : int {
  kShapeToPngOk = 0,
  kShapeToPngBadArguments = 1,  // size outside 1 to 2880, no file name
  kShapeToPngCannotOpen = 2,    // .shp or .shx missing, not a file or not a shapefile
  kShapeToPngDamaged = 3,       // a record that cannot be read or is inconsistent
  kShapeToPngUnsupported = 4,   // a shape type that is not drawn
  kShapeToPngNoExtent = 5,      // nothing to draw, or all of it on one spot
  kShapeToPngCannotWrite = 6,   // the picture could not be written
};

// The largest side of a picture, in pixels.
constexpr int kShapeToPngMaxSide = 2880;

// `shapeFile` and `outputFile` are file names as QFile::encodeName gives them.
// `regionColor` and `borderColor` are red * 65536 + green * 256 + blue.
int ConvertShapeToPng(const char* shapeFile, const char* outputFile, int width, int height,
                      quint32 regionColor, quint32 borderColor, const TShapeToPngProgress& progress);
