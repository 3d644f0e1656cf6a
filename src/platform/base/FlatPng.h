#pragma once
// A PNG writer for pictures of a few flat colours, such as a map drawn from a
// shapefile: 8-bit RGBA, each row converted from the picture as it is written
// and filtered by the cheaper of Sub and Up (the two that suit flat areas),
// deflated at zlib level 4 tuned for filtered data. For such pictures the
// file is about as small as Qt's writer makes it at its default settings
// (every filter tried, level 6), written in well under half the time.

#include <QString>

class QImage;
class QIODevice;

// Writes `image` (any format; transparency kept, colours unpremultiplied) to
// `out`. On failure returns false and says why in `error`.
bool WriteFlatPng(const QImage& image, QIODevice& out, QString& error);
