// The user's page cut at the embed symbol and the finished page.
#include <gtest/gtest.h>

#include "core/publish/TargetPage.h"

namespace {

// The symbol in lower case; the tests also find it in a page written as {CartoLOOM} or
// {CARTOLOOM}.
const QString kSymbol = QStringLiteral("{cartoloom}");
const QStringList kCode = {QStringLiteral("<code>"), QStringLiteral("</code>")};

// Each page is split at the symbol and put together again as upper part, line break, each code
// line with a break after it, lower part. The break follows the page: "a\n{cartoloom}\nb\n" gets
// line feeds, while "x{CartoLOOM}y", which has no break of its own, gets "\r\n".
TEST(TargetPage, EmbedsTheCodeWhereTheSymbolWas) {
  struct Case {
    const char* name;
    QByteArray page;
    QByteArray finished;
  };
  const Case cases[] = {
      {"text around the symbol", "<p>a\r\n<p>before{cartoloom}after\r\n<p>z\r\n",
       "<p>a\r\n<p>before\r\n<code>\r\n</code>\r\nafter\r\n<p>z\r\n"},
      {"symbol alone on its line", "a\r\n{cartoloom}\r\nb", "a\r\n\r\n<code>\r\n</code>\r\n\r\nb"},
      {"capital letters", "x{CartoLOOM}y", "x\r\n<code>\r\n</code>\r\ny"},
      {"line feeds kept", "a\n{cartoloom}\nb\n", "a\n\n<code>\n</code>\n\nb\n"},
      {"first symbol only", "{cartoloom}{cartoloom}", "\r\n<code>\r\n</code>\r\n{cartoloom}"},
      {"byte-order mark kept", "\xEF\xBB\xBF<p>{cartoloom}</p>", "\xEF\xBB\xBF<p>\r\n<code>\r\n</code>\r\n</p>"},
      {"bytes that are not UTF-8 kept", "<p>\xE9t\xE9\r\n{cartoloom}\xFF\xFE\r\n",
       "<p>\xE9t\xE9\r\n\r\n<code>\r\n</code>\r\n\xFF\xFE\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(HasEmbedSymbol(c.page, kSymbol));
    const TTargetPage parts = SplitTargetPage(c.page, kSymbol);
    ASSERT_TRUE(parts.Found);
    EXPECT_EQ(EmbedIntoPage(parts, kCode), c.finished);
  }
}

// With nothing around the symbol both halves are empty, so the result is the code alone between
// its breaks, and the u-umlaut must come out as the two bytes C3 BC.
TEST(TargetPage, CodeIsUtf8) {
  const TTargetPage parts = SplitTargetPage("{cartoloom}", kSymbol);
  EXPECT_EQ(EmbedIntoPage(parts, {QString::fromUtf8("Zürich")}), "\r\nZ\xC3\xBCrich\r\n");
}

// Without a match the whole page becomes the upper part and the lower part stays empty, so no byte
// of the page is lost.
TEST(TargetPage, PageWithoutTheSymbol) {
  for (const QByteArray& page : {QByteArray(), QByteArray("{cartoloo}m"), QByteArray("{carto\nloom}")}) {
    EXPECT_FALSE(HasEmbedSymbol(page, kSymbol)) << page.toStdString();
    const TTargetPage parts = SplitTargetPage(page, kSymbol);
    EXPECT_FALSE(parts.Found);
    EXPECT_EQ(parts.Upper, page);
    EXPECT_TRUE(parts.Lower.isEmpty());
  }
  // An ordinary search finds an empty string at position 0, so an empty symbol needs its own
  // answer.
  EXPECT_FALSE(HasEmbedSymbol("anything", QString()));
}

TEST(TargetPage, PartsOfTheSplit) {
  const TTargetPage parts = SplitTargetPage("a\nb{CARTOLOOM}c\nd", kSymbol);
  EXPECT_EQ(parts.Upper, "a\nb");
  EXPECT_EQ(parts.Lower, "c\nd");
  EXPECT_EQ(parts.LineBreak, "\n");
}

}  // namespace
