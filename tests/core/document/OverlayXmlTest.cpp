/*
 * Checks that overlay records of a map project survive the way into XML and back, and that the
 * written text keeps a fixed shape. Many tests build a record with a sample function, append it
 * under a root element, and then either search the resulting text or save, reload and compare.
 * Others start from handwritten XML to pin down what the readers accept, what they use in place of
 * missing or odd values, and what they refuse. The tests share only the text list and the helper
 * templates, and a test that saves a file asks for its own directory.
 */
#include <gtest/gtest.h>

#include <QProcess>
#include <QRegularExpression>

#include "core/document/OverlayStore.h"
#include "core/document/OverlayTestSamples.h"
#include "support/TestEnv.h"

namespace {

using namespace overlaytest;

// The entries cover markup characters, the `]]>` that would close a CDATA section too early, two
// of those back to back, characters outside ASCII, a null string, and a tag with quoted
// attributes.
const QString kTexts[] = {
    QStringLiteral("a < b"),         QStringLiteral("Fish & Chips"), QStringLiteral("end ]]> here"),
    QStringLiteral("]]>]]>"),        QString::fromUtf8("Zürich – 東京 ✓"), QString(),
    QStringLiteral("<font color=\"#FF0000\">red</font>"),
};

// Writes the record into a fresh document, saves it, loads it again and reads it back.
template <class T>
T ThroughFile(const T& rec, const QString& path, const TOverlayIndent& indent = TOverlayIndent::Editor()) {
  // The checks in this function are EXPECT and not ASSERT, because ASSERT returns without a value
  // and so does not compile in a function that returns T. After a failed step the function goes
  // on, so one broken save can show up as several failures in a row.
  TXmlDocument doc;
  EXPECT_TRUE(doc.LoadText(BaseDocument()));
  OverlayAppend(OverlayRoot(doc), rec, indent);
  EXPECT_TRUE(doc.Save(path));
  // Reading goes through a second document, so the record comes from the bytes of the file and not
  // from nodes still held in memory.
  TXmlDocument again;
  EXPECT_TRUE(again.Load(path)) << again.LastError().toStdString();
  T back;
  // The element is looked up by kind, id and region type. A writer that lost one of these would
  // fail here, before any field is compared.
  EXPECT_TRUE(OverlayRead(OverlayFind(OverlayRoot(again), T::Kind, rec.Id, OverlayRegionTypeOf(rec)), back));
  return back;
}

// Runs an external checker and reports success only for exit code 0 after a normal end.
// waitForFinished also gives false when the program cannot be started or exceeds the default 30
// seconds, so a machine without xmllint fails the test instead of skipping the check. The exit
// code means something only after a normal exit, hence the order of the conditions.
bool PassesXmllint(const QString& path) {
  QProcess lint;
  lint.start(QStringLiteral("xmllint"), {QStringLiteral("--noout"), path});
  return lint.waitForFinished() && lint.exitStatus() == QProcess::NormalExit && lint.exitCode() == 0;
}

template <class T>
void ExpectRoundTrip(const T& rec, const QString& path) {
  // This call must come first, since it creates the file that xmllint examines below.
  const T back = ThroughFile(rec, path);
  EXPECT_TRUE(back == rec) << XmlOf(rec) << "\nread back as\n" << XmlOf(back);
  // Writing and reading use the same library, which could accept its own mistakes. A second,
  // independent parser shows that the file is well-formed for others too.
  EXPECT_TRUE(PassesXmllint(path)) << XmlOf(rec);
}

TEST(OverlayXml, EveryKindSurvivesWriteAndReadWithAnyText) {
  // All records use this one path, each save replacing the one before. That works because
  // ExpectRoundTrip is done with the file when it returns.
  const QString path = testenv::MakeDir(QStringLiteral("roundtrip")) + QStringLiteral("/project.xml");
  for (const QString& text : kTexts) {
    // Adds the current text to the message of any failure inside this pass, as the calls below
    // look alike for every text.
    SCOPED_TRACE(text.toStdString());
    ExpectRoundTrip(Point(text, QStringLiteral("tooltip"), QStringLiteral("url")), path);
    ExpectRoundTrip(Point(text, QStringLiteral("styletooltip"), QStringLiteral("infobox")), path);
    ExpectRoundTrip(Point(text, QStringLiteral("infobox"), QStringLiteral("infobox")), path);
    ExpectRoundTrip(Line(text), path);
    ExpectRoundTrip(Curve(text), path);
    ExpectRoundTrip(TextLabel(text), path);
    ExpectRoundTrip(Logo(text), path);
    ExpectRoundTrip(Legend(text), path);
    ExpectRoundTrip(Region(text, QStringLiteral("rect"), QStringLiteral("styletooltip"), QStringLiteral("url")), path);
    ExpectRoundTrip(Region(text, QStringLiteral("circle"), QStringLiteral("infobox"), QStringLiteral("infobox")), path);
    ExpectRoundTrip(Region(text, QStringLiteral("poly"), QStringLiteral("tooltip"), QStringLiteral("url")), path);
    ExpectRoundTrip(Path(text), path);
  }
  // A placemark of the major-city tool carries no category.
  TOverlayPoint city = Point(QStringLiteral("Paris"), QStringLiteral("tooltip"));
  // A missing attribute reads back as category 0, so the number is cleared along with the flag to
  // give the record the state that the reader produces.
  city.HasCategoryId = false;
  city.CategoryId = 0;
  ExpectRoundTrip(city, path);
  EXPECT_EQ(XmlOf(city).find("categoryid"), std::string::npos);
}

// Attribute names of the element and the ids of its `data` children, in order.
QString Layout(pugi::xml_node e) {
  // Builds one line that can be compared with a literal: attribute names, a bar, then data ids. A
  // logo, for instance, gives `id x y maxw maxh src categoryid | name maplogoclick`.
  QStringList parts;
  for (pugi::xml_attribute a : e.attributes()) parts << QString::fromUtf8(a.name());
  parts << QStringLiteral("|");
  // Stepping by name passes over any other siblings, and only direct children count, so elements
  // nested inside a `data` do not appear.
  for (pugi::xml_node d = e.child("data"); d; d = d.next_sibling("data"))
    parts << QString::fromUtf8(d.attribute("id").value());
  return parts.join(QLatin1Char(' '));
}

// The appended node is only a handle into the local document. Layout turns it into a string while
// that document still exists, so nothing returned here points into freed nodes.
template <class T>
QString WrittenLayout(const T& rec) {
  TXmlDocument doc;
  doc.LoadText("<zariroviz/>");
  return Layout(OverlayAppend(doc.Root(), rec, TOverlayIndent::Editor()));
}

TEST(OverlayXml, WritersKeepTheFixedOrderOfAttributesAndData) {
  const QString t = QStringLiteral("x");
  // The records are written while the table is being filled, and the loop afterwards only compares
  // strings. A new kind of record needs one more row with its expected line.
  const struct {
    QString written;
    const char* expected;
  } cases[] = {
      {WrittenLayout(Point(t)), "id x y categoryid | name labeltxt pointtype angle scale pointover pointclick"},
      {WrittenLayout(Line(t)), "id categoryid | name linefrom lineto linepara lineclick lineover"},
      {WrittenLayout(Curve(t)), "id categoryid | name curvefrom curveto curvect curvepara curveclick curveover"},
      {WrittenLayout(TextLabel(t)), "id x y categoryid | name labeltxt txtlabelbgcolor txtlabelwidth centeredtext"},
      {WrittenLayout(Logo(t)), "id x y maxw maxh src categoryid | name maplogoclick"},
      {WrittenLayout(Legend(t)),
       "id categoryid | name layout margin spacing orientation maxcolumn textstyle key items"},
      {WrittenLayout(Region(t)), "id type coords categoryid | name fill border pointover pointclick"},
      {WrittenLayout(Path(t)), "id coords categoryid | name linefrom lineto linepara lineclick lineover"},
  };
  // The comparison covers names and order together, so an added, lost or moved attribute or `data`
  // child shows up as a different string.
  for (const auto& c : cases) EXPECT_EQ(c.written, QLatin1String(c.expected));

  // The inner elements too: attributes in table order, `id` first in every `data`.
  const std::string point = XmlOf(Point(t, QStringLiteral("styletooltip"), QStringLiteral("infobox")), {"", 0});
  // The empty indentation unit leaves only the CR LF between elements, so each piece can be
  // matched as an exact substring. The last piece also shows that `&` in an attribute becomes
  // `&amp;`, while text inside CDATA is not escaped.
  for (const char* piece :
       {"<data id=\"labeltxt\" position=\"1\"><![CDATA[x label]]></data>",
        "<data id=\"pointover\" type=\"styletooltip\">\r\n<styletooltip boxtype=\"2\" boxbgcolor=\"FFFFEE\" "
        "boxalpha=\"95\" boxwidth=\"240\" boxbordercolor=\"CCCCCC\" disableroundcorner=\"no\">\r\n"
        "<txt><![CDATA[x]]></txt>",
        "<infobox iboxtype=\"2\" iboxbgcolor=\"FFFFFF\" iboxbgalpha=\"100\" iboxbordercolor=\"CCCCCC\" "
        "iboxsymbolcolor=\"333333\" iboxorientation=\"7\" disableroundcorner=\"yes\">\r\n"
        "<iboxtxt iboxtxtw=\"150\" iboxtxth=\"120\"><![CDATA[x box]]></iboxtxt>\r\n"
        "<iboximg iboximgw=\"80\" iboximgh=\"60\" src=\"files/photo001.jpg\" "
        "link=\"http://example.org/?a=1&amp;b=2\" target=\"_top\"/>"})
    EXPECT_NE(point.find(piece), std::string::npos) << piece << "\nin\n" << point;
  const std::string line = XmlOf(Line(t), {"", 0});
  for (const char* piece :
       {"<data id=\"linefrom\" x=\"10.00\" y=\"20.00\" arrowtype=\"filltri\" arrowpos=\"15\"/>",
        "<data id=\"linepara\" linelen=\"16\" linediff=\"8\" color=\"FF0000\" thickness=\"6\" opacity=\"80\"/>",
        "<data id=\"lineclick\" type=\"url\">\r\n<url src=\"http://example.org\" target=\"myframe\"/>",
        "<data id=\"lineover\" type=\"tooltip\">\r\n<tooltip><![CDATA[x tip]]></tooltip>"})
    EXPECT_NE(line.find(piece), std::string::npos) << piece << "\nin\n" << line;
  // Inside CDATA the second item's `&lt; 10` is literal text and must not be unescaped or escaped
  // again. The third item has no text but still gets an empty section.
  const std::string legend = XmlOf(Legend(t), {"", 0});
  EXPECT_NE(legend.find("<item id=\"1\" color=\"FF0000\"><![CDATA[x]]></item>\r\n"
                        "<item id=\"2\" color=\"00FF00\"><![CDATA[&lt; 10]]></item>\r\n"
                        "<item id=\"3\" color=\"0000FF\"><![CDATA[]]></item>"),
            std::string::npos)
      << legend;
}

TEST(OverlayXml, PlacemarkWithoutLabelStillHasAnEmptyLabelSection) {
  TOverlayPoint p = Point(QStringLiteral("P"));
  p.LabelText.clear();
  p.LabelPosition = QStringLiteral("3");
  // The section has to be there even when there is no text, because it also carries the label's
  // position.
  EXPECT_NE(XmlOf(p).find("<data id=\"labeltxt\" position=\"3\"><![CDATA[]]></data>"), std::string::npos)
      << XmlOf(p);
  const QString path = testenv::MakeDir(QStringLiteral("label")) + QStringLiteral("/project.xml");
  // An empty and a null QString compare equal, so this accepts either form from the reader.
  EXPECT_EQ(ThroughFile(p, path).LabelText, QString());
}

TEST(OverlayXml, LayoutTextIsIndentationOnlyAndReadersIgnoreIt) {
  // The text holds `]]>` followed by a blank, so it tests both the splitting of CDATA sections and
  // the removal of whitespace further down.
  const QString t = QStringLiteral("a ]]> b");
  const TOverlayPoint point = Point(t, QStringLiteral("infobox"), QStringLiteral("infobox"));
  const TOverlayLegend legend = Legend(t);
  const TOverlayRegion region = Region(t, QStringLiteral("poly"), QStringLiteral("styletooltip"));

  // Three records go under one root with two kinds of indentation. The editor's starts at four
  // blanks and adds two a level, giving 4, 6, 8 and 10 below. The import's uses one tab a level.
  TXmlDocument doc;
  ASSERT_TRUE(doc.LoadText("<zariroviz/>"));
  OverlayAppend(doc.Root(), point, TOverlayIndent::Editor());
  OverlayAppend(doc.Root(), legend, TOverlayIndent::Import());
  OverlayAppend(doc.Root(), region, TOverlayIndent::Editor());
  const QByteArray indented = doc.ToText();
  EXPECT_TRUE(indented.contains("<zariroviz>\r\n    <point id=\"4\""));
  EXPECT_TRUE(indented.contains("\r\n      <data id=\"pointover\" type=\"infobox\">\r\n        <infobox "));
  EXPECT_TRUE(indented.contains("\r\n          <iboxtxt "));
  EXPECT_TRUE(indented.contains("\r\n\t<legend id=\"2\"") && indented.contains("\r\n\t\t<data id=\"items\">"));
  EXPECT_TRUE(indented.contains("\r\n\t\t\t<item id=\"1\""));
  // After the last append the closing root tag must still stand on a line of its own, without
  // indentation.
  EXPECT_TRUE(indented.endsWith("</region>\r\n</zariroviz>")) << indented.right(40).constData();

  // The same document without any layout text, and the indented one read
  // with its whitespace kept as nodes: the records are the same.
  const QByteArray bare = QString::fromUtf8(indented)
                              .replace(QRegularExpression(QStringLiteral(">[\r\n\t ]+<")), QStringLiteral("><"))
                              .toUtf8();
  // The replacement removes only whitespace directly between `>` and `<`, so the blank in `]]> b`
  // stays. A line break left over would mean that the text is not bare, and the comparison below
  // would prove less.
  ASSERT_FALSE(bare.contains('\n'));
  // By default pugixml drops text nodes made only of whitespace, and parse_ws_pcdata keeps them.
  // With that option an element's first child can be indentation, so a reader that takes the first
  // child unchecked would fail here.
  for (const unsigned options : {pugi::parse_default, pugi::parse_default | pugi::parse_ws_pcdata}) {
    for (const QByteArray& text : {indented, bare}) {
      // The text is loaded with pugixml directly because the parse options have to be chosen for
      // each pass.
      pugi::xml_document raw;
      ASSERT_TRUE(raw.load_buffer(text.constData(), text.size(), options));
      const pugi::xml_node root = raw.document_element();
      TOverlayPoint p;
      TOverlayLegend l;
      TOverlayRegion r;
      EXPECT_TRUE(OverlayRead(root.child("point"), p));
      EXPECT_TRUE(OverlayRead(root.child("legend"), l));
      EXPECT_TRUE(OverlayRead(root.child("region"), r));
      EXPECT_TRUE(p == point) << XmlOf(p);
      EXPECT_TRUE(l == legend) << XmlOf(l);
      EXPECT_TRUE(r == region) << XmlOf(r);
    }
  }
}

TEST(OverlayXml, DeepLayoutAndLongOrForeignAttributesAreWrittenWhole) {
  // Thirty blanks a level: the placemark's own line is 62 characters long,
  // its data lines 92 and more.
  const TOverlayIndent wide{QByteArray(30, ' '), 1};
  TOverlayPoint point = Point(QStringLiteral("Name"));
  // The pairs go into the two coordinates, and the second value also into the click address, so
  // long, non-ASCII, null and escaped values are written as attributes at different depths.
  const std::pair<QString, QString> values[] = {
      {QStringLiteral("1").repeated(63), QStringLiteral("2").repeated(64)},
      {QString::fromUtf8("Z\xc3\xbcrich"), QString::fromUtf8("\xe6\x9d\xb1\xe4\xba\xac")},
      {QString(), QStringLiteral("a & <b> \"c\"")},
  };
  const QString path = testenv::MakeDir(QStringLiteral("widelayout")) + QStringLiteral("/project.xml");
  for (const auto& [x, y] : values) {
    SCOPED_TRACE(x.toStdString() + " " + y.toStdString());
    point.X = x;
    point.Y = y;
    point.Click.Url.Src = y;
    TXmlDocument doc;
    ASSERT_TRUE(doc.LoadText("<zariroviz/>"));
    OverlayAppend(doc.Root(), point, wide);
    const QByteArray text = doc.ToText();
    // The searched text joins the complete line break and indentation to the tag, so a shortened
    // indentation or a cut-off tag is not found.
    EXPECT_TRUE(text.contains(QByteArray(wide.At(1) + "<point id=\"4\"")));
    EXPECT_TRUE(text.contains(QByteArray(wide.At(2) + "<data id=\"name\">")));
    EXPECT_TRUE(text.contains(QByteArray(wide.At(3) + "<styletooltip ")));
    EXPECT_TRUE(text.contains(QByteArray(wide.At(1) + "</point>\r\n</zariroviz>")));
    const TOverlayPoint back = ThroughFile(point, path, wide);
    EXPECT_TRUE(back == point) << XmlOf(back);
  }
}

TEST(OverlayXml, ReadersFindDataByIdInAnyOrder) {
  // The `data` children stand in a different order from the one the writer uses, and the name
  // comes last. A reader going by position would mix up the two ends of the line.
  const QByteArray shuffled =
      "<zariroviz><line id=\"8\" categoryid=\"2\">"
      "<data id=\"lineover\" type=\"tooltip\"><tooltip><![CDATA[tip]]></tooltip></data>"
      "<data id=\"linepara\" linelen=\"8\" linediff=\"8\" color=\"00FF00\" thickness=\"2\" opacity=\"40\"/>"
      "<data id=\"lineto\" x=\"3\" y=\"4\" arrowtype=\"dots\" arrowpos=\"20\"/>"
      "<data id=\"lineclick\" type=\"url\"><url src=\"a.htm\" target=\"_self\"/></data>"
      "<data id=\"linefrom\" x=\"1\" y=\"2\" arrowtype=\"none\" arrowpos=\"0\"/>"
      "<data id=\"name\"><![CDATA[Route]]></data></line></zariroviz>";
  TXmlDocument doc;
  ASSERT_TRUE(doc.LoadText(shuffled));
  TOverlayLine line;
  ASSERT_TRUE(OverlayLoad(doc, QStringLiteral("8"), line));
  // Every value differs between the two ends, so swapped fields cannot compare equal by chance.
  TOverlayLine expected;
  expected.Id = QStringLiteral("8");
  expected.CategoryId = 2;
  expected.Name = QStringLiteral("Route");
  expected.From = End("1", "2", "none", "0");
  expected.To = End("3", "4", "dots", "20");
  expected.Para = {QStringLiteral("8"), QStringLiteral("8"), QStringLiteral("00FF00"), QStringLiteral("2"),
                   QStringLiteral("40")};
  expected.Click = {QStringLiteral("a.htm"), QStringLiteral("_self")};
  expected.Tooltip = QStringLiteral("tip");
  EXPECT_TRUE(line == expected) << XmlOf(line);
  // The pair 8 and 8 read from the file is the one that belongs to style 3.
  EXPECT_EQ(OverlayDashStyle(line.Para.LineLen, line.Para.LineDiff), 3);
}

TEST(OverlayXml, MissingPartsReadAsEmptyOrTheirStatedDefault) {
  // Point 3 has nothing but an id, point 4 has its `data` children without content, and point 5
  // has a category above the limit. The other kinds all use id 1, so each load must go by kind as
  // well as id.
  const QByteArray text =
      "<zariroviz>"
      "<point id=\"3\"/>"
      "<point id=\"4\" categoryid=\"abc\"><data id=\"name\"/><data id=\"labeltxt\"/>"
      "<data id=\"pointover\" type=\"infobox\"/><data id=\"pointclick\" type=\"url\"/></point>"
      "<point id=\"5\" categoryid=\"25\"><data id=\"pointover\" type=\"styletooltip\"/></point>"
      "<line id=\"1\"/><curve id=\"1\"/><ctxtlabel id=\"1\"/><maplogo id=\"1\"/>"
      "<legend id=\"1\"><data id=\"items\"><item/></data></legend>"
      "<region id=\"1\"/><path id=\"1\"/></zariroviz>";
  TXmlDocument doc;
  ASSERT_TRUE(doc.LoadText(text));
  for (const char* id : {"3", "4", "5"}) {
    TOverlayPoint p;
    ASSERT_TRUE(OverlayLoad(doc, QLatin1String(id), p)) << id;
    // The three points reach 0 in different ways: no attribute, `abc` which is not a number, and
    // 25 which is above 20.
    EXPECT_EQ(p.CategoryId, 0) << id;
    EXPECT_EQ(p.Name, QString()) << id;
    EXPECT_EQ(p.LabelText, QString()) << id;
    EXPECT_EQ(p.LabelPosition, QStringLiteral("3")) << id;  // right of the icon
    EXPECT_EQ(p.Scale, QStringLiteral("100")) << id;
    EXPECT_EQ(p.PointType, QString()) << id;
    EXPECT_EQ(p.Over.InfoBox, TOverlayInfoBox()) << id;
    EXPECT_EQ(p.Over.StyleTooltip.Text, QString()) << id;
  }
  TOverlayPoint bare;
  OverlayLoad(doc, QStringLiteral("3"), bare);
  // The flag keeps a missing category apart from one that was given but reads as 0.
  EXPECT_FALSE(bare.HasCategoryId);
  TOverlayLine line;
  ASSERT_TRUE(OverlayLoad(doc, QStringLiteral("1"), line));
  EXPECT_EQ(line.From, TOverlayLineEnd());
  EXPECT_EQ(line.From.ArrowPos, QStringLiteral("0"));
  EXPECT_EQ(line.Para, TOverlayLinePara());
  TOverlayCurve curve;
  EXPECT_TRUE(OverlayLoad(doc, QStringLiteral("1"), curve));
  TOverlayTextLabel label;
  ASSERT_TRUE(OverlayLoad(doc, QStringLiteral("1"), label));
  EXPECT_EQ(label.CenteredText, QStringLiteral("no"));
  TOverlayLogo logo;
  EXPECT_TRUE(OverlayLoad(doc, QStringLiteral("1"), logo));
  TOverlayLegend legend;
  ASSERT_TRUE(OverlayLoad(doc, QStringLiteral("1"), legend));
  // An item without attributes or text still counts as an entry, filled with the defaults.
  ASSERT_EQ(legend.Items.size(), 1u);
  EXPECT_EQ(legend.Items[0], TOverlayLegendItem());
  TOverlayRegion region;
  // Asking for a type finds only a region that has it. The empty type in the next call does find
  // this one.
  EXPECT_FALSE(OverlayLoad(doc, QStringLiteral("1"), region, QStringLiteral("rect")));  // it has no type
  EXPECT_TRUE(OverlayLoad(doc, QStringLiteral("1"), region, QString()));
  TOverlayPath path;
  ASSERT_TRUE(OverlayLoad(doc, QStringLiteral("1"), path));
  EXPECT_EQ(path.FromArrowType, QStringLiteral("none"));

  // Null nodes and elements of another kind are refused, not read.
  TOverlayPoint p;
  // The old name shows that a refused read also resets the record, so a caller never goes on with
  // values from an earlier one.
  p.Name = QStringLiteral("stale");
  EXPECT_FALSE(OverlayRead(pugi::xml_node(), p));
  EXPECT_EQ(p, TOverlayPoint());
  EXPECT_FALSE(OverlayRead(doc.Root().child("line"), p));
}

// Both functions take whole numbers from zero up but have different limits: arrow positions go to
// 99 and categories to 20. So `21` stays `21` as a position and becomes category 0. Blanks around
// a number are dropped, which turns ` 42 ` into `42`, and whatever breaks the rule becomes zero.
TEST(OverlayXml, CategoryAndArrowPositionRules) {
  const struct {
    const char* text;
    const char* arrowPos;
    int category;
  } cases[] = {
      {"0", "0", 0},   {"7", "7", 7},  {"20", "20", 20}, {"21", "21", 0}, {"99", "99", 0},
      {"100", "0", 0}, {"150", "0", 0}, {"-1", "0", 0},  {"x", "0", 0},   {"", "0", 0},
      {" 42 ", "42", 0}, {"4.5", "0", 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(OverlayArrowPos(QLatin1String(c.text)), QLatin1String(c.arrowPos)) << c.text;
    EXPECT_EQ(OverlayCategoryNumber(QLatin1String(c.text)), c.category) << c.text;
  }
  // The writer applies the rule to both ends of lines and curves.
  TOverlayLine line = Line(QStringLiteral("l"));
  // One value is above the range and the other is not a number; both must come back from the file
  // as zero.
  line.From.ArrowPos = QStringLiteral("150");
  line.To.ArrowPos = QStringLiteral("x");
  const QString path = testenv::MakeDir(QStringLiteral("arrow")) + QStringLiteral("/project.xml");
  const TOverlayLine back = ThroughFile(line, path);
  EXPECT_EQ(back.From.ArrowPos, QStringLiteral("0"));
  EXPECT_EQ(back.To.ArrowPos, QStringLiteral("0"));
  TOverlayCurve curve = Curve(QStringLiteral("c"));
  curve.From.ArrowPos = QStringLiteral("-1");
  EXPECT_EQ(ThroughFile(curve, path).From.ArrowPos, QStringLiteral("0"));
}

TEST(OverlayXml, LineStylesMapToTheirDashPairs) {
  const struct {
    int style;
    const char* len;
    const char* diff;
  } cases[] = {{0, "1", "0"}, {1, "1", "4"}, {2, "4", "8"}, {3, "8", "8"}, {4, "16", "8"}};
  // The mapping is checked in both directions, so a pair changed in only one of the two functions
  // is noticed.
  for (const auto& c : cases) {
    EXPECT_EQ(OverlayStyleDash(c.style), (TOverlayDash{QLatin1String(c.len), QLatin1String(c.diff)}));
    EXPECT_EQ(OverlayDashStyle(QLatin1String(c.len), QLatin1String(c.diff)), c.style);
  }
  // Unknown styles fall back to style 0, and so do unknown or incomplete pairs in the two checks
  // that follow.
  for (int style : {-1, 5, 7}) EXPECT_EQ(OverlayStyleDash(style), OverlayStyleDash(0)) << style;
  EXPECT_EQ(OverlayDashStyle(QStringLiteral("2"), QStringLiteral("2")), 0);
  EXPECT_EQ(OverlayDashStyle(QStringLiteral("8"), QString()), 0);
}

TEST(OverlayXml, OlderNameAttributeCountsForTheKindsThatHadIt) {
  // The attribute and the `data` child hold different names, so the result shows which one was
  // used. For points the attribute wins as soon as it is present, even when empty, which is why
  // point 2 is listed without a name. Text labels, legends and regions ignore the attribute.
  const QByteArray text =
      "<zariroviz>"
      "<point id=\"1\" name=\"Old\"><data id=\"name\"><![CDATA[New]]></data></point>"
      "<line id=\"1\" name=\"Old\"/><curve id=\"1\" name=\"Old\"/><maplogo id=\"1\" name=\"Old\"/>"
      "<path id=\"1\" name=\"Old\"/>"
      "<ctxtlabel id=\"1\" name=\"Old\"><data id=\"name\"><![CDATA[New]]></data></ctxtlabel>"
      "<legend id=\"1\" name=\"Old\"><data id=\"name\"><![CDATA[New]]></data></legend>"
      "<region id=\"1\" type=\"rect\" name=\"Old\"><data id=\"name\"><![CDATA[New]]></data></region>"
      "<point id=\"2\" name=\"\"><data id=\"name\"><![CDATA[Data]]></data></point>"
      "</zariroviz>";
  TXmlDocument doc;
  ASSERT_TRUE(doc.LoadText(text));
  const std::vector<TOverlayListEntry> entries = OverlayListAll(doc);
  QStringList names;
  for (const TOverlayListEntry& e : entries) names << e.TypeWord() + QLatin1Char('=') + e.Name;
  // The list is grouped by kind and does not follow the document: point 2 stands last in the text
  // but comes right after point 1.
  EXPECT_EQ(names.join(QLatin1Char(' ')),
            QStringLiteral("point=Old point= line=Old curve=Old txtlabel=New logo=Old legend=New "
                           "region_rect=New path=Old"));
  // Written again, the name is data only.
  TOverlayPoint p;
  ASSERT_TRUE(OverlayLoad(doc, QStringLiteral("1"), p));
  EXPECT_EQ(p.Name, QStringLiteral("Old"));
  EXPECT_EQ(XmlOf(p).find("name=\"Old\""), std::string::npos);
}

}  // namespace
