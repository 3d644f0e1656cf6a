// The region panel of the main window driven as a user would: selecting and
// searching regions, the name, link, colours, heat value and group written
// through to the work copy of project.xml, and the colour commands for a
// group or for every region.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QAbstractButton>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>

#include "core/base/uGlobal.h"
#include "core/base/uLibrary.h"
#include "core/document/ProjectDocTestSupport.h"
#include "core/document/THtmlData.h"
#include "core/document/TLandData.h"
#include "core/editing/LinkSetup.h"
#include "core/xml/ReindentXml.h"
#include "core/xml/XmlDocument.h"
#include "mainwindow/MainWindowTestSupport.h"
#include "mainwindow/uLinkSetup.h"
#include "mainwindow/uTextEditor.h"
#include "platform/ui/ColorPickerButton.h"
#include "platform/ui/OfficeColorPanel.h"
#include "platform/ui/UpDown.h"
#include "support/FakePreviewBrowser.h"
#include "support/FakeUi.h"
#include "support/ModalScript.h"
#include "support/TestEnv.h"

using namespace mainwindow_test;
using modalscript::WhenModal;

namespace {

// The map search text behind Zambia's link. kLands builds the Url from it and SetUp hands the same
// text to the region list, so the stored link and the list entry agree; the other regions are
// listed with their own name there.
const QString kSearch = QStringLiteral("Zambia country");

// Four regions in name order; Chad and Zambia share group 5, the United
// States has the group text "05".
const std::vector<TLandData> kLands = {
    {"AL", "Albania", "", "FF0000", "222222", "", "0", "1"},
    {"CH", "Chad", "http://chad.example", "00FF00", "345678", "_top", "1.5", "5"},
    {"US", "United States", "docs/us.html", "444444", "555555", "win1", "3", "05"},
    {"ZM", "Zambia", MapSearchLink(kSearch), "666666", "777777", "_blank", "2", "5"},
};

// Each test starts with a shown main window, a fresh project.xml holding kLands, Chad selected and
// Modified false. Expectations on stored data go through Stored or Bytes, which read the file
// again, so an edit counts only once it has reached the disk and not when the panel merely shows
// it.
class RegionPanelWindow : public testing::Test {
 protected:
  // The first Reset drops what an earlier test left in the shared FakeUi; the second drops what
  // opening the window recorded, so that a test may assert an exact number of messages.
  void SetUp() override {
    FakeUi::Instance().Reset();
    w = ShowMainWindow();
    w->SetPreviewBrowser(&browser);
    w->EnableProjectUI();
    w->ShowEditorPage(w->tabLand);
    FakeUi::Instance().Reset();

    path = WorkProjectDir + QStringLiteral("project.xml");
    QDir().mkpath(WorkProjectDir);
    // A fatal failure here ends SetUp, and gtest then skips the test body, so no test runs against
    // a half-made document. The file is brought into its indented layout before the window sees
    // it, which lets tests compare whole files byte by byte.
    ASSERT_TRUE(WriteNewProjectDocument(path, {}, kLands));
    ASSERT_TRUE(ReindentXmlFile(path));

    // The path must be set before a region is selected, because selecting reads the region's
    // values from this file.
    w->ProjectXmlPath = path;
    std::vector<TRegionListItem> regions;
    for (const TLandData& land : kLands)
      regions.push_back({land.Id, land.Name, land.Id == QLatin1String("ZM") ? kSearch : land.Name});
    w->FillLandList(regions);
    Select("Chad");
    // Cleared last, so that a test finding Modified true knows its own action set it.
    w->Modified = false;
  }

  // Selects a region by its exact list text, which must occur once. The ASSERT leaves only this
  // helper and not the calling test, so a failed selection is reported while the caller runs on.
  void Select(const QString& name) {
    const QList<QListWidgetItem*> items = w->ListBoxLand->findItems(name, Qt::MatchExactly);
    ASSERT_EQ(items.size(), 1) << name.toStdString();
    w->SelectLandRow(w->ListBoxLand->row(items.first()));
  }

  // Parses the file anew at each call, so the result never comes from the window's memory.
  // Comparing the whole TLandData with an entry of kLands also shows that no other field of the
  // region changed.
  TLandData Stored(const QString& id) const {
    TXmlDocument doc;
    EXPECT_TRUE(doc.Load(path));
    return ReadLand(FindLand(doc.Root(), id));
  }

  // The raw file content, for checks that nothing was written. Even a change of white space shows
  // up; a rewrite with identical bytes does not.
  QByteArray Bytes() const { return testenv::ReadBytes(path); }

  // Keys go to the focus widget of the active window, as the user's do.
  void ActivateWindow() {
    // Without an active window QApplication::focusWidget() is null, so tests that send keys to the
    // focus widget call this first.
    QApplication::setActiveWindow(w.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
  }

  // Types `text` over the region name and leaves the field for the list.
  void RenameShownRegion(const QString& text) {
    // The field must really hold the focus, since losing it to the list is what commits the name.
    // Ctrl+A selects the old text so that the typed text replaces it instead of being added to it.
    w->edRegionName->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), w->edRegionName);
    QTest::keyClick(w->edRegionName, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(w->edRegionName, text);
    w->ListBoxLand->setFocus();
  }

  // Finds a palette button by colour. QColor::fromRgb ignores the alpha bits, so a plain 0x00FF00
  // becomes opaque green and can equal a button's rgb(). A colour the palette lacks is recorded as
  // a failure with its hex value.
  QToolButton* PaletteButton(QRgb rgb) const {
    for (QToolButton* button : w->JvOfficeColorPanel1->Buttons())
      if (TOfficeColorPanel::ButtonColor(button).rgb() == QColor::fromRgb(rgb).rgb()) return button;
    ADD_FAILURE() << "no palette button " << std::hex << rgb;
    return nullptr;
  }

