/*
 * Holds the readers of tab-separated text to fixed rules for marks, line ends and cell counts.
 * File bytes have two ways to their cells: decoded first and then cut into lines and cells, or cut
 * straight from the bytes; one test holds both to the same result. The LinesCheck tests go a step
 * further, to a code that tells why a text is refused and to the lines of a text that passes. File
 * and clipboard differ in what ends a line and in how the title line is checked.
 */
#include <gtest/gtest.h>

#include "core/grid/GridDataText.h"
#include "core/grid/LinesCheck.h"
#include "support/QtPrinters.h"
#include "support/Utf16File.h"

namespace {

TEST(GridFileLines, DecodesUtf16LittleEndianAfterTheMarkOnly) {
  QString text;
  EXPECT_TRUE(DecodeGridFile(Utf16File(QStringLiteral("a\u4E2D")), text));
  EXPECT_EQ(text, QStringLiteral("a\u4E2D"));
  EXPECT_TRUE(DecodeGridFile(Utf16File(QStringLiteral("ab")) + 'x', text));  // a last odd byte is ignored
  EXPECT_EQ(text, QStringLiteral("ab"));
  // The mark alone is a valid, empty file: the call succeeds and must clear the "ab" left by the
  // call before.
  EXPECT_TRUE(DecodeGridFile(QByteArray("\xFF\xFE", 2), text));
  EXPECT_EQ(text, QString());
  for (const QByteArray& refused : {QByteArray(), QByteArray("\xFF"), QByteArray("\xFE\xFF\x00\x61", 4),
                                    QByteArray("\xEF\xBB\xBFName"), QByteArray("Name\tLat")}) {
    // A refusal must leave the caller's text alone, so a known text is put in before each call.
    text = QStringLiteral("kept");
    EXPECT_FALSE(DecodeGridFile(refused, text)) << refused.toHex().constData();
    EXPECT_EQ(text, QStringLiteral("kept"));
  }
}

// If CR LF occurs anywhere in the text, it alone ends lines; otherwise LF does. "a\r\nb\nc\r\n" is
// therefore two lines, the second being "b\nc". A final line end opens no further line, so "" has
// no line and "\r\n" has one empty line.
TEST(GridFileLines, LinesAreCutAtCrLfOrAtLfWhenTheFileHasNoCrLf) {
  const struct {
    const char* text;
    QStringList lines;
  } cases[] = {
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\r\nb", {"a", "b"}},
      {"a\r\n\r\nb\r\n", {"a", "", "b"}},
      {"a\nb\n", {"a", "b"}},  // no CR LF anywhere: LF ends lines
      {"a\nb", {"a", "b"}},
      {"a\n\nb", {"a", "", "b"}},
      {"a\r\nb\nc\r\n", {"a", "b\nc"}},  // with CR LF, a lone LF stays in its line
      {"a\rb\r\nc", {"a\rb", "c"}},
      {"a\rb\nc", {"a\rb", "c"}},
      {"", {}},
      {"\r\n", {""}},
  };
  for (const auto& c : cases) EXPECT_EQ(GridFileLines(QString::fromLatin1(c.text)), c.lines) << c.text;
}

TEST(GridFileLines, CellsReadStraightFromTheBytesAreThoseOfTheDecodedText) {
  const char* texts[] = {
      "a\tb\r\nc\td\r\n", "a\tb\r\nc\td", "a\r\n\r\nb\r\n", "a\nb\n", "a\n\nb",
      "a\r\nb\nc\r\n",       "a\rb\r\nc",         "a\rb\nc",        "",           "\r\n",
      "\n",                  "\t",                "a\t\r\n\tb\t\t", "\r\n\r\n",   "a\r\r\n\nb\r\n",
  };
  for (const char* ascii : texts) {
    const QString text = QString::fromLatin1(ascii);
    for (const QByteArray& bytes : {Utf16File(text), QByteArray(Utf16File(text) + 'x')}) {  // a last odd byte is ignored
      TGridRows expected;
      for (const QString& line : GridFileLines(text)) expected << GridCells(line);
      // Starts filled, so that the empty text also shows that old rows are replaced and not added
      // to.
      TGridRows cells{{QStringLiteral("left over")}};
      EXPECT_TRUE(GridFileCells(bytes, cells)) << ascii;
      EXPECT_EQ(cells, expected) << ascii;
    }
  }
  // Beyond Latin-1, and refused without the mark.
  TGridRows cells;
  // U+1F600 lies above U+FFFF and takes two UTF-16 units, which must stay together in one cell.
  EXPECT_TRUE(GridFileCells(Utf16File(QStringLiteral("\u4E2D\t\U0001F600\r\n")), cells));
  EXPECT_EQ(cells, (TGridRows{{QStringLiteral("\u4E2D"), QStringLiteral("\U0001F600")}}));
  for (const QByteArray& refused : {QByteArray(), QByteArray("\xFF"), QByteArray("a\tb\r\n")}) {
    cells = {{QStringLiteral("left over")}};
    EXPECT_FALSE(GridFileCells(refused, cells));
    // Unlike DecodeGridFile, which leaves its output as it was on a refusal, this reader empties
    // it.
    EXPECT_TRUE(cells.isEmpty());
  }
}

struct TCheckCase {
  const char* name;
  QByteArray bytes;
  // 0 is accepted, 1 is no line below the title, 2 is a line with the wrong number of cells, 3 is
  // a file that does not start with the bytes FF FE.
  int code;
  // Number of lines returned, the title included; a refused text returns none.
  int lines;
};

// The title needs its three cells as well, and an empty line counts as a line with too few, so
// both faults give code 2.
TEST(LinesCheck, DataFilesAreCheckedForMarkLinesAndValuesOfEveryLine) {
  const QString title = QStringLiteral("Name\tLat\tLong");
  const TCheckCase cases[] = {
      {"CR LF with final break", Utf16File(title + "\r\nParis\t48.85\t2.35\r\nRome\t41.9\t12.5\r\n"), 0, 3},
      {"CR LF without final break", Utf16File(title + "\r\nParis\t48.85\t2.35\r\nRome\t41.9\t12.5"), 0, 3},
      {"LF only", Utf16File(title + "\nParis\t48.85\t2.35\nRome\t41.9\t12.5\n"), 0, 3},
      {"last cell empty", Utf16File(title + "\r\nParis\t48.85\t\r\n"), 0, 2},
      {"quoted cell", Utf16File(title + "\r\n\"Paris, FR\"\t48.85\t2.35\r\n"), 0, 2},
      {"title only", Utf16File(title + "\r\n"), 1, 0},
      {"mark only", QByteArray("\xFF\xFE", 2), 1, 0},
      {"empty line between rows", Utf16File(title + "\r\nParis\t1\t2\r\n\r\nRome\t1\t2\r\n"), 2, 0},
      {"title with an extra TAB", Utf16File(title + "\t\r\nParis\t1\t2\r\n"), 2, 0},
      {"short title", Utf16File("Name\tLat\r\nParis\t1\t2\r\n"), 2, 0},
      {"one byte", QByteArray("\xFF"), 3, 0},
      {"empty", QByteArray(), 3, 0},
      {"UTF-8 with mark", QByteArray("\xEF\xBB\xBFName\tLat\tLong\r\nA\t1\t2\r\n"), 3, 0},
      {"UTF-8 without mark", QByteArray("Name\tLat\tLong\r\nA\t1\t2\r\n"), 3, 0},
      {"big endian", QByteArray("\xFE\xFF\x00N\x00\t", 6), 3, 0},
      {"Latin-1", QByteArray("Name\tLat\tLong\r\nK\xF6ln\t1\t2\r\n"), 3, 0},
  };
  for (const TCheckCase& c : cases) {
    const TLinesCheck check = ValidateDataFile(c.bytes, 3);
    EXPECT_EQ(check.Code, c.code) << c.name;
    EXPECT_EQ(check.Lines.size(), c.lines) << c.name;
  }
  // The picks from here on go by position in the table, so a case inserted further up shifts these
  // indexes.
  const TLinesCheck quoted = ValidateDataFile(cases[4].bytes, 3);
  EXPECT_EQ(quoted.Lines.at(1).at(0), QStringLiteral("\"Paris, FR\""));
  const TLinesCheck lastEmpty = ValidateDataFile(cases[3].bytes, 3);
  EXPECT_EQ(lastEmpty.Lines.at(1), (QStringList{"Paris", "48.85", ""}));
  const TLinesCheck noBreak = ValidateDataFile(cases[1].bytes, 3);
  EXPECT_EQ(noBreak.Lines.at(2), (QStringList{"Rome", "41.9", "12.5"})) << "the last character stays";
}

// The title line must be there but its cells are not counted: "N" above a full line passes, while
// "N\tA\tB" alone gives code 1. A lone CR ends a line here, which it does not do in a file.
TEST(LinesCheck, ClipboardTextTakesAnyLineBreakAndSkipsTheTitleLine) {
  const struct {
    const char* name;
    QString text;
    int code;
    int lines;
  } cases[] = {
      {"CR LF", QStringLiteral("N\tA\tB\r\nx\t1\t2\r\ny\t3\t4\r\n"), 0, 3},
      {"LF", QStringLiteral("N\tA\tB\nx\t1\t2\ny\t3\t4"), 0, 3},
      {"CR", QStringLiteral("N\tA\tB\rx\t1\t2\ry\t3\t4\r"), 0, 3},
      {"line separator", QStringLiteral("N\tA\tB\u2028x\t1\t2\u2028y\t3\t4"), 0, 3},
      {"short title", QStringLiteral("N\r\nx\t1\t2\r\n"), 0, 2},
      {"title only", QStringLiteral("N\tA\tB\r\n"), 1, 0},
      {"nothing", QString(), 1, 0},
      {"short data line", QStringLiteral("N\tA\tB\r\nx\t1\r\n"), 2, 0},
      {"empty data line", QStringLiteral("N\tA\tB\r\n\r\nx\t1\t2"), 2, 0},
  };
  for (const auto& c : cases) {
    const TLinesCheck check = ValidateClipboard(c.text, 3);
    EXPECT_EQ(check.Code, c.code) << c.name;
    EXPECT_EQ(check.Lines.size(), c.lines) << c.name;
  }
  // Code 1 reads differently for the two sources: a missing record for the clipboard, a wrong row
  // count for the file.
  EXPECT_EQ(ClipboardCheckMessage(1), QStringLiteral("Fail to update! This do not contain any record!"));
  EXPECT_EQ(ClipboardCheckMessage(2), QStringLiteral("Fail to update! The total number of columns does not match!"));
  EXPECT_EQ(DataFileCheckMessage(1), QStringLiteral("Fail to update! The total number of rows does not match!"));
  EXPECT_EQ(DataFileCheckMessage(2), QStringLiteral("Fail to update! The total number of colums does not match!"));
  EXPECT_EQ(DataFileCheckMessage(3), QStringLiteral("Fail to update! This is not a valid unicode text format file"));
}

}  // namespace
