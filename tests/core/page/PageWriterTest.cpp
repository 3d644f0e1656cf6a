/*
 * Checks how a page template, style text, embed block, project id and page settings become the
 * HTML page on disk. BuildPageText fills the placeholders in memory, PageBytes adds the byte-order
 * mark, and WritePageFile reads its inputs from files and writes the result. WriteHtmlPage does
 * the same but shows a failure as a message. The tests share FilesDir, WorkDir and the FakeUi
 * instance, so each one that uses them sets up its program folder or resets the messages first.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "core/base/uGlobal.h"
#include "core/document/MainState.h"
#include "core/page/PageLayout.h"
#include "core/page/PageWriter.h"
#include "support/FakeUi.h"
#include "support/TestEnv.h"

namespace {

// The closing slash matters, because file names are appended directly.
const QString kGoldenDir = testenv::SourceDir() + QStringLiteral("/tests/core/page/golden/page/");

// A program folder whose Files folder holds the golden template, style sheet and embed block.
void UseGoldenFiles() {
  // This comes before FilesDir is used, so the copies land in the test's program folder.
  testenv::UseEmptyProgramFolder();
  for (const char* name : {"Layout_Golden.htm", "style.css", "FlashObject.txt"}) {
    const QString file = QString::fromLatin1(name);
    // A failed ASSERT leaves only this helper; the calling test is marked as failed but runs on.
    ASSERT_TRUE(testenv::WriteBytes(FilesDir + file, testenv::ReadBytes(kGoldenDir + "Files/" + file)))
        << name;
  }
}

// The title and description hold placeholder names, which must reach the page as plain text. The
// keywords cover a blank edit, a trailing space and index 11, the last of the twelve. Publish and
// Map have different sizes, so the two can be told apart in the result.
TPageContent GoldenContent() {
  TPageContent c;
  c.Html.Title = QStringLiteral("Sales & \"Regions\" <2024> %_SWF_PATH_%");
  c.Html.Description = QStringLiteral("First line\nSecond 'line' %_OLVANTA_%");
  c.Html.Keywords[0] = QStringLiteral("a");
  c.Html.Keywords[1] = QStringLiteral(" ");
  c.Html.Keywords[2] = QStringLiteral("b c ");
  c.Html.Keywords[11] = QStringLiteral("<last>");
  c.Html.BgColor = QStringLiteral("FFCC00");
  c.Publish = {QStringLiteral("600"), QStringLiteral("50%")};
  c.Map = {QStringLiteral("800"), QStringLiteral("450")};
  c.FullLayout = false;
  return c;
}

// Fills only the template's own text, so each case shows one placeholder.
QString Fill(const QString& templateText, const TPageContent& content,
             const QString& embed = QStringLiteral("[embed]"),
             const QString& projectId = QStringLiteral("project.vuv")) {
  return BuildPageText(templateText, QStringLiteral("[style]"), embed, projectId, content);
}

TEST(PageWriter, GoldenPage) {
  UseGoldenFiles();
  const QString out = testenv::MakeDir("out") + "/page.htm";
  ASSERT_TRUE(WritePageFile(FilesDir + "Layout_Golden.htm", out, "project.vuv", GoldenContent()));
  const QByteArray expected = testenv::ReadBytes(kGoldenDir + "expected_page.htm");
  // An empty expected page would make the comparison below prove nothing.
  ASSERT_FALSE(expected.isEmpty());
  EXPECT_EQ(testenv::ReadBytes(out), expected);
}

TEST(PageWriter, KeywordListSkipsBlankEditsAndKeepsTheOthersAsTyped) {
  struct Case {
    std::array<QString, 12> keywords;
    QString list;
  };
  const std::array<QString, 12> none{};
  std::array<QString, 12> blanks{};
  blanks.fill(QStringLiteral(" \t\r\n"));
  std::array<QString, 12> spread{};
  spread[0] = QStringLiteral("a");
  spread[1] = QStringLiteral(" ");
  spread[2] = QStringLiteral("b c ");
  std::array<QString, 12> lastOnly{};
  lastOnly[11] = QStringLiteral(" twelve");
  std::array<QString, 12> withComma{};
  withComma[0] = QStringLiteral("x,");
  withComma[1] = QStringLiteral("y");
  const Case cases[] = {
      {none, QString()},
      {blanks, QString()},
      {spread, QStringLiteral("a,b c ")},
      {lastOnly, QStringLiteral(" twelve")},
      {withComma, QStringLiteral("x,,y")},
  };
  // Edits made only of white space are left out; the others are joined by a comma without
  // trimming, so "a", " " and "b c " give "a,b c ". A comma typed inside a keyword is kept, which
  // is why "x," and "y" give "x,,y".
  for (const Case& c : cases) EXPECT_EQ(PageKeywordList(c.keywords), c.list);
}

TEST(PageWriter, PageTextsAreEscaped) {
  TPageContent content;
  content.Html.Title = QStringLiteral("<script>alert('x')</script> & \"q\"");
  content.Html.Description = QStringLiteral("\"><img src=x>");
  content.Html.Keywords[0] = QStringLiteral("a\"b");
  // These four values end up in markup or in quoted attributes, so both kinds of quote are escaped
  // along with "&", "<" and ">". The project id is included because it comes from a file name.
  const QString page = Fill(QStringLiteral("%_HTML_TITLE_%|%_HTML_DESCRIPTION_%|%_HTML_KEYWORDS_%|%_project_id_%"),
                            content, QString(), QStringLiteral("my \"map\" & co.vuv"));
  EXPECT_EQ(page, QStringLiteral("&lt;script&gt;alert(&#39;x&#39;)&lt;/script&gt; &amp; &quot;q&quot;|"
                                 "&quot;&gt;&lt;img src=x&gt;|a&quot;b|my &quot;map&quot; &amp; co.vuv"));
}

TEST(PageWriter, DescriptionLinesAreSeparatedByCrLf) {
  TPageContent content;
  content.Html.Description = QStringLiteral("one\ntwo\r\nthree\rfour");
  // A pair "\r\n" counts as one break, not two, and a lone "\n" or "\r" is widened to the pair.
  // Four lines so give exactly three separators.
  EXPECT_EQ(Fill(QStringLiteral("%_HTML_DESCRIPTION_%"), content),
            QStringLiteral("one\r\ntwo\r\nthree\r\nfour"));
}

TEST(PageWriter, BackgroundColourMustBeSixHexDigits) {
  const struct {
    const char* typed;
    const char* page;
  } cases[] = {
      {"FFCC00", "FFCC00"}, {"a0b1c2", "a0b1c2"},   {"EEEEEE", "EEEEEE"},
      {"", "EEEEEE"},       {"#FFCC00", "EEEEEE"},  {"FFCC0", "EEEEEE"},
      {"FFCC000", "EEEEEE"}, {"GGGGGG", "EEEEEE"},  {"00;}x{", "EEEEEE"},
      {"\xef\xbc\xa6\xef\xbc\xa6\xef\xbc\xa6\xef\xbc\xa6\xef\xbc\xa6\xef\xbc\xa6", "EEEEEE"},  // fullwidth F
  };
  // The colour goes into the style sheet as typed, its case kept, so anything else than six ASCII
  // hex digits is replaced by EEEEEE. Length alone is not enough: "00;}x{" has six characters and
  // would close the CSS rule, and the fullwidth row decodes to six letters that merely look like
  // F.
  for (const auto& c : cases) {
    TPageContent content;
    content.Html.BgColor = QString::fromUtf8(c.typed);
    EXPECT_EQ(Fill(QStringLiteral("#%_CSS_BGCOLOR_%;"), content),
              QStringLiteral("#") + QString::fromUtf8(c.page) + QStringLiteral(";"))
        << c.typed;
  }
}

TEST(PageWriter, InsertedTextIsNeverFilledAgain) {
  TPageContent content;
  content.Html.Title = QStringLiteral("%_SWF_PATH_%");
  content.Html.Description = QStringLiteral("%_OLVANTA_%");
  content.Html.Keywords[0] = QStringLiteral("%_HTML_TITLE_%");
  const QString page = Fill(QStringLiteral("%_HTML_TITLE_%|%_HTML_DESCRIPTION_%|%_HTML_KEYWORDS_%|%_SWF_PATH_%"),
                            content);
  // The template is filled in one pass. Replacing one placeholder after another over the whole
  // text would turn the title into "olvanta/loader.swf"; here only the fourth field, which stands
  // in the template itself, becomes that path.
  EXPECT_EQ(page, QStringLiteral("%_SWF_PATH_%|%_OLVANTA_%|%_HTML_TITLE_%|olvanta/loader.swf"));
}

TEST(PageWriter, EmbedBlockGetsTheMoviePlaceholdersOnly) {
  TPageContent content;
  content.Html.Title = QStringLiteral("T");
  content.Publish = {QStringLiteral("640"), QStringLiteral("480")};
  const QString embed = QStringLiteral(
      "%_OLVANTA_CODE_START_%%_SWF_PATH_%|%_SWF_BASE_%|%_SWF_WIDTH_%x%_SWF_HEIGHT_%|%_SWF_FLASHVARS_%|"
      "%_project_id_%|%_HTML_TITLE_%|%_OLVANTA_%%_OLVANTA_CODE_END_%");
  // The embed block is filled with its own smaller set of names before it goes into the page, and
  // the page pass does not look into it again. The project id, the title and %_OLVANTA_% therefore
  // stay as written, and the last one cannot insert the block into itself. The width and height
  // come from Publish.
  EXPECT_EQ(Fill(QStringLiteral("<%_OLVANTA_%>"), content, embed),
            QStringLiteral("<<!-- Olvanta code starts -->olvanta/loader.swf|olvanta/|640x480|"
                           "datasource=project.xml|%_project_id_%|%_HTML_TITLE_%|%_OLVANTA_%"
                           "<!-- Olvanta code ends -->>"));
}

TEST(PageWriter, ProjectIdAndFlashVars) {
  const struct {
    const char* id;
    const char* flashVars;
  } cases[] = {
      {"project.vuv", "datasource=project.xml"},
      {"project.xml", "datasource=project.xml"},
      {"Sales 2024.vuv", "datasource=Sales 2024.xml"},
      // Values encoded as every FlashVars value is, then escaped for the attribute.
      {"a&b.vuv", "datasource=a%26b.xml"},
      {"R&D.vuv", "datasource=R%26D.xml"},
      {"50%=half.vuv", "datasource=50%25%3Dhalf.xml"},
      {"x\"<y>.vuv", "datasource=x&quot;&lt;y&gt;.xml"},
  };
  // The data source is the id with its extension replaced by ".xml". For "R&D.vuv" that is
  // "R&D.xml", then "R%26D.xml", which leaves no "&" for the HTML step to escape. Quotes and angle
  // brackets pass the first step and are escaped by the second. The id placeholder keeps the
  // extension and gets only the HTML step.
  for (const auto& c : cases) {
    const QString id = QString::fromUtf8(c.id);
    EXPECT_EQ(Fill(QStringLiteral("%_SWF_FLASHVARS_%"), TPageContent(), QString(), id), QString::fromUtf8(c.flashVars));
    EXPECT_EQ(Fill(QStringLiteral("%_project_id_%"), TPageContent(), QString(), id), HtmlEscaped(id));
  }
}

TEST(PageWriter, StyleAndLiteralPercentSignsPassUnchanged) {
  const QString page = BuildPageText(QStringLiteral("%_CSS_STYLE_%|50% 100%% %_%|%_NOT_ONE_%"),
                                     QStringLiteral("p { width: 100%; } /* %_HTML_TITLE_% */"), QString(),
                                     QStringLiteral("p.vuv"), TPageContent());
  // Only known names are replaced. "%_%", "%_NOT_ONE_%" and "100%%" stay as they are, so the text
  // must not go through a formatting function that treats "%" as special. A placeholder name
  // inside the style sheet is inserted text and stays too.
  EXPECT_EQ(page, QStringLiteral("p { width: 100%; } /* %_HTML_TITLE_% */|50% 100%% %_%|%_NOT_ONE_%"));
}

