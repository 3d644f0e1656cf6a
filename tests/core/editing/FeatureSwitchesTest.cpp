#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <functional>

#include "core/base/uGlobal.h"
#include "core/document/MainState.h"
#include "core/document/ModuleConfig.h"
#include "core/document/THeatMapSetting.h"
#include "core/document/TMapFX.h"
#include "core/editing/FeatureSwitches.h"
#include "core/localization/Trans.h"
#include "core/xml/XmlDocument.h"
#include "core/editing/ProjectFileFixture.h"
#include "support/FakeUi.h"
#include "support/TestEnv.h"

namespace {

// A module with some settings, one of them lacking its `value`. Documents
// are read without the blank text between elements, so the file is compact.
const QByteArray kProject =
    "<zariroviz src=\"map.swf\"><module id=\"standard\" src=\"modules/standard.swf\">"
    "<config id=\"zooming\" value=\"on\" orientation=\"0\" bgcolor=\"FFFFFF\" bordercolor=\"999999\" symbolcolor=\"6789CC\"/>"
    "<config id=\"grouphighlight\" value=\"on\"/>"
    "<config id=\"landfadeouteffect\" value=\"off\"/>"
    "<config id=\"clicktozoom\"/>"
    "</module><land id=\"CA\"/></zariroviz>";

// kProject with `configs` appended to the module, each on its own line.
QByteArray WithAppended(std::initializer_list<const char*> configs) {
  QByteArray added;
  for (const char* config : configs) {
    added += "\r\n\t\t";
    added += config;
  }
  added += "\r\n\t</module>";
  return QByteArray(kProject).replace("</module>", added);
}

class FeatureSwitchTest : public ProjectFileTest {
 protected:
  FeatureSwitchTest() : ProjectFileTest(kProject) {}
};

TEST_F(FeatureSwitchTest, OnOffWritersSetFindOrCreateTheirSetting) {
  const struct {
    TFeatureSwitch feature;
    const char* id;
    bool on;
    QByteArray saved;
  } cases[] = {
      {TFeatureSwitch::GroupHighlight, "grouphighlight", false,
       QByteArray(kProject).replace("\"grouphighlight\" value=\"on\"", "\"grouphighlight\" value=\"off\"")},
      {TFeatureSwitch::LandFadeOut, "landfadeouteffect", true,
       QByteArray(kProject).replace("\"landfadeouteffect\" value=\"off\"", "\"landfadeouteffect\" value=\"on\"")},
      // Present without `value`: the attribute is added.
      {TFeatureSwitch::ClickToZoom, "clicktozoom", true,
       QByteArray(kProject).replace("\"clicktozoom\"/>", "\"clicktozoom\" value=\"on\"/>")},
      // Missing: the module's last child, between its two text nodes.
      {TFeatureSwitch::CustomRegionFadeOut, "customregionfadeouteffect", true,
       WithAppended({"<config id=\"customregionfadeouteffect\" value=\"on\"/>"})},
      {TFeatureSwitch::CustomRegionFadeOut, "customregionfadeouteffect", false,
       WithAppended({"<config id=\"customregionfadeouteffect\" value=\"off\"/>"})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    Write(kProject);
    state.Modified = false;
    EXPECT_STREQ(FeatureSwitchId(c.feature), c.id);
    ASSERT_EQ(SetFeatureSwitch(state, c.feature, c.on), TDocStatus::Ok);
    EXPECT_TRUE(state.Modified);
    EXPECT_TRUE(state.XmlLoaded);
    EXPECT_TRUE(Messages().isEmpty());
    EXPECT_EQ(Bytes(), c.saved);
    EXPECT_EQ(FeatureSwitchInFile(state.ProjectXmlPath, c.feature), c.on);
  }
}

TEST_F(FeatureSwitchTest, SwitchingOffTwiceWritesOffAgain) {
  ASSERT_EQ(SetFeatureSwitch(state, TFeatureSwitch::LandFadeOut, false), TDocStatus::Ok);
  state.Modified = false;
  ASSERT_EQ(SetFeatureSwitch(state, TFeatureSwitch::LandFadeOut, false), TDocStatus::Ok);
  EXPECT_TRUE(state.Modified);
  EXPECT_EQ(Bytes(), kProject);
}

TEST_F(FeatureSwitchTest, RefusedDocumentsStayAsTheyWere) {
  const struct {
    const char* name;
    QByteArray text;  // empty: no file
    TDocStatus status;
    bool loaded;
  } cases[] = {
      {"missing", QByteArray(), TDocStatus::LoadFailed, false},
      {"malformed", "<zariroviz><module>", TDocStatus::LoadFailed, false},
      {"not a project", "<mapdata><module id=\"standard\"/></mapdata>", TDocStatus::NotAProject, true},
      {"no module", "<zariroviz><land id=\"CA\"/></zariroviz>", TDocStatus::NotAProject, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QFile::remove(state.ProjectXmlPath);
    if (!c.text.isEmpty()) Write(c.text);
    const std::function<TDocStatus()> writers[] = {
        [&] { return SetFeatureSwitch(state, TFeatureSwitch::GroupHighlight, true); },
        [&] { return WriteMapFXFile(state, TMapFX{true, "sliding", "up"}); },
        [&] { return WriteHeatMapSwitch(state, THeatMapSetting{}); },
    };
    for (const auto& write : writers) {
      FakeUi::Instance().Reset();
      state.Modified = false;
      state.XmlLoaded = !c.loaded;
      EXPECT_EQ(write(), c.status);
      EXPECT_FALSE(state.Modified);
      EXPECT_EQ(state.XmlLoaded, c.loaded);
      EXPECT_EQ(Messages(), QStringList{QStringLiteral("Can't open xml file")});
      EXPECT_EQ(FakeUi::Instance().messages.value(0).type, TMsgDlgType::mtInformation);
      EXPECT_EQ(FakeUi::Instance().messages.value(0).buttons, TMsgDlgButtons(mbOK));
      EXPECT_EQ(Bytes(), c.text);
    }
    EXPECT_EQ(FeatureSwitchInFile(state.ProjectXmlPath, TFeatureSwitch::GroupHighlight), std::nullopt);
  }
}

TEST_F(FeatureSwitchTest, OnlyThePlainSwitchesHaveTheOnOffWriter) {
  for (TFeatureSwitch feature : {TFeatureSwitch::Zoom, TFeatureSwitch::HeatMap, TFeatureSwitch::CategoryLegend}) {
    EXPECT_EQ(SetFeatureSwitch(state, feature, false), TDocStatus::Unchanged);
    EXPECT_EQ(Bytes(), kProject);
    EXPECT_FALSE(state.Modified);
  }
}

TEST_F(FeatureSwitchTest, StateInTheDocumentFollowsTheReadersDefaults) {
  const struct {
    TFeatureSwitch feature;
    bool on;
  } cases[] = {
      {TFeatureSwitch::Zoom, true},             // present, "on"
      {TFeatureSwitch::GroupHighlight, true},   // present, "on"
      {TFeatureSwitch::LandFadeOut, false},     // present, "off"
      {TFeatureSwitch::ClickToZoom, false},     // present without value
      {TFeatureSwitch::HeatMap, false},         // absent
      {TFeatureSwitch::CategoryLegend, false},  // absent
  };
  for (const auto& c : cases) EXPECT_EQ(FeatureSwitchInFile(state.ProjectXmlPath, c.feature), c.on) << FeatureSwitchId(c.feature);
  // An absent zoom setting means on.
  Write("<zariroviz><module id=\"standard\"/></zariroviz>");
  EXPECT_EQ(FeatureSwitchInFile(state.ProjectXmlPath, TFeatureSwitch::Zoom), true);
  EXPECT_EQ(FeatureSwitchInFile(state.ProjectXmlPath, TFeatureSwitch::CustomRegionFadeOut), false);
}

TEST_F(FeatureSwitchTest, MapEffectWritesTestModeThenEffect) {
  ASSERT_EQ(WriteMapFXFile(state, TMapFX{true, "sliding", "down"}), TDocStatus::Ok);
  EXPECT_TRUE(state.Modified);
  EXPECT_EQ(Bytes(), WithAppended({"<config id=\"testmode\" value=\"on\"/>",
                                   "<config id=\"mapfx\" type=\"sliding\" direction=\"down\"/>"}));

  // Existing settings are changed in place; a missing direction is added.
  Write("<zariroviz><module id=\"standard\"><config id=\"mapfx\" type=\"zoomin\"/>"
        "<config id=\"testmode\" value=\"on\"/></module></zariroviz>");
  ASSERT_EQ(WriteMapFXFile(state, TMapFX{false, "fadein", "left"}), TDocStatus::Ok);
  EXPECT_EQ(Bytes(), QByteArray("<zariroviz><module id=\"standard\"><config id=\"mapfx\" type=\"fadein\" direction=\"left\"/>"
                                "<config id=\"testmode\" value=\"off\"/></module></zariroviz>"));
}

TEST_F(FeatureSwitchTest, HeatMapSwitchCreatesTheWholeSettingOnceThenOnlyItsValue) {
  THeatMapSetting heat;
  heat.On = true;
  heat.StartColor = QStringLiteral("111111");
  ASSERT_EQ(WriteHeatMapSwitch(state, heat), TDocStatus::Ok);
  EXPECT_TRUE(state.Modified);
  TXmlDocument doc;
  ASSERT_TRUE(doc.Load(state.ProjectXmlPath));
  THeatMapSetting read;
  ASSERT_TRUE(ReadHeatMapConfig(FindModuleElement(doc), read));
  EXPECT_EQ(read, heat);

  // An existing setting gets only its value.
  const QByteArray on = doc.ToText();
  Write(on);
  heat.On = false;
  heat.StartColor = QStringLiteral("222222");
  ASSERT_EQ(WriteHeatMapSwitch(state, heat), TDocStatus::Ok);
  EXPECT_EQ(Bytes(), QByteArray(on).replace("id=\"heatmap\" value=\"on\"", "id=\"heatmap\" value=\"off\""));
}

}  // namespace
