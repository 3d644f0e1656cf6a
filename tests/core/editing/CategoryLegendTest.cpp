// The category legend of the open project as its switches, command and
// dialog read and write it: the file operations, and the dialog's values.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "core/base/uGlobal.h"
#include "core/document/MainState.h"
#include "core/document/ModuleConfig.h"
#include "core/document/TMapCategory.h"
#include "core/editing/CategoryLegendFile.h"
#include "core/editing/CategoryLegendForm.h"
#include "core/localization/Trans.h"
#include "core/xml/XmlDocument.h"
#include "core/editing/ProjectFileFixture.h"
#include "support/FakeUi.h"
#include "support/TestEnv.h"

namespace {

const QByteArray kNoLegend =
    "<zariroviz src=\"map.swf\"><module id=\"standard\"><config id=\"zooming\" value=\"on\"/></module>"
    "<land id=\"CA\"/><point id=\"1\" categoryid=\"2\"/><point id=\"2\" categoryid=\"2\"/>"
    "<point id=\"3\" categoryid=\"2\"/><line id=\"1\" categoryid=\"2\"/><path id=\"1\" categoryid=\"2\"/>"
    "<curve id=\"1\" categoryid=\"20\"/><ctxtlabel id=\"1\" categoryid=\"21\"/><maplogo id=\"1\" categoryid=\"x\"/>"
    "<region id=\"1\" type=\"rect\" categoryid=\" 1 \"/><legend id=\"1\" categoryid=\"0\"/></zariroviz>";

pugi::xml_node LastElement(pugi::xml_node parent) {
  pugi::xml_node last;
  for (pugi::xml_node n = parent.first_child(); n; n = n.next_sibling())
    if (n.type() == pugi::node_element) last = n;
  return last;
}

class CategoryLegendFile : public ProjectFileTest {
 protected:
  CategoryLegendFile() : ProjectFileTest(kNoLegend) {}
  TMapCategory Stored() const {
    TMapCategory read;
    read.Items[0].Name = QStringLiteral("untouched");
    EXPECT_TRUE(LoadCategoryLegendFile(state.ProjectXmlPath, read));
    return read;
  }
};

TEST_F(CategoryLegendFile, NewProjectGivesTheDefaults) {
  TMapCategory category;
  category.On = true;
  category.Margin = 99;
  category.Items[4].Name = QStringLiteral("Shops");
  category.Items[4].UsedCount = 7;
  ASSERT_TRUE(LoadCategoryLegendFile(state.ProjectXmlPath, category));
  TMapCategory expected;
  expected.Items[4].UsedCount = 7;  // counts are never read
  EXPECT_EQ(category, expected);
  EXPECT_FALSE(category.On);
  EXPECT_EQ(category.Items[19].Name, QStringLiteral("Category 20"));
}

TEST_F(CategoryLegendFile, SwitchingOnWritesTheSettingAndTheWholeLegendLast) {
  TMapCategory category;
  category.On = true;
  category.Items[1].Name = QStringLiteral("Shops ]]> & <b>");
  ASSERT_EQ(WriteCategoryLegendFile(state, category), TDocStatus::Ok);
  EXPECT_TRUE(state.Modified);
  TXmlDocument doc;
  ASSERT_TRUE(doc.Load(state.ProjectXmlPath));
  EXPECT_EQ(XmlAttr(FindConfig(FindModuleElement(doc), "categorylegend"), "value"), "on");
  EXPECT_STREQ(LastElement(doc.Root()).name(), "categorylegend");
  EXPECT_EQ(FindChildren(FindChild(doc.Root().child("categorylegend"), "data", "id", "items"), "item").size(), 20u);
  EXPECT_EQ(Stored(), category);

  // Written again with other values: still exactly one legend, the last element.
  category.On = false;
  category.Items[1].Name = QStringLiteral("Parks");
  state.Modified = false;
  ASSERT_EQ(WriteCategoryLegendFile(state, category), TDocStatus::Ok);
  EXPECT_TRUE(state.Modified);
  ASSERT_TRUE(doc.Load(state.ProjectXmlPath));
  EXPECT_EQ(FindChildren(doc.Root(), "categorylegend").size(), 1u);
  EXPECT_EQ(Stored(), category);
  EXPECT_TRUE(Messages().isEmpty());
}

TEST_F(CategoryLegendFile, ShortLegendKeepsTheLaterItemsOfTheRecord) {
  Write("<zariroviz><module id=\"standard\"><config id=\"categorylegend\" value=\"on\"/></module>"
        "<categorylegend><data id=\"layout\" color=\"123456\" alpha=\"70\" border=\"no\" bordercolor=\"654321\"/>"
        "<data id=\"margin\" value=\"4\"/><data id=\"spacing\" value=\"6\"/><data id=\"orientation\" value=\"9\"/>"
        "<data id=\"maxcolumn\" value=\"2\"/><data id=\"textstyle\" color=\"ABCDEF\" size=\"14\"/><data id=\"items\">"
        "<item id=\"1\" value=\"off\" check=\"no\"><![CDATA[One]]></item><item id=\"2\" value=\"on\" check=\"yes\"><![CDATA[Two]]></item>"
        "<item id=\"3\" value=\"on\" check=\"no\"><![CDATA[]]></item><item id=\"4\" value=\"off\" check=\"yes\"><![CDATA[Four]]></item>"
        "<item id=\"5\" value=\"on\" check=\"yes\"><![CDATA[Five]]></item></data></categorylegend></zariroviz>");
  TMapCategory category;
  category.Items[10].Name = QStringLiteral("kept");
  ASSERT_TRUE(LoadCategoryLegendFile(state.ProjectXmlPath, category));
  EXPECT_TRUE(category.On);
  EXPECT_EQ(category.Orientation, 9);
  EXPECT_EQ(category.Items[0].Name, "One");
  EXPECT_FALSE(category.Items[0].Value);
  EXPECT_EQ(category.Items[10].Name, "kept");
  // The next write stores all 20.
  ASSERT_EQ(WriteCategoryLegendFile(state, category), TDocStatus::Ok);
  EXPECT_EQ(Stored(), category);
}

TEST_F(CategoryLegendFile, FailuresChangeNothing) {
  TMapCategory category;
  category.On = true;

  // A root that is not a project's: nothing written, no message.
  Write("<other><module/></other>");
  EXPECT_EQ(WriteCategoryLegendFile(state, category), TDocStatus::Unchanged);
  EXPECT_EQ(Bytes(), "<other><module/></other>");
  TMapCategory read;
  EXPECT_FALSE(LoadCategoryLegendFile(state.ProjectXmlPath, read));
  EXPECT_FALSE(CountCategoryUsageFile(state.ProjectXmlPath, read));

  // No module: the legend is still written, no switch created.
  Write("<zariroviz><land id=\"A\"/></zariroviz>");
  ASSERT_EQ(WriteCategoryLegendFile(state, category), TDocStatus::Ok);
  TXmlDocument doc;
  ASSERT_TRUE(doc.Load(state.ProjectXmlPath));
  EXPECT_FALSE(doc.Root().child("module"));
  EXPECT_TRUE(doc.Root().child("categorylegend"));

  // Missing file: no message, nothing created.
  state.Modified = false;
  QFile::remove(state.ProjectXmlPath);
  EXPECT_EQ(WriteCategoryLegendFile(state, category), TDocStatus::LoadFailed);
  EXPECT_FALSE(QFile::exists(state.ProjectXmlPath));
  EXPECT_FALSE(LoadCategoryLegendFile(state.ProjectXmlPath, read));
  EXPECT_FALSE(state.Modified);
  EXPECT_TRUE(Messages().isEmpty());
}

TEST_F(CategoryLegendFile, FailedSaveSaysSoAndKeepsTheOldFile) {
  TMapCategory category;
  category.On = true;
  ExpectFailedWrite({"full disk", kNoLegend, true, TDocStatus::SaveFailed, "Error in saving project file!"},
                    [&] { return WriteCategoryLegendFile(state, category); });
}

TEST_F(CategoryLegendFile, CountsOverlaysButNotPaths) {
  TMapCategory category;
  category.Items[5].UsedCount = 9;
  ASSERT_TRUE(CountCategoryUsageFile(state.ProjectXmlPath, category));
  int expected[20] = {};
  expected[0] = 1;   // a region, blanks around its number
  expected[1] = 4;   // three placemarks and a line; the path does not count
  expected[19] = 1;  // 21, "x" and 0 count nowhere
  for (int i = 0; i < 20; ++i) EXPECT_EQ(category.Items[size_t(i)].UsedCount, expected[i]) << i;

  QFile::remove(state.ProjectXmlPath);
  EXPECT_FALSE(CountCategoryUsageFile(state.ProjectXmlPath, category));
  EXPECT_EQ(category.Items[1].UsedCount, 4);
}

// --- The dialog's values ----------------------------------------------------------

TEST(CategoryLegendForm, ShowsTheRecordAndMakesItBackOnOk) {
  TMapCategory category;
  category.On = true;
  category.Alpha = 30;
  category.Orientation = 7;
  category.Items[2].Name = QStringLiteral("Hotels");
  category.Items[2].Value = false;
  category.Items[3].Check = false;
  category.Items[3].UsedCount = 12;
  const TCategoryLegendView view = CategoryLegendViewOf(category);
  EXPECT_TRUE(view.On);
  EXPECT_EQ(view.Alpha, "30");
  EXPECT_EQ(view.Orientation, 7);
  EXPECT_EQ(view.Rows[2], (TCategoryRowView{"Hotels", false, true, 0}));
  EXPECT_EQ(view.Rows[3].UsedCount, 12);
  EXPECT_EQ(VisibleCountOf(view), 19);
  EXPECT_EQ(CheckedCountOf(view), 19);
  EXPECT_EQ(CategoryLegendFromView(view, category), category);
}

TEST(CategoryLegendForm, AnchorOutsideTheGridShowsTheDefaultPlace) {
  for (int stored : {0, -1, 10, 3}) {
    TMapCategory category;
    category.Orientation = stored;
    EXPECT_EQ(CategoryLegendViewOf(category).Orientation, 3) << stored;
  }
  TMapCategory category;
  TCategoryLegendView view = CategoryLegendViewOf(category);
  view.Orientation = 0;  // none marked
  EXPECT_EQ(CategoryLegendFromView(view, category).Orientation, 3);
}

TEST(CategoryLegendForm, NumbersThatAreNotWholeTakeTheirFallbacks) {
  struct Case {
    const char* text;
    int alpha, margin, spacing, columns, size;
  };
  const Case cases[] = {
      {"abc", 50, 5, 10, 1, 10},
      {"", 50, 5, 10, 1, 10},
      {"2.5", 50, 5, 10, 1, 10},
      {" 7 ", 7, 7, 7, 7, 7},
      {"-3", -3, -3, -3, -3, -3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    TMapCategory category;
    TCategoryLegendView view = CategoryLegendViewOf(category);
    view.Alpha = view.Margin = view.Spacing = view.MaxColumn = view.TextSize = c.text;
    const TMapCategory made = CategoryLegendFromView(view, category);
    EXPECT_EQ(made.Alpha, c.alpha);
    EXPECT_EQ(made.Margin, c.margin);
    EXPECT_EQ(made.Spacing, c.spacing);
    EXPECT_EQ(made.MaxColumn, c.columns);
    EXPECT_EQ(made.TextSize, c.size);
  }
}

TEST(CategoryLegendForm, NoVisibleCategoryLeavesTheLegendOff) {
  TMapCategory category;
  TCategoryLegendView view = CategoryLegendViewOf(category);
  view.On = true;
  for (TCategoryRowView& row : view.Rows) row.Visible = false;
  EXPECT_EQ(VisibleCountOf(view), 0);
  EXPECT_FALSE(CategoryLegendFromView(view, category).On);
  view.Rows[19].Visible = true;
  EXPECT_TRUE(CategoryLegendFromView(view, category).On);
}

}  // namespace
