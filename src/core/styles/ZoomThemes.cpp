/*
 * Supplies the zoom control's colour themes and paints the control in a theme's three colours.
 * ThemePicture derives its measures mostly from the picture's width, placing the pan pad and
 * zoom-in button from the top and the zoom-out button from the bottom. The slider track takes the
 * height left between the buttons.
 */
#include "core/styles/ZoomThemes.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include "core/base/uLibrary.h"

namespace zoomstyle {

TThemeList InitThemes() {
  const auto theme = [](const char* bg, const char* border, const char* symbol) {
    return TThemeSetting{QLatin1String(bg), QLatin1String(border), QLatin1String(symbol)};
  };
  return {
      theme("FFFFFF", "999999", "6789CC"), theme("FFE033", "999999", "666666"),
      theme("801A1A", "D8AFAF", "F6F6F6"), theme("5D5D5D", "E6F1B8", "D0F43E"),
      theme("034FC0", "E5E5E5", "F6F6F6"), theme("000000", "666666", "EEEEEE"),
  };
}

namespace {

QColor ColorOf(const QString& hex) { return QColor::fromRgb(HexToColor(hex)); }

// A triangle pointing away from `centre` in direction (dx, dy).
QPolygonF Arrow(QPointF centre, qreal dx, qreal dy, qreal size) {
  // `centre` is the middle of the triangle's base, and (dx, dy) must have length 1 for `size` to
  // be the height. The side vector is the direction turned by 90 degrees: for (0, -1) and size 10
  // the tip lies 10 above the centre and the base reaches 8 to either side.
  const QPointF tip = centre + QPointF(dx, dy) * size;
  const QPointF side(-dy * size * 0.8, dx * size * 0.8);
  return QPolygonF({tip, centre + side, centre - side});
}

}  // namespace

QImage ThemePicture(const TThemeSetting& theme, QSize size) {
  // Around the control the picture is a neutral light grey, as the map's
  // background would be behind it.
  QImage image(size, QImage::Format_RGB32);
  image.fill(QColor(0xE8, 0xE8, 0xE8));
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  const QColor bg = ColorOf(theme.BgColor);
  const QColor border = ColorOf(theme.BorderColor);
  const QColor symbol = ColorOf(theme.SymbolColor);
  const qreal w = size.width();
  const qreal h = size.height();
  const qreal cx = w / 2;
  const QPen borderPen(border, 2);

  // Pan pad.
  const qreal padRadius = w * 0.42;
  const QPointF padCentre(cx, padRadius + 4);
  painter.setPen(borderPen);
  painter.setBrush(bg);
  painter.drawEllipse(padCentre, padRadius, padRadius);
  painter.setPen(Qt::NoPen);
  painter.setBrush(symbol);
  // The tips end at 0.52 + 0.28 = 0.80 of the radius, inside the pad's edge.
  const qreal reach = padRadius * 0.52;
  const qreal arrow = padRadius * 0.28;
  for (const QPointF d : {QPointF(0, -1), QPointF(0, 1), QPointF(-1, 0), QPointF(1, 0)})
    painter.drawPolygon(Arrow(padCentre + d * reach, d.x(), d.y(), arrow));

  // Zoom in, slider, zoom out.
  const qreal button = w * 0.5;
  const QRectF zoomIn(cx - button / 2, padCentre.y() + padRadius + 10, button, button);
  const QRectF zoomOut(cx - button / 2, h - button - 6, button, button);
  // At 70 x 278 the zoom-in button ends at y 107.8 and the zoom-out button starts at 237, so the
  // track runs from 115.8 to 229. At width 70 the picture must be higher than about 165, or the
  // track's height is no longer positive.
  const QRectF track(cx - w * 0.09, zoomIn.bottom() + 8, w * 0.18, zoomOut.top() - zoomIn.bottom() - 16);
  // The arrows were drawn without a pen and in the symbol colour, so both pen and brush are set
  // again.
  painter.setPen(borderPen);
  painter.setBrush(bg);
  painter.drawRoundedRect(zoomIn, 4, 4);
  painter.drawRoundedRect(zoomOut, 4, 4);
  painter.drawRoundedRect(track, 3, 3);
  // The slider's knob sits half way.
  const QRectF knob(cx - w * 0.2, track.center().y() - 5, w * 0.4, 10);
  // Drawn after the track, whose middle it covers.
  painter.drawRoundedRect(knob, 3, 3);

  // Flat caps end the strokes exactly at the given points, 10.5 to each side of the centre for a
  // button 35 wide.
  painter.setPen(QPen(symbol, 3, Qt::SolidLine, Qt::FlatCap));
  const qreal sign = button * 0.3;
  painter.drawLine(QPointF(zoomIn.center().x() - sign, zoomIn.center().y()),
                   QPointF(zoomIn.center().x() + sign, zoomIn.center().y()));
  painter.drawLine(QPointF(zoomIn.center().x(), zoomIn.center().y() - sign),
                   QPointF(zoomIn.center().x(), zoomIn.center().y() + sign));
  painter.drawLine(QPointF(zoomOut.center().x() - sign, zoomOut.center().y()),
                   QPointF(zoomOut.center().x() + sign, zoomOut.center().y()));
  painter.end();
  return image;
}

}  // namespace zoomstyle
