/*
 * Checks how a template's map.xml is read into a record, and how names found in templates and
 * projects are turned into file paths. The reading tests share one complete document, kWorld; most
 * write it to disk, often with one piece replaced, load it and compare the record's fields, its
 * status and its list of problems. A problem is reported without failing the load, while an
 * unreadable file or a wrong root element gives a status other than Ok. The path tests first
 * choose a program folder and then expect either a path inside the proper folder or an empty
 * string. The last test runs both halves together over the shipped templates.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLocale>

#include <clocale>
#include <string>

#include "core/base/TemplatePaths.h"
#include "core/base/uGlobal.h"
#include "core/templates/MapFile.h"
#include "support/TestEnv.h"

namespace {

// The tests rely on details of this text. The regions are not in name order, Zambia has no colour
// of its own, Albania has only the normal one and Chad only the highlight. Some values are CDATA
// and others plain text, and tllat has spaces around its number. Other tests replace exact pieces
// of it, so a change here must be repeated in their search strings.
const QByteArray kWorld =
    "<mapdata>\r\n"
    "\t<info>\r\n"
    "\t\t<id>worldcountries</id>\r\n"
    "\t\t<title><![CDATA[World Countries]]></title>\r\n"
    "\t\t<description><![CDATA[All countries & territories]]></description>\r\n"
    "\t\t<width>800</width>\r\n"
    "\t\t<height>450</height>\r\n"
    "\t\t<land_text>Country/State</land_text>\r\n"
    "\t</info>\r\n"
    "\t<geoinfo>\r\n"
    "\t\t<isgeosupport>yes</isgeosupport>\r\n"
    "\t\t<isoutbound>no</isoutbound>\r\n"
    "\t\t<tllong>-169.5</tllong>\r\n"
    "\t\t<tllat> 83.625 </tllat>\r\n"
    "\t\t<brlong>190.25</brlong>\r\n"
    "\t\t<brlat>-58.5</brlat>\r\n"
    "\t</geoinfo>\r\n"
    "\t<default>\r\n"
    "\t\t<module id=\"standard\" src=\"modules/standard.swf\">\r\n"
    "\t\t\t<config id=\"titlealign\" value=\"tc\"/>\r\n"
    "\t\t\t<config id=\"title\"><![CDATA[<font face=\"Arial\" size=\"14\" color=\"#333333\"><b>World</b></font>]]></config>\r\n"
    "\t\t\t<config id=\"bgimage\" value=\"files/ocean.jpg\"/>\r\n"
    "\t\t\t<config id=\"zooming\" value=\"on\" orientation=\"1\" bgcolor=\"FFFFFF\"/>\r\n"
    "\t\t</module>\r\n"
    "\t\t<land>\r\n"
    "\t\t\t<data id=\"color\" value=\"A1C4E8\"/>\r\n"
    "\t\t\t<data id=\"colorover\" value=\"3366CC\"/>\r\n"
    "\t\t\t<data id=\"url\"><![CDATA[http://example.org/]]></data>\r\n"
    "\t\t\t<data id=\"urltarget\"><![CDATA[_blank]]></data>\r\n"
    "\t\t</land>\r\n"
    "\t</default>\r\n"
    "\t<land id=\"ZM\">\r\n"
    "\t\t<data id=\"name\"><![CDATA[Zambia]]></data>\r\n"
    "\t\t<data id=\"googlemapsearch\">Zambia Africa</data>\r\n"
    "\t</land>\r\n"
    "\t<land id=\"AL\">\r\n"
    "\t\t<data id=\"googlemapsearch\"><![CDATA[Albania]]></data>\r\n"
    "\t\t<data id=\"name\">Albania</data>\r\n"
    "\t\t<data id=\"color\" value=\"FF0000\"/>\r\n"
    "\t</land>\r\n"
    "\t<land id=\"TD\">\r\n"
    "\t\t<data id=\"name\"><![CDATA[Chad]]></data>\r\n"
    "\t\t<data id=\"googlemapsearch\"><![CDATA[]]></data>\r\n"
    "\t\t<data id=\"colorover\" value=\"00FF00\"/>\r\n"
    "\t</land>\r\n"
    "\t<point id=\"1\" x=\"10.00\" y=\"20.00\" categoryid=\"0\"><data id=\"name\"><![CDATA[Lusaka]]></data></point>\r\n"
    "\t<point id=\"2\" x=\"30.50\" y=\"40.25\" categoryid=\"0\"><data id=\"name\"><![CDATA[Tirana]]></data></point>\r\n"
    "</mapdata>\r\n";

QString WriteMap(const QByteArray& text, const QString& folder = QStringLiteral("tpl")) {
  const QString path = testenv::MakeDir(folder) + QStringLiteral("/map.xml");
  EXPECT_TRUE(testenv::WriteBytes(path, text));
  return path;
}

// kWorld with one piece of text replaced.
QByteArray World(const char* from, const char* to) {
  QByteArray text = kWorld;
  // Without this check a search string that no longer matches would leave the text unchanged, and
  // the caller would test the intact document. The replacement applies to each occurrence, so the
  // string has to be specific enough to match one place.
  EXPECT_TRUE(text.contains(from)) << from;
  return text.replace(from, to);
}

TEST(MapFile, ReadsEveryPartOfATemplate) {
  const TMapFile map = LoadMapFile(WriteMap(kWorld));
  // The remaining checks are pointless on a failed load, so this one ends the test.
  ASSERT_EQ(map.Status, TMapFileStatus::Ok);
  EXPECT_TRUE(map.Problems.isEmpty()) << map.Problems.join(QLatin1Char('\n')).toStdString();

  EXPECT_EQ(map.Id, QStringLiteral("worldcountries"));
  EXPECT_EQ(map.Title, QStringLiteral("World Countries"));
  EXPECT_EQ(map.Description, QStringLiteral("All countries & territories"));
  // Width and height stay text in the record, unlike the coordinates below, which are converted to
  // double.
  EXPECT_EQ(map.Width, QStringLiteral("800"));
  EXPECT_EQ(map.Height, QStringLiteral("450"));
  EXPECT_EQ(map.LandText, QStringLiteral("Country/State"));
  EXPECT_FALSE(map.IsCustom());

  EXPECT_TRUE(map.HasGeoInfo);
  EXPECT_TRUE(map.IsGeoSupport);
  EXPECT_FALSE(map.IsOutbound);
  EXPECT_DOUBLE_EQ(map.TopLeftLong, -169.5);
  // The file has spaces around this number; they are ignored and do not count as a problem.
  EXPECT_DOUBLE_EQ(map.TopLeftLat, 83.625);
  EXPECT_DOUBLE_EQ(map.BottomRightLong, 190.25);
  EXPECT_DOUBLE_EQ(map.BottomRightLat, -58.5);

  EXPECT_EQ(map.ModuleSrc, QStringLiteral("modules/standard.swf"));
  ASSERT_TRUE(map.Module);
  EXPECT_EQ(XmlAttr(map.Module, "id"), QStringLiteral("standard"));
  ASSERT_EQ(map.Configs.size(), 4u);
  EXPECT_EQ(map.Configs[0].Id, QStringLiteral("titlealign"));
  // The markup inside the CDATA section comes back as plain text with its tags and quotes, not as
  // child elements.
  EXPECT_EQ(map.Configs[1].Text,
            QStringLiteral("<font face=\"Arial\" size=\"14\" color=\"#333333\"><b>World</b></font>"));
  // Config looks an entry up by id and gives a null pointer when there is none, as for heatmap
  // below, so the result is checked before use.
  const TMapConfig* zoom = map.Config(QStringLiteral("zooming"));
  ASSERT_NE(zoom, nullptr);
  ASSERT_EQ(zoom->Attrs.size(), 4u);  // id first, then in document order
  EXPECT_EQ(zoom->Attrs[1].first, QStringLiteral("value"));
  EXPECT_EQ(zoom->Attrs[2], std::make_pair(QStringLiteral("orientation"), QStringLiteral("1")));
  // An attribute that is absent reads as empty text, whereas a whole config that is absent gives a
  // null pointer. Comparing with QString() does not tell null from empty, because Qt treats the
  // two as equal.
  EXPECT_EQ(zoom->Attr(QStringLiteral("symbolcolor")), QString());
  EXPECT_EQ(map.Config(QStringLiteral("heatmap")), nullptr);
  // The picture's name comes from the value attribute of the config whose id is bgimage.
  EXPECT_EQ(map.BgImage(), QStringLiteral("files/ocean.jpg"));

  EXPECT_TRUE(map.LandDefaults.Present);
  EXPECT_EQ(map.LandDefaults.Color, QStringLiteral("A1C4E8"));
  EXPECT_EQ(map.LandDefaults.ColorOver, QStringLiteral("3366CC"));
  EXPECT_EQ(map.LandDefaults.Url, QStringLiteral("http://example.org/"));
  EXPECT_EQ(map.LandDefaults.UrlTarget, QStringLiteral("_blank"));

  // Regions stay in document order; sorting by name is the region list's business.
  ASSERT_EQ(map.Regions.size(), 3u);
  const TMapRegion& zm = map.Regions[0];
  EXPECT_EQ(zm.Id, QStringLiteral("ZM"));
  EXPECT_EQ(zm.Name, QStringLiteral("Zambia"));
  EXPECT_EQ(zm.SearchText, QStringLiteral("Zambia Africa"));
  // The flags tell whether the region has a colour of its own. The default is not copied into the
  // region; RegionColor and RegionColorOver supply it when asked.
  EXPECT_FALSE(zm.HasColor);
  EXPECT_FALSE(zm.HasColorOver);
  const TMapRegion& al = map.Regions[1];
  EXPECT_EQ(al.Name, QStringLiteral("Albania"));
  EXPECT_EQ(al.SearchText, QStringLiteral("Albania"));
  EXPECT_TRUE(al.HasColor);
  EXPECT_EQ(al.Color, QStringLiteral("FF0000"));
  EXPECT_FALSE(al.HasColorOver);
  const TMapRegion& td = map.Regions[2];
  // Chad's search element is there but empty. That reads as empty text and is no problem, as the
  // empty problem list above shows; leaving the element out would be reported.
  EXPECT_EQ(td.SearchText, QString());
  EXPECT_FALSE(td.HasColor);
  EXPECT_TRUE(td.HasColorOver);
  EXPECT_EQ(td.ColorOver, QStringLiteral("00FF00"));

  ASSERT_EQ(map.Points.size(), 2u);
  EXPECT_EQ(XmlAttr(map.Points[0], "id"), QStringLiteral("1"));
  // Points are kept as XML nodes, so their attributes are still the file's text: 30.50 keeps its
  // final zero.
  EXPECT_EQ(XmlAttr(map.Points[1], "x"), QStringLiteral("30.50"));
  EXPECT_EQ(XmlText(FindChild(map.Points[1], "data", "id", QStringLiteral("name"))), QStringLiteral("Tirana"));
}

// Each of the two colours falls back separately. Albania gives its own FF0000 as the normal colour
// but the default 3366CC as the highlight, and Chad the reverse: A1C4E8 and its own 00FF00.
TEST(MapFile, RegionsWithoutOwnColoursTakeTheDefaults) {
  const TMapFile map = LoadMapFile(WriteMap(kWorld));
  ASSERT_EQ(map.Regions.size(), 3u);
  const struct {
    size_t region;
    const char* color;
    const char* over;
  } cases[] = {
      {0, "A1C4E8", "3366CC"},  // Zambia: no own colours
      {1, "FF0000", "3366CC"},  // Albania: own normal colour
      {2, "A1C4E8", "00FF00"},  // Chad: own highlight colour
  };
  for (const auto& c : cases) {
    EXPECT_EQ(map.RegionColor(map.Regions[c.region]), QLatin1String(c.color)) << c.region;
    EXPECT_EQ(map.RegionColorOver(map.Regions[c.region]), QLatin1String(c.over)) << c.region;
  }
  QByteArray plain = kWorld;
  // These replacements do not pass through World and so have no check that the text was found. A
  // miss still shows below, because Albania would go on giving FF0000 or Chad 00FF00.
  plain.replace("<data id=\"color\" value=\"FF0000\"/>", "").replace("<data id=\"colorover\" value=\"00FF00\"/>", "");
  const TMapFile noOwn = LoadMapFile(WriteMap(plain));
  for (const TMapRegion& r : noOwn.Regions) {
    EXPECT_EQ(noOwn.RegionColor(r), QStringLiteral("A1C4E8")) << r.Id.toStdString();
    EXPECT_EQ(noOwn.RegionColorOver(r), QStringLiteral("3366CC")) << r.Id.toStdString();
  }
  // An ordinary template's map is a movie; the custom template further down gives custom.jpg
  // instead.
  EXPECT_EQ(map.MapFileName(), QStringLiteral("map.swf"));
}

// pugixml nodes are handles into a document and do not own it. The original record is destroyed at
// the end of the inner block, so the copy's nodes can be read only if the copy also keeps the
// document alive.
TEST(MapFile, NodesStayValidInCopiesOfTheRecord) {
  TMapFile copy;
  {
    const TMapFile map = LoadMapFile(WriteMap(kWorld));
    copy = map;
  }
  ASSERT_EQ(copy.Points.size(), 2u);
  EXPECT_EQ(XmlAttr(copy.Points[0], "y"), QStringLiteral("20.00"));
  EXPECT_EQ(XmlAttr(copy.Module, "src"), QStringLiteral("modules/standard.swf"));
}

// Text that cannot be parsed counts as CannotOpen, just like a missing file. NotMapFile is for
// well-formed XML with another root element, and the root's name is compared with its letter case,
// so MapData is refused.
TEST(MapFile, FilesThatAreNotMapFiles) {
  const struct {
    const char* name;
    QByteArray text;  // null: no file at all
    TMapFileStatus status;
  } cases[] = {
      {"missing", QByteArray(), TMapFileStatus::CannotOpen},
      {"empty", QByteArray(""), TMapFileStatus::CannotOpen},
      {"malformed", QByteArray("<mapdata><info>"), TMapFileStatus::CannotOpen},
      {"project document", QByteArray("<zariroviz src=\"map.swf\"/>"), TMapFileStatus::NotMapFile},
      {"letter case", QByteArray("<MapData><info><id>x</id></info></MapData>"), TMapFileStatus::NotMapFile},
  };
  for (const auto& c : cases) {
    const QString dir = testenv::MakeDir(QStringLiteral("notmap"));
    const QString path = dir + QStringLiteral("/map.xml");
    // QByteArray("") is empty but not null, so the "empty" row writes a file of zero bytes and
    // only the "missing" row writes none. That row stands first, before another has written a
    // map.xml under this folder name.
    if (!c.text.isNull()) {
      ASSERT_TRUE(testenv::WriteBytes(path, c.text));
    }
    const TMapFile map = LoadMapFile(path);
    EXPECT_EQ(map.Status, c.status) << c.name;
    EXPECT_FALSE(map.Loaded()) << c.name;
    // The "letter case" row does contain an id, x. It must not appear in the record, because
    // nothing is taken from a document with the wrong root.
    EXPECT_TRUE(map.Id.isEmpty()) << c.name;
    EXPECT_TRUE(map.Regions.empty()) << c.name;
    EXPECT_FALSE(map.Module) << c.name;
  }
}

// Every gap reads as empty text or 0 and is reported; the rest still reads.
TEST(MapFile, MissingChildrenAndBadNumbersReadAsEmptyAndAreReported) {
  // Each row damages one place in kWorld: from is the exact text to find and to is what takes its
  // place.
  const struct {
    const char* name;
    const char* from;
    const char* to;
  } cases[] = {
      {"no title", "<title><![CDATA[World Countries]]></title>", ""},
      {"no id", "<id>worldcountries</id>", ""},
      {"no width", "<width>800</width>", ""},
      {"width not a number", "<width>800</width>", "<width>wide</width>"},
      {"height negative", "<height>450</height>", "<height>-450</height>"},
      {"tllong not a number", "<tllong>-169.5</tllong>", "<tllong>west</tllong>"},
      {"tllat empty", "<tllat> 83.625 </tllat>", "<tllat></tllat>"},
      {"brlong with decimal comma", "<brlong>190.25</brlong>", "<brlong>190,25</brlong>"},
      {"brlat infinite", "<brlat>-58.5</brlat>", "<brlat>-inf</brlat>"},
      {"brlat nan", "<brlat>-58.5</brlat>", "<brlat>nan</brlat>"},
      {"brlat missing", "<brlat>-58.5</brlat>", ""},
      {"isoutbound missing", "<isoutbound>no</isoutbound>", ""},
      {"region without name", "<data id=\"name\">Albania</data>", ""},
      {"region without search words", "<data id=\"googlemapsearch\">Zambia Africa</data>", ""},
      {"region without id", "<land id=\"TD\">", "<land>"},
      {"module src outside Modules", "src=\"modules/standard.swf\"", "src=\"../../etc/passwd.swf\""},
      {"map id that is a path", "<id>worldcountries</id>", "<id>../worldcountries</id>"},
  };
  for (const auto& c : cases) {
    const TMapFile map = LoadMapFile(WriteMap(World(c.from, c.to)));
    // A problem does not make the load fail: the record counts as loaded and carries the report
    // beside its data.
    ASSERT_TRUE(map.Loaded()) << c.name;
    EXPECT_TRUE(map.HasProblems()) << c.name;
    // Whatever is missing, the rest of the file is read.
    EXPECT_EQ(map.Points.size(), 2u) << c.name;
    EXPECT_EQ(map.LandDefaults.Color, QStringLiteral("A1C4E8")) << c.name;
  }

  // Repeats some of the rows above to look at the value that the damaged field receives, which the
  // loop does not check.
  const auto load = [](const char* from, const char* to) { return LoadMapFile(WriteMap(World(from, to))); };
  EXPECT_EQ(load("<title><![CDATA[World Countries]]></title>", "").Title, QString());
  EXPECT_EQ(load("<width>800</width>", "").Width, QString());
  EXPECT_EQ(load("<width>800</width>", "<width>wide</width>").Width, QStringLiteral("wide"));  // kept as text
  EXPECT_EQ(load("<tllong>-169.5</tllong>", "<tllong>west</tllong>").TopLeftLong, 0.0);
  EXPECT_EQ(load("<tllat> 83.625 </tllat>", "<tllat></tllat>").TopLeftLat, 0.0);
  // The whole text has to be a number. 190,25 gives 0 and not 190, the part before the comma.
  EXPECT_EQ(load("<brlong>190.25</brlong>", "<brlong>190,25</brlong>").BottomRightLong, 0.0);
  // Number parsers such as strtod accept inf and nan, but a coordinate must be finite, so both
  // read as 0 like other bad numbers.
  EXPECT_EQ(load("<brlat>-58.5</brlat>", "<brlat>-inf</brlat>").BottomRightLat, 0.0);
  EXPECT_EQ(load("<brlat>-58.5</brlat>", "<brlat>nan</brlat>").BottomRightLat, 0.0);
  const TMapFile noName = load("<data id=\"name\">Albania</data>", "");
  ASSERT_EQ(noName.Regions.size(), 3u);
  // A region without a name keeps its place in the list, and its search words are still read.
  EXPECT_EQ(noName.Regions[1].Name, QString());
  EXPECT_EQ(noName.Regions[1].SearchText, QStringLiteral("Albania"));
  const TMapFile noId = load("<land id=\"TD\">", "<land>");
  // A region without an id is left out altogether: of ZM, AL and the nameless third, two remain,
  // with AL last.
  ASSERT_EQ(noId.Regions.size(), 2u);
  EXPECT_EQ(noId.Regions[1].Id, QStringLiteral("AL"));
  // A source that leads out of the modules folder is dropped from the record, not merely reported,
  // so later code sees an empty ModuleSrc.
  EXPECT_EQ(load("src=\"modules/standard.swf\"", "src=\"../../etc/passwd.swf\"").ModuleSrc, QString());
  // The id is shown as it is; it never becomes a path (TemplateFolder refuses it).
  EXPECT_EQ(load("<id>worldcountries</id>", "<id>../worldcountries</id>").Id, QStringLiteral("../worldcountries"));
}

// These gaps are allowed, in contrast to the test above. An empty name element is accepted, while
// a region with no name element at all is reported.
TEST(MapFile, OptionalPartsMissingAreNoProblem) {
  const struct {
    const char* name;
    const char* from;
    const char* to;
  } cases[] = {
      {"no geoinfo", "<geoinfo>", "<nogeo>"},
      {"no description", "<description><![CDATA[All countries & territories]]></description>", ""},
      {"no default module src", " src=\"modules/standard.swf\"", ""},
      {"region with empty name", "<data id=\"name\">Albania</data>", "<data id=\"name\"/>"},
  };
  for (const auto& c : cases) {
    QByteArray text = World(c.from, c.to);
    // World has changed only the opening tag. The closing tag must follow, or the document would
    // be malformed and fail to load.
    if (std::string(c.name) == "no geoinfo") text.replace("</geoinfo>", "</nogeo>");
    const TMapFile map = LoadMapFile(WriteMap(text));
    ASSERT_TRUE(map.Loaded()) << c.name;
    EXPECT_FALSE(map.HasProblems()) << c.name << ": " << map.Problems.join(QLatin1Char(';')).toStdString();
  }
  const TMapFile noGeo = LoadMapFile(WriteMap(World("<geoinfo>", "<nogeo>").replace("</geoinfo>", "</nogeo>")));
  EXPECT_FALSE(noGeo.HasGeoInfo);
  EXPECT_FALSE(noGeo.IsGeoSupport);
  EXPECT_FALSE(noGeo.IsOutbound);
  // The numbers are still in the file, now under nogeo, but they count only inside geoinfo. The
  // coordinates therefore stay 0 and not -169.5 and the rest.
  EXPECT_EQ(noGeo.TopLeftLong, 0.0);
  EXPECT_EQ(noGeo.TopLeftLat, 0.0);
  EXPECT_EQ(noGeo.BottomRightLong, 0.0);
  EXPECT_EQ(noGeo.BottomRightLat, 0.0);
  // An absent source and a refused one both leave ModuleSrc empty; only the refused one adds a
  // problem.
  EXPECT_EQ(LoadMapFile(WriteMap(World(" src=\"modules/standard.swf\"", ""))).ModuleSrc, QString());
}

TEST(MapFile, GeoFlagsAreYesOnly) {
  // One document covers both flags: isoutbound becomes yes, and isgeosupport becomes Yes with a
  // capital, which does not count.
  const TMapFile outbound = LoadMapFile(WriteMap(
      World("<isoutbound>no</isoutbound>", "<isoutbound>yes</isoutbound>").replace("<isgeosupport>yes", "<isgeosupport>Yes")));
  EXPECT_TRUE(outbound.IsOutbound);
  EXPECT_FALSE(outbound.IsGeoSupport);  // exact text "yes"
}

TEST(MapFile, DecimalsReadTheSameUnderAGermanLocale) {
  const QLocale saved;
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  // Copied into a string because later setlocale calls may overwrite the text that this pointer
  // refers to.
  const std::string oldNumeric = std::setlocale(LC_NUMERIC, nullptr);
  // Where the system has the locale, the C library's number format changes too.
  const bool cGerman = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
  // With three digits after the point, -1.234 is also a valid grouped number in German, so a
  // reader that follows the locale would give a wrong value instead of an error.
  const TMapFile map = LoadMapFile(WriteMap(World("<tllong>-169.5</tllong>", "<tllong>-1.234</tllong>")));
  // Starts at -1 so that the 0 expected below proves that ReadMapNumber sets its output even when
  // it returns false.
  double comma = -1;
  const bool commaRead = ReadMapNumber(QStringLiteral("1,5"), comma);
  // Both settings apply to the whole process, so they are restored before the results are checked.
  // An ASSERT placed before this line could return early and leave later tests with German number
  // formats.
  std::setlocale(LC_NUMERIC, oldNumeric.c_str());
  QLocale::setDefault(saved);

  // The test is not skipped without the system locale, since the Qt half of it still holds.
  if (!cGerman) std::printf("note: de_DE.UTF-8 is not installed; only the Qt default locale was German\n");
  EXPECT_TRUE(map.Problems.isEmpty()) << map.Problems.join(QLatin1Char(';')).toStdString();
  EXPECT_DOUBLE_EQ(map.TopLeftLong, -1.234);  // not -1234 (German group separator)
  EXPECT_DOUBLE_EQ(map.TopLeftLat, 83.625);
  EXPECT_DOUBLE_EQ(map.BottomRightLong, 190.25);
  EXPECT_FALSE(commaRead);
  EXPECT_EQ(comma, 0.0);
}

// A custom map has no land elements, points or geoinfo, and none of these gaps may be reported as
// a problem.
TEST(MapFile, CustomTemplateHasNoRegions) {
  const TMapFile map = LoadMapFile(WriteMap(
      "<mapdata><info><id>custom</id><title>Custom Map</title><width>640</width><height>480</height></info>"
      "<default><module id=\"standard\" src=\"modules/standard.swf\"><config id=\"nopadding\" value=\"on\"/></module>"
      "<land><data id=\"color\" value=\"CCCCCC\"/><data id=\"colorover\" value=\"999999\"/>"
      "<data id=\"url\"/><data id=\"urltarget\"/></land></default></mapdata>"));
  ASSERT_TRUE(map.Loaded());
  EXPECT_TRUE(map.IsCustom());
  EXPECT_TRUE(map.Regions.empty());
  EXPECT_TRUE(map.Points.empty());
  EXPECT_FALSE(map.HasGeoInfo);
  EXPECT_FALSE(map.HasProblems()) << map.Problems.join(QLatin1Char(';')).toStdString();
  EXPECT_EQ(map.LandDefaults.Url, QString());
  EXPECT_EQ(map.MapFileName(), QStringLiteral("custom.jpg"));
}

// Names from templates and foreign projects never lead outside their folder.
TEST(TemplatePaths, HostileNamesGiveNoPath) {
  testenv::UseEmptyProgramFolder();
  const QString project = testenv::MakeDir(QStringLiteral("project")) + QLatin1Char('/');
  // The names cover parent steps, absolute paths, drive letters, backslashes, a network path, a
  // web address and names that are empty or only a folder. In x/../../y the first parent step
  // cancels x and the second leaves the folder. Names with backslashes are refused on systems
  // where that is an ordinary character too.
  const char* hostile[] = {"../x",   "/etc",        "C:\\x", "a\\..\\b", "x/../../y", "", ".",
                           "..",     "modules/../../x.swf", "modules/", "c:/modules/x.swf",
                           "//host/modules/x.swf", "modules\\x.swf", "http://example.org/x.png"};
  for (const char* raw : hostile) {
    const QString name = QString::fromUtf8(raw);
    // Refusal is an empty string in each of these functions, so callers have to test for it before
    // they append anything to the result.
    EXPECT_EQ(TemplateFolder(name), QString()) << raw;
    EXPECT_EQ(TemplateMapFile(name), QString()) << raw;
    EXPECT_EQ(ModuleSourceFile(name), QString()) << raw;
    EXPECT_EQ(ModuleTargetFile(project, name), QString()) << raw;
    EXPECT_EQ(TemplateBgImageFile(MapsDir + QStringLiteral("usa/"), name), QString()) << raw;
    EXPECT_EQ(ProjectFile(project, name), QString()) << raw;
  }
  // A name with a folder in it is no template id.
  EXPECT_EQ(TemplateFolder(QStringLiteral("usa/states")), QString());
  // The module must lie in the Modules folder, not elsewhere in the program folder.
  EXPECT_EQ(ModuleSourceFile(QStringLiteral("standard.swf")), QString());
  EXPECT_EQ(ModuleSourceFile(QStringLiteral("Languages/x.swf")), QString());
  // The target side has the same rule: project.xml lies inside the project folder, yet gets no
  // path because it is not under modules.
  EXPECT_EQ(ModuleTargetFile(project, QStringLiteral("project.xml")), QString());
}

// No file is created at these places, so a path is given for an acceptable name whether or not
// something exists there.
TEST(TemplatePaths, SafeNamesGiveTheirPaths) {
  testenv::UseEmptyProgramFolder();
  const QString project = testenv::MakeDir(QStringLiteral("project")) + QLatin1Char('/');
  EXPECT_EQ(TemplateFolder(QStringLiteral("worldcountries")), MapsDir + QStringLiteral("worldcountries/"));
  EXPECT_EQ(TemplateMapFile(QStringLiteral("usa")), MapsDir + QStringLiteral("usa/map.xml"));
  EXPECT_EQ(ModuleSourceFile(QStringLiteral("modules/standard.swf")), ModulesDir + QStringLiteral("standard.swf"));
  // The leading folder is matched in either letter case and replaced by ModulesDir, and folders
  // below it are kept: Modules/extra/zoom.swf becomes extra/zoom.swf under ModulesDir.
  EXPECT_EQ(ModuleSourceFile(QStringLiteral("Modules/extra/zoom.swf")), ModulesDir + QStringLiteral("extra/zoom.swf"));
  EXPECT_EQ(ModuleTargetFile(project, QStringLiteral("modules/standard.swf")), project + QStringLiteral("modules/standard.swf"));
  EXPECT_EQ(TemplateBgImageFile(MapsDir + QStringLiteral("usa/"), QStringLiteral("files/bg.jpg")),
            MapsDir + QStringLiteral("usa/files/bg.jpg"));
  EXPECT_EQ(ProjectFile(project, QStringLiteral("icons/standard/dot_red.swf")),
            project + QStringLiteral("icons/standard/dot_red.swf"));
  // chopped(1) takes off the trailing slash. ProjectFile has to supply it, or the folder's name
  // and files/a.png would run together.
  EXPECT_EQ(ProjectFile(project.chopped(1), QStringLiteral("files/a.png")), project + QStringLiteral("files/a.png"));
}

TEST(TemplatePaths, ThumbnailFallsBackToTheLanguageFoldersPicture) {
  testenv::UseEmptyProgramFolder();
  const QString with = MapsDir + QStringLiteral("usa/");
  const QString without = MapsDir + QStringLiteral("peru/");
  ASSERT_TRUE(testenv::WriteBytes(with + QStringLiteral("map.xml"), "<mapdata/>"));
  ASSERT_TRUE(testenv::WriteBytes(with + QStringLiteral("map.jpg"), "jpg"));
  ASSERT_TRUE(testenv::WriteBytes(without + QStringLiteral("map.xml"), "<mapdata/>"));
  // The picture is looked for beside the map.xml that is passed in, as map.jpg. Only when it is
  // absent does the language name matter.
  EXPECT_EQ(TemplateThumbnailFile(with + QStringLiteral("map.xml"), QStringLiteral("English")), with + QStringLiteral("map.jpg"));
  EXPECT_EQ(TemplateThumbnailFile(without + QStringLiteral("map.xml"), QStringLiteral("English")),
            AppDir + QStringLiteral("Languages/English/NoImage.jpg"));
  // The language name becomes part of the path, so it is checked like the other names and gives no
  // path when it climbs out.
  EXPECT_EQ(TemplateThumbnailFile(without + QStringLiteral("map.xml"), QStringLiteral("../../etc")), QString());
}

// The names used here are harmless as text. Only following the links shows that they end outside
// the folder.
TEST(TemplatePaths, LinksOutOfTheFolderAreRefused) {
  testenv::UseEmptyProgramFolder();
  const QString outside = testenv::MakeDir(QStringLiteral("outside"));
  // The parent folders must exist before links can be created in them.
  QDir().mkpath(MapsDir);
  QDir().mkpath(ModulesDir);
  ASSERT_TRUE(QFile::link(outside, MapsDir + QStringLiteral("escape")));
  ASSERT_TRUE(QFile::link(outside, ModulesDir + QStringLiteral("escape")));
  EXPECT_EQ(TemplateFolder(QStringLiteral("escape")), QString());
  // No x.swf is created in the outside folder, so the link has to be noticed even when the file
  // behind it does not exist.
  EXPECT_EQ(ModuleSourceFile(QStringLiteral("modules/escape/x.swf")), QString());
  const QString project = testenv::MakeDir(QStringLiteral("project")) + QLatin1Char('/');
  ASSERT_TRUE(QFile::link(outside, project + QStringLiteral("files")));
  EXPECT_EQ(ProjectFile(project, QStringLiteral("files/x.png")), QString());
}

// Every template shipped with the program reads without a problem, under the
// id of its folder, with a module movie that the program has.
TEST(MapFile, ShippedTemplatesReadWithoutError) {
  const QString program = testenv::UseShippedProgramFolder();
  const QStringList folders = QDir(MapsDir).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
  // Without templates the loop would check nothing, so an empty folder ends the test here.
  ASSERT_FALSE(folders.isEmpty()) << "no templates staged in " << MapsDir.toStdString();
  int read = 0;
  for (const QString& folder : folders) {
    const QString path = TemplateMapFile(folder);
    // A folder without a map.xml is not a template and is passed over; read counts the others, and
    // the check after the loop fails if none were left.
    if (!QFile::exists(path)) continue;
    const TMapFile map = LoadMapFile(path);
    ASSERT_TRUE(map.Loaded()) << path.toStdString();
    EXPECT_TRUE(map.Problems.isEmpty()) << folder.toStdString() << ": " << map.Problems.join(QLatin1Char(';')).toStdString();
    // The id has to equal the folder's name because TemplateFolder finds a template's files from
    // such a name.
    EXPECT_EQ(map.Id, folder);
    EXPECT_FALSE(map.Title.isEmpty()) << folder.toStdString();
    // A missing source is allowed when reading, but not in a shipped template: ModuleSourceFile
    // gives an empty path for it, and no file exists under an empty name.
    EXPECT_TRUE(QFile::exists(ModuleSourceFile(map.ModuleSrc))) << folder.toStdString() << " " << map.ModuleSrc.toStdString();
    if (!map.IsCustom()) {
      EXPECT_FALSE(map.Regions.empty()) << folder.toStdString();
      EXPECT_TRUE(QFile::exists(TemplateFolder(folder) + QStringLiteral("map.swf"))) << folder.toStdString();
    }
    // The placemarks' icons are among those that every new project receives.
    for (const pugi::xml_node point : map.Points) {
      // The icon's path is relative to a project. AppDir takes the project's place here, so the
      // icon must exist at the same relative path in the program folder.
      const QString icon = XmlAttr(FindChild(point, "data", "id", QStringLiteral("pointtype")), "value");
      EXPECT_TRUE(QFile::exists(ProjectFile(AppDir, icon))) << folder.toStdString() << " " << icon.toStdString();
    }
    // A background picture is optional, so its file is required only when the template names one.
    if (!map.BgImage().isEmpty()) {
      EXPECT_TRUE(QFile::exists(TemplateBgImageFile(TemplateFolder(folder), map.BgImage()))) << folder.toStdString();
    }
    ++read;
  }
  EXPECT_GT(read, 0);
  EXPECT_TRUE(QFile::exists(TemplateMapFile(QStringLiteral("custom")))) << program.toStdString();
}

}  // namespace