  // Gives a swatch colour in the form the document stores, six upper-case hex digits without a
  // leading sign, so that it can be compared with the texts in kLands.
  QString PanelHex(const QWidget* swatch) const { return ColorToHex(TfrmMain::SwatchColor(swatch).rgb()); }

  std::unique_ptr<TfrmMain> w;
  FakePreviewBrowser browser;
  QString path;
};

// Follows Chad through the three states of an edit: shown with nothing pending, typed but not
// stored, and stored. The expected panel values are those of kLands[1].
TEST_F(RegionPanelWindow, SelectingShowsTheRegionWithoutMarkingAnEdit) {
  EXPECT_EQ(w->lblLandCurrent->text(), QStringLiteral("Chad"));
  EXPECT_EQ(w->googlemapsearch->text(), QStringLiteral("Chad"));
  EXPECT_EQ(w->edRegionName->text(), QStringLiteral("Chad"));
  EXPECT_EQ(w->edRegionUrl->text(), QStringLiteral("http://chad.example"));
  EXPECT_EQ(w->edRegionUrlTarget->text(), QStringLiteral("_top"));
  EXPECT_EQ(w->edDataSet->text(), QStringLiteral("1.5"));
  EXPECT_EQ(w->edLandGroup->text(), QStringLiteral("5"));
  EXPECT_EQ(PanelHex(w->pnlColor), QStringLiteral("00FF00"));
  EXPECT_EQ(PanelHex(w->pnlColorOver), QStringLiteral("345678"));
  // Both buttons depend on the region's data: Chad has a link to delete and a group other than 0.
  EXPECT_TRUE(OwnEnabled(w->bbDeleteLandLink));
  EXPECT_TRUE(OwnEnabled(w->bbApplyGroupColor));
  EXPECT_FALSE(OwnVisible(w->sbHeatMapHint));
  // The normal colour is marked in the palette.
  EXPECT_EQ(w->JvOfficeColorPanel1->SelectedColor(), QColor(0x00, 0xFF, 0x00));

  // Nothing is pending: leaving the name unchanged writes nothing, and the
  // save question has nothing to ask.
  EXPECT_FALSE(w->EditPending);
  // The exit handler is called directly, as if the field lost the focus. With no edit pending it
  // must leave both the file and Modified alone.
  const QByteArray before = Bytes();
  w->edRegionNameExit(w->edRegionName);
  EXPECT_EQ(Bytes(), before);
  EXPECT_FALSE(w->Modified);
  EXPECT_TRUE(w->ConfirmSaveChanges());
  EXPECT_TRUE(FakeUi::Instance().messages.isEmpty());

  // A typed name is written when the field is left, and the preview reloads.
  const int navigations = browser.navigations.size();
  // setText stands in for typing. It raises EditPending at once, while the file keeps "Chad" until
  // the exit handler runs.
  w->edRegionName->setText(QStringLiteral("Tchad & <co>"));
  EXPECT_TRUE(w->EditPending);
  EXPECT_EQ(Stored("CH").Name, QStringLiteral("Chad"));
  w->edRegionNameExit(w->edRegionName);
  EXPECT_FALSE(w->EditPending);
  EXPECT_TRUE(w->Modified);
  // Only the name may differ from the original record. The characters & and < have a meaning in
  // XML, so the comparison also shows that they survive being written and read back.
  TLandData expected = kLands[1];
  expected.Name = QStringLiteral("Tchad & <co>");
  EXPECT_EQ(Stored("CH"), expected);
  EXPECT_GT(browser.navigations.size(), navigations);
  EXPECT_EQ(Stored("AL"), kLands[0]);
  EXPECT_TRUE(FakeUi::Instance().messages.isEmpty());
}

// However the list's current region moves, the panel shows it, and what is
// typed next goes into that region and no other.
TEST_F(RegionPanelWindow, EditsGoToTheRegionTheListShowsAsCurrent) {
  ActivateWindow();
  // Kept to undo the rename of each case, so that a case can compare all four regions with kLands.
  const QByteArray original = Bytes();
  // Builds a move that sends one key to the list when it is called, not when the table is made. It
  // sets the focus itself because the search case leaves it in the combo box.
  const auto onList = [this](Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    return [this, key, modifiers] {
      w->ListBoxLand->setFocus();
      ASSERT_EQ(QApplication::focusWidget(), w->ListBoxLand);
      QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    };
  };
  // Each case selects `from`, performs `move` and expects `to` as the current region. Page Down
  // from Albania reaches Zambia, and Page Up the reverse, because the four rows fit on one page; U
  // finds the United States as the only name with that initial.
  const struct {
    const char* label;
    const char* from;
    std::function<void()> move;
    const char* to;
  } cases[] = {
      {"Down", "Albania", onList(Qt::Key_Down), "Chad"},
      {"Up", "Zambia", onList(Qt::Key_Up), "United States"},
      {"Page Down", "Albania", onList(Qt::Key_PageDown), "Zambia"},
      {"Page Up", "Zambia", onList(Qt::Key_PageUp), "Albania"},
      {"Home", "United States", onList(Qt::Key_Home), "Albania"},
      {"End", "Chad", onList(Qt::Key_End), "Zambia"},
      {"Ctrl+Down", "Albania", onList(Qt::Key_Down, Qt::ControlModifier), "Chad"},
      {"type-ahead", "Albania", onList(Qt::Key_U), "United States"},
      {"mouse",
       "Albania",
       [this] {
         // visualItemRect is given in viewport coordinates, so the click has to go to the viewport
         // and not to the list widget.
         QListWidgetItem* item = w->ListBoxLand->findItems(QStringLiteral("Zambia"), Qt::MatchExactly).first();
         QTest::mouseClick(w->ListBoxLand->viewport(), Qt::LeftButton, {},
                           w->ListBoxLand->visualItemRect(item).center());
       },
       "Zambia"},
      {"search with Enter",
       "Albania",
       [this] {
         w->cbLandFilter->setFocus();
         w->cbLandFilter->clearEditText();
         QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("united states"));
         QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
       },
       "United States"},
      {"code", "Albania", [this] { w->ListBoxLand->setCurrentRow(3); }, "Zambia"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    // Restores the file before the selection reads it. Only the file is put back: the list keeps
    // its original texts through a rename, which is why a later case can still find "Chad" after
    // an earlier one renamed it.
    ASSERT_TRUE(testenv::WriteBytes(path, original));
    Select(QString::fromUtf8(c.from));
    c.move();
    const QString to = QString::fromUtf8(c.to);
    ASSERT_EQ(w->ListBoxLand->currentItem()->text(), to);
    // Current and selected are separate states in a Qt list, and Ctrl with an arrow key can move
    // one without the other, so both are checked.
    EXPECT_TRUE(w->ListBoxLand->currentItem()->isSelected());
    EXPECT_EQ(w->lblLandCurrent->text(), to);
    EXPECT_EQ(w->edRegionName->text(), to);

    RenameShownRegion(QStringLiteral("Renamed"));

    // All four regions are compared, not just the target. After "Down" from Albania only Chad may
    // read "Renamed"; a write into Albania, the region shown before the move, would fail here.
    for (const TLandData& land : kLands) {
      TLandData expected = land;
      if (land.Name == to) expected.Name = QStringLiteral("Renamed");
      EXPECT_EQ(Stored(land.Id), expected) << land.Name.toStdString();
    }
  }
}

// A pending edit is written into the region it was typed for before another
// one is shown, even when the list moves while the field still has the focus.
TEST_F(RegionPanelWindow, APendingEditIsWrittenIntoItsRegionBeforeTheNextIsShown) {
  // The row changes from code and no focus moves, so the write can come only from the change of
  // region itself. It has to happen before the panel is refilled, or "Chad" would replace the
  // typed name. The letter ë also takes a non-ASCII character through the file.
  Select(QStringLiteral("Albania"));
  w->edRegionName->setText(QStringLiteral("Shqipëria"));
  ASSERT_TRUE(w->EditPending);
  w->ListBoxLand->setCurrentRow(1);
  EXPECT_EQ(Stored("AL").Name, QStringLiteral("Shqipëria"));
  EXPECT_EQ(Stored("CH"), kLands[1]);
  EXPECT_EQ(w->edRegionName->text(), QStringLiteral("Chad"));
}

// Close leaves nothing of the last region in the panel, and every control
// that is off looks off: no active colours on disabled buttons.
TEST_F(RegionPanelWindow, CloseEmptiesThePanelAndDisabledControlsLookDisabled) {
  ASSERT_EQ(w->edRegionName->text(), QStringLiteral("Chad"));
  // Switches to the highlight colour first, so that finding lblNC checked after the close proves a
  // reset and not just an untouched default.
  w->lblAC->click();
  w->miCloseClick(w->miClose);
  ASSERT_TRUE(w->ProjectXmlPath.isEmpty());

  // The group edit returns to "0", the value for no group, while the other edits become empty.
  const struct {
    QLineEdit* edit;
    const char* text;
  } edits[] = {
      {w->edRegionName, ""}, {w->edRegionUrl, ""},  {w->edRegionUrlTarget, ""},
      {w->edLinkTargetSpecific, ""}, {w->edDataSet, ""}, {w->edLandGroup, "0"},
  };
  for (const auto& e : edits) EXPECT_EQ(e.edit->text(), QString::fromUtf8(e.text)) << e.edit->objectName().toStdString();
  for (QLabel* label : {w->lblLandCurrent, w->googlemapsearch, w->lblColorOptionsCurrent}) {
    EXPECT_TRUE(label->text().isEmpty()) << label->objectName().toStdString();
  }
  // A swatch without a region takes the window's button colour, and the palette then reports an
  // invalid QColor, meaning that no colour is marked.
  const QColor face = w->palette().color(QPalette::Button);
  EXPECT_EQ(TfrmMain::SwatchColor(w->pnlColor), face);
  EXPECT_EQ(TfrmMain::SwatchColor(w->pnlColorOver), face);
  EXPECT_FALSE(w->JvOfficeColorPanel1->SelectedColor().isValid());
  EXPECT_TRUE(w->lblNC->isChecked());
  EXPECT_EQ(w->updownLandGroup->value(), 0);
  EXPECT_FALSE(w->bbDeleteLandLink->isEnabled());

  int disabled = 0;
  for (QWidget* widget : w->findChildren<QWidget*>()) {
    // isEnabled is also false when only a parent is disabled, so buttons and labels inside a
    // disabled panel are examined too.
    if (widget->isEnabled() || (!qobject_cast<QAbstractButton*>(widget) && !qobject_cast<QLabel*>(widget))) continue;
    ++disabled;
    // The reference is the application's palette for this kind of widget. Only its Disabled group
    // is compared, so a designed colour may remain in the Active group, where it shows again once
    // the control is enabled.
    const QPalette standard = QApplication::palette(widget);
    for (QPalette::ColorRole role : {QPalette::ButtonText, QPalette::WindowText})
      EXPECT_EQ(widget->palette().color(QPalette::Disabled, role), standard.color(QPalette::Disabled, role))
          << widget->objectName().toStdString() << " role " << int(role);
  }
  // Guards against a loop that examined next to nothing and so passed without proving anything.
  EXPECT_GT(disabled, 20);
  // The designed colours come back once the controls are on again.
  w->EnableProjectUI();
  EXPECT_EQ(w->bbApplyAllColor->palette().color(QPalette::Active, QPalette::ButtonText), QColor(0x00, 0x80, 0x00));
}

TEST_F(RegionPanelWindow, EnterCommitsOnlyWhileAnEditIsPending) {
  w->edRegionNameExit(w->edRegionName);
  const QByteArray before = Bytes();
  w->edRegionUrl->setFocus();
  QTest::keyClick(w->edRegionUrl, Qt::Key_Return);
  EXPECT_EQ(Bytes(), before);
  QTest::keyClicks(w->edRegionUrl, QStringLiteral("/x"));
  QTest::keyClick(w->edRegionUrl, Qt::Key_Return);
  EXPECT_EQ(Stored("CH").Url, QStringLiteral("http://chad.example/x"));
}

TEST_F(RegionPanelWindow, SearchSelectsTheWholeNameIgnoringCase) {
  // The cases build on each other. "Alb" is only a prefix, the empty text names nothing and
  // "Albania " has a trailing space, so each leaves the United States selected from the case
  // before; "Albania" then shows that the full name does match.
  const struct {
    const char* text;
    const char* selected;
  } cases[] = {
      {"zambia", "Zambia"}, {"UNITED STATES", "United States"}, {"Alb", "United States"},
      {"", "United States"}, {"Albania ", "United States"}, {"Albania", "Albania"},
  };
  ActivateWindow();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // Typed and entered as the user does: the keys go to the widget that has
    // the focus (the combo box, not its edit).
    w->cbLandFilter->setFocus();
    w->cbLandFilter->clearEditText();
    QTest::keyClicks(QApplication::focusWidget(), QString::fromUtf8(c.text));
    ASSERT_EQ(QApplication::focusWidget(), w->cbLandFilter);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(w->ListBoxLand->currentItem()->text(), QString::fromUtf8(c.selected));
    EXPECT_EQ(w->lblLandCurrent->text(), QString::fromUtf8(c.selected));
    EXPECT_EQ(w->cbLandFilter->count(), int(kLands.size()));  // Enter adds no item
  }
  // The search button has to find the region just as Enter does, here from the lower-case "chad".
  w->cbLandFilter->setEditText(QStringLiteral("chad"));
  w->spRegionSearch->click();
  EXPECT_EQ(w->lblLandCurrent->text(), QStringLiteral("Chad"));
  EXPECT_EQ(w->edRegionName->text(), QStringLiteral("Chad"));
}

