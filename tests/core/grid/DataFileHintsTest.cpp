// What the tables tell the user about a data file saved by a spreadsheet in
// the wrong form: quoted cells, UTF-8 text, the first line where the data
// and the table part, and how many lines a take-over used.
#include <gtest/gtest.h>

#include "core/grid/DataFileHints.h"
#include "core/localization/Trans.h"
#include "support/QtPrinters.h"
#include "support/SpreadsheetFile.h"

namespace {

using spreadsheet::CalcUtf16File;
using spreadsheet::CalcUtf8File;
using spreadsheet::TQuoting;

const QString kRowCount = QStringLiteral("Fail to update! The total number of rows does not match!");
const QString kNotUnicode = QStringLiteral("Fail to update! This is not a valid unicode text format file");
const QString kHowTo = QStringLiteral(
    "To save it so in LibreOffice Calc: File > Save As, the file type \"Text CSV (.csv)\", tick \"Edit filter "
    "settings\", then choose the character set \"Unicode (UTF-16)\", the field delimiter {Tab} and an empty string "
    "delimiter, and leave \"Quote all text cells\" unticked. Other spreadsheets call this format \"Unicode Text\".");

// A small region table as a sheet holds it: ids, names, a link with quotes.
const QList<QStringList> kSheet = {
    {"ID (Do not edit)", "Name To Display", "Link", "Group ID"},
    {"AF", "Afghanistan", "", "1"},
    {"AL", "Albania", "<a href=\"http://al.example\">Tirana</a>", "2"},
    {"DZ", "Algeria", "say \"hi\"", "3"},
};

class DataFileHints : public ::testing::Test {
 protected:
  void SetUp() override { InitGlobalStrings(); }
};

TEST_F(DataFileHints, QuotedCellsAreThoseASpreadsheetWrapsAndDoubles) {
  const struct {
    const char* cell;
    bool quoted;
  } cases[] = {
      {"\"AF\"", true},
      {"\"\"", true},
      {"\"<a href=\"\"x\"\">y</a>\"", true},
      {"\"a\"\"\"", true},
      {"AF", false},
      {"\"", false},
      {"\"AF", false},
      {"AF\"", false},
      {"\"a\"b\"", false},   // a lone quote inside: not written by a spreadsheet
      {"\"a\"\"", false},    // ends on a doubled quote, not a closing one
      {"\"a\" and \"b\"", false},
      {" \"AF\"", false},    // a blank before the quote: the cell is not wrapped
  };
  for (const auto& c : cases) EXPECT_EQ(LooksQuotedCell(QString::fromUtf8(c.cell)), c.quoted) << c.cell;
}

TEST_F(DataFileHints, TheFirstQuotedCellOfWhatCalcWrites) {
  const auto cellsOf = [](const QByteArray& bytes) {
    TGridRows lines;
    QString text;
    EXPECT_TRUE(DecodeGridFile(bytes, text));
    for (const QString& line : GridFileLines(text)) lines << GridCells(line);
    return lines;
  };
  // The default text delimiter wraps only the cells holding a quote.
  const TGridCellAt asNeeded = FirstQuotedCell(cellsOf(CalcUtf16File(kSheet)));
  EXPECT_EQ(asNeeded.Line, 3);
  EXPECT_EQ(asNeeded.Column, 3);
  EXPECT_EQ(asNeeded.Text, QStringLiteral("\"<a href=\"\"http://al.example\"\">Tirana</a>\""));
  // "Quote all text cells" wraps the titles too; numbers and empty cells stay bare.
  const TGridRows all = cellsOf(CalcUtf16File(kSheet, TQuoting::AllText));
  EXPECT_EQ(all.at(1), (QStringList{"\"AF\"", "\"Afghanistan\"", "", "1"}));
  const TGridCellAt first = FirstQuotedCell(all);
  EXPECT_EQ(first.Line, 1);
  EXPECT_EQ(first.Column, 1);
  // A sheet without quotes anywhere has none.
  EXPECT_FALSE(FirstQuotedCell(cellsOf(CalcUtf16File(kSheet.mid(0, 2)))).Found());
}

TEST_F(DataFileHints, Utf8IsToldApartFromOtherRefusedFiles) {
  const struct {
    const char* name;
    QByteArray bytes;
    bool utf8;
  } cases[] = {
      {"Calc's UTF-8", CalcUtf8File(kSheet), true},
      {"UTF-8 with its mark", QByteArrayLiteral("\xEF\xBB\xBF") + CalcUtf8File(kSheet), true},
      {"UTF-8 beyond ASCII", QStringLiteral("ID\tName\nZH\tZürich\n").toUtf8(), true},
      {"8-bit code page", QByteArray("ID\tName\nZH\tZ\xFCrich\n"), false},
      {"big-endian UTF-16", QByteArray("\xFE\xFF\0I\0D", 6), false},
      {"binary", QByteArray("\x89PNG\r\n\x1a\n\0\0", 10), false},
      {"empty", QByteArray(), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(LooksUtf8(c.bytes), c.utf8);
    EXPECT_EQ(NotUnicodeFileMessage(c.bytes),
              c.utf8 ? kNotUnicode + QStringLiteral("\r\n\r\nThe file is UTF-8 text; it must be saved as Unicode "
                                                    "(UTF-16).\r\n") + kHowTo
                     : kNotUnicode);
  }
}

TEST_F(DataFileHints, ALineCountMismatchNamesTheFirstLineThatDiffers) {
  const TGridKeys table{{"ID (Do not edit)", "AF", "AL", "DZ"}, 0};
  const struct {
    const char* name;
    TGridRows lines;
    int first;  // index of the first line that differs
    QString detail;
  } cases[] = {
      {"a region dropped in the middle",
       {{"ID"}, {"AF"}, {"DZ"}},
       2,
       "The data has 3 lines and the table 4 rows, the title row included.\r\n"
       "Line 3 is the first that differs: the data has “DZ” where the table has “AL”."},
      {"the last region dropped",
       {{"ID"}, {"AF"}, {"AL"}},
       3,
       "The data has 3 lines and the table 4 rows, the title row included.\r\n"
       "Line 4 is the first that differs: the data ends before it, where the table has “DZ”."},
      {"a line added at the end",
       {{"ID"}, {"AF"}, {"AL"}, {"DZ"}, {"EG"}},
       4,
       "The data has 5 lines and the table 4 rows, the title row included.\r\n"
       "Line 5 is the first that differs: the table has no row for “EG”."},
      {"an empty line (a double line end) inside",
       {{"ID"}, {"AF"}, {}, {"AL"}, {"DZ"}},
       2,
       "The data has 5 lines and the table 4 rows, the title row included.\r\n"
       "Line 3 is the first that differs: the data has “” where the table has “AL”."},
      {"only the title",
       {{"ID"}},
       1,
       "The data has 1 lines and the table 4 rows, the title row included.\r\n"
       "Line 2 is the first that differs: the data ends before it, where the table has “AF”."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FirstDifferingLine(c.lines, table), c.first);
    EXPECT_EQ(RowCountMessage(TGridSource::File, c.lines, table), kRowCount + QStringLiteral("\r\n\r\n") + c.detail);
  }
}

TEST_F(DataFileHints, TheDifferingLineIsFoundInTheKeyCellAsTheWriterPutsKeysOut) {
  // The city table keys its rows by the name in its second cell; a name with a
  // line break is written with "<br>", and pasted text is right-trimmed.
  const TGridKeys cities{{"", "Bern", "Oslo\nNorway", "Rome "}, 1};
  const TGridRows file = {{"", "City"}, {"1", "Bern"}, {"0", "Oslo<br>Norway"}, {"1", "Rome "}, {"0", "Riga"}};
  EXPECT_EQ(FirstDifferingLine(file, {GridKeysAsWritten(cities.Keys, TGridSource::File), 1}), 4);
  const TGridRows pasted = {{"", "City"}, {"1", "Bern"}, {"0", "Oslo<br>Norway"}, {"1", "Rome"}, {"0", "Riga"}};
  EXPECT_TRUE(RowCountMessage(TGridSource::Clipboard, pasted, cities)
                  .endsWith(QStringLiteral("Line 5 is the first that differs: the table has no row for “Riga”.")));
}

TEST_F(DataFileHints, QuotedWarningNamesTheCellAndHowToSaveWithoutQuotes) {
  EXPECT_EQ(QuotedCellWarning({3, 2, QStringLiteral("\"<a href=\"\"x\"\">y</a>\"")}),
            QStringLiteral("The file looks quoted: line 3, column 2 holds “\"<a href=\"\"x\"\">y</a>\"”. Cells are "
                           "taken as they stand, quotes included; save the file again without a text delimiter.\r\n") +
                kHowTo);
  // A long cell is shown by its beginning.
  const QString shown = QuotedCellWarning({2, 1, QLatin1Char('"') + QString(200, QLatin1Char('x')) + QLatin1Char('"')});
  EXPECT_TRUE(shown.contains(QLatin1Char('"') + QString(59, QLatin1Char('x')) + QChar(0x2026) + QStringLiteral("”")));
  EXPECT_FALSE(shown.contains(QString(60, QLatin1Char('x'))));
}

TEST_F(DataFileHints, TakenLinesSayHowManyOrThatNothingChanged) {
  const TGridRows lines = {{"ID", "v"}, {"\"AF\"", "1"}, {"\"AL\"", "2"}, {"XX", "3"}};
  EXPECT_EQ(TakenLinesMessage(2, lines, 0),
            QStringLiteral("The data is updated successfully!\r\n2 rows were taken from 3 data lines."));
  EXPECT_EQ(TakenLinesMessage(0, lines, 0),
            QStringLiteral("No line of the data names a row of the table, so nothing was changed. The first data "
                           "line names “\"AF\"”."));
  EXPECT_EQ(TakenLinesMessage(0, {{"", "City"}, {"1", "Bern"}}, 1).right(7), QStringLiteral("“Bern”."));
  // A table without rows takes nothing from nothing: that is no failure.
  EXPECT_EQ(TakenLinesMessage(0, {{"ID", "v"}}, 0),
            QStringLiteral("The data is updated successfully!\r\n0 rows were taken from 0 data lines."));
}

TEST_F(DataFileHints, TheTextsComeFromTheStringTables) {
  TransMessages[int(TMsg::GridLinesTaken)] = QStringLiteral("%s/%s");
  TransMessages[int(TMsg::GridFileIsUtf8)] = QStringLiteral("utf8!");
  EXPECT_TRUE(TakenLinesMessage(1, {{"ID"}, {"AF"}}, 0).endsWith(QStringLiteral("\r\n1/1")));
  EXPECT_TRUE(NotUnicodeFileMessage("a\tb\n").contains(QStringLiteral("\r\n\r\nutf8!\r\n")));
  InitGlobalStrings();
}

}  // namespace
