/*
 * Checks what the overlay editor and its edit panel tell each other, without a running map player.
 * A test usually writes a project document, opens the editor with a mode number and a map size,
 * then sends panel commands or emits the panel's mouse signals, and reads back the fields, the
 * start variables, the messages or the document. Commands fill the position fields and the current
 * view at once, while the start variables are fixed when a panel starts, so a view sent now shows
 * up after the next start. The later tests cover sizing, scrolling and the stored startup zoom.
 */
#include <QDirIterator>
#include <QLocale>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

#include <clocale>

#include "core/overlays/OverlayTypeTable.h"
#include "overlays/OverlayEditorTestSupport.h"

namespace overlayeditor_test {
namespace {

TEST_F(OverlayEditorTest, MessagesFillThePositionFieldsInEveryLocale) {
  // German writes a decimal comma, which would clash with the comma between the numbers. Both Qt's
  // default locale and the C library's are switched, since number code may follow either one.
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  std::setlocale(LC_ALL, "de_DE.UTF-8");
  WriteProject(LineElement("1", "A"));
  TfrmAdvancedFunction& w = Open(1);
  const QByteArray before = Document();
  // Single positions are written with two decimals: 12.3456 becomes 12.35, and the exact tie 0.625
  // becomes 0.63, not 0.62. A space after the comma is accepted. Region and path coordinates are
  // kept exactly as sent, so 1.5 stays "1.5".
  const struct {
    const char* command;
    const char* args;
    std::vector<std::pair<F, const char*>> fields;
  } cases[] = {
      {"point", "12.3456,67.8", {{F::PointX, "12.35"}, {F::PointY, "67.80"}}},
      {"point", "0.625, 1000.5", {{F::PointX, "0.63"}, {F::PointY, "1000.50"}}},
      {"txtlabel", "3,4", {{F::TxtLabelX, "3.00"}, {F::TxtLabelY, "4.00"}}},
      {"logo", "5.555,6", {{F::LogoX, "5.56"}, {F::LogoY, "6.00"}}},
      {"curve", "1,2,3,4,5,6", {{F::CurveAX, "1.00"}, {F::CurvePY, "6.00"}}},
      {"region_poly", "1.5,2,3,4,5,6", {{F::RegionCoords, "1.5,2,3,4,5,6"}}},
      {"region_rect", "1,2,3,4", {{F::RegionCoords, "1,2,3,4"}}},
      {"path", "7,8,9,10.25", {{F::PathCoords, "7,8,9,10.25"}}},
  };
  for (const auto& c : cases) {
    Send(c.command, c.args);
    for (const auto& [field, text] : c.fields) EXPECT_EQ(Field(field), text) << c.command << " " << c.args;
  }
  // Whatever type is edited, every message fills its own fields.
  EXPECT_EQ(w.CurrentType, "point");
  // Messages for other types arrived later, and the label's position must still be there.
  EXPECT_EQ(Field(F::TxtLabelX), "3.00");

  // Malformed, not finite or unknown: nothing changes.
  for (const char* bad : {"12;5", "nan,1", "1,inf", "1;2", "1,2,3", "", "1e999,2", "0x1,2", "1 2 3"})
    Send("point", bad);
  // Command names must match exactly, so "Point" with a capital is as unknown as "unknown".
  Send("unknown", "1,2");
  Send("Point", "9,9");
  // Coordinates that carry an extra variable are refused whole, and the field keeps "1,2,3,4". The
  // two messages after it have too few numbers: a path needs more than one point, and a view needs
  // five values.
  Send("region_rect", "1,2&editmodetype=point,3,4");
  Send("path", "1,2");
  Send("currentzoom", "1,2");
  // The value from the last well-formed point message, "0.625, 1000.5".
  EXPECT_EQ(Field(F::PointX), "0.63");
  EXPECT_EQ(Field(F::PointY), "1000.50");
  EXPECT_EQ(Field(F::RegionCoords), "1,2,3,4");
  EXPECT_EQ(Field(F::PathCoords), "7,8,9,10.25");
  EXPECT_FALSE(w.CurrentZoom.HasView());
  EXPECT_EQ(Document(), before) << "messages never write";
  EXPECT_TRUE(Messages().isEmpty());
  // Both locales hold for the whole process, so they are put back for the tests that run after
  // this one.
  QLocale::setDefault(QLocale::c());
  std::setlocale(LC_ALL, "C");
}

TEST_F(OverlayEditorTest, FlashVarsByModeTypeAndView) {
  WriteProject(Element("point", "3", "P", " x=\"12.35\" y=\"67.80\"") +
               Element("region", "4", "R", " type=\"poly\" coords=\"1,2,3,4,5,6\""));
  TfrmAdvancedFunction& w = Open();
  EXPECT_EQ(Vars(), "datasource=project.xml&posmode=true") << "before any view: no view keys";
  // Selecting a stored element restarts the panel in edit mode with the element's type and
  // coordinates.
  Click(0);
  EXPECT_EQ(Vars(), "datasource=project.xml&posmode=true&editmode=true&editmodetype=point&pointCoord=12.35,67.80");
  Send("currentzoom", "400.5,193,250,120.25,40");
  EXPECT_EQ(Vars(), "datasource=project.xml&posmode=true&editmode=true&editmodetype=point&pointCoord=12.35,67.80")
      << "the view goes with the next start";
  // The five numbers are kept as the texts received, in the order ccx, ccy, ccz, cax, cay.
  EXPECT_EQ(w.CurrentZoom, (TCurrentZoom{"400.5", "193", "250", "120.25", "40"}));
  Click(1);
  // The region's type "poly" becomes "region_poly", and its id goes along as em_objectid, which
  // the point above did not have. The view sent before this start is now at the end.
  EXPECT_EQ(Vars(),
            "datasource=project.xml&posmode=true&editmode=true&editmodetype=region_poly&regionCoord=1,2,3,4,5,6"
            "&em_objectid=4&ccx=400.5&ccy=193&ccz=250&cax=120.25&cay=40");
  w.NewButtonClick("line");
  // A new element has neither coordinates nor an id to pass on, but the view is kept so that the
  // map does not jump.
  EXPECT_EQ(Vars(), "datasource=project.xml&posmode=true&editmode=true&editmodetype=line"
                    "&ccx=400.5&ccy=193&ccz=250&cax=120.25&cay=40");
  w.bbQuickCancel->click();
  // Cancelling removes the edit keys and leaves the view.
  EXPECT_EQ(Vars(), "datasource=project.xml&posmode=true&ccx=400.5&ccy=193&ccz=250&cax=120.25&cay=40");
}

TEST_F(OverlayEditorTest, ReplacedPanelsAreDroppedWithTheirLateMessages) {
  WriteProject("");
  TfrmAdvancedFunction& w = Open(1);
  // A QPointer turns null when its object is deleted, so the test can tell a panel that is merely
  // replaced from one that is gone.
  QPointer<TShockwaveFlashEx> old = w.swfEditPanel;
  w.ReloadEditPanel(true);
  ASSERT_NE(old, w.swfEditPanel);
  ASSERT_FALSE(old.isNull()) << "deleted later, not within the reload";
  // The old panel still exists and can still emit. Its messages must reach neither the fields nor
  // the view, or they would overwrite what the new panel reports.
  Q_EMIT old->OnFSCommand("point", "1,2");
  Q_EMIT old->OnFSCommand("currentzoom", "1,2,3,4,5");
  EXPECT_EQ(Field(F::PointX), "");
  EXPECT_FALSE(w.CurrentZoom.HasView());
  EXPECT_EQ(w.sbEditPanel->widget(), w.swfEditPanel.data());
  // Deferred deletions wait for the event loop, which does not run here, so they are delivered by
  // hand.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(old.isNull());
  EXPECT_EQ(w.findChildren<TShockwaveFlashEx*>().size(), 1);
}

TEST_F(OverlayEditorTest, HostileDocumentStaysInsideTheProject) {
  // A document from elsewhere: ids, coordinates and names that try to leave
  // the project or to change what the panel is told.
  const QByteArray hostile =
      Element("region", "../../x&amp;em_objectid=9", "<script>alert(1)</script>",
              " type=\"poly\" coords=\"1,2&amp;editmodetype=point&amp;datasource=/etc/passwd\"") +
      Element("point", "1&editmode=false", "P", " x=\"1=2\" y=\"%26\"") +
      Element("maplogo", "1", "L", " x=\"1\" y=\"2\" src=\"../../../../etc/passwd\"") +
      Element("line", "/tmp/evil", "L") +
      Element("path", "2", "P2", " coords=\"a,b,c\"");
  WriteProject(hostile);
  const QString outside = testenv::Root();
  QStringList filesBefore;
  // Lists the files under the whole test root, not just the project folder, so that a file created
  // or removed next to the project is noticed too.
  for (QDirIterator it(outside, QDir::Files, QDirIterator::Subdirectories); it.hasNext();) filesBefore << it.next();

  TfrmAdvancedFunction& w = Open();
  EXPECT_EQ(w.listboxAll->count(), 5);
  for (int row = 0; row < w.listboxAll->count(); ++row) {
    Click(row);
    const TMapItem item = w.ItemAt(row);
    if (item.ItemType == "region_poly") {
      EXPECT_EQ(Var("editmodetype"), "region_poly");
      EXPECT_EQ(Var("datasource"), "project.xml");
      // The separators inside the coordinates come back as part of one value: they neither change
      // the edit type nor replace the data source, which is still project.xml.
      EXPECT_EQ(Var("regionCoord"), "1,2&editmodetype=point&datasource=/etc/passwd");
      EXPECT_EQ(Var("em_objectid"), "../../x&em_objectid=9");
    }
    if (item.ItemType == "point") {
      // The point's id contains "editmode=false", and edit mode must still be on.
      EXPECT_EQ(Var("editmode"), "true");
      // The two attributes are joined with a comma and otherwise left alone, so "%26" is not
      // turned into "&".
      EXPECT_EQ(Var("pointCoord"), "1=2,%26");
    }
  }
  // Editing and deleting the foreign items touches the project document only.
  Click(0);
  w.bbQuickSave->click();
  // Deleting everything asks first, so the answer has to be waiting before the call.
  FakeUi::Instance().answers.enqueue(mrYes);
  w.lbQuickDeleteAllClick();
  EXPECT_EQ(w.listboxAll->count(), 0);
  QStringList filesAfter;
  for (QDirIterator it(outside, QDir::Files, QDirIterator::Subdirectories); it.hasNext();) filesAfter << it.next();
  // QDirIterator promises no order, so both lists are sorted before they are compared. They hold
  // names and not contents, which leaves the project document free to change.
  filesBefore.sort();
  filesAfter.sort();
  EXPECT_EQ(filesAfter, filesBefore);
}

TEST_F(OverlayEditorTest, PanelFillsItsBoxOrScrollsOverTheMap) {
  WriteProject("");
  // The panel gets a fixed size when both measures are plain numbers. One percentage or one
  // unreadable word is enough to make it fill the box.
  const struct {
    const char* width;
    const char* height;
    bool fill;
  } cases[] = {{"100%", "100%", true}, {"800", "600", false}, {"800", "50%", true}, {"wide", "600", true}};
  for (const auto& c : cases) {
    TfrmAdvancedFunction& w = Open(3, c.width, c.height);  // a new curve
    EXPECT_EQ(w.sbEditPanel->widgetResizable(), c.fill) << c.width;
    if (c.fill) {
      EXPECT_EQ(w.swfEditPanel->size(), w.sbEditPanel->viewport()->size()) << c.width;
      EXPECT_EQ(w.sbEditPanel->horizontalScrollBar()->value(), 0) << "a new curve does not scroll";
      EXPECT_EQ(w.sbEditPanel->verticalScrollBar()->value(), 0);
    } else {
      EXPECT_EQ(w.swfEditPanel->size(), QSize(800, 600));
      // A third of the map, as far as the scroll bars reach.
      QScrollBar* h = w.sbEditPanel->horizontalScrollBar();
      QScrollBar* v = w.sbEditPanel->verticalScrollBar();
      // The scroll range is the part of the map that does not fit, which is its width of 800 less
      // the visible width.
      EXPECT_EQ(h->maximum(), 800 - w.sbEditPanel->viewport()->width());
      // A third is 266 across and 200 down in whole numbers. Where the box is large, the range may
      // end before that, and the bar then stops at its maximum.
      EXPECT_EQ(h->value(), std::min(800 / 3, h->maximum())) << "a new curve starts in view";
      // Makes sure that there was something to scroll; with a range of 0 the check above would
      // pass without any scrolling.
      EXPECT_GT(h->value(), 0);
      EXPECT_EQ(v->value(), std::min(600 / 3, v->maximum()));
    }
  }
}

TEST_F(OverlayEditorTest, DraggingScrollsAFixedPanelOneStepPerMove) {
  WriteProject("");
  // Dragging needs both a mode that draws by dragging and a panel of fixed size: mode 2 scrolls at
  // "800" but not at "100%", and modes 0 and 1 do not scroll even at "800".
  const struct {
    int mode;
    const char* width;
    bool dragging;
  } cases[] = {
      {2, "800", true},   {3, "800", true},   {7, "800", true}, {8, "800", true}, {9, "800", true},
      {1, "800", false},  {2, "100%", false}, {0, "800", false},
  };
  for (const auto& c : cases) {
    TfrmAdvancedFunction& w = Open(c.mode, c.width, c.width == QString("800") ? "600" : "100%");
    Q_EMIT w.swfEditPanel->OnMouseDown(Qt::LeftButton, Qt::NoModifier, 10, 10);
    EXPECT_EQ(w.Dragging, c.dragging) << c.mode << " " << c.width;
    if (!c.dragging) continue;
    QScrollBar* h = w.sbEditPanel->horizontalScrollBar();
    QScrollBar* v = w.sbEditPanel->verticalScrollBar();
    // Both bars start away from their ends, so there is room for a step in either direction.
    h->setValue(100);
    v->setValue(100);
    // Positions are in panel pixels. With the bar at 100 the visible part ends at 100 plus the
    // viewport's width, so this point lies 5 beyond the right edge, while the height of 150 is
    // still inside and must not scroll.
    const int right = 100 + w.sbEditPanel->viewport()->width() + 5;
    Q_EMIT w.swfEditPanel->OnMouseMove(Qt::NoModifier, right, 150);
    EXPECT_EQ(h->value(), 100 + h->singleStep());
    EXPECT_EQ(v->value(), 100);
    // Now left of and above the visible part: each bar goes back one step, which returns the
    // horizontal one to 100.
    Q_EMIT w.swfEditPanel->OnMouseMove(Qt::NoModifier, 50, 50);
    EXPECT_EQ(h->value(), 100);
    EXPECT_EQ(v->value(), 100 - v->singleStep());
    Q_EMIT w.swfEditPanel->OnMouseUp(Qt::LeftButton, Qt::NoModifier, 50, 50);
    EXPECT_FALSE(w.Dragging);
    // The far corner would scroll both bars if the drag were still on.
    Q_EMIT w.swfEditPanel->OnMouseMove(Qt::NoModifier, 0, 0);
    EXPECT_EQ(h->value(), 100) << "no scrolling after the release";
  }
}

TEST_F(OverlayEditorTest, WheelMovesOneStepWithinTheRange) {
  WriteProject("");
  TfrmAdvancedFunction& w = Open(0, "800", "2000");
  QScrollBar* v = w.sbEditPanel->verticalScrollBar();
  ASSERT_GT(v->maximum(), 0);
  // Sends one wheel event straight to the viewport. A delta of 120 is one notch in Qt, and a
  // negative one scrolls down.
  const auto wheel = [&](int delta) {
    QWheelEvent event(QPointF(5, 5), w.sbEditPanel->viewport()->mapToGlobal(QPointF(5, 5)), {}, {0, delta},
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(w.sbEditPanel->viewport(), &event);
  };
  wheel(-120);
  // One notch moves a single step, not the several lines that a Qt scroll area moves by default.
  EXPECT_EQ(v->value(), v->singleStep());
  wheel(120);
  // The second notch up arrives at the top already and must leave the bar at 0.
  wheel(120);
  EXPECT_EQ(v->value(), 0);
  v->setValue(v->maximum());
  wheel(-120);
  EXPECT_EQ(v->value(), v->maximum());
}

TEST_F(OverlayEditorTest, StartupZoomPage) {
  WriteProject(LineElement("1", "A"));
  // This mode opens the startup zoom page, where there is no element to save or delete, so both
  // quick buttons are off.
  TfrmAdvancedFunction& w = Open(16);
  EXPECT_EQ(CurrentPage(), kPredefinedZoomPageIndex);
  EXPECT_FALSE(w.bbQuickSave->isEnabled());
  EXPECT_FALSE(w.bbQuickDelete->isEnabled());

  // Before any view: stored empty.
  w.bbSetStartupZoom->click();
  EXPECT_TRUE(Document().contains(
      "<config id=\"startupzoom\" value=\"on\" x=\"\" y=\"\" zoomlevel=\"\" preview=\"off\"/>"));
  Send("currentzoom", "400.5,193,250,120,40");
  // Forgets the message of the first store, so that the exact comparison below sees just the
  // second one.
  FakeUi::Instance().Reset();
  w.bbSetStartupZoom->click();
  EXPECT_EQ(Messages(), QStringList{"Current position and zoom level will be used as the predefined startup zoom,\r\n"
                                    "this will be effective in published map!"});
  // The centre and the zoom level are stored; the corner values 120 and 40 are not, which is why a
  // restored view below has none.
  EXPECT_TRUE(Document().contains(
      "<config id=\"startupzoom\" value=\"on\" x=\"400.5\" y=\"193\" zoomlevel=\"250\" preview=\"off\"/>"));

  // See All: off, the stored view kept, the panel keeps its view.
  Send("currentzoom", "1,2,3,4,5");
  w.bbStartupZoomDefault->click();
  EXPECT_TRUE(Document().contains(
      "<config id=\"startupzoom\" value=\"off\" x=\"400.5\" y=\"193\" zoomlevel=\"250\" preview=\"off\"/>"));
  // Switching the setting off does not touch the current view: the panel has the one reported
  // last, not the stored 400.5.
  EXPECT_EQ(Var("ccx"), "1");

  // Restore with the setting off: the whole map, no view keys.
  w.bbLoadStartupZoom->click();
  EXPECT_FALSE(w.CurrentZoom.HasView());
  EXPECT_EQ(Var("ccx"), "<none>");
  // Restore with it on: the stored view without a corner.
  w.bbSetStartupZoom->click();  // stores the empty view again
  Send("currentzoom", "10,20,300,7,8");
  w.bbSetStartupZoom->click();
  // Moves the view away from the stored one, so that the restore has something to change.
  Send("currentzoom", "1,1,100,0,0");
  w.bbLoadStartupZoom->click();
  EXPECT_EQ(w.CurrentZoom, (TCurrentZoom{"10", "20", "300", "", ""}));
  // The corner keys are still passed, with empty values, because the view as a whole is set.
  EXPECT_EQ(Vars(), "datasource=project.xml&posmode=true&ccx=10&ccy=20&ccz=300&cax=&cay=");

  // A New button brings the Apply panel back.
  w.NewButtonClick("line");
  EXPECT_TRUE(w.pnlControlButton->isVisible());
  EXPECT_FALSE(w.pnlStartupZoomControl->isVisible());
}

TEST_F(OverlayEditorTest, StartupZoomFailuresAreReported) {
  // Well-formed, but without the element that holds the configuration, so neither button has a
  // place to write the setting.
  ASSERT_TRUE(testenv::WriteBytes(path_, "<zariroviz><point id=\"1\"/></zariroviz>"));
  TfrmAdvancedFunction& w = Open(16);
  Send("currentzoom", "1,2,3,4,5");
  const QByteArray before = Document();
  for (QPushButton* button : {w.bbSetStartupZoom, w.bbStartupZoomDefault}) {
    FakeUi::Instance().Reset();
    button->click();
    EXPECT_EQ(Messages(), QStringList{"Xml Failed"}) << "no module to hold the setting";
    EXPECT_EQ(Document(), before);
  }
  // The root element is not closed, so the document cannot be parsed at all.
  ASSERT_TRUE(testenv::WriteBytes(path_, "<zariroviz>"));
  FakeUi::Instance().Reset();
  w.bbLoadStartupZoom->click();
  EXPECT_EQ(Messages(), QStringList{"Xml Failed"});
  // A failed restore must leave the view that was in use.
  EXPECT_EQ(w.CurrentZoom, (TCurrentZoom{"1", "2", "3", "4", "5"}));
}

}  // namespace
}  // namespace overlayeditor_test
