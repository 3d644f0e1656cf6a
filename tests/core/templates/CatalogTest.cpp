/*
 * Checks the readers and the writer of the template catalogs: map categories, installed maps,
 * recent maps, hidden maps and city lists. Each test writes small XML files into a program folder
 * of its own, runs the loaders on it and compares the lists they fill. The categories have to be
 * loaded first, because the recent list falls back on category 999 and the installed maps go into
 * category 777. Lists are often filled with stale entries beforehand, to show that a loader
 * replaces them. The last test runs the same calls on the shipped catalogs.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "core/base/TemplatePaths.h"
#include "core/base/uGlobal.h"
#include "core/templates/CatalogFiles.h"
#include "core/templates/MapFile.h"
#include "support/FileSizeLimit.h"
#include "support/TestEnv.h"

namespace {

// Skipping empty parts makes an empty text an empty list instead of a list with one empty id. An
// id that itself contains a space cannot be written this way.
QStringList Ids(const char* spaced) { return QString::fromUtf8(spaced).split(QLatin1Char(' '), Qt::SkipEmptyParts); }

// A program folder holding the given catalog files.
QString ProgramWith(std::initializer_list<std::pair<const char*, QByteArray>> files) {
  // The trailing slash is needed because file names are appended to the folder directly, here and
  // in the tests.
  const QString dir = testenv::MakeDir(QStringLiteral("program")) + QLatin1Char('/');
  // EXPECT and not ASSERT, because an ASSERT returns without a value and so cannot stand in a
  // function that returns a string.
  for (const auto& [name, text] : files) EXPECT_TRUE(testenv::WriteBytes(dir + QLatin1String(name), text));
  return dir;
}

// One file with the odd cases side by side: two items and two member lists for id 1, an item whose
// id is no number, a category 777 without a member list, and ids that would lead out of the
// templates folder, "../etc" and "C:\x".
const QByteArray kMapFilter =
    "<template>\r\n"
    "  <mapfilterlist>\r\n"
    "    <item id=\"999\">Standard Maps</item>\r\n"
    "    <item id=\"1\"><![CDATA[Lat/Long Maps]]></item>\r\n"
    "    <item id=\"777\">Installed Maps</item>\r\n"
    "    <item id=\"1\">Second caption</item>\r\n"
    "    <item id=\"abc\">Not a number</item>\r\n"
    "  </mapfilterlist>\r\n"
    "  <mapfilter id=\"999\"><templ id=\"world\"/><templ id=\"usa\"/></mapfilter>\r\n"
    "  <mapfilter id=\"1\"><templ id=\"world\"/><templ id=\"../etc\"/><templ id=\"europe\"/></mapfilter>\r\n"
    "  <mapfilter id=\"1\"><templ id=\"asia\"/></mapfilter>\r\n"
    "  <deprecatedmap><templ id=\"oldworld\"/><templ id=\"C:\\x\"/><templ id=\"usa_v1\"/></deprecatedmap>\r\n"
    "</template>\r\n";

// Ids go into the attribute without escaping, so they must hold no quote, "<" or "&". An empty
// list gives a maps element with only whitespace in it.
QByteArray RecentFile(const QStringList& ids) {
  QByteArray text = "<recent>\r\n    <maps>";
  for (const QString& id : ids) text += "\r\n        <item id=\"" + id.toUtf8() + "\"/>";
  return text + "\r\n    </maps>\r\n</recent>\r\n";
}

TEST(MapFilterCatalog, ReadsCategoriesInFileOrder) {
  const QString app = ProgramWith({{"mapfilter.xml", kMapFilter}});
  TMapFilterSetting filters;
  LoadMapFilterCategories(app, filters);
  ASSERT_TRUE(filters.Loaded);
  // The item "abc" is left out; the two items of id 1 give two equal categories.
  ASSERT_EQ(filters.Filters.size(), 4u);
  EXPECT_EQ(filters.Filters[0].Id, 999);
  EXPECT_EQ(filters.Filters[0].Name, QStringLiteral("Standard Maps"));
  EXPECT_EQ(filters.Filters[0].Templates, Ids("world usa"));
  EXPECT_EQ(filters.Filters[2].Id, 777);
  EXPECT_TRUE(filters.Filters[2].Templates.isEmpty());
  // Both categories of id 1 look up their data by the id, not by their own item. So both get the
  // caption of the first item, never "Second caption", and both get the two member lists joined:
  // world and europe from the first, asia from the second.
  for (const size_t i : {1u, 3u}) {
    EXPECT_EQ(filters.Filters[i].Id, 1);
    EXPECT_EQ(filters.Filters[i].Name, QStringLiteral("Lat/Long Maps"));
    // Every member list of the id, unsafe ids left out.
    EXPECT_EQ(filters.Filters[i].Templates, Ids("world europe asia"));
  }
  // Of several categories with one id the first is returned, here index 1 and not 3. The result
  // points into the vector itself, so it is valid only until the vector changes its storage.
  EXPECT_EQ(FindMapFilter(filters, 1), &filters.Filters[1]);
  EXPECT_EQ(FindMapFilter(filters, 5), nullptr);
}

// The id text is turned into a number and the number back into text before anything is looked up.
// "007" becomes 7, and "7" matches no item, so the caption is empty; among the member lists it
// matches id "7" and gives a, while b under "007" is not found. " 8 " is likewise read as 8.
TEST(MapFilterCatalog, CaptionAndMembersAreFoundByTheIdInDecimal) {
  const QString app = ProgramWith({{"mapfilter.xml",
                                    "<template><mapfilterlist><item id=\"007\">Padded</item><item id=\" 8 \">Spaced</item>"
                                    "</mapfilterlist><mapfilter id=\"7\"><templ id=\"a\"/></mapfilter>"
                                    "<mapfilter id=\"007\"><templ id=\"b\"/></mapfilter></template>"}});
  TMapFilterSetting filters;
  LoadMapFilterCategories(app, filters);
  ASSERT_EQ(filters.Filters.size(), 2u);
  EXPECT_EQ(filters.Filters[0].Id, 7);
  EXPECT_EQ(filters.Filters[0].Name, QString());  // no item reads "7"
  EXPECT_EQ(filters.Filters[0].Templates, Ids("a"));
  EXPECT_EQ(filters.Filters[1].Id, 8);
}

TEST(MapFilterCatalog, UnreadableFilesCountAsEmpty) {
  // A null QByteArray stands for a file that is not there, which is different from an empty file;
  // isNull below tells the two apart.
  const struct {
    const char* name;
    QByteArray text;  // null: no file
  } cases[] = {
      {"missing", QByteArray()},
      {"malformed", QByteArray("<template><mapfilterlist><item id=\"1\">x</item>")},
      {"other root", QByteArray("<templates><mapfilterlist><item id=\"1\">x</item></mapfilterlist></templates>")},
  };
  for (const auto& c : cases) {
    const QString app = c.text.isNull() ? ProgramWith({}) : ProgramWith({{"mapfilter.xml", c.text}});
    TMapFilterSetting filters;
    LoadMapFilterCategories(app, filters);
    // Loaded means that loading has been done, not that the file was good: it is true after each
    // of the three failures, with an empty list.
    EXPECT_TRUE(filters.Loaded) << c.name;
    EXPECT_TRUE(filters.Filters.empty()) << c.name;
    // The stale entry shows that a failed read clears the list instead of leaving the old one.
    TDeprecatedMapList hidden{Ids("stale")};
    LoadDeprecatedMaps(app, hidden);
    EXPECT_TRUE(hidden.Maps.isEmpty()) << c.name;
  }
}

// A second load does not replace a list that is already there: the changed name stays and the item
// with id 5 does not appear. The file is still looked at on each call, for once it is gone the
// same call empties the list.
TEST(MapFilterCatalog, ReloadKeepsALoadedListUnlessTheFileFails) {
  const QString app = ProgramWith({{"mapfilter.xml", kMapFilter}});
  TMapFilterSetting filters;
  LoadMapFilterCategories(app, filters);
  ASSERT_EQ(filters.Filters.size(), 4u);
  filters.Filters[0].Name = QStringLiteral("changed in memory");
  ASSERT_TRUE(testenv::WriteBytes(app + QStringLiteral("mapfilter.xml"),
                                  "<template><mapfilterlist><item id=\"5\">Other</item></mapfilterlist></template>"));
  LoadMapFilterCategories(app, filters);
  EXPECT_EQ(filters.Filters.size(), 4u);
  EXPECT_EQ(filters.Filters[0].Name, QStringLiteral("changed in memory"));

  QFile::remove(app + QStringLiteral("mapfilter.xml"));
  LoadMapFilterCategories(app, filters);
  EXPECT_TRUE(filters.Loaded);
  EXPECT_TRUE(filters.Filters.empty());
}

TEST(MapFilterCatalog, DeprecatedMapsInFileOrder) {
  TDeprecatedMapList hidden;
  LoadDeprecatedMaps(ProgramWith({{"mapfilter.xml", kMapFilter}}), hidden);
  // The order is that of the file, and "C:\x" between the two is dropped as unsafe.
  EXPECT_EQ(hidden.Maps, Ids("oldworld usa_v1"));
}

TEST(InstalledMaps, FillTheInstalledCategory) {
  // The line breaks are "\n\r" and must not disturb the reading. The item under modules must not
  // be taken for a map, and "../../x" has to be left out like an unsafe id in the other catalogs.
  const QByteArray installed =
      "<installed>\n\r<modules>\n\r<item id=\"standard2\"><title><![CDATA[Module]]></title></item></modules>\n\r"
      "<maps>\n\r<item id=\"brazil\"><title><![CDATA[Brazil]]></title></item>"
      "<item id=\"../../x\"><title><![CDATA[Bad]]></title></item>"
      "<item id=\"chile\"><title><![CDATA[Chile]]></title></item></maps>\n\r</installed>";
  const QString app = ProgramWith({{"mapfilter.xml", kMapFilter}, {"installed.xml", installed}});
  TMapFilterSetting filters;
  LoadMapFilterCategories(app, filters);
  // This only fills a category that exists, so the categories must be loaded before it. The filter
  // file gives 777 no members, so both ids checked next come from installed.xml.
  LoadInstalledMaps(app, filters);
  EXPECT_EQ(FindMapFilter(filters, 777)->Templates, Ids("brazil chile"));
  EXPECT_EQ(filters.Filters[0].Templates, Ids("world usa"));  // other categories untouched

  // Missing afterwards: the category is emptied.
  QFile::remove(app + QStringLiteral("installed.xml"));
  LoadInstalledMaps(app, filters);
  EXPECT_TRUE(FindMapFilter(filters, 777)->Templates.isEmpty());
}

// Both categories of id 777 start with the member "old". The installed maps replace the list of
// the last one and leave the first as it was.
TEST(InstalledMaps, TheLastCategory777TakesThemAndWithoutOneNothingChanges) {
  const QByteArray installed = "<installed><modules/><maps><item id=\"peru\"/></maps></installed>";
  const QString twice = ProgramWith(
      {{"mapfilter.xml", "<template><mapfilterlist><item id=\"777\">A</item><item id=\"777\">B</item></mapfilterlist>"
                         "<mapfilter id=\"777\"><templ id=\"old\"/></mapfilter></template>"},
       {"installed.xml", installed}});
  TMapFilterSetting filters;
  LoadMapFilterCategories(twice, filters);
  LoadInstalledMaps(twice, filters);
  ASSERT_EQ(filters.Filters.size(), 2u);
  // Read by index, because FindMapFilter would return the first category for both.
  EXPECT_EQ(filters.Filters[0].Templates, Ids("old"));
  EXPECT_EQ(filters.Filters[1].Templates, Ids("peru"));

  const QString none = ProgramWith({{"mapfilter.xml", kMapFilter}, {"installed.xml", installed}});
  TMapFilterSetting without;
  // Set by hand, with a single category of id 1, so that the installed map has nowhere to go and
  // the list must come back unchanged.
  without.Loaded = true;
  without.Filters.push_back({1, QStringLiteral("Only"), Ids("a b")});
  LoadInstalledMaps(none, without);
  ASSERT_EQ(without.Filters.size(), 1u);
  EXPECT_EQ(without.Filters[0].Templates, Ids("a b"));
}

// Category 999 is neither first nor alone: one of another id comes before it and a second 999
// after it. A reader that took the first category, or the last 999, would return "x y" or "never"
// instead of the seed.
TMapFilterSetting SeedCategory(const QStringList& seed) {
  TMapFilterSetting filters;
  filters.Loaded = true;
  filters.Filters.push_back({1, QStringLiteral("Other"), Ids("x y")});
  filters.Filters.push_back({999, QStringLiteral("Standard"), seed});
  filters.Filters.push_back({999, QStringLiteral("Second"), Ids("never")});
  return filters;
}

TEST(RecentMaps, ReadEveryEntryInFileOrder) {
  QStringList many;
  // Twenty ids and one repeat are more than the twelve that adding keeps, so the test shows that
  // reading alone neither cuts the list nor removes duplicates.
  for (int i = 0; i < 20; ++i) many << QStringLiteral("map%1").arg(i);
  many << QStringLiteral("map3");  // duplicates stay as the file has them
  const QString app = ProgramWith({{"recentmap.xml", RecentFile(many)}});
  TRecentMap recent{Ids("stale")};
  LoadRecentMaps(app, SeedCategory(Ids("seed")), recent);
  EXPECT_EQ(recent.Maps, many);
}

// A file that is missing, broken or without a usable id gives the whole seed list. Only the next
// addition cuts it: "fresh" and the 15 seeds make 16, of which the first twelve stay, "fresh" and
// s0 to s10.
TEST(RecentMaps, WithoutEntriesTheListComesFromCategory999) {
  QStringList seed;
  for (int i = 0; i < 15; ++i) seed << QStringLiteral("s%1").arg(i);
  const struct {
    const char* name;
    QByteArray text;  // null: no file
  } cases[] = {
      {"no file", QByteArray()},
      {"no item", RecentFile({})},
      {"malformed", QByteArray("<recent><maps><item id=\"a\"/>")},
      {"no maps element", QByteArray("<recent><item id=\"a\"/></recent>")},
      {"only unsafe ids", RecentFile(Ids("../a /etc"))},
  };
  for (const auto& c : cases) {
    const QString app = c.text.isNull() ? ProgramWith({}) : ProgramWith({{"recentmap.xml", c.text}});
    TRecentMap recent;
    LoadRecentMaps(app, SeedCategory(seed), recent);
    EXPECT_EQ(recent.Maps, seed) << c.name;  // all 15, however long
    AddRecentMap(recent, QStringLiteral("fresh"));
    EXPECT_EQ(recent.Maps.size(), 12) << c.name;
    EXPECT_EQ(recent.Maps.front(), QStringLiteral("fresh")) << c.name;
    EXPECT_EQ(recent.Maps.back(), QStringLiteral("s10")) << c.name;
  }
  // With neither a file nor a category 999 there is nothing to fall back on, and the stale entry
  // must still go.
  TMapFilterSetting noSeed;
  noSeed.Filters.push_back({1, QStringLiteral("Other"), Ids("x")});
  TRecentMap empty{Ids("stale")};
  LoadRecentMaps(ProgramWith({}), noSeed, empty);
  EXPECT_TRUE(empty.Maps.isEmpty());
}

// Adding removes each earlier occurrence of the id, puts it in front and then cuts the end. With
// "a b a c b a" and a, removal leaves "b c b" and the result is "a b c b"; the repeated b stays,
// because only the added id is cleared. An id that is refused leaves the list as it was, without
// reordering or cutting it.
TEST(RecentMaps, AddPutsTheIdFirstAndKeepsTwelve) {
  const struct {
    const char* name;
    const char* before;
    const char* add;
    const char* after;
  } cases[] = {
      {"new id", "a b c", "d", "d a b c"},
      {"id already there moves to the front", "a b c d", "c", "c a b d"},
      {"every earlier occurrence goes, other duplicates stay", "a b a c b a", "a", "a b c b"},
      {"first entry again", "a b", "a", "a b"},
      {"into an empty list", "", "a", "a"},
      {"a 13th distinct id drops the oldest", "l k j i h g f e d c b a", "m", "m l k j i h g f e d c b"},
      {"a longer list from the file is cut to 12", "a b c d e f g h i j k l m n o", "z", "z a b c d e f g h i j k"},
      {"letter case counts", "usa", "USA", "USA usa"},
      {"unsafe id is not added", "a b", "../x", "a b"},
      {"empty id is not added", "a b", "", "a b"},
  };
  for (const auto& c : cases) {
    TRecentMap recent{Ids(c.before)};
    AddRecentMap(recent, QString::fromUtf8(c.add));
    EXPECT_EQ(recent.Maps, Ids(c.after)) << c.name;
  }
}

TEST(RecentMaps, SaveRewritesTheEntriesAndReadsBack) {
  const QString app = ProgramWith({{"recentmap.xml", RecentFile(Ids("old1 old2 old3"))}});
  const TRecentMap recent{Ids("usa world usa")};
  ASSERT_TRUE(SaveRecentMaps(app, recent));
  // The three old items are gone and the new ones stand in list order, with usa written twice as
  // the list has it. Each item gets its own line with eight spaces, and the closing tag of maps
  // gets four. The line breaks between the other elements of the old file are not kept.
  EXPECT_EQ(testenv::ReadBytes(app + QStringLiteral("recentmap.xml")),
            QByteArray("<recent><maps>\r\n        <item id=\"usa\"/>\r\n        <item id=\"world\"/>"
                       "\r\n        <item id=\"usa\"/>\r\n    </maps></recent>"));
  TRecentMap again;
  // The filter setting passed here has no category 999, so the ids can only come from the file and
  // not from the seed.
  LoadRecentMaps(app, TMapFilterSetting(), again);
  EXPECT_EQ(again.Maps, recent.Maps);

  // Saving twice gives the same file: no whitespace piles up.
  const QByteArray once = testenv::ReadBytes(app + QStringLiteral("recentmap.xml"));
  ASSERT_TRUE(SaveRecentMaps(app, again));
  EXPECT_EQ(testenv::ReadBytes(app + QStringLiteral("recentmap.xml")), once);

  // Ids with markup characters are written as attribute text and read back whole.
  const TRecentMap odd{{QStringLiteral("a&b"), QStringLiteral("q\"uote")}};
  ASSERT_TRUE(SaveRecentMaps(app, odd));
  LoadRecentMaps(app, TMapFilterSetting(), again);
  EXPECT_EQ(again.Maps, odd.Maps);

  // Other content of the file stays.
  const QString other = ProgramWith({{"recentmap.xml", "<recent><note>keep</note><maps><item id=\"a\"/><x/></maps></recent>"}});
  // Only the item elements of maps are replaced. The note and the x element stay, and the new
  // items follow what is left in maps, so x now comes first.
  ASSERT_TRUE(SaveRecentMaps(other, TRecentMap{Ids("b")}));
  EXPECT_EQ(testenv::ReadBytes(other + QStringLiteral("recentmap.xml")),
            QByteArray("<recent><note>keep</note><maps><x/>\r\n        <item id=\"b\"/>\r\n    </maps></recent>"));
}

// Saving changes the maps element of a file that reads well and has the root "recent". If any of
// this is lacking it returns false, creates nothing and leaves the bytes of an existing file
// alone.
TEST(RecentMaps, SaveNeverCreatesTheFile) {
  const struct {
    const char* name;
    QByteArray text;  // null: no file
  } cases[] = {
      {"no file", QByteArray()},
      {"malformed", QByteArray("<recent><maps>")},
      {"other root", QByteArray("<recents><maps/></recents>")},
      {"no maps element", QByteArray("<recent/>")},
  };
  for (const auto& c : cases) {
    const QString app = c.text.isNull() ? ProgramWith({}) : ProgramWith({{"recentmap.xml", c.text}});
    EXPECT_FALSE(SaveRecentMaps(app, TRecentMap{Ids("usa")})) << c.name;
    EXPECT_EQ(QFile::exists(app + QStringLiteral("recentmap.xml")), !c.text.isNull()) << c.name;
    if (!c.text.isNull()) {
      EXPECT_EQ(testenv::ReadBytes(app + QStringLiteral("recentmap.xml")), c.text) << c.name;
    }
    // Counts the files in the folder, so a leftover under another name would show too.
    EXPECT_EQ(QDir(app).entryList(QDir::Files).size(), c.text.isNull() ? 0 : 1) << c.name;
  }
}

// A write that fails half-way (here: the file size limit, which binds root
// too) leaves the old file as it was and no temporary file behind.
TEST(RecentMaps, FailedSaveKeepsTheOldFile) {
  const QByteArray old = RecentFile(Ids("a"));
  const QString app = ProgramWith({{"recentmap.xml", old}});
  QStringList many;
  // Each id has at least 27 characters, so the twelve come to more than 300, far over the limit of
  // 64 set below, and the write cannot complete.
  for (int i = 0; i < 12; ++i) many << QStringLiteral("a_rather_long_template_id_%1").arg(i);

  // Declared outside the block so that the result outlives the limit object; the checks and their
  // output then run after that object is gone.
  bool written = false;
  {
    const TFileSizeLimit limit(64);
    // If the limit did not take hold, the save would succeed and the test would fail for a reason
    // unrelated to saving.
    ASSERT_TRUE(limit.Applied());
    written = SaveRecentMaps(app, TRecentMap{many});
  }

  EXPECT_FALSE(written);
  EXPECT_EQ(testenv::ReadBytes(app + QStringLiteral("recentmap.xml")), old);
  // Hidden files are listed too, since a temporary file may have a name that starts with a dot.
  EXPECT_EQ(QDir(app).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("recentmap.xml")});
}

// The entries cover a city without a name element and one with an empty name, a second entry for
// the same id, links to a linked, a missing and an empty id, an entry without an id and one
// without cities.
const QByteArray kMapCity =
    "<templates>\r\n"
    "  <template id=\"usa\">\r\n"
    "    <city x=\"120.50\" y=\"80.25\"><name>Washington</name></city>\r\n"
    "    <city x=\"300\" y=\"95\"><name><![CDATA[New York]]></name></city>\r\n"
    "    <city x=\"1\" y=\"2\"></city>\r\n"
    "    <city x=\"3\" y=\"4\"><name/></city>\r\n"
    "  </template>\r\n"
    "  <template id=\"usa\"><city x=\"9\" y=\"9\"><name>Second entry</name></city></template>\r\n"
    "  <template id=\"usa_v2\" linkto=\"usa\"><city x=\"0\" y=\"0\"><name>Own city</name></city></template>\r\n"
    "  <template id=\"chain\" linkto=\"usa_v2\"/>\r\n"
    "  <template id=\"broken\" linkto=\"atlantis\"><city x=\"0\" y=\"0\"><name>Own</name></city></template>\r\n"
    "  <template id=\"emptylink\" linkto=\"\"/>\r\n"
    "  <template><city x=\"5\" y=\"5\"><name>No id</name></city></template>\r\n"
    "  <template id=\"nocities\"/>\r\n"
    "</templates>\r\n";

TEST(MapCities, ReadTheCitiesOfOneTemplate) {
  const QString app = ProgramWith({{"mapcity.xml", kMapCity}});
  TMapCityList cities;
  LoadMapCities(app, QStringLiteral("usa"), cities);
  // Cities without a name count as well, which makes four. The second entry with the id "usa" adds
  // nothing, for only the first entry of an id is used.
  ASSERT_EQ(cities.Count, 4);
  ASSERT_EQ(cities.Cities.size(), 4);
  // Coordinates stay as the text of the file, so the trailing zero of "120.50" is kept.
  EXPECT_EQ(cities.Cities[0].X, QStringLiteral("120.50"));
  EXPECT_EQ(cities.Cities[0].Y, QStringLiteral("80.25"));
  EXPECT_EQ(cities.Cities[0].Name, QStringLiteral("Washington"));
  EXPECT_EQ(cities.Cities[1].Name, QStringLiteral("New York"));
  EXPECT_EQ(cities.Cities[2].Name, QString());  // no name element
  EXPECT_EQ(cities.Cities[3].Name, QString());  // empty name element
  EXPECT_EQ(cities.Cities[3].X, QStringLiteral("3"));
}

// A link replaces the entry's own cities: usa_v2 gives the four of usa and not "Own city". For
// chain the link leads to usa_v2, and there the loader takes the cities that stand in the entry
// without following its link to usa, so "Own city" is the result. A link to a missing template
// gives no cities, even though the entry "broken" has one of its own.
TEST(MapCities, LinksAndMissingEntries) {
  const QString app = ProgramWith({{"mapcity.xml", kMapCity}});
  const struct {
    const char* id;
    QStringList names;
  } cases[] = {
      {"usa_v2", {"Washington", "New York", "", ""}},  // the linked template's, not its own
      {"chain", {"Own city"}},                         // a link is followed once only
      {"broken", {}},                                   // link to a missing template
      {"emptylink", {}},
      {"nocities", {}},
      {"atlantis", {}},  // no entry
      {"USA", {}},       // ids are case-sensitive
      {"", {}},          // matches no entry without an id
  };
  for (const auto& c : cases) {
    TMapCityList cities;
    // The old count and list do not even agree, 3 against 1, so the loader has to set both anew,
    // also where it finds nothing.
    cities.Count = 3;
    cities.Cities.append({QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("stale")});
    LoadMapCities(app, QString::fromUtf8(c.id), cities);
    QStringList names;
    for (const TMapCity& city : cities.Cities) names << city.Name;
    EXPECT_EQ(names, c.names) << c.id;
    EXPECT_EQ(cities.Count, c.names.size()) << c.id;
  }
}

TEST(MapCities, UnreadableFileGivesNoCities) {
  // The three folders hold no file, a file that breaks off, and a well-formed file whose root is
  // "cities" instead of "templates".
  for (const QString& app : {ProgramWith({}), ProgramWith({{"mapcity.xml", "<templates><template id=\"usa\">"}}),
                             ProgramWith({{"mapcity.xml", "<cities><template id=\"usa\"><city x=\"1\" y=\"1\"/></template></cities>"}})}) {
    TMapCityList cities;
    cities.Count = 1;
    cities.Cities.append(TMapCity());
    LoadMapCities(app, QStringLiteral("usa"), cities);
    EXPECT_EQ(cities.Count, 0);
    EXPECT_TRUE(cities.Cities.isEmpty());
  }
}

// The catalogs shipped with the program read in the start-up order, and every
// template they name is installed and reads without error.
TEST(Catalogs, ShippedCatalogsReadAtStartUp) {
  // Sets the folder that AppDir names, so it must come before each use of AppDir below.
  testenv::UseShippedProgramFolder();
  ASSERT_TRUE(QFile::exists(AppDir + QStringLiteral("mapfilter.xml"))) << "no catalogs staged";
  TMapFilterSetting filters;
  TRecentMap recent;
  TDeprecatedMapList hidden;
  LoadMapFilterCategories(AppDir, filters);
  // Needs the categories from the call before it, because a recent file without entries takes its
  // list from category 999.
  LoadRecentMaps(AppDir, filters, recent);
  LoadInstalledMaps(AppDir, filters);
  LoadDeprecatedMaps(AppDir, hidden);
  ASSERT_FALSE(filters.Filters.empty());
  EXPECT_NE(FindMapFilter(filters, kRecentSeedCategory), nullptr);
  EXPECT_NE(FindMapFilter(filters, kInstalledCategory), nullptr);
  for (const TMapFilter& f : filters.Filters) EXPECT_FALSE(f.Name.isEmpty()) << f.Id;
  EXPECT_FALSE(recent.Maps.isEmpty());

  // Every installed template and every recent one is a template folder that reads cleanly.
  QStringList named = recent.Maps;
  // The ids of the installed category join the recent ones, so one loop checks both; the lookup
  // returns null where the category is missing.
  if (const TMapFilter* installed = FindMapFilter(filters, kInstalledCategory)) named += installed->Templates;
  for (const QString& id : named) {
    const TMapFile map = LoadMapFile(TemplateMapFile(id));
    EXPECT_TRUE(map.Loaded()) << id.toStdString();
    EXPECT_TRUE(map.Problems.isEmpty()) << id.toStdString() << ": " << map.Problems.join(QLatin1Char(';')).toStdString();
    // The id inside the map file must equal the name under which the catalog lists it.
    EXPECT_EQ(map.Id, id);
  }

  // recentmap.xml ships, so the recent list reaches it on closing.
  AddRecentMap(recent, QStringLiteral("custom_test_id"));
  // The made-up id was added after the templates had been checked, as it only has to survive the
  // save and the load that follows.
  EXPECT_TRUE(SaveRecentMaps(AppDir, recent));
  TRecentMap again;
  LoadRecentMaps(AppDir, filters, again);
  EXPECT_EQ(again.Maps, recent.Maps);

  // Every city list names a template that has its own entry or a link that resolves.
  TXmlDocument cities;
  // Without a readable mapcity.xml there are no city lists to check and the block is passed over.
  if (cities.Load(AppDir + QStringLiteral("mapcity.xml"))) {
    for (const pugi::xml_node entry : FindChildren(cities.RootNamed("templates"), "template")) {
      const QString id = XmlAttr(entry, "id");
      TMapCityList list;
      LoadMapCities(AppDir, id, list);
      // A link to a missing template gives a count of 0, as does an entry that has neither cities
      // nor a link, so this one check catches both.
      EXPECT_GT(list.Count, 0) << id.toStdString();
    }
  }
}

}  // namespace
