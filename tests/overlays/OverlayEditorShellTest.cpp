/*
 * Drives the overlay editor window through whole user scenarios and checks what it shows against
 * the bytes of the project file. A test writes a project, opens the editor in a mode, sends
 * coordinates as the edit panel would, clicks buttons or list entries, and then reads back the
 * list, the page, the panel's variables, the messages and the document. The fixture's window, the
 * project file and the FakeUi message log carry state from step to step. So the project is written
 * before the window opens, answers are queued before the click that asks, and the log is reset
 * before a later step whose messages are compared exactly.
 */
#include <QCheckBox>
#include <QChildEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "core/overlays/OverlayTypeTable.h"
#include "mainwindow/TextTagToolBar.h"
#include "overlays/OverlayEditorTestSupport.h"
#include "overlays/OverlayListRoles.h"
#include "support/FileSizeLimit.h"

namespace overlayeditor_test {
namespace {

// Counts the edit panels put into the panel box: one for each restart.
class TPanelCount : public QObject {
 public:
  // The box must not be null. Counting starts here, so a panel that already stands in the box is
  // not counted.
  explicit TPanelCount(QWidget* box) : box_(box) { box->installEventFilter(this); }
  ~TPanelCount() override {
    // The box is not owned and may be destroyed first. The QPointer then reads null and there is
    // no filter left to remove.
    if (box_) box_->removeEventFilter(this);
  }
  int Count() const { return count_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // The type test comes first because only child events may be cast to QChildEvent. The cast to
    // the panel class sees the child as it is when the event arrives: a panel parented from its
    // own base constructor would not match yet, so the count relies on panels being put into the
    // box once constructed.
    if (event->type() == QEvent::ChildAdded &&
        qobject_cast<TShockwaveFlashEx*>(static_cast<QChildEvent*>(event)->child()))
      ++count_;
    // The base filter returns false, so the box still handles the event after it has been counted.
    return QObject::eventFilter(watched, event);
  }

