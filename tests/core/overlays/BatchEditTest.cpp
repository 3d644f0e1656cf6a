/*
 * Checks the batch edit menu as data and its commands as edits of an XML project. The menu is a
 * tree of groups, sub-menus and commands, and a command carries the field to set and the kind of
 * value it takes. The tests hand these to the overlay functions together with references to the
 * chosen elements. File tests write a sample document into a test folder, run the edit and look at
 * what the file holds afterwards, which also shows that elements outside the selection stay as
 * they were.
 */
#include <gtest/gtest.h>

#include <QSet>

#include <sstream>

#include "core/overlays/BatchEdit.h"
#include "support/FileSizeLimit.h"
#include "support/QtPrinters.h"
#include "support/TestEnv.h"

namespace {

// Flattens one level of the menu and does not go down into sub-menus, so deeper levels are reached
// by indexing Items.
QStringList Names(const std::vector<TBatchMenuItem>& items) {
  QStringList out;
  for (const TBatchMenuItem& i : items) out << i.Name + QLatin1Char(' ') + i.Caption;
  return out;
}

TEST(BatchEditMenu, SevenGroupsAndNineteenHandlers) {
  const std::vector<TBatchGroup>& menu = BatchMenu();
  QStringList groups;
  // The type word is the third part of the line. It is what OverlayRefOf takes further down to
  // point at an element, and it keeps the three region groups apart.
  for (const TBatchGroup& g : menu) groups << g.Name + QLatin1Char(' ') + g.Caption + QLatin1Char(' ') + g.TypeWord;
  EXPECT_EQ(groups, (QStringList{"miPlacemark Placemark point", "miLine Line line", "miCurve Curve curve",
                                 "miPath Path path", "miCustomRect Rectangle region_rect",
                                 "miCustomCircle Circle region_circle", "miCustomPolygon Polygon region_poly"}));
  // The indices from here on follow the group order checked above: 0 is Placemark, 4 Rectangle, 5
  // Circle and 6 Polygon.
  EXPECT_EQ(Names(menu[0].Items), QStringList{"miIconType Icon Type"});
  EXPECT_EQ(Names(menu[1].Items), (QStringList{"miLineStyle Style", "miLineThick Thickness", "miLineColor Color...",
                                               "miLineOpacity Opacity..."}));
  EXPECT_EQ(Names(menu[1].Items[0].Items),
            (QStringList{"miLineStyle1 1", "miLineStyle2 2", "miLineStyle3 3", "miLineStyle4 4", "miLineStyle5 5"}));
  EXPECT_EQ(Names(menu[2].Items), (QStringList{"miCurveThick Thickness", "miCurveColor Color...",
                                               "miCurveOpacity Opacity..."}));
  EXPECT_EQ(Names(menu[3].Items), (QStringList{"miPathStyle Style", "miPathThick Thickness", "miPathColor Color...",
                                               "miPathOpacity Opacity..."}));
  EXPECT_EQ(Names(menu[4].Items), (QStringList{"miCustomRectNormal Normal", "miCustomRectHighlight Highlight",
                                               "miCustomRectBorder Border"}));
  EXPECT_EQ(Names(menu[6].Items[2].Items),
            (QStringList{"miCustomPolygonBorderColor Color...", "miCustomPolygonBorderOpacity Opacity...",
                         "miCustomPolygonBorderThick Thickness"}));
  // Circle, third entry, third entry below it: the border thicknesses, which run from 1 to 6,
  // while the line styles above stop at 5.
  EXPECT_EQ(Names(menu[5].Items[2].Items[2].Items).join(QLatin1Char(',')),
            QStringLiteral("miCustomCircleBorderThick1 1,miCustomCircleBorderThick2 2,miCustomCircleBorderThick3 3,"
                           "miCustomCircleBorderThick4 4,miCustomCircleBorderThick5 5,miCustomCircleBorderThick6 6"));

  // Commands can share a handler, so this set counts the distinct ones. Names must not repeat,
  // because BatchCommandNamed has nothing but the name to go by.
  QSet<QString> handlers;
  QSet<QString> names;
  for (const TBatchMenuItem* c : BatchCommands()) {
    handlers.insert(c->Handler);
    EXPECT_FALSE(names.contains(c->Name)) << c->Name.toStdString();
    names.insert(c->Name);
    // Compares addresses: the lookup has to return the very entry that BatchCommands lists, not an
    // equal copy.
    EXPECT_EQ(BatchCommandNamed(c->Name), c);
  }
  EXPECT_EQ(handlers.size(), 19);
  // Handler names are matched letter for letter, so they must be spelt here just as the menu data
  // spells them.
  for (const char* h : {"miIconTypeClick", "BatchUpdateCurveThickbness", "BatchUpdateCustomRegionBorderThick",
                        "BatchUpdatePathOpacity", "BatchUpdateLineStyle"})
    EXPECT_TRUE(handlers.contains(QLatin1String(h))) << h;
  EXPECT_EQ(BatchCommandNamed(QStringLiteral("miLineStyle")), nullptr) << "a sub-menu is no command";
  EXPECT_EQ(BatchCommandNamed(QStringLiteral("miNothing")), nullptr);
}

TEST(BatchEditMenu, EntryNumbersAreTheValues) {
  // Style captions count from 1 but their values from 0, so miLineStyle3 gives "2". A thickness is
  // its own value, so miLineThick1 gives "1".
  const struct {
    const char* name;
    const char* value;
    TBatchImage image;
  } cases[] = {
      {"miLineStyle1", "0", TBatchImage::LineStyle},      {"miLineStyle3", "2", TBatchImage::LineStyle},
      {"miPathStyle5", "4", TBatchImage::LineStyle},      {"miLineThick1", "1", TBatchImage::LineThickness},
      {"miCurveThick6", "6", TBatchImage::LineThickness}, {"miCustomRectBorderThick4", "4", TBatchImage::LineThickness},
  };
  for (const auto& c : cases) {
    const TBatchMenuItem* item = BatchCommandNamed(QLatin1String(c.name));
    ASSERT_NE(item, nullptr) << c.name;
    EXPECT_EQ(BatchNumberValue(*item), QLatin1String(c.value)) << c.name;
    EXPECT_EQ(item->Image, c.image) << c.name;
  }
  // The colour text is six upper-case hex digits, red first and blue last, without a leading "#".
  EXPECT_EQ(BatchColorValue(QColor(255, 0, 0)), QStringLiteral("FF0000"));
  EXPECT_EQ(BatchColorValue(QColor(0, 0, 255)), QStringLiteral("0000FF"));
}

TEST(BatchEditMenu, OpacityIsAWholeNumberFromZeroToHundred) {
  // Blanks around the number and leading zeros are dropped: " 40 " gives 40 and "007" gives 7.
  // Signs, fractions, exponents and digits of other scripts are refused, as is anything above 100,
  // including a number too large for an int.
  const struct {
    const char* text;
    const char* value;  // null: refused
  } cases[] = {{"55", "55"}, {"0", "0"},   {"100", "100"}, {" 40 ", "40"}, {"007", "7"},  {"101", nullptr},
               {"-1", nullptr}, {"5.5", nullptr}, {"", nullptr}, {"abc", nullptr}, {"+5", nullptr}, {"5,0", nullptr},
               {"99999999999", nullptr}, {"1e2", nullptr}, {"٥", nullptr}};
  for (const auto& c : cases) {
    // The preset shows that a refused text leaves the caller's variable untouched.
    QString value = QStringLiteral("kept");
    EXPECT_EQ(ReadBatchOpacity(QString::fromUtf8(c.text), value), c.value != nullptr) << c.text;
    EXPECT_EQ(value, c.value ? QLatin1String(c.value) : QStringLiteral("kept")) << c.text;
  }
}

// Three elements of each group's type and one of every other kind, written
// as the editor writes them; each command's value lands in the three and
// nowhere else.
QByteArray SampleDocument() {
  TXmlDocument doc;
  EXPECT_TRUE(doc.LoadText("<zariroviz>\r\n</zariroviz>"));
  // A round adds seven elements: a point, a line, a curve, a path and three regions. Three rounds
  // make 21, with the elements of one type spread through the document. The tests below count on
  // ids 1 to 3 within each type, so a rectangle 2 and a circle 2 both exist.
  for (int i = 0; i < 3; ++i) {
    TOverlayPoint p;
    p.PointType = QStringLiteral("icons/standard/dot_red.swf");
    TOverlayLine l;
    // Values that no command writes, so every command changes something.
    l.Para = {QStringLiteral("2"), QStringLiteral("2"), QStringLiteral("000000"), QStringLiteral("0"),
              QStringLiteral("80")};
    TOverlayCurve c;
    c.Color = QStringLiteral("000000");
    c.Thickness = QStringLiteral("0");
    c.Opacity = QStringLiteral("80");
    TOverlayPath pa;
    pa.Para = l.Para;
    OverlayAdd(doc, p);
    OverlayAdd(doc, l);
    OverlayAdd(doc, c);
    OverlayAdd(doc, pa);
    for (const char* type : {"rect", "circle", "poly"}) {
      TOverlayRegion r;
      r.Type = QLatin1String(type);
      // Fill, highlight fill and border start out alike, in values the commands below do not use.
      r.FillColor = r.FillColorOver = r.BorderColor = QStringLiteral("000000");
      r.FillAlpha = r.FillAlphaOver = r.BorderAlpha = QStringLiteral("50");
      r.BorderThickness = QStringLiteral("0");
      OverlayAdd(doc, r);
    }
  }
  // Returned as text, so a test can write it to a file again and again and also keep it for
  // comparison.
  return doc.ToText();
}

TEST(BatchEditMenu, EveryCommandSetsItsAttributeOnTheSelectionOnly) {
  const QString dir = testenv::MakeDir(QStringLiteral("batch"));
  const QByteArray sample = SampleDocument();
  for (const TBatchGroup& g : BatchMenu()) {
    std::vector<TOverlayRef> refs;
    // Number 2 is left out on purpose: it lies between the selected ones and must come through
    // unchanged.
    for (const char* id : {"1", "3"}) {
      TOverlayRef ref;
      ASSERT_TRUE(OverlayRefOf(g.TypeWord, QLatin1String(id), ref));
      refs.push_back(ref);
    }
    std::vector<const TBatchMenuItem*> commands;
    // A command belongs to a group when its name starts with the group's name. The icon command
    // does not follow this pattern, so it is matched by its full name.
    for (const TBatchMenuItem* c : BatchCommands())
      if (c->Name.startsWith(g.Name) || (g.Name == QLatin1String("miPlacemark") && c->Name == QLatin1String("miIconType")))
        commands.push_back(c);
    ASSERT_FALSE(commands.empty()) << g.Name.toStdString();
    for (const TBatchMenuItem* c : commands) {
      SCOPED_TRACE(c->Name.toStdString());
      // Picks a value that fits the command's kind and differs from the sample's. Styles and
      // thicknesses bring their own number along.
      const QString value = c->Value == TBatchValue::Color     ? QStringLiteral("ABCDEF")
                            : c->Value == TBatchValue::Opacity ? QStringLiteral("33")
                            : c->Value == TBatchValue::Icon    ? QStringLiteral("icons/animated/star.swf")
                                                               : BatchNumberValue(*c);
      const QString path = dir + QLatin1Char('/') + c->Name + QStringLiteral(".xml");
      // Each command starts from the untouched sample in its own file, so no result depends on the
      // command before it.
      ASSERT_TRUE(testenv::WriteBytes(path, sample));
      ASSERT_EQ(OverlayBatchSetInFile(path, refs, c->Field, value), TOverlayFileResult::Saved);
      const QByteArray after = testenv::ReadBytes(path);
      // What changed: the two selected elements, each holding the value
      // (a style: its dash pair); every other element is as it was.
      const QString written = c->Value == TBatchValue::Style
                                  ? QStringLiteral("linelen=\"%1\" linediff=\"%2\"")
                                        .arg(OverlayStyleDash(c->Number).LineLen, OverlayStyleDash(c->Number).LineDiff)
                                  : QLatin1Char('"') + value + QLatin1Char('"');
      // Both documents are parsed and walked side by side. Elements are paired by position, so the
      // walk relies on the edit keeping their number and order.
      TXmlDocument original, doc;
      ASSERT_TRUE(original.LoadText(sample));
      ASSERT_TRUE(doc.LoadText(after));
      int changed = 0;
      pugi::xml_node n = doc.Root().first_child();
      for (pugi::xml_node o = original.Root().first_child(); o; o = o.next_sibling(), n = n.next_sibling()) {
        ASSERT_TRUE(n);
        std::ostringstream was, now;
        // Raw format prints without indentation, so the two texts differ only when the elements
        // themselves do.
        o.print(was, "", pugi::format_raw);
        n.print(now, "", pugi::format_raw);
        if (was.str() == now.str()) continue;
        ++changed;
        EXPECT_TRUE(QString::fromStdString(now.str()).contains(written)) << now.str();
        TOverlayKind kind;
        ASSERT_TRUE(OverlayKindOfElement(n.name(), kind));
        // Rectangles, circles and polygons are all regions, so the kind is not enough here and the
        // type attribute has to complete the type word.
        EXPECT_EQ(OverlayTypeWord(kind, XmlAttr(n, "type")), g.TypeWord);
        EXPECT_NE(XmlAttr(n, "id"), QStringLiteral("2"));
      }
      EXPECT_FALSE(n) << "no element added";
      // Exactly the two selected elements: fewer would mean that the field was not written to one
      // of them.
      EXPECT_EQ(changed, 2);
    }
  }
}

TEST(BatchEditMenu, LineStyleThreeOnThreeLinesAndARectangleBesideACircle) {
  const QString path = testenv::MakeDir(QStringLiteral("three")) + QStringLiteral("/project.xml");
  ASSERT_TRUE(testenv::WriteBytes(path, SampleDocument()));
  std::vector<TOverlayRef> lines;
  // The third member holds the region type, as the rectangle reference in the last test shows, and
  // stays empty for a line.
  for (const char* id : {"1", "2", "3"}) lines.push_back({TOverlayKind::Line, QLatin1String(id), QString()});
  const TBatchMenuItem* style3 = BatchCommandNamed(QStringLiteral("miLineStyle3"));
  const TBatchMenuItem* thick6 = BatchCommandNamed(QStringLiteral("miLineThick6"));
  ASSERT_TRUE(style3 && thick6);
  // Three edits follow one another on the same file. Each one has to keep what the one before
  // saved, or the check of all values below fails.
  EXPECT_EQ(OverlayBatchSetInFile(path, lines, style3->Field, BatchNumberValue(*style3)), TOverlayFileResult::Saved);
  EXPECT_EQ(OverlayBatchSetInFile(path, lines, thick6->Field, BatchNumberValue(*thick6)), TOverlayFileResult::Saved);
  EXPECT_EQ(OverlayBatchSetInFile(path, lines, TOverlayBatchField::Color, BatchColorValue(Qt::red)),
            TOverlayFileResult::Saved);
  TXmlDocument doc;
  ASSERT_TRUE(doc.Load(path));
  for (const TOverlayRef& ref : lines) {
    TOverlayLine line;
    ASSERT_TRUE(OverlayLoad(doc, ref.Id, line));
    // Style 3 has the value 2, which is written as the dash pair 4 and 8. Colour and thickness
    // come from the other two edits, and the opacity 80 is still the one from the sample.
    EXPECT_EQ(line.Para, (TOverlayLinePara{QStringLiteral("4"), QStringLiteral("8"), QStringLiteral("FF0000"),
                                           QStringLiteral("6"), QStringLiteral("80")}));
  }

  const TBatchMenuItem* rectColor = BatchCommandNamed(QStringLiteral("miCustomRectNormalColor"));
  ASSERT_TRUE(rectColor);
  TOverlayRef rect;
  ASSERT_TRUE(OverlayRefOf(QStringLiteral("region_rect"), QStringLiteral("2"), rect));
  EXPECT_EQ(OverlayBatchSetInFile(path, {rect}, rectColor->Field, QStringLiteral("FF0000")), TOverlayFileResult::Saved);
  // Loaded again, because the document in memory was read before the rectangle was changed.
  ASSERT_TRUE(doc.Load(path));
  TOverlayRegion r, c;
  // Ids repeat between region types, so the last argument says which region 2 is meant.
  ASSERT_TRUE(OverlayLoad(doc, QStringLiteral("2"), r, QStringLiteral("rect")));
  ASSERT_TRUE(OverlayLoad(doc, QStringLiteral("2"), c, QStringLiteral("circle")));
  EXPECT_EQ(r.FillColor, QStringLiteral("FF0000"));
  EXPECT_EQ(c.FillColor, QStringLiteral("000000")) << "the circle of the same id is left alone";
}

TEST(BatchEditMenu, AFullDiskLeavesTheFileWhole) {
  const QString path = testenv::MakeDir(QStringLiteral("full")) + QStringLiteral("/project.xml");
  const QByteArray sample = SampleDocument();
  ASSERT_TRUE(testenv::WriteBytes(path, sample));
  std::vector<TOverlayRef> lines = {{TOverlayKind::Line, QStringLiteral("1"), QString()}};
  {
    // 64 bytes is far less than the sample needs, so the save has to fail part way. The inner
    // block ends the limit object's life before the file is read back.
    TFileSizeLimit limit(64);
    // If the limit were not in force, the save could succeed and the test would say nothing about
    // a full disk.
    ASSERT_TRUE(limit.Applied());
    EXPECT_EQ(OverlayBatchSetInFile(path, lines, TOverlayBatchField::Color, QStringLiteral("FF0000")),
              TOverlayFileResult::SaveFailed);
  }
  // Compared byte for byte: after a failed save the file holds neither a cut-off text nor the new
  // colour.
  EXPECT_EQ(testenv::ReadBytes(path), sample);
}

}  // namespace

