/*
 * Paints each picture afresh on a transparent pixmap of the common height, its line running along
 * y = 7, and keeps no state between calls.
 */
#include "overlays/LinePictures.h"

#include <QPainter>
#include <QPainterPath>

#include "core/document/OverlayTypes.h"

namespace {

QPixmap Blank(int width) {
  QPixmap pixmap(width, kLinePictureHeight);
  pixmap.fill(Qt::transparent);
  return pixmap;
}

}  // namespace

QPixmap LineStylePicture(int style) {
  QPixmap pixmap = Blank(kLinePictureWidth);
  QPainter p(&pixmap);
  // Flat caps keep each dash at its own length; square ones would eat one pen width into every
  // gap.
  QPen pen(Qt::black, 2, Qt::SolidLine, Qt::FlatCap);
  const TOverlayDash dash = OverlayStyleDash(style);
  // The dash pair counts in line widths, as the map player draws it.
  if (dash.LineDiff.toInt() > 0) pen.setDashPattern({qreal(dash.LineLen.toInt()), qreal(dash.LineDiff.toInt())});
  p.setPen(pen);
  p.drawLine(QPointF(4, 7), QPointF(kLinePictureWidth - 4, 7));
  return pixmap;
}

QPixmap LineThicknessPicture(int index) {
  QPixmap pixmap = Blank(kLinePictureWidth);
  QPainter p(&pixmap);
  const int thickness = index + 1;
  // The bar is 177 wide, and the integer halving centres it about row 7: index 5 gives 6 pixels
  // from y = 4 to 9, index 0 just row 7.
  p.fillRect(QRect(4, 7 - thickness / 2, kLinePictureWidth - 8 - 15, thickness), Qt::black);
  return pixmap;
}

QPixmap LineArrowPicture(int index, bool atStart) {
  QPixmap pixmap = Blank(kArrowPictureWidth);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  if (atStart) {
    // The same picture read from the other end.
    p.translate(kArrowPictureWidth, 0);
    // Together with the shift, x lands at 60 - x, so the tip at 54 comes out at 6.
    p.scale(-1, 1);
  }
  p.setPen(QPen(Qt::black, 2));
  const qreal tip = kArrowPictureWidth - 6;
  // Without a symbol the line runs on to 56; otherwise it stops at 54, inside the symbols, which
  // reach 55 or 56.
  p.drawLine(QPointF(4, 7), QPointF(index == 0 ? kArrowPictureWidth - 4 : tip, 7));
  p.setBrush(Qt::black);
  QPainterPath shape;
  switch (index) {
    case 1:  // filltri
      shape.moveTo(tip + 2, 7);
      shape.lineTo(tip - 10, 1.5);
      shape.lineTo(tip - 10, 12.5);
      shape.closeSubpath();
      p.setPen(Qt::NoPen);
      p.drawPath(shape);
      break;
    case 2:  // twoline
      p.setBrush(Qt::NoBrush);
      p.drawPolyline(QPolygonF({QPointF(tip - 9, 1.5), QPointF(tip + 1, 7), QPointF(tip - 9, 12.5)}));
      break;
    case 3:  // dots
      p.setPen(Qt::NoPen);
      p.drawEllipse(QPointF(tip - 2, 7), 4, 4);
      break;
    default:
      break;
  }
  return pixmap;
}
