/*
 * Paints small pictograms in code instead of loading image files. Each public function hands a
 * drawing lambda to Paint, which supplies a transparent 24 x 24 pixmap and a painter with a
 * rounded blue pen and no brush. The lambdas change pen and brush as they go, so the order of
 * their statements decides what is outlined and filled. Coordinates are pixels from the top left
 * corner.
 */
#include "overlays/OverlayTypeIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

namespace {

constexpr int kSize = 24;
const QColor kInk(0x33, 0x55, 0x99);
const QColor kFill(0x9C, 0xC4, 0xEE);
const QColor kRed(0xD2, 0x2B, 0x2B);

template <class Draw>
QPixmap Paint(Draw draw) {
  QPixmap pixmap(kSize, kSize);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(kInk, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  draw(p);
  return pixmap;
}

// Draws a map pin whose head is a circle of radius r around `at` and whose tip lies 2.2 r below
// it. For (12, 9) and r = 6 the tip is at y = 22.2. The arc starts at the lower left (235 degrees)
// and runs 290 degrees clockwise to the lower right; arcTo and closeSubpath add the two straight
// sides. Pen and brush stay changed afterwards, so later drawing must set its own.
void Pin(QPainter& p, QPointF at, double r) {
  QPainterPath pin;
  pin.moveTo(at.x(), at.y() + r * 2.2);
  pin.arcTo(QRectF(at.x() - r, at.y() - r, 2 * r, 2 * r), 235, -290);
  pin.closeSubpath();
  p.setBrush(kRed);
  p.setPen(QPen(kRed.darker(140), 1));
  p.drawPath(pin);
  p.setBrush(Qt::white);
  p.drawEllipse(at, r / 2.6, r / 2.6);
}

}  // namespace

QPixmap OverlayTypeIcon(int index) {
  return Paint([index](QPainter& p) {
    switch (index) {
      case 0: Pin(p, {12, 9}, 6); break;
      case 1: p.drawLine(QPointF(4, 19), QPointF(20, 5)); break;
      case 2: {
        QPainterPath curve(QPointF(3, 19));
        // The control point lies above the pixmap, but the curve only rises halfway towards it:
        // its top is at y = 8.5.
        curve.quadTo(QPointF(12, -2), QPointF(21, 19));
        p.drawPath(curve);
        break;
      }
      case 3: {
        QFont font(QStringLiteral("Serif"));
        // A size in pixels keeps the letter the same height whatever the screen's resolution.
        font.setPixelSize(19);
        font.setBold(true);
        p.setFont(font);
        p.drawText(QRectF(0, 0, kSize, kSize), Qt::AlignCenter, QStringLiteral("T"));
        break;
      }
      case 4:
        p.setPen(QPen(kInk, 1.5));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(3, 5, 18, 14));
        p.setBrush(kFill);
        // The hills and the sun are filled without an outline; only the frame drawn before them
        // has one.
        p.setPen(Qt::NoPen);
        p.drawPolygon(QPolygonF({QPointF(4, 18), QPointF(10, 10), QPointF(14, 15), QPointF(17, 12), QPointF(20, 18)}));
        p.setBrush(QColor(0xF2, 0xB7, 0x05));
        p.drawEllipse(QPointF(16, 8.5), 1.8, 1.8);
        break;
      case 5:
        p.setPen(QPen(kInk, 1));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(3, 3, 18, 18));
        for (int i = 0; i < 3; ++i) {
          p.setBrush(i == 0 ? kRed : i == 1 ? QColor(0x3C, 0x9A, 0x3C) : kFill);
          // Rows start at y = 6, 11 and 16. The line beside each swatch is 1.5 lower, at the
          // middle of its height of 3.
          p.drawRect(QRectF(6, 6 + i * 5, 4, 3));
          p.drawLine(QPointF(12, 7.5 + i * 5), QPointF(18, 7.5 + i * 5));
        }
        break;
      case 6:
        p.setBrush(kFill);
        p.drawRect(QRectF(4, 6, 16, 12));
        break;
      case 7:
        p.setBrush(kFill);
        p.drawEllipse(QPointF(12, 12), 8, 8);
        break;
      case 8:
        p.setBrush(kFill);
        p.drawPolygon(QPolygonF({QPointF(4, 9), QPointF(12, 3), QPointF(21, 8), QPointF(17, 20), QPointF(7, 19)}));
        break;
      case 9:
        p.drawPolyline(QPolygonF({QPointF(3, 19), QPointF(8, 9), QPointF(14, 15), QPointF(21, 4)}));
        p.setBrush(kInk);
        for (QPointF at : {QPointF(3, 19), QPointF(8, 9), QPointF(14, 15), QPointF(21, 4)}) p.drawEllipse(at, 1.5, 1.5);
        break;
      // An index outside 0 to 9 gives a fully transparent pixmap.
      default: break;
    }
  });
}

QPixmap MajorCityIcon() {
  return Paint([](QPainter& p) {
    p.setPen(QPen(kInk, 1));
    p.setBrush(kFill);
    p.drawRect(QRectF(3, 10, 6, 11));
    p.drawRect(QRectF(9, 5, 7, 16));
    p.drawRect(QRectF(16, 12, 5, 9));
    // The three buildings share the ground line y = 21. The pin comes last so that it covers them,
    // and its tip (y = 13.7) ends inside the right one.
    Pin(p, {17, 6}, 3.5);
  });
}

QPixmap StartupZoomIcon() {
  return Paint([](QPainter& p) {
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(10, 10), 6.5, 6.5);
    p.setPen(QPen(kInk, 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(15, 15), QPointF(21, 21));
    p.setPen(QPen(kRed, 1.8));
    p.drawLine(QPointF(7, 10), QPointF(13, 10));
    p.drawLine(QPointF(10, 7), QPointF(10, 13));
  });
}
