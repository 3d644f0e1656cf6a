/*
 * Checks how regions, the land elements of a project, are built, read, changed and found.
 * CreateLandNodes makes elements with a full set of children, ReadLand and ReadAllLands turn
 * elements into TLandData, and WriteLandData and SetAllLandsDataValue change only children that
 * exist. TLandIndex and ForEachListedLand look regions up by id, and both settle on the first
 * region when an id occurs more than once. TRepeatedTexts is checked on its own, for handing out
 * shared strings for equal texts.
 */
#include <gtest/gtest.h>

#include "core/document/ProjectDocTestSupport.h"
#include "core/document/ProjectRoot.h"
#include "core/document/TLandData.h"
#include "core/xml/XmlDocument.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

using docfixture::Reload;

// Fills the fields by position with values that depend on i. Sample(1) has the id R1, the color
// 00FF01, the dataset value 1.5 and the group 2; i % 7 + 1 keeps the group between 1 and 7. The
// text also goes into the address, so awkward characters are tried in two fields.
TLandData Sample(int i, const QString& text = QStringLiteral("Name")) {
  return {QStringLiteral("R%1").arg(i), text, QStringLiteral("http://x/?a=1&b=") + text,
          QStringLiteral("00FF%1").arg(i, 2, 10, QLatin1Char('0')), QStringLiteral("CC0000"),
          QStringLiteral("_blank"), QString::number(i) + QStringLiteral(".5"), QString::number(i % 7 + 1)};
}

TEST(LandData, BuiltRegionsReadBackWithAwkwardTexts) {
  TXmlDocument doc;
  CreateProjectRoot(doc, QStringLiteral("map.swf"));
  std::vector<TLandData> lands;
  int i = 0;
  for (const QString& text : docfixture::kTexts) lands.push_back(Sample(i++, text));
  CreateLandNodes(doc.Root(), lands);
  EXPECT_EQ(ReadAllLands(doc.Root()), lands);  // in memory, with its whitespace
  Reload(doc);
  EXPECT_EQ(ReadAllLands(doc.Root()), lands);
}

TEST(LandData, NewRegionHasTheChildOrderAndIndentation) {
  TXmlDocument doc;
  CreateProjectRoot(doc, QStringLiteral("map.swf"));
  // Compares the exact layout. The name, url, color, colorover and urltarget items are each
  // followed by an additional break with two tabs, while dataset and group are not. An empty url
  // still gets its item with an empty CDATA section.
  CreateLandNodes(doc.Root(), {{"FR", "France", "", "112233", "445566", "_self", "0", "3"}});
  EXPECT_EQ(doc.ToText(),
            "<zariroviz src=\"map.swf\">\r\n\t<land id=\"FR\">"
            "\r\n\t\t<data id=\"name\"><![CDATA[France]]></data>\r\n\t\t"
            "\r\n\t\t<data id=\"url\"><![CDATA[]]></data>\r\n\t\t"
            "\r\n\t\t<data id=\"color\" value=\"112233\"/>\r\n\t\t"
            "\r\n\t\t<data id=\"colorover\" value=\"445566\"/>\r\n\t\t"
            "\r\n\t\t<data id=\"urltarget\"><![CDATA[_self]]></data>\r\n\t\t"
            "\r\n\t\t<dataset value=\"0\"/>"
            "\r\n\t\t<data id=\"group\" value=\"3\"/>"
            "\r\n\t</land>\r\n</zariroviz>");
}

