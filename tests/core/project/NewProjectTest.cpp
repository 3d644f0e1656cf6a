/*
 * Tests the creation of a project from a template and the copying of the module movie into it. A
 * test picks a shipped template or writes a small one, runs NewProjectFromTemplate with a context
 * whose group generator is usually seeded, then reads project.xml and the work folder back from
 * disk and compares them with the template. The fixture's state, data and recent list carry over
 * from one run to the next within a test, so leftovers of an earlier project can be looked for.
 * The later tests feed broken templates and names that lead out of their folders, and check that
 * nothing outside the work folder changes.
 */
#include <gtest/gtest.h>

#include <QCollator>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QProcess>
#include <QRandomGenerator>

#include <functional>
#include <map>

#include "core/base/SafePath.h"
#include "core/base/TemplatePaths.h"
#include "core/base/uGlobal.h"
#include "core/document/ModuleConfig.h"
#include "core/document/ProjectDocTestSupport.h"
#include "core/document/ProjectRoot.h"
#include "core/document/TLandData.h"
#include "core/editing/RegionList.h"
#include "core/page/PlayerFiles.h"
#include "core/project/NewProject.h"
#include "core/templates/MapFile.h"
#include "core/templates/TemplateDefaults.h"
#include "core/xml/XmlDocument.h"
#include "support/FakeUi.h"
#include "support/PublishedFolder.h"
#include "support/TestEnv.h"

namespace {

using publishfixture::IsScriptOrPage;

using docfixture::AttributeNames;
using docfixture::ConfigIds;

// The locale is fixed so that the expected region order does not depend on the settings of the
// machine that runs the tests.
const QLocale kEnglish(QLocale::English, QLocale::UnitedStates);

// Every file below `folder`, relative to it, sorted; links are listed too.
QStringList FilesBelow(const QString& folder) {
  QStringList files;
  // Hidden and System make the iterator report dot files and dangling links as well, so a leftover
  // of that kind still fails an exact comparison. Folders reached through a link are not entered,
  // since FollowSymlinks is not given.
  QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
  while (it.hasNext()) files << QDir(folder).relativeFilePath(it.next());
  // The iterator gives no fixed order, so lists compared with this result must be sorted the same
  // way, with QStringList::sort.
  files.sort();
  return files;
}

// Every file below the test's root outside the work folder, with its size.
std::map<QString, qint64> FilesOutsideWorkFolder() {
  std::map<QString, qint64> files;
  const QString work = QDir::cleanPath(WorkDir);
  QDirIterator it(testenv::Root(), QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = QDir::cleanPath(it.next());
    // The slash is part of the prefix so that a sibling whose name merely begins like the work
    // folder's still counts as outside.
    if (!path.startsWith(work + QLatin1Char('/'))) files[path] = it.fileInfo().size();
  }
  return files;
}

// Returns the exit code of xmllint, 0 for a well-formed file. QProcess::execute gives a negative
// value when the program cannot be started, so a machine without xmllint fails the checks instead
// of passing them.
int Lint(const QString& path) {
  return QProcess::execute(QStringLiteral("xmllint"), {QStringLiteral("--noout"), path});
}

// Names of the direct child elements in document order. Text, comments and other nodes are passed
// over, so whitespace in the file does not disturb a comparison.
QStringList ElementNames(pugi::xml_node parent) {
  QStringList names;
  for (pugi::xml_node n : parent.children())
    if (n.type() == pugi::node_element) names << XmlName(n);
  return names;
}

// A generator seeded for the test and the draws it gives.
struct TSeeded {
  explicit TSeeded(quint32 seed) : gen(seed) {}
  QRandomGenerator gen;
  TGroupDraw Draw() {
    // The lambda holds a pointer to this object, so the TSeeded must outlive each context made
    // from it. The upper bound of bounded is exclusive: the draws run from 1 to 7.
    return [this] { return int(gen.bounded(1, 8)); };
  }
};

// The first n values that a TSeeded with the same seed hands out, as text. The generator and the
// bounds must stay the same as in TSeeded::Draw, or the expected groups no longer match those in
// the project.
QStringList Draws(quint32 seed, std::size_t n) {
  QRandomGenerator gen(seed);
  QStringList values;
  for (std::size_t i = 0; i < n; ++i) values << QString::number(gen.bounded(1, 8));
  return values;
}

// Common ground of the project tests. GoogleTest builds a new fixture for each test, so the
// members start fresh there, while several runs inside one test share them.
class NewProjectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testenv::UseShippedProgramFolder();
    // FakeUi is a single shared instance, so messages recorded by an earlier test would otherwise
    // show up in this one.
    FakeUi::Instance().Reset();
  }

  // The context points at the fixture's own recent and cities members and at the caller's
  // generator, so what the run records can be read from the fixture afterwards. WritePreviewPage
  // is left for the test to set.
  TNewProjectContext Context(TSeeded& seeded) {
    TNewProjectContext c;
    c.DrawGroup = seeded.Draw();
    c.Locale = kEnglish;
    c.RecentMaps = &recent;
    c.MapCities = &cities;
    return c;
  }

  // A template folder of its own below the program's Maps folder.
  QString WriteTemplate(const QString& folder, const QByteArray& xml) {
    const QString path = MapsDir + folder + QStringLiteral("/map.xml");
    // A failed write is recorded as a test failure, but the path is returned all the same, because
    // an ASSERT cannot be used in a function that returns a value.
    EXPECT_TRUE(testenv::WriteBytes(path, xml));
    return path;
  }

  TMainState state;
  TNewProjectData data;
  TRecentMap recent;
  TMapCityList cities;
};

