// The tag tool bar's edits as pure functions over text and selection.
#include <gtest/gtest.h>

#include "core/editing/TextTagOps.h"
#include "support/QtPrinters.h"

namespace {

// Holds the complete editor state before and after an edit, so a row checks the caret and the
// selection along with the text.
struct TCase {
  const char* name;
  TTextSelection in;
  TTextSelection out;
};

// Without a length this is a bare caret at start. Positions count the characters of the text from
// zero.
TTextSelection Sel(const char* text, int start, int length = 0) {
  return {QString::fromUtf8(text), start, length};
}

// Compares field by field, so a failure tells whether the text, the start or the length is off.
void ExpectState(const TTextSelection& actual, const TTextSelection& expected) {
  EXPECT_EQ(actual.text, expected.text);
  EXPECT_EQ(actual.selStart, expected.selStart);
  EXPECT_EQ(actual.selLength, expected.selLength);
}

// --- Wrap -------------------------------------------------------------------

TEST(TextTagOpsTest, WrapSelectionTable) {
  // The start moves by the length of the opening tag and the selected text stays selected: in "a
  // word b", 2 becomes 5 and the length stays 4. A negative length reaches to the left, so 3 with
  // -2 covers positions 1 and 2 and gives start 4, length 2. A length past the end is cut, here
  // from 5 to 2.
  const TCase cases[] = {
      {"no selection inserts both tags, caret between", Sel("ab", 1), Sel("a<b></b>b", 4)},
      {"selected word stays selected inside", Sel("a word b", 2, 4), Sel("a <b>word</b> b", 5, 4)},
      {"whole text", Sel("x", 0, 1), Sel("<b>x</b>", 3, 1)},
      {"empty text", Sel("", 0), Sel("<b></b>", 3)},
      {"selection past the end is cut at the end", Sel("abc", 1, 5), Sel("a<b>bc</b>", 4, 2)},
      {"backwards selection", Sel("abcd", 3, -2), Sel("a<b>bc</b>d", 4, 2)},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectState(WrapSelectionText(c.in, QStringLiteral("<b>"), QStringLiteral("</b>")), c.out);
  }
}

// With an empty closing tag the break goes before the selection and replaces nothing. The tag has
// four characters, so a caret at 1 lands at 5, and a selection at 0 moves to 4 with its length
// kept.
TEST(TextTagOpsTest, LineBreakHasNoClosingTag) {
  ExpectState(WrapSelectionText(Sel("ab", 1), QStringLiteral("<br>"), QString()), Sel("a<br>b", 5));
  ExpectState(WrapSelectionText(Sel("ab", 0, 1), QStringLiteral("<br>"), QString()), Sel("<br>ab", 4, 1));
}

// --- List -------------------------------------------------------------------

TEST(TextTagOpsTest, BulletListTable) {
  // Afterwards nothing is selected and the caret stands behind the list. For "abc" that is 4 + 4 +
  // 3 + 5 + 5 = 21. Each break inside the selection separates two items and is kept as it was, so
  // the CR LF row ends one position later than the LF row.
  const TCase multi[] = {
      {"no selection inserts an empty list", Sel("ab", 1), Sel("a<ul>\n<li></li>\n</ul>b", 21)},
      {"one line", Sel("abc", 0, 3), Sel("<ul><li>abc</li></ul>", 21)},
      {"two lines", Sel("a\nb", 0, 3), Sel("<ul><li>a</li>\n<li>b</li></ul>", 30)},
      {"CR LF kept", Sel("a\r\nb", 0, 4), Sel("<ul><li>a</li>\r\n<li>b</li></ul>", 31)},
      {"three lines give three items", Sel("x\none\ntwo\nthree\ny", 2, 13),
       Sel("x\n<ul><li>one</li>\n<li>two</li>\n<li>three</li></ul>\ny", 51)},
      {"ends with a break: empty last item", Sel("a\n", 0, 2), Sel("<ul><li>a</li>\n<li></li></ul>", 29)},
  };
  for (const TCase& c : multi) {
    SCOPED_TRACE(c.name);
    ExpectState(MakeBulletListText(c.in, TTagEditKind::MultiLine), c.out);
  }
  // The caret is again behind the inserted text: 4 + 4 + 3 + 5 = 16 for "abc". The empty list has
  // 18 characters and starts at 2, which gives 20.
  const TCase single[] = {
      {"one-line: selection ends with </ul>", Sel("abc", 0, 3), Sel("<ul><li>abc</ul>", 16)},
      {"one-line: empty list without breaks", Sel("ab", 2), Sel("ab<ul><li></li></ul>", 20)},
  };
  for (const TCase& c : single) {
    SCOPED_TRACE(c.name);
    ExpectState(MakeBulletListText(c.in, TTagEditKind::SingleLine), c.out);
  }
}

TEST(TextTagOpsTest, ThreeSelectedLinesMakeThreeItems) {
  // Two breaks make three items. Counting the opening and closing tags separately would reveal an
  // item that lost only one of them.
  const TTextSelection out = MakeBulletListText(Sel("a\nb\nc", 0, 5), TTagEditKind::MultiLine);
  EXPECT_EQ(out.text.count(QLatin1String("<li>")), 3);
  EXPECT_EQ(out.text.count(QLatin1String("</li>")), 3);
}

// --- Remove formatting ------------------------------------------------------

TEST(TextTagOpsTest, RemoveNearestTagTable) {
  // The search goes left from the caret to the nearest tag, then right from the caret for its
  // closing tag, whose case may differ. The caret moves back by the length of the opening tag: 4 -
  // 3 = 1 in the first row, 26 - 22 = 4 for the link. A line break goes alone, without a closing
  // tag. If either search fails, text and caret stay as they were.
  const TCase cases[] = {
      {"caret inside <b>x</b>", Sel("<b>x</b>", 4), Sel("x", 1)},
      {"caret right after the opening tag", Sel("<b>x</b>", 3), Sel("x", 0)},
      {"caret right after </b>: nothing", Sel("<b>x</b>", 8), Sel("<b>x</b>", 8)},
      {"caret after <br> removes it alone", Sel("a<br>b<b>c</b>", 5), Sel("ab<b>c</b>", 1)},
      {"<BR> in capitals", Sel("a<BR>b", 5), Sel("ab", 1)},
      {"font pair with closing in capitals", Sel("<font color=\"#FF0000\">red</FONT> z", 24),
       Sel("red z", 2)},
      {"paragraph", Sel("<p align=\"left\">t</p>", 17), Sel("t", 1)},
      {"link inside style", Sel("<u><a href=\"x\" target=\"\">t</a></u>", 26), Sel("<u>t</u>", 4)},
      {"italic in capitals", Sel("<I>t</I>", 3), Sel("t", 0)},
      {"nearest tag is the inner one", Sel("<i><b>x</b></i>", 7), Sel("<i>x</i>", 4)},
      {"a '>' passed on the way ends the tag", Sel("<b>>>x</b>", 5), Sel(">>x", 2)},
      {"text before the tags stays", Sel("ab <b>cd</b> ef", 8), Sel("ab cd ef", 5)},
      {"no '>' before the caret", Sel("abc <b>x</b>", 3), Sel("abc <b>x</b>", 3)},
      {"'>' without '<' to its left", Sel("a>b", 3), Sel("a>b", 3)},
      {"no closing tag after the caret", Sel("<b>x", 4), Sel("<b>x", 4)},
      {"caret at the start", Sel("<b>x</b>", 0), Sel("<b>x</b>", 0)},
      {"empty text", Sel("", 0), Sel("", 0)},
      {"selection: its start is the caret", Sel("<b>xyz</b>", 4, 2), Sel("xyz", 1)},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectState(RemoveNearestTagText(c.in), c.out);
  }
}

// The first pair and the space take nine characters, so the second opening tag ends at the caret,
// 12. Removing its three characters puts the caret at 9.
TEST(TextTagOpsTest, RemoveNearestTagFindsTheClosingTagAfterTheCaretOnly) {
  // The earlier pair is not the nearest tag's: "</b>" before the caret is skipped.
  ExpectState(RemoveNearestTagText(Sel("<b>a</b> <b>c</b>", 12)), Sel("<b>a</b> c", 9));
}

// --- OK conversion ----------------------------------------------------------

TEST(TextTagOpsTest, EditorTextToHtmlTable) {
  // A CR LF pair counts as one break, not two, and a break at the very end still gives a tag. A
  // tab becomes four spaces.
  const struct {
    const char* in;
    const char* out;
  } cases[] = {
      {"one line", "one line"},
      {"a\nb", "a<br>b"},
      {"a\r\nb", "a<br>b"},
      {"a\n\nb\n", "a<br><br>b<br>"},
      {"a\tb", "a    b"},
      {"\t\n", "    <br>"},
      {"", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(EditorTextToHtml(QString::fromUtf8(c.in)), QString::fromUtf8(c.out));
  }
  // Qt marks the paragraph ends of selected document text with this character instead of a line
  // feed, so it has to count as a break too.
  EXPECT_EQ(EditorTextToHtml(QStringLiteral("a") + QChar(QChar::ParagraphSeparator) + QStringLiteral("b")),
            QStringLiteral("a<br>b"));
}

// --- Tags -------------------------------------------------------------------

TEST(TextTagOpsTest, ColorToHtmlHexIsUpperCaseRrggbb) {
  // The result has no "#"; the tag functions add it themselves.
  EXPECT_EQ(ColorToHtmlHex(QColor(0x12, 0xAB, 0xEF)), QStringLiteral("12ABEF"));
  // Black checks that each part keeps both its digits, zeros included.
  EXPECT_EQ(ColorToHtmlHex(QColor(Qt::black)), QStringLiteral("000000"));
  EXPECT_EQ(ColorToHtmlHex(QColor(0xFF, 0, 0)), QStringLiteral("FF0000"));
}

TEST(TextTagOpsTest, FontTagsTable) {
  // The flags stand in the order in which FontTags takes them: underline, bold, italic. In the
  // markup italic is outermost, then bold, underline and font, and the closing tags mirror that
  // order.
  const struct {
    bool u, b, i;
    const char* open;
    const char* close;
  } cases[] = {
      {false, false, false, "<font face=\"Arial\" color=\"#00FF00\" size=\"14\">", "</font>"},
      {true, false, false, "<u><font face=\"Arial\" color=\"#00FF00\" size=\"14\">", "</font></u>"},
      {false, true, true, "<i><b><font face=\"Arial\" color=\"#00FF00\" size=\"14\">", "</font></b></i>"},
      {true, true, true, "<i><b><u><font face=\"Arial\" color=\"#00FF00\" size=\"14\">", "</font></u></b></i>"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.open);
    const TTagPair tags = FontTags(QStringLiteral("Arial"), QStringLiteral("00FF00"), 14, c.u, c.b, c.i);
    EXPECT_EQ(tags.open, QString::fromUtf8(c.open));
    EXPECT_EQ(tags.close, QString::fromUtf8(c.close));
  }
}

TEST(TextTagOpsTest, ColorAndSizeTags) {
  EXPECT_EQ(ColorTags(QStringLiteral("A0B1C2")),
            (TTagPair{QStringLiteral("<font color=\"#A0B1C2\">"), QStringLiteral("</font>")}));
  // The size is used as typed, also beyond the up-down's range.
  EXPECT_EQ(FontSizeTags(QStringLiteral("250")),
            (TTagPair{QStringLiteral("<font size=\"250\">"), QStringLiteral("</font>")}));
  // The size is free text, so quotes and angle brackets are escaped and cannot end the attribute.
  EXPECT_EQ(FontSizeTags(QStringLiteral("1\"><x")).open, QStringLiteral("<font size=\"1&quot;&gt;&lt;x\">"));
}

TEST(TextTagOpsTest, LinkTagsTable) {
  // The typed target counts only for the kind Other, so "ignored" in the first row leads to an
  // empty target. With style on, the font and underline tags go around the link, not inside it.
  const struct {
    TAddLinkTarget kind;
    const char* other;
    bool style;
    const char* open;
    const char* close;
  } cases[] = {
      {TAddLinkTarget::SameWindow, "ignored", false, "<a href=\"http://x.org\" target=\"\">", "</a>"},
      {TAddLinkTarget::PopupWindow, "", false, "<a href=\"http://x.org\" target=\"_blank\">", "</a>"},
      {TAddLinkTarget::Other, "frame1", false, "<a href=\"http://x.org\" target=\"frame1\">", "</a>"},
      {TAddLinkTarget::Other, "", false, "<a href=\"http://x.org\" target=\"\">", "</a>"},
      {TAddLinkTarget::PopupWindow, "", true,
       "<font color=\"#0000FF\"><u><a href=\"http://x.org\" target=\"_blank\">", "</a></u></font>"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.open);
    // The target choice is turned into text first; LinkTags itself knows nothing of the kinds.
    const TTagPair tags = LinkTags(QStringLiteral("http://x.org"),
                                   AddLinkTargetText(c.kind, QString::fromUtf8(c.other)), c.style);
    EXPECT_EQ(tags.open, QString::fromUtf8(c.open));
    EXPECT_EQ(tags.close, QString::fromUtf8(c.close));
  }
  // Null strings still give both attributes, with empty values.
  EXPECT_EQ(LinkTags(QString(), QString(), false).open, QStringLiteral("<a href=\"\" target=\"\">"));
}

TEST(TextTagOpsTest, LinkAddressAndTargetCannotLeaveTheirAttribute) {
  // Raw, the quote in the address would close href and let the rest become an attribute of its
  // own. Escaped, it stays part of the value, and the target is treated the same way.
  const TTagPair tags = LinkTags(QStringLiteral("x\" onclick=\"evil()"), QStringLiteral("<script>"), false);
  EXPECT_EQ(tags.open, QStringLiteral("<a href=\"x&quot; onclick=&quot;evil()\" target=\"&lt;script&gt;\">"));
  // An ampersand is left as it is, so the query part of an address comes out as typed.
  EXPECT_EQ(EscapeTagAttribute(QStringLiteral("a&b?c=d")), QStringLiteral("a&b?c=d"));
}

}  // namespace