TEST(LandData, ReadersIgnoreWhitespaceAndReadMissingChildrenAsEmpty) {
  // Region B has two name items, of which the first counts, and its plain text has to come back
  // with the entity decoded. The other elements between the regions are skipped.
  const QByteArray text =
      "<zariroviz><module/><land id=\"A\"><data id=\"name\"><![CDATA[Alpha]]></data>"
      "<data id=\"color\" value=\"111111\"/><dataset value=\"2.5\"/></land>"
      "<point id=\"1\"/><land id=\"B\"><data id=\"group\" value=\"4\"/><data id=\"name\">Plain &amp; text</data>"
      "<data id=\"name\"><![CDATA[second]]></data></land><htmldata/></zariroviz>";
  const std::vector<TLandData> expected = {
      {"A", "Alpha", "", "111111", "", "", "2.5", ""},
      {"B", "Plain & text", "", "", "", "", "", "4"},
  };
  // The compact text and its spread-out form must give the same regions, since whitespace between
  // elements carries no data.
  for (const QByteArray& variant : {text, docfixture::Spread(text)}) {
    TXmlDocument doc;
    ASSERT_TRUE(doc.LoadText(variant));
    EXPECT_EQ(ReadAllLands(doc.Root()), expected) << variant.constData();
  }
}

TEST(LandData, WriterChangesOnlyExistingChildren) {
  TXmlDocument doc;
  ASSERT_TRUE(doc.LoadText(
      "<zariroviz><land id=\"A\"><data id=\"name\"><![CDATA[Old]]></data><data id=\"color\" value=\"000000\"/>"
      "</land><land id=\"B\"><data id=\"name\"><![CDATA[B]]></data></land></zariroviz>"));
  // Region A has only a name and a color, so the other values of the sample have nowhere to go and
  // are dropped. The sample's own id R1 does not replace A either.
  TLandData data = Sample(1, QStringLiteral("New & <new>"));
  ASSERT_TRUE(WriteLandData(FindLand(doc.Root(), QStringLiteral("A")), data));
  // No region has the id Z. The lookup then gives a null node, and the writer answers it with
  // false.
  EXPECT_FALSE(WriteLandData(FindLand(doc.Root(), QStringLiteral("Z")), data));
  Reload(doc);
  EXPECT_EQ(doc.ToText(),
            "<zariroviz><land id=\"A\"><data id=\"name\"><![CDATA[New & <new>]]></data>"
            "<data id=\"color\" value=\"00FF01\"/></land><land id=\"B\"><data id=\"name\"><![CDATA[B]]></data>"
            "</land></zariroviz>");

  // With every child present, everything but the id reads back.
  TXmlDocument full;
  CreateProjectRoot(full, QStringLiteral("map.swf"));
  CreateLandNodes(full.Root(), {Sample(2)});
  // Writing leaves the element's id alone, so the expected struct takes the id the region already
  // has. All fields can then be compared at once.
  data.Id = QStringLiteral("R2");
  ASSERT_TRUE(WriteLandData(FindLand(full.Root(), QStringLiteral("R2")), data));
  Reload(full);
  EXPECT_EQ(ReadAllLands(full.Root()), std::vector<TLandData>{data});
}

TEST(LandData, OneItemOfEveryRegion) {
  TXmlDocument doc;
  ASSERT_TRUE(doc.LoadText(
      "<zariroviz><land id=\"A\"><data id=\"name\"/><data id=\"color\" value=\"1\"/></land>"
      "<land id=\"B\"><data id=\"color\" value=\"2\"/></land><land id=\"C\"/></zariroviz>"));
  // The result counts the items that were changed: A and B have a color, C has none and does not
  // get one, which makes 2.
  EXPECT_EQ(SetAllLandsDataValue(doc.Root(), QStringLiteral("color"), QStringLiteral("ABCDEF")), 2);
  EXPECT_EQ(doc.ToText(),
            "<zariroviz><land id=\"A\"><data id=\"name\"/><data id=\"color\" value=\"ABCDEF\"/></land>"
            "<land id=\"B\"><data id=\"color\" value=\"ABCDEF\"/></land><land id=\"C\"/></zariroviz>");
}