// A small template: regions out of name order, own colours on some of them.
QByteArray SmallTemplate(const QByteArray& id, const QByteArray& moduleSrc, const QByteArray& bgImage,
                         bool withDefaultLand = true) {
  // The three regions cover the ways a colour can be missing: ZM has none of its own, AL has only
  // color, TD has both color and colorover. They stand in the order ZM, AL, TD, so sorting by name
  // must move them. Names come both as CDATA and as plain text.
  QByteArray xml =
      "<mapdata><info><id>" + id + "</id><title>Small</title><width>640</width><height>480</height></info>"
      "<default><module id=\"standard\" src=\"" + moduleSrc + "\">"
      "<config id=\"title\"><![CDATA[<font face=\"Arial\" size=\"12\" color=\"#000000\">Small</font>]]></config>"
      "<config id=\"bgimage\" value=\"" + bgImage + "\"/>"
      "</module>";
  // The default colour is in lower case on purpose, to show that it is written back in upper case.
  // The address needs its CDATA section, as a bare ampersand would make the file malformed.
  if (withDefaultLand)
    xml += "<land><data id=\"color\" value=\"a1b2c3\"/><data id=\"colorover\" value=\"334455\"/>"
           "<data id=\"url\"><![CDATA[http://example.org/?a=1&b=2]]></data>"
           "<data id=\"urltarget\"><![CDATA[_self]]></data></land>";
  xml += "</default>"
         "<land id=\"ZM\"><data id=\"name\"><![CDATA[Zambia]]></data><data id=\"googlemapsearch\">Zambia</data></land>"
         "<land id=\"AL\"><data id=\"name\">Albania</data><data id=\"googlemapsearch\">Albania</data>"
         "<data id=\"color\" value=\"FF0000\"/></land>"
         "<land id=\"TD\"><data id=\"name\"><![CDATA[Chad]]></data><data id=\"googlemapsearch\">Chad</data>"
         "<data id=\"color\" value=\"00FF00\"/><data id=\"colorover\" value=\"0000FF\"/></land>"
         "</mapdata>";
  return xml;
}

// --- New project from each shipped template ----------------------------------

struct TShippedCase {
  // What one shipped template must yield. The sizes are text because the project stores them so,
  // as a percentage or a number. configIds is compared as a list, so the order of the ids counts
  // too.
  const char* id;
  const char* mapFile;
  QStringList configIds;
  const char* publishWidth;
  const char* publishHeight;
  const char* bgFile;  // copied into files/, or empty
  int points;
};

const QStringList kTemplateConfigs = {"titlealign", "title",  "titlefont", "bgcolor",
                                      "bgimage",    "bgalpha", "tooltips", "bordercolor",
                                      "zooming",    "tooltipconfig", "landfadeouteffect",
                                      "customregionfadeouteffect", "clicktozoom"};
// Differs from the list above in two places: nopadding is added after bordercolor, and
// landfadeouteffect is missing.
const QStringList kCustomConfigs = {"titlealign", "title",   "titlefont", "bgcolor",
                                    "bgimage",    "bgalpha", "tooltips",  "bordercolor",
                                    "nopadding",  "zooming", "tooltipconfig",
                                    "customregionfadeouteffect", "clicktozoom"};

class ShippedTemplateTest : public NewProjectTest, public ::testing::WithParamInterface<TShippedCase> {};

