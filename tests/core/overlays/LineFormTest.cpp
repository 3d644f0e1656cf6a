/*
 * Checks the one form shared by lines, curves and paths, and its conversion to and from their
 * three record types. LineFormTo fills a record from the form and LineFormOf reads a record into a
 * form; most tests run one after the other and compare the ends. Values with a row in a list
 * travel as an index, and stored text that matches no row is kept so that saving does not change
 * it. Written turns a saved record into lines of text, which pins the XML down to attribute order.
 * The last test covers which positions an item needs and the values handed to the position editor.
 */
#include <gtest/gtest.h>

#include <QStringList>

#include "core/document/OverlayStore.h"
#include "core/overlays/LineForm.h"
#include "support/QtPrinters.h"

namespace {

// The element written for a record, one line per node: the element or `data`
// id, then its attributes in order ("line id=1 categoryid=0").
template <class TRecord>
QStringList Written(const TRecord& rec) {
  TXmlDocument doc;
  EXPECT_TRUE(doc.LoadText("<zariroviz/>"));
  // The record parameter is const, so the document is given a copy to work on.
  TRecord copy = rec;
  EXPECT_TRUE(OverlayAdd(doc, copy));
  // The document starts empty, so the first element of this kind is the one just added.
  const pugi::xml_node e = doc.Root().child(OverlayElementName(TRecord::Kind));
  QStringList lines;
  const auto attrs = [](pugi::xml_node n) {
    QStringList out;
    for (pugi::xml_attribute a : n.attributes())
      out << QString::fromUtf8(a.name()) + QLatin1Char('=') + QString::fromUtf8(a.value());
    return out.join(QLatin1Char(' '));
  };
  lines << QString::fromUtf8(e.name()) + QLatin1Char(' ') + attrs(e);
  // Walks the data children in document order, so a change in the order of writing changes the
  // result too.
  for (pugi::xml_node d = e.child("data"); d; d = d.next_sibling("data")) {
    // Nested elements such as url or tooltip follow their data on the same line, with attributes
    // and then the text in brackets. An element without attributes leaves two blanks, as in
    // "tooltip  []".
    QString line = attrs(d);
    for (pugi::xml_node c = d.first_child(); c; c = c.next_sibling())
      if (c.type() == pugi::node_element)
        line += QStringLiteral(" / ") + QString::fromUtf8(c.name()) + QLatin1Char(' ') + attrs(c) +
                QStringLiteral(" [") + OverlayText(c) + QLatin1Char(']');
    // The name is text directly inside its data rather than in a nested element, so it is added
    // here: "id=name [Line1]".
    if (std::strcmp(d.attribute("id").value(), "name") == 0) line += QStringLiteral(" [") + OverlayText(d) + QLatin1Char(']');
    lines << line;
  }
  return lines;
}

// Gives fields values a new item does not have and then clears the form, so a field that
// ClearLineForm leaves alone shows up in the comparison with a fresh form.
TLineForm NewForm() {
  TLineForm form;
  form.Color = QColor(0x12, 0x34, 0x56);
  form.Category = 4;
  form.Name = QStringLiteral("Old");
  form.Tooltip = QStringLiteral("<b>old</b>");
  form.Link = {QStringLiteral("http://old"), TOverlayLinkTarget::Others, QStringLiteral("frame")};
  // Index -1 with the text 9 stands for a stored thickness that has no row in the list.
  form.Thickness = {-1, QStringLiteral("9")};
  form.Opacity = 10;
  form.AX = QStringLiteral("1");
  form.Coords = QStringLiteral("1,2,3,4");
  ClearLineForm(form);
  return form;
}

TEST(LineForm, NewItemsAreWrittenWithTheDefaults) {
  TLineForm form = NewForm();
  EXPECT_EQ(form.Color, QColor(0x12, 0x34, 0x56)) << "the colour stays";
  EXPECT_EQ(form.Category, 4) << "the category stays";
  TLineForm expected;
  expected.Color = form.Color;
  expected.Category = 4;
  EXPECT_EQ(form, expected) << "everything else is a new item's";

  // One set of values feeds all three kinds below, so what each kind writes or leaves out comes
  // from the kind and not from the input.
  form.Category = 0;
  form.Color = Qt::black;
  form.Name = QStringLiteral("Line1");
  form.AX = QStringLiteral("10.00");
  form.AY = QStringLiteral("20.00");
  form.BX = QStringLiteral("30.00");
  form.BY = QStringLiteral("40.00");
  form.PX = QStringLiteral("50.00");
  form.PY = QStringLiteral("60.00");
  form.Coords = QStringLiteral("1.00,2.00,3.00,4.00");

  // The id is set on the record by hand, as the form is not given one here.
  TOverlayLine line;
  line.Id = QStringLiteral("1");
  // A line uses the A and B ends; the control point 50.00, 60.00 and the path's coordinates do not
  // appear in its output.
  LineFormTo(form, line);
  EXPECT_EQ(Written(line), (QStringList{
                               "line id=1 categoryid=0",
                               "id=name [Line1]",
                               "id=linefrom x=10.00 y=20.00 arrowtype=none arrowpos=0",
                               "id=lineto x=30.00 y=40.00 arrowtype=none arrowpos=0",
                               "id=linepara linelen=1 linediff=0 color=000000 thickness=1 opacity=80",
                               "id=lineclick type=url / url src= target=_blank []",
                               "id=lineover type=tooltip / tooltip  []",
                           }));

  TOverlayCurve curve;
  curve.Id = QStringLiteral("1");
  form.Name = QStringLiteral("Curve1");
  // A curve also writes the control point, as curvect, and its curvepara has no linelen or
  // linediff because the dash style is not stored for curves.
  LineFormTo(form, curve);
  EXPECT_EQ(Written(curve), (QStringList{
                                "curve id=1 categoryid=0",
                                "id=name [Curve1]",
                                "id=curvefrom x=10.00 y=20.00 arrowtype=none arrowpos=0",
                                "id=curveto x=30.00 y=40.00 arrowtype=none arrowpos=0",
                                "id=curvect x=50.00 y=60.00",
                                "id=curvepara color=000000 thickness=1 opacity=80",
                                "id=curveclick type=url / url src= target=_blank []",
                                "id=curveover type=tooltip / tooltip  []",
                            }));

  TOverlayPath path;
  path.Id = QStringLiteral("1");
  form.Name = QStringLiteral("Path1");
  // A path keeps its course in the coords attribute of the element itself, so its two ends carry
  // an arrow type but no position.
  LineFormTo(form, path);
  EXPECT_EQ(Written(path), (QStringList{
                               "path id=1 coords=1.00,2.00,3.00,4.00 categoryid=0",
                               "id=name [Path1]",
                               "id=linefrom arrowtype=none",
                               "id=lineto arrowtype=none",
                               "id=linepara linelen=1 linediff=0 color=000000 thickness=1 opacity=80",
                               "id=lineclick type=url / url src= target=_blank []",
                               "id=lineover type=tooltip / tooltip  []",
                           }));
}

TEST(LineForm, SymbolPositionsStylesAndColoursAsWritten) {
  // A typed position must be a whole number in range, with blanks around it ignored. Anything else
  // becomes 0 rather than the nearest limit: 150 gives 0, not 99, and 5.5 is not rounded.
  const struct {
    const char* typed;
    const char* written;
  } positions[] = {{"150", "0"}, {"-1", "0"}, {"x", "0"}, {"99", "99"}, {"", "0"}, {" 7 ", "7"}, {"5.5", "0"}};
  for (const auto& c : positions) {
    TLineForm form;
    form.ArrowStartPos = QLatin1String(c.typed);
    form.ArrowEndPos = QLatin1String(c.typed);
    TOverlayLine line;
    TOverlayCurve curve;
    LineFormTo(form, line);
    LineFormTo(form, curve);
    // The same text went into both ends of both kinds, so all four must agree.
    for (const TOverlayLineEnd* end : {&line.From, &line.To, &curve.From, &curve.To})
      EXPECT_EQ(end->ArrowPos, QLatin1String(c.written)) << c.typed;
  }

  // A style index stands for a pair of linelen and linediff, for example 2 for 4 and 8. Index 7
  // has no pair and is written as solid, 1 and 0.
  const struct {
    int style;
    const char* len;
    const char* diff;
  } styles[] = {{0, "1", "0"}, {1, "1", "4"}, {2, "4", "8"}, {3, "8", "8"}, {4, "16", "8"}, {7, "1", "0"}};
  for (const auto& c : styles) {
    TLineForm form;
    form.Style = c.style;
    TOverlayLine line;
    TOverlayPath path;
    LineFormTo(form, line);
    LineFormTo(form, path);
    EXPECT_EQ(line.Para.LineLen + QLatin1Char(',') + line.Para.LineDiff,
              QLatin1String(c.len) + QLatin1Char(',') + QLatin1String(c.diff))
        << c.style;
    EXPECT_EQ(path.Para, line.Para) << c.style;
    // Style 7 was written as solid and would read back as 0, so the round trip is checked just for
    // the five real styles.
    if (c.style <= 4) {
      EXPECT_EQ(LineFormOf(line).Style, c.style);
    }
  }
  // Both numbers must match a style: 8 and 8 is style 3, but 8 and 9 belongs to none.
  TOverlayLine stored;
  stored.Para.LineLen = QStringLiteral("8");
  stored.Para.LineDiff = QStringLiteral("8");
  EXPECT_EQ(LineFormOf(stored).Style, 3);
  stored.Para.LineDiff = QStringLiteral("9");
  EXPECT_EQ(LineFormOf(stored).Style, 0) << "a pair of no style shows solid";

  // Line colours are written as RRGGBB, without the byte swap that legend keys have.
  const struct {
    QColor color;
    const char* text;
  } colours[] = {{QColor(255, 0, 0), "FF0000"}, {QColor(0, 0, 255), "0000FF"}, {QColor(0x12, 0xAB, 0xEF), "12ABEF"}};
  for (const auto& c : colours) {
    TLineForm form;
    form.Color = c.color;
    TOverlayLine line;
    TOverlayCurve curve;
    LineFormTo(form, line);
    LineFormTo(form, curve);
    EXPECT_EQ(line.Para.Color, QLatin1String(c.text));
    EXPECT_EQ(curve.Color, QLatin1String(c.text));
    EXPECT_EQ(LineFormOf(line).Color, c.color);
    EXPECT_EQ(LineFormOf(curve).Color, c.color);
  }
}

TEST(LineForm, TargetsShowAndWriteBack) {
  // _self and _blank have choices of their own. Any other target, _top and the empty one included,
  // shows as Others with the stored text beside it, which lets it be written back unchanged.
  const struct {
    const char* stored;
    TOverlayLinkTarget target;
    const char* others;
  } cases[] = {{"_self", TOverlayLinkTarget::Same, ""},
               {"_blank", TOverlayLinkTarget::Popup, ""},
               {"_top", TOverlayLinkTarget::Others, "_top"},
               {"myframe", TOverlayLinkTarget::Others, "myframe"},
               {"", TOverlayLinkTarget::Others, ""}};
  for (const auto& c : cases) {
    TOverlayPath path;
    // The address contains an ampersand and must come back as it is, since escaping is not the
    // form's work.
    path.Click = {QStringLiteral("http://example.org/?a=1&b=2"), QLatin1String(c.stored)};
    const TLineForm form = LineFormOf(path);
    EXPECT_EQ(form.Link, (TOverlayLinkForm{path.Click.Src, c.target, QLatin1String(c.others)})) << c.stored;
    TOverlayPath back;
    LineFormTo(form, back);
    EXPECT_EQ(back.Click, path.Click) << c.stored;
  }
  // The other-target text is written only while "Others" is chosen.
  TLineForm form;
  form.Link = {QStringLiteral("a.htm"), TOverlayLinkTarget::Same, QStringLiteral("typed")};
  TOverlayCurve curve;
  LineFormTo(form, curve);
  EXPECT_EQ(curve.Click, (TOverlayUrl{QStringLiteral("a.htm"), QStringLiteral("_self")}));
}

TEST(LineForm, ListsWithoutAnEntryWriteTheStoredTextBack) {
  // An index of -1 means no row matches. Arrow names must match exactly, so "Dots" and "filltri "
  // with a trailing blank have no row. Thickness ignores blanks around it, so " 2 " is row 1, yet
  // "03" matches nothing.
  const struct {
    const char* arrow;
    int arrowIndex;
    const char* thickness;
    int thickIndex;
  } cases[] = {
      {"none", 0, "1", 0},     {"filltri", 1, "3", 2}, {"twoline", 2, "6", 5},  {"dots", 3, " 2 ", 1},
      {"arrow", -1, "7", -1},  {"", -1, "0", -1},      {"Dots", -1, "abc", -1}, {"filltri ", 1, "", -1},
      {"none,dots", -1, "03", -1},
  };
  for (const auto& c : cases) {
    TOverlayLine line;
    line.From.ArrowType = QLatin1String(c.arrow);
    line.To.ArrowType = QLatin1String(c.arrow);
    line.Para.Thickness = QLatin1String(c.thickness);
    TLineForm form = LineFormOf(line);
    EXPECT_EQ(form.ArrowStart.Index, c.arrowIndex) << c.arrow;
    EXPECT_EQ(form.ArrowEnd.Index, c.arrowIndex) << c.arrow;
    EXPECT_EQ(form.Thickness.Index, c.thickIndex) << c.thickness;
    TOverlayLine back;
    LineFormTo(form, back);
    // Without a row the stored text comes back letter for letter; with one, the row's own name is
    // written.
    EXPECT_EQ(back.From.ArrowType, c.arrowIndex < 0 ? QLatin1String(c.arrow) : OverlayArrowTypes()[c.arrowIndex]);
    // Row i stands for thickness i + 1, so " 2 " is found at row 1 and written back as a plain 2.
    EXPECT_EQ(back.Para.Thickness,
              c.thickIndex < 0 ? QString::fromLatin1(c.thickness) : QString::number(c.thickIndex + 1));
    // Choosing an entry writes the entry.
    form.ArrowStart.Index = 3;
    form.Thickness.Index = 5;
    // A chosen row wins over the kept text, also where the index was -1 before.
    LineFormTo(form, back);
    EXPECT_EQ(back.From.ArrowType, QStringLiteral("dots"));
    EXPECT_EQ(back.Para.Thickness, QStringLiteral("6"));
  }
  // Paths and curves follow the same rule.
  TOverlayPath path;
  path.FromArrowType = QStringLiteral("star");
  path.Para.Thickness = QStringLiteral("10");
  TOverlayPath pathBack;
  LineFormTo(LineFormOf(path), pathBack);
  EXPECT_EQ(pathBack.FromArrowType, QStringLiteral("star"));
  // This end was never given an arrow type and still comes out as none, independent of the unknown
  // one at the other end.
  EXPECT_EQ(pathBack.ToArrowType, QStringLiteral("none"));
  EXPECT_EQ(pathBack.Para.Thickness, QStringLiteral("10"));
  TOverlayCurve curve;
  curve.Thickness = QStringLiteral("6");
  EXPECT_EQ(LineFormOf(curve).Thickness.Index, 5) << "a stored 6 selects the last row";
}

TEST(LineForm, OpacityIsANumberFromZeroToHundred) {
  // Numbers are rounded and then held within 0 to 100: 55.5 shows 56, -5 shows 0 and 1e9 shows
  // 100. Text that is no number, "nan" included, shows 100, which differs from the 80 a new item
  // starts with.
  const struct {
    const char* stored;
    int shown;
  } cases[] = {{"55", 55}, {"0", 0}, {"100", 100}, {"80", 80}, {"abc", 100}, {"", 100},
               {"150", 100}, {"-5", 0}, {"55.5", 56}, {" 40 ", 40}, {"nan", 100}, {"1e9", 100}};
  for (const auto& c : cases) {
    EXPECT_EQ(OpacityOfText(QLatin1String(c.stored)), c.shown) << c.stored;
    TOverlayCurve curve;
    curve.Opacity = QLatin1String(c.stored);
    TOverlayCurve back;
    LineFormTo(LineFormOf(curve), back);
    // Saving writes the number shown, so here odd stored text is replaced and not kept as it is
    // for arrows and thickness.
    EXPECT_EQ(back.Opacity, QString::number(c.shown)) << c.stored;
  }
}

TEST(LineForm, AStoredItemShowsWholeWhatItLacksAsNew) {
  // Read from documents, as the editor reads them: one item with a link and
  // a tooltip, one without either, one without ends or style.
  TXmlDocument doc;
  ASSERT_TRUE(doc.LoadText(
      "<zariroviz>"
      "<line id=\"1\" categoryid=\"7\"><data id=\"name\"><![CDATA[Full]]></data>"
      "<data id=\"linefrom\" x=\"1.00\" y=\"2.00\" arrowtype=\"dots\" arrowpos=\"10\"/>"
      "<data id=\"lineto\" x=\"3.00\" y=\"4.00\" arrowtype=\"filltri\" arrowpos=\"20\"/>"
      "<data id=\"linepara\" linelen=\"4\" linediff=\"8\" color=\"00FF00\" thickness=\"4\" opacity=\"30\"/>"
      "<data id=\"lineclick\" type=\"url\"><url src=\"http://a\" target=\"_top\"/></data>"
      "<data id=\"lineover\" type=\"tooltip\"><tooltip><![CDATA[<b>tip</b>]]></tooltip></data></line>"
      "<line id=\"2\" name=\"Bare\">"
      "<data id=\"linefrom\" x=\"5.00\" y=\"6.00\" arrowtype=\"none\" arrowpos=\"0\"/>"
      "<data id=\"lineto\" x=\"7.00\" y=\"8.00\" arrowtype=\"none\" arrowpos=\"0\"/>"
      "<data id=\"linepara\" linelen=\"1\" linediff=\"0\" color=\"0000FF\" thickness=\"2\" opacity=\"90\"/></line>"
      "<line id=\"3\"><data id=\"name\"><![CDATA[Empty]]></data></line>"
      "</zariroviz>"));
  // Three separate records, so nothing loaded for one item can carry over into the next.
  TOverlayLine full, bare, empty;
  ASSERT_TRUE(OverlayLoad(doc, QStringLiteral("1"), full));
  ASSERT_TRUE(OverlayLoad(doc, QStringLiteral("2"), bare));
  ASSERT_TRUE(OverlayLoad(doc, QStringLiteral("3"), empty));

  TLineForm form = LineFormOf(full);
  EXPECT_EQ(form.Link, (TOverlayLinkForm{QStringLiteral("http://a"), TOverlayLinkTarget::Others, QStringLiteral("_top")}));
  EXPECT_EQ(form.Tooltip, QStringLiteral("<b>tip</b>"));
  EXPECT_EQ(form.Category, 7);
  // The stored pair 4 and 8 is the style with index 2.
  EXPECT_EQ(form.Style, 2);

  form = LineFormOf(bare);
  EXPECT_EQ(form.Name, QStringLiteral("Bare")) << "the older name attribute";
  EXPECT_EQ(form.Link, TOverlayLinkForm()) << "no address, popup window";
  EXPECT_EQ(form.Link.Target, TOverlayLinkTarget::Popup);
  EXPECT_TRUE(form.Tooltip.isEmpty());
  EXPECT_EQ(form.Category, 0);
  TOverlayLine written;
  written.Id = bare.Id;
  LineFormTo(form, written);
  // Just the first two lines are compared, the element with its attributes and the name; a name
  // attribute left on the element would show in the first.
  EXPECT_EQ(Written(written).mid(0, 2), (QStringList{"line id=2 categoryid=0", "id=name [Bare]"}))
      << "the name moves into its data, the attribute is gone";
  // The item had no link data, yet saving writes the new item's link: an empty address that opens
  // in _blank.
  EXPECT_EQ(written.Click, (TOverlayUrl{QString(), QStringLiteral("_blank")}));
  EXPECT_TRUE(written.Tooltip.isEmpty());

  form = LineFormOf(empty);
  EXPECT_TRUE(form.AX.isEmpty() && form.BY.isEmpty()) << "no ends of another item";
  // Without its ends a line has no position, so the check must refuse it even though it loaded
  // without error.
  EXPECT_FALSE(LinePositionSet(form, TOverlayKind::Line));
}

TEST(LineForm, PositionsNeededAndEditKeys) {
  TLineForm form;
  form.AX = QStringLiteral("10.00");
  form.AY = QStringLiteral("20.00");
  form.BX = QStringLiteral("30.00");
  form.BY = QStringLiteral("40.00");
  form.PX = QStringLiteral("50.00");
  form.PY = QStringLiteral("60.00");
  EXPECT_TRUE(LinePositionSet(form, TOverlayKind::Line));
  EXPECT_TRUE(LinePositionSet(form, TOverlayKind::Curve));
  // Both ends are filled in but Coords is still empty, and a path's position depends on Coords
  // alone.
  EXPECT_FALSE(LinePositionSet(form, TOverlayKind::Path));
  EXPECT_TRUE(LineEditKeys(form, TOverlayKind::Line, QStringLiteral("3")).isEmpty());
  // The six values are joined as start, end, control point, and the id passed in does not appear
  // for a curve. A line has no keys at all.
  EXPECT_EQ(LineEditKeys(form, TOverlayKind::Curve, QStringLiteral("3")),
            (TFlashVarList{{QStringLiteral("curveCoord"), QStringLiteral("10.00,20.00,30.00,40.00,50.00,60.00")}}));

  // The control point is not needed; each end is.
  TLineForm noControl = form;
  noControl.PX.clear();
  noControl.PY.clear();
  EXPECT_TRUE(LinePositionSet(noControl, TOverlayKind::Curve));
  // Steps through pointers to the four end fields and empties one at a time in a fresh copy, so
  // each is shown to be required by itself.
  for (QString TLineForm::*field : {&TLineForm::AX, &TLineForm::AY, &TLineForm::BX, &TLineForm::BY}) {
    TLineForm missing = form;
    (missing.*field).clear();
    EXPECT_FALSE(LinePositionSet(missing, TOverlayKind::Line));
    EXPECT_FALSE(LinePositionSet(missing, TOverlayKind::Curve));
  }

  // A path's course goes back as it came, whatever it holds.
  form.Coords = QStringLiteral("1,2&editmodetype=point");
  // Any text counts as a set path, even one that is not a list of numbers.
  EXPECT_TRUE(LinePositionSet(form, TOverlayKind::Path));
  // The list holds the raw text, and for a path the item's id goes along as em_objectid.
  EXPECT_EQ(LineEditKeys(form, TOverlayKind::Path, QStringLiteral("12")),
            (TFlashVarList{{QStringLiteral("pathCoord"), QStringLiteral("1,2&editmodetype=point")},
                           {QStringLiteral("em_objectid"), QStringLiteral("12")}}));
  // Escaping is a separate step: the ampersand becomes %26 and the equals sign %3D, so the text
  // cannot be taken for a second variable, while the comma stays.
  EXPECT_EQ(EncodeFlashVarValue(form.Coords), QStringLiteral("1,2%26editmodetype%3Dpoint"));
  TOverlayPath path;
  LineFormTo(form, path);
  EXPECT_EQ(path.Coords, form.Coords);
  EXPECT_EQ(LineFormOf(path).Coords, form.Coords);
}

}  // namespace