TEST(PageWriter, PageBytesCarryExactlyOneByteOrderMark) {
  for (const QString& text : {QStringLiteral("<p>\u00e9</p>"), QStringLiteral("\ufeff<p>\u00e9</p>"), QString()}) {
    const QByteArray bytes = PageBytes(text);
    ASSERT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
    // A text that already begins with U+FEFF gets no second mark, and an empty text still gets
    // one. Skipping three bytes steps over the first mark.
    EXPECT_FALSE(bytes.mid(3).startsWith("\xEF\xBB\xBF"));
  }
  EXPECT_EQ(PageBytes(QStringLiteral("\u00e9")), QByteArray("\xEF\xBB\xBF\xC3\xA9"));
}

TEST(PageWriter, UnreadableInputLeavesTheOldPageAndReportsTheFile) {
  UseGoldenFiles();
  const QString out = testenv::MakeDir("out") + "/olvanta.htm";
  ASSERT_TRUE(testenv::WriteBytes(out, "old page"));
  const QString missing = FilesDir + "Layout_Missing.htm";
  const TPageWriteResult result = WritePageFile(missing, out, "project.vuv", TPageContent());
  EXPECT_FALSE(result.Ok);
  // The message must name the file that could not be read, here the template and not the page.
  EXPECT_TRUE(result.Error.startsWith(QStringLiteral("Cannot open file \"") + missing + "\". "))
      << result.Error.toStdString();
  EXPECT_EQ(testenv::ReadBytes(out), QByteArray("old page"));

  // Now the template is readable and only the embed block is gone. The old page survives this as
  // well, so every input has to be read before the output is replaced.
  ASSERT_TRUE(QFile::remove(FilesDir + "FlashObject.txt"));
  EXPECT_FALSE(WritePageFile(FilesDir + "Layout_Golden.htm", out, "project.vuv", TPageContent()));
  EXPECT_EQ(testenv::ReadBytes(out), QByteArray("old page"));
}