TEST_P(ShippedTemplateTest, BuildsTheProjectFromTheTemplate) {
  const TShippedCase& c = GetParam();
  const QString id = QLatin1String(c.id);
  const QString templateXml = TemplateMapFile(id);
  const TMapFile tmpl = LoadMapFile(templateXml);
  ASSERT_TRUE(tmpl.Loaded());

  // The seed must be the one given to Draws further down, where the expected groups are worked out
  // again.
  TSeeded seeded(11);
  TNewProjectContext context = Context(seeded);
  int pages = 0;
  // The page is written late in the run: the paths are already set and loader.swf is already
  // copied when this is called. The counter shows that it happens exactly once.
  context.WritePreviewPage = [&](const TMainState& s) {
    ++pages;
    EXPECT_EQ(s.ProjectXmlPath, WorkProjectDir + "project.xml");
    EXPECT_EQ(s.LayoutName, "Layout_Full");
    EXPECT_TRUE(QFileInfo::exists(WorkProjectDir + "loader.swf"));
    return true;
  };
  // Values of an earlier project, set so that the checks below prove they are replaced: the layout
  // goes back to Layout_Full, the modified flag is cleared and the file name emptied.
  state.LayoutName = QStringLiteral("Layout_Left");
  state.Modified = true;
  state.ProjectFileName = QStringLiteral("/somewhere/old.vuv");

  ASSERT_TRUE(NewProjectFromTemplate(state, data, templateXml, context));
  EXPECT_TRUE(FakeUi::Instance().messages.isEmpty()) << FakeUi::Instance().MessageTexts().join("|").toStdString();
  EXPECT_EQ(pages, 1);

  // State of the window.
  const bool custom = id == "custom";
  EXPECT_EQ(state.MapId, id);
  EXPECT_EQ(state.MapFileName, c.mapFile);
  EXPECT_EQ(state.ModuleSrc, "modules/standard.swf");
  EXPECT_EQ(state.ProjectXmlPath, WorkProjectDir + "project.xml");
  EXPECT_EQ(state.MapXmlPath, WorkProjectDir + "map.xml");
  EXPECT_EQ(state.ModuleSwfPath, WorkProjectDir + "modules/standard.swf");
  EXPECT_EQ(state.TemplateMapXml, templateXml);
  EXPECT_EQ(state.MapWidth, tmpl.Width);
  EXPECT_EQ(state.MapHeight, tmpl.Height);
  EXPECT_EQ(state.PublishWidth, c.publishWidth);
  EXPECT_EQ(state.PublishHeight, c.publishHeight);
  EXPECT_EQ(state.IsGeoSupport, !custom);
  EXPECT_EQ(state.TopLeftLong, tmpl.TopLeftLong);
  EXPECT_EQ(state.BottomRightLat, tmpl.BottomRightLat);
  EXPECT_EQ(state.CustomMapImagePending, custom);
  EXPECT_FALSE(state.Modified);
  EXPECT_FALSE(state.EditPending);
  EXPECT_FALSE(state.Loading);
  EXPECT_TRUE(state.ProjectFileName.isEmpty());
  EXPECT_EQ(data.MapTitle, tmpl.Title);
  // A custom map is not entered in the recent list. value(0) gives an empty string for an empty
  // list, so this line covers both cases without an index check.
  EXPECT_EQ(recent.Maps.value(0), custom ? QString() : id);
  EXPECT_EQ(data.Module.Options, TemplateModuleSettings(tmpl).Options);
  EXPECT_EQ(data.Module.LandFadeOut, !custom);
  EXPECT_TRUE(data.Module.CustomRegionFadeOut);
  EXPECT_FALSE(data.Module.ClickToZoom);

  // Files of the work folder.
  const QString from = TemplateFolder(id);
  EXPECT_EQ(testenv::ReadBytes(WorkProjectDir + "map.xml"), testenv::ReadBytes(templateXml));
  EXPECT_EQ(testenv::ReadBytes(WorkProjectDir + c.mapFile), testenv::ReadBytes(from + c.mapFile));
  EXPECT_EQ(testenv::ReadBytes(WorkProjectDir + "loader.swf"), testenv::ReadBytes(FilesDir + "loader.swf"));
  EXPECT_EQ(testenv::ReadBytes(WorkProjectDir + "modules/standard.swf"),
            testenv::ReadBytes(ModulesDir + "standard.swf"));
  // Without this check an empty icons folder would let the next comparison pass with two empty
  // lists.
  EXPECT_FALSE(FilesBelow(AppDir + "icons").isEmpty());
  EXPECT_EQ(FilesBelow(WorkProjectDir + "icons"), FilesBelow(AppDir + "icons"));
  EXPECT_TRUE(QFileInfo(WorkProjectDir + "files").isDir());
  const QStringList userFiles = FilesBelow(WorkProjectDir + "files");
  // Tests the first character, which is the terminating zero when the case names no background
  // file.
  if (*c.bgFile) {
    EXPECT_EQ(userFiles, QStringList{c.bgFile});
    EXPECT_EQ(testenv::ReadBytes(WorkProjectDir + "files/" + c.bgFile), testenv::ReadBytes(from + "files/" + c.bgFile));
  } else {
    EXPECT_TRUE(userFiles.isEmpty()) << userFiles.join(",").toStdString();
  }

  // The document.
  ASSERT_EQ(Lint(state.ProjectXmlPath), 0);
  TXmlDocument doc;
  ASSERT_TRUE(doc.Load(state.ProjectXmlPath));
  const pugi::xml_node root = ProjectRootElement(doc);
  ASSERT_TRUE(root);
  EXPECT_EQ(AttributeNames(root), QStringList({"src", "width", "height", "type"}));
  EXPECT_EQ(XmlAttr(root, "src"), c.mapFile);
  EXPECT_EQ(XmlAttr(root, "width"), c.publishWidth);
  EXPECT_EQ(XmlAttr(root, "height"), c.publishHeight);
  EXPECT_EQ(XmlAttr(root, "type"), custom ? "custom" : "standard");

  // The expected child elements in their order: the module, one land for each region, htmldata,
  // then the points. For usa that ends in htmldata followed by three point elements, for custom it
  // is just module and htmldata.
  const std::size_t n = tmpl.Regions.size();
  QStringList order{"module"};
  for (std::size_t i = 0; i < n; ++i) order << "land";
  order << "htmldata";
  for (int i = 0; i < c.points; ++i) order << "point";
  EXPECT_EQ(ElementNames(root), order);

  const pugi::xml_node module = root.child("module");
  EXPECT_EQ(AttributeNames(module), QStringList({"id", "src"}));
  EXPECT_EQ(XmlAttr(module, "id"), "standard");
  EXPECT_EQ(XmlAttr(module, "src"), "modules/standard.swf");
  EXPECT_EQ(ConfigIds(module), c.configIds);
  // Reads the settings back from the written file, so that what the caller received in data and
  // what was saved are shown to be the same.
  TModuleSettings written;
  ASSERT_TRUE(ReadModuleSettings(module, written));
  EXPECT_EQ(written.Options, data.Module.Options);
  EXPECT_EQ(written.Zoom, data.Module.Zoom);
  EXPECT_EQ(written.StandardTooltip, data.Module.StandardTooltip);

  // Regions: every template region once, sorted by name, numbered, grouped,
  // coloured from the template or its defaults.
  const std::vector<TLandData> lands = ReadAllLands(root);
  ASSERT_EQ(lands.size(), n);
  ASSERT_EQ(data.Regions.size(), n);
  QCollator collator(kEnglish);
  collator.setCaseSensitivity(Qt::CaseInsensitive);
  // The pointers refer into tmpl.Regions, which must not change while the map is in use. The size
  // check after the loop shows that no region id occurs twice. Together with the equal counts it
  // makes the lookups below a check against the template's own regions.
  std::map<QString, const TMapRegion*> byId;
  for (const TMapRegion& r : tmpl.Regions) byId[r.Id] = &r;
  ASSERT_EQ(byId.size(), n);
  // Groups are drawn in the sorted order, not in the template's order: the first value drawn
  // belongs to the first region by name.
  const QStringList groups = Draws(11, n);
  for (std::size_t i = 0; i < n; ++i) {
    const TLandData& land = lands[i];
    SCOPED_TRACE(land.Id.toStdString());
    ASSERT_EQ(byId.count(land.Id), 1u);
    const TMapRegion& r = *byId[land.Id];
    EXPECT_EQ(data.Regions[i], (TRegionListItem{r.Id, r.Name, r.SearchText}));
    EXPECT_EQ(land.Name, r.Name);
    // Equal names are allowed, so the comparison is less or equal. Both this collator and the
    // context use kEnglish; with different locales the order could differ.
    if (i > 0) {
      EXPECT_LE(collator.compare(lands[i - 1].Name, land.Name), 0);
    }
    // The data set number is the region's place in the sorted list, counted from 0.
    EXPECT_EQ(land.DataSet, QString::number(i));
    EXPECT_EQ(land.Group, groups[int(i)]);
    // Each of the two colours falls back by itself: a region with only color set still takes
    // colorover from the template's defaults.
    EXPECT_EQ(land.Color, r.HasColor ? r.Color : tmpl.LandDefaults.Color);
    EXPECT_EQ(land.ColorOver, r.HasColorOver ? r.ColorOver : tmpl.LandDefaults.ColorOver);
    EXPECT_EQ(land.Url, tmpl.LandDefaults.Url);
    EXPECT_EQ(land.UrlTarget, tmpl.LandDefaults.UrlTarget);
  }

  // The template's placemarks, unchanged, after the page data.
  const std::vector<pugi::xml_node> points = FindChildren(root, "point");
  // The counts must agree before the loop, which uses one index for both lists.
  ASSERT_EQ(points.size(), tmpl.Points.size());
  for (std::size_t i = 0; i < points.size(); ++i) {
    EXPECT_EQ(XmlAttr(points[i], "id"), XmlAttr(tmpl.Points[i], "id"));
    EXPECT_EQ(XmlAttr(points[i], "x"), XmlAttr(tmpl.Points[i], "x"));
    EXPECT_EQ(XmlFirstChildValue(FindChild(points[i], "data", "id", "name")),
              XmlFirstChildValue(FindChild(tmpl.Points[i], "data", "id", "name")));
  }
}

