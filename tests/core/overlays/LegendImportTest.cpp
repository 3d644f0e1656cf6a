/*
 * Checks how legend entries are built from a project document: from region colours, from line
 * colours or from the bands of a heat map. The importer returns a status along with its keys, so
 * an unreadable file, unusable heat map data and a plain empty result can be told apart. Colours
 * are stored as RRGGBB and come out as BBGGRR keys. The resulting keys are then added to an item
 * list, either after its entries or in place of them, which is the choice the question text
 * offers.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "core/overlays/LegendImport.h"
#include "support/QtPrinters.h"
#include "support/TestEnv.h"

namespace {

// Flattens each key to "description=colour", so one comparison covers count, order, text and
// colour.
QStringList Entries(const std::vector<TLegendKey>& keys) {
  QStringList out;
  for (const TLegendKey& k : keys) out << k.Description + '=' + k.Color;
  return out;
}

// The body goes inside a root element, so several siblings can be passed as one string.
TLegendImport Import(const QByteArray& body, TLegendImportKind kind) {
  TXmlDocument doc;
  EXPECT_TRUE(doc.LoadText("<zariroviz>" + body + "</zariroviz>"));
  return LegendImportOf(doc, kind);
}

QByteArray Land(const char* id, const char* color) {
  return QByteArray("<land id=\"") + id + "\"><data id=\"name\"><![CDATA[x]]></data><data id=\"color\" value=\"" +
         color + "\"/></land>";
}

TEST(LegendImport, RegionColoursDistinctUpperCaseInFirstOrder) {
  // A and C are the same red once upper-cased, D has no colour and E is not hex, so three entries
  // remain. Numbers count the kept colours, which makes F number 3, with its blanks trimmed and
  // 102030 turned into 302010.
  const TLegendImport r = Import(Land("A", "ff0000") + Land("B", "00FF00") + Land("C", "FF0000") +
                                     "<land id=\"D\"/>" + Land("E", "red") + Land("F", " 102030 "),
                                 TLegendImportKind::RegionColors);
  EXPECT_EQ(r.Result, TLegendImport::Ok);
  EXPECT_EQ(Entries(r.Keys),
            QStringList({"Legend Item 1=0000FF", "Legend Item 2=00FF00", "Legend Item 3=302010"}));
  EXPECT_TRUE(Import("", TLegendImportKind::RegionColors).Keys.empty()) << "no regions: nothing";
}

TEST(LegendImport, LineColoursOfLinesThenCurvesThenPaths) {
  // The body lists path, curve and line in the opposite order to the expected result, so document
  // order cannot pass by luck. The first curve's 00bb00 equals the second line's 00BB00 after
  // upper-casing and adds nothing.
  const QByteArray body =
      "<path id=\"1\"><data id=\"linepara\" color=\"0000AA\"/></path>"
      "<curve id=\"1\"><data id=\"curvepara\" color=\"00bb00\"/></curve>"
      "<line id=\"1\"><data id=\"linepara\" color=\"CC0000\"/></line>"
      "<line id=\"2\"><data id=\"linepara\" color=\"00BB00\"/></line>"
      "<curve id=\"2\"><data id=\"linepara\" color=\"DDDDDD\"/></curve>";
  const TLegendImport r = Import(body + Land("A", "EEEEEE"), TLegendImportKind::LineColors);
  EXPECT_EQ(Entries(r.Keys),
            QStringList({"Legend Item 1=0000CC", "Legend Item 2=00BB00", "Legend Item 3=AA0000"}))
      << "a curve's colour is in its curvepara; regions do not count";
}

// Builds a heat map setting from two comma lists: the limits between bands and the band colours.
QByteArray HeatMap(const char* ranges, const char* colors, const char* type = "discrete") {
  return QByteArray("<module><config id=\"heatmap\" value=\"on\" type=\"") + type + "\"><rangevalue><![CDATA[" +
         ranges + "]]></rangevalue><colorvalue><![CDATA[" + colors + "]]></colorvalue></config></module>";
}

TEST(LegendImport, DiscreteHeatMapBands) {
  // N limits cut the scale into N + 1 bands, so 10,20,30 needs four colours: below 10, 10 to 20,
  // 20 to 30, and 30 or more. Any other count gives NoHeatMapData.
  const struct {
    const char* what;
    QByteArray body;
    TLegendImport::Status result;
    QStringList entries;
  } cases[] = {
      {"three limits, four colours", HeatMap("10,20,30", "ff0000,00FF00,0000FF,123456"), TLegendImport::Ok,
       {"&lt; 10=0000FF", "10 - 20=00FF00", "20 - 30=FF0000", "&gt;= 30=563412"}},
      {"one limit, two colours; the type is not looked at", HeatMap("5.5", "FFFFFF,000000", "continuous"),
       TLegendImport::Ok, {"&lt; 5.5=FFFFFF", "&gt;= 5.5=000000"}},
      {"blanks and quotes of the comma lists", HeatMap("1, \"2\"", "AAAAAA, BBBBBB,CCCCCC"), TLegendImport::Ok,
       {"&lt; 1=AAAAAA", "1 - 2=BBBBBB", "&gt;= 2=CCCCCC"}},
      {"three limits, three colours", HeatMap("10,20,30", "FF0000,00FF00,0000FF"), TLegendImport::NoHeatMapData, {}},
      {"no limits", HeatMap("", "FF0000"), TLegendImport::NoHeatMapData, {}},
      {"no lists", "<module><config id=\"heatmap\" value=\"on\"/></module>", TLegendImport::NoHeatMapData, {}},
      {"no heat map setting", "<module><config id=\"testmode\" value=\"on\"/></module>", TLegendImport::Ok, {}},
  };
  for (const auto& c : cases) {
    const TLegendImport r = Import(c.body, TLegendImportKind::DiscreteHeatMap);
    // A module without a heat map setting is Ok with no entries, while a setting whose lists are
    // empty or do not match is NoHeatMapData.
    EXPECT_EQ(r.Result, c.result) << c.what;
    EXPECT_EQ(Entries(r.Keys), c.entries) << c.what;
  }
}

TEST(LegendImport, AppendNumbersFromOneReplaceEmptiesFirst) {
  TLegendItems items;
  for (const char* d : {"a", "b", "c"}) items.Append({d, "000000"});
  const std::vector<TLegendKey> two = {{"Legend Item 1", "0000FF"}, {"Legend Item 2", "00FF00"}};
  // Each mode works on its own copy, so the replace case starts from a, b, c again.
  TLegendItems appended = items;
  AddLegendImport(appended, two, false);
  EXPECT_EQ(Entries(appended.Keys), QStringList({"a=000000", "b=000000", "c=000000", "Legend Item 1=0000FF",
                                                 "Legend Item 2=00FF00"}));
  // The last added entry is selected: index 4 of five here, and index 1 of two after replacing.
  EXPECT_EQ(appended.Selected, 4);
  TLegendItems replaced = items;
  AddLegendImport(replaced, two, true);
  EXPECT_EQ(Entries(replaced.Keys), QStringList({"Legend Item 1=0000FF", "Legend Item 2=00FF00"}));
  EXPECT_EQ(replaced.Selected, 1);
}

TEST(LegendImport, QuestionsAndFiles) {
  // The full text is compared, line break included; the kinds differ just in the list named at the
  // end.
  EXPECT_EQ(LegendImportQuestion(TLegendImportKind::RegionColors),
            "The legend already consist of items, choose [Yes] to replace legend item list,\r\n"
            "[No] to append the region color list.");
  EXPECT_EQ(LegendImportQuestion(TLegendImportKind::DiscreteHeatMap),
            LegendImportQuestion(TLegendImportKind::RegionColors));
  EXPECT_EQ(LegendImportQuestion(TLegendImportKind::LineColors),
            "The legend already consist of items, choose [Yes] to replace legend item list,\r\n"
            "[No] to append the lines color list.");

  QTemporaryDir dir;
  const QString path = dir.filePath("project.xml");
  // Nothing has been written to the path yet, so this is the case of a file that does not exist.
  EXPECT_EQ(LegendImportFromFile(path, TLegendImportKind::RegionColors).Result, TLegendImport::LoadFailed);
  // The root element is left open, so the parse fails even though the region itself is complete.
  ASSERT_TRUE(testenv::WriteBytes(path, "<zariroviz><land id=\"A\"><data id=\"color\" value=\"010203\"/></land>"));
  EXPECT_EQ(LegendImportFromFile(path, TLegendImportKind::RegionColors).Result, TLegendImport::LoadFailed)
      << "not well-formed";
  ASSERT_TRUE(testenv::WriteBytes(path, "<zariroviz><land id=\"A\"><data id=\"color\" value=\"010203\"/></land></zariroviz>"));
  const TLegendImport r = LegendImportFromFile(path, TLegendImportKind::RegionColors);
  EXPECT_EQ(r.Result, TLegendImport::Ok);
  EXPECT_EQ(Entries(r.Keys), QStringList({"Legend Item 1=030201"}));
}

}  // namespace