TEST(PageWriter, WriteHtmlPageShowsAFailureAsAnError) {
  UseGoldenFiles();
  // Messages left by an earlier test would spoil the count of exactly one.
  FakeUi::Instance().Reset();
  const QString out = testenv::MakeDir("out") + "/no/such/folder/olvanta.htm";
  EXPECT_FALSE(WriteHtmlPage(FilesDir + "Layout_Golden.htm", out, "project.vuv", TPageContent()));
  ASSERT_EQ(FakeUi::Instance().messages.size(), 1);
  EXPECT_EQ(FakeUi::Instance().messages[0].type, TMsgDlgType::mtError);
  // The folders do not exist and are not created, so opening the output fails and the message
  // names the page's path.
  EXPECT_TRUE(FakeUi::Instance().messages[0].text.startsWith(QStringLiteral("Cannot open file \"") + out));
  EXPECT_FALSE(QFileInfo::exists(out));

  // Cleared again, so the empty list below shows that a successful write says nothing.
  FakeUi::Instance().Reset();
  const QString good = testenv::MakeDir("good") + "/olvanta.htm";
  EXPECT_TRUE(WriteHtmlPage(FilesDir + "Layout_Golden.htm", good, "project.vuv", TPageContent()));
  EXPECT_TRUE(FakeUi::Instance().messages.isEmpty());
  EXPECT_TRUE(QFileInfo::exists(good));
}

