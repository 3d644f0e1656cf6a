// Reading a project of the work folder into the editor's state and records.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <clocale>
#include <string>

#include "core/base/uGlobal.h"
#include "core/document/MainState.h"
#include "core/page/PublishedCopy.h"
#include "core/project/ProjectLoader.h"
#include "core/xml/XmlDocument.h"
#include "support/FakeUi.h"
#include "support/TestEnv.h"

namespace {

// Messages are compared whole against these two texts. Load() passes a default TProjectLoadTexts,
// so they must match its defaults; the readers called directly get kCannotOpen as an argument
// instead.
const QString kCannotOpen = QStringLiteral("Can't open xml file");
const QString kNotAProject = QStringLiteral("This is not a valid project file!");

// Builds one region element. The three values go in with a single arg() call, so a name that
// itself contains "%2" is not substituted again. Nothing is escaped: the id must not contain a
// quote, nor the other two "]]>".
QByteArray Land(const char* id, const QString& name, const QString& search) {
  return QStringLiteral("<land id=\"%1\"><data id=\"name\"><![CDATA[%2]]></data>"
                        "<data id=\"googlemapsearch\"><![CDATA[%3]]></data></land>")
      .arg(QLatin1String(id), name, search)
      .toUtf8();
}

// A null geo means "use the complete default block", while an empty one, passed as "", leaves
// geoinfo out altogether. QByteArray tells the two apart with isNull(), so replacing that test by
// isEmpty() would quietly give the tests without geoinfo a full set of bounds.
QByteArray MapXml(const QByteArray& id = "worldcountries", const QByteArray& geo = QByteArray(),
                  const QByteArray& lands = QByteArray()) {
  const QByteArray geoinfo = geo.isNull() ? QByteArray(
                                                "<geoinfo><isgeosupport>yes</isgeosupport><isoutbound>yes</isoutbound>"
                                                "<tllong>-169.5</tllong><tllat>83.625</tllat><brlong>190.25</brlong>"
                                                "<brlat>-58.5</brlat></geoinfo>")
                                          : geo;
  return "<mapdata><info><id>" + id + "</id><title><![CDATA[World Countries]]></title><width>800</width>"
         "<height>386</height></info>" + geoinfo +
         "<default><module id=\"standard\" src=\"modules/standard.swf\"/></default>" + lands + "</mapdata>";
}

// The root attributes are inserted exactly as given, spacing included, which lets a test notice
// whether the file was written again. Passing "" as configs gives a module without any settings.
QByteArray ProjectXml(const QByteArray& rootAttrs = "src=\"map.swf\" type=\"standard\"",
                      const QByteArray& configs = "<config id=\"bgcolor\" value=\"123456\"/>") {
  return "<zariroviz " + rootAttrs + ">\r\n\t<module id=\"standard\" src=\"modules/standard.swf\">" + configs +
         "</module>\r\n</zariroviz>";
}

// googletest makes a new fixture for each test, so state and doc start out fresh there. Within one
// test they are kept between loads, and several tests rely on this to see which values a later
// load replaces and which it leaves alone.
class ProjectLoader : public testing::Test {
 protected:
  void SetUp() override {
    FakeUi::Instance().Reset();
    // The files lie at the same paths for every test, so leftovers of the previous one are deleted
    // before the project folder is made again.
    QDir(WorkDir).removeRecursively();
    QDir().mkpath(WorkProjectDir);
    projectPath = WorkProjectDir + QStringLiteral("project.xml");
    state.ProjectXmlPath = projectPath;
    state.MapXmlPath = WorkProjectDir + QStringLiteral("map.xml");
  }
  // Writes the project, the map file and a map.swf beside them. A null map skips the writing of
  // map.xml but does not delete one that is already there. The ASSERT macros return from this
  // method only, so after a failed write the calling test still goes on.
  void Put(const QByteArray& project, const QByteArray& map = MapXml()) {
    ASSERT_TRUE(testenv::WriteBytes(projectPath, project));
    if (!map.isNull()) {
      ASSERT_TRUE(testenv::WriteBytes(WorkProjectDir + QStringLiteral("map.xml"), map));
    }
    {
      ASSERT_TRUE(testenv::WriteBytes(WorkProjectDir + QStringLiteral("map.swf"), "movie"));
    }
  }
  // The locale decides how the regions are sorted, so it is set to US English here instead of
  // following the machine that runs the tests. The other arguments are defaults, apart from the
  // state, document and path that the test shares with the load.
  TProjectLoad Load(const QLocale& locale = QLocale(QLocale::English, QLocale::UnitedStates)) {
    return LoadProjectIntoEditor(state, doc, projectPath, TModuleRecords(), TProjectLoadTexts(), locale);
  }
  // The list grows over all loads since the last FakeUi Reset(), so a test that expects exactly
  // one message from each of several loads has to reset in between.
  QStringList Messages() const { return FakeUi::Instance().MessageTexts(); }

