// The region table without its window: the rows read from one load, the
// cleaning of the cells, the checks of Apply and the rows written back in
// one load and one save.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "core/base/uGlobal.h"
#include "core/base/uLibrary.h"
#include "core/document/MainState.h"
#include "core/document/ProjectRoot.h"
#include "core/document/TLandData.h"
#include "core/editing/RegionTable.h"
#include "core/localization/Trans.h"
#include "core/xml/XmlDocument.h"
#include "core/editing/ProjectFileFixture.h"
#include "support/FakeUi.h"
#include "support/FileSizeLimit.h"
#include "support/QtPrinters.h"
#include "support/TestEnv.h"
#include "support/Utf16File.h"

namespace {

// Regions whose ids and texts hold what a table must carry through.
const QByteArray kProject =
    "<zariroviz src=\"map.swf\"><module id=\"standard\"/>\r\n"
    "\t<land id=\"FR\">\r\n"
    "\t\t<data id=\"name\"><![CDATA[France\r\n<b>Paris</b>\tcapital]]></data>\r\n"
    "\t\t<data id=\"url\"><![CDATA[http://a.example/?x=1&y=\"2\"]]></data>\r\n"
    "\t\t<data id=\"color\" value=\"AABBCC\"/>\r\n"
    "\t\t<data id=\"colorover\" value=\"1&#13;&#10;2&#9;3\"/>\r\n"
    "\t\t<data id=\"urltarget\"><![CDATA[_bl\tank]]></data>\r\n"
    "\t\t<dataset value=\"5\"/>\r\n"
    "\t\t<data id=\"group\" value=\"3\"/>\r\n"
    "\t</land>\r\n"
    "\t<land id=\"it's &quot;q&quot;\">\r\n"
    "\t\t<data id=\"name\"><![CDATA[a ]]]]><![CDATA[> b Zürich 東京]]></data>\r\n"
    "\t\t<data id=\"color\" value=\"000000\"/>\r\n"
    "\t</land>\r\n"
    "\t<land id=\"FR\"><data id=\"name\"><![CDATA[twin]]></data></land>\r\n"
    "</zariroviz>";

// The order differs from the document's, and the names differ from the stored display names, so a
// mix-up of rows or of those two columns shows up in a comparison. The id XX has no land element
// in kProject.
std::vector<TRegionListItem> Listed() {
  return {{"it's \"q\"", "Quote ' \" <", ""}, {"FR", "France", ""}, {"XX", "Not in the document", ""}};
}

class RegionTable : public ProjectFileTest {
 protected:
  RegionTable() : ProjectFileTest(kProject) {}
  // EXPECT is used because the ASSERT macros of GoogleTest need a function returning void. After a
  // failed load the test goes on with the rows as they are, so callers that index them check the
  // size first or rely on the load.
  TRegionRows Read() {
    TXmlDocument doc;
    TRegionRows rows;
    EXPECT_EQ(ReadRegionTable(state.ProjectXmlPath, doc, Listed(), rows), TDocStatus::Ok);
    return rows;
  }
};

// The stored highlight colour "1&#13;&#10;2&#9;3" keeps its break and TAB through the XML reader,
// since they are character references, and the table then turns it into "#123". In the same way
// "_bl<TAB>ank" becomes "_blank". Of the two regions with the id FR the first one fills the row,
// so "twin" must not appear.
TEST_F(RegionTable, RowsFollowTheListFromOneLoad) {
  const TRegionRows rows = Read();
  ASSERT_EQ(rows.size(), 3);
  // The stored name is split over two CDATA sections, "a ]]" and "> b Zürich 東京", because "]]>"
  // would end a single one; the reader joins them. A colour gets a "#" in front, but a region
  // without a colorover element shows an empty cell and not a lone "#".
  EXPECT_EQ(rows[0], (QStringList{"it's \"q\"", "Quote ' \" <", "a ]]> b Zürich 東京", "#000000", "", "", "", ""}));
  // The display name as stored (XML reads CR LF as LF); the other texts
  // without line breaks and TABs.
  EXPECT_EQ(rows[1], (QStringList{"FR", "France", "France\n<b>Paris</b>\tcapital", "#AABBCC", "#123",
                                  "http://a.example/?x=1&y=\"2\"", "_blank", "3"}));
  // A listed region that the document does not hold keeps its row, with the id and the listed name
  // and six empty cells, so row numbers stay in step with the list.
  EXPECT_EQ(rows[2], (QStringList{"XX", "Not in the document", "", "", "", "", "", ""}));
  EXPECT_EQ(RegionTableTitles().size(), int(rcColumnCount));
}

TEST(RegionTableRows, ManyRegionsSharingTextsEachGetTheirOwn) {
  // Forty regions whose colours, targets and groups repeat, some more
  // kinds of them than are kept for sharing, listed from the last to the
  // first with two listed twice.
  TXmlDocument doc;
  CreateProjectRoot(doc, QStringLiteral("map.swf"));
  std::vector<TLandData> lands;
  // The remainders make 10 colours, 3 highlight colours, 2 targets and 12 groups. Region 37, for
  // example, gets 000007, ABCDE1, _blank and group 1, so a text shared with the wrong row shows up
  // as a wrong cell.
  for (int i = 0; i < 40; ++i)
    lands.push_back({QStringLiteral("R%1").arg(i), QStringLiteral("Region %1").arg(i), QStringLiteral("u%1").arg(i),
                     QStringLiteral("00000%1").arg(i % 10), QStringLiteral("ABCDE%1").arg(i % 3),
                     i % 2 ? QStringLiteral("_blank") : QStringLiteral("_self"), QString(), QString::number(i % 12)});
  CreateLandNodes(doc.Root(), lands);
  std::vector<TRegionListItem> listed;
  for (int i = 39; i >= 0; --i) listed.push_back({lands[std::size_t(i)].Id, QStringLiteral("Listed %1").arg(i), ""});
  // Index 0 holds R39 and index 20 holds R19, which makes 42 entries for 40 regions. A vector
  // accepts one of its own elements in push_back even when it has to grow.
  listed.push_back(listed.front());
  listed.push_back(listed[20]);
  const TRegionRows rows = RegionTableRows(listed, doc.Root());
  ASSERT_EQ(rows.size(), qsizetype(listed.size()));
  for (qsizetype r = 0; r < rows.size(); ++r) {
    // The expected cells come from reading each region on its own, so the table built in one pass
    // must agree with the reader for a single region. A region listed twice must give two full
    // rows.
    const TLandData land = ReadLand(FindLand(doc.Root(), listed[std::size_t(r)].Id));
    EXPECT_EQ(rows[r], (QStringList{land.Id, listed[std::size_t(r)].Name, land.Name, "#" + land.Color,
                                    "#" + land.ColorOver, land.Url, land.UrlTarget, land.Group}))
        << r;
  }
}

TEST_F(RegionTable, NormalizingCleansDisplayNamesAndTheLastGroup) {
  TRegionRows rows = {
      {"A", "a", "one\r\ntwo\tthree \r\n", "#1", "#2", "u\tx", "t", "1"},
      {"B", "b", "plain  ", "", "", "", "", " 2 "},
      {"C", "c", "x", "", "", "", "", " 4 \r\n\t"},
  };
  // The result lists the indexes of the changed rows. Row 0 changes by its display name and row 2
  // by its group, which is cleaned because it is the last row; row 1 stays as it is and is not
  // listed.
  EXPECT_EQ(NormalizeRegionCells(rows), (QList<int>{0, 2}));
  // An inner line break becomes <br> and a TAB becomes four spaces, while the blank and the break
  // at the end go away.
  EXPECT_EQ(rows[0][rcDisplayName], "one<br>two    three");
  EXPECT_EQ(rows[0][rcUrl], "u\tx");  // only the display name is cleaned
  // Without a line break or a TAB in the text, even the blanks at the end are kept.
  EXPECT_EQ(rows[1][rcDisplayName], "plain  ");
  EXPECT_EQ(rows[1][rcGroup], " 2 ");
  // Only the end of the group is cut, so the blank in front of the 4 stays.
  EXPECT_EQ(rows[2][rcGroup], " 4");
  // Cleaning must be repeatable: a second run over cleaned rows finds nothing to change and
  // reports no row.
  EXPECT_TRUE(NormalizeRegionCells(rows).isEmpty());
  TRegionRows none;
  EXPECT_TRUE(NormalizeRegionCells(none).isEmpty());
}

TEST(RegionTableChecks, ColoursAndGroupsInRowOrder) {
  struct Case {
    const char* color;
    const char* over;
    const char* group;
    int column;  // -1: passes
  };
  // A colour needs "#" and exactly six hex digits of either case, a group needs a whole number,
  // and blanks around both are accepted. Where all three cells are wrong, as in the case with the
  // group "x", the colour is reported because it comes first in the row.
  const Case cases[] = {
      {"#aabbcc", "#AABBCC", "0", -1},
      {" #a1B2c3 ", "#000000", " 12 ", -1},
      {"#000000", "#000000", "-5", -1},
      {"AABBCC", "#000000", "1", rcColor},
      {"#ABCDE", "#000000", "1", rcColor},
      {"#ABCDEG", "#000000", "1", rcColor},
      {"#000000", "", "1", rcColorOver},
      {"#000000", "#0000000", "1", rcColorOver},
      {"", "", "x", rcColor},
      {"#000000", "#000000", "1.5", rcGroup},
      {"#000000", "#000000", "", rcGroup},
      {"#000000", "#000000", "1e2", rcGroup},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.color) + "|" + c.over + "|" + c.group);
    // The first row passes in each case, so a reported row of 1 shows that the check goes on past
    // good rows and counts from 0.
    const TRegionRows rows = {{"A", "a", "", "#000000", "#000000", "", "", "0"},
                              {"B", "b", "", c.color, c.over, "", "", c.group}};
    const TRegionTableCheck check = ValidateRegionTable(rows);
    if (c.column < 0) {
      EXPECT_TRUE(check.Passed());
      continue;
    }
    EXPECT_EQ(check.Row, 1);
    EXPECT_EQ(check.Column, c.column);
    EXPECT_EQ(check.Message, c.column == rcGroup
                                 ? "The selected cell is not a valid integer value, please check and verify!"
                                 : "The selected cell is not a valid color format, please check and verify!");
  }
  EXPECT_TRUE(ValidateRegionTable({}).Passed());
}

