// The grid data text: what the writers put out, what the readers accept, and
// that an exported table always reads back into the same table.
#include <gtest/gtest.h>

#include "core/base/uLibrary.h"
#include "core/grid/GridDataText.h"
#include "support/QtPrinters.h"
#include "support/Utf16File.h"

namespace {

// A tab becomes four spaces and a line feed becomes <br>, while a carriage return is dropped,
// because a raw tab or line end would read back as a further cell or row. "a\rb\nc" thus gives
// "ab<br>c". Quotes are written as they stand.
TEST(GridDataText, CellsAreWrittenSoThatTheyReadBackAsOneCell) {
  const struct {
    QString in;
    QString cell;
    // The cell as the clipboard writer puts it out: blanks and control characters go from its
    // right end, the left end stays. The cut comes before the replacement, so "x\t\r\n" gives "x";
    // in the other order the "<br>" would stand at the end and stop the cut.
    QString trimmed;
  } cases[] = {
      {QStringLiteral("Paris"), QStringLiteral("Paris"), QStringLiteral("Paris")},
      {QStringLiteral("a\tb"), QStringLiteral("a    b"), QStringLiteral("a    b")},
      {QStringLiteral("a\r\nb"), QStringLiteral("a<br>b"), QStringLiteral("a<br>b")},
      {QStringLiteral("a\rb\nc"), QStringLiteral("ab<br>c"), QStringLiteral("ab<br>c")},
      {QStringLiteral("\"quoted\""), QStringLiteral("\"quoted\""), QStringLiteral("\"quoted\"")},
      {QStringLiteral("  x  "), QStringLiteral("  x  "), QStringLiteral("  x")},
      {QStringLiteral("x\t\r\n"), QStringLiteral("x    <br>"), QStringLiteral("x")},
      {QStringLiteral("Zürich \u0001"), QStringLiteral("Zürich \u0001"), QStringLiteral("Zürich")},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(GridCellText(c.in), c.cell) << c.in.toStdString();
    EXPECT_EQ(GridClipboardText({{c.in}}), c.trimmed + QStringLiteral("\r\n")) << c.in.toStdString();
  }
}

TEST(GridDataText, FileBytesHaveTheMarkTabsAndALineEndAfterEveryRow) {
  const TGridRows rows = {{QString(), QStringLiteral("Name")}, {QStringLiteral("1"), QStringLiteral("Ré ")}};
  // QByteArrayLiteral takes its length from the array, so the NUL bytes inside are kept. The break
  // before "1" matters too: written in one piece, "\0" and "1" would be read as the single octal
  // escape "\01".
  const QByteArray expected = QByteArrayLiteral(
      "\xFF\xFE"
      "\t\0N\0a\0m\0e\0\r\0\n\0"
      "1\0\t\0R\0\xE9\0 \0\r\0\n\0");
  EXPECT_EQ(GridFileBytes(rows), expected);
  // The clipboard text has no byte order mark and loses the blank after "Ré", which the file
  // keeps. The empty first cell still gets its tab, so the titles stay above their columns.
  EXPECT_EQ(GridClipboardText(rows), QStringLiteral("\tName\r\n1\tRé\r\n"));
}

TEST(GridDataText, AnExportedTableReadsBackWhateverItsCellsHold) {
  const TGridRows rows = {
      {QString(), QStringLiteral("City"), QStringLiteral("Display Name")},
      {QStringLiteral("1"), QStringLiteral("Tab\tCity"), QStringLiteral("two\r\nlines")},
      {QStringLiteral("0"), QStringLiteral("\"Quoted\""), QStringLiteral("lone\rcr and lone\nlf")},
      {QStringLiteral("1"), QString(), QStringLiteral("\t")},
  };
  // The expected counts are 4 lines and 3 cells, with the title line included in the 4.
  const TGridText file = ReadGridFile(GridFileBytes(rows), 4, 3);
  ASSERT_EQ(file.Shape, TGridShape::Ok);
  EXPECT_EQ(file.Lines.at(1), (QStringList{"1", "Tab    City", "two<br>lines"}));
  EXPECT_EQ(file.Lines.at(2), (QStringList{"0", "\"Quoted\"", "lonecr and lone<br>lf"}));
  EXPECT_EQ(file.Lines.at(3), (QStringList{"1", "", "    "}));
  const TGridText clip = ReadGridClipboard(GridClipboardText(rows), 4, 3);
  ASSERT_EQ(clip.Shape, TGridShape::Ok);
  EXPECT_EQ(clip.Lines.at(1), (QStringList{"1", "Tab    City", "two<br>lines"}));
}

TEST(GridDataText, FileChecks) {
  // The mark is checked first, then the number of lines, then the cells, and the first failure
  // gives the shape. "h1\th2\r\n\r\na\tb\r\n" has three lines where two are expected and is a
  // RowCount, although its empty line also has too few cells.
  const struct {
    const char* name;
    QByteArray bytes;
    TGridShape shape;
  } cases[] = {
      {"valid", Utf16File("h1\th2\r\na\tb\r\n"), TGridShape::Ok},
      {"no final line end", Utf16File("h1\th2\r\na\tb"), TGridShape::Ok},
      {"odd byte left over", Utf16File("h1\th2\r\na\tb\r\n") + 'x', TGridShape::Ok},
      {"utf-8 text", QByteArray("h1\th2\r\na\tb\r\n"), TGridShape::NotUnicode},
      {"big-endian mark", QByteArrayLiteral("\xFE\xFF") + QByteArray("\0h", 2), TGridShape::NotUnicode},
      {"one byte", QByteArray("\xFF"), TGridShape::NotUnicode},
      {"empty", QByteArray(), TGridShape::NotUnicode},
      {"one line short", Utf16File("h1\th2\r\n"), TGridShape::RowCount},
      {"a line too many", Utf16File("h1\th2\r\na\tb\r\nc\td\r\n"), TGridShape::RowCount},
      {"double line end is an empty line", Utf16File("h1\th2\r\n\r\na\tb\r\n"), TGridShape::RowCount},
      {"lone LF does not end a line", Utf16File("h1\th2\na\tb\r\n"), TGridShape::RowCount},
      {"LF only, as spreadsheets on Linux save", Utf16File("h1\th2\na\tb\n"), TGridShape::Ok},
      {"LF only without a final one", Utf16File("h1\th2\na\tb"), TGridShape::Ok},
      {"CR only is one line", Utf16File("h1\th2\ra\tb\r"), TGridShape::RowCount},
      {"title with a cell less", Utf16File("h1\r\na\tb\r\n"), TGridShape::ColumnCount},
      {"trailing tab adds a cell", Utf16File("h1\th2\r\na\tb\t\r\n"), TGridShape::ColumnCount},
      {"empty data line", Utf16File("h1\th2\r\n\r\n"), TGridShape::ColumnCount},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const TGridText text = ReadGridFile(c.bytes, 2, 2);
    EXPECT_EQ(text.Shape, c.shape);
    // A wrong number of lines keeps them, so that the first that differs can be named.
    EXPECT_EQ(text.Lines.isEmpty(), c.shape != TGridShape::Ok && c.shape != TGridShape::RowCount);
  }
  // Three lines where two are expected: all three are handed back as they were cut, the one-cell
  // "c" included.
  EXPECT_EQ(ReadGridFile(Utf16File("h1\th2\r\na\tb\r\nc\r\n"), 2, 2).Lines,
            (TGridRows{{"h1", "h2"}, {"a", "b"}, {"c"}}));
  EXPECT_EQ(ReadGridClipboard(QStringLiteral("t\nx\ty\nz\n"), 2, 2).Lines, (TGridRows{{"t"}, {"x", "y"}, {"z"}}));
  // A lone CR does not end a line in a file, so it stays inside its cell and the count of two
  // lines still fits.
  EXPECT_EQ(ReadGridFile(Utf16File("h1\th2\r\na\rx\tb\r\n"), 2, 2).Lines.at(1).at(0), QStringLiteral("a\rx"));
}

// Two lines of three cells are asked for. The title line counts as a line but its cells are not
// checked, so "title" with its one cell passes, while "1\tA" below a title of three cells does
// not.
TEST(GridDataText, ClipboardChecksSkipTheTitleLine) {
  const struct {
    const char* name;
    QString text;
    TGridShape shape;
  } cases[] = {
      {"valid", QStringLiteral("title\r\n1\tA\tB\r\n"), TGridShape::Ok},
      {"LF line ends", QStringLiteral("title\n1\tA\tB\n"), TGridShape::Ok},
      {"CR line ends", QStringLiteral("title\r1\tA\tB"), TGridShape::Ok},
      {"line separators", QStringLiteral("title\u20281\tA\tB\u2028"), TGridShape::Ok},
      {"row short", QStringLiteral("title\r\n"), TGridShape::RowCount},
      {"empty clipboard", QString(), TGridShape::RowCount},
      {"data line short", QStringLiteral("t1\tt2\tt3\r\n1\tA\r\n"), TGridShape::ColumnCount},
      {"trailing tab", QStringLiteral("t\r\n1\tA\tB\t\r\n"), TGridShape::ColumnCount},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ReadGridClipboard(c.text, 2, 3).Shape, c.shape);
  }
}

