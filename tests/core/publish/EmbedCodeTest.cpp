// The embed code, the full-path prefix and the embed template's lines.
#include <gtest/gtest.h>

#include "core/publish/EmbedCode.h"
#include "support/TestEnv.h"

namespace {

// The sizes are text, not numbers, so a percentage such as 100% passes through unchanged.
TEmbedFields Fields() {
  return PublishEmbedFields("/srv/site", "My Map", "600", "100%", "/prog/Files/embed_page_nojs.htm");
}

// The publish folder gains a closing slash, and the blank in the map's name stays as it is in
// FlashVars. Characters that would break the name=value form are percent-encoded: in 50%=half the
// % becomes %25 and the = becomes %3D.
TEST(EmbedCode, PublishFields) {
  const TEmbedFields f = Fields();
  EXPECT_EQ(f.SwfBase, "olvanta/");
  EXPECT_EQ(f.SwfPath, "olvanta/loader.swf");
  EXPECT_EQ(f.EmbedSymbol, "{cartoloom}");
  EXPECT_EQ(f.FlashVars, "datasource=My Map.xml");
  EXPECT_EQ(f.PageFile, "My Map.htm");
  // The document's name is encoded as every FlashVars value is.
  EXPECT_EQ(PublishEmbedFields("/srv/site", "R&D", "1", "1", "t").FlashVars, "datasource=R%26D.xml");
  EXPECT_EQ(PublishEmbedFields("/srv/site", "50%=half", "1", "1", "t").FlashVars, "datasource=50%25%3Dhalf.xml");
  EXPECT_EQ(f.PublishFolder, "/srv/site/");
  EXPECT_EQ((QStringList{f.WidthPlaceholder, f.HeightPlaceholder, f.BasePlaceholder, f.PathPlaceholder,
                         f.FlashVarsPlaceholder}),
            (QStringList{"%_SWF_WIDTH_%", "%_SWF_HEIGHT_%", "%_SWF_BASE_%", "%_SWF_PATH_%", "%_SWF_FLASHVARS_%"}));
}

TEST(EmbedCode, FillsEveryPlaceholderOnceWithEscapedValues) {
  struct Case {
    const char* name;
    QByteArray line;
    // Goes in front of the base and movie values only. It is escaped for HTML like they are, so a
    // typed quote cannot end the attribute.
    QString prefix;
    QString expected;
  };
  const Case cases[] = {
      {"relative", "<embed src=\"%_SWF_PATH_%\" base=\"%_SWF_BASE_%\" vars=\"%_SWF_FLASHVARS_%\">", "",
       "<embed src=\"olvanta/loader.swf\" base=\"olvanta/\" vars=\"datasource=My Map.xml\">"},
      {"prefix on base and movie only", "%_SWF_BASE_%|%_SWF_PATH_%|%_SWF_FLASHVARS_%", "/maps/",
       "/maps/olvanta/|/maps/olvanta/loader.swf|datasource=My Map.xml"},
      {"a placeholder twice", "%_SWF_WIDTH_%x%_SWF_HEIGHT_% and %_SWF_WIDTH_%", "", "600x100% and 600"},
      {"other letter case stays", "%_swf_width_% %_Swf_Path_% %_SWF_WIDTH_%", "", "%_swf_width_% %_Swf_Path_% 600"},
      {"typed prefix escaped", "%_SWF_PATH_%", "http://x.org/\"><script>&/",
       "http://x.org/&quot;&gt;&lt;script&gt;&amp;/olvanta/loader.swf"},
      {"no placeholder", "plain <b>text</b> 100%", "", "plain <b>text</b> 100%"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // One template line gives one line of code, hence the list of a single string.
    EXPECT_EQ(BuildEmbedCode(c.line, Fields(), c.prefix), QStringList{c.expected});
  }
}

// Filling is a single pass over the template: text that a value brings in is not searched for
// placeholders again.
TEST(EmbedCode, ValuesAreEscapedAndNeverFilledAgain) {
  TEmbedFields f = Fields();
  f.SwfWidth = "1\"0";
  // A value that looks like a placeholder itself; it has to come out literally instead of turning
  // into the movie's path.
  f.SwfHeight = "%_SWF_PATH_%";
  f.FlashVars = "datasource=a&b<c>.xml";
  EXPECT_EQ(BuildEmbedCode("w=%_SWF_WIDTH_% h=%_SWF_HEIGHT_% v=%_SWF_FLASHVARS_%", f, "%_SWF_BASE_%"),
            QStringList{"w=1&quot;0 h=%_SWF_PATH_% v=datasource=a&amp;b&lt;c&gt;.xml"});
  // The prefix equals the placeholder it is put in for, so a repeated replacement would show here
  // as a second olvanta/.
  EXPECT_EQ(BuildEmbedCode("%_SWF_BASE_%", f, "%_SWF_BASE_%"), QStringList{"%_SWF_BASE_%olvanta/"});
}

// The placeholder names come from the fields, so {W} works once it is set there, with no percent
// signs needed.
TEST(EmbedCode, PlaceholdersOfAnyShape) {
  TEmbedFields f = Fields();
  f.WidthPlaceholder = "{W}";
  EXPECT_EQ(BuildEmbedCode("{W} %_SWF_HEIGHT_%", f, ""), QStringList{"600 100%"});
}

// A line break ends a line instead of starting another: "a\r\nb\r\n" gives two lines, a lone "\n"
// one empty line, and no bytes no line. A leading byte order mark is dropped.
TEST(EmbedCode, TemplateLinesAreUtf8) {
  struct Case {
    QByteArray bytes;
    QStringList lines;
  };
  const Case cases[] = {
      {"", {}},
      {"a", {"a"}},
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\n\nb", {"a", "", "b"}},
      {"\xEF\xBB\xBF\xC3\xA4\n", {QString::fromUtf8("ä")}},
      {"\n", {""}},
  };
  for (const Case& c : cases) EXPECT_EQ(Utf8Lines(c.bytes), c.lines) << c.bytes.toStdString();
}

TEST(EmbedCode, ShippedTemplateGivesTheRelativeMovie) {
  testenv::UseShippedProgramFolder();
  QStringList lines;
  QString error;
  // The checks below read lines, so the test stops here if the template cannot be read.
  ASSERT_TRUE(ReadEmbedCode(testenv::StagedProgramDir() + "/Files/embed_page_nojs.htm", Fields(), "", lines, error));
  const QString code = lines.join('\n');
  EXPECT_FALSE(code.contains("%_SWF_"));
  EXPECT_TRUE(code.contains("olvanta/loader.swf"));
  EXPECT_TRUE(code.contains("datasource=My Map.xml"));
  EXPECT_FALSE(ReadEmbedCode("/nonexistent/embed.htm", Fields(), "", lines, error));
  EXPECT_TRUE(error.contains("/nonexistent/embed.htm"));
}

// Blanks and tabs at both ends are trimmed first, then a slash is added unless one is there
// already. Blank input therefore becomes "/".
TEST(EmbedCode, PrefixNormalising) {
  const std::pair<const char*, const char*> cases[] = {
      {"  /maps  ", "/maps/"}, {"", "/"}, {"   ", "/"}, {"http://x.org/a/", "http://x.org/a/"},
      {"http://x.org", "http://x.org/"}, {"\t/m\t", "/m/"},
  };
  for (const auto& [typed, prefix] : cases) EXPECT_EQ(NormaliseEmbedPrefix(typed), prefix) << typed;
}

}  // namespace
