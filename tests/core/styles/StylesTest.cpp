// The ready-made styles: the tooltip preview's variables, where the previews
// stand, what a theme leaves alone, when a colour theme rewrites the regions,
// and that the pictures are drawn in their theme's colours.
#include <gtest/gtest.h>

#include "core/base/uGlobal.h"
#include "core/base/uLibrary.h"
#include "core/styles/MapColorThemes.h"
#include "core/styles/TooltipThemes.h"
#include "core/styles/ZoomThemes.h"
#include "support/TestEnv.h"

namespace {

// QImage::pixel returns the alpha in the top byte; masking it off leaves the plain RRGGBB number
// that the tests compare with HexToColor.
QRgb Rgb(const QImage& image, int x, int y) { return image.pixel(x, y) & 0xFFFFFFu; }

// Within a few steps of `hex` in every channel (edges are smoothed).
bool Near(QRgb pixel, const QString& hex) {
  const QColor a = QColor::fromRgb(pixel);
  const QColor b = QColor::fromRgb(HexToColor(hex));
  // The tolerance is per channel: for a wanted F6 (246), any value from 222 up to 255 passes.
  return qAbs(a.red() - b.red()) <= 24 && qAbs(a.green() - b.green()) <= 24 && qAbs(a.blue() - b.blue()) <= 24;
}

int CountNear(const QImage& image, const QString& hex) {
  int count = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) count += Near(image.pixel(x, y), hex);
  // Each match added 1 and each miss 0, because a bool converts to int, so this is the number of
  // pixels close to the colour.
  return count;
}

