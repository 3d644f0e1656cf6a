/*
 * Exercises the overlay store against small project documents, some held in memory and some
 * written to disk. A typical test builds a document with BaseDocument, runs store calls on it, and
 * compares the order of the root's children or a record loaded back with what went in. The
 * file-based tests also check the TOverlayFileResult and, where nothing should change, the file's
 * bytes. The overlaytest samples provide the records; they carry fixed ids, so a test that wants
 * an id allocated clears the field first. Tests share no state and write under folder names of
 * their own.
 */
#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include "core/document/OverlaySrc.h"
#include "core/document/OverlayStore.h"
#include "core/document/OverlayTestSamples.h"
#include "support/TestEnv.h"

namespace {

using namespace overlaytest;

// The write is checked with EXPECT because gtest's ASSERT macros need a function returning void,
// and this one returns the path. A failed write therefore marks the test as failed but lets it run
// on. Calling it again with the same folder name replaces project.xml, which the table-driven
// listing test does once per case.
QString ProjectFile(const QString& dir, const QByteArray& text) {
  const QString path = testenv::MakeDir(dir) + QStringLiteral("/project.xml");
  EXPECT_TRUE(testenv::WriteBytes(path, text));
  return path;
}

// "name#id" of the root's children, in document order.
QString ChildOrder(const TXmlDocument& doc) {
  // Non-element nodes are left out. A region also shows its type, because a rect and a circle may
  // both have id 1: they print as region:rect#1 and region:circle#1. An element without an id
  // attribute prints its bare name, as module and htmldata do, while an empty id attribute would
  // still print the number sign.
  QStringList parts;
  for (pugi::xml_node c = doc.Root().first_child(); c; c = c.next_sibling())
    if (c.type() == pugi::node_element) {
      QString part = XmlName(c);
      if (XmlHasAttr(c, "type") && part == QLatin1String("region")) part += QLatin1Char(':') + XmlAttr(c, "type");
      if (XmlHasAttr(c, "id")) part += QLatin1Char('#') + XmlAttr(c, "id");
      parts << part;
    }
  return parts.join(QLatin1Char(' '));
}

// The next id is one above the highest usable id among elements of the same name, and for regions
// of the same type as well. Ids that are not plain positive numbers are ignored: among abc, an
// empty id, a missing one, -3, 2x and 4 only 4 counts, giving 5. A value too large to be used,
// such as 99999999999999, is ignored too, so the answer there is 1 and not an overflowed number.
TEST(OverlayStore, NextIdPerElementNameAndPerRegionType) {
  const struct {
    const char* overlays;
    TOverlayKind kind;
    const char* regionType;
    int next;
  } cases[] = {
      {"", TOverlayKind::Point, "", 1},
      {"<point id=\"1\"/><point id=\"5\"/>", TOverlayKind::Point, "", 6},  // gaps are not filled
      {"<point id=\"7\"/><point id=\"3\"/>", TOverlayKind::Point, "", 8},
      {"<point id=\"abc\"/><point id=\"\"/><point/><point id=\"-3\"/><point id=\"2x\"/><point id=\"4\"/>",
       TOverlayKind::Point, "", 5},
      {"<point id=\"abc\"/><point id=\"99999999999999\"/>", TOverlayKind::Point, "", 1},
      {"<point id=\"1\"/><line id=\"9\"/>", TOverlayKind::Line, "", 10},
      {"<point id=\"1\"/><line id=\"9\"/>", TOverlayKind::Curve, "", 1},
      {"<ctxtlabel id=\"2\"/><land id=\"40\"/>", TOverlayKind::TextLabel, "", 3},
      {"<legend id=\"1\"/><maplogo id=\"12\"/>", TOverlayKind::Logo, "", 13},
      {"<path id=\"3\"/>", TOverlayKind::Path, "", 4},
      {"<region id=\"1\" type=\"rect\"/><region id=\"5\" type=\"rect\"/><region id=\"2\" type=\"circle\"/>",
       TOverlayKind::Region, "rect", 6},
      {"<region id=\"1\" type=\"rect\"/><region id=\"5\" type=\"rect\"/><region id=\"2\" type=\"circle\"/>",
       TOverlayKind::Region, "circle", 3},
      {"<region id=\"1\" type=\"rect\"/><region id=\"5\" type=\"rect\"/><region id=\"2\" type=\"circle\"/>",
       TOverlayKind::Region, "poly", 1},
      {"<region id=\"x\" type=\"poly\"/>", TOverlayKind::Region, "poly", 1},
  };
  // Each case gets a fresh document, so no ids carry over. The land element with id US that
  // BaseDocument adds has a different element name and does not affect any result.
  for (const auto& c : cases) {
    TXmlDocument doc;
    ASSERT_TRUE(doc.LoadText(BaseDocument(c.overlays)));
    EXPECT_EQ(OverlayNextId(OverlayRoot(doc), c.kind, QLatin1String(c.regionType)), c.next)
        << c.overlays << " " << OverlayElementName(c.kind) << " " << c.regionType;
  }
  // A file that does not load, or is no project document, gives 0.
  const QString dir = testenv::MakeDir(QStringLiteral("nextid"));
  // This file is well-formed and even holds a point with id 3, but its root is not the project
  // root. The 0 can be told apart from a real answer, since a project without any matching overlay
  // gives 1.
  testenv::WriteBytes(dir + QStringLiteral("/other.xml"), "<mapdata><point id=\"3\"/></mapdata>");
  EXPECT_EQ(OverlayNextIdInFile(dir + QStringLiteral("/missing.xml"), TOverlayKind::Point), 0);
  EXPECT_EQ(OverlayNextIdInFile(dir + QStringLiteral("/other.xml"), TOverlayKind::Point), 0);
}

// An empty id asks the store to allocate one and write it back into the record, while a filled id
// is kept. New elements go behind everything already under the root, including elements that are
// not overlays, such as categorylegend.
TEST(OverlayStore, AddAppendsAsLastChildAndAllocatesIds) {
  TXmlDocument doc;
  ASSERT_TRUE(doc.LoadText(BaseDocument("<point id=\"3\"/><point id=\"7\"/><categorylegend/>")));
  TOverlayPoint p = Point(QStringLiteral("new"));
  // The sample comes with id 4, which would be kept. Once it is cleared, the highest existing
  // point id, 7, leads to 8.
  p.Id.clear();
  ASSERT_TRUE(OverlayAdd(doc, p));
  EXPECT_EQ(p.Id, QStringLiteral("8"));
  std::vector<TOverlayLine> lines(2, Line(QStringLiteral("l")));
  lines[0].Id.clear();
  lines[1].Id.clear();
  std::vector<TOverlayPoint> points(3, Point(QStringLiteral("i")));
  for (TOverlayPoint& q : points) q.Id.clear();
  // Only the middle point has a fixed id. With 8 as the highest stored id, the first point gets 9,
  // the second keeps 10, and the third must take 10 into account and gets 11. Counting only the
  // allocated ids would give the third one 10 as well.
  points[1].Id = QStringLiteral("10");
  ASSERT_TRUE(OverlayAddAll(doc, lines, TOverlayIndent::Import()));
  ASSERT_TRUE(OverlayAddAll(doc, points, TOverlayIndent::Import()));
  EXPECT_EQ(ChildOrder(doc),
            QStringLiteral("module land#US htmldata point#3 point#7 categorylegend point#8 line#1 line#2 "
                           "point#9 point#10 point#11"));

  // Without the project root both add calls return false and leave the document exactly as it was,
  // down to its text.
  TXmlDocument other;
  ASSERT_TRUE(other.LoadText("<mapdata/>"));
  EXPECT_FALSE(OverlayAdd(other, p));
  EXPECT_FALSE(OverlayAddAll(other, points));
  EXPECT_EQ(other.ToText(), QByteArray("<mapdata/>"));
}

// A change removes the stored element and appends the record as the last child, so the position
// moves while the id stays. Anything that depends on document order, such as the order within a
// listing, therefore changes with an edit.
TEST(OverlayStore, ChangeMovesTheOverlayBehindAllOthersWithItsId) {
  const QString path = ProjectFile(QStringLiteral("change"),
                                   BaseDocument("<point id=\"1\"/><line id=\"1\"/><point id=\"2\"/>"
                                                "<region id=\"1\" type=\"rect\"/><region id=\"1\" type=\"circle\">"
                                                "<data id=\"name\"><![CDATA[Circle]]></data></region>"
                                                "<categorylegend/>"));
  TOverlayPoint p = Point(QStringLiteral("changed"));
  p.Id = QStringLiteral("1");
  EXPECT_EQ(OverlayChangeInFile(path, p), TOverlayFileResult::Saved);
  // Both regions in the file have id 1, so the type has to take part in the match. Only the rect
  // may move to the end; the circle keeps its place ahead of categorylegend.
  TOverlayRegion rect = Region(QStringLiteral("Rect"), QStringLiteral("rect"));
  rect.Id = QStringLiteral("1");
  EXPECT_EQ(OverlayChangeInFile(path, rect), TOverlayFileResult::Saved);

  TXmlDocument doc;
  ASSERT_TRUE(doc.Load(path));
  EXPECT_EQ(ChildOrder(doc),
            QStringLiteral("module land#US htmldata line#1 point#2 region:circle#1 categorylegend point#1 "
                           "region:rect#1"));
  TOverlayPoint back;
  ASSERT_TRUE(OverlayLoad(doc, QStringLiteral("1"), back));
  EXPECT_TRUE(back == p) << XmlOf(back);
  // The circle still has its own name and no mouse-over type. The rect sample brings an infobox
  // mouse-over, so a change that hit the wrong region would show up here.
  TOverlayRegion circle;
  ASSERT_TRUE(OverlayLoad(doc, QStringLiteral("1"), circle, QStringLiteral("circle")));
  EXPECT_EQ(circle.Name, QStringLiteral("Circle"));
  EXPECT_TRUE(circle.Over.Type.isEmpty());

  // Changing an overlay that is not (or no longer) there appends it.
  TOverlayLine line = Line(QStringLiteral("l"));
  line.Id = QStringLiteral("40");
  ASSERT_TRUE(OverlayChange(doc, line));
  EXPECT_TRUE(ChildOrder(doc).endsWith(QStringLiteral("region:rect#1 line#40")));
}

// A region is identified by its type and id together. Both regions are given id 1 because ids are
// counted per type, and then batch edit, change and delete on the rect must each leave the circle
// equal to the record that was added.
TEST(OverlayStore, RegionsOfDifferentTypesSharingAnIdStayApart) {
  const QString path =
      ProjectFile(QStringLiteral("regions"), BaseDocument(""));
  TOverlayRegion rect = Region(QStringLiteral("R"), QStringLiteral("rect"));
  TOverlayRegion circle = Region(QStringLiteral("C"), QStringLiteral("circle"));
  rect.Id.clear();
  circle.Id.clear();
  ASSERT_EQ(OverlayAddToFile(path, rect), TOverlayFileResult::Saved);
  ASSERT_EQ(OverlayAddToFile(path, circle), TOverlayFileResult::Saved);
  // The in-memory records must have received their ids, since the later change call finds the
  // stored rect through rect.Id and the circle comparisons include the id.
  ASSERT_EQ(rect.Id, QStringLiteral("1"));
  ASSERT_EQ(circle.Id, QStringLiteral("1"));

  const std::vector<TOverlayRef> rectOnly = {{TOverlayKind::Region, QStringLiteral("1"), QStringLiteral("rect")}};
  EXPECT_EQ(OverlayBatchSetInFile(path, rectOnly, TOverlayBatchField::FillColor, QStringLiteral("FF0000")),
            TOverlayFileResult::Saved);
  TOverlayRegion back;
  ASSERT_EQ(OverlayLoadFromFile(path, QStringLiteral("1"), back, QStringLiteral("circle")), TOverlayFileResult::Ok);
  EXPECT_TRUE(back == circle) << XmlOf(back);

  rect.Name = QStringLiteral("R2");
  ASSERT_EQ(OverlayChangeInFile(path, rect), TOverlayFileResult::Saved);
  ASSERT_EQ(OverlayLoadFromFile(path, QStringLiteral("1"), back, QStringLiteral("circle")), TOverlayFileResult::Ok);
  EXPECT_TRUE(back == circle) << XmlOf(back);

  // The ref names the type, so deleting rect 1 leaves circle 1 loadable. Loading the rect
  // afterwards gives NotFound, which differs from the failures for a file that cannot be read or
  // has no project root.
  EXPECT_EQ(OverlayDeleteFromFile(path, rectOnly), TOverlayFileResult::Saved);
  EXPECT_EQ(OverlayLoadFromFile(path, QStringLiteral("1"), back, QStringLiteral("rect")),
            TOverlayFileResult::NotFound);
  ASSERT_EQ(OverlayLoadFromFile(path, QStringLiteral("1"), back, QStringLiteral("circle")), TOverlayFileResult::Ok);
  EXPECT_TRUE(back == circle) << XmlOf(back);
}

// Each ref removes at most one element, the first one in document order that still matches. The
// document holds three points with id 1, so naming that ref twice removes two of them, and naming
// it four times removes three and ignores the fourth.
TEST(OverlayStore, DeleteAllTakesOneElementPerRefInDocumentOrder) {
  const char* overlays =
      "<point id=\"1\"/><line id=\"1\"/><point id=\"1\" x=\"2\"/><point id=\"2\"/>"
      "<region id=\"1\" type=\"rect\"/><region id=\"1\" type=\"circle\"/><point id=\"1\" x=\"3\"/>"
      "<point id=\"a b\"/><land id=\"1\"/>";
  // Region refs need the type as third member; for the other kinds it stays empty. Ids must match
  // in full: a does not find the point with id a b, and an id made of 1, a null character and x
  // does not find point 1, so a comparison that stops at the null character would break the fourth
  // delete case's expected count of 0.
  const TOverlayRef p1{TOverlayKind::Point, QStringLiteral("1"), {}};
  const struct {
    std::vector<TOverlayRef> refs;
    int removed;
    const char* left;
  } cases[] = {
      {{p1}, 1, "line#1 point#1 point#2 region:rect#1 region:circle#1 point#1 point#a b land#1"},
      {{p1, p1}, 2, "line#1 point#2 region:rect#1 region:circle#1 point#1 point#a b land#1"},
      {{p1, p1, p1, p1}, 3, "line#1 point#2 region:rect#1 region:circle#1 point#a b land#1"},
      {{{TOverlayKind::Region, QStringLiteral("1"), QStringLiteral("circle")}}, 1,
       "point#1 line#1 point#1 point#2 region:rect#1 point#1 point#a b land#1"},
      {{{TOverlayKind::Region, QStringLiteral("1"), QStringLiteral("poly")},
        {TOverlayKind::Curve, QStringLiteral("1"), {}},
        {TOverlayKind::Point, QStringLiteral("1") + QChar(0) + QStringLiteral("x"), {}},
        {TOverlayKind::Point, QStringLiteral("a"), {}}},
       0, "point#1 line#1 point#1 point#2 region:rect#1 region:circle#1 point#1 point#a b land#1"},
      {{{TOverlayKind::Point, QStringLiteral("a b"), {}}, {TOverlayKind::Line, QStringLiteral("1"), {}}}, 2,
       "point#1 point#1 point#2 region:rect#1 region:circle#1 point#1 land#1"},
  };
  // The document is loaded anew for every case because deleting changes it. The text of the
  // remaining children is checked along with the count, so removing the right number of wrong
  // elements also fails.
  for (const auto& c : cases) {
    TXmlDocument doc;
    ASSERT_TRUE(doc.LoadText(BaseDocument(overlays)));
    EXPECT_EQ(OverlayDeleteAll(doc, c.refs), c.removed) << c.left;
    EXPECT_EQ(ChildOrder(doc), QStringLiteral("module land#US htmldata ") + QString::fromUtf8(c.left));
  }
}

// Listing a file also converts tooltips whose text sits directly in styletooltip to the form with
// a txt child. It returns Saved when that changed something and Ok when not. The old-style tooltip
// is placed once behind and once ahead of current ones, so a scan that judged the document by its
// first tooltip would fail one of the cases.
TEST(OverlayStore, ListingFindsAnOlderStyleTooltipAnywhereInTheDocument) {
  const char* stale =
      "<point id=\"9\"><data id=\"name\"><![CDATA[Late]]></data>"
      "<data id=\"pointover\" type=\"styletooltip\"><styletooltip><![CDATA[tip]]></styletooltip></data></point>";
  const char* current =
      "<point id=\"1\"><data id=\"name\"><![CDATA[Early]]></data>"
      "<data id=\"pointover\" type=\"styletooltip\"><styletooltip><txt><![CDATA[ok]]></txt></styletooltip>"
      "</data></point><line id=\"1\"><data id=\"name\"><![CDATA[L]]></data></line>";
  const struct {
    QByteArray overlays;
    TOverlayFileResult result;
  } cases[] = {
      {QByteArray(current), TOverlayFileResult::Ok},
      {QByteArray(current) + stale, TOverlayFileResult::Saved},
      {QByteArray(stale) + current, TOverlayFileResult::Saved},
  };
  for (const auto& c : cases) {
    const QString path = ProjectFile(QStringLiteral("stale"), BaseDocument(c.overlays));
    std::vector<TOverlayListEntry> entries;
    EXPECT_EQ(OverlayListFile(path, entries), c.result) << c.overlays.constData();
    // The text Late occurs only in the old-style point, so its presence tells whether the document
    // has three overlays or just the point and the line.
    EXPECT_EQ(entries.size(), c.overlays.contains("Late") ? 3u : 2u);
    TXmlDocument doc;
    ASSERT_TRUE(doc.Load(path));
    // Loading the file again and finding 0 tooltips to upgrade shows that the conversion reached
    // the disk and not just the document in memory.
    EXPECT_EQ(OverlayUpgradeStyleTooltips(doc), 0) << c.overlays.constData();
  }
}

// A file that is missing or does not parse gives LoadFailed, while one that parses but has another
// root gives NoRoot. Every file operation must agree on this, leave the list of entries empty and
// keep the bytes on disk.
TEST(OverlayStore, FileOperationsReportFailuresAndWriteNothing) {
  const QString dir = testenv::MakeDir(QStringLiteral("failures"));
  const QString missing = dir + QStringLiteral("/missing.xml");
  const QString broken = dir + QStringLiteral("/broken.xml");
  const QString other = dir + QStringLiteral("/other.xml");
  // The point element is never closed before the root's end tag, so parsing fails even though the
  // root name is right.
  testenv::WriteBytes(broken, "<zariroviz><point id=\"1\"></zariroviz>");
  testenv::WriteBytes(other, "<mapdata><point id=\"1\"/></mapdata>");
  const std::vector<TOverlayRef> refs = {{TOverlayKind::Point, QStringLiteral("1"), QString()}};
  TOverlayPoint p = Point(QStringLiteral("p"));
  std::vector<TOverlayListEntry> entries;
  for (const QString& path : {missing, broken, other}) {
    const QByteArray before = testenv::ReadBytes(path);
    const TOverlayFileResult expected =
        path == other ? TOverlayFileResult::NoRoot : TOverlayFileResult::LoadFailed;
    EXPECT_EQ(OverlayAddToFile(path, p), expected);
    EXPECT_EQ(OverlayChangeInFile(path, p), expected);
    EXPECT_EQ(OverlayDeleteFromFile(path, refs), expected);
    EXPECT_EQ(OverlayBatchSetInFile(path, refs, TOverlayBatchField::Icon, QStringLiteral("x")), expected);
    EXPECT_EQ(OverlayUpgradeStyleTooltipsInFile(path), expected);
    EXPECT_EQ(OverlayListFile(path, entries), expected);
    EXPECT_EQ(OverlayLoadFromFile(path, QStringLiteral("1"), p), expected);
    EXPECT_TRUE(entries.empty());
    EXPECT_EQ(testenv::ReadBytes(path), before);
  }
  // Comparing bytes cannot show whether an empty file was created, so the missing path is checked
  // separately. The add call in particular must not start a new project.
  EXPECT_FALSE(QFile::exists(missing));

  // Deleting what is not there leaves the file as it was.
  const QString path = ProjectFile(QStringLiteral("nodelete"), BaseDocument("<point id=\"2\"/>"));
  const QByteArray before = testenv::ReadBytes(path);
  EXPECT_EQ(OverlayDeleteFromFile(path, refs), TOverlayFileResult::NotFound);
  EXPECT_EQ(testenv::ReadBytes(path), before);
}

// A batch edit writes one field to each selected overlay that already has the matching attribute,
// and returns how many overlays were written. Refs without an element, overlays lacking the
// attribute and fields that do not apply to the kind are skipped without an error.
TEST(OverlayStore, BatchEditSetsExistingAttributesOfTheSelection) {
  TXmlDocument doc;
  ASSERT_TRUE(doc.LoadText(BaseDocument()));
  TOverlayLine l1 = Line(QStringLiteral("a")), l2 = Line(QStringLiteral("b"));
  l1.Id = QStringLiteral("1");
  l2.Id = QStringLiteral("2");
  TOverlayPath path = Path(QStringLiteral("p"));
  TOverlayCurve curve = Curve(QStringLiteral("c"));
  TOverlayPoint point = Point(QStringLiteral("pt"));
  TOverlayRegion poly = Region(QStringLiteral("r"), QStringLiteral("poly"));
  // The elements of the braced list are evaluated from left to right, so all six overlays are
  // added in this order before the first result is checked.
  for (bool ok : {OverlayAdd(doc, l1), OverlayAdd(doc, l2), OverlayAdd(doc, path), OverlayAdd(doc, curve),
                  OverlayAdd(doc, point), OverlayAdd(doc, poly)})
    ASSERT_TRUE(ok);
  // A line written by other means, without `linepara`: skipped, nothing created.
  doc.Root().append_child("line").append_attribute("id") = "3";

  using F = TOverlayBatchField;
  const TOverlayRef lineRefs[] = {{TOverlayKind::Line, QStringLiteral("1"), {}},
                                  {TOverlayKind::Line, QStringLiteral("2"), {}},
                                  {TOverlayKind::Line, QStringLiteral("3"), {}},
                                  {TOverlayKind::Line, QStringLiteral("77"), {}}};
  const std::vector<TOverlayRef> lines(std::begin(lineRefs), std::end(lineRefs));
  const std::vector<TOverlayRef> pathRef = {{TOverlayKind::Path, path.Id, {}}};
  const std::vector<TOverlayRef> curveRef = {{TOverlayKind::Curve, curve.Id, {}}};
  const std::vector<TOverlayRef> pointRef = {{TOverlayKind::Point, point.Id, {}}};
  const std::vector<TOverlayRef> polyRef = {{TOverlayKind::Region, poly.Id, QStringLiteral("poly")}};
  // The count covers overlays written, not values that differ: the sample lines already have
  // colour FF0000 and thickness 6, yet setting the same values counts 2. A curve accepts thickness
  // and colour but no line style, and an icon applies to the point but not to lines. The cases run
  // in order on one document, so the checks below see their combined effect.
  const struct {
    const std::vector<TOverlayRef>* refs;
    F field;
    const char* value;
    int changed;
  } cases[] = {
      {&lines, F::LineStyle, "2", 2},     {&lines, F::Thickness, "6", 2},   {&lines, F::Color, "FF0000", 2},
      {&lines, F::Opacity, "55", 2},      {&lines, F::Icon, "x", 0},        {&lines, F::FillColor, "x", 0},
      {&pathRef, F::LineStyle, "4", 1},   {&pathRef, F::Opacity, "10", 1},  {&curveRef, F::Thickness, "3", 1},
      {&curveRef, F::Color, "00FF00", 1}, {&curveRef, F::LineStyle, "1", 0}, {&pointRef, F::Icon, "icons/a.png", 1},
      {&pointRef, F::Color, "x", 0},      {&polyRef, F::FillColor, "111111", 1},
      {&polyRef, F::FillColorOver, "222222", 1}, {&polyRef, F::FillAlpha, "1", 1},
      {&polyRef, F::FillAlphaOver, "2", 1}, {&polyRef, F::BorderColor, "333333", 1},
      {&polyRef, F::BorderAlpha, "3", 1}, {&polyRef, F::BorderThickness, "4", 1},
  };
  for (const auto& c : cases)
    EXPECT_EQ(OverlayBatchSet(doc, *c.refs, c.field, QLatin1String(c.value)), c.changed)
        << static_cast<int>(c.field) << " " << c.value;

  TOverlayLine line;
  ASSERT_TRUE(OverlayLoad(doc, QStringLiteral("2"), line));
  // Line style is not stored as such but turned into a dash length and gap. Style 2 replaces the
  // sample's 16 and 8 with 4 and 8, the first two values here; opacity goes from 80 to 55.
  EXPECT_EQ(line.Para, (TOverlayLinePara{QStringLiteral("4"), QStringLiteral("8"), QStringLiteral("FF0000"),
                                         QStringLiteral("6"), QStringLiteral("55")}));
  EXPECT_FALSE(OverlayData(OverlayFind(doc.Root(), TOverlayKind::Line, QStringLiteral("3")), "linepara"));
  TOverlayPath pathBack;
  ASSERT_TRUE(OverlayLoad(doc, path.Id, pathBack));
  // The path sample starts with 4 and 8, and style 4 turns that into 16 and 8.
  EXPECT_EQ(pathBack.Para.LineLen + QLatin1Char(',') + pathBack.Para.LineDiff, QStringLiteral("16,8"));
  EXPECT_EQ(pathBack.Para.Opacity, QStringLiteral("10"));
  TOverlayCurve curveBack;
  ASSERT_TRUE(OverlayLoad(doc, curve.Id, curveBack));
  // Two fields are joined into one string: thickness 3 followed by colour 00FF00.
  EXPECT_EQ(curveBack.Thickness + curveBack.Color, QStringLiteral("300FF00"));
  TOverlayPoint pointBack;
  ASSERT_TRUE(OverlayLoad(doc, point.Id, pointBack));
  EXPECT_EQ(pointBack.PointType, QStringLiteral("icons/a.png"));
  TOverlayRegion polyBack;
  ASSERT_TRUE(OverlayLoad(doc, poly.Id, polyBack, QStringLiteral("poly")));
  EXPECT_EQ(QStringList({polyBack.FillColor, polyBack.FillColorOver, polyBack.FillAlpha, polyBack.FillAlphaOver,
                         polyBack.BorderColor, polyBack.BorderAlpha, polyBack.BorderThickness})
                .join(QLatin1Char(' ')),
            QStringLiteral("111111 222222 1 2 333333 3 4"));
  // Putting the seven edited fields back to the sample's values and comparing whole records proves
  // that the batch edits touched nothing else in the region, such as its coordinates, mouse-over
  // or click data.
  polyBack.FillColor = poly.FillColor;
  polyBack.FillColorOver = poly.FillColorOver;
  polyBack.FillAlpha = poly.FillAlpha;
  polyBack.FillAlphaOver = poly.FillAlphaOver;
  polyBack.BorderColor = poly.BorderColor;
  polyBack.BorderAlpha = poly.BorderAlpha;
  polyBack.BorderThickness = poly.BorderThickness;
  EXPECT_TRUE(polyBack == poly) << XmlOf(polyBack);

  // The file form saves once when something changed and not at all otherwise.
  const QString file = ProjectFile(QStringLiteral("batch"), doc.ToText());
  EXPECT_EQ(OverlayBatchSetInFile(file, lines, F::Thickness, QStringLiteral("1")), TOverlayFileResult::Saved);
  const QByteArray saved = testenv::ReadBytes(file);
  // Icon does not apply to lines, so nothing changes and the result is Ok instead of Saved. This
  // is not a failure: a caller must accept both values as success.
  EXPECT_EQ(OverlayBatchSetInFile(file, lines, F::Icon, QStringLiteral("x")), TOverlayFileResult::Ok);
  EXPECT_EQ(testenv::ReadBytes(file), saved);
}

// The editor words are not the element names: txtlabel is known but the element name ctxtlabel is
// not. Regions need their type in the word, so plain region is rejected, and so is region_ellipse,
// whose type is not among rect, circle and poly.
TEST(OverlayStore, RefsFollowTheEditorTypeWords) {
  const struct {
    const char* word;
    bool known;
    TOverlayKind kind;
    const char* regionType;
  } cases[] = {
      {"point", true, TOverlayKind::Point, ""},         {"line", true, TOverlayKind::Line, ""},
      {"curve", true, TOverlayKind::Curve, ""},         {"txtlabel", true, TOverlayKind::TextLabel, ""},
      {"logo", true, TOverlayKind::Logo, ""},           {"legend", true, TOverlayKind::Legend, ""},
      {"region_rect", true, TOverlayKind::Region, "rect"}, {"region_circle", true, TOverlayKind::Region, "circle"},
      {"region_poly", true, TOverlayKind::Region, "poly"}, {"path", true, TOverlayKind::Path, ""},
      {"region", false, TOverlayKind::Point, ""},       {"ctxtlabel", false, TOverlayKind::Point, ""},
      {"region_ellipse", false, TOverlayKind::Point, ""}, {"", false, TOverlayKind::Point, ""},
  };
  for (const auto& c : cases) {
    TOverlayRef ref;
    ASSERT_EQ(OverlayRefOf(QLatin1String(c.word), QStringLiteral("5"), ref), c.known) << c.word;
    // Rows with an unknown word carry Point only to fill the column. Skipping them here keeps that
    // value from being compared.
    if (!c.known) continue;
    EXPECT_EQ(ref.Kind, c.kind) << c.word;
    EXPECT_EQ(ref.RegionType, QLatin1String(c.regionType)) << c.word;
    EXPECT_EQ(ref.Id, QStringLiteral("5"));
    // The way back must give the same word, so a ref can be turned into an editor word and parsed
    // again without loss.
    EXPECT_EQ(OverlayTypeWord(ref.Kind, ref.RegionType), QLatin1String(c.word));
  }
}

// The full listing goes kind by kind, with regions split by type, and keeps document order inside
// each group. Point 9 thus comes before point 2, and the poly region follows the rects although it
// stands ahead of them in the document. Ids are not sorted and need not be numeric, as abc shows.
TEST(OverlayStore, ListsGroupByKindInDocumentOrder) {
  TXmlDocument doc;
  ASSERT_TRUE(doc.LoadText(BaseDocument(
      "<path id=\"2\"><data id=\"name\"><![CDATA[P2]]></data></path>"
      "<region id=\"4\" type=\"poly\"><data id=\"name\"><![CDATA[G4]]></data></region>"
      "<point id=\"9\"><data id=\"name\"><![CDATA[Nine]]></data></point>"
      "<region id=\"1\" type=\"ellipse\"><data id=\"name\"><![CDATA[E]]></data></region>"
      "<region id=\"2\" type=\"rect\"><data id=\"name\"><![CDATA[R2]]></data></region>"
      "<point id=\"2\"><data id=\"name\"><![CDATA[Two & <b>]]></data></point>"
      "<legend id=\"1\"><data id=\"name\"><![CDATA[L]]></data></legend>"
      "<region id=\"1\" type=\"rect\"><data id=\"name\"><![CDATA[R1]]></data></region>"
      "<ctxtlabel id=\"abc\"><data id=\"name\"><![CDATA[T]]></data></ctxtlabel>")));
  QStringList listed;
  for (const TOverlayListEntry& e : OverlayListAll(doc)) listed << e.TypeWord() + QLatin1Char('#') + e.Id + QLatin1Char('=') + e.Name;
  EXPECT_EQ(listed.join(QLatin1Char(' ')),
            QStringLiteral("point#9=Nine point#2=Two & <b> txtlabel#abc=T legend#1=L region_rect#2=R2 "
                           "region_rect#1=R1 region_poly#4=G4 path#2=P2"));
  // A region of a type outside the known three is left out of the full listing but can still be
  // listed by asking for its type.
  EXPECT_EQ(OverlayList(doc, TOverlayKind::Region, QStringLiteral("ellipse")).size(), 1u);
  EXPECT_TRUE(OverlayList(doc, TOverlayKind::Curve).empty());
}

// Seven points covering the forms a mouse-over can take. Points 1 to 4 hold an old-style tooltip:
// one CDATA block, no text, text split over two CDATA blocks, and plain text. Point 5 already has
// the txt child, 6 uses the simple tooltip, and 7 names the type without any styletooltip element.
// Point 1 also has its name both as an attribute and as a data element.
const QByteArray kOlderPoints =
    "<point id=\"1\" x=\"1.00\" y=\"2.00\" name=\"Old Town\">"
    "<data id=\"name\"><![CDATA[ignored]]></data>"
    "<data id=\"pointover\" type=\"styletooltip\"><styletooltip boxtype=\"1\" boxbgcolor=\"FFFFFF\">"
    "<![CDATA[Tip & <i>text</i>]]></styletooltip></data></point>"
    "<point id=\"2\"><data id=\"name\"><![CDATA[Empty]]></data>"
    "<data id=\"pointover\" type=\"styletooltip\"><styletooltip boxtype=\"2\"/></data></point>"
    "<point id=\"3\"><data id=\"name\"><![CDATA[Split]]></data>"
    "<data id=\"pointover\" type=\"styletooltip\"><styletooltip>"
    "<![CDATA[a]]]]><![CDATA[>b]]></styletooltip></data></point>"
    "<point id=\"4\"><data id=\"name\"><![CDATA[Plain text]]></data>"
    "<data id=\"pointover\" type=\"styletooltip\"><styletooltip>plain</styletooltip></data></point>"
    "<point id=\"5\"><data id=\"name\"><![CDATA[Current]]></data>"
    "<data id=\"pointover\" type=\"styletooltip\"><styletooltip><txt><![CDATA[kept]]></txt></styletooltip>"
    "</data></point>"
    "<point id=\"6\"><data id=\"name\"><![CDATA[Tooltip]]></data>"
    "<data id=\"pointover\" type=\"tooltip\"><tooltip><![CDATA[t]]></tooltip></data></point>"
    "<point id=\"7\"><data id=\"name\"><![CDATA[No content]]></data>"
    "<data id=\"pointover\" type=\"styletooltip\"/></point>";

// The first listing converts points 1 to 4 and saves; the second must find nothing to do. Points 5
// to 7 must come through unchanged.
TEST(OverlayStore, OlderStyleTooltipsAreUpgradedOnceWhenListed) {
  const QString path = ProjectFile(QStringLiteral("upgrade"), BaseDocument(kOlderPoints));
  std::vector<TOverlayListEntry> entries;
  ASSERT_EQ(OverlayListFile(path, entries), TOverlayFileResult::Saved);
  QStringList names;
  // Point 1 is listed as Old Town, so the name attribute wins over the name data element, which
  // says ignored.
  for (const TOverlayListEntry& e : entries) names << e.Name;
  EXPECT_EQ(names.join(QLatin1Char('|')),
            QStringLiteral("Old Town|Empty|Split|Plain text|Current|Tooltip|No content"));

  TXmlDocument doc;
  ASSERT_TRUE(doc.Load(path));
  const struct {
    const char* id;
    const char* text;
  } upgraded[] = {{"1", "Tip & <i>text</i>"}, {"2", ""}, {"3", "a]]>b"}, {"4", "plain"}, {"5", "kept"}};
  for (const auto& c : upgraded) {
    const pugi::xml_node tip =
        OverlayData(OverlayFind(doc.Root(), TOverlayKind::Point, QLatin1String(c.id)), "pointover")
            .child("styletooltip");
    // Only the `txt` element is left inside, holding the whole text.
    int children = 0;
    // Counts nodes of every type, so a text or CDATA node left beside txt would raise the count
    // above 1. Point 3 is the telling case: both of its CDATA blocks must be joined inside txt and
    // neither may stay behind.
    for (pugi::xml_node n = tip.first_child(); n; n = n.next_sibling()) ++children;
    EXPECT_EQ(children, 1) << c.id;
    EXPECT_EQ(OverlayText(tip.child("txt")), QString::fromUtf8(c.text)) << c.id;
    TOverlayPoint p;
    ASSERT_TRUE(OverlayLoad(doc, QLatin1String(c.id), p));
    EXPECT_EQ(p.Over.StyleTooltip.Text, QString::fromUtf8(c.text)) << c.id;
  }
  // Only the text moves; the attributes of styletooltip itself, such as the box colour, must
  // survive the upgrade.
  EXPECT_EQ(XmlAttr(OverlayData(OverlayFind(doc.Root(), TOverlayKind::Point, QStringLiteral("1")), "pointover")
                        .child("styletooltip"),
                    "boxbgcolor"),
            QStringLiteral("FFFFFF"));
  TOverlayPoint tooltip;
  ASSERT_TRUE(OverlayLoad(doc, QStringLiteral("6"), tooltip));
  EXPECT_EQ(tooltip.Over.Type + QLatin1Char('=') + tooltip.Over.Tooltip, QStringLiteral("tooltip=t"));
  // Without a styletooltip element there is nothing to convert, and the upgrade must not create
  // one.
  EXPECT_FALSE(OverlayData(OverlayFind(doc.Root(), TOverlayKind::Point, QStringLiteral("7")), "pointover")
                   .first_child());

  // A second load finds nothing to move: the file is not rewritten.
  const QDateTime old = QDateTime::currentDateTimeUtc().addDays(-3);
  {
    // Qt can set a file time only on an open file. The inner block closes the file again before
    // the store reads it.
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(old, QFileDevice::FileModificationTime));
  }
  const QByteArray before = testenv::ReadBytes(path);
  ASSERT_EQ(OverlayListFile(path, entries), TOverlayFileResult::Ok);
  // The vector still holds the seven entries of the first listing, so a size of 7 and not 14 shows
  // that listing replaces its contents.
  EXPECT_EQ(entries.size(), 7u);
  EXPECT_EQ(OverlayUpgradeStyleTooltipsInFile(path), TOverlayFileResult::Ok);
  EXPECT_EQ(testenv::ReadBytes(path), before);
  // Compared in whole seconds, since a file system may not keep the milliseconds of the time that
  // was set.
  EXPECT_EQ(QFileInfo(path).lastModified().toUTC().toSecsSinceEpoch(), old.toSecsSinceEpoch());
}

