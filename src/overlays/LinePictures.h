#pragma once
// The pictures of the line, curve and path pages and of the batch menu, drawn
// with QPainter: line styles and thicknesses (200 x 14 each) and the end
// symbols (60 x 14), the start ones drawn reversed.

#include <QPixmap>

constexpr int kLinePictureWidth = 200;
constexpr int kArrowPictureWidth = 60;
constexpr int kLinePictureHeight = 14;

// Style 0-4 (ImageListLine): a line of that dash pattern.
QPixmap LineStylePicture(int style);
// Thickness index 0-5 (ImageListLineThick): a solid line 1 to 6 pixels thick.
QPixmap LineThicknessPicture(int index);
// Symbol 0-3 ("none", "filltri", "twoline", "dots") at the right end of a
// short line (ImageListLineArrow); `atStart` puts it at the left end
// (ImageListLineArrowInvert).
QPixmap LineArrowPicture(int index, bool atStart);