TEST_F(RegionPanelWindow, PaletteWritesTheCheckedColourAtOnce) {
  // Leaves the name field before the snapshot, so that no earlier edit can be written during the
  // palette clicks and be taken for their effect.
  w->edRegionNameExit(w->edRegionName);
  w->Modified = false;
  const QByteArray before = Bytes();
  // The colour the swatch already has writes nothing.
  QTest::mouseClick(PaletteButton(0x00FF00), Qt::LeftButton);
  EXPECT_EQ(Bytes(), before);
  EXPECT_FALSE(w->Modified);

  // A palette click needs no exit or Enter: the file, the swatch and Modified change together. As
  // lblNC is checked, the colour goes to Color.
  QTest::mouseClick(PaletteButton(0x0000FF), Qt::LeftButton);
  EXPECT_EQ(Stored("CH").Color, QStringLiteral("0000FF"));
  EXPECT_EQ(PanelHex(w->pnlColor), QStringLiteral("0000FF"));
  EXPECT_TRUE(w->Modified);
  EXPECT_TRUE(w->lblNC->isChecked());

  // With "Highlight Color" checked the highlight swatch takes the colour and
  // the radios stay.
  w->lblAC->click();
  EXPECT_EQ(w->lblColorOptionsCurrent->text(), QStringLiteral("Highlight Color"));
  EXPECT_FALSE(w->JvOfficeColorPanel1->SelectedColor().isValid());  // 345678 is not in the palette
  // Yellow must land in ColorOver only, so Color still has to be the 0000FF written by the click
  // before.
  QTest::mouseClick(PaletteButton(0xFFFF00), Qt::LeftButton);
  EXPECT_EQ(Stored("CH").ColorOver, QStringLiteral("FFFF00"));
  EXPECT_EQ(Stored("CH").Color, QStringLiteral("0000FF"));
  EXPECT_TRUE(w->lblAC->isChecked());
  EXPECT_FALSE(w->lblNC->isChecked());

  // Back on "Normal Color" the palette marks the normal colour.
  w->lblNC->click();
  EXPECT_EQ(w->lblColorOptionsCurrent->text(), QStringLiteral("Normal Color"));
  EXPECT_EQ(w->JvOfficeColorPanel1->SelectedColor(), QColor(0x00, 0x00, 0xFF));
}