TEST(LandData, ItemsAreFoundByTheirExactIdsOnly) {
  TXmlDocument doc;
  // Ids and names that differ from an item's by a letter come first and
  // are passed over; of two items of an id the first counts.
  ASSERT_TRUE(doc.LoadText(
      "<zariroviz><land id=\"A\">"
      "<data id=\"c\" value=\"x\"/><data id=\"u\"><![CDATA[x]]></data><data id=\"n\"><![CDATA[x]]></data>"
      "<data id=\"colour\" value=\"x\"/><data id=\"colorovers\" value=\"x\"/><data id=\"col\" value=\"x\"/>"
      "<data id=\"urls\"><![CDATA[x]]></data><data id=\"urltarget2\"><![CDATA[x]]></data>"
      "<data id=\"Name\"><![CDATA[x]]></data><data id=\"groups\" value=\"x\"/><data id=\"\" value=\"x\"/>"
      "<data value=\"x\"/><datas id=\"name\"><![CDATA[x]]></datas><dat id=\"color\" value=\"x\"/>"
      "<datasets value=\"x\"/><Data id=\"group\" value=\"x\"/>"
      "<data id=\"colorover\" value=\"2\"/><data id=\"color\" value=\"1\"/><data id=\"urltarget\"><![CDATA[t]]></data>"
      "<data id=\"url\"><![CDATA[u]]></data><dataset value=\"5\"/><data id=\"group\" value=\"3\"/>"
      "<data id=\"name\"><![CDATA[n]]></data><data id=\"name\"><![CDATA[second]]></data>"
      "<data id=\"color\" value=\"second\"/><dataset value=\"second\"/>"
      "</land></zariroviz>"));
  // The expected values also show that the order of the items does not matter: colorover stands
  // before color here, and name comes after group.
  EXPECT_EQ(ReadLand(doc.Root().child("land")), (TLandData{"A", "n", "u", "1", "2", "t", "5", "3"}));
  // Loading replaces the former content. The second region has a color only, so nothing of the
  // first may remain in the other fields.
  ASSERT_TRUE(doc.LoadText("<zariroviz><land id=\"B\"><data id=\"color\" value=\"1\"/></land></zariroviz>"));
  EXPECT_EQ(ReadLand(doc.Root().child("land")), (TLandData{"B", "", "", "1", "", "", "", ""}));
}

TEST(LandData, IndexFindsTheFirstRegionOfEveryId) {
  // Seventy characters, to cover ids that are too long for a short fixed buffer.
  const QString longId = QStringLiteral("L").repeated(70);
  TXmlDocument doc;
  ASSERT_TRUE(doc.LoadText("<zariroviz><land id=\"R1\" n=\"1\"/><land id=\"Z\xc3\xbcrich\" n=\"2\"/>"
                           "<land id=\"R1\" n=\"3\"/><land n=\"4\"/><land id=\"\" n=\"5\"/><other id=\"R9\"/>"
                           "<land id=\"" + longId.toUtf8() + "\" n=\"6\"/><land id=\"R10\" n=\"7\"/></zariroviz>"));
  const TLandIndex index(doc.Root());
  // The second value is the n attribute of the region expected, and nullptr means that none may be
  // found. The empty id finds region 4, which has no id attribute, ahead of region 5, whose id is
  // empty, so both count as the same id. R9 belongs to an element that is not a land.
  const std::pair<QString, const char*> cases[] = {
      {QStringLiteral("R1"), "1"},    {QString::fromUtf8("Z\xc3\xbcrich"), "2"}, {QString(), "4"},
      {longId, "6"},                  {QStringLiteral("R10"), "7"},              {QStringLiteral("R9"), nullptr},
      {QStringLiteral("r1"), nullptr}, {QStringLiteral("R1 "), nullptr},          {longId + "L", nullptr},
      {QStringLiteral("Zurich"), nullptr},
  };
  for (const auto& [id, n] : cases) {
    const pugi::xml_node land = index.Find(id);
    // The index must return the very node that FindLand gives, so the two ways of looking up a
    // region stay interchangeable.
    EXPECT_EQ(land, n ? FindLand(doc.Root(), id) : pugi::xml_node()) << id.toStdString();
    EXPECT_STREQ(land.attribute("n").value(), n ? n : "") << id.toStdString();
  }
}