TEST_F(RegionTable, ApplyWritesOnlyExistingItemsOfTheFirstRegion) {
  TRegionRows rows = Read();
  // The text holds "]]>", which a single CDATA section can't contain, and two control characters
  // that XML 1.0 does not allow. The first must come back whole, and the other two must be gone
  // from the stored name.
  rows[0][rcDisplayName] = QStringLiteral("new ]]> <name> & \"q\"\x01\x0B");
  rows[0][rcColor] = QStringLiteral(" #abcdef ");
  rows[0][rcColorOver] = QStringLiteral("#123456");  // no colorover element: not created
  // This region has no group element either, so the 7 is dropped just like the highlight colour
  // above.
  rows[0][rcGroup] = QStringLiteral("  7");
  rows[1][rcDisplayName] = QStringLiteral("France");
  rows[1][rcUrlTarget] = QStringLiteral("_self");
  rows[1][rcGroup] = QStringLiteral("  -2");
  // The rows still include XX, which the document does not hold. Such a row is passed over and
  // does not turn the result into a failure.
  ASSERT_EQ(ApplyRegionTableFile(state, rows), TDocStatus::Ok);
  EXPECT_TRUE(state.Modified);
  EXPECT_TRUE(Messages().isEmpty());

  TXmlDocument doc;
  ASSERT_TRUE(doc.Load(state.ProjectXmlPath));
  const TLandData quoted = ReadLand(FindLand(doc.Root(), "it's \"q\""));
  EXPECT_EQ(quoted.Name, "new ]]> <name> & \"q\"");
  EXPECT_EQ(quoted.Color, "abcdef");
  EXPECT_EQ(quoted.Group, "");
  EXPECT_FALSE(FindChild(FindLand(doc.Root(), "it's \"q\""), "data", "id", "colorover"));
  EXPECT_FALSE(FindChild(FindLand(doc.Root(), "it's \"q\""), "data", "id", "group"));
  const TLandData france = ReadLand(FindLand(doc.Root(), "FR"));
  EXPECT_EQ(france.Name, "France");
  EXPECT_EQ(france.UrlTarget, "_self");
  EXPECT_EQ(france.Group, "  -2");  // as typed, though the check trims it
  // The cell "#123" was not edited, yet it replaces the stored value with its break and TAB,
  // because the cell without its "#" differs from that value.
  EXPECT_EQ(france.ColorOver, "123");
  // The table has no column for the dataset, so its value must survive the writing of the other
  // items.
  EXPECT_EQ(france.DataSet, "5");
  // The second region of the id is not touched.
  EXPECT_NE(Bytes().indexOf("<![CDATA[twin]]>"), -1);
  // Read again, the table shows what was written.
  const TRegionRows again = Read();
  EXPECT_EQ(again[0][rcDisplayName], "new ]]> <name> & \"q\"");
}