// The last argument names each run after its template, such as
// Templates/ShippedTemplateTest.BuildsTheProjectFromTheTemplate/usa. GoogleTest accepts only
// letters, digits and underscores there, and each name once.
INSTANTIATE_TEST_SUITE_P(
    Templates, ShippedTemplateTest,
    ::testing::Values(TShippedCase{"worldcountries", "map.swf", kTemplateConfigs, "100%", "100%", "worldcountries.png", 0},
                      TShippedCase{"usa", "map.swf", kTemplateConfigs, "100%", "100%", "usa.png", 3},
                      TShippedCase{"custom", "custom.jpg", kCustomConfigs, "800", "600", "", 0}),
    [](const auto& info) { return std::string(info.param.id); });

// --- Region list, colours and groups -------------------------------------------

TEST(RegionListTest, SortsByNameIgnoringCaseAndAccentsWhateverTheLocale) {
  // By character code the Åland Islands would come last, after the lower case names. Without
  // accents and case, aland stands before albania, and cote falls between chad and cuba. Chad and
  // chad compare equal, and the expected list has them in the order of the input.
  std::vector<TMapRegion> regions;
  for (const char* name : {"Zambia", "albania", "Chad", "Cuba", "Côte d'Ivoire", "Åland Islands", "chad"})
  {
    TMapRegion r;
    r.Id = QStringLiteral("id-") + QString::fromUtf8(name);
    r.Name = QString::fromUtf8(name);
    regions.push_back(r);
  }
  const QStringList expected = {QString::fromUtf8("Åland Islands"), "albania", "Chad", "chad",
                                QString::fromUtf8("Côte d'Ivoire"), "Cuba", "Zambia"};
  for (const QLocale& locale : {QLocale::c(), kEnglish, QLocale(QLocale::German, QLocale::Germany)}) {
    SCOPED_TRACE(locale.name().toStdString());
    QStringList names;
    for (const TRegionListItem& item : SortedRegionList(regions, locale)) {
      // The id is built from the name, so this shows that the two stay together when the list is
      // sorted.
      EXPECT_EQ(item.Id, "id-" + item.Name);
      names << item.Name;
    }
    EXPECT_EQ(names, expected);
  }
}

TEST_F(NewProjectTest, RegionsSortedWithOwnOrDefaultColours) {
  const QString xml = WriteTemplate("small", SmallTemplate("small", "modules/standard.swf", ""));
  TSeeded seeded(3);
  ASSERT_TRUE(NewProjectFromTemplate(state, data, xml, Context(seeded)));
  EXPECT_EQ(Lint(state.ProjectXmlPath), 0);

  TXmlDocument doc;
  ASSERT_TRUE(doc.Load(state.ProjectXmlPath));
  const std::vector<TLandData> lands = ReadAllLands(ProjectRootElement(doc));
  const QString url = QStringLiteral("http://example.org/?a=1&b=2");
  // Three regions, so three draws from the seed used above. g[0] goes to Albania, the first by
  // name, although ZM comes first in the template.
  const QStringList g = Draws(3, 3);
  // The default colour is written as the colour panel gives it back.
  const std::vector<TLandData> expected = {
      {"AL", "Albania", url, "FF0000", "334455", "_self", "0", g[0]},
      {"TD", "Chad", url, "00FF00", "0000FF", "_self", "1", g[1]},
      {"ZM", "Zambia", url, "A1B2C3", "334455", "_self", "2", g[2]},
  };
  EXPECT_EQ(lands, expected);
  EXPECT_EQ(data.Regions, (std::vector<TRegionListItem>{{"AL", "Albania", "Albania"},
                                                         {"TD", "Chad", "Chad"},
                                                         {"ZM", "Zambia", "Zambia"}}));
  // The small template gives no coordinates, so the project has no geographic support and its
  // corner stays at 0.
  EXPECT_FALSE(state.IsGeoSupport);
  EXPECT_EQ(state.TopLeftLong, 0);
}