TEST(PageWriter, ShippedLayoutsLeaveNoPlaceholderUnfilled) {
  // The real layouts are used from here on, so a placeholder added to one of them without code to
  // fill it fails this test.
  testenv::UseShippedProgramFolder();
  TMainState state;
  THtmlData html;
  html.Title = QStringLiteral("Title");
  for (const char* name : {"Layout_Left", "Layout_Center", "Layout_Right", "Layout_Full"}) {
    const QString out = testenv::MakeDir(name) + "/olvanta.htm";
    ASSERT_TRUE(WritePageFile(LayoutTemplatePath(QString::fromLatin1(name)), out, "project.vuv",
                              PageContentOf(state, html, true)))
        << name;
    const QByteArray page = testenv::ReadBytes(out);
    // The markup must follow the byte-order mark directly, with no second mark or blank between
    // them.
    EXPECT_TRUE(page.startsWith("\xEF\xBB\xBF<")) << name;
    // Neither the title nor the project id contains "%_", so any match is a placeholder that was
    // left over.
    EXPECT_FALSE(page.contains("%_")) << name;
    EXPECT_TRUE(page.contains("<title>Title</title>")) << name;
    EXPECT_TRUE(page.contains("datasource=project.xml")) << name;
  }
}

TEST(PageWriter, PreviewPageUrlAndIds) {
  testenv::UseEmptyProgramFolder();
  ASSERT_TRUE(QDir().mkpath(WorkDir));
  EXPECT_EQ(PreviewPagePath(), WorkDir + "olvanta.htm");
  // This has to run before the page is written: a missing page gives a blank address, and the same
  // call gives the file's address once it exists.
  EXPECT_EQ(PreviewPageUrl(), QUrl(QStringLiteral("about:blank")));
  ASSERT_TRUE(testenv::WriteBytes(PreviewPagePath(), "x"));
  EXPECT_EQ(PreviewPageUrl(), QUrl::fromLocalFile(WorkDir + "olvanta.htm"));
  // Both ids keep the base name of the project file and differ only in the extension.
  EXPECT_EQ(PreviewProjectVuvId(WorkProjectDir + "project.xml"), QStringLiteral("project.vuv"));
  EXPECT_EQ(PreviewProjectXmlId(WorkProjectDir + "project.xml"), QStringLiteral("project.xml"));
}

}  // namespace