// A source value becomes a path only if it stays below the project folder after parent steps and
// links are resolved. Backslashes count as separators, and absolute paths, drive letters and the
// file scheme give no path. Web addresses give none either but are recognised separately, whatever
// the case of the scheme.
TEST(OverlayStore, SrcValuesBecomePathsOnlyInsideTheProject) {
  const QString root = testenv::MakeDir(QStringLiteral("src"));
  const QString project = root + QStringLiteral("/olvanta/");
  const QString outside = testenv::MakeDir(QStringLiteral("src-outside"));
  QDir().mkpath(project + QStringLiteral("files"));
  // The link lies inside the project but leads to a folder outside it, so files/escape/x.png looks
  // harmless as text and is refused only when links are followed. Its parent folder has to exist
  // first, hence the mkpath call.
  ASSERT_TRUE(QFile::link(outside, project + QStringLiteral("files/escape")));
  const struct {
    const char* src;
    const char* path;  // relative to the project folder; null: no path
    bool web;
  } cases[] = {
      {"files/logo.png", "files/logo.png", false},
      {"files/my photo001.jpg", "files/my photo001.jpg", false},
      {"../x.png", nullptr, false},
      {"/etc/passwd", nullptr, false},
      {"C:\\x", nullptr, false},
      {"C:/x.png", nullptr, false},
      {"files/../../x", nullptr, false},
      {"files\\..\\..\\x", nullptr, false},
      {"files/escape/x.png", nullptr, false},
      {"file:///etc/passwd", nullptr, false},
      {"", nullptr, false},
      {"http://example.org/a.png", nullptr, true},
      {"HTTPS://example.org/a.png", nullptr, true},
  };
  for (const auto& c : cases) {
    const QString src = QString::fromUtf8(c.src);
    // The test creates none of the image files, so a value resolves whether or not its target
    // exists. Qt treats a null and an empty string as equal, so this check does not tell them
    // apart.
    EXPECT_EQ(OverlaySrcPath(project, src), c.path ? project + QString::fromUtf8(c.path) : QString()) << c.src;
    EXPECT_EQ(OverlaySrcIsWebAddress(src), c.web) << c.src;
  }
}