TEST(LandData, ListedRegionsAreFoundInTheDocumentsOrder) {
  const QString longId = QStringLiteral("L").repeated(70);
  TXmlDocument doc;
  ASSERT_TRUE(doc.LoadText("<zariroviz><land id=\"R1\" n=\"1\"/><land id=\"Z\xc3\xbcrich\" n=\"2\"/>"
                           "<land id=\"R1\" n=\"3\"/><land n=\"4\"/><land id=\"\" n=\"5\"/><other id=\"R9\"/>"
                           "<land id=\"" + longId.toUtf8() + "\" n=\"6\"/><land id=\"R10\" n=\"7\"/></zariroviz>"));
  // Listed twice, not ASCII, without an id, longer than the ids widened on
  // the stack, and ids that differ from a region's by a letter or a blank.
  const QStringList listed = {QStringLiteral("R10"), QStringLiteral("R1"),  QString::fromUtf8("Z\xc3\xbcrich"),
                              QString(),             longId,                QStringLiteral("R9"),
                              QStringLiteral("r1"),  QStringLiteral("R1 "), QStringLiteral("R1"),
                              longId + "L",          QStringLiteral("Zurich")};
  // The views point into the strings of listed and own nothing, so listed has to outlive them.
  const std::vector<QStringView> ids(listed.begin(), listed.end());
  std::vector<std::pair<qsizetype, std::string>> calls;
  // The callback gets the position in the list of ids, not the position in the document, together
  // with the region's node.
  ForEachListedLand(doc.Root(), ids, [&](qsizetype i, pugi::xml_node land) {
    calls.emplace_back(i, land.attribute("n").value());
  });
  // The first region of each id, as the document orders them.
  EXPECT_EQ(calls, (std::vector<std::pair<qsizetype, std::string>>{
                       {1, "1"}, {8, "1"}, {2, "2"}, {3, "4"}, {4, "6"}, {0, "7"}}));
}

TEST(LandData, RepeatedTextsShareTheirStrings) {
  // More distinct texts than are kept, some the start of others.
  const QList<QByteArray> texts = {"AABBCC", "AABBCC", "", "A", "AB", "ABC", "_blank", "1", "2", "3",
                                   "4", "5", "6", "7", "8", "9", "AB", "Z\xc3\xbcrich", "AABBCC", "A", ""};
  TRepeatedTexts repeated;
  QString last;
  for (qsizetype i = 0; i < texts.size(); ++i) {
    const QString taken = repeated.Take(texts[i].constData());
    EXPECT_EQ(taken, QString::fromUtf8(texts[i])) << i;
    if (i > 0 && texts[i] == texts[i - 1] && !texts[i].isEmpty()) {
      // Equal data pointers mean that both strings share one buffer; equal content alone would not
      // prove that. The check covers a text that directly follows itself and leaves out empty
      // texts.
      EXPECT_EQ(taken.constData(), last.constData()) << i;
    }
    last = taken;
  }
  // What `make` made is given again for an equal text, not made anew.
  TRepeatedTexts colors;
  int made = 0;
  // Counts its calls, so the test can see whether the second Take made a new string.
  const auto hashed = [&made](std::string_view v) -> QString {
    ++made;
    return QLatin1Char('#') + QString::fromUtf8(v.data(), qsizetype(v.size()));
  };
  // Two separate arrays with equal bytes, so the match has to rest on the content and not on the
  // address.
  const QByteArray first = "123456", second = "123456";
  EXPECT_EQ(colors.Take(first.constData(), hashed), QStringLiteral("#123456"));
  EXPECT_EQ(colors.Take(second.constData(), hashed), QStringLiteral("#123456"));
  EXPECT_EQ(made, 1);
}

}  // namespace
