/*
 * Supplies the ready-made map colour themes, draws a small picture of each, and decides whether
 * applying a setting touches the regions' colours. Colours travel as RRGGBB texts and become
 * QColor only when ThemePicture paints. The functions share no state, so they can be called in any
 * order.
 */
#include "core/styles/MapColorThemes.h"

#include <QPainter>
#include <QPainterPath>

#include "core/base/uLibrary.h"

namespace mapcolor {

TThemeList InitThemes() {
  // The arguments follow the member order of TMapColorSetting; four of them are texts, so a
  // swapped pair would still compile.
  const auto theme = [](const char* bg, int alpha, const char* color, const char* over, const char* border) {
    return TThemeSetting{QLatin1String(bg), alpha, QLatin1String(color), QLatin1String(over), QLatin1String(border)};
  };
  return {
      theme("EEEEEE", 100, "1862AB", "A2C4F7", "EEEEEE"),
      theme("FFFFFF", 100, "8C8C8C", "009900", "FFFFFF"),
      theme("FFFFFF", 100, "8BB803", "008800", "FFFFFF"),
      theme("FFFFFF", 100, "FFB300", "B51706", "FFFFFF"),
      theme("FFFFFF", 100, "D0D0D0", "73A6F2", "FFFFFF"),
      theme("555555", 100, "E5E5E5", "FFCC00", "9D9D9D"),
  };
}

namespace {

QColor ColorOf(const QString& hex) { return QColor::fromRgb(HexToColor(hex)); }

// A made-up region outline in a unit square, scaled into `box`.
QPainterPath RegionShape(const QRectF& box) {
  static const QPointF outline[] = {{0.10, 0.30}, {0.35, 0.05}, {0.70, 0.12}, {0.95, 0.40}, {0.80, 0.75},
                                    {0.55, 0.95}, {0.20, 0.85}, {0.02, 0.60}};
  QPainterPath path;
  bool first = true;
  for (const QPointF& p : outline) {
    const QPointF at(box.left() + p.x() * box.width(), box.top() + p.y() * box.height());
    if (first) path.moveTo(at);
    else path.lineTo(at);
    first = false;
  }
  path.closeSubpath();
  return path;
}

}  // namespace

QImage ThemePicture(const TThemeSetting& theme, QSize size) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(ColorOf(theme.BgColor));
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  const qreal w = size.width();
  const qreal h = size.height();
  // Regions are outlined in the border colour, as the map draws them.
  painter.setPen(QPen(ColorOf(theme.BorderColor), 1.5));
  painter.setBrush(ColorOf(theme.Color));
  // At 180 x 100 the boxes span x 10.8 to 90 and 90 to 169.2. The outline runs from 0.02 to 0.95
  // of its box, which leaves about 5.5 pixels of background between the two regions.
  painter.drawPath(RegionShape(QRectF(w * 0.06, h * 0.14, w * 0.44, h * 0.72)));
  painter.setBrush(ColorOf(theme.ColorOver));
  painter.drawPath(RegionShape(QRectF(w * 0.50, h * 0.14, w * 0.44, h * 0.72)));
  painter.end();
  return image;
}

// A picked theme counts even when its colours equal those shown. Colours are compared as texts, so
// a change of letter case alone counts as a difference.
bool RewritesRegionColors(const TMapColorSetting& shown, const TMapColorSetting& chosen, bool themeChosen) {
  return themeChosen || shown.Color != chosen.Color || shown.ColorOver != chosen.ColorOver;
}

}  // namespace mapcolor

int OpacityOfText(const QString& text, int fallback) {
  bool whole = false;
  const int value = text.trimmed().toInt(&whole);
  // "150" gives 100 and "-5" gives 0, while "50%" or an empty text gives `fallback`.
  return whole ? qBound(0, value, 100) : fallback;
}
