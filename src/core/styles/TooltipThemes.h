#pragma once
// The tooltip style dialog's ready-made themes, where their previews stand,
// and the variables that the tooltip preview movie draws its box from.

#include <QPoint>
#include <QSize>
#include <QString>

#include <vector>

#include "core/document/TStandardTooltip.h"

namespace tooltipstyle {

// A tooltip style without the custom width.
struct TThemeSetting {
  QString TxtColor;
  QString BgColor;
  int BgAlpha = 100;
  int BorderThick = 1;
  QString BorderColor;
  int Margin = 0;
  int RoundCorner = 0;

  bool operator==(const TThemeSetting&) const = default;
};
using TThemeList = std::vector<TThemeSetting>;

// The twelve themes; entry n - 1 is theme n.
TThemeList InitThemes();

// The theme's values over `tooltip`, whose custom width stays.
TStandardTooltip WithTheme(TStandardTooltip tooltip, const TThemeSetting& theme);

// The size of one preview panel and the top left corners of `count` of them on
// a panel `width` wide, filled row by row.
constexpr QSize kThumbPanelSize(110, 56);
std::vector<QPoint> ThumbnailPositions(int width, int count);

}  // namespace tooltipstyle

// The FlashVars of the tooltip preview movie: background and its opacity,
// border colour and thickness, text colour, margin and corner radius, in
// that order, unescaped. The custom width is not part of the preview.
QString TooltipFlashVars(const TStandardTooltip& tooltip);
// The tooltip preview movie of the program's files folder.
QString TooltipPreviewMovie();