// RowCount has the same text for both sources and ColumnCount has not, so the source must be
// passed along with the shape.
TEST(GridDataText, MessagesOfTheFailedChecks) {
  EXPECT_EQ(GridShapeMessage(TGridShape::RowCount, TGridSource::File),
            QStringLiteral("Fail to update! The total number of rows does not match!"));
  EXPECT_EQ(GridShapeMessage(TGridShape::RowCount, TGridSource::Clipboard),
            QStringLiteral("Fail to update! The total number of rows does not match!"));
  EXPECT_EQ(GridShapeMessage(TGridShape::ColumnCount, TGridSource::File),
            QStringLiteral("Fail to update! The total number of colums does not match!"));
  EXPECT_EQ(GridShapeMessage(TGridShape::ColumnCount, TGridSource::Clipboard),
            QStringLiteral("Fail to update! The total number of columns does not match!"));
  EXPECT_EQ(GridShapeMessage(TGridShape::NotUnicode, TGridSource::File),
            QStringLiteral("Fail to update! This is not a valid unicode text format file"));
  EXPECT_EQ(GridShapeMessage(TGridShape::Ok, TGridSource::File), QString());
}

TEST(GridDataText, DataLinesAreTakenOverByTheirKey) {
  const QStringList keys = {QStringLiteral("ID"), QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("a"),
                            QStringLiteral("A")};
  const TGridRows lines = {{"ID", "x"}, {"a", "1"}, {"zz", "2"}, {"A", "3"}, {"ID", "4"}, {}, {"b", "5"}};
  const auto pairs = [](const QList<TGridLineMatch>& m) {
    std::vector<std::pair<int, int>> out;
    for (const TGridLineMatch& x : m) out.emplace_back(x.Row, x.Line);
    return out;
  };
  EXPECT_EQ(pairs(GridMatchLines(keys, lines, 0, TGridMatch::First)),
            (std::vector<std::pair<int, int>>{{1, 1}, {4, 3}, {2, 6}}));
  EXPECT_EQ(pairs(GridMatchLines(keys, lines, 0, TGridMatch::All)),
            (std::vector<std::pair<int, int>>{{1, 1}, {3, 1}, {4, 3}, {2, 6}}));
  EXPECT_TRUE(GridMatchLines(keys, lines, 5, TGridMatch::All).isEmpty());
  // Every row of a key, in row order, however many share it.
  const QStringList three = {QStringLiteral("ID"), QStringLiteral("k"), QStringLiteral("j"), QStringLiteral("k"),
                             QStringLiteral("k")};
  EXPECT_EQ(pairs(GridMatchLines(three, {{"ID"}, {"k"}, {"j"}}, 0, TGridMatch::All)),
            (std::vector<std::pair<int, int>>{{1, 1}, {3, 1}, {4, 1}, {2, 2}}));
}