// With a default land the values come from the template, colours in upper case. Without one
// Present is false, both colours are the panel's DefaultRegionColor, and the address and its
// target are empty.
TEST(TemplateDefaultsTest, RegionDefaultsFromTheTemplateOrThePanelColour) {
  struct Case {
    const char* name;
    bool withDefaultLand;
    TMapLandDefaults expected;
  };
  const Case cases[] = {
      {"with default land", true, {true, "A1B2C3", "334455", "http://example.org/?a=1&b=2", "_self"}},
      {"without default land", false, {false, DefaultRegionColor(), DefaultRegionColor(), "", ""}},
  };
  const QString dir = testenv::MakeDir("defaults");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString path = dir + "/" + c.name + ".xml";
    ASSERT_TRUE(testenv::WriteBytes(path, SmallTemplate("small", "modules/standard.swf", "", c.withDefaultLand)));
    const TMapLandDefaults d = TemplateRegionDefaults(LoadMapFile(path));
    EXPECT_EQ(d.Present, c.expected.Present);
    EXPECT_EQ(d.Color, c.expected.Color);
    EXPECT_EQ(d.ColorOver, c.expected.ColorOver);
    EXPECT_EQ(d.Url, c.expected.Url);
    EXPECT_EQ(d.UrlTarget, c.expected.UrlTarget);
  }
}

TEST_F(NewProjectTest, GroupsComeFromTheInjectedGenerator) {
  const QString world = TemplateMapFile("worldcountries");
  // Reads the groups from project.xml as it is at the moment of the call. Each new project
  // replaces that file, so the result of one run must be taken before the next run starts.
  const auto groupsOf = [&]() {
    TXmlDocument doc;
    EXPECT_TRUE(doc.Load(state.ProjectXmlPath));
    QStringList groups;
    for (const TLandData& land : ReadAllLands(ProjectRootElement(doc))) groups << land.Group;
    return groups;
  };
  TSeeded first(2024);
  ASSERT_TRUE(NewProjectFromTemplate(state, data, world, Context(first)));
  const QStringList groups = groupsOf();
  // The list has to be long enough for the check below, which expects each value from 1 to 7 to
  // turn up at least once.
  ASSERT_GT(groups.size(), 100);
  EXPECT_EQ(groups, Draws(2024, groups.size()));
  for (int v = 1; v <= 7; ++v) EXPECT_TRUE(groups.contains(QString::number(v))) << v;

  TSeeded again(2024);
  ASSERT_TRUE(NewProjectFromTemplate(state, data, world, Context(again)));
  EXPECT_EQ(groupsOf(), groups);

  // Without a generator of its own the program's generator draws 1 to 7.
  TNewProjectContext plain;
  // This context has nothing set, which also shows that the recent list, the cities and the
  // preview page may be left out.
  ASSERT_TRUE(NewProjectFromTemplate(state, data, world, plain));
  for (const QString& g : groupsOf()) EXPECT_TRUE(g.toInt() >= 1 && g.toInt() <= 7) << g.toStdString();
}

// --- A second project, failures ------------------------------------------------

TEST_F(NewProjectTest, SecondNewProjectKeepsNothingOfTheFirst) {
  TSeeded seeded(5);
  TNewProjectContext context = Context(seeded);
  // The page goes into the work folder itself, beside the project's folder, so the second run must
  // empty more than the project's folder.
  context.WritePreviewPage = [](const TMainState&) {
    return testenv::WriteBytes(WorkDir + "olvanta.htm", "page");
  };
  ASSERT_TRUE(NewProjectFromTemplate(state, data, TemplateMapFile("usa"), context));
  ASSERT_TRUE(testenv::WriteBytes(WorkProjectDir + "files/mine.png", "user file"));
  ASSERT_TRUE(QFileInfo::exists(WorkDir + "olvanta.htm"));
  // These two checks make sure that the first project did set coordinates and flags. Otherwise the
  // zeros and false values expected after the second run would prove nothing.
  ASSERT_NE(state.TopLeftLong, 0);
  ASSERT_TRUE(state.IsOutbound || state.IsGeoSupport);

  // With no function set the page is not written, so olvanta.htm must be missing from the file
  // list below.
  context.WritePreviewPage = nullptr;
  ASSERT_TRUE(NewProjectFromTemplate(state, data, TemplateMapFile("custom"), context));

  // The complete content of the work folder, relative to it. Because the lists must be equal, a
  // file left from the first project, such as files/mine.png, fails the test just as a missing one
  // does.
  QStringList expected = {"olvanta/custom.jpg", "olvanta/map.xml", "olvanta/modules/standard.swf",
                          "olvanta/project.xml"};
  for (const QString& player : MapPlayerFiles()) expected << "olvanta/" + player;
  for (const QString& icon : FilesBelow(AppDir + "icons")) expected << "olvanta/icons/" + icon;
  expected.sort();
  EXPECT_EQ(FilesBelow(WorkDir), expected);

  EXPECT_EQ(Lint(state.ProjectXmlPath), 0);
  TXmlDocument doc;
  ASSERT_TRUE(doc.Load(state.ProjectXmlPath));
  EXPECT_EQ(ElementNames(ProjectRootElement(doc)), QStringList({"module", "htmldata"}));
  EXPECT_TRUE(data.Regions.empty());
  EXPECT_EQ(data.Module.Options, TemplateModuleSettings(LoadMapFile(TemplateMapFile("custom"))).Options);
  EXPECT_EQ(data.Module.Options.BgImage, "");
  EXPECT_EQ(state.TopLeftLong, 0);
  EXPECT_EQ(state.TopLeftLat, 0);
  EXPECT_EQ(state.BottomRightLong, 0);
  EXPECT_EQ(state.BottomRightLat, 0);
  EXPECT_FALSE(state.IsOutbound);
  EXPECT_FALSE(state.IsGeoSupport);
  EXPECT_EQ(state.MapFileName, "custom.jpg");
  // Only the first project is listed, since the custom map is not added to the recent list.
  EXPECT_EQ(recent.Maps, QStringList{"usa"});
}

