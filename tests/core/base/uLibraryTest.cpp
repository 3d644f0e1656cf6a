/*
 * Checks the small text, color and path helpers against tables of input and expected output, then
 * the XML reindenting that puts line breaks and tabs between elements. ReindentXmlText works on
 * bytes in memory, and ReindentXmlFile does the same for a file on disk. FakeUi takes the place of
 * the desktop, so the addresses passed to OpenURL are recorded and can be compared.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "core/base/uLibrary.h"
#include "core/xml/ReindentXml.h"
#include "support/FakeUi.h"
#include "support/TestEnv.h"

namespace {

// One input and its expected output, both in UTF-8, for functions that turn one string into
// another.
struct TextCase {
  const char* in;
  const char* out;
};

TEST(SwapHexColor, SwapsRedAndBlueDigitPairs) {
  // Surrounding whitespace is trimmed before the swap: a tab, 123456 and a line break give 563412.
  // The middle pair stays in place and the letter case is kept.
  const TextCase cases[] = {
      {"FF8000", "0080FF"}, {"0080FF", "FF8000"}, {"123456", "563412"},
      {"  ", ""},           {"", ""},             {"abcdef", "efcdab"},
      {" FF8000", "0080FF"}, {"FF8000 ", "0080FF"}, {"\t123456\r\n", "563412"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SwapHexColor(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
  }
  // Swapping twice restores the text, so the same function converts in both directions.
  EXPECT_EQ(SwapHexColor(SwapHexColor(QStringLiteral("A1B2C3"))), QStringLiteral("A1B2C3"));
}

TEST(HexToInt, ReadsDigitsFromTheRight) {
  // The result is a signed 32-bit number. FFFFFFFF sets all its bits and reads as -1, while in
  // 100000000 the only nonzero digit lies beyond the top bit and leaves 0.
  const struct {
    const char* in;
    qint32 out;
  } cases[] = {
      {"0080FF", 33023},
      {"ff", 255},
      {"", 0},
      {"1G", 16},  // an unknown character counts 0 but keeps its place
      {"FFFFFF", 0xFFFFFF},
      {"7FFFFFFF", 0x7FFFFFFF},
      {"FFFFFFFF", -1},
      {"100000000", 0},     // nine digits wrap at 32 bits
      {"1FFFFFFFFF", -1},   // and never overflow undefined
      {"aBcD", 0xABCD},
  };
  for (const auto& c : cases) EXPECT_EQ(HexToInt(QString::fromUtf8(c.in)), c.out) << c.in;
}

TEST(ColorText, StoresRgbAsSixUpperCaseDigits) {
  EXPECT_EQ(ColorToHex(0xFF0000), QStringLiteral("FF0000"));  // pure red
  EXPECT_EQ(ColorToHex(0x0000ff), QStringLiteral("0000FF"));
  // Only the lower 24 bits are used, so the leading FF byte is dropped.
  EXPECT_EQ(ColorToHex(0xFF123456), QStringLiteral("123456"));
  EXPECT_EQ(HexToColor(QStringLiteral("00ff00")), 0x00FF00u);
  EXPECT_EQ(HexToColor(ColorToHex(0xABCDEF)), 0xABCDEFu);
}

TEST(SplitText, SplitsLikeTheGridReaders) {
  // A trailing delimiter adds an empty last item only when the delimiter is a tab: a and a tab
  // give two items, but "x;" gives one. Delimiters match in either letter case, so x also splits
  // at X, and an empty text gives an empty list.
  const struct {
    QString text;
    QString delimiter;
    QStringList items;
  } cases[] = {
      {QStringLiteral("a\t\tb"), QStringLiteral("\t"), {"a", "", "b"}},
      {QStringLiteral("a\t"), QStringLiteral("\t"), {"a", ""}},
      {QStringLiteral("x\t"), QStringLiteral("\t"), {"x", ""}},
      {QStringLiteral("a,b,"), QStringLiteral(","), {"a", "b"}},
      {QStringLiteral("x;"), QStringLiteral(";"), {"x"}},
      {QString(), QStringLiteral("\t"), {}},
      {QStringLiteral("oneXtwoxthree"), QStringLiteral("x"), {"one", "two", "three"}},
      {QStringLiteral("r1\r\nr2\r\n"), QStringLiteral("\r\n"), {"r1", "r2"}},
      {QStringLiteral("\t"), QStringLiteral("\t"), {"", ""}},
  };
  for (const auto& c : cases) EXPECT_EQ(SplitText(c.text, c.delimiter), c.items) << c.text.toStdString();
}

TEST(WideToUtf16Bytes, WritesLowByteFirst) {
  // The length is passed explicitly because the bytes contain zeros, at which a plain C string
  // would end.
  EXPECT_EQ(WideToUtf16Bytes(QStringLiteral("A")), QByteArray("A\0", 2));
  EXPECT_EQ(WideToUtf16Bytes(QString::fromUtf8("é€")), QByteArray("\xE9\x00\xAC\x20", 4));
  // This character does not fit into 16 bits and becomes the surrogate pair D83D DE00, each half
  // with its low byte first.
  EXPECT_EQ(WideToUtf16Bytes(QString::fromUtf8("😀")), QByteArray("\x3D\xD8\x00\xDE", 4));
  EXPECT_TRUE(WideToUtf16Bytes(QString()).isEmpty());
}

TEST(CustomLinkTarget, DropsOnlyTheStandardTargets) {
  // The four standard targets are recognized in any letter case and become empty. A leading
  // underscore alone is not enough, so _new is kept.
  const TextCase cases[] = {
      {"_BLANK", ""}, {"_self", ""}, {"_Top", ""}, {"_parent", ""}, {"", ""},
      {"mainFrame", "mainFrame"}, {"_new", "_new"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(CustomLinkTarget(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
}

TEST(PathHelpers, NameWithoutExtensionAndTrailingSeparator) {
  // Only the last extension is cut off, so name.tar.gz keeps .tar. The single dot in .hidden
  // starts the name, which leaves nothing before it, and a path ending in a separator has no file
  // name.
  const TextCase names[] = {
      {"/a.b/name.tar.gz", "name.tar"}, {"/apps/Olvanta", "Olvanta"},
      {"mapedit.exe", "mapedit"},       {"/x/.hidden", ""},
      {"", ""},                          {"/dir/", ""},
  };
  for (const auto& c : names)
    EXPECT_EQ(ExtractFileNameOnly(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
  // An existing separator is not doubled. An empty path stays empty, since adding a slash would
  // turn it into the root folder.
  const TextCase folders[] = {{"/x", "/x/"}, {"/x/", "/x/"}, {"", ""}};
  for (const auto& c : folders)
    EXPECT_EQ(AddTrailingBackslash(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
}

TEST(DeleteLastChar, RemovesOnlyTheLastOccurrence) {
  EXPECT_EQ(DeleteLastChar(QStringLiteral("a,b,c,"), QStringLiteral(",")), QStringLiteral("a,b,c"));
  // The last comma is removed wherever it stands, so a text that does not end in the delimiter
  // loses one from its middle.
  EXPECT_EQ(DeleteLastChar(QStringLiteral("a,b,c"), QStringLiteral(",")), QStringLiteral("a,bc"));
  EXPECT_EQ(DeleteLastChar(QStringLiteral("abc"), QStringLiteral(",")), QStringLiteral("abc"));
}

TEST(FormatText, FillsPlaceholdersWithoutPrintf) {
  // Only %s and %% have a meaning; other percent sequences stay as they are. A missing argument
  // counts as empty and a surplus one is ignored. Inserted text is not scanned again, so the
  // argument "%s%n" appears literally in the result.
  const struct {
    QString format;
    QStringList args;
    QString out;
  } cases[] = {
      {QStringLiteral("Map Exported to %s"), {"/tmp/a.jpg"}, QStringLiteral("Map Exported to /tmp/a.jpg")},
      {QStringLiteral("Unable to find project file:%s%s%sPlease"), {"\n", "f.vuv", "\n"},
       QStringLiteral("Unable to find project file:\nf.vuv\nPlease")},
      {QStringLiteral("%s and %s"), {"only"}, QStringLiteral("only and ")},
      {QStringLiteral("%n %x %p 100%% %s"), {"%s%n"}, QStringLiteral("%n %x %p 100% %s%n")},
      {QStringLiteral("no placeholder"), {"x"}, QStringLiteral("no placeholder")},
      {QStringLiteral("trailing %"), {}, QStringLiteral("trailing %")},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatText(c.format, c.args), c.out) << c.format.toStdString();
}

TEST(OpenURL, OpensNonBlankAddressesThroughTheSeam) {
  // The fake is one shared instance, so addresses recorded by earlier tests have to be cleared
  // first.
  FakeUi::Instance().Reset();
  OpenURL(QStringLiteral("  "));
  OpenURL(QString());
  OpenURL(QStringLiteral(" https://example.org/ "));
  // Blanks only decide whether an address counts as empty. The address itself is passed on with
  // its surrounding blanks.
  EXPECT_EQ(FakeUi::Instance().openedUrls, QStringList{" https://example.org/ "});
}

TEST(GetAppDataFolder, FollowsXdgDataHomeWithoutTrailingSeparator) {
  EXPECT_EQ(GetAppDataFolder(), qEnvironmentVariable("XDG_DATA_HOME"));
}

// --- ReindentXmlFile ---------------------------------------------------------

TEST(ReindentXml, BreaksBetweenTheMainElements) {
  const QByteArray in =
      "<zariroviz src=\"a\"><module><config id=\"x\"/><config id=\"y\"/></module>"
      "<land id=\"FR\"><data id=\"name\"/><data id=\"link\"/></land>"
      "<htmldata><data id=\"title\"/></htmldata></zariroviz>";
  // The land and htmldata elements stand one tab deep and their data items two. Breaks are written
  // as CR LF, including one after the root element.
  const QByteArray expected =
      "<zariroviz src=\"a\"><module>\r\n\t<config id=\"x\"/>\r\n\t<config id=\"y\"/>\r\n\t\t</module>\r\n"
      "\t<land id=\"FR\">\r\n\t\t<data id=\"name\"/>\r\n\t\t<data id=\"link\"/>\r\n\t</land>\r\n"
      "\t<htmldata>\r\n\t\t<data id=\"title\"/>\r\n\t</htmldata>\r\n</zariroviz>\r\n";
  EXPECT_EQ(ReindentXmlText(in), expected);
  EXPECT_EQ(ReindentXmlText(expected), expected);  // a second run changes nothing
}

TEST(ReindentXml, LeavesUserTextByteIdentical) {
  // CDATA sections, comments and processing instructions may contain text that looks like tags. No
  // break may be put inside them, and the mixed line ends in the last case must survive too.
  const QByteArray cases[] = {
      "<point><data id=\"desc\"><![CDATA[<td><data x></td></land><config>]]></data></point>",
      "<point><!-- ><land --><data id=\"a\"/></point>",
      "<?pi ><data?><root/>",
      "<a t=\"x\"><![CDATA[line1\nline2\r\n]]></a>",
  };
  for (const QByteArray& in : cases) {
    const QByteArray out = ReindentXmlText(in);
    const qsizetype cdata = in.indexOf("<![CDATA[");
    if (cdata >= 0) {
      // The added 3 takes in the closing "]]>", so the whole section is compared.
      const QByteArray section = in.mid(cdata, in.indexOf("]]>") + 3 - cdata);
      EXPECT_TRUE(out.contains(section)) << out.constData();
    }
    const qsizetype comment = in.indexOf("<!--");
    if (comment >= 0) {
      EXPECT_TRUE(out.contains("<!-- ><land -->")) << out.constData();
    }
    if (in.startsWith("<?pi")) {
      EXPECT_TRUE(out.startsWith("<?pi ><data?>")) << out.constData();
    }
  }
  // The element after the CDATA still gets its break.
  EXPECT_EQ(ReindentXmlText("<land><data><![CDATA[a><data]]></data><data/></land>"),
            QByteArray("<land>\r\n\t\t<data><![CDATA[a><data]]></data>\r\n\t\t<data/>\r\n\t</land>\r\n"));
}

TEST(ReindentXml, NormalizesLineBreaksOfPlainText) {
  // A lone LF and a lone CR each become CR LF, and a final break is added where it is missing.
  EXPECT_EQ(ReindentXmlText("no tags\nat all\rhere"), QByteArray("no tags\r\nat all\r\nhere\r\n"));
  EXPECT_EQ(ReindentXmlText("<a>\r\n</a>\n"), QByteArray("<a>\r\n</a>\r\n"));
  EXPECT_EQ(ReindentXmlText(""), QByteArray("\r\n"));
}

TEST(ReindentXml, RewritesTheFileAtomically) {
  const QString dir = testenv::MakeDir(QStringLiteral("reindent"));
  const QString path = dir + QString::fromUtf8("/prøject.xml");
  ASSERT_TRUE(testenv::WriteBytes(path, "<zariroviz><land/></zariroviz>"));
  ASSERT_TRUE(ReindentXmlFile(path));
  EXPECT_EQ(testenv::ReadBytes(path), QByteArray("<zariroviz>\r\n\t<land/>\r\n</zariroviz>\r\n"));
  EXPECT_FALSE(ReindentXmlFile(dir + QStringLiteral("/missing.xml")));
  // The listing shows that no temporary file remains and that the failed call did not create
  // missing.xml.
  EXPECT_EQ(QDir(dir).entryList(QDir::Files), QStringList{QString::fromUtf8("prøject.xml")});
}

}  // namespace
