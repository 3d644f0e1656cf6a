/*
 * Checks three lookups: control name and class to an open mode, import type number to a command,
 * and open mode to an overlay type's table row with its sheet, page and name prefix. Each test
 * walks a table of inputs with their expected results, and unknown inputs have a defined answer:
 * 0, None, a null pointer or an empty string. The tests share no state.
 */
#include <gtest/gtest.h>

#include "core/overlays/OverlayCommands.h"
#include "core/overlays/OverlayTypeTable.h"
#include "support/QtPrinters.h"

namespace {

using S = TCommandSender;

TEST(OverlayCommands, OpenModeBySenderNameAndClass) {
  const struct {
    const char* name;
    S sender;
    int mode;
  } cases[] = {
      {"bbMapPoints", S::Button, 1},         {"miEditPoints", S::MenuItem, 1},   {"bbMapLines", S::Button, 2},
      {"miEditLines", S::MenuItem, 2},       {"bbMapCurves", S::Button, 3},      {"miEditCurves", S::MenuItem, 3},
      {"bbMapLabel", S::Button, 4},          {"miEditTexts", S::MenuItem, 4},    {"bbMapLogo", S::Button, 5},
      {"miEditLogos", S::MenuItem, 5},       {"bbMapLegend", S::Button, 6},      {"miEditLegends", S::MenuItem, 6},
      {"bbMapRegionRect", S::Button, 7},     {"miEditRegionsRect", S::MenuItem, 7},
      {"bbMapRegionCircle", S::Button, 8},   {"miEditRegionsCircle", S::MenuItem, 8},
      {"bbMapRegionPoly", S::Button, 9},     {"miEditRegionsPoly", S::MenuItem, 9},
      {"bbMapCity", S::Button, 10},          {"miEditMapCity", S::MenuItem, 10}, {"bbMapPaths", S::Button, 15},
      {"miEditPaths", S::MenuItem, 15},      {"bbStartupZoom", S::Button, 16},   {"miEditStartupZoom", S::MenuItem, 16},
      // A menu item's name on a button and the reverse give nothing; so do
      // other classes, other names and other letter case.
      {"miEditPoints", S::Button, 0},        {"bbMapPoints", S::MenuItem, 0},    {"bbMapPoints", S::Other, 0},
      {"tbAdvancedFunction", S::Other, 0},   {"btAdvancedFunction", S::Button, 0}, {"bbmappoints", S::Button, 0},
      {"", S::Button, 0},
  };
  // Mode 0 means that nothing matched. Name and class must fit together: bbMapPoints gives 1 from
  // a button but 0 from a menu item.
  for (const auto& c : cases) EXPECT_EQ(OverlayOpenModeOf(QString::fromLatin1(c.name), c.sender), c.mode) << c.name;
}

TEST(OverlayCommands, ImportTypes) {
  const struct {
    int type;
    TImportCommand command;
  } cases[] = {
      {1, TImportCommand::RegionTable},     {11, TImportCommand::HeatMap},      {21, TImportCommand::PlacemarkLongLat},
      {22, TImportCommand::LineLongLat},    {23, TImportCommand::CurveLongLat}, {24, TImportCommand::LabelLongLat},
      {31, TImportCommand::WebMapEditor},   {0, TImportCommand::None},          {2, TImportCommand::None},
      {25, TImportCommand::None},           {-1, TImportCommand::None},
  };
  // The accepted numbers have gaps, and 2 and 25 lie just past accepted ones, so a loose range
  // test in ImportCommandOf would fail here.
  for (const auto& c : cases) EXPECT_EQ(ImportCommandOf(c.type), c.command) << c.type;
  EXPECT_TRUE(WebMapEditorAddress().startsWith("https://")) << WebMapEditorAddress().toStdString();
  EXPECT_TRUE(WebMapEditorAddress().endsWith("/pindrift-builder/login.php"));
  // The suffix check above would also pass with a doubled slash before the path, as when a base
  // ending in a slash is joined to it.
  EXPECT_FALSE(WebMapEditorAddress().contains("//pindrift"));
}

TEST(OverlayTypeTable, OpenModesPagesAndNames) {
  const struct {
    int mode;
    const char* word;
    int page;
    const char* prefix;
    bool sortable;
  } cases[] = {
      {1, "point", 0, "Point", true},           {2, "line", 1, "Line", true},
      {3, "curve", 2, "Curve", true},           {4, "txtlabel", 3, "TxtLabel", false},
      {5, "logo", 4, "Logo", false},            {6, "legend", 6, "Legend", false},
      {7, "region_rect", 7, "Rectangle Region", false}, {8, "region_circle", 7, "Circle Region", false},
      {9, "region_poly", 7, "Polygon Region", false},   {15, "path", 8, "Path", true},
  };
  for (const auto& c : cases) {
    const TOverlayTypeInfo* type = OverlayTypeOfOpenMode(c.mode);
    ASSERT_NE(type, nullptr) << c.mode;
    EXPECT_STREQ(type->Word, c.word);
    // Compares addresses: the lookup by word must return the same row, not an equal copy.
    EXPECT_EQ(OverlayTypeOf(QLatin1String(c.word)), type);
    EXPECT_EQ(type->PageIndex, c.page) << c.word;
    EXPECT_STREQ(type->Sheet, OverlayPageSheet(c.page));
    EXPECT_STREQ(type->NamePrefix, c.prefix);
    EXPECT_EQ(type->SortByName, c.sortable) << c.word;
    // Kind and region type together must give the word back, which keeps modes 7, 8 and 9 apart
    // although they share page 7.
    EXPECT_EQ(QString::fromLatin1(type->Word), OverlayTypeWord(type->Kind, QLatin1String(type->RegionType)));
  }
  // OverlayOpenModeOf does return 10 and 16, yet they have no row here, so a caller must test the
  // pointer before using it.
  for (int mode : {0, 10, 11, 14, 16, 17, -1}) EXPECT_EQ(OverlayTypeOfOpenMode(mode), nullptr) << mode;
  EXPECT_STREQ(OverlayPageSheet(kInitialPageIndex), "tsInitial");
  EXPECT_STREQ(OverlayPageSheet(kPredefinedZoomPageIndex), "tsPredefinedZoom");
  // EXPECT_STREQ tells null from empty text, so this index must give a real empty string.
  EXPECT_STREQ(OverlayPageSheet(10), "");
}

}  // namespace
