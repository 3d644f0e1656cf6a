// Checks of the program folder as it is staged beside the executable: the
// catalogs, the installed templates, the page templates, the icons and the
// sample data files that the editor reads from it.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

#include <pugixml.hpp>

#include <cmath>

#include "support/TestEnv.h"

namespace {

// The result ends in a slash, so callers append a relative path directly: Prog() +
// "installed.xml".
QString Prog() { return testenv::StagedProgramDir() + QLatin1Char('/'); }

// The bytes live in a temporary, so callers take constData() inside the same call and never keep
// the pointer beyond that statement.
QByteArray Utf8(const QString& s) { return s.toUtf8(); }

// Loads a document of the program folder; a failure is reported with its path.
bool Load(pugi::xml_document& doc, const QString& relative) {
  const pugi::xml_parse_result r = doc.load_file(Utf8(Prog() + relative).constData());
  // EXPECT rather than ASSERT, because googletest's fatal assertions return without a value and so
  // compile only in void functions. The returned bool lets each test choose between skipping the
  // document and stopping.
  EXPECT_TRUE(r) << qPrintable(relative) << ": " << r.description();
  return bool(r);
}

// Only the value of the first child counts. In pugixml a missing node gives a null handle that
// reads as empty, so an absent element and an empty one both come back as an empty string.
QString Text(const pugi::xml_node& node) { return QString::fromUtf8(node.first_child().value()); }
QString Attr(const pugi::xml_node& node, const char* name) { return QString::fromUtf8(node.attribute(name).value()); }
// Looks at direct children only and returns a null node when none matches, so calls can be chained
// and the final check on the text or attribute reports the gap.
pugi::xml_node ById(const pugi::xml_node& parent, const char* element, const char* id) {
  return parent.find_child_by_attribute(element, "id", id);
}

// Unreadable or empty text records a failure and gives NaN. Comparisons with NaN are false, so a
// range check made on the result fails too instead of passing by chance.
double Number(const QString& text) {
  bool ok = false;
  const double v = text.toDouble(&ok);  // QString::toDouble always reads "." as the separator
  EXPECT_TRUE(ok) << "not a number: " << qPrintable(text);
  return ok ? v : NAN;
}

// Upper-case digits and no leading mark: "FF8000" passes, "ff8000" and "#FF8000" do not. Empty
// text fails, so a missing colour attribute is caught as well.
bool IsColor(const QString& text) {
  static const QRegularExpression re(QStringLiteral("^[0-9A-F]{6}$"));
  return re.match(text).hasMatch();
}

// The installed templates and the categories name these ids; "custom" is
// reached through the chooser's custom-map buttons only.
QStringList TemplateIds() {
  QStringList ids{QStringLiteral("custom")};
  pugi::xml_document installed, filter;
  // A catalogue that does not load adds no ids, but Load has already recorded the failure, so the
  // shorter list cannot make a test pass unnoticed.
  if (Load(installed, QStringLiteral("installed.xml")))
    for (pugi::xml_node item : installed.child("installed").child("maps").children("item"))
      ids << Attr(item, "id");
  if (Load(filter, QStringLiteral("mapfilter.xml")))
    for (pugi::xml_node f : filter.child("template").children("mapfilter"))
      for (pugi::xml_node t : f.children("templ")) ids << Attr(t, "id");
  // One template may stand in installed.xml and under several filters. The first occurrence stays,
  // so the tests visit it once.
  ids.removeDuplicates();
  return ids;
}

struct MapInfo {
  double width = 0, height = 0;
};

// Expects the mapdata node, not the document. A missing width or height reads as empty text and is
// reported by Number.
MapInfo ReadSize(const pugi::xml_node& mapdata) {
  return {Number(Text(mapdata.child("info").child("width"))), Number(Text(mapdata.child("info").child("height")))};
}

TEST(ShippedData, EveryXmlFileParses) {
  int count = 0;
  QDirIterator it(Prog(), {QStringLiteral("*.xml")}, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    pugi::xml_document doc;
    // The iterator returns a path that already includes the program folder, while Load adds that
    // folder itself, hence the way back to a relative path. The result is ignored so that the walk
    // goes on and reports each broken file.
    Load(doc, QDir(Prog()).relativeFilePath(it.next()));
    ++count;
  }
  EXPECT_GE(count, 9);  // six catalogs of the program folder and three templates at least
}

TEST(ShippedData, EachTemplateHasItsFilesAndPictures) {
  const QStringList ids = TemplateIds();
  EXPECT_TRUE(ids.contains(QStringLiteral("worldcountries")));
  // "custom" is put in the list without any catalogue, so at least two further ids must come from
  // the files read.
  EXPECT_GE(ids.size(), 3);
  for (const QString& id : ids) {
    SCOPED_TRACE(qPrintable(id));
    const QString folder = QStringLiteral("Maps/") + id + QLatin1Char('/');
    pugi::xml_document doc;
    // A map file that does not parse skips only this template; the ASSERT checks further down end
    // the whole test, later templates included.
    if (!Load(doc, folder + QStringLiteral("map.xml"))) continue;
    const pugi::xml_node map = doc.child("mapdata");
    ASSERT_TRUE(map);
    // Paths are built from the catalogue id, so the folder name and the id inside the map file
    // have to agree.
    EXPECT_EQ(Text(map.child("info").child("id")), id);
    EXPECT_FALSE(Text(map.child("info").child("title")).isEmpty());
    const MapInfo size = ReadSize(map);
    EXPECT_GT(size.width, 0);
    EXPECT_GT(size.height, 0);

    const QImage thumb(Prog() + folder + QStringLiteral("map.jpg"));
    EXPECT_FALSE(thumb.isNull());
    // QImage can recognise a format by its content and would accept another picture type under
    // this name; the two leading bytes make sure that the file really is a JPEG.
    EXPECT_TRUE(testenv::ReadBytes(Prog() + folder + QStringLiteral("map.jpg")).startsWith("\xFF\xD8"));
    if (id != QLatin1String("custom")) {
      EXPECT_TRUE(QFileInfo::exists(Prog() + folder + QStringLiteral("map.swf")));
    }

    // The module movie lies below the program's Modules folder under the
    // name that follows "modules/" in the src.
    const pugi::xml_node module = ById(map.child("default"), "module", "standard");
    const QString src = Attr(module, "src");
    ASSERT_TRUE(src.startsWith(QLatin1String("modules/"), Qt::CaseInsensitive)) << qPrintable(src);
    // Eight is the length of "modules/", whose presence was asserted just before: "modules/a.swf"
    // is looked up as "Modules/a.swf" in the program folder.
    EXPECT_TRUE(QFileInfo::exists(Prog() + QStringLiteral("Modules/") + src.mid(8))) << qPrintable(src);

    // A background picture lies in the template folder and has the map's size.
    const QString bg = Attr(ById(module, "config", "bgimage"), "value");
    // The background is optional: without the config entry the value is empty and the picture
    // checks are skipped.
    if (!bg.isEmpty()) {
      EXPECT_TRUE(bg.startsWith(QLatin1String("files/"))) << qPrintable(bg);
      const QImage picture(Prog() + folder + bg);
      ASSERT_FALSE(picture.isNull()) << qPrintable(bg);
      // The conversion to int drops a fraction, so a map height of 385.5 would ask for a picture
      // 385 pixels high.
      EXPECT_EQ(picture.size(), QSize(int(size.width), int(size.height)));
    }
  }
}

TEST(ShippedData, GeographicBoundsFitThePlacementFormulas) {
  for (const QString& id : TemplateIds()) {
    SCOPED_TRACE(qPrintable(id));
    pugi::xml_document doc;
    if (!Load(doc, QStringLiteral("Maps/") + id + QStringLiteral("/map.xml"))) continue;
    const pugi::xml_node geo = doc.child("mapdata").child("geoinfo");
    if (id == QLatin1String("worldcountries")) {
      ASSERT_TRUE(geo);
    }
    // Only the world template must have geographic bounds; another template without them is left
    // out here.
    if (!geo) continue;
    EXPECT_EQ(Text(geo.child("isgeosupport")), QStringLiteral("yes"));
    const double tllong = Number(Text(geo.child("tllong"))), tllat = Number(Text(geo.child("tllat")));
    const double brlong = Number(Text(geo.child("brlong"))), brlat = Number(Text(geo.child("brlat")));
    // The bounds are the top left and bottom right corners: longitude grows to the right, latitude
    // falls towards the bottom.
    EXPECT_LT(tllong, brlong);
    EXPECT_GT(tllat, brlat);
    if (id != QLatin1String("worldcountries")) continue;
    // The world template places by fixed formulas; its size and bounds must
    // agree with them, so that both ways of placing give the same point.
    const MapInfo size = ReadSize(doc.child("mapdata"));
    // Spreads 360 degrees over 800 map units: -180 gives 0, 0 gives 400 and 180 gives 800.
    const auto worldX = [](double lon) { return (lon + 180) * 800 / 360; };
    // Spreads 180 degrees over 400.25 units and shifts them up by 14.25, so the equator lies at
    // 200.125 - 14.25 = 185.875 and the north pole at -14.25, above the map's top edge.
    const auto worldY = [](double lat) { return (90 - lat) * 400.25 / 180 - 14.25; };
    EXPECT_NEAR(worldX(tllong), 0, 1e-6);
    EXPECT_NEAR(worldX(brlong), size.width, 1e-6);
    // The formula reaches 0 at a latitude of about 83.5915. The tolerance is wider than for the
    // other edges and leaves room for a bound rounded by some 0.00004 degrees.
    EXPECT_NEAR(worldY(tllat), 0, 1e-4);
    EXPECT_NEAR(worldY(brlat), size.height, 1e-6);
    // Compares linear placement between the bounds with the fixed formula, at latitudes on both
    // sides of the equator and on it.
    for (double lat : {60.0, 0.0, -45.0})
      EXPECT_NEAR(size.height * (lat - tllat) / (brlat - tllat), worldY(lat), 1e-3) << lat;
  }
}

TEST(ShippedData, RegionsHaveUniqueIdsNamesAndColours) {
  const struct {
    const char* id;
    // Zero means that the template must have no regions at all, which takes the separate check
    // after the loop, since a minimum of 0 is met by any count.
    int minRegions;
  } cases[] = {{"worldcountries", 240}, {"usa", 51}, {"custom", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    pugi::xml_document doc;
    if (!Load(doc, QStringLiteral("Maps/%1/map.xml").arg(QLatin1String(c.id)))) continue;
    const pugi::xml_node map = doc.child("mapdata");
    // Starts empty for each template: ids must be unique within one map, but two maps may share an
    // id.
    QSet<QString> seen;
    for (pugi::xml_node land : map.children("land")) {
      const QString id = Attr(land, "id");
      EXPECT_FALSE(id.isEmpty());
      EXPECT_FALSE(seen.contains(id)) << "duplicate region " << qPrintable(id);
      seen.insert(id);
      EXPECT_FALSE(Text(ById(land, "data", "name")).isEmpty()) << qPrintable(id);
      // Asks for a child node, not for text: an empty CDATA section passes here, though it would
      // fail the name check above.
      EXPECT_TRUE(ById(land, "data", "googlemapsearch").first_child()) << qPrintable(id);
      for (const char* colour : {"color", "colorover"}) {
        const pugi::xml_node d = ById(land, "data", colour);
        // A region may leave out either colour; the default land block checked below must hold
        // both.
        if (d) {
          EXPECT_TRUE(IsColor(Attr(d, "value"))) << qPrintable(id);
        }
      }
    }
    EXPECT_GE(seen.size(), c.minRegions);
    if (c.minRegions == 0) {
      EXPECT_TRUE(seen.isEmpty());
    }
    const pugi::xml_node defaults = map.child("default").child("land");
    EXPECT_TRUE(IsColor(Attr(ById(defaults, "data", "color"), "value")));
    EXPECT_TRUE(IsColor(Attr(ById(defaults, "data", "colorover"), "value")));
    // The region panel writes these texts back; each needs its child node.
    EXPECT_TRUE(ById(defaults, "data", "url").first_child());
    EXPECT_TRUE(ById(defaults, "data", "urltarget").first_child());
  }
}

TEST(ShippedData, CitiesAndPlacemarksLieOnTheirMaps) {
  pugi::xml_document cities;
  ASSERT_TRUE(Load(cities, QStringLiteral("mapcity.xml")));
  int templates = 0;
  for (pugi::xml_node t : cities.child("templates").children("template")) {
    const QString id = Attr(t, "id");
    SCOPED_TRACE(qPrintable(id));
    pugi::xml_document doc;
    if (!Load(doc, QStringLiteral("Maps/") + id + QStringLiteral("/map.xml"))) continue;
    const MapInfo size = ReadSize(doc.child("mapdata"));
    int count = 0;
    for (pugi::xml_node city : t.children("city")) {
      const QString name = Text(city.child("name"));
      EXPECT_FALSE(name.isEmpty());
      const double x = Number(Attr(city, "x")), y = Number(Attr(city, "y"));
      // The edges belong to the map, so a city at x equal to the width is accepted.
      EXPECT_TRUE(x >= 0 && x <= size.width && y >= 0 && y <= size.height) << qPrintable(name) << " " << x << "," << y;
      ++count;
    }
    EXPECT_GT(count, 0);
    ++templates;
    // Placemarks that come with the template: on the map, with an icon that exists.
    for (pugi::xml_node point : doc.child("mapdata").children("point")) {
      const double x = Number(Attr(point, "x")), y = Number(Attr(point, "y"));
      EXPECT_TRUE(x >= 0 && x <= size.width && y >= 0 && y <= size.height) << x << "," << y;
      const QString icon = Attr(ById(point, "data", "pointtype"), "value");
      ASSERT_TRUE(icon.startsWith(QLatin1String("icons/"))) << qPrintable(icon);
      EXPECT_TRUE(QFileInfo::exists(Prog() + icon)) << qPrintable(icon);
    }
  }
  // Without this minimum, a city catalogue with no templates would pass, because the loop would
  // never run.
  EXPECT_GE(templates, 2);
}

TEST(ShippedData, CataloguesNameExistingTemplates) {
  pugi::xml_document filter, recent;
  ASSERT_TRUE(Load(filter, QStringLiteral("mapfilter.xml")));
  const pugi::xml_node root = filter.child("template");
  QList<int> categories;
  for (pugi::xml_node item : root.child("mapfilterlist").children("item")) {
    bool ok = false;
    // Text that is no number is appended as 0 and reported by the check on ok.
    categories << Attr(item, "id").toInt(&ok);
    EXPECT_TRUE(ok) << Attr(item, "id").toStdString();
    EXPECT_FALSE(Text(item).isEmpty());
  }
  // The chooser's first category seeds the recent list; 777 lists installed templates.
  ASSERT_FALSE(categories.isEmpty());
  // The position matters here, not just the presence: 999 has to be the first item in the file.
  EXPECT_EQ(categories.first(), 999);
  EXPECT_TRUE(categories.contains(777));
  // The element only has to exist; it may be empty.
  EXPECT_TRUE(root.child("deprecatedmap"));
  for (const QString& id : TemplateIds())
    EXPECT_TRUE(QFileInfo::exists(Prog() + QStringLiteral("Maps/") + id + QStringLiteral("/map.xml"))) << qPrintable(id);
  ASSERT_TRUE(Load(recent, QStringLiteral("recentmap.xml")));
  EXPECT_TRUE(recent.child("recent").child("maps"));
}

TEST(ShippedData, PageTemplatesHoldEveryPlaceholder) {
  // These five are required in the page layouts and in the embedding snippets alike, while the
  // page list below applies to the layouts only.
  const char* const swf[] = {"%_SWF_WIDTH_%", "%_SWF_HEIGHT_%", "%_SWF_PATH_%", "%_SWF_BASE_%", "%_SWF_FLASHVARS_%"};
  const char* const page[] = {"%_project_id_%",      "%_HTML_TITLE_%",         "%_HTML_KEYWORDS_%",
                              "%_HTML_DESCRIPTION_%", "%_CSS_STYLE_%",          "%_CSS_BGCOLOR_%",
                              "%_OLVANTA_%",         "%_OLVANTA_CODE_START_%", "%_OLVANTA_CODE_END_%"};
  for (const char* layout : {"Layout_Left", "Layout_Center", "Layout_Right", "Layout_Full"}) {
    const QByteArray text = testenv::ReadBytes(Prog() + QStringLiteral("Files/%1.htm").arg(QLatin1String(layout)));
    ASSERT_FALSE(text.isEmpty()) << layout;
    // The comparison is exact and starts at the first byte, so a byte order mark, a blank line or
    // a lower-case doctype fails.
    EXPECT_TRUE(text.startsWith("<!DOCTYPE html>")) << layout;
    for (const char* p : page) EXPECT_TRUE(text.contains(p)) << layout << " lacks " << p;
    for (const char* p : swf) EXPECT_TRUE(text.contains(p)) << layout << " lacks " << p;
  }
  for (const char* file : {"FlashObject.txt", "embed_page.htm", "embed_page_nojs.htm"}) {
    const QByteArray text = testenv::ReadBytes(Prog() + QStringLiteral("Files/") + QLatin1String(file));
    for (const char* p : swf) EXPECT_TRUE(text.contains(p)) << file << " lacks " << p;
  }
  for (const char* file : {"Files/style.css", "Files/loader.swf", "Files/iconloader.swf"})
    EXPECT_FALSE(testenv::ReadBytes(Prog() + QLatin1String(file)).isEmpty()) << file;
}

TEST(ShippedData, PageDefaultsHoldEveryItem) {
  pugi::xml_document doc;
  ASSERT_TRUE(Load(doc, QStringLiteral("htmlsettings.xml")));
  const pugi::xml_node root = doc.child("htmldata");
  ASSERT_TRUE(root);
  QStringList names{QStringLiteral("title"), QStringLiteral("description"), QStringLiteral("bgcolor")};
  // Adds keyword1 to keyword12, which makes 15 names with the three above.
  for (int n = 1; n <= 12; ++n) names << QStringLiteral("keyword%1").arg(n);
  for (const QString& name : names) {
    // The page-data writer sets the value of each item's first child.
    const pugi::xml_node item = root.find_child_by_attribute("data", "name", Utf8(name).constData());
    EXPECT_TRUE(item.first_child()) << qPrintable(name);
  }
  // The colour is the element's text here, whereas the map files keep theirs in a value attribute.
  EXPECT_TRUE(IsColor(Text(root.find_child_by_attribute("data", "name", "bgcolor"))));
}

TEST(ShippedData, IconsOfTheCatalogueAndTheEditorDefaultsLoad) {
  pugi::xml_document doc;
  ASSERT_TRUE(Load(doc, QStringLiteral("iconlist.xml")));
  int listed = 0;
  for (const char* category : {"standard", "animated"}) {
    for (pugi::xml_node icon : doc.child("iconlist").child(category).children("icon")) {
      const QString path = Prog() + QStringLiteral("icons/%1/").arg(QLatin1String(category)) + Attr(icon, "id");
      QImageReader reader(path);
      EXPECT_TRUE(reader.canRead()) << qPrintable(path);
      if (QLatin1String(category) == QLatin1String("animated")) {
        // A single frame is not enough, and Qt reports 0 for formats without animation support, so
        // a still picture fails either way.
        EXPECT_GT(reader.imageCount(), 1) << qPrintable(path);
      }
      ++listed;
    }
  }
  EXPECT_GE(listed, 5);
  // Icons the placemark, import and major-city tools start with.
  for (const char* icon : {"icons/standard/dot_red.swf", "icons/standard/star.swf"})
    EXPECT_FALSE(QImage(Prog() + QLatin1String(icon)).isNull()) << icon;
  for (const char* picture : {"Files/samples/floorplan_sample.png", "Maps/custom/custom.jpg"})
    EXPECT_FALSE(QImage(Prog() + QLatin1String(picture)).isNull()) << picture;
}

TEST(ShippedData, SampleDataFilesAreGridText) {
  const struct {
    const char* mask;
    // Cells per line, which is one more than the number of tabs: 17 columns mean 16 tabs.
    int columns;
  } kinds[] = {{"*_point.txt", 17}, {"*_line.txt", 17}, {"*_curve.txt", 18}, {"*_label.txt", 10}};
  const QDir dir(Prog() + QStringLiteral("Files/datafile"));
  for (const auto& k : kinds) {
    const QStringList files = dir.entryList({QLatin1String(k.mask)}, QDir::Files);
    // A mask that matches nothing must fail here, since the loop over the files would then check
    // nothing.
    EXPECT_FALSE(files.isEmpty()) << k.mask;
    for (const QString& file : files) {
      SCOPED_TRACE(qPrintable(file));
      const QByteArray bytes = testenv::ReadBytes(dir.filePath(file));
      // FF FE is the byte order mark of little-endian UTF-16.
      ASSERT_TRUE(bytes.startsWith("\xFF\xFE"));
      ASSERT_EQ(bytes.size() % 2, 0);
      // Skips the two bytes of the mark and counts in 16-bit units, so a file of 102 bytes gives
      // 50. With the mark gone, Qt reads the units in the host's byte order.
      const QString text = QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData() + 2), (bytes.size() - 2) / 2);
      ASSERT_TRUE(text.endsWith(QLatin1String("\r\n")));
      // The final line break is cut off first; otherwise the split would yield an empty last line,
      // which has one column and fails the count.
      const QStringList lines = text.chopped(2).split(QStringLiteral("\r\n"));
      EXPECT_GE(lines.size(), 2);
      for (const QString& line : lines) {
        // Complete CR LF pairs were consumed by the split, so a CR or LF still present is a stray
        // one inside a line.
        EXPECT_FALSE(line.contains(QLatin1Char('\n')) || line.contains(QLatin1Char('\r')));
        // The split keeps empty parts, so blank cells count: two tabs in a row enclose an empty
        // column.
        EXPECT_EQ(line.split(QLatin1Char('\t')).size(), k.columns) << qPrintable(line);
      }
    }
  }
}

}  // namespace
