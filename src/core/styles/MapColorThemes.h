#pragma once
// The whole map's colours in one step: background colour and opacity, one
// normal and one highlight colour for every region, and the border colour;
// the six ready-made themes the colour dialog offers, and their pictures.

#include <QImage>
#include <QSize>
#include <QString>

#include <vector>

// Colours as RRGGBB texts. The member defaults are what the dialog's pickers
// show before a theme is chosen.
struct TMapColorSetting {
  QString BgColor = QStringLiteral("FFFFFF");
  int BgAlpha = 100;
  QString Color = QStringLiteral("8BB803");
  QString ColorOver = QStringLiteral("008800");
  QString BorderColor = QStringLiteral("FFFFFF");

  bool operator==(const TMapColorSetting&) const = default;
};

namespace mapcolor {

// A theme holds the same five values as the setting.
using TThemeSetting = TMapColorSetting;
using TThemeList = std::vector<TThemeSetting>;

// The six themes; entry n - 1 is theme n.
TThemeList InitThemes();

// A picture of the theme: the background, a region drawn in the normal
// colour beside one in the highlight colour, and the map's border.
QImage ThemePicture(const TThemeSetting& theme, QSize size = QSize(180, 100));

// Whether applying `chosen` rewrites every region's colours: only when a theme
// was picked or the normal or highlight colour differs from what the dialog
// showed at first. A change of background, opacity or border alone leaves
// the regions' own colours alone.
bool RewritesRegionColors(const TMapColorSetting& shown, const TMapColorSetting& chosen, bool themeChosen);

}  // namespace mapcolor

// The opacity text of the map options read as a whole number from 0 to 100;
// `fallback` when it is not one.
int OpacityOfText(const QString& text, int fallback = 100);