TEST_F(RegionTable, ApplyChangesOnlyTheCellsThatDiffer) {
  const TRegionRows rows = Read();
  // The first Apply stores the highlight colour and the link target without
  // their breaks and TABs, as the table shows them; the rest of the document
  // is saved as it was loaded.
  ASSERT_EQ(ApplyRegionTableFile(state, rows), TDocStatus::Ok);
  const QByteArray applied = Bytes();
  TXmlDocument loaded;
  ASSERT_TRUE(loaded.LoadText(kProject));
  // The expected document is built from the same source text with just the two cleaned values set
  // by hand. Comparing it with the saved bytes catches a change anywhere else in the file.
  const pugi::xml_node france = FindLand(loaded.Root(), "FR");
  XmlSetAttr(FindChild(france, "data", "id", "colorover"), "value", QStringLiteral("123"));
  XmlSetCData(FindChild(france, "data", "id", "urltarget"), QStringLiteral("_blank"));
  EXPECT_EQ(applied, loaded.ToText());
  // After the first Apply the stored values match the cells, so applying the same rows again must
  // give the same bytes.
  ASSERT_EQ(ApplyRegionTableFile(state, rows), TDocStatus::Ok);
  EXPECT_EQ(Bytes(), applied);

  // A colour cell as typed, and the value stored for it; the file differs
  // from the one before in that value only.
  const QString longCode = QStringLiteral("0123456789").repeated(4);
  // Apply does not check the format; that is left to ValidateRegionTable. It drops each "#"
  // wherever it stands, as in "FF#00", along with blanks at the ends and control characters, and
  // it neither shortens nor pads the rest. The literal "#ab\x01" "c" is split because the c would
  // otherwise be read as part of the hex escape.
  const std::pair<QString, QString> cells[] = {
      {"#AABBCC", "AABBCC"},   {"#abcdef", "abcdef"}, {" #ABCDEF\t", "ABCDEF"}, {"##12", "12"},
      {"FF#00", "FF00"},       {"abc", "abc"},        {"#", ""},               {"#ab\x01" "c", "abc"},
      {QString::fromUtf8("#Z\xc3\xbc"), QString::fromUtf8("Z\xc3\xbc")}, {"#" + longCode, longCode},
  };
  for (const auto& [cell, stored] : cells) {
    SCOPED_TRACE(cell.toStdString());
    // Each case starts from the same file, so the replacement below always finds AABBCC as the old
    // colour.
    Write(applied);
    TRegionRows changed = rows;
    changed[1][rcColor] = cell;
    ASSERT_EQ(ApplyRegionTableFile(state, changed), TDocStatus::Ok);
    QByteArray expected = applied;
    const QByteArray written = "\"color\" value=\"" + stored.toUtf8() + '"';
    // The quote after color in the pattern keeps colorover out, and no other region of kProject
    // has the colour AABBCC, so one value changes.
    expected.replace("\"color\" value=\"AABBCC\"", written);
    EXPECT_EQ(Bytes(), expected);
    // For the cell "#" the stored value is empty but the element is still there, so the table
    // shows "#" again and not the empty cell of a missing element.
    EXPECT_EQ(Read()[1][rcColor], "#" + stored);
  }
}

