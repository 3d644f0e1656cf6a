// The heat map command without its windows: heat values as the dialog checks
// them, the dialog's rows from one read, and an accepted dialog written in
// one load and one save.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "core/base/uGlobal.h"
#include "core/document/MainState.h"
#include "core/document/ModuleConfig.h"
#include "core/editing/RegionPanel.h"
#include "core/heatmap/HeatMapCommand.h"
#include "core/heatmap/HeatValues.h"
#include "core/localization/Trans.h"
#include "core/xml/XmlDocument.h"
#include "core/editing/ProjectFileFixture.h"
#include "support/FakeUi.h"
#include "support/FileSizeLimit.h"
#include "support/InLocale.h"
#include "support/QtPrinters.h"
#include "support/TestEnv.h"

namespace {

class HeatValues : public InLocale {};

// Blanks and control characters around the number are let through, but what is left must be a
// finite decimal number: "1e999" is too large for a double and is refused. A comma is refused in
// the German locale as well.
TEST_P(HeatValues, DecimalNumbersWithAPoint) {
  struct Case {
    const char* text;
    bool ok;
  };
  const Case cases[] = {
      {"1.5", true},   {"-3", true},   {"0", true},     {" 2.5 ", true}, {"45.12", true}, {"1e1", true},
      {"+5", true},    {"\t7\r\n", true},
      {"", false},     {"  ", false},  {"1,5", false},  {"1,000", false}, {"nan", false}, {"inf", false},
      {"-inf", false}, {"abc", false}, {"0x10", false}, {"1.2.3", false}, {"1e999", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsHeatValue(c.text), c.ok) << "'" << c.text << "'";

  EXPECT_EQ(FirstBadHeatValue({}), -1);
  EXPECT_EQ(FirstBadHeatValue({"1", " 2 ", "-0.5"}), -1);
  // The index is that of the first bad entry, here the empty text at 1 and not the "x" at 2.
  EXPECT_EQ(FirstBadHeatValue({"1", "", "x"}), 1);
}

INSTANTIATE_TEST_SUITE_P(Locales, HeatValues, testing::Values("C", "de_DE"));

// The result is the trimmed text, not a number. Trimming touches the ends alone, so the break
// inside "1\n2" stays and makes it invalid.
TEST(HeatValuePaste, TrimmedOfBlanksAndControls) {
  EXPECT_EQ(PastedHeatValue(" 12.5\r\n"), QString("12.5"));
  EXPECT_EQ(PastedHeatValue("\x01-3\t"), QString("-3"));
  EXPECT_EQ(PastedHeatValue("1,5"), std::nullopt);
  EXPECT_EQ(PastedHeatValue("1\n2"), std::nullopt);
  EXPECT_EQ(PastedHeatValue(""), std::nullopt);
}

// --- The command -------------------------------------------------------------------

const QByteArray kProject =
    "<zariroviz src=\"map.swf\"><module id=\"standard\">"
    "<config id=\"heatmap\" value=\"off\" startcolor=\"CCCCCC\" endcolor=\"990000\" hovercolor=\"FF0000\"/>"
    "</module>"
    "<land id=\"A\"><dataset value=\"1\"/></land>"
    "<land id=\"it's\"><dataset value=\"2\"/></land>"
    "<land id=\"say &quot;hi&quot;\"><dataset value=\"3\"/></land>"
    "<land id=\"NODATA\"><data id=\"name\"/></land>"
    "<land id=\"A\"><dataset value=\"twin\"/></land>"
    "</zariroviz>";

// The project holds the awkward regions the tests need: "A" twice, the second time with the value
// "twin", ids with an apostrophe and with quotes, and NODATA, which has no dataset.
class HeatMapCommand : public ProjectFileTest {
 protected:
  HeatMapCommand() : ProjectFileTest(kProject) {}
  // Reads the file anew at each call, so the tests see what was saved and not what is in memory.
  // The check is an EXPECT because ASSERT macros cannot be used in a function that returns a
  // value.
  QHash<QString, QString> Values() const {
    TXmlDocument doc;
    QHash<QString, QString> values;
    EXPECT_EQ(ReadLandDataSets(state.ProjectXmlPath, doc, values), TDocStatus::Ok);
    return values;
  }

  // Differs from the stored setting in its switch, its colours and its type, so a value left over
  // from the file would show.
  static THeatMapSetting Discrete() {
    return {true, "0000FF", "00FF00", "FFFF00", "0,10", "111111,222222,333333", "discrete"};
  }
};

TEST_F(HeatMapCommand, RowsFollowTheListWithTheFirstRegionsValue) {
  // "A" listed twice: each row gets the first region's value.
  const std::vector<TRegionListItem> regions = {{"NODATA", "No data", ""},   {"A", "Alpha", ""},
                                                {"say \"hi\"", "Quote", ""}, {"missing", "Gone", ""},
                                                {"A", "Alpha again", ""}};
  const QList<THeatMapRow> expected = {{"NODATA", "No data", ""},   {"A", "Alpha", "1"},
                                       {"say \"hi\"", "Quote", "3"}, {"missing", "Gone", ""},
                                       {"A", "Alpha again", "1"}};
  // A region without a dataset and an id that the project does not have both get an empty value,
  // and their rows stay in the list.
  EXPECT_EQ(HeatMapRows(regions, Values()), expected);
  // The same rows read straight from one load of the document.
  TXmlDocument doc;
  QList<THeatMapRow> rows;
  EXPECT_EQ(ReadHeatMapRows(state.ProjectXmlPath, doc, regions, rows), TDocStatus::Ok);
  EXPECT_EQ(rows, expected);
  const struct {
    const char* name;
    QByteArray document;  // empty: no file
    TDocStatus status;
  } failures[] = {{"no file", "", TDocStatus::LoadFailed},
                  {"not a project", "<other><land id=\"A\"><dataset value=\"1\"/></land></other>",
                   TDocStatus::NotAProject}};
  for (const auto& f : failures) {
    SCOPED_TRACE(f.name);
    QFile::remove(state.ProjectXmlPath);
    if (!f.document.isEmpty()) Write(f.document);
    EXPECT_EQ(ReadHeatMapRows(state.ProjectXmlPath, doc, regions, rows), f.status);
    // The successful read above filled the rows, so the first failure shows that a failed read
    // clears them.
    EXPECT_TRUE(rows.isEmpty());
  }
}

TEST_F(HeatMapCommand, ApplyWritesSettingAndEveryValueInOneSave) {
  // The last two rows have nowhere to go: one region has no dataset, the other id is not in the
  // file. Both are passed over and the call still returns Ok.
  const QList<THeatMapRow> rows = {{"A", "Alpha", " 2.5 "},
                                   {"it's", "Apostrophe", "-4"},
                                   {"say \"hi\"", "Quote", "0"},
                                   {"NODATA", "No data", "99"},
                                   {"unknown", "Not in the map", "5"}};
  ASSERT_EQ(ApplyHeatMapFile(state, Discrete(), rows), TDocStatus::Ok);
  EXPECT_TRUE(state.Modified);
  EXPECT_TRUE(state.XmlLoaded);
  EXPECT_TRUE(Messages().isEmpty());

  TXmlDocument doc;
  ASSERT_TRUE(doc.Load(state.ProjectXmlPath));
  THeatMapSetting stored;
  ASSERT_TRUE(ReadHeatMapConfig(FindModuleElement(doc), stored));
  EXPECT_EQ(stored, Discrete());
  // `type` joins the existing attributes at their end.
  const pugi::xml_node config = FindConfig(FindModuleElement(doc), "heatmap");
  EXPECT_STREQ(config.last_attribute().name(), "type");

  // Values stored as the grid holds them, blanks too; the first region of
  // an id takes it, and a region without a dataset gains none.
  const QHash<QString, QString> values = Values();
  EXPECT_EQ(values.value("A"), " 2.5 ");
  EXPECT_EQ(values.value("it's"), "-4");
  EXPECT_EQ(values.value("say \"hi\""), "0");
  EXPECT_FALSE(values.contains("NODATA"));
  EXPECT_FALSE(FindChild(doc.Root(), "land", "id", "NODATA").child("dataset"));
  // Values() reports the first "A" alone, so the second one is looked for in the raw bytes.
  EXPECT_NE(Bytes().indexOf("<dataset value=\"twin\"/>"), -1);
}

TEST_F(HeatMapCommand, MissingSettingIsCreatedWhole) {
  Write("<zariroviz><module id=\"standard\"/><land id=\"A\"><dataset value=\"\"/></land></zariroviz>");
  // With the switch off, the limits, colours and type are still written and must read back equal.
  THeatMapSetting off = Discrete();
  off.On = false;
  ASSERT_EQ(ApplyHeatMapFile(state, off, {{"A", "Alpha", "7"}}), TDocStatus::Ok);
  TXmlDocument doc;
  ASSERT_TRUE(doc.Load(state.ProjectXmlPath));
  const pugi::xml_node config = FindConfig(FindModuleElement(doc), "heatmap");
  EXPECT_EQ(XmlAttr(config, "value"), "off");
  EXPECT_EQ(XmlFirstChildValue(config.child("rangevalue")), "0,10");
  THeatMapSetting stored;
  ASSERT_TRUE(ReadStoredHeatMap(state.ProjectXmlPath, stored));
  EXPECT_EQ(stored, off);
  EXPECT_EQ(Values().value("A"), "7");
}

TEST_F(HeatMapCommand, FailuresShowOneMessageAndLeaveTheFile) {
  // A file that does not load and one that is not a project show the same message and differ in
  // their status alone. The right root without a module counts as NotAProject too. In the last
  // case the document itself is valid and the saving fails.
  const TFailedWrite cases[] = {
      {"no file", QByteArray(), false, TDocStatus::LoadFailed, "Can't open xml file"},
      {"not well-formed", "<zariroviz><module>", false, TDocStatus::LoadFailed, "Can't open xml file"},
      {"other root", "<other><module/></other>", false, TDocStatus::NotAProject, "Can't open xml file"},
      {"no module", "<zariroviz><land id=\"A\"><dataset value=\"1\"/></land></zariroviz>", false,
       TDocStatus::NotAProject, "Can't open xml file"},
      {"full disk", kProject, true, TDocStatus::SaveFailed, "Error in saving project file!"},
  };
  for (const TFailedWrite& c : cases)
    ExpectFailedWrite(c, [&] { return ApplyHeatMapFile(state, Discrete(), {{"A", "Alpha", "123456789"}}); });
}

TEST_F(HeatMapCommand, StoredSettingReadsWhatTheDocumentHolds) {
  // Starts switched on and discrete, so the read has to overwrite both fields to pass.
  THeatMapSetting record = Discrete();
  ASSERT_TRUE(ReadStoredHeatMap(state.ProjectXmlPath, record));
  EXPECT_FALSE(record.On);
  EXPECT_EQ(record.HeatMapType, "continuous");  // no `type`: continuous, empty lists
  THeatMapSetting untouched = Discrete();
  Write("<zariroviz><module id=\"standard\"/></zariroviz>");
  // Without a heatmap entry, and below without a file, the call returns false and must leave the
  // record as it was.
  EXPECT_FALSE(ReadStoredHeatMap(state.ProjectXmlPath, untouched));
  QFile::remove(state.ProjectXmlPath);
  EXPECT_FALSE(ReadStoredHeatMap(state.ProjectXmlPath, untouched));
  EXPECT_EQ(untouched, Discrete());
}

}  // namespace

namespace {

// Regions whose ids hold what a data text must carry through.
const QList<THeatMapRow> kOddRows = {
    {"tab\tid", "Tab", "1"},      {"two\r\nlines", "Lines", "2"}, {"it's \"q\" <", "Quote", "3"},
    {"]]>", "Cdata ]]>", "4"},    {"Zürich 東京", "Zürich 東京", "5"}, {"twin", "First", "6"},
    {"twin", "Second", "7"},
};

// The rows are taken by value, so the caller's list stays unchanged. The values need an entry for
// every row, since at() requires a valid index.
QList<THeatMapRow> WithValues(QList<THeatMapRow> rows, const QStringList& values) {
  for (qsizetype i = 0; i < rows.size(); ++i) rows[i].Value = values.at(i);
  return rows;
}

TEST(HeatValueText, CopiedAndExportedValuesReadBackIntoTheSameRows) {
  const QList<THeatMapRow> changed = WithValues(kOddRows, {"10", "20", "30", "40", "50", "60", "70"});
  // The text has a title line in front of the rows, hence the + 1 in the line counts below.
  const TGridRows text = HeatMapGridRows(changed);
  // Exported, then imported into the old rows: every value comes back; the
  // file gives a twin id's value to its first row only.
  {
    const TGridText file = ReadGridFile(GridFileBytes(text), int(kOddRows.size()) + 1, 3);
    ASSERT_EQ(file.Shape, TGridShape::Ok);
    QList<THeatMapRow> rows = kOddRows;
    // Seven lines find one row each. Both twin lines go to the first twin, which takes 60 and then
    // 70, while the second twin keeps its old 7.
    EXPECT_EQ(TakeOverHeatValues(rows, file.Lines, TGridSource::File), 7);
    EXPECT_EQ(rows, WithValues(kOddRows, {"10", "20", "30", "40", "50", "70", "7"}));
  }
  // Copied, then pasted: every row of a twin id takes each of its lines in turn.
  {
    const TGridText clip = ReadGridClipboard(GridClipboardText(text), int(kOddRows.size()) + 1, 3);
    ASSERT_EQ(clip.Shape, TGridShape::Ok);
    QList<THeatMapRow> rows = kOddRows;
    // The five single ids make five, and two twin lines going to two twin rows make four more,
    // nine in all. The later line wins, so both twins end at 70.
    EXPECT_EQ(TakeOverHeatValues(rows, clip.Lines, TGridSource::Clipboard), 9);
    EXPECT_EQ(rows, WithValues(kOddRows, {"10", "20", "30", "40", "50", "70", "70"}));
  }
}

// Pasted, " 1.5 \x01" is trimmed to "1.5" and goes to both rows of "A"; imported, it is kept as it
// stands and goes to the first of them. "nobody" fits no row, and "a" differs from "A" by its
// case.
TEST(HeatValueText, PasteTrimsImportKeepsAndUnknownIdsAreSkipped) {
  const TGridRows lines = {{"any", "title"}, {"A", "x", " 1.5 \x01"}, {"nobody", "y", "9"}, {"a", "z", "8"}};
  const QList<THeatMapRow> start = {{"A", "Alpha", "0"}, {"B", "Beta", "0"}, {"A", "Alpha 2", "0"}};
  struct Case {
    TGridSource source;
    QStringList values;
  };
  const Case cases[] = {
      {TGridSource::Clipboard, {"1.5", "0", "1.5"}},
      {TGridSource::File, {" 1.5 \x01", "0", "0"}},
  };
  for (const Case& c : cases) {
    QList<THeatMapRow> rows = start;
    QList<int> steps;
    TakeOverHeatValues(rows, lines, c.source, [&](int done) { steps << done; });
    QStringList values;
    for (const THeatMapRow& row : rows) values << row.Value;
    EXPECT_EQ(values, c.values);
    // last() must not be called on an empty list, so this check has to end the test if it fails.
    ASSERT_FALSE(steps.isEmpty());
    EXPECT_EQ(steps.last(), 3);  // every line counted
  }
}

}  // namespace
