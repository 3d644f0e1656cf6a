/*
 * Checks a text table whose row 0 holds the titles and whose data rows are numbered from 1. Lines
 * from outside first go through RowsOfLines, which cleans them and fits them to the table's width
 * without changing the table; Load then puts them over the old rows or after them. Deleting the
 * last data row or clearing leaves one blank row, while SetItemRows can leave none.
 */
#include <gtest/gtest.h>

#include "core/grid/TextGrid.h"
#include "support/QtPrinters.h"

namespace {

const QStringList kTitles{"Name", "Latitude", "Longitude"};

// The loaded rows replace the one empty row of a new grid, so the first of them is row 1.
TTextGrid GridOf(const QList<QStringList>& data) {
  TTextGrid grid(kTitles);
  grid.Load(data, TLoadMode::Overwrite);
  return grid;
}

TEST(TextGrid, StartsWithOneEmptyDataRowAndNeverHasFewer) {
  TTextGrid grid(kTitles);
  EXPECT_EQ(grid.RowCount(), 2);
  EXPECT_EQ(grid.ColumnCount(), 3);
  EXPECT_EQ(grid.Row(1), (QStringList{"", "", ""}));
  EXPECT_TRUE(grid.IsEmpty());

  grid.SetCell(1, 0, QStringLiteral("Paris"));
  grid.DeleteRow(1);  // the only data row is emptied, not removed
  EXPECT_EQ(grid.RowCount(), 2);
  EXPECT_TRUE(grid.IsEmpty());

  grid.AddRow();
  grid.AddRow();
  EXPECT_EQ(grid.DataRowCount(), 3);
  EXPECT_FALSE(grid.IsEmpty()) << "three blank rows are not the empty grid";
  grid.Clear();
  EXPECT_EQ(grid.RowCount(), 2);
  EXPECT_TRUE(grid.IsEmpty());
  EXPECT_EQ(grid.Titles(), kTitles);
}

TEST(TextGrid, DeleteMovesTheRowsBelowUp) {
  TTextGrid grid = GridOf({{"a", "", ""}, {"b", "", ""}, {"c", "", ""}});
  grid.DeleteRow(2);
  EXPECT_EQ(grid.DataRowCount(), 2);
  EXPECT_EQ(grid.Cell(1, 0), QStringLiteral("a"));
  EXPECT_EQ(grid.Cell(2, 0), QStringLiteral("c"));
  grid.DeleteRow(0);  // the title row is no data row
  grid.DeleteRow(9);
  EXPECT_EQ(grid.DataRowCount(), 2);
}

TEST(TextGrid, BlankRowsHoldOnlyTrimmedCharacters) {
  TTextGrid grid = GridOf({{" ", "\t", QString(QChar(1))}, {"", "", "x"}, {"", "\u00A0", ""}});
  EXPECT_TRUE(grid.IsBlankRow(1));
  EXPECT_FALSE(grid.IsBlankRow(2));
  EXPECT_FALSE(grid.IsBlankRow(3)) << "a no-break space is text";
  EXPECT_FALSE(GridOf({{"x", "", ""}}).IsEmpty());
  EXPECT_TRUE(GridOf({{" ", "", "  "}}).IsEmpty());
}

// A cell with a tab or line break is trimmed on the right before these are replaced, and the last
// cell of a row is trimmed in either case. So "keep  " in the middle stays, "last  \t" becomes
// "last", and "c\n" becomes "c" rather than "c<br>".
TEST(TextGrid, NormalizingCleansCellsWithBreaksAndTabsAndTheLastCell) {
  TTextGrid grid = GridOf({
      {"a\tb\r\nc", "keep  ", "x\ty  \n"},
      {"untouched  ", " ", "last  \t"},
  });
  const QList<int> changed = grid.NormalizeCells();
  EXPECT_EQ(grid.Row(1), (QStringList{"a    b<br>c", "keep  ", "x    y"}));
  EXPECT_EQ(grid.Row(2), (QStringList{"untouched  ", " ", "last"}));
  EXPECT_EQ(changed, (QList<int>{1, 2}));
  EXPECT_TRUE(grid.NormalizeCells().isEmpty()) << "normalizing twice changes nothing more";

  TTextGrid lone = GridOf({{"a\rb", "c\n", "\td"}});
  lone.NormalizeCells();
  EXPECT_EQ(lone.Row(1), (QStringList{"ab", "c", "    d"}));
}

TEST(TextGrid, LoadedLinesOverwriteOrFollowTheRows) {
  const QList<QStringList> lines{{"T1", "T2"}, {" a ", " 1", "2 "}, {"b", "3"}, {"c", "5", "6", "extra"}};
  TTextGrid grid = GridOf({{"x", "", ""}, {"y", "", ""}, {"z", "", ""}});
  int progressed = 0;
  const QList<QStringList> trimmed =
      grid.RowsOfLines(lines, TCellClean::Trim, [&](int done) { progressed = done; });
  EXPECT_EQ(progressed, 3);
  // The first line is taken as the title and skipped. The "b" line is a cell short and is filled
  // up with an empty one; "extra" lies beyond the three columns and is cut off.
  EXPECT_EQ(trimmed, (QList<QStringList>{{"a", "1", "2"}, {"b", "3", ""}, {"c", "5", "6"}}));
  const QList<QStringList> right = grid.RowsOfLines(lines, TCellClean::TrimRight);
  EXPECT_EQ(right.front(), (QStringList{" a", " 1", "2"}));
  // Lines handed over give the same rows, and the same progress.
  for (const TCellClean clean : {TCellClean::Trim, TCellClean::TrimRight}) {
    // A copy, because the call below moves from it and the original is needed for the comparison.
    QList<QStringList> given = lines;
    int moved = 0;
    EXPECT_EQ(grid.RowsOfLines(std::move(given), clean, [&](int done) { moved = done; }),
              grid.RowsOfLines(lines, clean));
    EXPECT_EQ(moved, 3);
  }
  EXPECT_TRUE(grid.RowsOfLines(QList<QStringList>{}, TCellClean::Trim).isEmpty());
  EXPECT_TRUE(grid.RowsOfLines(QList<QStringList>{{"T1", "T2"}}, TCellClean::Trim).isEmpty());

  TTextGrid appended = grid;
  appended.Load(trimmed, TLoadMode::Append);
  // RowsOfLines left the grid as it was: x, y and z are still there, the three loaded rows make
  // six, and the first new one is row 4.
  EXPECT_EQ(appended.DataRowCount(), 6);
  EXPECT_EQ(appended.Cell(3, 0), QStringLiteral("z"));
  EXPECT_EQ(appended.Cell(4, 0), QStringLiteral("a"));

  // Ten rows overwritten by three leave three.
  TTextGrid ten(kTitles);
  for (int i = 0; i < 9; ++i) ten.AddRow();
  ten.Load(trimmed, TLoadMode::Overwrite);
  EXPECT_EQ(ten.DataRowCount(), 3);
  EXPECT_EQ(ten.Titles(), kTitles) << "the titles are the table's, not the file's";
  // Overwriting with no rows at all changes nothing: the three loaded before stay.
  ten.Load({}, TLoadMode::Overwrite);
  EXPECT_EQ(ten.DataRowCount(), 3);
}

}  // namespace