  TMainState state;
  TXmlDocument doc;
  QString projectPath;
};

TEST_F(ProjectLoader, ReadsTheProjectAndItsMap) {
  // The regions stand in the file in the order zebra, Äpfel, apple, Banana, so a list left in file
  // order would not pass the checks at the end.
  const QByteArray lands = Land("ZB", QStringLiteral("zebra"), QStringLiteral("Zebra land")) +
                           Land("AE", QString::fromUtf8("Äpfel"), QStringLiteral("Apple valley")) +
                           Land("AP", QStringLiteral("apple"), QStringLiteral("apple")) +
                           Land("BA", QStringLiteral("Banana"), QStringLiteral("Banana republic"));
  Put(ProjectXml(), MapXml("worldcountries", QByteArray(), lands));
  // Both values are set to the opposite of what is expected afterwards, so the checks below prove
  // that the load itself cleared the flag and filled in the path.
  state.EditPending = true;
  state.MapXmlPath.clear();

  const TProjectLoad load = Load();
  EXPECT_TRUE(load.Ok());
  EXPECT_TRUE(Messages().isEmpty()) << Messages().join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(state.MapId, QStringLiteral("worldcountries"));
  EXPECT_EQ(state.MapFileName, QStringLiteral("map.swf"));
  EXPECT_TRUE(load.MapFound);
  EXPECT_EQ(state.MapXmlPath, WorkProjectDir + QStringLiteral("map.xml"));
  EXPECT_EQ(state.ModuleSrc, QStringLiteral("modules/standard.swf"));
  EXPECT_EQ(load.MapTitle, QStringLiteral("World Countries"));
  EXPECT_EQ(load.MapIdLabel, QStringLiteral("worldcountries"));
  EXPECT_EQ(state.MapWidth, QStringLiteral("800"));
  EXPECT_EQ(state.MapHeight, QStringLiteral("386"));
  EXPECT_DOUBLE_EQ(state.TopLeftLong, -169.5);
  EXPECT_DOUBLE_EQ(state.TopLeftLat, 83.625);
  EXPECT_DOUBLE_EQ(state.BottomRightLong, 190.25);
  EXPECT_DOUBLE_EQ(state.BottomRightLat, -58.5);
  EXPECT_TRUE(state.IsGeoSupport);
  EXPECT_TRUE(state.IsOutbound);
  EXPECT_TRUE(state.XmlLoaded);
  EXPECT_FALSE(state.EditPending);
  EXPECT_FALSE(state.Loading);
  // Has to be an ASSERT, as the next line dereferences Module.
  ASSERT_TRUE(load.Module);
  EXPECT_EQ(load.Module->Options.BgColor, QStringLiteral("123456"));

  // Sorted by the language's rules, letter case ignored: not by code point,
  // which would put "Banana" first and "Äpfel" last.
  ASSERT_TRUE(load.RegionsRead);
  QStringList names, ids, searches;
  for (const TRegionListItem& r : load.Regions) {
    names << r.Name;
    ids << r.Id;
    searches << r.SearchText;
  }
  // "Äpfel" precedes "apple" because Ä sorts as an a here, the p is equal, and f comes before the
  // second p. The ids and search texts are compared in the same order to show that they moved
  // along with their names.
  EXPECT_EQ(names, (QStringList{QString::fromUtf8("Äpfel"), "apple", "Banana", "zebra"}));
  EXPECT_EQ(ids, (QStringList{"AE", "AP", "BA", "ZB"}));
  EXPECT_EQ(searches, (QStringList{"Apple valley", "apple", "Banana republic", "Zebra land"}));
}

// The type attribute follows from the map id, whatever the root said before: "custom" gives custom
// and "worldcountries" gives standard, both for an absent type and for a wrong one.
TEST_F(ProjectLoader, TheMapTypeIsFixedAndSavedBeforeTheSettingsAreRead) {
  struct Case {
    QByteArray mapId;
    QByteArray rootAttrs;
    const char* type;
  };
  const Case cases[] = {
      {"worldcountries", "src=\"map.swf\"", "standard"},
      {"worldcountries", "src=\"map.swf\" type=\"custom\"", "standard"},
      {"custom", "src=\"custom.png\" type=\"standard\"", "custom"},
      {"custom", "src=\"custom.png\"", "custom"},
  };
  for (const Case& c : cases) {
    Put(ProjectXml(c.rootAttrs), MapXml(c.mapId, ""));
    const TProjectLoad load = Load();
    EXPECT_TRUE(load.Ok()) << c.rootAttrs.constData();
    // A separate document reads the file back, so the check sees what was saved to disk and not
    // just what the shared doc holds in memory.
    TXmlDocument saved;
    ASSERT_TRUE(saved.Load(projectPath));
    EXPECT_EQ(XmlAttr(saved.Root(), "type"), QLatin1String(c.type)) << c.rootAttrs.constData();
    // Cuts the source out of the attribute text: src=" takes 5 characters, so for map.swf the
    // closing quote is at 12 and 12 - 5 = 7 characters are taken. This needs src to be the first
    // attribute in every case.
    EXPECT_EQ(XmlAttr(saved.Root(), "src"), QString::fromUtf8(c.rootAttrs.mid(5, c.rootAttrs.indexOf('"', 5) - 5)));
  }
  // A custom map's file is the picture that the root names.
  EXPECT_EQ(state.MapFileName, QStringLiteral("custom.png"));
  // Covers all four loads, as nothing resets the messages in the loop. None of these maps has a
  // geoinfo element, so leaving out the whole block is not reported as a gap.
  EXPECT_TRUE(Messages().isEmpty()) << Messages().join(QLatin1Char('|')).toStdString();
}

TEST_F(ProjectLoader, AProjectWithTheRightTypeIsNotRewritten) {
  // The three spaces between the attributes would not normally survive writing the parsed document
  // back, so comparing the bytes reveals even a save that changes no value.
  const QByteArray text = ProjectXml("src=\"map.swf\"   type=\"standard\"");
  Put(text);
  EXPECT_TRUE(Load().Ok());
  EXPECT_EQ(testenv::ReadBytes(projectPath), text);
}

// A well-formed file with a foreign root is told apart from an unreadable one by its own status
// and message. The pending edit stays set, since no project has taken the place of the current
// one, but Loading is cleared on this way out too.
TEST_F(ProjectLoader, AWrongRootIsRefusedWithoutChangingTheDocument) {
  const QByteArray text = "<mapdata><info/></mapdata>";
  Put(text);
  state.EditPending = true;
  const TProjectLoad load = Load();
  EXPECT_EQ(load.Status, TProjectLoadStatus::NotAProject);
  EXPECT_EQ(Messages(), QStringList{kNotAProject});
  EXPECT_EQ(testenv::ReadBytes(projectPath), text);
  EXPECT_FALSE(load.Module);
  EXPECT_FALSE(load.RegionsRead);
  EXPECT_FALSE(state.Loading);
  EXPECT_TRUE(state.EditPending);
}

TEST_F(ProjectLoader, AnUnloadableDocumentIsReportedOnce) {
  // Two ways to fail in parsing: a root element that is never closed, and a file without any
  // content.
  for (const QByteArray& text : {QByteArray("<zariroviz src=\"map.swf\">"), QByteArray("")}) {
    FakeUi::Instance().Reset();
    Put(text);
    const TProjectLoad load = Load();
    EXPECT_EQ(load.Status, TProjectLoadStatus::CannotOpenProject);
    EXPECT_EQ(Messages(), QStringList{kCannotOpen});
    EXPECT_FALSE(state.XmlLoaded);
    EXPECT_FALSE(state.Loading);
    // What was read before the document stays read.
    EXPECT_EQ(state.MapId, QStringLiteral("worldcountries"));
    EXPECT_TRUE(load.MapFound);
    EXPECT_EQ(load.MapTitle, QStringLiteral("World Countries"));
  }
}

// The scope puts back the value it found instead of simply writing false; otherwise the end of a
// nested load would clear the flag while the outer load is still running.
TEST(LoadingScope, EveryWayOutClearsLoading) {
  TMainState state;
  {
    const TLoadingScope scope(state);
    EXPECT_TRUE(state.Loading);
    {
      const TLoadingScope inner(state);
      EXPECT_TRUE(state.Loading);
    }
    EXPECT_TRUE(state.Loading);  // the outer load goes on
  }
  EXPECT_FALSE(state.Loading);
  // The exception is caught inside the test because only then is the stack sure to be unwound and
  // the destructor of the scope run.
  try {
    const TLoadingScope scope(state);
    throw 1;
  } catch (int) {
  }
  EXPECT_FALSE(state.Loading);
}

// An absent map file still yields a region list that counts as read, only empty. RegionsRead
// therefore separates this case from a refused project, where the regions were not read at all.
TEST_F(ProjectLoader, MissingMapFileBesideTheProjectIsReportedOnce) {
  Put(ProjectXml(), QByteArray());
  QFile::remove(WorkProjectDir + QStringLiteral("map.xml"));
  const TProjectLoad load = Load();
  EXPECT_EQ(load.Status, TProjectLoadStatus::CannotOpenMap);
  EXPECT_EQ(Messages(), QStringList{kCannotOpen});
  EXPECT_TRUE(state.MapId.isEmpty());
  EXPECT_TRUE(load.RegionsRead);
  EXPECT_TRUE(load.Regions.empty());
  EXPECT_FALSE(state.Loading);
  EXPECT_FALSE(state.EditPending);
}

TEST_F(ProjectLoader, GapsInTheMapFileGiveEmptyValuesAndOneMessage) {
  // Each bound fails in its own way: "west" is no number, "1,5" has a comma, brlong is empty and
  // brlat is absent. All four must come out as 0. Title, width, height and isoutbound are absent
  // as well, yet everything is gathered into a single warning.
  const QByteArray map =
      "<mapdata><info><id>worldcountries</id></info>"
      "<geoinfo><isgeosupport>no</isgeosupport><tllong>west</tllong><tllat>1,5</tllat><brlong/></geoinfo>"
      "<land id=\"A\"><data id=\"name\"/></land><land id=\"B\"/><land><data id=\"name\">x</data></land></mapdata>";
  Put(ProjectXml(), map);
  // Values as if from an earlier map, to show that a gap overwrites them instead of letting them
  // show through.
  state.MapWidth = QStringLiteral("old");
  state.TopLeftLong = 7;
  const TProjectLoad load = Load();
  EXPECT_TRUE(load.Ok());
  ASSERT_EQ(Messages().size(), 1) << Messages().join(QLatin1Char('|')).toStdString();
  EXPECT_TRUE(Messages().first().startsWith(TProjectLoadTexts().MapFileIncomplete));
  EXPECT_EQ(FakeUi::Instance().messages.first().type, TMsgDlgType::mtWarning);
  EXPECT_TRUE(state.MapWidth.isEmpty());
  EXPECT_TRUE(state.MapHeight.isEmpty());
  for (double bound : {state.TopLeftLong, state.TopLeftLat, state.BottomRightLong, state.BottomRightLat})
    EXPECT_EQ(bound, 0.0);
  EXPECT_FALSE(state.IsOutbound);
  EXPECT_TRUE(state.IsGeoSupport);  // from the map id
  // MapTitle does hold a value, an empty text, so an absent title is handed on as an empty one and
  // not as "no title read".
  EXPECT_TRUE(load.MapTitle->isEmpty());
  ASSERT_EQ(load.Regions.size(), 2u);  // a land without id is left out
  // Regions A and B both have no name text, so this holds whichever of them is sorted first.
  EXPECT_TRUE(load.Regions[0].Name.isEmpty());
  EXPECT_FALSE(state.Loading);
}

TEST_F(ProjectLoader, WithoutGeoInfoTheBoundsAreZeroAndGeoSupportFollowsTheMapId) {
  // The first id shows that a suffix after "worldcountries" still gives geo support; the second
  // has neither the id nor a geoinfo element to grant it.
  for (const QByteArray& id : {QByteArray("worldcountries_v3"), QByteArray("usa")}) {
    Put(ProjectXml(), MapXml(id, ""));
    state.TopLeftLat = 3;
    state.IsOutbound = true;
    EXPECT_TRUE(Load().Ok());
    EXPECT_EQ(state.TopLeftLat, 0.0);
    EXPECT_FALSE(state.IsOutbound);
    EXPECT_EQ(state.IsGeoSupport, id != "usa") << id.constData();
  }
  // "no" keeps what the map id decided.
  Put(ProjectXml(), MapXml("worldcountries", "<geoinfo><isgeosupport>no</isgeosupport><isoutbound>no</isoutbound>"
                                             "<tllong>1</tllong><tllat>2</tllat><brlong>3</brlong><brlat>4</brlat></geoinfo>"));
  EXPECT_TRUE(Load().Ok());
  EXPECT_TRUE(state.IsGeoSupport);
}

TEST_F(ProjectLoader, BoundsReadWithPointsUnderAGermanLocale) {
  // The numbers are chosen to go wrong under German rules, where the point groups thousands:
  // "-124.733" could be read as -124733 and "49.384" as 49384. A C function that follows the
  // locale would stop at the point and give -124.
  Put(ProjectXml(), MapXml("usa", "<geoinfo><isgeosupport>yes</isgeosupport><isoutbound>no</isoutbound>"
                                  "<tllong>-124.733</tllong><tllat>49.384</tllat><brlong>-66.95</brlong>"
                                  "<brlat>1234.5</brlat></geoinfo>"));
  const QLocale saved;
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  // Copied into a string because a later setlocale call may overwrite the text behind the returned
  // pointer. Passing nullptr only asks for the current setting.
  const std::string oldNumeric = std::setlocale(LC_NUMERIC, nullptr);
  // Returns null and changes nothing where the locale is not installed. The test then still runs,
  // with German as Qt's default only.
  const bool cGerman = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
  const TProjectLoad load = Load(QLocale());
  // Both locales are process-wide, so they are put back right after the load, before any check
  // runs and before other tests could be affected.
  std::setlocale(LC_NUMERIC, oldNumeric.c_str());
  QLocale::setDefault(saved);

  if (!cGerman) std::printf("note: de_DE.UTF-8 is not installed; only the Qt default locale was German\n");
  EXPECT_TRUE(load.Ok());
  EXPECT_TRUE(Messages().isEmpty()) << Messages().join(QLatin1Char('|')).toStdString();
  EXPECT_DOUBLE_EQ(state.TopLeftLong, -124.733);
  EXPECT_DOUBLE_EQ(state.TopLeftLat, 49.384);
  EXPECT_DOUBLE_EQ(state.BottomRightLong, -66.95);
  EXPECT_DOUBLE_EQ(state.BottomRightLat, 1234.5);
}

TEST_F(ProjectLoader, AMapSourceOutsideTheWorkFolderCountsAsMissing) {
  // The outside files really exist, and the map there has an id of its own. The map thus counts as
  // missing because of where it lies, and reading the wrong map file would show up in MapId.
  const QString outside = testenv::MakeDir(QStringLiteral("elsewhere"));
  ASSERT_TRUE(testenv::WriteBytes(outside + QStringLiteral("/map.swf"), "movie"));
  ASSERT_TRUE(testenv::WriteBytes(outside + QStringLiteral("/map.xml"), MapXml("foreign")));
  // Marker values: when the map is not found, the load must leave the earlier path and module
  // source as they were. They are set once, so they have to survive all four sources of the loop.
  const QString before = state.MapXmlPath = QStringLiteral("/kept/map.xml");
  state.ModuleSrc = QStringLiteral("kept");
  // The same file reached by a relative path, with either separator.
  const QString relative = QDir(WorkProjectDir).relativeFilePath(outside + QStringLiteral("/map.swf"));
  ASSERT_TRUE(relative.startsWith(QLatin1String("../")));
  // Makes sure that the relative path truly leads to the outside file; otherwise the case would
  // pass merely because nothing is there.
  ASSERT_TRUE(QFileInfo::exists(WorkProjectDir + relative));
  QString backslashed = relative;
  backslashed.replace(QLatin1Char('/'), QLatin1Char('\\'));
  for (const QString& src : QStringList{outside + QStringLiteral("/map.swf"), relative, backslashed,
                                        QStringLiteral("missing/map.swf")}) {
    Put(ProjectXml("src=\"" + src.toUtf8() + "\""));
    const TProjectLoad load = Load();
    EXPECT_FALSE(load.MapFound) << src.toStdString();
    EXPECT_EQ(state.MapXmlPath, before) << src.toStdString();
    EXPECT_EQ(state.ModuleSrc, QStringLiteral("kept"));
    EXPECT_EQ(state.MapId, QStringLiteral("worldcountries"));  // beside the project, never the outside one
  }
}

TEST_F(ProjectLoader, ACustomPictureNameLeavingTheProjectIsDropped) {
  // The map file itself is complete apart from geoinfo, whose absence gives no message, so the one
  // message counted below comes from the dropped picture name.
  Put(ProjectXml("src=\"../../secret.png\""), MapXml("custom", ""));
  const TProjectLoad load = Load();
  EXPECT_TRUE(state.MapFileName.isEmpty());
  EXPECT_FALSE(load.MapFound);
  EXPECT_EQ(Messages().size(), 1);  // reported with the map file's gaps
}

// An absolute path is kept only if the file exists; anything else is appended to the base as text,
// with backslashes turned into slashes. That is why "/no/such/map.swf" ends up with a double slash
// after the base, a path with a drive letter lands behind it too, and an empty path gives the base
// itself.
TEST(ResolveProjectPath, AbsoluteExistingFilesStayOthersGoBehindTheBase) {
  const QString base = QStringLiteral("/work/olvanta/");
  const QString existing = testenv::MakeDir(QStringLiteral("resolve")) + QStringLiteral("/map.swf");
  ASSERT_TRUE(testenv::WriteBytes(existing, "x"));
  const struct {
    QString path;
    QString expected;
  } cases[] = {
      {QStringLiteral("map.swf"), base + QStringLiteral("map.swf")},
      {QStringLiteral("maps/world/map.swf"), base + QStringLiteral("maps/world/map.swf")},
      {QStringLiteral("maps\\world\\map.swf"), base + QStringLiteral("maps/world/map.swf")},
      {existing, existing},
      {QStringLiteral("/no/such/map.swf"), base + QStringLiteral("/no/such/map.swf")},
      {QStringLiteral("C:\\maps\\map.swf"), base + QStringLiteral("C:/maps/map.swf")},
      {QString(), base},
  };
  for (const auto& c : cases) EXPECT_EQ(ResolveProjectPath(c.path, base), c.expected) << c.path.toStdString();
}

TEST(PathToFileUrl, LocalPathsBecomeFileUrls) {
  EXPECT_EQ(PathToFileUrl(QStringLiteral("/home/u/work/olvanta.htm")), QStringLiteral("file:///home/u/work/olvanta.htm"));
  // The # has to become %23, as a bare one would start the fragment and cut the file name short.
  // The space is expected to stay as it is.
  EXPECT_EQ(PathToFileUrl(QStringLiteral("/a b/c#d.htm")), QStringLiteral("file:///a b/c%23d.htm"));
}

TEST_F(ProjectLoader, PublishSizeIsFullWhereTheRootHasNone) {
  Put(ProjectXml("src=\"map.swf\" width=\"640\""));
  QString width, height;
  ASSERT_TRUE(ReadPublishSizeFile(state, doc, projectPath, width, height, kCannotOpen));
  EXPECT_EQ(width, QStringLiteral("640"));
  EXPECT_EQ(height, QStringLiteral("100%"));

  // An unparsable file makes the call return false and leave the caller's width alone, so an
  // earlier value is not lost through a failed read.
  Put("<zariroviz");
  width = QStringLiteral("kept");
  EXPECT_FALSE(ReadPublishSizeFile(state, doc, projectPath, width, height, kCannotOpen));
  EXPECT_EQ(width, QStringLiteral("kept"));
  EXPECT_EQ(Messages(), QStringList{kCannotOpen});
}

TEST_F(ProjectLoader, RegionSettingsTellWhichValuesTheRegionHas) {
  // The regions are put in front of the closing root tag, which the replacement text therefore has
  // to repeat at its end. They use every form the reader must know: text content, a value
  // attribute, and a dataset element of its own.
  Put(ProjectXml("src=\"map.swf\"", "") .replace("</zariroviz>",
      "<land id=\"FR\"><data id=\"name\"><![CDATA[France]]></data><data id=\"url\"><![CDATA[http://fr]]></data>"
      "<data id=\"color\" value=\"112233\"/><data id=\"colorover\" value=\"445566\"/>"
      "<data id=\"urltarget\"><![CDATA[frame1]]></data><dataset value=\"2.5\"/><data id=\"group\" value=\"3\"/></land>"
      "<land id=\"ES\"><data id=\"name\"><![CDATA[Spain]]></data></land></zariroviz>"));
  state.EditPending = true;
  const auto france = ReadLandSettings(state, doc, projectPath, QStringLiteral("FR"), kCannotOpen);
  ASSERT_TRUE(france);
  EXPECT_FALSE(state.EditPending);
  // The values are listed in the order of the TLandData fields, so reordering that struct breaks
  // this comparison.
  EXPECT_EQ(france->Data, (TLandData{"FR", "France", "http://fr", "112233", "445566", "frame1", "2.5", "3"}));
  EXPECT_TRUE(france->HasDataSet);
  EXPECT_TRUE(france->HasGroup);

  const auto spain = ReadLandSettings(state, doc, projectPath, QStringLiteral("ES"), kCannotOpen);
  ASSERT_TRUE(spain);
  EXPECT_EQ(spain->Data.Name, QStringLiteral("Spain"));
  // The two flags separate "this region has no such element" from an element that is there, which
  // the Data texts alone would not tell.
  EXPECT_FALSE(spain->HasDataSet);
  EXPECT_FALSE(spain->HasGroup);

  // An id that the project does not contain is no failure: the result is present, carries the id
  // asked for and is otherwise empty, and no message appears. Only an unreadable document gives no
  // result, as the end of the test shows.
  const auto missing = ReadLandSettings(state, doc, projectPath, QStringLiteral("XX"), kCannotOpen);
  ASSERT_TRUE(missing);
  TLandData empty;
  empty.Id = QStringLiteral("XX");
  EXPECT_EQ(missing->Data, empty);
  EXPECT_TRUE(Messages().isEmpty());

  QFile::remove(projectPath);
  state.EditPending = true;
  EXPECT_FALSE(ReadLandSettings(state, doc, projectPath, QStringLiteral("FR"), kCannotOpen));
  // EditPending is cleared by a successful read only, so a failed one does not discard the mark.
  EXPECT_TRUE(state.EditPending);
  EXPECT_EQ(Messages(), QStringList{kCannotOpen});
}

TEST_F(ProjectLoader, PublishedCopyChangesOnlyExistingSettings) {
  // Each setting starts with the opposite of the value its first call writes, so a call without
  // effect cannot pass.
  const QByteArray configs = "<config id=\"testmode\" value=\"on\"/>"
                             "<config id=\"startupzoom\" value=\"on\" x=\"1\" y=\"2\" zoomlevel=\"3\" preview=\"off\"/>";
  Put(ProjectXml("src=\"map.swf\"", configs));
  // The flag and the stored word run in opposite directions: true writes "off" to testmode, and
  // false writes "on" to the preview attribute of startupzoom. The call with false further down
  // turns testmode back to "on".
  EXPECT_EQ(SetTestModeInFile(state, projectPath, true), TDocStatus::Ok);
  EXPECT_EQ(SetStartupZoomPreviewInFile(state, projectPath, false), TDocStatus::Ok);
  TXmlDocument saved;
  ASSERT_TRUE(saved.Load(projectPath));
  EXPECT_EQ(XmlAttr(saved.Select("/zariroviz/module/config[@id='testmode']"), "value"), QStringLiteral("off"));
  EXPECT_EQ(XmlAttr(saved.Select("/zariroviz/module/config[@id='startupzoom']"), "preview"), QStringLiteral("on"));
  EXPECT_EQ(SetTestModeInFile(state, projectPath, false), TDocStatus::Ok);
  ASSERT_TRUE(saved.Load(projectPath));
  EXPECT_EQ(XmlAttr(saved.Select("/zariroviz/module/config[@id='testmode']"), "value"), QStringLiteral("on"));

  // Without the config elements neither call may add one. Both report Unchanged, and the file has
  // to stay the same byte for byte.
  const QByteArray bare = ProjectXml("src=\"map.swf\"", "");
  Put(bare);
  EXPECT_EQ(SetTestModeInFile(state, projectPath, true), TDocStatus::Unchanged);
  EXPECT_EQ(SetStartupZoomPreviewInFile(state, projectPath, true), TDocStatus::Unchanged);
  EXPECT_EQ(testenv::ReadBytes(projectPath), bare);
  EXPECT_TRUE(Messages().isEmpty());

  EXPECT_EQ(SetTestModeInFile(state, projectPath + QStringLiteral(".missing"), true), TDocStatus::LoadFailed);
  EXPECT_FALSE(state.XmlLoaded);
  EXPECT_EQ(Messages(), QStringList{kCannotOpen});
}

}  // namespace