TEST_F(RegionTable, FailuresShowOneMessageAndLeaveTheFile) {
  const TRegionRows rows = {{"FR", "France", "changed", "#000000", "#000000", "", "", "0"}};
  // A file that is well formed but has another root gets its own status, though the user sees the
  // same message as for a file that can't be loaded. The last case uses a good project, so it
  // fails only when saving.
  const TFailedWrite cases[] = {
      {"no file", QByteArray(), false, TDocStatus::LoadFailed, "Can't open xml file"},
      {"broken", "<zariroviz><land id=\"FR\">", false, TDocStatus::LoadFailed, "Can't open xml file"},
      {"other root", "<map><land id=\"FR\"/></map>", false, TDocStatus::NotAProject, "Can't open xml file"},
      {"full disk", kProject, true, TDocStatus::SaveFailed, "Error in saving project file!"},
  };
  for (const TFailedWrite& c : cases) ExpectFailedWrite(c, [&] { return ApplyRegionTableFile(state, rows); });
}

}  // namespace

namespace {

// Regions whose ids and names hold what a data text must carry through.
TRegionRows OddRegions() {
  // The ids matter most here: they hold TABs, line breaks, quotes and "]]>", and a line read back
  // finds its row by its id.
  return {
      {"tab\tid", "Tab\tname", "a\tb", "#000001", "#000002", "http://x/?a=1&b=2", "_blank", "1"},
      {"two\r\nlines", "Two\r\nlines", "line\r\nbreak", "#000003", "#000004", "", "", "2"},
      {"it's \"q\" <", "Quote ' \" <", "<b>\"q\"</b>", "#000005", "#000006", "", "_self", "3"},
      {"]]>", "Cdata ]]>", "x ]]> y", "#000007", "#000008", "", "", "4"},
      {"Zürich 東京", "Zürich 東京", "Zürich 東京", "#abcdef", "#ABCDEF", "", "", "-5"},
  };
}

TGridRows WithTitles(const TRegionRows& rows) {
  TGridRows text = rows;
  text.prepend(RegionTableTitles());
  return text;
}

TEST(RegionTableText, ExportedAndCopiedTablesReadBackUnchanged) {
  TRegionRows shown = OddRegions();
  NormalizeRegionCells(shown);  // as the dialog cleans before copy and export
  for (const TGridSource source : {TGridSource::File, TGridSource::Clipboard}) {
    SCOPED_TRACE(source == TGridSource::File ? "export, import" : "copy, paste");
    const TGridText text = source == TGridSource::File
                               ? ReadGridFile(GridFileBytes(WithTitles(shown)), int(shown.size()) + 1, rcColumnCount)
                               : ReadGridClipboard(GridClipboardText(WithTitles(shown)), int(shown.size()) + 1,
                                                   rcColumnCount);
    ASSERT_EQ(text.Shape, TGridShape::Ok);
    TRegionRows rows = shown;
    // The count is of lines that found their row, not of changed cells: it is 5 here although
    // nothing differs.
    EXPECT_EQ(TakeOverRegionRows(rows, text.Lines, source), int(shown.size()));
    EXPECT_EQ(rows, shown);
  }
  // Changed in the text, the changes reach the rows of those ids.
  TGridRows edited = WithTitles(shown);
  edited[2][rcDisplayName] = QStringLiteral("Changed");
  edited[5][rcColor] = QStringLiteral("#FF0000");
  edited[5][rcName] = QStringLiteral("names are not taken");
  TRegionRows rows = shown;
  const TGridText file = ReadGridFile(GridFileBytes(edited), int(shown.size()) + 1, rcColumnCount);
  ASSERT_EQ(file.Shape, TGridShape::Ok);
  TakeOverRegionRows(rows, file.Lines, TGridSource::File);
  EXPECT_EQ(rows[1][rcDisplayName], "Changed");
  EXPECT_EQ(rows[4][rcColor], "#FF0000");
  EXPECT_EQ(rows[4][rcName], "Zürich 東京");
}

TEST(RegionTableText, ReaderChecksAndCleaningByTable) {
  const QString title = RegionTableTitles().join(QLatin1Char('\t'));
  const auto line = [](const QString& id, const QString& name) -> QString {
    return QStringList{id, "n", name, "#111111", "#222222", "u", "t", "9"}.join(QLatin1Char('\t'));
  };
  struct Case {
    const char* name;
    QByteArray bytes;
    TGridShape shape;
    const char* nameA;  // column 2 of region A afterwards
  };
  // The blanks and the control character tell the two sources apart: from a file only the end is
  // cleaned, giving " new A", while pasted text loses the blank in front as well.
  const QString a = line("A", " new A \x01");
  const QString b = line("B", "new B");
  // The shape covers only the encoding and the numbers of lines and cells, so an unknown id still
  // reads as Ok and its line is skipped later. Sections 0 to 6 leave seven of eight cells, and one
  // extra TAB gives the title nine. The big-endian bytes need QByteArrayLiteral, since a plain
  // literal would end at the zero byte.
  const Case cases[] = {
      {"CR LF", Utf16File(title + "\r\n" + a + "\r\n" + b + "\r\n"), TGridShape::Ok, " new A"},
      {"no final line end", Utf16File(title + "\r\n" + a + "\r\n" + b), TGridShape::Ok, " new A"},
      {"LF only", Utf16File(title + "\n" + a + "\n" + b + "\n"), TGridShape::Ok, " new A"},
      {"lines swapped", Utf16File(title + "\r\n" + b + "\r\n" + a + "\r\n"), TGridShape::Ok, " new A"},
      {"unknown id skipped", Utf16File(title + "\r\n" + line("Z", "z") + "\r\n" + b + "\r\n"), TGridShape::Ok, "old"},
      {"id letter case counts", Utf16File(title + "\r\n" + line("a", "z") + "\r\n" + b + "\r\n"), TGridShape::Ok, "old"},
      {"duplicate id: the last line wins", Utf16File(title + "\r\n" + a + "\r\n" + line("A", "again") + "\r\n"),
       TGridShape::Ok, "again"},
      {"a line short", Utf16File(title + "\r\n" + a + "\r\n"), TGridShape::RowCount, "old"},
      {"a line too many", Utf16File(title + "\r\n" + a + "\r\n" + b + "\r\n" + b + "\r\n"), TGridShape::RowCount, "old"},
      {"a cell short", Utf16File(title + "\r\n" + a + "\r\n" + line("B", "x").section('\t', 0, 6) + "\r\n"),
       TGridShape::ColumnCount, "old"},
      {"title a cell long", Utf16File(title + "\t\r\n" + a + "\r\n" + b + "\r\n"), TGridShape::ColumnCount, "old"},
      {"UTF-8", (title + "\r\n" + a + "\r\n" + b + "\r\n").toUtf8(), TGridShape::NotUnicode, "old"},
      {"UTF-8 with mark", "\xEF\xBB\xBF" + (title + "\r\n" + a + "\r\n" + b + "\r\n").toUtf8(), TGridShape::NotUnicode,
       "old"},
      {"big-endian", QByteArrayLiteral("\xFE\xFF\x00t"), TGridShape::NotUnicode, "old"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TRegionRows rows = {{"A", "Alpha", "old", "", "", "", "", ""}, {"B", "Beta", "old", "", "", "", "", ""}};
    const TGridText text = ReadGridFile(c.bytes, 3, rcColumnCount);
    EXPECT_EQ(text.Shape, c.shape);
    // Lines are taken over only from a text of the right shape, so in the refused cases both rows
    // keep "old".
    if (text.Shape == TGridShape::Ok) TakeOverRegionRows(rows, text.Lines, TGridSource::File);
    EXPECT_EQ(rows[0][rcDisplayName], QString::fromUtf8(c.nameA));
  }
  // Pasted text: any line break, a title of any width, cells trimmed at both ends.
  for (const QString& sep : {QStringLiteral("\r\n"), QStringLiteral("\n"), QStringLiteral("\r"), QStringLiteral("\u2028")}) {
    TRegionRows rows = {{"A", "Alpha", "old", "", "", "", "", ""}, {"B", "Beta", "old", "", "", "", "", ""}};
    // A title of one cell passes here, while a file with a title of the wrong width is refused.
    // The separator after the last line adds no fourth line.
    const TGridText text = ReadGridClipboard(QStringLiteral("title") + sep + a + sep + b + sep, 3, rcColumnCount);
    ASSERT_EQ(text.Shape, TGridShape::Ok);
    TakeOverRegionRows(rows, text.Lines, TGridSource::Clipboard);
    EXPECT_EQ(rows[0][rcDisplayName], "new A");
  }
}

}  // namespace
