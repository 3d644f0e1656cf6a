/*
 * Checks how a title is wrapped in a font tag with optional bold, italic and underline tags, and
 * how the plain title and font name are recovered from that text. Building and stripping are
 * tested as a pair, then stripping alone on texts with unusual markup.
 */
#include <gtest/gtest.h>

#include "core/document/MapTitle.h"

namespace {

TEST(MapTitle, BuildsTheFontTagThenTheStylesInOrder) {
  const struct {
    TTitleFont font;
    const char* title;
    const char* text;
  } cases[] = {
      {{"Arial", 12, "FF0000", true, false, true}, "My Map",
       "<font face=\"Arial\" size=\"12\" color=\"#FF0000\"><b><u>My Map</b></u></font>"},
      {{"Tahoma", 9, "000000", true, true, true}, "T",
       "<font face=\"Tahoma\" size=\"9\" color=\"#000000\"><b><i><u>T</b></i></u></font>"},
      {{"Tahoma", 9, "000000", false, false, true}, "T",
       "<font face=\"Tahoma\" size=\"9\" color=\"#000000\"><u>T</u></font>"},
      {{"Tahoma", 9, "000000"}, "", "<font face=\"Tahoma\" size=\"9\" color=\"#000000\"></font>"},
  };
  // Style tags close in the order they were opened, so bold with underline ends in </b></u>.
  // Stripping must undo exactly what building added.
  for (const auto& c : cases) {
    const QString text = BuildTitleText(c.font, QString::fromUtf8(c.title));
    EXPECT_EQ(text, QString::fromUtf8(c.text));
    EXPECT_EQ(StripTitleTags(text), QString::fromUtf8(c.title)) << c.text;
  }
}

TEST(MapTitle, FontNamesThatHoldMarkupCannotBreakTheTag) {
  const char* faces[] = {"Say \"Hi\"", "A > B", "x\"><b>y", "Fish & Chips", "&quot;", "<font>"};
  for (const char* face : faces) {
    const TTitleFont font{QString::fromUtf8(face), 10, "00FF00", true};
    const QString text = BuildTitleText(font, QStringLiteral("Title"));
    EXPECT_EQ(StripTitleTags(text), QStringLiteral("Title")) << face;
    EXPECT_EQ(TitleFontFace(text), QString::fromUtf8(face)) << face;
    // Nothing but the escaped name sits between the quotes of face="...".
    EXPECT_TRUE(text.startsWith(QStringLiteral("<font face=\""))) << face;
    // The four are the ends of the font tag, <b>, </b> and </font>; an unescaped one from the face
    // would raise the count.
    EXPECT_EQ(text.count(QLatin1Char('>')), 4) << text.toStdString();
  }
}

TEST(MapTitle, StripRemovesOnlyTheFirstOfEachTag) {
  const struct {
    const char* in;
    const char* out;
  } cases[] = {
      // A title's own "<b>" goes when the title is not bold.
      {"<font face=\"A\" size=\"1\" color=\"#000000\">a <b>b</b> c</font>", "a b c"},
      {"<font face=\"A\" size=\"1\" color=\"#000000\"><b>a <b>x</b></b></font>", "a <b>x</b>"},
      // A ">" before the font tag keeps the tag.
      {"x> <font face=\"A\">t</font>", "x> <font face=\"A\">t"},
      {"plain", "plain"},
      {"<FONT face=\"A\">t</FONT>", "<FONT face=\"A\">t</FONT>"},
      {"<font face=\"A\" t", "<font face=\"A\" t"},
  };
  // Opening and closing tags are removed independently, and matching is case sensitive. A font tag
  // with no closing bracket is left as it is.
  for (const auto& c : cases)
    EXPECT_EQ(StripTitleTags(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
}

}  // namespace
