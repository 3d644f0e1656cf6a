// The line, curve and path pages in the overlay editor: defaults of new
// items, what a stored element shows and what Apply writes, the position
// warnings and the coordinate keys of the edit panel.
#include <QComboBox>
#include <QMenu>
#include <QToolButton>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

#include "overlays/CurvePage.h"
#include "overlays/LinePage.h"
#include "overlays/OverlayEditorTestSupport.h"
#include "overlays/PathPage.h"
#include "overlays/PictureCombo.h"
#include "platform/ui/ColorPickerButton.h"
#include "platform/ui/OfficeColorPanel.h"

namespace overlayeditor_test {
namespace {

// Fixture of the tests below: it reaches a page or control through the open window w_, and reads
// what was saved from the file at path_, so what a page shows and what Apply wrote are checked
// separately.
class LinePagesTest : public OverlayEditorTest {
 protected:
  // Set in the constructor, so it is in place before a test body calls Open.
  LinePagesTest() { pages_ = OverlayPages(); }

  // Null when the window has no page for the word or the page is not a TLineKindPage. Only the
  // first test checks this; the others use the pointer directly. It goes through w_, so a window
  // must be open.
  TLineKindPage* PageOf(const char* word) const { return dynamic_cast<TLineKindPage*>(w_->PageOf(word)); }
  // Finds a child by object name and by type, so a control of the right name but another class
  // counts as missing. The check is an EXPECT because ASSERT needs a function that returns void; a
  // null is therefore reported by name and still returned.
  template <class W>
  W* Control(const char* name) const {
    W* widget = w_->findChild<W*>(QLatin1String(name));
    EXPECT_NE(widget, nullptr) << name;
    return widget;
  }
  // The element of that kind and id as the document now holds it.
  template <class TRecord>
  TRecord Stored(const char* id) const {
    // TRecord selects the kind, as ids are counted per kind and "1" alone is ambiguous. The file
    // is read anew on each call, so call it after Apply. A failed load is reported, but the record
    // is returned all the same.
    TRecord rec;
    EXPECT_EQ(OverlayLoadFromFile(path_, QLatin1String(id), rec), TOverlayFileResult::Ok) << id;
    return rec;
  }
  // The caller supplies the document because a pugi node is only a handle into it: doc has to
  // outlive the returned node.
  pugi::xml_node StoredElement(TXmlDocument& doc, TOverlayKind kind, const char* id) const {
    EXPECT_TRUE(doc.Load(path_));
    return OverlayFind(doc.Root(), kind, QLatin1String(id));
  }
};

// A line whose values all differ from the defaults of a new item (dash 1,0, black, thickness 1,
// opacity 80) and whose two ends differ from each other, so a value that is lost, reset or swapped
// between the ends shows up. It has no link and no tooltip.
QByteArray FullLine(const char* id, const char* name) {
  return Element("line", id, name, "",
                 "<data id=\"linefrom\" x=\"1.00\" y=\"2.00\" arrowtype=\"dots\" arrowpos=\"10\"/>"
                 "<data id=\"lineto\" x=\"3.00\" y=\"4.00\" arrowtype=\"filltri\" arrowpos=\"20\"/>"
                 "<data id=\"linepara\" linelen=\"8\" linediff=\"8\" color=\"00FF00\" thickness=\"4\" "
                 "opacity=\"30\"/>");
}

TEST_F(LinePagesTest, ThePagesStandInTheEditorWithTheirControls) {
  WriteProject("");
  TfrmAdvancedFunction& w = Open();
  for (const char* word : {"line", "curve", "path"}) EXPECT_NE(PageOf(word), nullptr) << word;
  for (const char* button : {"bbNewLines", "bbNewCurves", "bbNewPaths"})
    EXPECT_TRUE(Control<QPushButton>(button)->isEnabled()) << button;
  for (const char* name :
       {"edLineName", "cbLineCategory", "cbLineStyle", "cpbLineColor", "edLineOpacity", "cbLineThick",
        "cbLineArrowStart", "cbLineArrowEnd", "edLineArrowStartPos", "edLineArrowEndPos", "edLineUrl", "rbLineUrlSame",
        "rbLineUrlPopup", "rbLineUrlOthers", "edLineUrlOthers", "mmoLineText", "panelLineText", "bbLineClose",
        "edCurveName", "cbCurveCategory", "cpbCurveColor", "edCurveOpacity", "cbCurveThick", "cbCurveArrowStart",
        "cbCurveArrowEnd", "edCurveArrowStartPos", "edCurveArrowEndPos", "edCurveUrl", "rbCurveUrlOthers",
        "edCurveUrlOthers", "mmoCurveText", "bbCurveClose", "edPathName", "cbPathCategory", "cbPathStyle",
        "cpbPathColor", "edPathOpacity", "cbPathThick", "cbPathArrowStart", "cbPathArrowEnd", "edPathUrl",
        "rbPathUrlOthers", "edPathUrlOthers", "mmoPathText", "panelPathText", "bbPathClose"})
    EXPECT_NE(w.findChild<QWidget*>(QLatin1String(name)), nullptr) << name;
  // Controls that two of the kinds do without: a curve has no dash style, and a path has no
  // positions for its end symbols. A shared page class must not create them for every kind.
  for (const char* absent : {"cbCurveStyle", "edPathArrowStartPos", "edPathArrowEndPos"})
    EXPECT_EQ(w.findChild<QWidget*>(QLatin1String(absent)), nullptr) << absent;
  // The index is the sheet's place in pageControlFunction, so inserting or moving a sheet there
  // breaks these numbers.
  const struct {
    const char* word;
    int index;
    const char* sheet;
  } sheets[] = {{"line", 1, "tsLines"}, {"curve", 2, "tsCurves"}, {"path", 8, "tsPaths"}};
  for (const auto& s : sheets) {
    QWidget* sheet = w.pageControlFunction->widget(s.index);
    EXPECT_EQ(sheet->objectName(), s.sheet);
    // A page may be the sheet itself or a widget somewhere inside it; both are accepted.
    EXPECT_TRUE(sheet == PageOf(s.word) || sheet->isAncestorOf(PageOf(s.word))) << s.word;
  }
  EXPECT_EQ(Control<QComboBox>("cbLineCategory")->count(), 21);
  EXPECT_EQ(Control<QComboBox>("cbLineStyle")->count(), 5);
  EXPECT_EQ(Control<QComboBox>("cbPathThick")->count(), 6);
  // Rows count from 0, so "dots" is the fourth symbol. The order matters because other tests go by
  // row number, for instance row 0 for "none".
  EXPECT_EQ(Control<QComboBox>("cbCurveArrowEnd")->itemText(3), "dots");
  EXPECT_EQ(Control<QSpinBox>("edLineOpacity")->maximum(), 100);
}

// The project is written once and the three passes add to it, so the document checked at the end
// holds one item of each kind. Numbering is per kind: the curve is still Curve1 and the path has
// id 1 although a line with id 1 exists.
TEST_F(LinePagesTest, NewItemsAreWrittenWithTheDefaults) {
  WriteProject("");
  // Each mode opens the editor with a new item of its kind already started. The arguments are x,y
  // pairs; the curve's third pair, 50,60, is its control point and is found again in curvect.
  const struct {
    int mode;
    const char* word;
    const char* name;
    const char* message;
    const char* args;
  } cases[] = {
      {2, "line", "Line1", "line", "10,20,30,40"},
      {3, "curve", "Curve1", "curve", "10,20,30,40,50,60"},
      {15, "path", "Path1", "path", "10,20,30,40"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.word);
    TfrmAdvancedFunction& w = Open(c.mode);
    TLineKindPage* page = PageOf(c.word);
    EXPECT_EQ(w.CurrentType, c.word);
    EXPECT_EQ(Var("editmodetype"), c.word);
    EXPECT_EQ(Var("curveCoord") + Var("pathCoord"), "<none><none>") << "a new item has no coordinates";
    // Only the name is filled in: the initial values of TLineForm are the expected defaults, and a
    // change to them has to be matched by the page.
    TLineForm expected;
    expected.Name = c.name;
    EXPECT_EQ(page->Form(), expected) << "the defaults on the page";
    EXPECT_TRUE(page->rbUrlPopup->isChecked());
    // The position comes from the edit panel's message. Without it Apply would be refused with a
    // warning and nothing would be written.
    Send(c.message, c.args);
    w.bbQuickSave->click();
    EXPECT_TRUE(Messages().isEmpty()) << Messages().join('|').toStdString();
    EXPECT_FALSE(w.EditMode);
  }
  const QByteArray doc = Document();
  // Each text stops before the end of its element, so attributes that follow do not matter. The
  // last one has no x and y between id and arrowtype, which fits the path's end symbol: a path
  // keeps its points in coords, untouched as 10,20, while the line's become 10.00 and 20.00.
  for (const char* written :
       {"<data id=\"linefrom\" x=\"10.00\" y=\"20.00\" arrowtype=\"none\" arrowpos=\"0\"",
        "<data id=\"linepara\" linelen=\"1\" linediff=\"0\" color=\"000000\" thickness=\"1\" opacity=\"80\"",
        "<data id=\"lineclick\" type=\"url\"><url src=\"\" target=\"_blank\"",
        "<data id=\"curvect\" x=\"50.00\" y=\"60.00\"",
        "<data id=\"curvepara\" color=\"000000\" thickness=\"1\" opacity=\"80\"",
        "<path id=\"1\" coords=\"10,20,30,40\" categoryid=\"0\"",
        "<data id=\"lineto\" arrowtype=\"none\""})
    EXPECT_TRUE(doc.contains(written)) << written;
  EXPECT_EQ(doc.count("<tooltip><![CDATA[]]></tooltip>"), 3) << "empty tooltips";
}

// Colour and category carry over from the saved item to the next new one, while opacity returns to
// 80 and the name takes the next number. The later steps go through the ways to pick a colour:
// dialog, cancelled dialog and palette.
TEST_F(LinePagesTest, ColourAndCategoryStayForTheNextNewItem) {
  WriteProject("");
  TfrmAdvancedFunction& w = Open(2);
  TLineKindPage* page = PageOf("line");
  EXPECT_EQ(page->cpbColor->SelectedColor(), QColor(Qt::black)) << "black when the window opens";
  // Answers are queued before the click, because the click asks for the colour and takes the next
  // one from the queue.
  FakeUi::Instance().colorAnswers.enqueue(QColor(255, 0, 0));
  page->cpbColor->click();
  EXPECT_EQ(page->cpbColor->SelectedColor(), QColor(255, 0, 0));
  EXPECT_EQ(w.ColorDialogColor, QColor(255, 0, 0)) << "the dialog holds the chosen colour";
  page->cbCategory->setCurrentIndex(7);
  // Set away from the default on purpose; otherwise the check for 80 on the next item could not
  // tell a reset from a value carried over.
  page->edOpacity->setValue(20);
  Send("line", "1,2,3,4");
  w.bbQuickSave->click();
  EXPECT_EQ(Stored<TOverlayLine>("1").Para.Color, "FF0000");
  EXPECT_EQ(Stored<TOverlayLine>("1").CategoryId, 7);
  w.NewButtonClick("line");
  EXPECT_EQ(page->cpbColor->SelectedColor(), QColor(255, 0, 0));
  EXPECT_EQ(page->cbCategory->currentIndex(), 7);
  EXPECT_EQ(page->edOpacity->value(), 80);
  EXPECT_EQ(page->edName->text(), "Line2");
  // The colour dialog cancelled: the colour stays.
  FakeUi::Instance().colorAnswers.enqueue(QColor());
  // The invalid QColor queued above stands for Cancel, and must not be taken as a new colour.
  page->cpbColor->click();
  EXPECT_EQ(page->cpbColor->SelectedColor(), QColor(255, 0, 0));
  // The button's palette sets the colour directly.
  auto* palette = page->cpbColor->menu()->findChild<TOfficeColorPanel*>();
  ASSERT_NE(palette, nullptr);
  // value(3) yields a null pointer instead of failing when the palette has fewer than four
  // buttons, which the next check catches.
  QToolButton* swatch = palette->Buttons().value(3);
  ASSERT_NE(swatch, nullptr);
  swatch->click();
  // Compared with the swatch's own colour, so the test does not depend on which colours the
  // palette offers.
  EXPECT_EQ(page->cpbColor->SelectedColor(), TOfficeColorPanel::ButtonColor(swatch));
  // Red and the cancelled answer have both been used. One left over would reach the next click
  // before blue does.
  EXPECT_TRUE(FakeUi::Instance().colorAnswers.isEmpty());
  FakeUi::Instance().colorAnswers.enqueue(QColor(0, 0, 255));
  page->cpbColor->click();
  Send("line", "1,2,3,4");
  w.bbQuickSave->click();
  EXPECT_EQ(Stored<TOverlayLine>("2").Para.Color, "0000FF");
}

TEST_F(LinePagesTest, WhatThePageWritesBack) {
  WriteProject(FullLine("1", "Full"));
  // Each case makes one change and checks the fields it should affect. A style row stands for a
  // pair of dash and gap: row 0 writes 1,0 and row 4 writes 16,8. A thickness is its row plus one,
  // so row 2 writes 3. Symbol positions 150, -1 and x are all written as 0, while 99 is kept.
  const struct {
    const char* name;
    std::function<void(TLineKindPage&)> change;
    std::function<void(const TOverlayLine&)> check;
  } cases[] = {
      {"as shown", [](TLineKindPage&) {},
       [](const TOverlayLine& l) {
         EXPECT_EQ(l.Para, (TOverlayLinePara{"8", "8", "00FF00", "4", "30"}));
         EXPECT_EQ(l.From, (TOverlayLineEnd{"1.00", "2.00", "dots", "10"}));
         EXPECT_EQ(l.To, (TOverlayLineEnd{"3.00", "4.00", "filltri", "20"}));
       }},
      {"style 4", [](TLineKindPage& p) { p.cbStyle->setCurrentIndex(4); },
       [](const TOverlayLine& l) { EXPECT_EQ(l.Para.LineLen + "," + l.Para.LineDiff, "16,8"); }},
      {"style 0", [](TLineKindPage& p) { p.cbStyle->setCurrentIndex(0); },
       [](const TOverlayLine& l) { EXPECT_EQ(l.Para.LineLen + "," + l.Para.LineDiff, "1,0"); }},
      {"symbol position 150", [](TLineKindPage& p) { p.edArrowStartPos->setText("150"); },
       [](const TOverlayLine& l) { EXPECT_EQ(l.From.ArrowPos, "0"); }},
      {"symbol position -1", [](TLineKindPage& p) { p.edArrowEndPos->setText("-1"); },
       [](const TOverlayLine& l) { EXPECT_EQ(l.To.ArrowPos, "0"); }},
      {"symbol position x", [](TLineKindPage& p) { p.edArrowStartPos->setText("x"); },
       [](const TOverlayLine& l) { EXPECT_EQ(l.From.ArrowPos, "0"); }},
      {"symbol position 99", [](TLineKindPage& p) { p.edArrowStartPos->setText("99"); },
       [](const TOverlayLine& l) { EXPECT_EQ(l.From.ArrowPos, "99"); }},
      {"thickness row 3", [](TLineKindPage& p) { p.cbThick->setCurrentIndex(2); },
       [](const TOverlayLine& l) { EXPECT_EQ(l.Para.Thickness, "3"); }},
      {"same window", [](TLineKindPage& p) { p.rbUrlSame->setChecked(true); },
       [](const TOverlayLine& l) { EXPECT_EQ(l.Click.Target, "_self"); }},
      {"others", [](TLineKindPage& p) {
         // The text field supplies the target only with this button chosen; the other two buttons
         // write _self and _blank.
         p.rbUrlOthers->setChecked(true);
         p.edUrlOthers->setText("myframe");
       },
       [](const TOverlayLine& l) { EXPECT_EQ(l.Click.Target, "myframe"); }},
      {"tooltip", [](TLineKindPage& p) { p.mmoText->setPlainText("<b>x</b> & y"); },
       [](const TOverlayLine& l) { EXPECT_EQ(l.Tooltip, "<b>x</b> & y"); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Written again for every case, so a change saved by one case is not the starting point of the
    // next.
    WriteProject(FullLine("1", "Full"));
    TfrmAdvancedFunction& w = Open();
    Click(0);
    TLineKindPage* page = PageOf("line");
    c.change(*page);
    w.bbQuickSave->click();
    EXPECT_TRUE(Messages().isEmpty());
    const TOverlayLine line = Stored<TOverlayLine>("1");
    // An edit keeps the id; it does not save the line as a new one.
    EXPECT_EQ(line.Id, "1");
    c.check(line);
  }
}

TEST_F(LinePagesTest, AStoredItemShowsWholeAndKeepsWhatNoListShows) {
  WriteProject(Element("line", "1", "Linked", " categoryid=\"5\"",
                       "<data id=\"linefrom\" x=\"1.00\" y=\"2.00\" arrowtype=\"none\" arrowpos=\"0\"/>"
                       "<data id=\"lineto\" x=\"3.00\" y=\"4.00\" arrowtype=\"none\" arrowpos=\"0\"/>"
                       "<data id=\"linepara\" linelen=\"1\" linediff=\"0\" color=\"FF0000\" thickness=\"2\" "
                       "opacity=\"55\"/>"
                       "<data id=\"lineclick\" type=\"url\"><url src=\"http://a.example\" target=\"_top\"/></data>"
                       "<data id=\"lineover\" type=\"tooltip\"><tooltip><![CDATA[<b>tip</b>]]></tooltip></data>") +
               "    <line id=\"2\" name=\"Older\">\r\n"
               "      <data id=\"linefrom\" x=\"5.00\" y=\"6.00\" arrowtype=\"arrow\" arrowpos=\"0\"/>"
               "<data id=\"lineto\" x=\"7.00\" y=\"8.00\" arrowtype=\"none\" arrowpos=\"0\"/>"
               "<data id=\"linepara\" linelen=\"1\" linediff=\"0\" color=\"0000FF\" thickness=\"9\" opacity=\"abc\"/>"
               "\r\n    </line>\r\n");
  // The lines are shown in the order Linked, then Older: only an item with a link and a tooltip,
  // shown first, can reveal leftovers on the page of one that has neither.
  TfrmAdvancedFunction& w = Open();
  EXPECT_EQ(Listed(), QStringList({"line#1=Linked", "line#2=Older"})) << "the older name attribute lists";
  Click(0);
  TLineKindPage* page = PageOf("line");
  EXPECT_EQ(page->edUrl->text(), "http://a.example");
  // The target _top is neither _self nor _blank, so it is shown as text under Others.
  EXPECT_TRUE(page->rbUrlOthers->isChecked());
  EXPECT_EQ(page->edUrlOthers->text(), "_top");
  EXPECT_EQ(page->mmoText->toPlainText(), "<b>tip</b>");
  EXPECT_EQ(page->edOpacity->value(), 55);
  EXPECT_EQ(page->cbCategory->currentIndex(), 5);

  Click(1);
  EXPECT_EQ(page->edName->text(), "Older");
  EXPECT_EQ(page->edUrl->text(), "") << "no link of the item shown before";
  EXPECT_TRUE(page->rbUrlPopup->isChecked());
  EXPECT_EQ(page->edUrlOthers->text(), "");
  EXPECT_EQ(page->mmoText->toPlainText(), "") << "no tooltip of the item shown before";
  EXPECT_EQ(page->cbCategory->currentIndex(), 0);
  EXPECT_EQ(page->cbArrowStart->currentIndex(), -1) << "a symbol that is none of the four";
  EXPECT_EQ(page->cbArrowEnd->currentIndex(), 0);
  EXPECT_EQ(page->cbThick->currentIndex(), -1) << "a thickness outside 1 to 6";
  EXPECT_EQ(page->edOpacity->value(), 100) << "an unreadable opacity shows as the map draws it";
  w.bbQuickSave->click();
  EXPECT_TRUE(Messages().isEmpty());
  const TOverlayLine older = Stored<TOverlayLine>("2");
  // Row -1 means the list has no entry for the stored value. Apply then writes the stored value
  // back; taken as a row, thickness -1 plus one would become "0".
  EXPECT_EQ(older.From.ArrowType, "arrow") << "written back, not emptied";
  EXPECT_EQ(older.Para.Thickness, "9") << "written back, not \"0\"";
  // Opacity is different from the two above: the unreadable "abc" is replaced by the 100 that the
  // page showed.
  EXPECT_EQ(older.Para.Opacity, "100");
  EXPECT_EQ(older.Click, (TOverlayUrl{"", "_blank"}));
  EXPECT_EQ(older.Tooltip, "");
  TXmlDocument doc;
  const pugi::xml_node e = StoredElement(doc, TOverlayKind::Line, "2");
  EXPECT_FALSE(e.attribute("name")) << "the name moves into its data";
  EXPECT_EQ(OverlayDisplayName(e), "Older");
  EXPECT_EQ(Stored<TOverlayLine>("1").Click.Target, "_top") << "the other line is as it was";
}

TEST_F(LinePagesTest, CycleAndWarnings) {
  WriteProject(LineElement("1", "First") + LineElement("5", "Fifth"));
  TfrmAdvancedFunction& w = Open(2);
  // The number is one above the highest id, 5; the gap from 2 to 4 is not filled.
  EXPECT_EQ(PageOf("line")->edName->text(), "Line6");
  w.bbQuickSave->click();
  EXPECT_EQ(Messages(), QStringList{"Please define the position for the line before save!"});
  EXPECT_TRUE(w.EditMode) << "a refused Apply stays in edit mode";
  Send("line", "10,20,30,40");
  w.bbQuickSave->click();
  EXPECT_EQ(Listed(), QStringList({"line#1=First", "line#5=Fifth", "line#6=Line6"}));
  EXPECT_EQ(w.listboxAll->currentRow(), 2);
  // An update keeps the id and moves the element last.
  Click(0);
  PageOf("line")->edName->setText("First again");
  w.bbQuickSave->click();
  const QByteArray doc = Document();
  EXPECT_GT(doc.indexOf("<line id=\"1\""), doc.indexOf("<line id=\"6\""));
  EXPECT_EQ(Listed(), QStringList({"line#1=First again", "line#5=Fifth", "line#6=Line6"}));

  // Clears the earlier warning, as the next check compares the whole list of messages.
  FakeUi::Instance().Reset();
  w.NewButtonClick("curve");
  Send("curve", "1,2,3,4,5,6");
  // One empty coordinate out of the curve's ends is enough for Apply to refuse.
  w.PositionField(F::CurveAX)->clear();
  w.bbQuickSave->click();
  EXPECT_EQ(Messages(), QStringList{"Please define the position of the curve line before save!"});
  FakeUi::Instance().Reset();
  w.PositionField(F::CurveAX)->setText("1.00");
  w.PositionField(F::CurvePX)->clear();
  w.PositionField(F::CurvePY)->clear();
  w.bbQuickSave->click();
  EXPECT_TRUE(Messages().isEmpty()) << "the control point is not needed";
  // The curve is saved with an empty control point; no value is made up for it.
  EXPECT_EQ(Stored<TOverlayCurve>("1").ControlX, "");

  FakeUi::Instance().Reset();
  w.NewButtonClick("path");
  w.bbQuickSave->click();
  EXPECT_EQ(Messages(), QStringList{"Please define the position for the path before save!"});
  w.bbQuickCancel->click();
  EXPECT_FALSE(w.EditMode);

  // Cancel of a new item on an empty list selects nothing.
  WriteProject("");
  TfrmAdvancedFunction& empty = Open(15);
  // Taken with the new path already started, so the comparison at the end shows that Cancel leaves
  // the file byte for byte as it was.
  const QByteArray before = Document();
  empty.bbQuickCancel->click();
  EXPECT_EQ(empty.listboxAll->count(), 0);
  EXPECT_EQ(empty.listboxAll->currentRow(), -1);
  EXPECT_EQ(Document(), before);
}

TEST_F(LinePagesTest, CurveAndPathKeysForTheEditPanel) {
  WriteProject(Element("curve", "1", "C", "",
                       "<data id=\"curvefrom\" x=\"10.00\" y=\"20.00\" arrowtype=\"none\" arrowpos=\"0\"/>"
                       "<data id=\"curveto\" x=\"30.00\" y=\"40.00\" arrowtype=\"none\" arrowpos=\"0\"/>"
                       "<data id=\"curvect\" x=\"50.00\" y=\"60.00\"/>") +
               Element("path", "4", "P", " coords=\"1.5, 2,3,4\"") +
               Element("path", "7", "Hostile", " coords=\"1,2&amp;editmodetype=point\"") +
               FullLine("2", "L"));
  TfrmAdvancedFunction& w = Open();
  // The list groups by kind, line before curve before path, whatever the order in the file, where
  // the line comes last. The row numbers clicked below follow this list.
  EXPECT_EQ(Listed(), QStringList({"line#2=L", "curve#1=C", "path#4=P", "path#7=Hostile"}));
  Click(1);
  EXPECT_EQ(Var("editmodetype"), "curve");
  // The order is start, end, control point, the same as in the panel's own curve message.
  EXPECT_EQ(Var("curveCoord"), "10.00,20.00,30.00,40.00,50.00,60.00");
  EXPECT_TRUE(Vars().contains("&curveCoord=10.00,20.00,30.00,40.00,50.00,60.00"));
  Click(2);
  // The course is passed on as stored, including the space after the first comma.
  EXPECT_TRUE(Vars().contains("&pathCoord=1.5, 2,3,4&em_objectid=4")) << Vars().toStdString();
  Click(3);
  EXPECT_EQ(Var("editmodetype"), "path") << "the course cannot change the mode";
  EXPECT_EQ(Var("pathCoord"), "1,2&editmodetype=point");
  // In the raw text & and = are escaped as %26 and %3D. Left as they are, they would start a
  // second editmodetype key instead of staying part of the course.
  EXPECT_TRUE(Vars().contains("&pathCoord=1,2%26editmodetype%3Dpoint&em_objectid=7"));
  Click(0);
  EXPECT_EQ(Var("editmodetype"), "line");
  // Checked after the curve and the paths were shown, so keys of an earlier item would be noticed
  // here.
  EXPECT_EQ(Var("curveCoord") + Var("pathCoord") + Var("em_objectid"), "<none><none><none>") << "a line has no keys";

  // A path keeps the panel's text byte for byte.
  Click(2);
  Send("path", "10.5,20,30.25, 40");
  w.bbQuickSave->click();
  EXPECT_EQ(Stored<TOverlayPath>("4").Coords, "10.5,20,30.25, 40");
  // The curve's other-target field does not choose "Others"; the line's and path's do.
  for (const char* word : {"line", "curve", "path"}) {
    TLineKindPage* page = PageOf(word);
    w.NewButtonClick(word);
    // Starts from another choice, so only the focus on the text field can be what selects Others.
    page->rbUrlPopup->setChecked(true);
    // A widget gets keyboard focus only in an active window, and the events have to be processed
    // before the button is checked.
    w.activateWindow();
    page->edUrlOthers->setFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(page->rbUrlOthers->isChecked(), QString(word) != "curve") << word;
    w.bbQuickCancel->click();
  }
}

}  // namespace
}  // namespace overlayeditor_test