TEST(TooltipStyle, FlashVarsInTheMovieOrder) {
  // Index 3 is the fourth theme; at() throws instead of reading past the end if the list is
  // shorter.
  TStandardTooltip theme4 = tooltipstyle::WithTheme(TStandardTooltip(), tooltipstyle::InitThemes().at(3));
  TStandardTooltip wide;
  wide.CustomWidth = 250;
  // These four fields go to the ends named in the case "range ends"; the colours keep their
  // defaults, so a difference in the text can only come from the numbers.
  TStandardTooltip extremes;
  extremes.BgAlpha = 0;
  extremes.BorderThick = 3;
  extremes.Margin = 10;
  extremes.RoundCorner = 10;
  const struct {
    const char* label;
    TStandardTooltip tooltip;
    const char* vars;
  } cases[] = {
      {"defaults", TStandardTooltip(),
       "bgcolor=FFFFEE&bgalpha=100&bordercolor=000000&borderthick=1&txtcolor=000000&margin=0&roundcorner=0"},
      {"theme 4", theme4,
       "bgcolor=CA0B0B&bgalpha=90&bordercolor=F6F6F6&borderthick=2&txtcolor=FFFFFF&margin=4&roundcorner=0"},
      {"the width is not previewed", wide,
       "bgcolor=FFFFEE&bgalpha=100&bordercolor=000000&borderthick=1&txtcolor=000000&margin=0&roundcorner=0"},
      {"range ends", extremes,
       "bgcolor=FFFFEE&bgalpha=0&bordercolor=000000&borderthick=3&txtcolor=000000&margin=10&roundcorner=10"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(TooltipFlashVars(c.tooltip), QLatin1String(c.vars));
  }
}

TEST(TooltipStyle, PreviewMovieLiesInTheFilesFolder) {
  // The folder is set before the path is asked for, since the expected values are built from
  // AppDir and FilesDir at the time of the check.
  testenv::UseEmptyProgramFolder();
  EXPECT_EQ(TooltipPreviewMovie(), FilesDir + QStringLiteral("tooltiploader.swf"));
  EXPECT_TRUE(TooltipPreviewMovie().startsWith(AppDir + QStringLiteral("Files/")));
}

// WithTheme starts from the given tooltip and lays the theme over it. The width of 180 must
// survive from the tooltip, while the opacity turns from the default 100 to the 90 that each of
// the twelve themes gives.
TEST(TooltipStyle, ThemeKeepsTheCustomWidth) {
  TStandardTooltip tooltip;
  tooltip.CustomWidth = 180;
  const auto themes = tooltipstyle::InitThemes();
  ASSERT_EQ(themes.size(), 12u);
  for (std::size_t n = 0; n < themes.size(); ++n) {
    SCOPED_TRACE(n + 1);
    const TStandardTooltip themed = tooltipstyle::WithTheme(tooltip, themes[n]);
    EXPECT_EQ(themed.CustomWidth, 180);
    EXPECT_EQ(themed.BgAlpha, 90);
    EXPECT_EQ(themed.BgColor, themes[n].BgColor);
  }
}

// Columns start at x 16 and lie 126 apart, rows start at y 8 and lie 60 apart. A second column at
// 142 needs a width of 236, so 235 falls back to one column; at 392 wide a fourth column would
// start at 394, outside the width. A column that does not fit moves its thumbnails to the next
// row.
TEST(TooltipStyle, ThumbnailPositionsFillRowByRow) {
  const auto row = [](int y, std::initializer_list<int> xs) {
    std::vector<QPoint> points;
    for (int x : xs) points.emplace_back(x, y);
    return points;
  };
  // Joins the rows in the order given, which is also the order in which the thumbnails are
  // numbered: left to right, then down.
  const auto join = [](std::initializer_list<std::vector<QPoint>> rows) {
    std::vector<QPoint> all;
    for (const auto& r : rows) all.insert(all.end(), r.begin(), r.end());
    return all;
  };
  const struct {
    const char* label;
    int width;
    int count;
    std::vector<QPoint> positions;
  } cases[] = {
      {"392 wide: three to a row", 392, 12,
       join({row(8, {16, 142, 268}), row(68, {16, 142, 268}), row(128, {16, 142, 268}), row(188, {16, 142, 268})})},
      {"just room for a second", 236, 4, join({row(8, {16, 142}), row(68, {16, 142})})},
      {"one short of a second", 235, 3, join({row(8, {16}), row(68, {16}), row(128, {16})})},
      {"none", 392, 0, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(tooltipstyle::ThumbnailPositions(c.width, c.count), c.positions);
  }
}

// The decision compares only the normal and the highlight colour with those shown when the choice
// began. Choosing a theme counts by itself, even when its colours equal the shown ones, as the
// last case has it.
TEST(MapColorTheme, RegionColorsRewrittenOnlyWhenChosen) {
  const TMapColorSetting shown;
  // Each variant starts as a copy of the shown setting and changes only its own fields, so a case
  // fails for that field alone.
  TMapColorSetting background = shown;
  background.BgColor = QStringLiteral("123456");
  background.BgAlpha = 40;
  background.BorderColor = QStringLiteral("000000");
  TMapColorSetting normal = shown;
  normal.Color = QStringLiteral("FF0000");
  TMapColorSetting highlight = shown;
  highlight.ColorOver = QStringLiteral("00FF00");
  const struct {
    const char* label;
    TMapColorSetting chosen;
    bool themeChosen;
    bool rewrites;
  } cases[] = {
      {"OK at once", shown, false, false},
      {"background, opacity and border only", background, false, false},
      {"normal colour changed", normal, false, true},
      {"highlight colour changed", highlight, false, true},
      {"a theme with the shown colours", shown, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(mapcolor::RewritesRegionColors(shown, c.chosen, c.themeChosen), c.rewrites);
  }
}

// The second argument, 77, is the value kept when the text is no whole number, as with "5a", "2.5"
// or an empty text. Whole numbers are brought into 0 to 100, so "150" gives 100 and "-4" gives 0,
// and spaces around the digits do not matter.
TEST(MapColorTheme, OpacityText) {
  const struct {
    const char* text;
    int value;
  } cases[] = {{"100", 100}, {" 35 ", 35}, {"0", 0}, {"150", 100}, {"-4", 0}, {"", 77}, {"5a", 77}, {"2.5", 77}};
  for (const auto& c : cases) EXPECT_EQ(OpacityOfText(QLatin1String(c.text), 77), c.value) << c.text;
}

TEST(MapColorTheme, PictureShowsTheThemeColours) {
  const auto themes = mapcolor::InitThemes();
  ASSERT_EQ(themes.size(), 6u);
  for (std::size_t n = 0; n < themes.size(); ++n) {
    SCOPED_TRACE(n + 1);
    const QImage picture = mapcolor::ThemePicture(themes[n]);
    ASSERT_EQ(picture.size(), QSize(180, 100));
    // The probes sit inside flat areas, away from smoothed edges, so they can ask for the exact
    // colour.
    EXPECT_EQ(Rgb(picture, 2, 2), HexToColor(themes[n].BgColor));
    // The normal region on the left, the highlighted one on the right.
    EXPECT_EQ(Rgb(picture, 50, 50), HexToColor(themes[n].Color));
    EXPECT_EQ(Rgb(picture, 130, 50), HexToColor(themes[n].ColorOver));
  }
  // A border unlike the background outlines the regions.
  const QImage dark = mapcolor::ThemePicture(themes[5]);
  // Smoothing blends the thin outline with its surroundings, so the test counts pixels near the
  // border colour instead of asking for one exact pixel.
  EXPECT_GT(CountNear(dark, themes[5].BorderColor), 100);
}

TEST(ZoomStyle, PictureShowsTheControlInTheThemeColours) {
  const auto themes = zoomstyle::InitThemes();
  ASSERT_EQ(themes.size(), 6u);
  for (std::size_t n = 0; n < themes.size(); ++n) {
    SCOPED_TRACE(n + 1);
    const zoomstyle::TThemeSetting& t = themes[n];
    const QImage picture = zoomstyle::ThemePicture(t);
    // The picture is 70 wide, so x 35 is its middle column: one vertical line of probes passes the
    // rim at y 4, the up arrow at 16, the pad at 33, the plus at 90 and the minus at 254. Only the
    // rim is compared with a tolerance; the other places must have the exact colour.
    ASSERT_EQ(picture.size(), QSize(70, 278));
    // Middle of the pan pad, between its arrows.
    EXPECT_EQ(Rgb(picture, 35, 33), HexToColor(t.BgColor));
    // The pad's rim at the top.
    EXPECT_TRUE(Near(picture.pixel(35, 4), t.BorderColor)) << std::hex << Rgb(picture, 35, 4);
    // The up arrow above the middle; the plus and minus signs of the buttons.
    EXPECT_EQ(Rgb(picture, 35, 16), HexToColor(t.SymbolColor));
    EXPECT_EQ(Rgb(picture, 35, 90), HexToColor(t.SymbolColor));
    EXPECT_EQ(Rgb(picture, 35, 254), HexToColor(t.SymbolColor));
  }
}

}  // namespace