// The dot of "/d.x" belongs to the directory and the one of ".hidden" starts the name, so neither
// makes an extension. "name." already ends in a dot, which is not doubled.
TEST(GridDataText, TypedFileNamesWithoutExtensionGetTxt) {
  const struct {
    const char* in;
    const char* out;
  } cases[] = {
      {"/d/CityData", "/d/CityData.txt"}, {"/d/CityData.txt", "/d/CityData.txt"},
      {"/d/cities.csv", "/d/cities.csv"}, {"/d.x/cities", "/d.x/cities.txt"},
      {"/d/.hidden", "/d/.hidden.txt"},   {"/d/name.", "/d/name.txt"},
  };
  for (const auto& c : cases) EXPECT_EQ(GridFileNameWithExtension(QString::fromUtf8(c.in)), QString::fromUtf8(c.out));
}

// Keys must go through the same cleaning as the written cells before they are compared: a raw
// "tab\tid" would not equal the "tab    id" in the text. The clipboard form also loses the blank
// at the end of "blank ".
TEST(GridDataText, KeysAreFoundAsTheWritersPutThemOut) {
  const QStringList ids = {QStringLiteral("ID"), QStringLiteral("tab\tid"), QStringLiteral("two\r\nlines"),
                           QStringLiteral("blank "), QStringLiteral("it's \"q\"")};
  EXPECT_EQ(GridKeysAsWritten(ids, TGridSource::File),
            (QStringList{"ID", "tab    id", "two<br>lines", "blank ", "it's \"q\""}));
  EXPECT_EQ(GridKeysAsWritten(ids, TGridSource::Clipboard),
            (QStringList{"ID", "tab    id", "two<br>lines", "blank", "it's \"q\""}));
  // Each writer's text finds every row again by its written key.
  TGridRows rows;
  for (const QString& id : ids) rows.append({id, QStringLiteral("v")});
  for (const TGridSource source : {TGridSource::File, TGridSource::Clipboard}) {
    const TGridText text = source == TGridSource::File ? ReadGridFile(GridFileBytes(rows), 5, 2)
                                                       : ReadGridClipboard(GridClipboardText(rows), 5, 2);
    ASSERT_EQ(text.Shape, TGridShape::Ok);
    const QList<TGridLineMatch> matches =
        GridMatchLines(GridKeysAsWritten(ids, source), text.Lines, 0, TGridMatch::First);
    // Five ids give four matches, since the first one is the title. The rows were written in key
    // order, so row and line numbers agree.
    ASSERT_EQ(matches.size(), 4);
    for (const TGridLineMatch& m : matches) EXPECT_EQ(m.Row, m.Line);
  }
}

}  // namespace
