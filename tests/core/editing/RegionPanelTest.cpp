// The region panel's rules without a window: search, key filters, accepted
// values, group colours and heat values.
#include <gtest/gtest.h>

#include <QFile>

#include "core/base/uLibrary.h"
#include "core/document/TLandData.h"
#include "core/editing/RegionPanel.h"
#include "core/xml/ReindentXml.h"
#include "core/xml/XmlDocument.h"
#include "support/TestEnv.h"

namespace {

// The typed text is compared as it stands, so an outer space or a mere beginning such as "Ch"
// finds nothing. Of two regions with the same name the first wins, hence 1 for "Chad". Case is
// ignored beyond ASCII too, as the umlaut row shows.
TEST(RegionPanel, SearchMatchesWholeNamesIgnoringCase) {
  const QStringList names = {QStringLiteral("Albania"), QStringLiteral("Chad"), QStringLiteral("Chad"),
                             QStringLiteral("United States"), QString::fromUtf8("Österreich")};
  const struct {
    const char* text;
    int index;
  } cases[] = {
      {"Chad", 1},           {"chad", 1},        {"CHAD", 1},       {"united states", 3},
      {"Ch", -1},            {"Chad ", -1},      {" Chad", -1},     {"", -1},
      {"United", -1},        {"ÖSTERREICH", 4},  {"Albanian", -1},
  };
  for (const auto& c : cases)
    EXPECT_EQ(FindRegionName(names, QString::fromUtf8(c.text)), c.index) << c.text;
  EXPECT_EQ(FindRegionName({}, QStringLiteral("Chad")), -1);
}

// The three boxes differ in what may be typed: text takes any character, heat values take digits,
// point and minus, and groups take digits alone. Codes 8, 9 and 127 must pass everywhere or the
// number boxes could not be edited or left by key, and 13 is reported as Enter for each box
// instead of being passed on.
TEST(RegionPanel, KeyFilters) {
  using K = TRegionKey;
  const struct {
    char16_t key;
    K text, dataSet, group;
  } cases[] = {
      {u'a', K::Pass, K::Drop, K::Drop},  {u'Z', K::Pass, K::Drop, K::Drop},
      {u'0', K::Pass, K::Pass, K::Pass},  {u'9', K::Pass, K::Pass, K::Pass},
      {u'.', K::Pass, K::Pass, K::Drop},  {u'-', K::Pass, K::Pass, K::Drop},
      {u',', K::Pass, K::Drop, K::Drop},  {u'+', K::Pass, K::Drop, K::Drop},
      {u' ', K::Pass, K::Drop, K::Drop},  {u'e', K::Pass, K::Drop, K::Drop},
      {8, K::Pass, K::Pass, K::Pass},     {9, K::Pass, K::Pass, K::Pass},
      {127, K::Pass, K::Pass, K::Pass},   {13, K::Enter, K::Enter, K::Enter},
      {27, K::Pass, K::Drop, K::Drop},    {22, K::Pass, K::Drop, K::Drop},
      {u'٣', K::Pass, K::Drop, K::Drop},  // a digit of another script
  };
  for (const auto& c : cases) {
    const QChar key(c.key);
    EXPECT_EQ(FilterRegionKey(TRegionEdit::Text, key), c.text) << int(c.key);
    EXPECT_EQ(FilterRegionKey(TRegionEdit::DataSet, key), c.dataSet) << int(c.key);
    EXPECT_EQ(FilterRegionKey(TRegionEdit::Group, key), c.group) << int(c.key);
  }
}

// Only the digits 0 to 9 are accepted, without sign, space or point, and the value must not exceed
// 100. Leading zeros are harmless, so "007" is 7. A number too long for an int gives no value
// instead of wrapping round into the range.
TEST(RegionPanel, GroupNumbersAreWholeNumbersUpToAHundred) {
  const struct {
    const char* text;
    std::optional<int> number;
  } cases[] = {
      {"0", 0},       {"5", 5},           {"100", 100},         {"007", 7},
      {"101", {}},    {"999999999999", {}}, {"", {}},           {"-1", {}},
      {"+3", {}},     {" 5", {}},         {"5 ", {}},           {"2.5", {}},
      {"5.", {}},     {"1e2", {}},        {"٣", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(GroupNumberOf(QString::fromUtf8(c.text)), c.number) << c.text;
}

// The key filter sees one character at a time and lets "1.2.3" or "1-2" be typed, so the finished
// text needs this check. It allows one leading minus, at most one point and at least one digit on
// either side of it: ".5" and "4." pass, "." and "-." do not.
TEST(RegionPanel, HeatValuesAreDecimalNumbersWithAPoint) {
  const struct {
    const char* text;
    bool valid;
  } cases[] = {
      {"0", true},    {"12", true},    {"-3.5", true},  {"45.12", true}, {".5", true},
      {"4.", true},   {"-0", true},    {"", false},     {"-", false},    {".", false},
      {"-.", false},  {"1.2.3", false}, {"1-2", false}, {"--1", false},  {"4,5", false},
      {" 4", false},  {"4 ", false},   {"1e3", false},  {"+1", false},   {"abc", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsDataSetText(QString::fromUtf8(c.text)), c.valid) << c.text;
}

// One region per stored group text; region "NOOVER" lacks colorover, region
// "NOCOLOR" lacks color, "TWICE" has an unrelated group item first.
const QByteArray kGroups =
    "<zariroviz><module id=\"standard\"/>"
    "<land id=\"G5\"><data id=\"color\" value=\"111111\"/><data id=\"colorover\" value=\"111111\"/>"
    "<data id=\"group\" value=\"5\"/></land>"
    "<land id=\"G05\"><data id=\"color\" value=\"111111\"/><data id=\"colorover\" value=\"111111\"/>"
    "<data id=\"group\" value=\"05\"/></land>"
    "<land id=\"GSP5\"><data id=\"color\" value=\"111111\"/><data id=\"colorover\" value=\"111111\"/>"
    "<data id=\"group\" value=\" 5\"/></land>"
    "<land id=\"G15\"><data id=\"color\" value=\"111111\"/><data id=\"colorover\" value=\"111111\"/>"
    "<data id=\"group\" value=\"15\"/></land>"
    "<land id=\"G50\"><data id=\"color\" value=\"111111\"/><data id=\"colorover\" value=\"111111\"/>"
    "<data id=\"group\" value=\"5.0\"/></land>"
    "<land id=\"NOOVER\"><data id=\"color\" value=\"111111\"/><data id=\"group\" value=\"5\"/></land>"
    "<land id=\"NOCOLOR\"><data id=\"colorover\" value=\"111111\"/><data id=\"group\" value=\"5\"/></land>"
    "<land id=\"NEG\"><data id=\"color\" value=\"111111\"/><data id=\"colorover\" value=\"111111\"/>"
    "<data id=\"group\" value=\"-1\"/></land>"
    "<land id=\"TWICE\"><data id=\"color\" value=\"111111\"/><data id=\"colorover\" value=\"111111\"/>"
    "<data id=\"group\" value=\"2\"/><data id=\"group\" value=\"5\"/></land>"
    "<land id=\"NOGROUP\"><data id=\"color\" value=\"111111\"/><data id=\"colorover\" value=\"111111\"/></land>"
    "<point id=\"1\"><data id=\"group\" value=\"5\"/><data id=\"color\" value=\"111111\"/></point>"
    "</zariroviz>";

// The stored text must equal the number's plain decimal form; it is not parsed. For group 5 that
// leaves out "05", " 5", "5.0" and "15". Any of several group items may match, so TWICE answers to
// both 2 and 5. A region without a group does not count as group 0, and -1 does match here
// although the group box would not accept it.
TEST(RegionPanel, GroupColorsGoToRegionsWhoseStoredGroupIsExactlyTheNumber) {
  const struct {
    int group;
    // A region counts as matched even when one of its two colour items is missing, so group 5
    // gives 4 with NOOVER and NOCOLOR included.
    int matched;
    QStringList changed;  // regions whose colours now read AAAAAA / BBBBBB
  } cases[] = {
      {5, 4, {"G5", "NOOVER", "NOCOLOR", "TWICE"}},
      {15, 1, {"G15"}},
      {-1, 1, {"NEG"}},
      {2, 1, {"TWICE"}},
      {0, 0, {}},
      {7, 0, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.group);
    // Loaded anew for each case, because the colours are changed in place and would carry over
    // into the next one.
    TXmlDocument doc;
    ASSERT_TRUE(doc.LoadText(kGroups));
    EXPECT_EQ(ApplyGroupColorsTo(doc.Root(), c.group, QStringLiteral("AAAAAA"), QStringLiteral("BBBBBB")),
              c.matched);
    for (const TLandData& land : ReadAllLands(doc.Root())) {
      SCOPED_TRACE(land.Id.toStdString());
      const bool changed = c.changed.contains(land.Id);
      // A missing item reads as empty text, so these two regions need their own expected values
      // whether or not they matched.
      const bool hasColor = land.Id != QLatin1String("NOCOLOR");
      const bool hasOver = land.Id != QLatin1String("NOOVER");
      EXPECT_EQ(land.Color, !hasColor ? "" : changed ? "AAAAAA" : "111111");
      EXPECT_EQ(land.ColorOver, !hasOver ? "" : changed ? "BBBBBB" : "111111");
    }
    // Missing items are not created; other elements are not touched.
    EXPECT_FALSE(FindChild(FindLand(doc.Root(), QStringLiteral("NOOVER")), "data", "id", QStringLiteral("colorover")));
    EXPECT_FALSE(FindChild(FindLand(doc.Root(), QStringLiteral("NOCOLOR")), "data", "id", QStringLiteral("color")));
    // The point also has group 5, but it is not a region. Its colour item follows the group item,
    // hence the step to the next sibling.
    EXPECT_EQ(XmlAttr(doc.Root().child("point").child("data").next_sibling(), "value"), "111111");
  }
}

// The path is only a name at first; a test that needs the file writes it itself.
class RegionPanelFile : public ::testing::Test {
 protected:
  QString path_ = testenv::MakeDir(QStringLiteral("work")) + QStringLiteral("/project.xml");
};

TEST_F(RegionPanelFile, GroupColorsAreSavedReindentedOnlyWhenARegionMatched) {
  ASSERT_TRUE(testenv::WriteBytes(path_, kGroups));
  TXmlDocument doc;
  // No region has group 9, so nothing is written. The byte comparison would notice a needless
  // save, since saving re-indents and this text has no line breaks.
  EXPECT_EQ(ApplyGroupColorsInFile(path_, doc, 9, "AAAAAA", "BBBBBB"), TDocStatus::Unchanged);
  EXPECT_EQ(testenv::ReadBytes(path_), kGroups);

  EXPECT_EQ(ApplyGroupColorsInFile(path_, doc, 15, "AAAAAA", "BBBBBB"), TDocStatus::Ok);
  const QByteArray saved = testenv::ReadBytes(path_);
  // Indenting again must change nothing. That alone would also hold for a function that does
  // nothing, so the next check looks for the actual line break and tab.
  EXPECT_EQ(saved, ReindentXmlText(saved)) << "saved re-indented";
  EXPECT_TRUE(saved.contains("\r\n\t<land id=\"G15\">"));
  // A second document reads the file back from disk, so the result does not come from the tree
  // still held in memory.
  TXmlDocument check;
  ASSERT_TRUE(check.Load(path_));
  const TLandData g15 = ReadLand(FindLand(check.Root(), QStringLiteral("G15")));
  EXPECT_EQ(g15.Color, "AAAAAA");
  EXPECT_EQ(g15.ColorOver, "BBBBBB");
  EXPECT_EQ(ReadLand(FindLand(check.Root(), QStringLiteral("G5"))).Color, "111111");
}

// Neither kind of failure may write: a missing file is not created, and a broken or foreign one
// keeps its bytes. The foreign file contains a region that would match group 5, which shows that
// the root element is checked before any colours are applied.
TEST_F(RegionPanelFile, GroupColorsLeaveABadFileAlone) {
  TXmlDocument doc;
  EXPECT_EQ(ApplyGroupColorsInFile(path_, doc, 5, "AAAAAA", "BBBBBB"), TDocStatus::LoadFailed);
  EXPECT_FALSE(QFile::exists(path_));
  for (const auto& [text, status] : {std::pair{QByteArray("<zariroviz><land"), TDocStatus::LoadFailed},
                                     std::pair{QByteArray("<other><land id=\"A\"><data id=\"group\" value=\"5\"/>"
                                                          "<data id=\"color\" value=\"1\"/></land></other>"),
                                               TDocStatus::NotAProject}}) {
    ASSERT_TRUE(testenv::WriteBytes(path_, text));
    EXPECT_EQ(ApplyGroupColorsInFile(path_, doc, 5, "AAAAAA", "BBBBBB"), status);
    EXPECT_EQ(testenv::ReadBytes(path_), text);
  }
}

const QByteArray kDataSets =
    "<zariroviz><land id=\"A\"><dataset value=\"1.5\"/></land>"
    "<land id=\"B\"><data id=\"group\" value=\"2\"/></land>"
    "<land id=\"C\"><dataset value=\"\"/></land>"
    "<land id=\"D\"><dataset value=\"-4\"/><dataset value=\"9\"/></land>"
    "<land id=\"B\"><dataset value=\"7\"/></land>"
    "<land id=\"A\"><dataset value=\"8\"/></land>"
    "<land id=\"E\"><dataset/></land>"
    "<point id=\"F\"><dataset value=\"3\"/></point></zariroviz>";

// The first region with an id decides, and within it the first dataset. D therefore gives -4 and
// not 9, and B gives nothing although a later B holds 7. F is a point and is not searched.
TEST(RegionPanel, HeatValuesOfOneRegionAndOfAll) {
  TXmlDocument doc;
  ASSERT_TRUE(doc.LoadText(kDataSets));
  const struct {
    const char* id;
    const char* value;
  } cases[] = {{"A", "1.5"}, {"B", ""}, {"C", ""}, {"D", "-4"}, {"E", ""}, {"F", ""}, {"Z", ""}, {"", ""}};
  for (const auto& c : cases) EXPECT_EQ(LandDataSetOf(doc.Root(), QString::fromUtf8(c.id)), c.value) << c.id;

  const QHash<QString, QString> all = LandDataSets(doc.Root());
  // B is left out because its first region has no dataset, and the later one must not fill the
  // gap. C and E do have one, so they are listed with an empty value. Looking up an id that is not
  // listed yields an empty string as well, which is why both ways of reading agree.
  const QHash<QString, QString> expected = {{"A", "1.5"}, {"C", ""}, {"D", "-4"}, {"E", ""}};
  EXPECT_EQ(all, expected);
  // Reading all at once gives what one region at a time gives.
  for (const auto& c : cases)
    EXPECT_EQ(all.value(QString::fromUtf8(c.id)), LandDataSetOf(doc.Root(), QString::fromUtf8(c.id))) << c.id;
}

TEST_F(RegionPanelFile, HeatValuesReadFromTheFile) {
  TXmlDocument doc;
  // Starts with an old entry to show that even a failed load empties the table, so values of a
  // previous file cannot linger.
  QHash<QString, QString> values{{"old", "1"}};
  EXPECT_EQ(ReadLandDataSets(path_, doc, values), TDocStatus::LoadFailed);
  EXPECT_TRUE(values.isEmpty());
  ASSERT_TRUE(testenv::WriteBytes(path_, kDataSets));
  EXPECT_EQ(ReadLandDataSets(path_, doc, values), TDocStatus::Ok);
  EXPECT_EQ(values.value("D"), "-4");
  EXPECT_EQ(values.size(), 4);
  // The table now holds four values from the good file; a file with another root must clear them
  // too, although its region has a value to offer.
  ASSERT_TRUE(testenv::WriteBytes(path_, "<mapdata><land id=\"A\"><dataset value=\"1\"/></land></mapdata>"));
  EXPECT_EQ(ReadLandDataSets(path_, doc, values), TDocStatus::NotAProject);
  EXPECT_TRUE(values.isEmpty());
}

}  // namespace