// Runs listing with upgrade, adding, changing and deleting on one file, then has an independent
// parser read the result. A mistake that the store's own reader would tolerate can still be caught
// that way.
TEST(OverlayStore, DocumentStaysWellFormedThroughEveryOperation) {
  const QString path = ProjectFile(QStringLiteral("wellformed"), BaseDocument(kOlderPoints));
  std::vector<TOverlayListEntry> entries;
  ASSERT_EQ(OverlayListFile(path, entries), TOverlayFileResult::Saved);
  // Contains a non-ASCII letter, the mark that ends a CDATA section, an ampersand and an opening
  // angle bracket. Written unescaped into CDATA or plain text, it would end the section early or
  // break the document.
  const QString text = QString::fromUtf8("ü ]]> & <");
  TOverlayLegend legend = Legend(text);
  TOverlayPath pathRec = Path(text);
  std::vector<TOverlayTextLabel> labels(2, TextLabel(text));
  labels[0].Id.clear();
  labels[1].Id.clear();
  ASSERT_EQ(OverlayAddToFile(path, legend), TOverlayFileResult::Saved);
  ASSERT_EQ(OverlayAddAllToFile(path, labels), TOverlayFileResult::Saved);
  // No path with this id exists in the file, so the change acts as an append and still reports
  // Saved.
  ASSERT_EQ(OverlayChangeInFile(path, pathRec), TOverlayFileResult::Saved);
  const TOverlayRef one[] = {{TOverlayKind::Point, QStringLiteral("2"), {}}};
  ASSERT_EQ(OverlayDeleteFromFile(path, {std::begin(one), std::end(one)}), TOverlayFileResult::Saved);
  QProcess lint;
  lint.start(QStringLiteral("xmllint"), {QStringLiteral("--noout"), path});
  // Needs xmllint on the search path. If the program cannot be started, waitForFinished returns
  // false and the test fails here instead of passing unchecked.
  ASSERT_TRUE(lint.waitForFinished());
  EXPECT_EQ(lint.exitCode(), 0) << lint.readAllStandardError().toStdString();
  TXmlDocument doc;
  ASSERT_TRUE(doc.Load(path));
  TOverlayTextLabel back;
  ASSERT_TRUE(OverlayLoad(doc, QStringLiteral("2"), back));
  // The labels were added without ids to a file that had none, so they are stored as 1 and 2; the
  // legend's own id 2 is counted separately. Setting the id here lets the comparison cover the
  // whole record without relying on the add call to fill it in.
  labels[1].Id = QStringLiteral("2");
  EXPECT_TRUE(back == labels[1]) << XmlOf(back);
}

}  // namespace