 private:
  QPointer<QWidget> box_;
  int count_ = 0;
};

TEST_F(OverlayEditorTest, EmptyProjectOpensOnTheEmptyPage) {
  WriteProject("");
  TfrmAdvancedFunction& w = Open();
  EXPECT_EQ(w.windowTitle(), "Points & Lines");
  EXPECT_EQ(w.listboxAll->count(), 0);
  EXPECT_EQ(CurrentPage(), kInitialPageIndex);
  EXPECT_EQ(w.pageControlFunction->currentWidget()->objectName(), "tsInitial");
  // Delete needs an item and Apply and Cancel need an edit or a shown item. This window has
  // neither, so the whole group is off.
  EXPECT_FALSE(w.bbQuickDelete->isEnabled());
  EXPECT_FALSE(w.lbQuickDelete->isEnabled());
  EXPECT_FALSE(w.lbQuickDeleteAll->isEnabled());
  EXPECT_FALSE(w.bbQuickSave->isEnabled());
  EXPECT_FALSE(w.bbQuickCancel->isEnabled());
  EXPECT_FALSE(w.EditMode);
  // Comparing the whole string also proves that no edit variable, such as editmode or
  // editmodetype, reaches the panel outside an edit.
  EXPECT_EQ(Vars(), "datasource=project.xml&posmode=true");
  EXPECT_EQ(w.swfEditPanel->Movie(), WorkProjectDir + "loader.swf");
  EXPECT_TRUE(Messages().isEmpty());

  // Built kinds have their New buttons; the others wait for their pages.
  const QStringList built = {"point", "line", "curve", "region_rect", "region_circle", "region_poly"};
  // The New buttons and the type table share one index: button i creates the type in row i, so a
  // new row needs its button at the same place.
  for (std::size_t i = 0; i < OverlayTypeTable().size(); ++i) {
    const QString word = OverlayTypeTable()[i].Word;
    EXPECT_EQ(w.NewButtons[i]->isEnabled(), built.contains(word)) << word.toStdString();
    EXPECT_EQ(w.NewButtons[i]->objectName(), OverlayTypeTable()[i].NewButton);
    EXPECT_EQ(w.NewButtons[i]->toolTip(), OverlayTypeTable()[i].NewHint);
  }
  EXPECT_FALSE(w.bbMapCity->isEnabled()) << "no major-city command, no cities";
  // The pages stand at their places with their names.
  for (int i = 0; i < kOverlayPageCount; ++i)
    EXPECT_EQ(w.pageControlFunction->widget(i)->objectName(), OverlayPageSheet(i)) << i;
  // The region types share one page object, so the same pointer comes back for both. A type whose
  // page is not built gives null, which callers have to expect.
  EXPECT_EQ(w.PageOf("region_circle"), w.PageOf("region_poly"));
  EXPECT_EQ(w.PageOf("legend"), nullptr);
}

TEST_F(OverlayEditorTest, OpenModes) {
  WriteProject(LineElement("1", "Existing"));
  // The mode picks both page and type: 7, 8 and 9 all open page 7 and differ only in the region
  // type. Mode 16 opens a page without starting an edit, and values such as -1 and 17 act as 0.
  const struct {
    int mode;
    int page;
    const char* type;
    bool edit;
  } cases[] = {
      {0, kInitialPageIndex, "", false},      {1, 0, "point", true},
      {2, 1, "line", true},                   {3, 2, "curve", true},
      {4, kInitialPageIndex, "", false},      {5, kInitialPageIndex, "", false},  // kinds not built act as 0
      {6, kInitialPageIndex, "", false},      {7, 7, "region_rect", true},
      {8, 7, "region_circle", true},          {9, 7, "region_poly", true},
      {10, kInitialPageIndex, "", false},     {15, kInitialPageIndex, "", false},
      {16, kPredefinedZoomPageIndex, "", false}, {11, kInitialPageIndex, "", false},
      {17, kInitialPageIndex, "", false},     {-1, kInitialPageIndex, "", false},
  };
  // Each round opens a window on the same file, so the document check at the end also covers what
  // the earlier modes might have written.
  for (const auto& c : cases) {
    TfrmAdvancedFunction& w = Open(c.mode);
    EXPECT_EQ(CurrentPage(), c.page) << c.mode;
    EXPECT_EQ(w.CurrentType, c.type) << c.mode;
    EXPECT_EQ(w.EditMode, c.edit) << c.mode;
    EXPECT_EQ(Var("editmodetype"), c.edit ? QString(c.type) : "<none>") << c.mode;
    EXPECT_EQ(w.bbQuickCancel->isEnabled(), c.edit) << c.mode;
    // The startup zoom panel and the control buttons exclude each other: mode 16 shows the first
    // and hides the second.
    EXPECT_EQ(w.pnlStartupZoomControl->isVisible(), c.mode == 16) << c.mode;
    EXPECT_EQ(w.pnlControlButton->isVisible(), c.mode != 16) << c.mode;
    EXPECT_EQ(w.bbQuickSave->isEnabled(), c.edit) << c.mode;
    EXPECT_TRUE(Messages().isEmpty()) << c.mode;
    EXPECT_EQ(Document(), ProjectText(LineElement("1", "Existing"))) << "opening writes nothing";
  }
}

TEST_F(OverlayEditorTest, MajorCitiesOnlyWithCitiesAndTheirCommand) {
  WriteProject("");
  int runs = 0;
  bool shownWhenRun = false;
  // The hook stands in for the major-city command and records whether the window was already
  // visible when it ran.
  pages_.MajorCities = [&](TfrmAdvancedFunction& editor) {
    ++runs;
    shownWhenRun = editor.isVisible();
  };
  const struct {
    int cities;
    int mode;
    bool enabled;
    // Cities alone only enable the button: 3 cities in mode 0 give no run, while 3 cities in mode
    // 10 give exactly one.
    int runs;
  } cases[] = {{0, 0, false, 0}, {3, 0, true, 0}, {3, 10, true, 1}};
  for (const auto& c : cases) {
    runs = 0;
    // Built by hand because the city count must be set before show(), which is where the button
    // state and the start mode are expected to take effect.
    w_ = std::make_unique<TfrmAdvancedFunction>(nullptr, pages_);
    w_->MajorCityCount = c.cities;
    w_->OpenMode = c.mode;
    w_->show();
    EXPECT_EQ(w_->bbMapCity->isEnabled(), c.enabled) << c.cities;
    EXPECT_EQ(runs, 0) << "never from inside the show event";
    // The command is left to the event loop, so the count is still 0 right after show() and
    // reaches 1 only once events are processed.
    QCoreApplication::processEvents();
    EXPECT_EQ(runs, c.runs) << c.mode;
    if (c.runs) {
      EXPECT_TRUE(shownWhenRun);
    }
  }
}

// The next id is the highest one plus one. Ids 1 and 5 give 6, not 3 from the number of lines and
// not 2 from the first gap.
TEST_F(OverlayEditorTest, NewLineAfterIdsOneAndFiveIsLineSixAndStaysSelected) {
  WriteProject(LineElement("1", "First") + LineElement("5", "Fifth"));
  TfrmAdvancedFunction& w = Open(2);
  auto* page = Page<TTestLinePage>("line");
  EXPECT_EQ(page->edName->text(), "Line6");
  EXPECT_EQ(Var("editmode"), "true");
  EXPECT_EQ(Var("pointCoord"), "<none>") << "a new item has no coordinates";
  EXPECT_EQ(w.bbQuickApply->parentWidget(), page) << "the lower Apply and Cancel stand on the page";
  EXPECT_FALSE(w.bbQuickDelete->isEnabled());

  // Coordinates are kept with two decimals: 10.004 becomes 10.00, and the exact half 400.125 goes
  // up to 400.13 rather than to the even 400.12.
  Send("line", "10.004,20.5,300,400.125");
  EXPECT_EQ(Field(F::LineAX), "10.00");
  EXPECT_EQ(Field(F::LineBY), "400.13");
  w.bbQuickSave->click();
  EXPECT_TRUE(Messages().isEmpty()) << Messages().join('|').toStdString();
  EXPECT_EQ(Listed(), QStringList({"line#1=First", "line#5=Fifth", "line#6=Line6"}));
  EXPECT_EQ(w.listboxAll->currentRow(), 2);
  EXPECT_EQ(w.EditedId, "6");
  EXPECT_FALSE(w.EditMode);
  EXPECT_TRUE(w.ItemExists("line"));
  EXPECT_EQ(Var("editmode"), "<none>") << "the panel shows the map again";
  EXPECT_FALSE(w.bbQuickCancel->isEnabled());
  EXPECT_TRUE(w.bbQuickSave->isEnabled());
  EXPECT_TRUE(w.bbQuickDelete->isEnabled());
  EXPECT_TRUE(Document().contains("<line id=\"6\"") && Document().contains("x=\"300.00\""));
  EXPECT_TRUE(Document().endsWith("</line>\r\n</zariroviz>")) << "appended last";
}

TEST_F(OverlayEditorTest, ApplyOfAnEditedItemMovesItLastWithItsId) {
  WriteProject(LineElement("1", "First") + LineElement("2", "Second"));
  TfrmAdvancedFunction& w = Open();
  Click(0);
  EXPECT_TRUE(w.EditMode);
  EXPECT_EQ(w.CurrentType, "line");
  EXPECT_EQ(Page<TTestLinePage>("line")->edName->text(), "First");
  Page<TTestLinePage>("line")->edName->setText("First changed");
  w.bbQuickApply->click();
  const QByteArray doc = Document();
  EXPECT_EQ(doc.count("<line id=\"1\""), 1);
  EXPECT_LT(doc.indexOf("<line id=\"2\""), doc.indexOf("<line id=\"1\""));
  EXPECT_TRUE(doc.contains("First changed"));
  EXPECT_EQ(Listed(), QStringList({"line#1=First changed", "line#2=Second"}));
  EXPECT_EQ(w.listboxAll->currentRow(), 0);
}

TEST_F(OverlayEditorTest, RefusedApplyWarnsAndKeepsEditing) {
  WriteProject(LineElement("1", "First"));
  TfrmAdvancedFunction& w = Open(2);
  const QByteArray before = Document();
  // A line needs four numbers. Three leave the position undefined, and that is what the warning on
  // Apply reports.
  Send("line", "1,2,3");  // malformed: nothing taken
  w.bbQuickSave->click();
  EXPECT_EQ(Messages(), QStringList{"Please define the position for the line before save!"});
  EXPECT_EQ(Document(), before);
  EXPECT_TRUE(w.EditMode);
  EXPECT_TRUE(w.bbQuickCancel->isEnabled());

  // A New button does not start another item while this one cannot be saved.
  FakeUi::Instance().Reset();
  w.NewButtons[0]->click();
  EXPECT_EQ(Messages(), QStringList{"Please define the position for the line before save!"});
  EXPECT_EQ(w.CurrentType, "line");
  EXPECT_EQ(CurrentPage(), 1);
  // Nor does the startup zoom page open.
  w.bbStartupZoom->click();
  EXPECT_EQ(CurrentPage(), 1);

  // A page that cannot write its record stops Apply as well.
  Send("line", "1,2,3,4");
  // The same click that was refused above now goes through, because four numbers complete the
  // line.
  w.NewButtons[0]->click();  // saves the line, starts a placemark
  EXPECT_EQ(w.CurrentType, "point");
  Page<TTestPointPage>("point")->refuseWrite = true;
  Send("point", "5,6");
  // Taken after the line was saved, so the comparison below concerns only the placemark the page
  // refuses to write.
  const QByteArray withLine = Document();
  EXPECT_FALSE(w.SaveCurrentItem());
  EXPECT_EQ(Document(), withLine);
  EXPECT_TRUE(w.EditMode);
}

// There are two ways to leave an edit. Selecting another entry discards the changes, while a New
// button saves them first and goes on only if that works.
TEST_F(OverlayEditorTest, SelectingAnotherItemDropsTheEditANewButtonSavesIt) {
  WriteProject(LineElement("1", "A") + LineElement("2", "B"));
  TfrmAdvancedFunction& w = Open();
  auto* page = Page<TTestLinePage>("line");
  Click(0);
  page->edName->setText("A changed");
  Click(1);
  EXPECT_EQ(page->edName->text(), "B");
  EXPECT_TRUE(w.EditMode);
  EXPECT_FALSE(Document().contains("A changed"));

  Click(0);
  page->edName->setText("A changed");
  w.NewButtons[0]->click();  // New placemark
  EXPECT_TRUE(Document().contains("A changed")) << "the pending edit is saved first";
  EXPECT_EQ(w.CurrentType, "point");
  // The project holds no placemark yet, so numbering starts at 1.
  EXPECT_EQ(Page<TTestPointPage>("point")->edName->text(), "Point1");
}

TEST_F(OverlayEditorTest, AbandonedNewDoesNotTurnTheNextApplyIntoACopy) {
  WriteProject(LineElement("1", "A") + LineElement("2", "B"));
  TfrmAdvancedFunction& w = Open(2);  // a new line, then abandoned by sorting
  w.cbABCSort->click();
  EXPECT_FALSE(w.EditMode);
  EXPECT_EQ(w.listboxAll->currentRow(), 0);
  EXPECT_EQ(Page<TTestLinePage>("line")->edName->text(), "A") << "the first entry is shown";
  w.bbQuickSave->click();  // Apply on the shown item
  EXPECT_EQ(Document().count("<line "), 2) << Document().toStdString();
  EXPECT_EQ(Listed(), QStringList({"line#1=A", "line#2=B"}));
}

TEST_F(OverlayEditorTest, FailedSaveReportsAndKeepsEditing) {
  WriteProject(LineElement("1", "A"));
  TfrmAdvancedFunction& w = Open(2);
  Send("line", "1,2,3,4");
  const QByteArray before = Document();
  // Starts as true, so the check below passes only if the save really answered false.
  bool saved = true;
  {
    // The limit holds only inside this block. The result is carried out and checked once the file
    // can be written again.
    const TFileSizeLimit full(64);
    ASSERT_TRUE(full.Applied());
    saved = w.SaveCurrentItem();
  }
  EXPECT_FALSE(saved);
  EXPECT_EQ(Messages(), QStringList{"Xml Failed"});
  EXPECT_EQ(Document(), before);
  EXPECT_TRUE(w.EditMode);
  EXPECT_TRUE(w.bbQuickCancel->isEnabled());
  EXPECT_FALSE(w.ItemExists("line"));
  EXPECT_EQ(Field(F::LineAX), "1.00") << "the position waits for the next Apply";

  // An update that fails keeps the stored element.
  Click(0);
  Page<TTestLinePage>("line")->edName->setText("A changed");
  {
    // An update removes the old element and appends the new one, so a failed write must not leave
    // the project with just the removal done.
    const TFileSizeLimit full(64);
    EXPECT_FALSE(w.SaveCurrentItem());
  }
  EXPECT_EQ(Document(), before);
}

TEST_F(OverlayEditorTest, MissingRootOrBrokenFileIsReportedOnce) {
  // The first text never closes its elements. The second is well-formed and contains a line, but
  // under a different root, and must be refused just the same.
  const struct {
    const char* name;
    QByteArray text;
  } cases[] = {
      {"not well-formed", "<zariroviz><line id=\"1\">"},
      {"another root", "<mapdata><line id=\"1\"><data id=\"name\"><![CDATA[x]]></data></line></mapdata>"},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(testenv::WriteBytes(path_, c.text));
    FakeUi::Instance().Reset();
    TfrmAdvancedFunction& w = Open();
    EXPECT_EQ(Messages(), QStringList{"Xml Failed"}) << c.name << ": one message for the whole list";
    EXPECT_EQ(w.listboxAll->count(), 0);
    FakeUi::Instance().Reset();
    w.NewButtonClick("line");
    // With no readable project the next id falls back to 0, unlike a readable project without
    // items of the type, where numbering starts at 1.
    EXPECT_EQ(Page<TTestLinePage>("line")->edName->text(), "Line0");
    EXPECT_EQ(Messages(), QStringList({"Xml Failed", "Xml Failed"})) << c.name << ": the list and the next id";
    Send("line", "1,2,3,4");
    FakeUi::Instance().Reset();
    EXPECT_FALSE(w.SaveCurrentItem()) << c.name;
    EXPECT_EQ(Messages(), QStringList{"Xml Failed"}) << c.name;
    // A failed save must leave the file as it was, byte for byte, rather than replace content the
    // editor could not read.
    EXPECT_EQ(testenv::ReadBytes(path_), c.text) << c.name;
    EXPECT_TRUE(w.EditMode);
  }
}

TEST_F(OverlayEditorTest, CancelShowsTheStoredItemAgain) {
  WriteProject(LineElement("1", "A") + LineElement("2", "B"));
  TfrmAdvancedFunction& w = Open();
  Click(1);
  Page<TTestLinePage>("line")->edName->setText("B changed");
  Send("line", "9,9,9,9");
  // Cancel reads the item from the project again, so both the typed name and the position sent by
  // the panel are lost. The first coordinate returns from 9 to the stored 1.00.
  w.bbQuickCancelLower->click();
  EXPECT_FALSE(w.EditMode);
  EXPECT_EQ(w.listboxAll->currentRow(), 1);
  EXPECT_EQ(Page<TTestLinePage>("line")->edName->text(), "B");
  EXPECT_EQ(Field(F::LineAX), "1.00");
  EXPECT_FALSE(Document().contains("B changed"));
  EXPECT_FALSE(w.bbQuickCancel->isEnabled());

  // A new first item is abandoned by a click on the empty list.
  WriteProject("");
  Open(2);
  // The viewport receives the mouse events of a list. With no entry under the pointer the
  // selection cannot change, so the click itself has to end the edit.
  QTest::mouseClick(w_->listboxAll->viewport(), Qt::LeftButton, {}, QPoint(20, 20));
  QCoreApplication::processEvents();
  EXPECT_FALSE(w_->EditMode);
  EXPECT_FALSE(w_->bbQuickSave->isEnabled());
  EXPECT_FALSE(w_->lbQuickDeleteAll->isEnabled());
  EXPECT_EQ(Document(), ProjectText(""));
}

TEST_F(OverlayEditorTest, ApplyOnTheEmptyPageAndCloseWhilePlacingWriteNothing) {
  WriteProject(LineElement("1", "A"));
  TfrmAdvancedFunction& w = Open(0);
  // Having nothing to save counts as success, so a caller that saves before moving on is not held
  // up.
  EXPECT_TRUE(w.SaveCurrentItem());
  // Called directly because the button is disabled without an edit, and click() does nothing on a
  // disabled button.
  w.bbQuickSaveClick();
  EXPECT_EQ(Document(), ProjectText(LineElement("1", "A")));
  Open(2);
  // The position is complete and could be saved, so an unchanged document shows that Close does
  // not save on its own.
  Send("line", "1,2,3,4");
  Page<TTestLinePage>("line")->findChild<QPushButton*>("bbLineClose")->click();
  EXPECT_FALSE(w_->isVisible());
  EXPECT_EQ(Document(), ProjectText(LineElement("1", "A")));
}

TEST_F(OverlayEditorTest, SelectionOfSeveralItemsOffersTheirCommonType) {
  WriteProject(LineElement("1", "A") + LineElement("2", "B") + LineElement("3", "C") +
               Element("point", "1", "P", " x=\"1\" y=\"2\""));
  TfrmAdvancedFunction& w = Open();
  EXPECT_EQ(Listed().first(), "point#1=P");
  std::vector<QString> types;
  QObject::connect(&w, &TfrmAdvancedFunction::MultipleEditTypeChanged, [&](const QString& t) { types.push_back(t); });
  // Points are listed before lines, so rows 1 to 3 are the three lines although the point comes
  // last in the document.
  SelectRows({1, 2, 3});
  EXPECT_EQ(w.MultipleEditType, "line");
  EXPECT_FALSE(w.EditMode);
  EXPECT_EQ(CurrentPage(), kInitialPageIndex);
  EXPECT_FALSE(w.bbQuickSave->isEnabled());
  EXPECT_FALSE(w.bbQuickCancel->isEnabled());
  EXPECT_TRUE(w.bbQuickDelete->isEnabled());
  EXPECT_EQ(types.back(), "line");
  SelectRows({0, 1});
  // MultipleEditType has three kinds of value: a type word when the selected items share a type,
  // the text "False" when they are mixed, and an empty string for a single item.
  EXPECT_EQ(w.MultipleEditType, "False");
  Click(1);
  EXPECT_EQ(w.MultipleEditType, "") << "one item: no batch group";
  EXPECT_TRUE(w.EditMode);
}

TEST_F(OverlayEditorTest, MouseOnTheList) {
  WriteProject(LineElement("1", "A") + LineElement("2", "B") + LineElement("3", "C"));
  TfrmAdvancedFunction& w = Open();
  int batchMenus = 0;
  QAction* batch = w.popupMultipleEdit->addAction("Line color...");
  QObject::connect(w.popupMultipleEdit, &QMenu::aboutToShow, [&] { ++batchMenus; });

  MouseClick(1);
  EXPECT_TRUE(w.EditMode);
  EXPECT_EQ(w.CurrentItem(), (TMapItem{"2", "line"}));
  w.bbQuickSave->click();  // applied: shown, no longer edited
  EXPECT_FALSE(w.EditMode);
  // The row is already selected, so this click changes no selection. Editing again therefore has
  // to follow from the click and not from a selection change.
  MouseClick(1);
  EXPECT_TRUE(w.EditMode) << "a click on the shown entry edits it again";

  MouseClick(0, Qt::ControlModifier);
  // The Ctrl click made row 0 the current one, so the Shift click spans rows 0 to 2 and selects
  // all three lines.
  MouseClick(2, Qt::ShiftModifier);
  EXPECT_EQ(w.listboxAll->selectedItems().size(), 3);
  EXPECT_EQ(w.MultipleEditType, "line");
  EXPECT_FALSE(w.EditMode);
  // The right button keeps the selection and offers the batch edit.
  const QRect first = w.listboxAll->visualItemRect(w.listboxAll->item(0));
  QTest::mouseClick(w.listboxAll->viewport(), Qt::RightButton, {}, first.center());
  EXPECT_EQ(w.listboxAll->selectedItems().size(), 3);
  EXPECT_EQ(batchMenus, 1);
  w.popupMultipleEdit->close();
  Q_UNUSED(batch);
}

TEST_F(OverlayEditorTest, DeleteAsksForSeveralAndWritesOnce) {
  WriteProject(LineElement("1", "A") + LineElement("2", "B") + Element("point", "1", "P", " x=\"1\" y=\"2\"") +
               Element("region", "1", "Rect", " type=\"rect\" coords=\"1,2,3,4\"") +
               Element("region", "1", "Circle", " type=\"circle\" coords=\"1,2,3\""));
  TfrmAdvancedFunction& w = Open();
  // One item goes without a question.
  Click(1);  // line A
  w.bbQuickDelete->click();
  EXPECT_TRUE(Messages().isEmpty());
  EXPECT_EQ(Listed(), QStringList({"point#1=P", "line#2=B", "region_rect#1=Rect", "region_circle#1=Circle"}));
  EXPECT_EQ(w.listboxAll->currentRow(), 0) << "the first entry is shown";
  EXPECT_EQ(w.CurrentType, "point");
  EXPECT_FALSE(w.EditMode);

  // Several: the question; No keeps them.
  SelectRows({1, 3});
  // The answer must be queued before the click, since the question is asked while the click is
  // being handled.
  FakeUi::Instance().answers.enqueue(mrNo);
  w.bbQuickDelete->click();
  EXPECT_EQ(Messages(), QStringList{"Are you sure to delete multiple items?"});
  EXPECT_EQ(FakeUi::Instance().messages.first().type, TMsgDlgType::mtConfirmation);
  EXPECT_EQ(w.listboxAll->count(), 4);
  FakeUi::Instance().answers.enqueue(mrYes);
  // Emits the label's link signal in place of a mouse click on it. The selection survived the No,
  // so the same two rows, line B and the circle, are deleted now.
  w.lbQuickDelete->linkActivated("#");
  // Both regions have id 1, so a delete has to match type and id together. By id alone the
  // rectangle would go too.
  EXPECT_EQ(Listed(), QStringList({"point#1=P", "region_rect#1=Rect"})) << "the circle with the same id as the rectangle";
  EXPECT_EQ(w.MultipleEditType, "False");
}

TEST_F(OverlayEditorTest, DeleteAllKeepsEverythingElse) {
  WriteProject(LineElement("1", "A") + Element("point", "2", "P", " x=\"1\" y=\"2\"") +
               Element("legend", "1", "L") + Element("region", "1", "E", " type=\"ellipse\""));
  TfrmAdvancedFunction& w = Open(2);  // while placing a line
  FakeUi::Instance().answers.enqueue(mrNo);
  w.lbQuickDeleteAllClick();
  EXPECT_EQ(Messages(), QStringList{"Are you sure to delete all items?"});
  // The list holds the line, the point and the legend. A legend is listed although it has no page
  // yet, while the ellipse region is not listed and so is not counted.
  EXPECT_EQ(w.listboxAll->count(), 3);
  FakeUi::Instance().answers.enqueue(mrYes);
  w.lbQuickDeleteAllClick();
  EXPECT_EQ(w.listboxAll->count(), 0);
  EXPECT_FALSE(w.EditMode);
  EXPECT_FALSE(w.bbQuickCancel->isEnabled());
  for (QWidget* c : {static_cast<QWidget*>(w.bbQuickDelete), static_cast<QWidget*>(w.lbQuickDelete),
                     static_cast<QWidget*>(w.lbQuickDeleteAll), static_cast<QWidget*>(w.bbQuickSave),
                     static_cast<QWidget*>(w.bbQuickApply)})
    EXPECT_FALSE(c->isEnabled()) << c->objectName().toStdString();
  const QByteArray doc = Document();
  EXPECT_FALSE(doc.contains("<line") || doc.contains("<point") || doc.contains("<legend"));
  EXPECT_TRUE(doc.contains("type=\"ellipse\"")) << "not listed, not deleted";
  // These parts come from the project text around the overlays and must survive the delete.
  EXPECT_TRUE(doc.contains("<land id=\"R1\"") && doc.contains("testmode"));
}

TEST_F(OverlayEditorTest, FailedDeleteKeepsEveryElementAndTheList) {
  WriteProject(LineElement("1", "A") + LineElement("2", "B"));
  TfrmAdvancedFunction& w = Open();
  const QByteArray before = Document();
  FakeUi::Instance().answers.enqueue(mrYes);
  {
    const TFileSizeLimit full(64);
    // Two lines are to go, and an unchanged document afterwards shows that a failed write does not
    // leave only one of them deleted.
    w.lbQuickDeleteAllClick();
  }
  EXPECT_EQ(Messages(), QStringList({"Are you sure to delete all items?", "Xml Failed"}));
  EXPECT_EQ(Document(), before);
  EXPECT_EQ(w.listboxAll->count(), 2);
}

// The lists' entries read the names and ids of the editor's last rebuild:
// every rebuild, growing or shrinking the lists, shows its own document, in
// the visible list and in the hidden list of each type, and a text set on an
// entry lasts only until the next rebuild.
TEST_F(OverlayEditorTest, ListsShowEachRebuildsOwnEntries) {
  WriteProject(LineElement("1", "A") + Element("point", "2", "P", " x=\"1\" y=\"2\"") + LineElement("2", "B"));
  TfrmAdvancedFunction& w = Open();
  const auto hidden = [&w](const char* type) {
    QStringList texts;
    // A hidden list sits at the same index as its type in the table, found as the distance of the
    // type's row from the table's start. The type word must therefore be one the table knows.
    QListWidget* list = w.HiddenLists[std::size_t(OverlayTypeOf(QLatin1String(type)) - OverlayTypeTable().data())];
    for (int row = 0; row < list->count(); ++row)
      texts << list->item(row)->data(kItemIdRole).toString() + '=' + list->item(row)->text();
    return texts;
  };
  EXPECT_EQ(Listed(), QStringList({"point#2=P", "line#1=A", "line#2=B"}));
  // Changes only the entry, not the project, so the next rebuild has to bring the stored name
  // back.
  w.listboxAll->item(1)->setText("renamed");
  EXPECT_EQ(Listed()[1], "line#1=renamed");

  const struct {
    QByteArray overlays;
    QStringList listed, lines, points;
  } steps[] = {
      {LineElement("1", "A2") + LineElement("2", "B2") + LineElement("7", "C2") +
           Element("point", "5", "P2", " x=\"1\" y=\"2\"") + Element("point", "3", "Q2", " x=\"1\" y=\"2\""),
       {"point#3=Q2", "point#5=P2", "line#1=A2", "line#2=B2", "line#7=C2"},
       {"1=A2", "2=B2", "7=C2"},
       {"3=Q2", "5=P2"}},
      {LineElement("9", "Z3"), {"line#9=Z3"}, {"9=Z3"}, {}},
      {QByteArray(), {}, {}, {}},
      {Element("point", "1", "P4", " x=\"1\" y=\"2\""), {"point#1=P4"}, {}, {"1=P4"}},
  };
  for (const auto& step : steps) {
    WriteProject(step.overlays);
    w.RefreshItemLists();
    EXPECT_EQ(Listed(), step.listed);
    EXPECT_EQ(hidden("line"), step.lines);
    EXPECT_EQ(hidden("point"), step.points);
  }
}

TEST_F(OverlayEditorTest, SortItemsByNameWithinTheirTypes) {
  WriteProject(Element("point", "2", "beta", " x=\"1\" y=\"1\"") + Element("point", "10", "Alpha", " x=\"1\" y=\"1\"") +
               LineElement("3", "zulu") + LineElement("4", "echo") +
               Element("region", "2", "B", " type=\"rect\" coords=\"1,2,3,4\"") +
               Element("region", "1", "Z", " type=\"rect\" coords=\"1,2,3,4\""));
  TfrmAdvancedFunction& w = Open();
  // Ids compare as numbers, so 2 comes before 10, and the regions written as 2 and 1 are listed as
  // 1 and 2.
  EXPECT_EQ(Listed(), QStringList({"point#2=beta", "point#10=Alpha", "line#3=zulu", "line#4=echo", "region_rect#1=Z",
                                   "region_rect#2=B"}));
  w.cbABCSort->click();
  EXPECT_TRUE(w.SortByName);
  // Points and lines are reordered by name, each within its own type. The regions keep their id
  // order here: Z with id 1 stays ahead of B with id 2.
  EXPECT_EQ(Listed(), QStringList({"point#10=Alpha", "point#2=beta", "line#4=echo", "line#3=zulu", "region_rect#1=Z",
                                   "region_rect#2=B"}));
  EXPECT_EQ(w.listboxAll->currentRow(), 0);
  // Renaming an item under the sort keeps it selected where it moves to.
  Click(2);  // echo
  // The new name sorts behind zulu, so the item moves from row 2 to row 3. The selection has to
  // follow its id and type, not its row.
  Page<TTestLinePage>("line")->edName->setText("zz top");
  w.bbQuickSave->click();
  EXPECT_EQ(Listed()[2], "line#3=zulu");
  EXPECT_EQ(w.CurrentItem(), (TMapItem{"4", "line"}));
}

TEST_F(OverlayEditorTest, RegionsShareTheirPageAndCountByType) {
  WriteProject(Element("region", "1", "R", " type=\"rect\" coords=\"1,2,3,4\""));
  TfrmAdvancedFunction& w = Open(8);
  auto* page = Page<TTestRegionPage>("region_circle");
  // The regions share one page, so the page has to be told which type the new item is.
  EXPECT_EQ(page->newStartedWith, "region_circle");
  // Each region type counts its own ids: the stored rectangle 1 does not keep the first circle
  // from being 1, and the next rectangle is 2.
  EXPECT_EQ(page->edName->text(), "Circle Region1");
  Send("region_circle", "10,20,5");
  EXPECT_EQ(Field(F::RegionCoords), "10,20,5");
  w.bbQuickSave->click();
  EXPECT_TRUE(Document().contains("type=\"circle\" coords=\"10,20,5\""));
  EXPECT_EQ(w.CurrentItem(), (TMapItem{"1", "region_circle"}));
  w.NewButtonClick("region_rect");
  EXPECT_EQ(page->edName->text(), "Rectangle Region2");
  EXPECT_EQ(Var("editmodetype"), "region_rect");
}

TEST_F(OverlayEditorTest, ResizeRestartsThePanelOnceItSettles) {
  WriteProject("");
  TfrmAdvancedFunction& w = Open(2);
  // Watches the viewport because a scroll area makes its widget a child of the viewport. Created
  // after Open, so the first panel is not counted.
  TPanelCount restarts(w.sbEditPanel->viewport());
  // Five sizes from 880 by 735 to 920 by 755 follow each other with no event handling between
  // them, like a quick drag.
  for (int i = 1; i <= 5; ++i) w.resize(870 + 10 * i, 730 + 5 * i);
  QCoreApplication::processEvents();
  EXPECT_EQ(restarts.Count(), 0) << "not while the size still changes";
  // The long limit only bounds the wait on a slow machine. The wait ends as soon as the first
  // restart is counted.
  ASSERT_TRUE(QTest::qWaitFor([&] { return restarts.Count() > 0; }, 60000));
  // A restart comes only from the settle timer: once every event the drag
  // and the restart posted is handled and the timer is idle, none is left to
  // come.
  QCoreApplication::processEvents();
  const auto* settle = w.findChild<QTimer*>(QStringLiteral("resizeTimer"));
  ASSERT_NE(settle, nullptr);
  EXPECT_FALSE(settle->isActive()) << "no restart still to come";
  EXPECT_EQ(restarts.Count(), 1) << "one restart for the whole drag";
  EXPECT_EQ(Var("editmodetype"), "line") << "in the mode it was in";
  EXPECT_EQ(w.pnlControlButton->x(), (w.pnlControl->width() - w.pnlControlButton->width()) / 2);
  EXPECT_EQ(w.lbNoItemSelected->width(), w.tsInitial->width());
}

TEST_F(OverlayEditorTest, TagToolBarFollowsThePage) {
  WriteProject(LineElement("1", "A"));
  TfrmAdvancedFunction& w = Open(2);
  auto* line = Page<TTestLinePage>("line");
  // One tool bar serves the pages and moves between them. Its parent, its target editor and the
  // window's active editor must change together, or a style button would act on the text of
  // another page.
  EXPECT_EQ(w.panelTextStyle->parentWidget(), line->panelText);
  EXPECT_EQ(w.panelTextStyle->TargetEdit, line->mmoText);
  EXPECT_EQ(w.ActiveRichEdit, line->mmoText);
  line->mmoText->setPlainText("text");
  line->mmoText->selectAll();
  w.panelTextStyle->sbBold->click();
  // The bold button writes literal tags around the selection, so they show up in the plain text.
  EXPECT_EQ(line->mmoText->toPlainText(), "<b>text</b>");
  // The new line has no position, so a pending edit would be refused on saving and block the next
  // item. Cancel clears it first.
  w.bbQuickCancel->click();
  w.NewButtonClick("region_poly");
  EXPECT_EQ(w.panelTextStyle->parentWidget(), Page<TTestRegionPage>("region_poly")->panelText);
  w.NewButtonClick("point");  // a page without a description editor leaves it where it is
  EXPECT_EQ(w.panelTextStyle->parentWidget(), Page<TTestRegionPage>("region_poly")->panelText);
}

}  // namespace
}  // namespace overlayeditor_test