TEST_F(RegionPanelWindow, SwatchClickChoosesInTheColourDialog) {
  // Starts on the highlight radio, so that the click on the normal swatch has to switch the radio
  // back as well as store the colour.
  w->lblAC->click();
  // The answer is queued before the click because the colour dialog asks for it while the click is
  // being handled. The parts 0x12, 0x34 and 0x56 are stored as "123456".
  FakeUi::Instance().colorAnswers.enqueue(QColor(0x12, 0x34, 0x56));
  QTest::mouseClick(w->pnlColor, Qt::LeftButton);
  EXPECT_EQ(Stored("CH").Color, QStringLiteral("123456"));
  EXPECT_TRUE(w->lblNC->isChecked());
  EXPECT_EQ(w->lblColorOptionsCurrent->text(), QStringLiteral("Normal Color"));

  FakeUi::Instance().colorAnswers.enqueue(QColor(0xAB, 0xCD, 0xEF));
  QTest::mouseClick(w->pnlColorOver, Qt::LeftButton);
  EXPECT_EQ(Stored("CH").ColorOver, QStringLiteral("ABCDEF"));
  EXPECT_TRUE(w->lblAC->isChecked());

  // Cancel changes nothing.
  w->edRegionNameExit(w->edRegionName);
  const QByteArray before = Bytes();
  // An invalid QColor is what a cancelled Qt colour dialog returns.
  FakeUi::Instance().colorAnswers.enqueue(QColor());
  QTest::mouseClick(w->pnlColor, Qt::LeftButton);
  EXPECT_EQ(Bytes(), before);
  EXPECT_EQ(PanelHex(w->pnlColor), QStringLiteral("123456"));
}