namespace {

TEST(TextGrid, ItemTablesHoldExactlyTheirRowsNoneIncluded) {
  TTextGrid grid(kTitles);
  grid.SetItemRows({{"a", "1"}, {"b", "2", "3", "extra"}});
  EXPECT_EQ(grid.DataRowCount(), 2);
  EXPECT_EQ(grid.Row(1), (QStringList{"a", "1", ""}));
  EXPECT_EQ(grid.Row(2), (QStringList{"b", "2", "3"}));
  EXPECT_EQ(grid.Titles(), kTitles);

  grid.SetItemRows({});
  EXPECT_EQ(grid.RowCount(), 1);
  EXPECT_EQ(grid.DataRowCount(), 0);
  // IsEmpty stands for exactly one blank data row, so a table with no data row does not count as
  // empty.
  EXPECT_FALSE(grid.IsEmpty());
  // Normalizing a table without data rows leaves the titles alone.
  TTextGrid titled(QStringList{"A", "B\t "});
  titled.SetItemRows({});
  // "B\t " would lose its tab and blank if row 0 were normalized, so the unchanged title shows
  // that it is left out.
  EXPECT_TRUE(titled.NormalizeCells().isEmpty());
  EXPECT_EQ(titled.Titles(), (QStringList{"A", "B\t "}));
}

}  // namespace