// A null content and an empty one are different cases: QByteArray() means that no file is written,
// while an empty string literal writes a file of zero bytes.
struct TBrokenCase {
  const char* name;
  const char* file;   // below the template folder
  QByteArray content;  // not written when null
  const char* message;  // empty: no message
};

class BrokenTemplateTest : public NewProjectTest, public ::testing::WithParamInterface<TBrokenCase> {};

// Each run starts from leftover state and must end with empty paths, no regions and an empty work
// folder. The recent list is the exception: a failed run neither adds to it nor removes from it.
TEST_P(BrokenTemplateTest, AbortsAndLeavesNothingBehind) {
  const TBrokenCase& c = GetParam();
  const QString path = MapsDir + "broken/" + c.file;
  if (!c.content.isNull()) {
    ASSERT_TRUE(testenv::WriteBytes(path, c.content));
  }
  state.ProjectXmlPath = WorkProjectDir + "project.xml";  // as the wizard leaves it
  state.MapId = QStringLiteral("usa");
  data.Regions.push_back({"X", "Stale", ""});
  recent.Maps = QStringList{"usa"};

  TSeeded seeded(1);
  EXPECT_FALSE(NewProjectFromTemplate(state, data, path, Context(seeded)));

  const QStringList shown = FakeUi::Instance().MessageTexts();
  // An empty text means that the run must fail silently. That is the case for map.txt, whose
  // content is a valid template but whose name does not end in xml.
  if (*c.message) {
    EXPECT_EQ(shown, QStringList{c.message});
    EXPECT_EQ(FakeUi::Instance().messages.value(0).type, TMsgDlgType::mtInformation);
  } else {
    EXPECT_TRUE(shown.isEmpty());
  }
  EXPECT_TRUE(state.ProjectXmlPath.isEmpty());
  EXPECT_TRUE(state.MapXmlPath.isEmpty());
  EXPECT_TRUE(data.Regions.empty());
  EXPECT_FALSE(state.CustomMapImagePending);
  EXPECT_EQ(recent.Maps, QStringList{"usa"});
  EXPECT_TRUE(FilesBelow(WorkDir).isEmpty()) << FilesBelow(WorkDir).join(",").toStdString();
}