TEST_F(RegionPanelWindow, ApplyToGroupColoursTheRegionsOfTheGroupNumber) {
  // Gives Chad its two new colours first. The group command then copies both to the regions with
  // the same group number, so Zambia, also in group 5, must end up with Chad's pair.
  QTest::mouseClick(PaletteButton(0x800080), Qt::LeftButton);
  w->lblAC->click();
  QTest::mouseClick(PaletteButton(0x008080), Qt::LeftButton);
  w->Modified = false;
  const int refreshes = browser.refreshes;
  w->bbApplyGroupColor->click();
  EXPECT_TRUE(w->Modified);
  EXPECT_GT(browser.refreshes, refreshes);
  for (const char* id : {"CH", "ZM"}) {
    EXPECT_EQ(Stored(id).Color, QStringLiteral("800080")) << id;
    EXPECT_EQ(Stored(id).ColorOver, QStringLiteral("008080")) << id;
  }
  // "05" is not group 5.
  EXPECT_EQ(Stored("US"), kLands[2]);
  EXPECT_EQ(Stored("AL"), kLands[0]);
  // Reindenting the file changes nothing, which shows that the command wrote it in the indented
  // layout.
  EXPECT_EQ(Bytes(), ReindentXmlText(Bytes()));
  EXPECT_TRUE(FakeUi::Instance().messages.isEmpty());

  // Group 0 is no group: the button is off.
  w->edLandGroup->setText(QStringLiteral("0"));
  EXPECT_FALSE(OwnEnabled(w->bbApplyGroupColor));
  // A text that is not a group number writes nothing.
  w->edLandGroup->setText(QString());
  // Empty text is not the same as group 0: the button stays on, and it is the click that refuses
  // the text, with one warning and no write.
  EXPECT_TRUE(OwnEnabled(w->bbApplyGroupColor));
  const QByteArray before = Bytes();
  w->bbApplyGroupColor->click();
  EXPECT_EQ(Bytes(), before);
  ASSERT_EQ(FakeUi::Instance().messages.size(), 1);
  EXPECT_EQ(FakeUi::Instance().messages[0].type, TMsgDlgType::mtWarning);
}

TEST_F(RegionPanelWindow, KeyFiltersOfTheEdits) {
  // The keys go in one by one, so each filter decides on every character. The heat value drops e,
  // the comma, x and the space, turning "-3.5e,x 1" into "-3.51"; the group keeps digits only,
  // turning "4.2a-" into "42". Name and link take everything.
  const struct {
    QLineEdit* TfrmMain::*edit;
    const char* typed;
    const char* shown;
  } cases[] = {
      {&TfrmMain::edDataSet, "-3.5e,x 1", "-3.51"},
      {&TfrmMain::edLandGroup, "4.2a-", "42"},
      {&TfrmMain::edRegionName, "a.b-1 x", "a.b-1 x"},
      {&TfrmMain::edRegionUrl, "q=1&r", "q=1&r"},
  };
  for (const auto& c : cases) {
    QLineEdit* edit = w.get()->*c.edit;
    SCOPED_TRACE(edit->objectName().toStdString());
    edit->clear();
    edit->setFocus();
    QTest::keyClicks(edit, QString::fromUtf8(c.typed));
    EXPECT_EQ(edit->text(), QString::fromUtf8(c.shown));
  }
  // Backspace edits; Enter commits the pending heat value.
  QTest::keyClick(w->edDataSet, Qt::Key_Backspace);
  EXPECT_EQ(w->edDataSet->text(), QStringLiteral("-3.5"));
  QTest::keyClick(w->edDataSet, Qt::Key_Return);
  // Return on the heat value is the only commit in this test, but the group is already stored,
  // since it is written as it changes.
  EXPECT_EQ(Stored("CH").DataSet, QStringLiteral("-3.5"));
  EXPECT_EQ(Stored("CH").Group, QStringLiteral("42"));
}

TEST_F(RegionPanelWindow, InvalidHeatValueIsNotWrittenAndRevertsOnLeaving) {
  // A lone minus is a possible beginning of a number but not a number, so it may stand in the
  // field without ever reaching the file.
  w->edDataSet->setText(QStringLiteral("-"));
  w->edRegionNameExit(w->edRegionName);  // another field's commit keeps the stored value
  EXPECT_EQ(Stored("CH").DataSet, QStringLiteral("1.5"));
  w->edDataSetExit(w->edDataSet);
  EXPECT_EQ(w->edDataSet->text(), QStringLiteral("1.5"));
  EXPECT_EQ(Stored("CH").DataSet, QStringLiteral("1.5"));

  // Leaving the field restores the last valid text and not the stored value: the file still holds
  // 1.5 when "2.75." is refused, yet 2.75 is what comes back and is written.
  w->edDataSet->setText(QStringLiteral("2.75"));
  w->edDataSet->setText(QStringLiteral("2.75."));
  w->edDataSetExit(w->edDataSet);
  EXPECT_EQ(w->edDataSet->text(), QStringLiteral("2.75"));
  EXPECT_EQ(Stored("CH").DataSet, QStringLiteral("2.75"));
}

