/*
 * Runs fixed texts through the FlashVars parser and encoder, the movie file reader and the host
 * page builder, and compares what comes back. ParseFlashVars turns a text into an ordered list
 * that FlashVar searches by name, and EncodeFlashVarValue makes values that survive that parse.
 * The ReadMovieFile cases need files on disk, so they are written to a test folder first; the
 * other cases work on strings alone.
 */
#include <gtest/gtest.h>

#include "core/page/FlashVars.h"
#include "core/page/MapRequest.h"
#include "core/page/MovieFile.h"
#include "core/page/MoviePage.h"
#include "core/page/PlayerFiles.h"
#include "support/TestEnv.h"

namespace {

// The text is split before it is decoded, so an escaped separator stays inside its value:
// "t=a%26b%3Dc%25d" is one pair with the value "a&b=c%d". Only the first "=" of a piece separates,
// empty pieces between "&" are dropped, and a name without "=" gets an empty value.
TEST(FlashVars, ParsesPairsAndDecodesValues) {
  struct Row {
    const char* text;
    TFlashVarList expected;
  };
  const Row rows[] = {
      {"datasource=project.xml&posmode=true", {{"datasource", "project.xml"}, {"posmode", "true"}}},
      {"&&a=1&&", {{"a", "1"}}},
      {"flag&b=", {{"flag", ""}, {"b", ""}}},
      {"t=a%26b%3Dc%25d", {{"t", "a&b=c%d"}}},
      {"t=x=y", {{"t", "x=y"}}},
      {"t=caf%C3%A9", {{"t", QStringLiteral("caf\u00e9")}}},
      // A character beyond the first plane beside an escape stays whole.
      {"datasource=\xF0\x9F\x98\x80%26b.xml", {{"datasource", QStringLiteral("\U0001F600&b.xml")}}},
      // Broken escapes and "+" stay as written: paths may hold them.
      {"icontype=/icons/50%.png", {{"icontype", "/icons/50%.png"}}},
      {"icontype=/a+b/%zz", {{"icontype", "/a+b/%zz"}}},
      {"t=%FF%FE", {{"t", "%FF%FE"}}},
  };
  for (const Row& row : rows) EXPECT_EQ(ParseFlashVars(QString::fromUtf8(row.text)), row.expected) << row.text;
}

TEST(FlashVars, LastValueWinsAndEncodingRoundTrips) {
  const TFlashVarList vars = ParseFlashVars(QStringLiteral("a=1&b=2&a=3"));
  EXPECT_EQ(FlashVar(vars, "a"), "3");
  EXPECT_EQ(FlashVar(vars, "c", "none"), "none");
  const QString value = QStringLiteral("<b>50% & more = fun</b>");
  // Only "%", "&" and "=" change here; spaces and angle brackets stay. "%" has to be escaped too,
  // or a value that already holds "%26" would come back as "&".
  EXPECT_EQ(EncodeFlashVarValue(value), "<b>50%25 %26 more %3D fun</b>");
  EXPECT_EQ(FlashVar(ParseFlashVars("x=" + EncodeFlashVarValue(value)), "x"), value);
}

TEST(MovieFile, KindAndPlayerOfEachFile) {
  const QString dir = testenv::MakeDir("movies");
  struct Row {
    const char* name;
    QByteArray content;  // empty: no file
    TMovieKind kind;
    const char* player;
  };
  // The length of 8 given for flash.swf keeps its zero bytes, which a plain character pointer
  // would end at.
  const Row rows[] = {
      {"loader.swf", MovieFileText(TMovieKind::Loader, "olvanta-player.js"), TMovieKind::Loader, "olvanta-player.js"},
      {"iconloader.swf", MovieFileText(TMovieKind::Icon), TMovieKind::Icon, ""},
      {"tooltiploader.swf", MovieFileText(TMovieKind::Tooltip), TMovieKind::Tooltip, ""},
      {"nosubmovie.swf", QByteArray(), TMovieKind::None, ""},
      {"flash.swf", QByteArray("FWS\x0a\x00\x00\x00", 8), TMovieKind::None, ""},
      {"other.swf", R"({"olvantaMovie":"game"})", TMovieKind::None, ""},
      // A loader whose player would lie outside its folder plays nothing.
      {"escape.swf", R"({"olvantaMovie":"loader","player":"../evil.js"})", TMovieKind::None, ""},
      {"absolute.swf", R"({"olvantaMovie":"loader","player":"/tmp/evil.js"})", TMovieKind::None, ""},
  };
  for (const Row& row : rows) {
    const QString path = dir + "/" + row.name;
    // The row without content leaves its path missing, which must read as kind None with no
    // player.
    if (!row.content.isEmpty()) {
      ASSERT_TRUE(testenv::WriteBytes(path, row.content));
    }
    const TMovieFile movie = ReadMovieFile(path);
    EXPECT_EQ(movie.Kind, row.kind) << row.name;
    EXPECT_EQ(movie.Player, QString::fromUtf8(row.player)) << row.name;
  }
}

TEST(MovieFile, HostPageEscapesTheVariables) {
  // The colour "12ab" plus a quote is refused and white is used, so it cannot end the attribute it
  // stands in.
  const QString page = MovieHostPage("loader.swf", "datasource=project.xml&x=\"><script>", "noScale", "12ab\"");
  EXPECT_TRUE(page.contains("data-flashvars=\"datasource=project.xml&amp;x=&quot;&gt;&lt;script&gt;\""));
  EXPECT_TRUE(page.contains("<script src=\"olvanta-player.js\"></script>"));
  EXPECT_TRUE(page.contains("background:#FFFFFF"));
  EXPECT_TRUE(page.contains("data-scale=\"noScale\""));
  // The one script tag is the player's own; the one in the variables stayed text.
  EXPECT_EQ(page.count("<script"), 1);
  EXPECT_TRUE(MovieHostPage("loader.swf", "", "", "B6DEFC").contains("background:#B6DEFC"));
}

// The page plays the program's player beside the movie (whatever player the
// movie file names), asks for the player's base with it, and carries the
// map pages' policy before anything else.
TEST(MovieFile, HostPageOfTheProgramsPlayerUnderThePolicy) {
  const QString page = MovieHostPage("loader.swf", "", "", "FFFFFF");
  const qsizetype script = page.indexOf("<script src=\"olvanta-player.js\"></script>");
  ASSERT_GE(script, 0);
  const qsizetype link = page.indexOf("<link rel=\"preload\" as=\"script\" href=\"" + MapPlayerBaseFile() + "\">");
  EXPECT_GE(link, 0);
  // A preload hint only gains time if the browser meets it before the script that needs the file.
  EXPECT_LT(link, script);
  EXPECT_EQ(page.count("<link"), 1);
  EXPECT_TRUE(page.startsWith("<!DOCTYPE html>\n<html><head>" + MapPagePolicyMeta() + "<meta charset=\"utf-8\">"));
}

}  // namespace
