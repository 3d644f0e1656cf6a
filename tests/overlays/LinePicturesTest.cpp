// The pictures of the line lists and the owner-drawn list that shows them.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "overlays/LinePictures.h"
#include "overlays/PictureCombo.h"
#include "support/QtPrinters.h"

namespace {

// A pixel counts as ink only when it is more than half opaque and dark, so transparent background
// and faint smoothed edges are left out.
bool Inked(const QImage& image, int x, int y) { return qAlpha(image.pixel(x, y)) > 128 && qGray(image.pixel(x, y)) < 100; }

// Inked pixels along the middle row.
int InkAlongMiddle(const QImage& image) {
  int n = 0;
  // Each true adds 1. Row 7 of the rows 0 to 13 lies at the middle of the picture.
  for (int x = 0; x < image.width(); ++x) n += Inked(image, x, 7);
  return n;
}

TEST(LinePictures, StylesThicknessesAndSymbols) {
  QImage solid = LineStylePicture(0).toImage();
  EXPECT_EQ(solid.size(), QSize(200, 14));
  EXPECT_GE(InkAlongMiddle(solid), 190);
  // This start value is never compared: style 1 skips the check below and puts its own ink here
  // for style 2.
  int previous = 200;
  for (int style = 1; style <= 4; ++style) {
    const QImage image = LineStylePicture(style).toImage();
    const int ink = InkAlongMiddle(image);
    EXPECT_GT(ink, 20) << style;
    EXPECT_LT(ink, 180) << style << " has gaps";
    if (style >= 2) {
      EXPECT_NE(ink, previous) << style << " differs from the one before";
    }
    previous = ink;
  }
  EXPECT_EQ(LineStylePicture(9).toImage(), solid) << "an unknown style draws solid";

  for (int index = 0; index < 6; ++index) {
    const QImage image = LineThicknessPicture(index).toImage();
    EXPECT_EQ(image.size(), QSize(200, 14));
    int rows = 0;
    for (int y = 0; y < 14; ++y) rows += Inked(image, 100, y);
    // Column 100 crosses the line at half its length, so the inked rows give its thickness: index
    // 0 gives 1 row, index 5 gives 6.
    EXPECT_EQ(rows, index + 1) << index;
  }

  for (int index = 0; index < 4; ++index) {
    const QImage end = LineArrowPicture(index, false).toImage();
    const QImage start = LineArrowPicture(index, true).toImage();
    EXPECT_EQ(end.size(), QSize(60, 14));
    int differ = 0;
    // Column x of the start symbol is held against column 59 - x of the end one, so 0 meets 59. Up
    // to 4 of the 840 pixels may differ.
    for (int y = 0; y < 14; ++y)
      for (int x = 0; x < 60; ++x) differ += Inked(start, x, y) != Inked(end, 59 - x, y);
    EXPECT_LE(differ, 4) << index << ": the start symbol is the end one reversed";
    // Above and below the line, near the symbol's end: ink only for filltri,
    // twoline and dots.
    int beside = 0;
    for (int x = 40; x < 56; ++x) beside += Inked(end, x, 4) + Inked(end, x, 10);
    EXPECT_EQ(beside > 0, index > 0) << index;
  }
}

TEST(LinePictures, TheComboDrawsItsEntriesThroughItsOwner) {
  TPictureCombo combo(nullptr, "cbLineThick", {"1", "2", "3", "4", "5", "6"}, 16);
  EXPECT_EQ(combo.objectName(), QStringLiteral("cbLineThick"));
  combo.resize(240, 24);
  QList<int> drawn;
  combo.OnDrawItem = [&](QPainter& p, const QRect& r, int row) {
    drawn << row;
    p.drawPixmap(r.left() + 15, r.top() + (r.height() - 14) / 2, LineThicknessPicture(row));
  };
  combo.setCurrentIndex(5);
  const QImage shot = combo.grab().toImage();
  // value(0) gives 0 for an empty list, so expecting 5 also proves that the callback ran.
  EXPECT_EQ(drawn.value(0), 5);
  int ink = 0;
  for (int y = 0; y < shot.height(); ++y) ink += Inked(shot, 100, y);
  EXPECT_GE(ink, 6) << "the closed box shows the six-pixel line";
  // Without this the row from the first grab would still be in the list.
  drawn.clear();
  combo.setCurrentIndex(-1);
  combo.grab();
  EXPECT_TRUE(drawn.isEmpty()) << "no entry, nothing drawn";
}

}  // namespace