TEST_F(RegionPanelWindow, GroupIsWrittenOnEveryValidChangeOnly) {
  // No exit or Enter follows: a valid group number is stored by the change of text alone.
  w->edLandGroup->setText(QStringLiteral("7"));
  EXPECT_EQ(Stored("CH").Group, QStringLiteral("7"));
  EXPECT_TRUE(w->Modified);
  // Each bad text is tried twice, once as typed and once when another field commits the region,
  // since that commit writes the whole region and must not pick up the refused group.
  for (const char* bad : {"", "101", "3.5"}) {
    SCOPED_TRACE(bad);
    w->edLandGroup->setText(QString::fromUtf8(bad));
    EXPECT_EQ(Stored("CH").Group, QStringLiteral("7"));
    w->edRegionNameExit(w->edRegionName);
    EXPECT_EQ(Stored("CH").Group, QStringLiteral("7"));
  }
  // Leaving the field brings back the stored group in both the edit and the up-down, which have to
  // agree.
  w->edLandGroupExit(w->edLandGroup);
  EXPECT_EQ(w->edLandGroup->text(), QStringLiteral("7"));
  EXPECT_EQ(w->updownLandGroup->value(), 7);

  // The group is stored as a number, without leading zeros. "007" leaves the 7 from before and
  // "012" becomes 12; the edit itself is tidied to "12" only when it is left.
  w->edLandGroup->setText(QStringLiteral("007"));
  EXPECT_EQ(Stored("CH").Group, QStringLiteral("7"));
  w->edLandGroup->setText(QStringLiteral("012"));
  EXPECT_EQ(Stored("CH").Group, QStringLiteral("12"));
  w->edLandGroupExit(w->edLandGroup);
  EXPECT_EQ(w->edLandGroup->text(), QStringLiteral("12"));

  // The up-down steps write at once.
  w->updownLandGroup->stepUp();
  EXPECT_EQ(w->edLandGroup->text(), QStringLiteral("13"));
  EXPECT_EQ(Stored("CH").Group, QStringLiteral("13"));
}

TEST_F(RegionPanelWindow, GeneralColourCommandsAskWhereTheyShould) {
  // The three general pickers only hold a colour. The sbGeneral buttons clicked below are what
  // write it to the document.
  w->generalNormalColor->SetSelectedColor(QColor(0x10, 0x20, 0x30));
  w->generalHighLightColor->SetSelectedColor(QColor(0x40, 0x50, 0x60));
  w->generalMapBorderColor->SetSelectedColor(QColor(0x70, 0x80, 0x90));
  const QString normalQuestion =
      QStringLiteral("This will override existing [Region Normal] color setting, are you sure to proceed?");
  const QString highlightQuestion =
      QStringLiteral("This will override existing [Region Highlight] color setting, are you sure to proceed?");
  // A null colour means that the regions keep what they had. The refused cases come first, while
  // every region still has its original colours, so a write despite No or Cancel would show.
  const struct {
    QToolButton* TfrmMain::*button;
    TModalResult answer;
    QString question;  // empty: no question
    const char* color;
    const char* colorOver;
  } cases[] = {
      {&TfrmMain::sbGeneralNormalColor, mrNo, normalQuestion, nullptr, nullptr},
      {&TfrmMain::sbGeneralHighLightColor, mrCancel, highlightQuestion, nullptr, nullptr},
      {&TfrmMain::sbGeneralNormalColor, mrYes, normalQuestion, "102030", nullptr},
      {&TfrmMain::sbGeneralHighLightColor, mrYes, highlightQuestion, nullptr, "405060"},
  };
  for (const auto& c : cases) {
    QToolButton* button = w.get()->*c.button;
    SCOPED_TRACE(button->objectName().toStdString() + " " + std::to_string(c.answer));
    FakeUi::Instance().Reset();
    FakeUi::Instance().answers.enqueue(c.answer);
    // Read again for each case, because the cases add up: the fourth changes only ColorOver and
    // expects Color to be the 102030 that the third one wrote.
    std::vector<TLandData> before;
    for (const TLandData& land : kLands) before.push_back(Stored(land.Id));
    button->click();
    ASSERT_EQ(FakeUi::Instance().messages.size(), 1);
    EXPECT_EQ(FakeUi::Instance().messages[0].text, c.question);
    EXPECT_EQ(FakeUi::Instance().messages[0].type, TMsgDlgType::mtConfirmation);
    EXPECT_EQ(FakeUi::Instance().messages[0].buttons, TMsgDlgButtons(mbYes | mbNo));
    for (std::size_t i = 0; i < kLands.size(); ++i) {
      const TLandData now = Stored(kLands[i].Id);
      EXPECT_EQ(now.Color, c.color ? QString::fromUtf8(c.color) : before[i].Color);
      EXPECT_EQ(now.ColorOver, c.colorOver ? QString::fromUtf8(c.colorOver) : before[i].ColorOver);
    }
    // Refilling the panel with the new colours must not count as an edit by the user.
    EXPECT_FALSE(w->EditPending);
  }
  // The panel shows the selected region's new colours.
  EXPECT_EQ(PanelHex(w->pnlColor), QStringLiteral("102030"));
  EXPECT_EQ(PanelHex(w->pnlColorOver), QStringLiteral("405060"));

  // "Apply to All" and the border colour ask nothing.
  FakeUi::Instance().Reset();
  // Sets the swatches directly, without palette or dialog, as "Apply to All" takes its colours
  // from them. The small values check the zero padding: 1, 2, 3 must become "010203".
  w->SetSwatchColor(w->pnlColor, QColor(0x01, 0x02, 0x03));
  w->SetSwatchColor(w->pnlColorOver, QColor(0x04, 0x05, 0x06));
  w->bbApplyAllColor->click();
  for (const TLandData& land : kLands) {
    EXPECT_EQ(Stored(land.Id).Color, QStringLiteral("010203"));
    EXPECT_EQ(Stored(land.Id).ColorOver, QStringLiteral("040506"));
  }
  // The border colour belongs to the map and not to a region, so it is looked up in the config
  // element with the id bordercolor under module.
  w->sbGeneralMapBorderColor->click();
  TXmlDocument doc;
  ASSERT_TRUE(doc.Load(path));
  EXPECT_EQ(XmlAttr(FindChild(doc.Root().child("module"), "config", "id", QStringLiteral("bordercolor")), "value"),
            QStringLiteral("708090"));
  EXPECT_TRUE(FakeUi::Instance().messages.isEmpty());
  EXPECT_FALSE(w->EditPending);
}