// Missing, malformed and empty files share one message because none of them loads. OtherRoot is
// well-formed and fails only at the name of its root element, which has a message of its own.
INSTANTIATE_TEST_SUITE_P(
    Templates, BrokenTemplateTest,
    ::testing::Values(TBrokenCase{"Missing", "map.xml", QByteArray(), "Can't open xml file"},
                      TBrokenCase{"Malformed", "map.xml", "<mapdata><info>", "Can't open xml file"},
                      TBrokenCase{"Empty", "map.xml", "", "Can't open xml file"},
                      // The seed text of old: another root, never closed by its own name.
                      TBrokenCase{"OtherRoot", "map.xml", "<zariroviz src=\"map.swf\"></zariroviz>",
                                  "This is not map file!"},
                      TBrokenCase{"NotXmlName", "map.txt", SmallTemplate("small", "modules/standard.swf", ""), ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(NewProjectTest, FailureAfterCopyingEmptiesTheWorkFolder) {
  TSeeded seeded(1);
  TNewProjectContext context = Context(seeded);
  // Returning false makes the run fail at a late step, when files are already in place. The run
  // then has to clear them, the paths and the regions again.
  context.WritePreviewPage = [](const TMainState&) {
    EXPECT_FALSE(FilesBelow(WorkDir).isEmpty());  // the template is already copied
    return false;
  };
  EXPECT_FALSE(NewProjectFromTemplate(state, data, TemplateMapFile("usa"), context));
  EXPECT_TRUE(FilesBelow(WorkDir).isEmpty()) << FilesBelow(WorkDir).join(",").toStdString();
  EXPECT_TRUE(state.ProjectXmlPath.isEmpty());
  EXPECT_TRUE(data.Regions.empty());
}

struct TWriterCase {
  const char* name;
  std::function<bool(TMainState&)> run;
};

// Each writer loads project.xml itself, so a damaged file must make it return false, show one
// message and leave the file as it was. Nothing may be saved over a document that could not be
// read.
TEST_F(NewProjectTest, WritersReportADocumentThatDoesNotLoad) {
  const TWriterCase cases[] = {
      {"points", [](TMainState& s) { return CopyTemplatePoints(s); }},
      {"publish size", [](TMainState& s) { return WriteProjectPublishSize(s); }},
      {"map type", [](TMainState& s) { return WriteMapType(s, s.MapId); }},
  };
  TSeeded seeded(1);
  ASSERT_TRUE(NewProjectFromTemplate(state, data, TemplateMapFile("usa"), Context(seeded)));
  // Damages the document only after a successful run, so that state holds valid paths and a map id
  // for the writers.
  ASSERT_TRUE(testenv::WriteBytes(state.ProjectXmlPath, "<zariroviz><module>"));
  for (const TWriterCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The messages are compared as a whole list, so those of the case before must be cleared
    // first.
    FakeUi::Instance().Reset();
    EXPECT_FALSE(c.run(state));
    EXPECT_FALSE(state.XmlLoaded);
    EXPECT_EQ(FakeUi::Instance().MessageTexts(), QStringList{"Can't open xml file"});
    EXPECT_EQ(testenv::ReadBytes(state.ProjectXmlPath), "<zariroviz><module>");
  }
}

// Only Layout_Full with a map that is not custom fills the page with 100% by 100%. Another layout,
// or a custom map in any layout, takes the map's own size, here 800 by 442.
TEST_F(NewProjectTest, DefaultPublishSize) {
  struct Case {
    const char* layout;
    const char* mapId;
    const char* width;
    const char* height;
  };
  const Case cases[] = {
      {"Layout_Full", "usa", "100%", "100%"},
      {"Layout_Left", "usa", "800", "442"},
      {"Layout_Center", "worldcountries", "800", "442"},
      {"Layout_Full", "custom", "800", "442"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.layout) + " " + c.mapId);
    TMainState s;
    s.LayoutName = c.layout;
    s.MapId = c.mapId;
    s.MapWidth = "800";
    s.MapHeight = "442";
    SetDefaultPublishSize(s);
    EXPECT_EQ(s.PublishWidth, c.width);
    EXPECT_EQ(s.PublishHeight, c.height);
  }
}

// --- Names from the template that would lead out of their folders --------------

struct THostileCase {
  const char* name;
  QByteArray id;
  QByteArray moduleSrc;  // "@" stands for the test root
  QByteArray bgImage;
  // Links the case plants before the run: link path -> target, "@" for the root.
  std::vector<std::pair<QString, QString>> links;
  const char* writtenModuleSrc;  // the module src the project then holds
  bool moduleCopied;             // the program's movie lies in the project's modules folder
};

// The rows differ in which name is hostile: the module src, the map id or the background image, or
// a link put in place of a file that the template or the program's Modules folder would supply.
class HostileTemplateTest : public NewProjectTest, public ::testing::WithParamInterface<THostileCase> {};

TEST_P(HostileTemplateTest, CopiesNothingFromOrToOutside) {
  // A copy rather than a reference, because the placeholder in moduleSrc is replaced by the test
  // root, which is known only at run time.
  THostileCase c = GetParam();
  const QString root = testenv::Root();
  const QString secret = root + "/secret.swf";
  ASSERT_TRUE(testenv::WriteBytes(secret, "SECRET"));
  c.moduleSrc.replace("@", root.toUtf8());
  const QString folder = MapsDir + "hostile/";
  // An ordinary movie for the template. The row MapMovieLinkOut replaces it with a link in the
  // loop below, so it must be written first.
  ASSERT_TRUE(testenv::WriteBytes(folder + "map.swf", "movie"));
  for (auto [link, target] : c.links) {
    // The template folder's path ends in a slash, so "@mapsfiles/bg.png" becomes files/bg.png
    // inside the hostile template's folder. In the target, "@/secret.swf" becomes the secret file
    // in the test root.
    link.replace("@maps", folder).replace("@modules", ModulesDir);
    target.replace("@", root);
    // QFile::link does not replace an existing file, so the name has to be free first.
    QFile::remove(link);
    ASSERT_TRUE(QDir().mkpath(QFileInfo(link).absolutePath()));
    ASSERT_TRUE(QFile::link(target, link)) << link.toStdString();
  }
  const QString xml = WriteTemplate("hostile", SmallTemplate(c.id, c.moduleSrc, c.bgImage));
  // Taken after the template, the links and the secret file are in place, so that a later
  // difference can only come from the calls under test.
  const auto before = FilesOutsideWorkFolder();

  TSeeded seeded(1);
  // A hostile name does not stop the run. The project is still made, without the file that the
  // name asked for.
  ASSERT_TRUE(NewProjectFromTemplate(state, data, xml, Context(seeded)));

  EXPECT_EQ(FilesOutsideWorkFolder(), before);
  // Looks for the secret in two forms: as a link kept in the work folder, and as a copy of its
  // content under whatever name.
  for (const QString& file : FilesBelow(WorkDir)) {
    const QFileInfo info(WorkDir + file);
    EXPECT_FALSE(info.isSymLink()) << file.toStdString();
    EXPECT_NE(testenv::ReadBytes(WorkDir + file), "SECRET") << file.toStdString();
  }
  EXPECT_FALSE(QFileInfo::exists(UserDataDir + "x"));
  EXPECT_FALSE(QFileInfo::exists(WorkDir + "secret.swf"));
  EXPECT_EQ(Lint(state.ProjectXmlPath), 0);
  TXmlDocument doc;
  ASSERT_TRUE(doc.Load(state.ProjectXmlPath));
  // A module src that is refused is written as an empty text. For ModuleLinkOut the name passes
  // and stays in the document, although the linked file is not copied.
  EXPECT_EQ(XmlAttr(ProjectRootElement(doc).child("module"), "src"), c.writtenModuleSrc);
  const QString id = QString::fromUtf8(c.id);
  // The id enters the recent list only when IsSafeFileName accepts it: small does, ../x and /tmp/x
  // do not.
  EXPECT_EQ(recent.Maps.contains(id), IsSafeFileName(id));
  EXPECT_EQ(FilesBelow(WorkProjectDir + "modules"),
            c.moduleCopied ? QStringList{"standard.swf"} : QStringList());
  // The later refresh must come to the same answer as the creation did, and the comparison after
  // it shows that it wrote nothing outside either.
  EXPECT_EQ(RefreshModuleFile(state), c.moduleCopied);
  EXPECT_EQ(FilesOutsideWorkFolder(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Names, HostileTemplateTest,
    ::testing::Values(
        THostileCase{"ModuleUpTwice", "small", "../../x", "", {}, "", false},
        THostileCase{"ModuleThroughModules", "small", "modules/../../secret.swf", "", {}, "", false},
        THostileCase{"ModuleAbsolute", "small", "@/secret.swf", "", {}, "", false},
        THostileCase{"ModuleBackslash", "small", "modules\\..\\..\\secret.swf", "", {}, "", false},
        // A link in the program's Modules folder is refused; the name itself is fine.
        THostileCase{"ModuleLinkOut", "small", "modules/link.swf", "", {{"@modules/link.swf", "@/secret.swf"}},
                     "modules/link.swf", false},
        THostileCase{"MapIdUp", "../x", "modules/standard.swf", "", {}, "modules/standard.swf", true},
        THostileCase{"MapIdAbsolute", "/tmp/x", "modules/standard.swf", "", {}, "modules/standard.swf", true},
        THostileCase{"BgImageUp", "small", "modules/standard.swf", "../../../secret.swf", {}, "modules/standard.swf", true},
        THostileCase{"BgImageLinkOut", "small", "modules/standard.swf", "files/bg.png",
                     {{"@mapsfiles/bg.png", "@/secret.swf"}}, "modules/standard.swf", true},
        THostileCase{"MapMovieLinkOut", "small", "modules/standard.swf", "",
                     {{"@mapsmap.swf", "@/secret.swf"}}, "modules/standard.swf", true}),
    [](const auto& info) { return std::string(info.param.name); });

// A template, or a module it names, may hold scripts and pages: none of them
// enters the project, whose only scripts are the program's player, copied
// after every file of the template.
TEST_F(NewProjectTest, ATemplateBringsNoCodeIntoTheProject) {
  const QString folder = MapsDir + "coded/";
  // Two of the names are those of the program's own player files, so a copy taken from the
  // template would stand in their place. The others are a background file, a script beside the
  // movie and a page.
  for (const char* name : {"files/bg.js", "olvanta-player.js", "olvanta-map.js", "map.swf.js", "page.htm"})
    ASSERT_TRUE(testenv::WriteBytes(folder + name, "<script>owned</script>"));
  ASSERT_TRUE(testenv::WriteBytes(folder + "map.swf", "movie"));
  ASSERT_TRUE(testenv::WriteBytes(ModulesDir + "coded.js", "owned"));
  const QString xml = WriteTemplate("coded", SmallTemplate("coded", "modules/coded.js", "files/bg.js"));
  TSeeded seeded(1);
  ASSERT_TRUE(NewProjectFromTemplate(state, data, xml, Context(seeded)));

  QStringList code;
  // The planted files all contain the word owned, while the template's map.xml does not. Its
  // presence in a work file therefore means that one of them was copied, under its own name or
  // another.
  for (const QString& file : FilesBelow(WorkDir)) {
    EXPECT_FALSE(testenv::ReadBytes(WorkDir + file).contains("owned")) << file.toStdString();
    if (IsScriptOrPage(file)) code << file;
  }
  // The expected scripts come from MapPlayerFiles, with the project folder in front, and are
  // sorted because FilesBelow returns a sorted list.
  QStringList player;
  for (const QString& name : MapPlayerFiles())
    if (IsScriptOrPage(name)) player << "olvanta/" + name;
  player.sort();
  EXPECT_EQ(code, player);
  // A file of this name also lies in the template, so the content has to be compared with the
  // program's copy; the name alone would not tell them apart.
  EXPECT_EQ(testenv::ReadBytes(WorkProjectDir + "olvanta-player.js"), testenv::ReadBytes(FilesDir + "olvanta-player.js"));
  EXPECT_EQ(testenv::ReadBytes(WorkProjectDir + "map.swf"), "movie");
}

// --- Module movie of an opened project ----------------------------------------

TEST_F(NewProjectTest, RefreshModuleFileCopiesTheProgramMovieAgain) {
  TSeeded seeded(1);
  ASSERT_TRUE(NewProjectFromTemplate(state, data, TemplateMapFile("worldcountries"), Context(seeded)));
  const QString movie = WorkProjectDir + "modules/standard.swf";
  // Stands for a project saved with another movie. The refresh must overwrite the file although it
  // already exists.
  ASSERT_TRUE(testenv::WriteBytes(movie, "an older movie"));
  EXPECT_TRUE(RefreshModuleFile(state));
  EXPECT_EQ(testenv::ReadBytes(movie), testenv::ReadBytes(ModulesDir + "standard.swf"));

  QFile::remove(movie);
  QDir(WorkProjectDir + "modules").removeRecursively();
  // The modules folder is gone as well at this point, so the refresh has to create it before it
  // copies.
  EXPECT_TRUE(RefreshModuleFile(state));
  EXPECT_TRUE(QFileInfo::exists(movie));

  // Without the project's map.xml the refresh reports failure, even though state still holds the
  // values of the open project.
  QFile::remove(WorkProjectDir + "map.xml");
  EXPECT_FALSE(RefreshModuleFile(state));
}

}  // namespace
