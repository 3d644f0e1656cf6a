/*
 * Checks the conversions between the item indexes of the map option boxes and the names stored for
 * them, along with title alignment codes and pattern pictures. The name tables here spell out the
 * order of the items, so moving an item changes which name an index means. Indexes outside a list
 * give empty text, while unknown effect and direction names fall back to index 0.
 */
#include <gtest/gtest.h>

#include <QSet>

#include "core/document/TEffectSetting.h"
#include "core/document/TMapFX.h"
#include "core/editing/MapOptionNames.h"

namespace {

TEST(MapOptionNames, EffectAndDirectionNamesByItemIndex) {
  const char* types[] = {"none", "zoomin", "zoomout", "scaling", "sliding", "fadein"};
  const char* directions[] = {"left", "right", "up", "down"};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(MapFXTypeName(i), QLatin1String(types[i]));
    EXPECT_EQ(MapFXTypeIndex(QLatin1String(types[i])), i);
  }
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(MapFXDirectionName(i), QLatin1String(directions[i]));
    EXPECT_EQ(MapFXDirectionIndex(QLatin1String(directions[i])), i);
  }
  // Unknown names give 0 (exact, case-sensitive); indexes outside give empty text.
  for (const char* name : {"Sliding", "zoom in", "", "top", " left"}) {
    EXPECT_EQ(MapFXTypeIndex(QLatin1String(name)), 0) << name;
    EXPECT_EQ(MapFXDirectionIndex(QLatin1String(name)), 0) << name;
  }
  for (int index : {-1, 6, 100}) EXPECT_EQ(MapFXTypeName(index), QString()) << index;
  for (int index : {-1, 4}) EXPECT_EQ(MapFXDirectionName(index), QString()) << index;
  // Only "Sliding" enables the direction box.
  for (int i = -1; i <= 6; ++i) EXPECT_EQ(MapFXDirectionEnabled(i), MapFXTypeName(i) == "sliding") << i;
}

TEST(MapOptionNames, PatternAndLandEffectNamesByItemIndex) {
  const char* patterns[] = {"none", "dot", "slash", "bslash", "vline", "grid", "cross"};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(BgPatternName(i), QLatin1String(patterns[i]));
  const char* effects[] = {"none", "dropshadow", "glow"};
  for (int i = 0; i < 3; ++i) EXPECT_EQ(LandEffectName(i), QLatin1String(effects[i]));
  for (int index : {-1, 7}) EXPECT_EQ(BgPatternName(index), QString()) << index;
  for (int index : {-1, 3}) EXPECT_EQ(LandEffectName(index), QString()) << index;
}

// Tags 0 to 2 write the second letter as l, c or r, and tags 3 to 5 write the first as t, m or b;
// the other letter stays, so "bc" with tag 2 gives "br".
TEST(MapOptionNames, TitleAlignmentButtonsSetTheirLetter) {
  const struct {
    const char* code;
    int tag;
    const char* result;
  } cases[] = {
      {"tl", 0, "tl"}, {"tl", 1, "tc"}, {"tl", 2, "tr"}, {"tl", 3, "tl"}, {"tl", 4, "ml"}, {"tl", 5, "bl"},
      {"bc", 2, "br"}, {"bc", 3, "tc"},
      // Codes that are not two letters are completed from "tl" first.
      {"", 1, "tc"}, {"x", 5, "bl"}, {"bcx", 0, "bl"},
      // Unknown tags change nothing.
      {"mr", 6, "mr"}, {"mr", -1, "mr"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(TitleAlignWithTag(QLatin1String(c.code), c.tag), QLatin1String(c.result)) << c.code << " " << c.tag;
}

TEST(MapOptionNames, PatternTilesShowTheirPattern) {
  QSet<QByteArray> seen;
  // Index 0 ("none") and index 7 (past the end) must both give a plain white tile of the full
  // size.
  for (int index = 0; index <= 7; ++index) {
    const QImage tile = BgPatternTile(index);
    ASSERT_EQ(tile.size(), QSize(64, 64)) << index;
    bool marked = false;
    for (int y = 0; y < 64 && !marked; ++y)
      for (int x = 0; x < 64 && !marked; ++x) marked = tile.pixel(x, y) != qRgb(255, 255, 255);
    const bool patterned = index >= 1 && index <= 6;
    EXPECT_EQ(marked, patterned) << index;
    // The byte array copies the pixels, so the set does not depend on the tile, which is gone
    // after this round. Two patterns drawn alike would collapse into one entry and fail the count
    // below.
    if (patterned) seen.insert(QByteArray(reinterpret_cast<const char*>(tile.constBits()), tile.sizeInBytes()));
  }
  EXPECT_EQ(seen.size(), 6);  // six different pictures
}

}  // namespace