TEST_F(RegionPanelWindow, GeneralPickersChooseInTheColourDialogAndWriteNothing) {
  const QByteArray before = Bytes();
  FakeUi::Instance().colorAnswers.enqueue(QColor(0x11, 0x22, 0x33));
  w->generalNormalColor->click();
  EXPECT_EQ(w->generalNormalColor->SelectedColor(), QColor(0x11, 0x22, 0x33));
  // The current colour is kept for comparison, as the invalid QColor queued next cancels the
  // dialog and must leave the picker unchanged.
  const QColor highlight = w->generalHighLightColor->SelectedColor();
  FakeUi::Instance().colorAnswers.enqueue(QColor());
  w->generalHighLightColor->click();
  EXPECT_EQ(w->generalHighLightColor->SelectedColor(), highlight);
  FakeUi::Instance().colorAnswers.enqueue(QColor(0x44, 0x55, 0x66));
  w->generalMapBorderColor->click();
  EXPECT_EQ(w->generalMapBorderColor->SelectedColor(), QColor(0x44, 0x55, 0x66));
  EXPECT_EQ(Bytes(), before);
  EXPECT_TRUE(FakeUi::Instance().messages.isEmpty());
}

TEST_F(RegionPanelWindow, LinkDialogOpensWithTheStoredLinkAndKind) {
  const struct {
    const char* region;
    TLinkKind kind;
    QString location;
    TLinkTargetKind target;
    const char* customTarget;
  } cases[] = {
      // A standard target other than "_blank" shows with its own name.
      {"Chad", TLinkKind::WebAddress, "http://chad.example", TLinkTargetKind::Custom, "_top"},
      {"United States", TLinkKind::FileLocation, "docs/us.html", TLinkTargetKind::Custom, "win1"},
      {"Zambia", TLinkKind::MapSearch, MapSearchLink(kSearch), TLinkTargetKind::Popup, ""},
      {"Albania", TLinkKind::WebAddress, "http://", TLinkTargetKind::Same, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.region);
    Select(QString::fromUtf8(c.region));
    const TLandData before = Stored(w->SelectedLandInfo()->Id);
    // The checks run inside the callback. If the dialog never opened they would be skipped without
    // a failure, so this flag proves that they ran.
    bool shown = false;
    WhenModal<TfrmLinkSetup>([&](TfrmLinkSetup& d) {
      shown = true;
      EXPECT_EQ(d.CheckedKind(), c.kind);
      EXPECT_EQ(d.edLocation->text(), c.location);
      EXPECT_EQ(d.CheckedTarget(), c.target);
      EXPECT_EQ(d.edTargetCustom->text(), QString::fromUtf8(c.customTarget));
      d.btnOK->click();
    });
    w->bbEditLandLink->click();
    EXPECT_TRUE(shown);
    // OK with nothing changed keeps the link and its target.
    EXPECT_EQ(Stored(before.Id), before);
  }
}

TEST_F(RegionPanelWindow, LinkDialogOkWritesTheLinkAndCancelNothing) {
  w->edRegionNameExit(w->edRegionName);
  const QByteArray before = Bytes();
  // The text is changed before Cancel is pressed, so an unchanged file shows that the dialog's
  // edit was discarded.
  WhenModal<TfrmLinkSetup>([](TfrmLinkSetup& d) {
    d.edLocation->setText(QStringLiteral("https://other.example"));
    d.btnCancel->click();
  });
  w->bbEditLandLink->click();
  EXPECT_EQ(Bytes(), before);
  EXPECT_EQ(w->edRegionUrl->text(), QStringLiteral("http://chad.example"));

  WhenModal<TfrmLinkSetup>([](TfrmLinkSetup& d) {
    // The blanks around the address must be gone in the stored link.
    d.edLocation->setText(QStringLiteral("  https://other.example  "));
    d.radTargetPopup->setChecked(true);
    d.btnOK->click();
  });
  // Cleared just before the dialog opens again, so only its OK can set it.
  w->Modified = false;
  w->bbEditLandLink->click();
  EXPECT_EQ(Stored("CH").Url, QStringLiteral("https://other.example"));
  EXPECT_EQ(Stored("CH").UrlTarget, QStringLiteral("_blank"));
  EXPECT_TRUE(w->Modified);

  // A specific window name is stored and offered again.
  WhenModal<TfrmLinkSetup>([](TfrmLinkSetup& d) {
    d.radTargetCustom->setChecked(true);
    d.edTargetCustom->setText(QStringLiteral("side"));
    d.btnOK->click();
  });
  w->bbEditLandLink->click();
  EXPECT_EQ(Stored("CH").UrlTarget, QStringLiteral("side"));
  EXPECT_EQ(w->edLinkTargetSpecific->text(), QStringLiteral("side"));
}

TEST_F(RegionPanelWindow, ClearingTheLinkKeepsItsTarget) {
  ASSERT_TRUE(OwnEnabled(w->bbDeleteLandLink));
  // Only the address goes; "_top" stays stored. With no link left, the delete button turns itself
  // off.
  w->bbDeleteLandLink->click();
  EXPECT_EQ(Stored("CH").Url, QString());
  EXPECT_EQ(Stored("CH").UrlTarget, QStringLiteral("_top"));
  EXPECT_FALSE(OwnEnabled(w->bbDeleteLandLink));
  EXPECT_TRUE(w->Modified);
}

