// The batch edit of a selection in the overlay editor: which group the menu
// offers, and what each kind of command writes (entry value, colour dialog,
// opacity dialog), once, into the selected elements only.
#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include "overlays/BatchEditMenu.h"
#include "overlays/OverlayEditorTestSupport.h"
#include "core/base/FolderOps.h"
#include "overlays/uChangeOpacity.h"
#include "overlays/uIconSelect.h"
#include "support/FileSizeLimit.h"
#include "support/ModalScript.h"

namespace overlayeditor_test {
namespace {

using modalscript::WhenModal;

// Starts with style 1/0, black, thickness 1 and opacity 80. The tests write other values than
// these, so a command that did nothing is noticed.
QByteArray Line(const char* id, const char* name) {
  return Element("line", id, name, "",
                 "<data id=\"linefrom\" x=\"1.00\" y=\"2.00\" arrowtype=\"none\" arrowpos=\"0\"/>"
                 "<data id=\"lineto\" x=\"3.00\" y=\"4.00\" arrowtype=\"none\" arrowpos=\"0\"/>"
                 "<data id=\"linepara\" linelen=\"1\" linediff=\"0\" color=\"000000\" thickness=\"1\" opacity=\"80\"/>");
}

// Uses the same "linepara" element as a line, and the sample repeats the ids too. A line command
// that picked its targets by id alone would therefore change a path as well, and the tests would
// see it.
QByteArray Path(const char* id, const char* name) {
  return Element("path", id, name, " coords=\"1,2,3,4\"",
                 "<data id=\"linepara\" linelen=\"1\" linediff=\"0\" color=\"000000\" thickness=\"1\" opacity=\"80\"/>");
}

// The type is an attribute of its own, so a rectangle and a circle may share an id. The normal and
// the highlight values start out equal, which lets a test tell which of the two was written.
QByteArray Region(const char* id, const char* type, const char* name) {
  const QByteArray extra = QByteArray(" type=\"") + type + "\" coords=\"1,2,3,4\"";
  return Element("region", id, name, extra.constData(),
                 "<data id=\"fill\" color=\"000000\" colorover=\"000000\" alpha=\"50\" alphaover=\"50\"/>"
                 "<data id=\"border\" color=\"000000\" alpha=\"100\" thickness=\"1\"/>");
}

// Begins with the red dot, so an unselected point can be recognised by still having it.
QByteArray Point(const char* id, const char* name) {
  return Element("point", id, name, " x=\"10.00\" y=\"20.00\"",
                 "<data id=\"pointtype\" value=\"icons/standard/dot_red.swf\"/>");
}

QByteArray Curve(const char* id, const char* name) {
  return Element("curve", id, name, "",
                 "<data id=\"curvepara\" color=\"000000\" thickness=\"1\" opacity=\"80\"/>");
}

class BatchEditMenuTest : public OverlayEditorTest {
 protected:
  BatchEditMenuTest() { pages_ = OverlayPages(); }

