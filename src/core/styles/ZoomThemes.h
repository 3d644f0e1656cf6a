#pragma once
// The zoom control dialog's ready-made colour themes and their pictures: the
// pan and zoom control drawn in each theme's colours.

#include <QImage>
#include <QSize>
#include <QString>

#include <vector>


namespace zoomstyle {

struct TThemeSetting {
  QString BgColor;
  QString BorderColor;
  QString SymbolColor;

  bool operator==(const TThemeSetting&) const = default;
};
using TThemeList = std::vector<TThemeSetting>;

// The six themes; entry n - 1 is theme n.
TThemeList InitThemes();

// The control in the theme's colours: the pan pad with its four arrows, the
// zoom-in button, the slider and the zoom-out button, top to bottom.
QImage ThemePicture(const TThemeSetting& theme, QSize size = QSize(70, 278));

}  // namespace zoomstyle
