/*
 * Checks the category legend of a map project: writing a TMapCategory into the XML tree, reading
 * it back, the exact text produced, and the usage counts taken from overlay elements. The legend
 * is spread over two places, a categorylegend element below the root and a config with the same id
 * inside the module, so the tests look at both. Each test loads a document first, because the
 * functions under test work on its root node, and then compares records or walks the tree.
 */
#include <gtest/gtest.h>

#include "core/document/ModuleConfig.h"
#include "core/document/ProjectDocTestSupport.h"
#include "core/document/TMapCategory.h"
#include "core/xml/XmlDocument.h"

namespace {

using docfixture::Reload;

TMapCategory Changed() {
  TMapCategory c;
  c.On = true;
  c.Color = "101010";
  c.Alpha = 80;
  c.BorderColor = "202020";
  c.Border = false;
  c.Margin = 3;
  c.Spacing = 7;
  c.MaxColumn = 4;
  c.TextColor = "303030";
  c.TextSize = 9;
  c.Orientation = 8;
  // Check and Value follow different periods, so a reader that mixed them up would be noticed:
  // index 2 has Check true and Value false, index 3 the reverse. The number after the name keeps
  // items apart once the fixture texts repeat. UsedCount stays untouched because reading does not
  // restore it.
  for (size_t i = 0; i < c.Items.size(); ++i) {
    c.Items[i].Check = i % 2 == 0;
    c.Items[i].Value = i % 3 == 0;
    c.Items[i].Name = docfixture::kTexts[i % std::size(docfixture::kTexts)] + QString::number(i);
  }
  return c;
}

TEST(MapCategory, ReadsBackWhatWasWritten) {
  TXmlDocument doc;
  ASSERT_TRUE(doc.LoadText(docfixture::kEmptyProject));
  const TMapCategory written = Changed();
  ASSERT_TRUE(WriteCategoryLegend(doc.Root(), written));
  // This first read uses the tree just built, so a failure only in the loop below points at saving
  // or parsing instead.
  TMapCategory read;
  ASSERT_TRUE(ReadCategoryLegend(doc.Root(), read));
  EXPECT_EQ(read, written);
  for (const QByteArray& variant : {doc.ToText(), docfixture::Compact(doc.ToText())}) {
    TXmlDocument again;
    ASSERT_TRUE(again.LoadText(variant));
    TMapCategory fresh;
    ASSERT_TRUE(ReadCategoryLegend(again.Root(), fresh));
    EXPECT_EQ(fresh, written);
  }
}

TEST(MapCategory, WrittenTwiceLeavesExactlyOneAsTheLastChild) {
  TXmlDocument doc;
  ASSERT_TRUE(doc.LoadText(
      "<zariroviz><module id=\"standard\"/><categorylegend/><land id=\"A\"/><point id=\"1\"/></zariroviz>"));
  ASSERT_TRUE(WriteCategoryLegend(doc.Root(), TMapCategory()));
  // Reloading between the two writes makes the second one find a legend that came from parsed
  // text, not from nodes the first write left in memory.
  Reload(doc);
  ASSERT_TRUE(WriteCategoryLegend(doc.Root(), Changed()));
  Reload(doc);
  EXPECT_EQ(FindChildren(doc.Root(), "categorylegend").size(), 1u);
  EXPECT_STREQ(doc.Root().last_child().name(), "categorylegend");
  EXPECT_EQ(FindChildren(doc.Root().child("module"), "config", "id", "categorylegend").size(), 1u);
  EXPECT_TRUE(ConfigIsOn(doc.Root().child("module"), "categorylegend"));
  const pugi::xml_node items = FindChild(doc.Root().last_child(), "data", "id", "items");
  const auto children = FindChildren(items, "item");
  ASSERT_EQ(children.size(), 20u);
  // Ids count from 1 while indexes count from 0, so the last item, index 19, has id 20.
  for (size_t i = 0; i < children.size(); ++i)
    EXPECT_EQ(XmlAttr(children[i], "id"), QString::number(i + 1));
}

TEST(MapCategory, WrittenLayout) {
  TXmlDocument doc;
  ASSERT_TRUE(doc.LoadText("<zariroviz><module id=\"standard\"/></zariroviz>"));
  TMapCategory c;
  ASSERT_TRUE(WriteCategoryLegend(doc.Root(), c));
  const QByteArray text = doc.ToText();
  QByteArray items;
  for (int i = 1; i <= 20; ++i)
    items += "\r\n\t\t\t<item id=\"" + QByteArray::number(i) + "\" value=\"on\" check=\"yes\"><![CDATA[Category " +
             QByteArray::number(i) + "]]></item>";
  // The comparison is exact, so attribute order, tabs and line breaks all matter. A default record
  // is off, yet its legend element is still written in full.
  EXPECT_EQ(text,
            "<zariroviz><module id=\"standard\">\r\n\t\t<config id=\"categorylegend\" value=\"off\"/>\r\n\t</module>"
            "\r\n\t<categorylegend>"
            "\r\n\t\t<data id=\"layout\" color=\"FFFFFF\" alpha=\"50\" border=\"yes\" bordercolor=\"CCCCCC\"/>"
            "\r\n\t\t<data id=\"margin\" value=\"10\"/>\r\n\t\t<data id=\"spacing\" value=\"5\"/>"
            "\r\n\t\t<data id=\"orientation\" value=\"3\"/>\r\n\t\t<data id=\"maxcolumn\" value=\"1\"/>"
            "\r\n\t\t<data id=\"textstyle\" color=\"000000\" size=\"12\"/>\r\n\t\t<data id=\"items\">" +
                items + "\r\n\t\t</data>\r\n\t</categorylegend>\r\n</zariroviz>");
}

TEST(MapCategory, AbsentLegendGivesDefaultsAndFewItemsKeepTheRest) {
  TMapCategory c = Changed();
  c.Items[4].UsedCount = 6;
  TXmlDocument doc;
  ASSERT_TRUE(doc.LoadText(
      "<zariroviz><module><config id=\"categorylegend\" value=\"on\"/></module></zariroviz>"));
  ASSERT_TRUE(ReadCategoryLegend(doc.Root(), c));
  TMapCategory expected;
  expected.Items[4].UsedCount = 6;  // counts are never read
  EXPECT_EQ(c, expected);
  // The module setting says on, but without a legend element the defaults win.
  EXPECT_FALSE(c.On);
  EXPECT_EQ(c.Items[19].Name, "Category 20");

  ASSERT_TRUE(doc.LoadText(
      "<zariroviz><categorylegend><data id=\"items\"><item id=\"1\" value=\"off\" check=\"no\"><![CDATA[One]]>"
      "</item></data></categorylegend></zariroviz>"));
  c = Changed();
  const TMapCategory before = c;
  ASSERT_TRUE(ReadCategoryLegend(doc.Root(), c));
  EXPECT_FALSE(c.On);  // no module setting
  EXPECT_EQ(c.Items[0].Name, "One");
  EXPECT_FALSE(c.Items[0].Value);
  EXPECT_FALSE(c.Items[0].Check);
  // Items missing from an existing legend keep the caller's values instead of going back to
  // defaults.
  for (size_t i = 1; i < c.Items.size(); ++i) EXPECT_EQ(c.Items[i], before.Items[i]) << i;
  EXPECT_EQ(c.Margin, before.Margin);
}

TEST(MapCategory, CountsOverlaysButNotPaths) {
  TXmlDocument doc;
  ASSERT_TRUE(doc.LoadText(
      "<zariroviz><point categoryid=\"2\"/><point categoryid=\"2\"/><point categoryid=\"2\"/>"
      "<line categoryid=\"2\"/><path categoryid=\"2\"/><legend categoryid=\"20\"/><region categoryid=\"21\"/>"
      "<curve categoryid=\"x\"/><maplogo categoryid=\"0\"/><ctxtlabel categoryid=\" 1 \"/><land categoryid=\"1\"/>"
      "</zariroviz>"));
  TMapCategory c;
  c.Items[5].UsedCount = 9;
  // Id n belongs to index n - 1: three points and a line give index 1 a count of 4, and the path
  // is left out. The preset 9 must drop to 0, so old counts are cleared.
  CountCategoryUsage(doc.Root(), c);
  EXPECT_EQ(c.Items[1].UsedCount, 4);
  EXPECT_EQ(c.Items[19].UsedCount, 1);
  EXPECT_EQ(c.Items[0].UsedCount, 1);
  EXPECT_EQ(c.Items[5].UsedCount, 0);
}

TEST(MapCategory, WithoutAModuleOnlyTheLegendIsWritten) {
  TXmlDocument doc;
  ASSERT_TRUE(doc.LoadText("<zariroviz><point/></zariroviz>"));
  ASSERT_TRUE(WriteCategoryLegend(doc.Root(), TMapCategory()));
  EXPECT_FALSE(doc.Root().child("module"));
  // The root's last child is the closing line break, hence the step back to reach the legend.
  EXPECT_STREQ(doc.Root().last_child().previous_sibling().name(), "categorylegend");
  EXPECT_FALSE(WriteCategoryLegend(pugi::xml_node(), TMapCategory()));
}

}  // namespace