TEST_F(RegionPanelWindow, ClickIntoTheNameOpensTheTextEditor) {
  w->edRegionNameExit(w->edRegionName);
  const QByteArray before = Bytes();
  bool shown = false;
  WhenModal<TfrmTextEditor>([&](TfrmTextEditor& d) {
    shown = true;
    EXPECT_EQ(d.mmoPointLabelText->toPlainText(), QStringLiteral("Chad"));
    d.mmoPointLabelText->setPlainText(QStringLiteral("changed"));
    d.bbCancel->click();
  });
  QTest::mouseClick(w->edRegionName, Qt::LeftButton);
  EXPECT_TRUE(shown);
  EXPECT_EQ(w->edRegionName->text(), QStringLiteral("Chad"));
  EXPECT_EQ(Bytes(), before);

  // The editor works on plain lines while the name is a single line of HTML: the line break
  // becomes <br>, and tags typed by the user are kept as they are. OK stores the name at once,
  // here opened from the button and not from the field.
  WhenModal<TfrmTextEditor>([](TfrmTextEditor& d) {
    d.mmoPointLabelText->setPlainText(QStringLiteral("<b>Chad</b>\nN'Djamena"));
    d.bbOk->click();
  });
  w->sbMouseOverTextEditor->click();
  EXPECT_EQ(w->edRegionName->text(), QStringLiteral("<b>Chad</b><br>N'Djamena"));
  EXPECT_EQ(Stored("CH").Name, QStringLiteral("<b>Chad</b><br>N'Djamena"));
}

TEST_F(RegionPanelWindow, GroupHintExplainsGrouping) {
  w->sbLandGroupHint->click();
  ASSERT_EQ(FakeUi::Instance().messages.size(), 1);
  EXPECT_EQ(FakeUi::Instance().messages[0].type, TMsgDlgType::mtInformation);
  EXPECT_EQ(FakeUi::Instance().messages[0].text,
            QStringLiteral("This feature allow user to group the region(s), regions belongs to same group \r\nwill be "
                           "highlighted at the same time when mouseover!\r\nYou can select an integer value for each "
                           "region (0 - represent no grouping)."));
}

TEST_F(RegionPanelWindow, HeatValuesOfOneRegionOrOfAll) {
  EXPECT_EQ(w->ReadLandDataSet(QStringLiteral("CH")), QStringLiteral("1.5"));
  // An unknown id gives an empty text with no message and leaves XmlLoaded true, which sets it
  // apart from a document that cannot be read.
  EXPECT_EQ(w->ReadLandDataSet(QStringLiteral("XX")), QString());
  EXPECT_TRUE(w->XmlLoaded);
  const QHash<QString, QString> all = w->ReadLandDataSets();
  EXPECT_EQ(all.size(), 4);
  for (const TLandData& land : kLands) EXPECT_EQ(all.value(land.Id), land.DataSet);
  EXPECT_TRUE(FakeUi::Instance().messages.isEmpty());

  // A document cut off inside a tag does not parse. Both calls then return an empty result and
  // report once each, hence two messages.
  ASSERT_TRUE(testenv::WriteBytes(path, "<zariroviz><land"));
  EXPECT_EQ(w->ReadLandDataSet(QStringLiteral("CH")), QString());
  EXPECT_FALSE(w->XmlLoaded);
  EXPECT_TRUE(w->ReadLandDataSets().isEmpty());
  EXPECT_EQ(FakeUi::Instance().MessageTexts(),
            (QStringList{QStringLiteral("Can't open xml file"), QStringLiteral("Can't open xml file")}));
}

// Chad is still shown with group 5, so the button is on and the click gets as far as loading the
// file. The broken content must stay untouched and Modified false.
TEST_F(RegionPanelWindow, ApplyToGroupReportsADocumentThatDoesNotLoad) {
  ASSERT_TRUE(testenv::WriteBytes(path, "<zariroviz><land"));
  w->Modified = false;
  w->bbApplyGroupColor->click();
  EXPECT_EQ(FakeUi::Instance().MessageTexts(), QStringList{QStringLiteral("Can't open xml file")});
  EXPECT_EQ(Bytes(), QByteArray("<zariroviz><land"));
  EXPECT_FALSE(w->Modified);
}

TEST_F(RegionPanelWindow, ARegionThatCouldNotBeReadIsNeverWrittenWithAnotherOnesValues) {
  const QByteArray good = Bytes();
  // Two ways to fail: text that is not well-formed, and well-formed XML with a different root
  // element. Both have to be reported as a file that cannot be opened.
  for (const QByteArray& bad : {QByteArray("<zariroviz><land"), QByteArray("<other/>")}) {
    SCOPED_TRACE(bad.constData());
    Select("Chad");
    FakeUi::Instance().Reset();
    ASSERT_TRUE(testenv::WriteBytes(path, bad));
    // The list moves to Albania but its values cannot be read, so the panel still shows Chad's.
    Select("Albania");
    EXPECT_EQ(FakeUi::Instance().MessageTexts(), QStringList{QStringLiteral("Can't open xml file")});
    EXPECT_EQ(w->edRegionName->text(), QStringLiteral("Chad"));
    ASSERT_TRUE(testenv::WriteBytes(path, good));
    // The file is readable again and an edit is marked by hand, so nothing but the failed read can
    // hold back the commit. Writing now would put Chad's name, link and colours into Albania.
    w->MarkEditPending(QStringLiteral("land"));
    w->edRegionNameExit(w->edRegionName);
    EXPECT_EQ(Bytes(), good);
  }
}

}  // namespace
