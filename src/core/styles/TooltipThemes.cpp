/*
 * Supplies the tooltip themes, lays out their preview panels and builds the variables for the
 * preview movie. A chosen theme goes through WithTheme into a TStandardTooltip, and
 * TooltipFlashVars turns such a tooltip into the movie's text.
 */
#include "core/styles/TooltipThemes.h"

#include "core/base/uGlobal.h"

namespace tooltipstyle {

TThemeList InitThemes() {
  const auto theme = [](const char* txt, const char* bg, int thick, const char* border, int margin, int corner) {
    // Each theme gets opacity 90. The themes with border thickness 0 still carry a border colour,
    // which WithTheme copies too.
    return TThemeSetting{QLatin1String(txt), QLatin1String(bg), 90, thick, QLatin1String(border), margin, corner};
  };
  return {
      theme("333333", "F6F6F6", 2, "666666", 4, 0), theme("000000", "FFFFFF", 2, "C40000", 3, 6),
      theme("333333", "FF9900", 2, "666666", 3, 6), theme("FFFFFF", "CA0B0B", 2, "F6F6F6", 4, 0),
      theme("FFCC00", "333333", 2, "FF9900", 3, 6), theme("BBE600", "333333", 2, "BBE600", 4, 0),
      theme("0946A2", "E2EEFA", 0, "666666", 3, 6), theme("333333", "FFCC00", 0, "666666", 3, 6),
      theme("FFFFFF", "056D05", 0, "666666", 3, 6), theme("FFFFFF", "0946A2", 0, "666666", 4, 0),
      theme("FFECA2", "630303", 0, "666666", 4, 0), theme("F6F6F6", "333333", 0, "666666", 4, 0),
  };
}

// Works on its own copy of `tooltip`, so the caller's stays as it was. A field added to
// TThemeSetting must be copied here as well.
TStandardTooltip WithTheme(TStandardTooltip tooltip, const TThemeSetting& theme) {
  tooltip.TxtColor = theme.TxtColor;
  tooltip.BgColor = theme.BgColor;
  tooltip.BgAlpha = theme.BgAlpha;
  tooltip.BorderThick = theme.BorderThick;
  tooltip.BorderColor = theme.BorderColor;
  tooltip.Margin = theme.Margin;
  tooltip.RoundCorner = theme.RoundCorner;
  return tooltip;
}

std::vector<QPoint> ThumbnailPositions(int width, int count) {
  constexpr int kLeft = 16;
  const int w = kThumbPanelSize.width();
  const int h = kThumbPanelSize.height();
  std::vector<QPoint> positions;
  int x = kLeft;
  int y = 8;
  for (int n = 0; n < count; ++n) {
    // Placed before the width is tested, so each row holds at least one panel. With a width of
    // 400, panels stand at x 16, 142 and 268; there 400 < 268 + 220 ends the row, and y goes from
    // 8 to 68.
    positions.emplace_back(x, y);
    // A row ends when a second panel would no longer fit beside this one.
    if (width < x + 2 * w) {
      x = kLeft;
      y += h + 4;
    } else {
      x += w + 16;
    }
  }
  return positions;
}

}  // namespace tooltipstyle

QString TooltipFlashVars(const TStandardTooltip& tooltip) {
  return QStringLiteral("bgcolor=") + tooltip.BgColor + QStringLiteral("&bgalpha=") + QString::number(tooltip.BgAlpha) +
         QStringLiteral("&bordercolor=") + tooltip.BorderColor + QStringLiteral("&borderthick=") +
         QString::number(tooltip.BorderThick) + QStringLiteral("&txtcolor=") + tooltip.TxtColor +
         QStringLiteral("&margin=") + QString::number(tooltip.Margin) + QStringLiteral("&roundcorner=") +
         QString::number(tooltip.RoundCorner);
}

// The name is appended directly, so FilesDir must already end in a separator.
QString TooltipPreviewMovie() { return FilesDir + QStringLiteral("tooltiploader.swf"); }