  // lines 1-3, path 1-2, curves 1-2, rect 1 and 2, circle 1.
  void WriteSample() {
    WriteProject(Line("1", "L1") + Line("2", "L2") + Line("3", "L3") + Curve("1", "C1") + Curve("2", "C2") +
                 Region("1", "rect", "R1") + Region("2", "rect", "R2") + Region("1", "circle", "Ci1") +
                 Path("1", "P1") + Path("2", "P2"));
  }
  // The search includes the submenus, so an entry is found by its object name without naming its
  // group.
  QAction* Action(const char* name) const {
    QAction* action = w_->popupMultipleEdit->findChild<QAction*>(QLatin1String(name));
    EXPECT_NE(action, nullptr) << name;
    return action;
  }
  // The groups the menu enables now.
  QStringList Enabled() const {
    QStringList names;
    // Looks at the top level only, where each action stands for one group.
    for (QAction* a : w_->popupMultipleEdit->actions())
      if (a->isEnabled()) names << a->objectName();
    return names;
  }
  // The user selects these rows with the mouse, as Ctrl+click does.
  void Select(std::initializer_list<int> rows) {
    bool first = true;
    for (int row : rows) {
      // The plain first click drops the previous selection, and the Ctrl clicks after it add to
      // the new one. Ctrl+click toggles, so a row given twice would end up unselected.
      MouseClick(row, first ? Qt::NoModifier : Qt::ControlModifier);
      first = false;
    }
  }
  // Loads the file from disk on each call, so the tests see what was really written and not what
  // the editor holds in memory. regionType is needed for regions, whose ids are unique only within
  // a type.
  QString Attr(TOverlayKind kind, const char* id, const char* data, const char* attr,
               const char* regionType = "") const {
    TXmlDocument doc;
    EXPECT_TRUE(doc.Load(path_));
    return XmlAttr(OverlayData(OverlayFind(doc.Root(), kind, QLatin1String(id), QLatin1String(regionType)), data),
                   attr);
  }
};

TEST_F(BatchEditMenuTest, TheSelectionDecidesTheGroup) {
  WriteSample();
  TfrmAdvancedFunction& w = Open();
  ASSERT_EQ(Listed(), QStringList({"line#1=L1", "line#2=L2", "line#3=L3", "curve#1=C1", "curve#2=C2",
                                   "region_rect#1=R1", "region_rect#2=R2", "region_circle#1=Ci1", "path#1=P1",
                                   "path#2=P2"}));
  QStringList groups;
  for (QAction* a : w.popupMultipleEdit->actions()) groups << a->objectName() + '=' + a->text();
  EXPECT_EQ(groups, QStringList({"miPlacemark=Placemark", "miLine=Line", "miCurve=Curve", "miPath=Path",
                                 "miCustomRect=Rectangle", "miCustomCircle=Circle", "miCustomPolygon=Polygon"}));
  // Nothing is selected yet, so no group is offered.
  EXPECT_TRUE(Enabled().isEmpty());
  // "menu" and "enabled" are separate: a mixed selection of two still opens the menu, but with
  // every group disabled. A single row opens no menu at all.
  const struct {
    std::initializer_list<int> rows;
    QStringList enabled;
    bool menu;
  } cases[] = {
      {{0}, {}, false},
      {{0, 1, 2}, {"miLine"}, true},
      {{3, 4}, {"miCurve"}, true},
      {{8, 9}, {"miPath"}, true},
      {{5, 6}, {"miCustomRect"}, true},
      {{0, 8}, {}, true},   // a line and a path
      {{6, 7}, {}, true},   // a rectangle and a circle
  };
  for (const auto& c : cases) {
    Select(c.rows);
    EXPECT_EQ(Enabled(), c.enabled) << c.enabled.join(',').toStdString();
    EXPECT_EQ(w.popupMultipleEditPopup(), c.menu) << c.enabled.join(',').toStdString();
    // A right click on the list opens the menu only for two or more.
    const QRect rect = w.listboxAll->visualItemRect(w.listboxAll->item(*c.rows.begin()));
    // The click lands on a row that is already selected, which must not reduce the selection to
    // that row.
    QTest::mouseClick(w.listboxAll->viewport(), Qt::RightButton, Qt::NoModifier, rect.center());
    QCoreApplication::processEvents();
    EXPECT_EQ(w.popupMultipleEdit->isVisible(), c.menu);
    EXPECT_EQ(w.listboxAll->selectedItems().size(), qsizetype(c.rows.size())) << "the selection stays";
    // Closed again so that the visibility checked in the next round belongs to that round alone.
    w.popupMultipleEdit->close();
  }
  // Several selected: nothing is edited, the empty page shows.
  Select({0, 1});
  EXPECT_FALSE(w.EditMode);
  EXPECT_EQ(CurrentPage(), kInitialPageIndex);
}

TEST_F(BatchEditMenuTest, EntryCommandsWriteTheirNumbersIntoTheSelection) {
  WriteSample();
  TfrmAdvancedFunction& w = Open();
  Select({0, 1, 2});
  const QByteArray before = Document();
  // A style is a pair of numbers, dash length and gap, so this one entry has to write both: 4 and
  // 8. The thickness command that follows must leave them alone.
  Action("miLineStyle3")->trigger();
  Action("miLineThick6")->trigger();
  for (const char* id : {"1", "2", "3"}) {
    EXPECT_EQ(Attr(TOverlayKind::Line, id, "linepara", "linelen"), "4") << id;
    EXPECT_EQ(Attr(TOverlayKind::Line, id, "linepara", "linediff"), "8") << id;
    EXPECT_EQ(Attr(TOverlayKind::Line, id, "linepara", "thickness"), "6") << id;
  }
  EXPECT_EQ(Attr(TOverlayKind::Path, "1", "linepara", "thickness"), "1") << "not selected";
  // The list and the selection stay; the panel shows the map.
  EXPECT_EQ(Listed().size(), 10);
  EXPECT_EQ(w.listboxAll->selectedItems().size(), 3);
  // With several elements selected the panel is not put into an edit mode, even after a command
  // has written to them.
  EXPECT_EQ(Var("editmode"), "<none>");
  EXPECT_TRUE(Messages().isEmpty());
  EXPECT_NE(Document(), before);

  // Regions: the type comes from the entries, so a circle of the same id stays.
  Select({5, 6});
  Action("miCustomRectBorderThick4")->trigger();
  EXPECT_EQ(Attr(TOverlayKind::Region, "1", "border", "thickness", "rect"), "4");
  EXPECT_EQ(Attr(TOverlayKind::Region, "2", "border", "thickness", "rect"), "4");
  // The circle has id 1 like the first rectangle. Its thickness stays at 1 because the command
  // looks for the type as well.
  EXPECT_EQ(Attr(TOverlayKind::Region, "1", "border", "thickness", "circle"), "1");
  Select({8, 9});
  Action("miPathStyle5")->trigger();
  EXPECT_EQ(Attr(TOverlayKind::Path, "2", "linepara", "linelen"), "16");
  Select({3, 4});
  Action("miCurveThick2")->trigger();
  EXPECT_EQ(Attr(TOverlayKind::Curve, "2", "curvepara", "thickness"), "2");
}

TEST_F(BatchEditMenuTest, ColourFromTheDialogCancelChangesNothing) {
  WriteSample();
  TfrmAdvancedFunction& w = Open();
  Select({0, 1, 2});
  FakeUi::Instance().colorAnswers.enqueue(QColor(255, 0, 0));
  Action("miLineColor")->trigger();
  for (const char* id : {"1", "2", "3"}) EXPECT_EQ(Attr(TOverlayKind::Line, id, "linepara", "color"), "FF0000");
  // The colour is kept in the editor, apart from the document, so it outlasts the single command.
  EXPECT_EQ(w.ColorDialogColor, QColor(255, 0, 0)) << "the dialog keeps the colour it last held";

  const QByteArray before = Document();
  FakeUi::Instance().colorAnswers.enqueue(QColor());  // Cancel
  Action("miLineColor")->trigger();
  // An invalid colour stands for Cancel. Comparing the whole document shows that not even an equal
  // value was written back.
  EXPECT_EQ(Document(), before);
  Select({5, 6});
  FakeUi::Instance().colorAnswers.enqueue(QColor(0, 0, 255));
  Action("miCustomRectHighlightColor")->trigger();
  EXPECT_EQ(Attr(TOverlayKind::Region, "2", "fill", "colorover", "rect"), "0000FF");
  // The highlight command writes "colorover" and must leave the normal fill colour next to it
  // untouched.
  EXPECT_EQ(Attr(TOverlayKind::Region, "2", "fill", "color", "rect"), "000000");
}

TEST_F(BatchEditMenuTest, OpacityFromItsDialog) {
  WriteSample();
  Open();
  Select({3, 4});
  // The cases build on each other: the third one is cancelled and so expects the 40 that the
  // second one wrote.
  const struct {
    std::vector<const char*> typed;  // the last one is taken, the others refused
    bool ok;
    const char* written;
  } cases[] = {
      {{"55"}, true, "55"},
      {{"101", "-1", "5.5", "40"}, true, "40"},
      {{"101"}, false, "40"},
  };
  for (const auto& c : cases) {
    FakeUi::Instance().Reset();
    // The handler has to be in place before the trigger, which does not return until the dialog is
    // closed.
    WhenModal<TfrmChangeOpacity>([&](TfrmChangeOpacity& d) {
      for (const char* text : c.typed) {
        d.edOpacity->setText(QString::fromLatin1(text));
        // A refused text leaves the dialog open, so the loop can go on typing into the same one.
        // The accepted text closes it, which is why it comes last.
        QTest::mouseClick(d.bbOK, Qt::LeftButton);
      }
      // With no accepted text the dialog would stay open and the trigger would not return, so it
      // is cancelled here.
      if (!c.ok) QTest::mouseClick(d.bbCancel, Qt::LeftButton);
    });
    Action("miCurveOpacity")->trigger();
    EXPECT_EQ(Attr(TOverlayKind::Curve, "1", "curvepara", "opacity"), c.written);
    EXPECT_EQ(Attr(TOverlayKind::Curve, "2", "curvepara", "opacity"), c.written);
    // One message for each refused text: the second case types four and has one accepted, which
    // leaves three; the third types one and has none accepted, which leaves one.
    const qsizetype refused = qsizetype(c.typed.size()) - (c.ok ? 1 : 0);
    EXPECT_EQ(Messages().size(), refused);
    for (const QString& m : Messages())
      EXPECT_EQ(m, "The opacity value should be a decimal value between 0 to 100");
  }
}

TEST_F(BatchEditMenuTest, AFailedWriteLeavesTheFileAndSaysSo) {
  WriteSample();
  TfrmAdvancedFunction& w = Open();
  Select({0, 1, 2});
  const QString before = Vars();
  const QByteArray doc = Document();
  {
    // The limit is far below the size of the sample document, so saving has to fail. It ends with
    // the block, because the test itself writes the file again further down.
    TFileSizeLimit limit(256);
    ASSERT_TRUE(limit.Applied());
    Action("miLineThick3")->trigger();
  }
  // The old content must survive in full, not cut off at the point where the writing failed.
  EXPECT_EQ(Document(), doc) << "byte for byte";
  EXPECT_EQ(Messages(), QStringList{"Xml Failed"});
  EXPECT_EQ(w.listboxAll->selectedItems().size(), 3);

  // A document that cannot be read: the same message, nothing written.
  FakeUi::Instance().Reset();
  // The line element is not closed, so the document cannot be parsed and the command has nothing
  // to work on.
  ASSERT_TRUE(testenv::WriteBytes(path_, "<zariroviz><line id=\"1\"></zariroviz>"));
  Action("miLineThick3")->trigger();
  EXPECT_EQ(Messages(), QStringList{"Xml Failed"});
  EXPECT_EQ(Document(), QByteArray("<zariroviz><line id=\"1\"></zariroviz>"));
  // Covers both failures, since the variables were taken before the first one.
  EXPECT_EQ(Vars(), before) << "the panel is not restarted";
}

TEST_F(BatchEditMenuTest, IconFromTheChooserOnlyInsideTheProject) {
  testenv::UseShippedProgramFolder();
  const QString icons = WorkProjectDir + "icons/";
  // The project gets its own copy of the icons, so the same icon exists inside and outside the
  // project and only its location makes the difference.
  ASSERT_TRUE(CopyFolderTree(testenv::StagedProgramDir() + "/icons", icons));
  WriteProject(Point("1", "P1") + Point("2", "P2") + Point("3", "P3") + Line("1", "L1"));
  TfrmAdvancedFunction& w = Open();
  // Points 1 and 3 are selected and the one between them is not, so a command that treated the
  // selection as a range would be caught.
  Select({0, 2});
  EXPECT_EQ(Enabled(), QStringList{"miPlacemark"});
  // The first case writes the star, and the next four expect it to be still there because their
  // choice is refused, empty or cancelled. The path with ".." begins with the icon folder yet
  // leads out of it, so comparing the beginning of the path would not be enough.
  const struct {
    const char* name;
    QString chosen;  // empty: Cancel
    bool ok;
    const char* written;  // in points 1 and 3
  } cases[] = {
      {"an icon of the project", icons + "standard/star.swf", true, "icons/standard/star.swf"},
      {"no icon chosen", "", true, "icons/standard/star.swf"},
      {"an icon elsewhere", testenv::StagedProgramDir() + "/icons/standard/dot_red.swf", true,
       "icons/standard/star.swf"},
      {"a path that leaves the folder", icons + "../project.xml", true, "icons/standard/star.swf"},
      {"cancelled", icons + "standard/dot_red.swf", false, "icons/standard/star.swf"},
      {"an animated one", icons + "animated/blink_star.gif", true, "icons/animated/blink_star.gif"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FakeUi::Instance().Reset();
    const QByteArray before = Document();
    WhenModal<TfrmIconSelect>([&](TfrmIconSelect& d) {
      EXPECT_EQ(d.IconsDir, icons);
      d.SelectedIcon = c.chosen;
      (c.ok ? d.bbOk : d.bbCancel)->click();
    });
    Action("miIconType")->trigger();
    EXPECT_EQ(Attr(TOverlayKind::Point, "1", "pointtype", "value"), c.written);
    EXPECT_EQ(Attr(TOverlayKind::Point, "3", "pointtype", "value"), c.written);
    EXPECT_EQ(Attr(TOverlayKind::Point, "2", "pointtype", "value"), "icons/standard/dot_red.swf") << "not selected";
    // Picks out the cases that must not write: the star is still in the document although it was
    // not what was chosen. The first and the last case do write and are skipped.
    if (QString(c.written) == "icons/standard/star.swf" && c.chosen != icons + "standard/star.swf") {
      EXPECT_EQ(Document(), before) << "nothing written";
    }
    EXPECT_EQ(Var("editmode"), "<none>") << "the panel shows the map";
    EXPECT_TRUE(Messages().isEmpty());
    EXPECT_EQ(w.listboxAll->selectedItems().size(), 2);
  }
  // The icons written went first into the recently used ones, nothing else did.
  const TIconSelectPreference* recent = w.findChild<TBatchEdit*>()->Preference;
  // The newest comes first, so the order is the reverse of the writing. The list holds full paths,
  // while the document holds paths relative to the project. The third place is empty because the
  // refused and cancelled choices were not recorded.
  EXPECT_EQ(recent->RecentUsedIcon[0], icons + "animated/blink_star.gif");
  EXPECT_EQ(recent->RecentUsedIcon[1], icons + "standard/star.swf");
  EXPECT_EQ(recent->RecentUsedIcon[2], "");
}

}  // namespace
}  // namespace overlayeditor_test