namespace {

TEST(BatchEditMenu, TheFirstOfTwoElementsWithOneIdIsTheOneSet) {
  TXmlDocument doc;
  ASSERT_TRUE(doc.LoadText("<zariroviz>"
                           "<line id=\"1\"><data id=\"linepara\" color=\"111111\"/></line>"
                           "<region id=\"1\" type=\"circle\"><data id=\"fill\" color=\"333333\"/></region>"
                           "<line id=\"1\"><data id=\"linepara\" color=\"222222\"/></line>"
                           "<region id=\"1\" type=\"rect\"><data id=\"fill\" color=\"444444\"/></region>"
                           "</zariroviz>"));
  // The result counts elements that were set. Of the two lines with id 1 just the first takes the
  // colour, and the rectangle adds nothing, because the line colour field does not apply to a
  // region.
  EXPECT_EQ(OverlayBatchSet(doc, {{TOverlayKind::Line, QStringLiteral("1"), QString()},
                                  {TOverlayKind::Region, QStringLiteral("1"), QStringLiteral("rect")}},
                            TOverlayBatchField::Color, QStringLiteral("FF0000")),
            1);
  // The circle with id 1 comes earlier in the document but has another type, so the search passes
  // it and sets the rectangle.
  EXPECT_EQ(OverlayBatchSet(doc, {{TOverlayKind::Region, QStringLiteral("1"), QStringLiteral("rect")}},
                            TOverlayBatchField::FillColor, QStringLiteral("00FF00")),
            1);
  // The whole text is compared, which also covers the second line with 222222 and the circle with
  // 333333, both unchanged.
  EXPECT_EQ(doc.ToText(), QByteArray("<zariroviz>"
                                     "<line id=\"1\"><data id=\"linepara\" color=\"FF0000\"/></line>"
                                     "<region id=\"1\" type=\"circle\"><data id=\"fill\" color=\"333333\"/></region>"
                                     "<line id=\"1\"><data id=\"linepara\" color=\"222222\"/></line>"
                                     "<region id=\"1\" type=\"rect\"><data id=\"fill\" color=\"00FF00\"/></region>"
                                     "</zariroviz>"));
}

}  // namespace
