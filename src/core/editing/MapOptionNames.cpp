/*
 * Maps control indexes to stored names and codes, and draws small pattern previews. The functions
 * are independent of each other and share no changing state. An index or tag out of range gets a
 * plain fallback: empty text, the unchanged code or a white tile.
 */
#include "core/editing/MapOptionNames.h"

#include <QPainter>

#include <array>

QString LandEffectName(int index) {
  static const std::array<const char*, 3> names = {"none", "dropshadow", "glow"};
  return index >= 0 && index < int(names.size()) ? QString::fromLatin1(names[size_t(index)]) : QString();
}

QString TitleAlignWithTag(const QString& code, int tag) {
  static const QString letters = QStringLiteral("lcrtmb");
  QString result = code.left(2);
  // Adds just the missing letters: "" becomes "tl" and "b" becomes "bl".
  if (result.size() < 2) result += QStringLiteral("tl").mid(result.size());
  if (tag < 0 || tag >= int(letters.size())) return code;
  // From "tl", tag 1 writes "c" at position 1 and gives "tc"; tag 5 writes "b" at position 0 and
  // gives "bl".
  result[tag < 3 ? 1 : 0] = letters.at(tag);
  return result;
}

QImage BgPatternTile(int index) {
  constexpr int kSize = 64;
  constexpr int kStep = 8;
  QImage tile(kSize, kSize, QImage::Format_RGB32);
  tile.fill(Qt::white);
  QPainter painter(&tile);
  painter.setPen(QPen(QColor(0x55, 0x55, 0x55), 1));
  const auto vertical = [&] {
    // Starts half a step in, at 4, 12 and so on up to 60, so the gap across two adjoining tiles is
    // also 8 pixels.
    for (int x = kStep / 2; x < kSize; x += kStep) painter.drawLine(x, 0, x, kSize - 1);
  };
  const auto horizontal = [&] {
    for (int y = kStep / 2; y < kSize; y += kStep) painter.drawLine(0, y, kSize - 1, y);
  };
  // Diagonals over the whole tile, so that the lines run on across tiles.
  const auto slash = [&] {
    // Each line moves 64 pixels left on its way down, so starts beyond the right edge, up to 120,
    // are needed to cover the lower right half.
    for (int d = 0; d < 2 * kSize; d += kStep) painter.drawLine(d, 0, d - kSize, kSize);
  };
  const auto backslash = [&] {
    for (int d = -kSize; d < kSize; d += kStep) painter.drawLine(d, 0, d + kSize, kSize);
  };
  switch (index) {
    case 1:
      for (int y = kStep / 2; y < kSize; y += kStep)
        for (int x = kStep / 2; x < kSize; x += kStep) painter.fillRect(x - 1, y - 1, 2, 2, painter.pen().color());
      break;
    case 2: slash(); break;
    case 3: backslash(); break;
    case 4: vertical(); break;
    case 5: vertical(); horizontal(); break;
    case 6: slash(); backslash(); break;
    default: break;
  }
  return tile;
}
