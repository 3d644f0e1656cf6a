/*
 * Runs the operations that work on a project file by its path: listing the overlays, reading,
 * writing and deleting them, and storing or restoring the startup zoom. A test writes a small
 * document with ProjectFile, calls the operation, then parses the file again through Children or
 * ZoomConfig or compares its bytes, so that it judges what reached the disk and not what is in
 * memory. The result codes tell an unparsable file, a document lacking the expected structure, a
 * missing element and a failed save apart. After a failed write the file must hold the same bytes
 * as before.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>

#include "core/document/OverlayTestSamples.h"
#include "core/overlays/OverlayItemList.h"
#include "core/overlays/OverlayRecord.h"
#include "core/overlays/StartupZoomFile.h"
#include "support/FileSizeLimit.h"
#include "support/TestEnv.h"

namespace {

using namespace overlaytest;

// Writes a document around the given children and returns its path. The counter gives each call
// its own folder name (ops1, ops2 and so on), so documents do not overwrite each other. The
// children go in unescaped, which lets a test pass an unclosed tag to get an unparsable file, and
// another root name gives a well-formed file that is no project. The write is checked with
// EXPECT_TRUE because the ASSERT macros cannot be used in a function that returns a value.
QString ProjectFile(const QByteArray& children, const QByteArray& root = "zariroviz") {
  static int n = 0;
  const QString path = testenv::MakeDir(QStringLiteral("ops%1").arg(++n)) + QStringLiteral("/project.xml");
  EXPECT_TRUE(testenv::WriteBytes(path, "<" + root + " src=\"map.swf\">\r\n" + children + "</" + root + ">"));
  return path;
}

// "type#id=name" of the list, in order.
QString Listed(const std::vector<TOverlayListEntry>& entries) {
  QStringList parts;
  for (const TOverlayListEntry& e : entries) parts << e.TypeWord() + QLatin1Char('#') + e.Id + QLatin1Char('=') + e.Name;
  return parts.join(QLatin1Char(' '));
}

// "name#id" of the root's element children in document order.
QString Children(const QString& path) {
  TXmlDocument doc;
  // A marker text instead of an empty string makes a failed load show up as such in the
  // comparison, not as a document without elements.
  if (!doc.Load(path)) return QStringLiteral("<unreadable>");
  QStringList parts;
  for (pugi::xml_node c = doc.Root().first_child(); c; c = c.next_sibling())
    if (c.type() == pugi::node_element) {
      // The type is added only where the attribute exists, so a region shows as region:rect#1, a
      // line as line#1, and a module without an id as module#.
      QString part = XmlName(c);
      if (XmlHasAttr(c, "type")) part += QLatin1Char(':') + XmlAttr(c, "type");
      parts << part + QLatin1Char('#') + XmlAttr(c, "id");
    }
  return parts.join(QLatin1Char(' '));
}

// Builds one overlay element with its name in a CDATA section. The extra text goes straight into
// the start tag and so must bring its own leading space. The line break at the end is the layout
// text that the delete test looks for afterwards.
QByteArray Named(const char* element, const char* id, const char* name, const char* extra = "") {
  return QByteArray("<") + element + " id=\"" + id + "\"" + extra + "><data id=\"name\"><![CDATA[" + name +
         "]]></data></" + element + ">\r\n";
}

TEST(OverlayItemList, TypesInFixedOrderIdsNumericallyNamesWhenSorted) {
  const QString path = ProjectFile(Named("path", "2", "b path") + Named("point", "10", "alpha") +
                                   Named("region", "1", "poly", " type=\"poly\"") + Named("point", "9", "Beta") +
                                   Named("ctxtlabel", "3", "zz") + Named("ctxtlabel", "12", "aa") +
                                   Named("point", "x7", "odd") + Named("line", "5", "b") + Named("line", "1", "A") +
                                   Named("region", "4", "rect", " type=\"rect\"") + Named("path", "1", "a path") +
                                   Named("region", "2", "ellipse", " type=\"ellipse\"") + Named("point", "-1", "neg"));
  std::vector<TOverlayListEntry> entries;
  // Types come first, in a fixed order that differs from the document's; within a type the ids
  // count as numbers. So -1, 9 and 10 stand in that order, where a text comparison would put 10
  // before 9, and x7, which is no number, comes last. The region of type ellipse is not listed at
  // all.
  ASSERT_EQ(OverlayItemsOfFile(path, false, entries), TOverlayFileResult::Ok);
  EXPECT_EQ(Listed(entries),
            "point#-1=neg point#9=Beta point#10=alpha point#x7=odd line#1=A line#5=b txtlabel#3=zz txtlabel#12=aa "
            "region_rect#4=rect region_poly#1=poly path#1=a path path#2=b path");
  // Now points, lines and paths go by name without regard to case: alpha, Beta, neg, odd. The
  // labels keep ids 3 and 12 in that order although their names, zz and aa, would swap them.
  ASSERT_EQ(OverlayItemsOfFile(path, true, entries), TOverlayFileResult::Ok);
  EXPECT_EQ(Listed(entries),
            "point#10=alpha point#9=Beta point#-1=neg point#x7=odd line#1=A line#5=b txtlabel#3=zz txtlabel#12=aa "
            "region_rect#4=rect region_poly#1=poly path#1=a path path#2=b path")
      << "labels and regions stay in id order";
}

// The sort by name compares keys made once per name; every pair of these
// names must stand as QString::compare without letter case puts them.
TEST(OverlayItemList, NameKeysOrderAsTheCaseInsensitiveComparison) {
  // The names are picked where foldings disagree. The characters [ and _ lie between Z and a in
  // code order, so folding to upper case puts them after the letters and folding to lower case
  // before them. U+FFFF and U+1F600 tell code unit order from code point order: the surrogates of
  // the second are smaller units than FFFF, but its code point is larger.
  const QStringList names = {
      QString(), QStringLiteral("a"), QStringLiteral("A"), QStringLiteral("ab"), QStringLiteral("aB "),
      QStringLiteral("Item 10"), QStringLiteral("item 9"), QStringLiteral("ITEM 100"), QStringLiteral("_x"),
      QStringLiteral("[x"), QStringLiteral("Z"), QStringLiteral("Stra\u00dfe"), QStringLiteral("STRASSE"),
      QStringLiteral("\u03a3\u03bf\u03c2"), QStringLiteral("\u03c3\u03bf\u03c3"), QStringLiteral("\u0130stanbul"),
      QStringLiteral("istanbul"), QStringLiteral("\u0131stanbul"), QStringLiteral("\u00c9t\u00e9"),
      QStringLiteral("\u00e9t\u00e9"), QStringLiteral("\U00010400x"), QStringLiteral("\U00010428x"),
      QStringLiteral("\U00010428"), QStringLiteral("\uffff"), QStringLiteral("\U0001F600"),
      QString(QChar(0xd801)) + QStringLiteral("a"),  // a lone high surrogate
      QStringLiteral("a") + QChar(0xdc00),          // a lone low surrogate
  };
  // Each pair is tried both ways round and each name against itself, so the test also catches a
  // comparison that calls a name less than itself, which would break the sort.
  for (const QString& a : names)
    for (const QString& b : names)
      EXPECT_EQ(OverlayNameKeyLess(a, b), QString::compare(a, b, Qt::CaseInsensitive) < 0) << a.toStdString() << " / " << b.toStdString();
}

TEST(OverlayItemList, SortByNameKeepsEqualNamesInDocumentOrder) {
  const QString path = ProjectFile(Named("point", "3", "b") + Named("point", "1", "B") + Named("point", "2", "a") +
                                   Named("point", "4", "b") + Named("line", "1", "x") + Named("line", "2", "y") +
                                   Named("line", "3", "z") + Named("path", "9", "p") + Named("path", "4", "q"));
  std::vector<TOverlayListEntry> entries;
  // The points named b, B and b are equal without case and stay as 3, 1, 4, their order in the
  // document. Sorting by id first and then by name would give 1, 3, 4, so the name sort has to
  // start from document order and be stable.
  ASSERT_EQ(OverlayItemsOfFile(path, true, entries), TOverlayFileResult::Ok);
  EXPECT_EQ(Listed(entries), "point#2=a point#3=b point#1=B point#4=b line#1=x line#2=y line#3=z path#9=p path#4=q");
  ASSERT_EQ(OverlayItemsOfFile(path, false, entries), TOverlayFileResult::Ok);
  EXPECT_EQ(Listed(entries), "point#1=B point#2=a point#3=b point#4=b line#1=x line#2=y line#3=z path#4=q path#9=p");
}

// The list reads each entry's id, type and name as the single lookups do: the
// first attribute of a name wherever it stands, the name attribute before the
// name data for the kinds that have one, the name data otherwise.
TEST(OverlayItemList, EntriesReadAsTheEditorNamesItems) {
  // Duplicate attributes pin down that the first one counts: the point gets id 7 and name first,
  // the region is a circle and not a rect. For labels and regions the name attribute is passed
  // over in favour of the name data. In the malformed line name, the byte FF and the cut-off C3
  // each become one replacement character, while the bracket after C3 is kept.
  const struct {
    QByteArray element;
    const char* listed;
  } cases[] = {
      {"<line x=\"1\" name=\"attr\" id=\"3\"><data id=\"name\"><![CDATA[data]]></data></line>", "line#3=attr"},
      {"<point name=\"first\" id=\"7\" name=\"second\" id=\"8\"/>", "point#7=first"},
      {"<curve id=\"2\"><data id=\"other\">x</data><data id=\"name\">plain</data></curve>", "curve#2=plain"},
      {"<ctxtlabel id=\"1\" name=\"ignored\"><data id=\"name\"><![CDATA[label]]></data></ctxtlabel>",
       "txtlabel#1=label"},
      {"<region name=\"ignored\" type=\"circle\" id=\"5\" type=\"rect\"><data id=\"name\">round</data></region>",
       "region_circle#5=round"},
      {"<legend><data id=\"name\"><![CDATA[no id]]></data></legend>", "legend#=no id"},
      {"<path id=\"4\"/>", "path#4="},
      {"<path id=\"\" name=\"\"/>", "path#="},
      // Texts that are not plain ASCII, and bytes that are not UTF-8, read as Qt decodes them.
      {"<point id=\"\xC3\xA9\" name=\"Z\xC3\xBCrich \xF0\x9F\x98\x80\"/>", "point#\xC3\xA9=Z\xC3\xBCrich \xF0\x9F\x98\x80"},
      {"<line id=\"2\" name=\"a\xFF\xC3(b\"/>", "line#2=a\xEF\xBF\xBD\xEF\xBF\xBD(b"},
      {"<legend id=\"6\"><data id=\"name\"><![CDATA[\xE2\x82\xAC \xEF\xBB\xBFx]]></data></legend>",
       "legend#6=\xE2\x82\xAC \xEF\xBB\xBFx"},
      // A name holding "]]>" comes in two sections.
      {"<curve id=\"3\"><data id=\"name\"><![CDATA[x]]]]><![CDATA[>y]]></data></curve>", "curve#3=x]]>y"},
  };
  for (const auto& c : cases) {
    const QString path = ProjectFile(c.element + "\r\n");
    std::vector<TOverlayListEntry> entries;
    ASSERT_EQ(OverlayItemsOfFile(path, false, entries), TOverlayFileResult::Ok) << c.element.constData();
    EXPECT_EQ(Listed(entries), QString::fromUtf8(c.listed)) << c.element.constData();
    TXmlDocument doc;
    ASSERT_TRUE(doc.Load(path));
    // Must hold before entries[0] is read.
    ASSERT_EQ(entries.size(), 1u);
    // The list and OverlayDisplayName reach the name by separate calls, so both are asked about
    // the same element and have to agree.
    EXPECT_EQ(entries[0].Name, OverlayDisplayName(doc.Root().first_child())) << c.element.constData();
  }
}

// The texts of a long list share blocks of memory; each still behaves as a
// string of its own: whole, null-terminated, and changed alone, also when it
// outlives the list.
TEST(OverlayItemList, EntryTextsStandOnTheirOwn) {
  const int count = 3000;  // their texts fill several blocks
  const QByteArray longName(20000, 'L');
  // Lines are listed after points, so this entry ends up last, where entries.back() finds it. Its
  // 20000 characters test a text far longer than its neighbours.
  QByteArray children = Named("line", "1", longName.constData());
  for (int i = 1; i <= count; ++i) {
    const QByteArray id = QByteArray::number(i);
    children += Named("point", id.constData(), QByteArray("name " + id + QByteArray(20, '.')).constData());
  }
  const QString path = ProjectFile(children);
  std::vector<TOverlayListEntry> entries;
  ASSERT_EQ(OverlayItemsOfFile(path, false, entries), TOverlayFileResult::Ok);
  ASSERT_EQ(entries.size(), std::size_t(count) + 1);
  // The points have ids 1 to 3000 and are listed by number, so index i holds id i + 1.
  for (int i = 0; i < count; ++i) {
    const TOverlayListEntry& e = entries[std::size_t(i)];
    ASSERT_EQ(e.Id, QString::number(i + 1));
    ASSERT_EQ(e.Name, QStringLiteral("name %1").arg(i + 1) + QString(20, QLatin1Char('.')));
    // Reads the unit just past the text, which must be the terminator. In shared memory a missing
    // one would run into the next text.
    ASSERT_EQ(e.Id.utf16()[e.Id.size()], 0);
    ASSERT_EQ(e.Name.utf16()[e.Name.size()], 0);
  }
  EXPECT_EQ(entries.back().Name, QString::fromLatin1(longName));

  const QString before = entries[1].Name;
  // Lengthens one text and shortens another of the same entry. A change made inside shared memory
  // could spill into the texts of entry 1, which are checked below.
  entries[0].Name += QStringLiteral("!");
  // The id is "1", so removing one character leaves it empty.
  entries[0].Id.chop(1);
  EXPECT_EQ(entries[0].Name, QStringLiteral("name 1") + QString(20, QLatin1Char('.')) + QLatin1Char('!'));
  EXPECT_EQ(entries[0].Id, QString());
  EXPECT_EQ(entries[1].Name, before);
  EXPECT_EQ(entries[1].Id, QStringLiteral("2"));

  // Taken before the list is cleared, then grown at both ends, so the text must stay valid without
  // the entries it came from. Index 100 is the point named 101.
  QString last = entries[100].Name;
  entries.clear();
  last += QStringLiteral(" and more");
  last.prepend(QStringLiteral("<"));
  EXPECT_EQ(last, QStringLiteral("<name 101") + QString(20, QLatin1Char('.')) + QStringLiteral(" and more"));
  EXPECT_EQ(last.utf16()[last.size()], 0);
}

TEST(OverlayItemList, OneLoadReportsFailureOnce) {
  // Starts with one entry in the list, so that finding it empty afterwards proves that a failed
  // call clears old results.
  std::vector<TOverlayListEntry> entries = {TOverlayListEntry()};
  // The point is never closed, so the root's end tag does not match and the parser rejects the
  // file. The next case is well formed and fails only because of its root name, which gives a
  // different result.
  const QString broken = ProjectFile("<point id=\"1\">");
  EXPECT_EQ(OverlayItemsOfFile(broken, false, entries), TOverlayFileResult::LoadFailed);
  EXPECT_TRUE(entries.empty());
  EXPECT_EQ(OverlayItemsOfFile(ProjectFile(Named("point", "1", "p"), "mapdata"), false, entries),
            TOverlayFileResult::NoRoot);
  EXPECT_TRUE(entries.empty());
}

TEST(OverlayRecord, WriteAppendsWithNextIdOrReplacesInOneSave) {
  const QString path = ProjectFile(Named("line", "1", "first") + "<module/>\r\n" + Named("line", "5", "five"));
  TOverlayRecord rec;
  ASSERT_TRUE(OverlayRecordOfType("line", rec));
  std::get<TOverlayLine>(rec) = Line("new");
  // Set after the assignment above, since that replaces the whole record, id included.
  OverlayRecordId(rec) = "99";  // ignored when appending
  ASSERT_EQ(OverlayWriteRecord(path, rec, false), TOverlayFileResult::Saved);
  // The write puts the new id into the caller's record. The highest line id is 5, so the new line
  // gets 6; gaps such as 2 to 4 are not filled.
  EXPECT_EQ(OverlayRecordId(rec), "6");
  EXPECT_EQ(Children(path), "line#1 module# line#5 line#6");

  TOverlayRecord back;
  ASSERT_EQ(OverlayReadRecord(path, "line", "1", back), TOverlayFileResult::Ok);
  std::get<TOverlayLine>(back).Name = "first changed";
  ASSERT_EQ(OverlayWriteRecord(path, back, true), TOverlayFileResult::Saved);
  EXPECT_EQ(Children(path), "module# line#5 line#6 line#1") << "the changed element moves last, keeping its id";
  ASSERT_EQ(OverlayReadRecord(path, "line", "1", back), TOverlayFileResult::Ok);
  EXPECT_EQ(std::get<TOverlayLine>(back).Name, "first changed");
  EXPECT_EQ(OverlayRecordTypeWord(back), "line");

  // An element removed meanwhile is written back with its id.
  std::get<TOverlayLine>(back).Id = "3";
  ASSERT_EQ(OverlayWriteRecord(path, back, true), TOverlayFileResult::Saved);
  EXPECT_EQ(Children(path), "module# line#5 line#6 line#1 line#3");
}

TEST(OverlayRecord, RegionsCountAndMatchByType) {
  const QString path = ProjectFile(Named("region", "1", "r", " type=\"rect\""));
  TOverlayRecord rec;
  ASSERT_TRUE(OverlayRecordOfType("region_circle", rec));
  EXPECT_EQ(std::get<TOverlayRegion>(rec).Type, "circle");
  EXPECT_EQ(OverlayRecordKind(rec), TOverlayKind::Region);
  ASSERT_EQ(OverlayWriteRecord(path, rec, false), TOverlayFileResult::Saved);
  // A region is identified by id and type together. The rectangle already has id 1, but the circle
  // still starts at 1, so id 1 alone does not name one region.
  EXPECT_EQ(OverlayRecordId(rec), "1") << "circles count apart from rectangles";
  EXPECT_EQ(OverlayRecordTypeWord(rec), "region_circle");
  TOverlayRecord back;
  // Two regions with id 1 exist by now, neither a polygon, so the id alone must not match.
  EXPECT_EQ(OverlayReadRecord(path, "region_poly", "1", back), TOverlayFileResult::NotFound);
  ASSERT_EQ(OverlayReadRecord(path, "region_rect", "1", back), TOverlayFileResult::Ok);
  EXPECT_EQ(std::get<TOverlayRegion>(back).Name, "r");
  // A type word that is not known gives NotFound on reading, the same result as a missing element,
  // whereas OverlayRecordOfType returns false.
  EXPECT_EQ(OverlayReadRecord(path, "ellipse", "1", back), TOverlayFileResult::NotFound);
  EXPECT_FALSE(OverlayRecordOfType("ellipse", back));
}

TEST(OverlayRecord, FailuresLeaveTheFileAsItWas) {
  // Both texts are written as they stand, without ProjectFile, because that would add a root and
  // its end tag.
  const struct {
    QByteArray text;
    TOverlayFileResult result;
  } cases[] = {
      {"<zariroviz><line id=\"1\">", TOverlayFileResult::LoadFailed},
      {"<mapdata><line id=\"1\"/></mapdata>", TOverlayFileResult::NoRoot},
  };
  for (const auto& c : cases) {
    const QString path = testenv::MakeDir("fail") + "/project.xml";
    testenv::WriteBytes(path, c.text);
    TOverlayRecord rec = Line("x");
    // Appending, replacing and reading must fail with the same code, and the bytes are compared
    // once after all three.
    EXPECT_EQ(OverlayWriteRecord(path, rec, false), c.result);
    EXPECT_EQ(OverlayWriteRecord(path, rec, true), c.result);
    EXPECT_EQ(OverlayReadRecord(path, "line", "1", rec), c.result);
    EXPECT_EQ(testenv::ReadBytes(path), c.text);
  }
  TOverlayRecord rec = Line("x");
  const QString missing = testenv::MakeDir("missing") + "/project.xml";
  EXPECT_EQ(OverlayWriteRecord(missing, rec, false), TOverlayFileResult::LoadFailed);
  // The folder exists but the file does not, and a write must not create it: it can only change a
  // document that loads.
  EXPECT_FALSE(QFile::exists(missing));
}

TEST(OverlayDelete, OnePassTakesEachRefOnce) {
  const QString path = ProjectFile(Named("point", "1", "a") + Named("point", "1", "dup") + Named("line", "1", "l") +
                                   "<module><config id=\"startupzoom\" value=\"on\"/></module>\r\n" +
                                   Named("region", "1", "r", " type=\"rect\"") +
                                   Named("region", "1", "c", " type=\"circle\"") + Named("point", "2", "b") +
                                   Named("path", "1", "p"));
  const std::vector<TOverlayRef> refs = {{TOverlayKind::Point, "1", ""},
                                         {TOverlayKind::Region, "1", "circle"},
                                         {TOverlayKind::Point, "1", ""},
                                         {TOverlayKind::Path, "1", ""},
                                         {TOverlayKind::Legend, "1", ""}};
  EXPECT_EQ(OverlayDeleteFromFile(path, refs), TOverlayFileResult::Saved);
  EXPECT_EQ(Children(path), "line#1 module# region:rect#1 point#2");
  EXPECT_TRUE(testenv::ReadBytes(path).contains("startupzoom"));
  // Removing an element but leaving its line break would put two breaks in a row.
  EXPECT_FALSE(testenv::ReadBytes(path).contains("\r\n\r\n")) << "the layout text goes with each element";
}

TEST(OverlayDelete, FailedSaveKeepsEveryElement) {
  const QString path = ProjectFile(Named("point", "1", "a") + Named("line", "1", "l"));
  const QByteArray before = testenv::ReadBytes(path);
  TOverlayFileResult result;
  {
    // Sixteen bytes hold less than the root's start tag, so even a document emptied of its
    // overlays cannot be saved. The inner block ends the limit before the file is read again.
    const TFileSizeLimit full(16);  // the disk is full
    // Without this check a limit that did not take hold would look like a fault of the delete.
    ASSERT_TRUE(full.Applied());
    result = OverlayDeleteFromFile(path, {{TOverlayKind::Point, "1", ""}, {TOverlayKind::Line, "1", ""}});
  }
  EXPECT_EQ(result, TOverlayFileResult::SaveFailed);
  EXPECT_EQ(testenv::ReadBytes(path), before);
}

QString ZoomConfig(const QString& path) {
  TXmlDocument doc;
  doc.Load(path);
  const pugi::xml_node config = FindChild(doc.Root().child("module"), "config", "id", "startupzoom");
  if (!config) return "<none>";
  QStringList attrs;
  // Walks the attributes in document order, so the expected texts fix their order as well as their
  // values.
  for (pugi::xml_attribute a = config.first_attribute(); a; a = a.next_attribute())
    attrs << QString::fromUtf8(a.name()) + "=" + QString::fromUtf8(a.value());
  return attrs.join(' ');
}

TEST(StartupZoomFile, SetSeeAllAndRestore) {
  const TCurrentZoom view{"400.5", "193", "250", "7", "8"};
  const TCurrentZoom other{"1", "2", "3", "4", "5"};
  const QByteArray stored =
      "<module><config id=\"startupzoom\" value=\"on\" x=\"10\" y=\"20\" zoomlevel=\"300\" preview=\"off\"/></module>";
  const QByteArray storedOff =
      "<module><config id=\"startupzoom\" value=\"off\" x=\"10\" y=\"20\" zoomlevel=\"300\" preview=\"off\"/></module>";
  // Setting always writes the given view with value on, also over a stored one. See All only turns
  // a stored zoom off and keeps its 10, 20 and 300; where none is stored, it creates one from the
  // current view with value off. The last two fields of the view are not written in either case,
  // and a view not yet known is stored as empty attributes.
  const struct {
    const char* name;
    QByteArray before;
    bool set;  // Set as default, else See All
    TCurrentZoom view;
    const char* after;
  } cases[] = {
      {"set new", "<module><config id=\"testmode\" value=\"on\"/></module>", true, view,
       "id=startupzoom value=on x=400.5 y=193 zoomlevel=250 preview=off"},
      {"set over", stored, true, other, "id=startupzoom value=on x=1 y=2 zoomlevel=3 preview=off"},
      {"set before any view", "<module/>", true, TCurrentZoom(), "id=startupzoom value=on x= y= zoomlevel= preview=off"},
      {"see all new", "<module/>", false, view, "id=startupzoom value=off x=400.5 y=193 zoomlevel=250 preview=off"},
      {"see all keeps the position", stored, false, other,
       "id=startupzoom value=off x=10 y=20 zoomlevel=300 preview=off"},
  };
  for (const auto& c : cases) {
    const QString path = ProjectFile(c.before);
    EXPECT_EQ(c.set ? SetStartupZoomInFile(path, c.view) : SeeAllStartupZoomInFile(path, c.view),
              TOverlayFileResult::Saved)
        << c.name;
    EXPECT_EQ(ZoomConfig(path), QLatin1String(c.after)) << c.name;
  }

  // Starts from a filled view so that leftovers would show. The stored zoom fills the first three
  // fields and empties the other two; a zoom that is off, or none at all, leaves no view.
  TCurrentZoom restored = other;
  ASSERT_EQ(ReadStartupZoomView(ProjectFile(stored), restored), TOverlayFileResult::Ok);
  EXPECT_EQ(restored, (TCurrentZoom{"10", "20", "300", "", ""}));
  ASSERT_EQ(ReadStartupZoomView(ProjectFile(storedOff), restored), TOverlayFileResult::Ok);
  EXPECT_FALSE(restored.HasView());
  restored = other;
  ASSERT_EQ(ReadStartupZoomView(ProjectFile("<module/>"), restored), TOverlayFileResult::Ok);
  EXPECT_EQ(restored, TCurrentZoom());
}

TEST(StartupZoomFile, NothingStoredWithoutAModule) {
  const QString noModule = ProjectFile(Named("point", "1", "p"));
  const QByteArray before = testenv::ReadBytes(noModule);
  // The root is in order here and only the module is missing, yet the result is NoRoot too. No
  // module is created for the purpose.
  EXPECT_EQ(SetStartupZoomInFile(noModule, {"1", "2", "3", "", ""}), TOverlayFileResult::NoRoot);
  EXPECT_EQ(SeeAllStartupZoomInFile(noModule, {"1", "2", "3", "", ""}), TOverlayFileResult::NoRoot);
  EXPECT_EQ(testenv::ReadBytes(noModule), before);
  const QString broken = ProjectFile("<module>");
  EXPECT_EQ(SetStartupZoomInFile(broken, {}), TOverlayFileResult::LoadFailed);
  TCurrentZoom view{"1", "2", "3", "4", "5"};
  EXPECT_EQ(ReadStartupZoomView(broken, view), TOverlayFileResult::LoadFailed);
  // A failed load leaves the caller's view alone, unlike a document without a stored zoom, which
  // empties it.
  EXPECT_EQ(view, (TCurrentZoom{"1", "2", "3", "4", "5"}));
}

}  // namespace
