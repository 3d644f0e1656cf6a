// Reading the module settings of a project or template into what the map
// option controls show, and the reader of the settings file.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "core/base/uGlobal.h"
#include "core/document/MainState.h"
#include "core/editing/ModuleSettingsView.h"
#include "core/xml/XmlDocument.h"
#include "support/FakeUi.h"
#include "support/TestEnv.h"

namespace {

QByteArray Project(const QByteArray& configs) {
  return "<zariroviz src=\"map.swf\">\r\n\t<module id=\"standard\" src=\"modules/standard.swf\">" + configs +
         "</module>\r\n</zariroviz>";
}

// The same module sits one level deeper here, under <default>, than in a project, where it is a
// child of the root. The reader has to be told which layout to expect.
QByteArray Template(const QByteArray& configs) {
  return "<mapdata><info><id>t</id></info><default><module id=\"standard\" src=\"modules/standard.swf\">" + configs +
         "</module></default></mapdata>";
}

// The records as the window holds them before a read: not the defaults, so
// that a setting that is absent visibly leaves them.
TModuleRecords Seeded() {
  TModuleRecords r;
  // The zoom switch starts as off because a read without a zooming setting must turn it on;
  // starting from on would hide that rule.
  r.Zoom = {false, "111111", "222222", "333333", 1};
  r.StandardTooltip = {"010101", "020202", 30, 4, "030303", 5, 6, 70};
  r.HeatMap = {true, "0A0A0A", "0B0B0B", "0C0C0C", "1,2", "AAAAAA,BBBBBB", "discrete"};
  r.MapFX = {true, "zoomin", "right"};
  return r;
}

// Each test gets a fresh state and document, but the fake user interface is one shared instance,
// so its messages have to be cleared before each test. Reads within one test share the state,
// which lets a test set flags first and see what a read does to them.
class ModuleSettingsRead : public testing::Test {
 protected:
  void SetUp() override { FakeUi::Instance().Reset(); }

  // Takes the whole path a real file takes: the text is written to disk and then loaded. An empty
  // result means the load failed. The caller's records are the starting point that the settings in
  // the file are laid over.
  std::optional<TModuleSettings> Read(const QByteArray& text, bool fromTemplate = false,
                                      const TModuleRecords& records = Seeded()) {
    const QString path = testenv::MakeDir(QStringLiteral("doc")) + QStringLiteral("/doc.xml");
    // A fatal ASSERT needs a function returning void, so the helpers that return a value can only
    // use EXPECT.
    EXPECT_TRUE(testenv::WriteBytes(path, text));
    return LoadModuleConfigFile(state, doc, path, fromTemplate, records, QStringLiteral("Can't open xml file"));
  }
  TMapOptionsView View(const QByteArray& configs) {
    const auto settings = Read(Project(configs));
    EXPECT_TRUE(settings.has_value());
    // A failed read has already been reported above; the empty view merely keeps the optional from
    // being dereferenced while it holds nothing.
    return settings ? MapOptionsView(*settings) : TMapOptionsView();
  }

  TMainState state;
  TXmlDocument doc;
};

TEST_F(ModuleSettingsRead, AbsentSettingsLeaveControlsAndRecordsExceptTheSwitchRules) {
  // Set beforehand so that the check below shows a successful read clearing it.
  state.EditPending = true;
  const TMapOptionsView v = View("");
  EXPECT_TRUE(state.XmlLoaded);
  EXPECT_FALSE(state.EditPending);
  // An optional converts to true as soon as it holds something, even black or an empty text, so
  // this shows that no value was handed to the controls. An unset value tells the window to leave
  // that control as it is.
  EXPECT_FALSE(v.Title || v.TitleFont || v.TitleAlign || v.ShowToolTip || v.BgColor || v.BgAlpha || v.BgImage ||
               v.BorderColor || v.HeatMapOn || v.MapFXEditDisable || v.MapFXTypeIndex || v.MapFXDirectionIndex);
  EXPECT_EQ(v.TitleAlignButtons, TTitleAlignButtons());
  // A missing "zooming" turns the control on; the four switches go off.
  EXPECT_TRUE(v.ZoomOn);
  EXPECT_FALSE(v.GroupHighlight || v.LandFadeOut || v.CustomRegionFadeOut || v.ClickToZoom);
  // Only the switch differs from the seed: the zoom colours and orientation of an absent setting
  // stay as they were.
  TModuleRecords expected = Seeded();
  expected.Zoom.On = true;
  EXPECT_EQ(v.Zoom, expected.Zoom);
  EXPECT_EQ(v.StandardTooltip, expected.StandardTooltip);
  EXPECT_EQ(v.HeatMap, expected.HeatMap);
  EXPECT_EQ(v.MapFX, expected.MapFX);
  EXPECT_TRUE(FakeUi::Instance().messages.isEmpty());
}

TEST_F(ModuleSettingsRead, EverySettingReachesItsControlOrRecord) {
  const TMapOptionsView v = View(
      "<config id=\"titlealign\" value=\"bc\"/>"
      "<config id=\"title\"><![CDATA[<font face=\"Arial\" size=\"16\" color=\"#333333\"><b><u>Welt</u></b></font>]]></config>"
      "<config id=\"titlefont\" face=\"Georgia\" size=\"14\" color=\"00AA11\" bold=\"yes\" italic=\"no\" underline=\"yes\"/>"
      "<config id=\"tooltips\" value=\"on\"/>"
      "<config id=\"bgcolor\" value=\"123ABC\"/><config id=\"bgalpha\" value=\"75\"/>"
      "<config id=\"bgimage\" value=\"files/back.png\"/><config id=\"bordercolor\" value=\"FEDCBA\"/>"
      "<config id=\"zooming\" value=\"off\" orientation=\"1\" bgcolor=\"AAAAAA\" bordercolor=\"BBBBBB\" symbolcolor=\"CCCCCC\"/>"
      "<config id=\"tooltipconfig\" txtcolor=\"000001\" bgcolor=\"000002\" bgalpha=\"50\" borderthick=\"2\" "
      "bordercolor=\"000003\" margin=\"4\" roundcorner=\"5\"/>"
      "<config id=\"heatmap\" value=\"on\" startcolor=\"C1C1C1\" endcolor=\"C2C2C2\" hovercolor=\"C3C3C3\"/>"
      "<config id=\"grouphighlight\" value=\"on\"/><config id=\"landfadeouteffect\" value=\"off\"/>"
      "<config id=\"customregionfadeouteffect\" value=\"on\"/><config id=\"clicktozoom\" value=\"on\"/>"
      "<config id=\"testmode\" value=\"on\"/><config id=\"mapfx\" type=\"sliding\" direction=\"down\"/>");
  // The title is stored as markup, and only the text inside the nested tags is taken.
  EXPECT_EQ(v.Title, QStringLiteral("Welt"));
  ASSERT_TRUE(v.TitleFont);
  // The font comes from the titlefont setting and not from the title's own markup, which says
  // Arial 16 here.
  EXPECT_EQ(*v.TitleFont, (TTitleFont{"Georgia", 14, "00AA11", true, false, true}));
  EXPECT_EQ(v.TitleAlign, QStringLiteral("bc"));
  // The horizontal group comes first in the pair although the code puts the vertical letter first:
  // the c of "bc" gives 1 and the b gives 2.
  EXPECT_EQ(v.TitleAlignButtons, (TTitleAlignButtons{1, 2}));
  EXPECT_EQ(v.ShowToolTip, true);
  // The six hex digits are read as one number with red in the highest byte.
  EXPECT_EQ(v.BgColor, 0x123ABCu);
  EXPECT_EQ(v.BgAlpha, QStringLiteral("75"));
  EXPECT_EQ(v.BgImage, QStringLiteral("files/back.png"));
  EXPECT_EQ(v.BorderColor, 0xFEDCBAu);
  // Turning the zoom control off does not discard its colours; they still reach the record checked
  // next.
  EXPECT_FALSE(v.ZoomOn);
  EXPECT_EQ(v.Zoom, (TZoomSetting{false, "AAAAAA", "BBBBBB", "CCCCCC", 1}));
  // Without `customwidth` the width is 0.
  EXPECT_EQ(v.StandardTooltip, (TStandardTooltip{"000001", "000002", 50, 2, "000003", 4, 5, 0}));
  EXPECT_EQ(v.HeatMapOn, true);
  // Without `type` the heat map is continuous with empty lists.
  EXPECT_EQ(v.HeatMap, (THeatMapSetting{true, "C1C1C1", "C2C2C2", "C3C3C3", "", "", "continuous"}));
  EXPECT_TRUE(v.GroupHighlight);
  EXPECT_FALSE(v.LandFadeOut);
  EXPECT_TRUE(v.CustomRegionFadeOut);
  EXPECT_TRUE(v.ClickToZoom);
  // This flag comes from the testmode setting; the mapfx setting supplies the names and the two
  // indexes below.
  EXPECT_EQ(v.MapFXEditDisable, true);
  // "sliding" is item 4 of the effect names and "down" is item 3 of the directions, counted from
  // 0.
  EXPECT_EQ(v.MapFXTypeIndex, 4);
  EXPECT_EQ(v.MapFXDirectionIndex, 3);
  EXPECT_EQ(v.MapFX, (TMapFX{true, "sliding", "down"}));
}

// An empty colour overrides a stored opacity, so 80 becomes 0. It does not invent one: with no
// bgalpha in the file the opacity stays unset and its control is left alone.
TEST_F(ModuleSettingsRead, EmptyBackgroundColourIsWhiteWithNoOpacity) {
  struct Case {
    const char* configs;
    std::optional<quint32> color;
    std::optional<QString> alpha;
  };
  const Case cases[] = {
      {"<config id=\"bgcolor\" value=\"\"/><config id=\"bgalpha\" value=\"80\"/>", 0xFFFFFFu, QStringLiteral("0")},
      // The opacity follows the colour whatever order the settings stand in.
      {"<config id=\"bgalpha\" value=\"80\"/><config id=\"bgcolor\" value=\"\"/>", 0xFFFFFFu, QStringLiteral("0")},
      {"<config id=\"bgcolor\" value=\"\"/>", 0xFFFFFFu, std::nullopt},
      {"<config id=\"bgalpha\" value=\"80\"/>", std::nullopt, QStringLiteral("80")},
      {"<config id=\"bgcolor\" value=\"00FF00\"/><config id=\"bgalpha\" value=\"80\"/>", 0x00FF00u, QStringLiteral("80")},
  };
  for (const Case& c : cases) {
    const TMapOptionsView v = View(c.configs);
    EXPECT_EQ(v.BgColor, c.color) << c.configs;
    EXPECT_EQ(v.BgAlpha, c.alpha) << c.configs;
  }
}

// The comparison is exact, with no trimming and no change of case, so "Yes", "YES" and "yes " all
// count as off. Each row mixes the three styles so that a swapped attribute would show.
TEST_F(ModuleSettingsRead, FontStylesAreOnOnlyForYes) {
  struct Case {
    const char *bold, *italic, *underline;
    bool b, i, u;
  };
  const Case cases[] = {
      {"no", "yes", "yes", false, true, true},
      {"yes", "Yes", "YES", true, false, false},
      {"1", "true", "on", false, false, false},
      {"yes ", "", "yes", false, false, true},
  };
  for (const Case& c : cases) {
    // This form of arg() fills the three places in one pass, so a value put in is not itself
    // searched for place markers.
    const QByteArray config = QStringLiteral("<config id=\"titlefont\" face=\"Arial\" size=\"9\" color=\"000000\" "
                                             "bold=\"%1\" italic=\"%2\" underline=\"%3\"/>")
                                  .arg(QLatin1String(c.bold), QLatin1String(c.italic), QLatin1String(c.underline))
                                  .toUtf8();
    const TMapOptionsView v = View(config);
    // Has to be fatal, because the lines below dereference the optional.
    ASSERT_TRUE(v.TitleFont) << config.constData();
    EXPECT_EQ(v.TitleFont->Bold, c.b) << config.constData();
    EXPECT_EQ(v.TitleFont->Italic, c.i) << config.constData();
    EXPECT_EQ(v.TitleFont->Underline, c.u) << config.constData();
  }
}

// A setting that is present with an unknown value is not the same as an absent one: tooltips="ON"
// gives false, which switches the control off, where a missing setting would leave it untouched.
// For zooming the two cases are opposites, since a missing one turns the control on.
TEST_F(ModuleSettingsRead, UnknownValuesCountAsOffOrLeaveTheirButtons) {
  const TMapOptionsView v = View(
      "<config id=\"titlealign\" value=\"x\"/><config id=\"tooltips\" value=\"ON\"/>"
      "<config id=\"zooming\" value=\"yes\"/><config id=\"heatmap\" value=\"1\" startcolor=\"A\" endcolor=\"B\" "
      "hovercolor=\"C\" type=\"discrete\"><rangevalue><![CDATA[1,2]]></rangevalue></config>"
      "<config id=\"grouphighlight\" value=\"On\"/><config id=\"testmode\" value=\"true\"/>"
      "<config id=\"mapfx\" type=\"spin\" direction=\"sideways\"/>");
  EXPECT_EQ(v.TitleAlign, QStringLiteral("x"));
  // The code "x" is still handed on as stored, but neither button group gets a selection from it.
  EXPECT_EQ(v.TitleAlignButtons, TTitleAlignButtons());
  EXPECT_EQ(v.ShowToolTip, false);
  EXPECT_FALSE(v.ZoomOn);
  EXPECT_EQ(v.HeatMapOn, false);
  EXPECT_FALSE(v.GroupHighlight);
  EXPECT_EQ(v.MapFXEditDisable, false);
  // The box shows None and the first direction; the record keeps the stored names.
  EXPECT_EQ(v.MapFXTypeIndex, 0);
  EXPECT_EQ(v.MapFXDirectionIndex, 0);
  EXPECT_EQ(v.MapFX.EffectType, QStringLiteral("spin"));
  EXPECT_EQ(v.MapFX.Direction, QStringLiteral("sideways"));
}

// Each letter is judged alone and only in its own position: the first must be t, m or b and the
// second l, c or r. So "Tl" still selects the left button although the capital T selects nothing,
// "mz" selects only the middle row, and "lt" selects neither because both letters stand in the
// wrong place.
TEST(TitleAlignButtons, LettersSelectTheirGroups) {
  struct Case {
    const char* code;
    // Horizontal first, then vertical, the reverse of the order in the code: "bc" is 1, 2.
    std::optional<int> h, v;
  };
  const Case cases[] = {{"tl", 0, 0}, {"mc", 1, 1}, {"br", 2, 2}, {"bc", 1, 2}, {"x", {}, {}},
                        {"", {}, {}}, {"lt", {}, {}}, {"Tl", 0, {}}, {"mz", {}, 1}};
  for (const Case& c : cases)
    EXPECT_EQ(TitleAlignButtons(QString::fromLatin1(c.code)), (TTitleAlignButtons{c.h, c.v})) << c.code;
}

// A failed load clears XmlLoaded and shows the caller's message once. The other two flags are set
// to true first, to show that the failure leaves them as they were.
TEST_F(ModuleSettingsRead, AFileThatDoesNotLoadChangesNothing) {
  for (const QByteArray& text : {QByteArray("<zariroviz><module>"), QByteArray()}) {
    // Without this the second round would find the first round's message in the list as well.
    FakeUi::Instance().Reset();
    state.EditPending = true;
    state.XmlLoaded = true;
    state.Loading = true;
    const auto settings = Read(text);
    EXPECT_FALSE(settings.has_value());
    EXPECT_FALSE(state.XmlLoaded);
    EXPECT_TRUE(state.EditPending);
    EXPECT_TRUE(state.Loading);
    EXPECT_EQ(FakeUi::Instance().MessageTexts(), QStringList{QStringLiteral("Can't open xml file")});
  }
  FakeUi::Instance().Reset();
  // A missing file ends like an unreadable one, with no settings and a single message.
  EXPECT_FALSE(LoadModuleConfigFile(state, doc, testenv::Root() + QStringLiteral("/missing.xml"), false, Seeded(),
                                    QStringLiteral("Can't open xml file")));
  EXPECT_EQ(FakeUi::Instance().messages.size(), 1);
}

// A well-formed file without a module is a successful read with nothing in it, not an error, so
// the rule for a missing zooming setting still applies.
TEST_F(ModuleSettingsRead, ADocumentWithoutModuleReadsAsWithoutSettings) {
  const auto settings = Read("<zariroviz src=\"map.swf\"/>");
  ASSERT_TRUE(settings);
  const TMapOptionsView v = MapOptionsView(*settings);
  EXPECT_FALSE(v.Title || v.BgColor);
  EXPECT_TRUE(v.ZoomOn);
  EXPECT_FALSE(state.EditPending);
}

// The flag alone decides where the module is looked up. A mismatch is not reported as an error;
// the settings just come out as absent.
TEST_F(ModuleSettingsRead, TemplateDefaultsAreReadFromTheTemplatesModule) {
  const QByteArray configs = "<config id=\"bgcolor\" value=\"ABCDEF\"/>";
  const auto fromTemplate = Read(Template(configs), true);
  ASSERT_TRUE(fromTemplate);
  EXPECT_EQ(MapOptionsView(*fromTemplate).BgColor, 0xABCDEFu);
  // The same file read as a project has no project module.
  const auto asProject = Read(Template(configs), false);
  ASSERT_TRUE(asProject);
  EXPECT_FALSE(MapOptionsView(*asProject).BgColor);
}

// Adds a real picture file for the template to the settings fixture. The copy is expected in the
// project's files folder under the picture's own file name.
class BgImageCopy : public ModuleSettingsRead {
 protected:
  void SetUp() override {
    ModuleSettingsRead::SetUp();
    // The work folder outlives a single test, and a picture left from an earlier one would break
    // the checks that nothing was copied.
    QDir(WorkProjectDir + QStringLiteral("files")).removeRecursively();
    const QString folder = testenv::MakeDir(QStringLiteral("template"));
    state.TemplateBgImage = folder + QStringLiteral("/world.png");
    // A fatal failure in SetUp keeps the test body from running without its picture.
    ASSERT_TRUE(testenv::WriteBytes(state.TemplateBgImage, "picture"));
  }
  QString Copied() const { return WorkProjectDir + QStringLiteral("files/world.png"); }
};

// A copy needs both a read as a template and a bgimage that is not empty. The two reads that lack
// one of these come first, while the folder still has no copy that could hide a mistake.
TEST_F(BgImageCopy, OnlyATemplatesDefaultsCopyThePicture) {
  const QByteArray configs = "<config id=\"bgimage\" value=\"files/world.png\"/>";
  ASSERT_TRUE(Read(Project(configs), false));
  EXPECT_FALSE(QFileInfo::exists(Copied()));
  ASSERT_TRUE(Read(Template("<config id=\"bgimage\" value=\"\"/>"), true));
  EXPECT_FALSE(QFileInfo::exists(Copied()));

  ASSERT_TRUE(Read(Template(configs), true));
  EXPECT_EQ(testenv::ReadBytes(Copied()), "picture");
  // Copied again over an older copy.
  ASSERT_TRUE(testenv::WriteBytes(state.TemplateBgImage, "newer"));
  // QFile::copy refuses a target that already exists, so a plain copy would leave the old
  // "picture" bytes here.
  ASSERT_TRUE(Read(Template(configs), true));
  EXPECT_EQ(testenv::ReadBytes(Copied()), "newer");
}

// With no source path the copy cannot succeed, yet the read still returns its settings, clears
// EditPending and shows no message.
TEST_F(BgImageCopy, AFailedCopyIsIgnored) {
  state.TemplateBgImage.clear();
  state.EditPending = true;
  ASSERT_TRUE(Read(Template("<config id=\"bgimage\" value=\"files/world.png\"/>"), true));
  EXPECT_FALSE(state.EditPending);
  EXPECT_TRUE(FakeUi::Instance().messages.isEmpty());
}

// When the files folder is a link, a copy would land in the folder it points to. The function must
// refuse and return false, and the folder outside must stay without the picture.
TEST_F(BgImageCopy, AFilesFolderLinkedOutOfTheProjectIsNotWrittenThrough) {
  const QString outside = testenv::MakeDir(QStringLiteral("outside"));
  // SetUp removed only the files folder; its parent must exist before a link can be created in it.
  QDir().mkpath(WorkProjectDir);
  ASSERT_TRUE(QFile::link(outside, WorkProjectDir + QStringLiteral("files")));
  EXPECT_FALSE(CopyBgImageInto(state.TemplateBgImage, WorkProjectDir));
  EXPECT_FALSE(QFileInfo::exists(outside + QStringLiteral("/world.png")));
  // Removes the link itself and not the folder behind it, so that later tests do not find a linked
  // files folder.
  QFile::remove(WorkProjectDir + QStringLiteral("files"));
}

}  // namespace
