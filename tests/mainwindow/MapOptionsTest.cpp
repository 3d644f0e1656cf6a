// The map options and the feature switches of the main window driven as a
// user would: each control writes through to the work copy of project.xml,
// by a section commit, by a switch's own writer or by an Apply writer.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include "core/base/uGlobal.h"
#include "core/base/uLibrary.h"
#include "core/document/ModuleConfig.h"
#include "core/document/THtmlData.h"
#include "core/xml/XmlDocument.h"
#include "mainwindow/MainWindowTestSupport.h"
#include "platform/ui/ColorPickerButton.h"
#include "platform/ui/UpDown.h"
#include "support/FakePreviewBrowser.h"
#include "support/FakeUi.h"
#include "support/PictureFiles.h"
#include "support/TestEnv.h"

using namespace mainwindow_test;

namespace {

// Drives the main window's map option controls and checks what lands on disk. The fixture builds a
// small work project, points a real window at it and swaps in a fake preview browser and fake
// dialogs. A test clicks a control, then reads project.xml again through Value, Has or Bytes,
// counts reloads in browser.navigations and compares the messages shown. Dialog answers are queued
// in FakeUi before the click that uses them. Auto-Refresh starts off, so a plain section commit
// leaves the preview alone while the switches and the map effect's Apply still reload it.
class MapOptions : public testing::Test {
 protected:
  // The document and its pictures are written before the window is pointed at them. A failed
  // ASSERT here ends the set-up, and gtest then skips the test body, so no test runs on half a
  // project.
  void SetUp() override {
    testenv::UseShippedProgramFolder();
    FakeUi::Instance().Reset();
    w = ShowMainWindow();
    w->SetPreviewBrowser(&browser);

    path = WorkProjectDir + QStringLiteral("project.xml");
    QDir().mkpath(WorkProjectDir + QStringLiteral("files"));
    // A new project's document, with a background picture.
    TMapOptions options;
    // The same relative name goes into the document, onto the disk and into the edit box, so all
    // three agree before a test changes the background.
    options.BgImage = QStringLiteral("files/back.png");
    ASSERT_TRUE(WriteNewProjectDocument(path, options));
    ASSERT_TRUE(testenv::WriteBytes(WorkProjectDir + QStringLiteral("files/back.png"), "old picture"));
    // A second file that is not the background. The browse and remove tests use it to show that
    // other files of the project survive.
    ASSERT_TRUE(testenv::WriteBytes(WorkProjectDir + QStringLiteral("files/logo.png"), "overlay picture"));

    w->MapId = QStringLiteral("worldcountries");
    w->ProjectXmlPath = path;
    w->EnableProjectUI();
    {
      // Keeps setText from emitting textChanged, so filling the box does not count as an edit by
      // the user. The signals come back at the end of the block.
      const QSignalBlocker block(w->edBgImage);
      w->edBgImage->setText(options.BgImage);
    }
    // Off, so that only the switches and the writers of their own reload.
    w->miAutoRefresh->setChecked(false);
    // Both flags are cleared last. If the steps above left Modified set, a later check that a
    // click sets it would prove nothing.
    w->Modified = false;
    w->EditPending = false;
    // The second reset drops whatever was recorded while the window opened, because tests compare
    // the complete message list.
    FakeUi::Instance().Reset();
  }

  // Loads the file anew on each call, so it sees what was written and not what the window holds in
  // memory. The load check is an EXPECT because gtest's fatal assertions work only in functions
  // that return void.
  QString Value(const char* id, const char* attr = "value") const {
    TXmlDocument doc;
    EXPECT_TRUE(doc.Load(path));
    return XmlAttr(FindConfig(FindModuleElement(doc), id), attr);
  }
  // Tells whether the config element exists at all, which matters for settings that a new project
  // leaves out until they are first used.
  bool Has(const char* id) const {
    TXmlDocument doc;
    EXPECT_TRUE(doc.Load(path));
    return bool(FindConfig(FindModuleElement(doc), id));
  }
  // The raw file, for checks that a refused action left it as it was. Comparing bytes also catches
  // changes in settings that the test does not name.
  QByteArray Bytes() const { return testenv::ReadBytes(path); }
  QStringList Messages() const { return FakeUi::Instance().MessageTexts(); }

  // Declared before the window on purpose: members are destroyed in reverse order, so the window
  // goes first and never outlives the browser it was given.
  FakePreviewBrowser browser;
  std::unique_ptr<TfrmMain> w;
  QString path;
};

// Holds pointers to members, not buttons, because the table is static while each test creates a
// window of its own.
struct SwitchRow {
  const char* id;
  QToolButton* TfrmMain::*on;
  QToolButton* TfrmMain::*off;
};

// Switches whose visible result is just "on" or "off" in their config. Zoom, heat map and legend
// have further effects and are tested separately.
const SwitchRow kPlainSwitches[] = {
    {"grouphighlight", &TfrmMain::sbGroupHighlightOn, &TfrmMain::sbGroupHighlightOff},
    {"landfadeouteffect", &TfrmMain::sbLandFadeOutOn, &TfrmMain::sbLandFadeOutOff},
    {"customregionfadeouteffect", &TfrmMain::sbCustomRegionFadeOutOn, &TfrmMain::sbCustomRegionFadeOutOff},
    {"clicktozoom", &TfrmMain::sbClickToZoomOn, &TfrmMain::sbClickToZoomOff},
};

TEST_F(MapOptions, SwitchesWriteTheirSettingAndAlwaysReloadThePreview) {
  for (const SwitchRow& row : kPlainSwitches) {
    SCOPED_TRACE(row.id);
    // The raw pointer is needed here, since unique_ptr offers no ->* operator.
    QToolButton* on = w.get()->*row.on;
    QToolButton* off = w.get()->*row.off;
    // "grouphighlight" is missing from a new project: the click creates it.
    const bool existed = Has(row.id);
    // The second click on off hits a button that is already down. It must still write, mark the
    // project modified and reload, so each row causes three reloads.
    for (QToolButton* button : {on, off, off}) {
      w->Modified = false;
      const qsizetype reloads = browser.navigations.size();
      button->click();
      EXPECT_EQ(Value(row.id), button == on ? "on" : "off");
      EXPECT_TRUE(button->isChecked());
      EXPECT_TRUE(w->Modified);
      EXPECT_EQ(browser.navigations.size(), reloads + 1);
      // The reload has been carried out, not merely put off until later.
      EXPECT_FALSE(w->RefreshPending);
    }
    if (!existed) {
      TXmlDocument doc;
      ASSERT_TRUE(doc.Load(path));
      const pugi::xml_node module = FindModuleElement(doc);
      // A config created by the switch is appended after the module's existing ones, so the last
      // config must carry the id of this row.
      EXPECT_EQ(XmlAttr(FindChildren(module, "config").back(), "id"), QLatin1String(row.id));
    }
  }
  // Clicking the plain switches must not create settings that belong to others.
  EXPECT_FALSE(Has("heatmap"));
  EXPECT_TRUE(Messages().isEmpty());
}

TEST_F(MapOptions, ZoomHeatMapAndLegendSwitches) {
  w->sbZoomOff->click();
  EXPECT_FALSE(w->Zoom.On);
  EXPECT_EQ(Value("zooming"), "off");
  // The counts in this test add up over its clicks: one for zoom, two more for heat map on and
  // off, and a fourth for the legend.
  EXPECT_EQ(browser.navigations.size(), 1);

  w->sbHeatMapOn->click();
  EXPECT_TRUE(w->HeatMap.On);
  EXPECT_EQ(Value("heatmap"), "on");
  // Switching on writes the other heat map attributes from the window's record too, not just the
  // value.
  EXPECT_EQ(Value("heatmap", "startcolor"), w->HeatMap.StartColor);
  EXPECT_TRUE(OwnVisible(w->edDataSet));
  w->sbHeatMapOff->click();
  EXPECT_EQ(Value("heatmap"), "off");
  EXPECT_FALSE(OwnVisible(w->edDataSet));
  EXPECT_FALSE(OwnVisible(w->sbHeatMapHint));
  EXPECT_EQ(browser.navigations.size(), 3);

  // The legend's switch writes the whole legend and marks the project
  // modified, so closing asks to save it.
  w->Modified = false;
  // Cleared so that the check after the click shows the switch writes by itself and leaves no edit
  // waiting for a commit.
  w->EditPending = false;
  w->sbCategoryLegendOn->click();
  EXPECT_TRUE(w->MapCategory.On);
  EXPECT_EQ(Value("categorylegend"), "on");
  // Value looks only at config elements. The legend also has an element of its own, so that one is
  // searched for in the raw text.
  EXPECT_NE(Bytes().indexOf("<categorylegend>"), -1);
  EXPECT_TRUE(w->Modified);
  EXPECT_FALSE(w->EditPending);
  EXPECT_EQ(browser.navigations.size(), 4);
}

TEST_F(MapOptions, FailedSwitchShowsTheStateTheDocumentHolds) {
  // The document cannot be read: nothing written, the switch as before.
  QFile::remove(path);
  // Confirms the starting state. The click presses the other button, so finding off checked
  // afterwards means the window put it back.
  ASSERT_TRUE(w->sbGroupHighlightOff->isChecked());
  w->sbGroupHighlightOn->click();
  EXPECT_EQ(Messages(), QStringList{QStringLiteral("Can't open xml file")});
  EXPECT_TRUE(w->sbGroupHighlightOff->isChecked());
  EXPECT_FALSE(w->Modified);
  // A failed switch must not leave a newly created document behind either.
  EXPECT_FALSE(QFile::exists(path));

  // A document whose module the zoom writer refuses: the zoom control shows
  // (and the record holds) what the document says.
  ASSERT_TRUE(testenv::WriteBytes(path, "<zariroviz><module id=\"other\"><config id=\"zooming\" value=\"on\"/>"
                                        "</module></zariroviz>"));
  // This document can be parsed, but its module id is "other" while the window's MapId is
  // "worldcountries". The message is the same as for a missing file.
  const QByteArray before = Bytes();
  // Drops the message from the first half, so that the next comparison sees only the new one.
  FakeUi::Instance().Reset();
  w->sbZoomOff->click();
  EXPECT_EQ(Messages(), QStringList{QStringLiteral("Can't open xml file")});
  EXPECT_TRUE(w->sbZoomOn->isChecked());
  EXPECT_TRUE(w->Zoom.On);
  EXPECT_FALSE(w->Modified);
  EXPECT_EQ(Bytes(), before);
}

TEST_F(MapOptions, MapEffectIsWrittenOnApplyOnly) {
  // setCurrentIndex does not emit activated as a user's choice would, so the handler is called by
  // hand with the box as its sender.
  const auto choose = [&](QComboBox* box, int index, void (TfrmMain::*handler)(QObject*)) {
    box->setCurrentIndex(index);
    (w.get()->*handler)(box);
  };
  EXPECT_FALSE(OwnEnabled(w->cbMapFXDirection));
  choose(w->cbMapFXType, 4, &TfrmMain::cbMapFXTypeChange);  // Sliding
  EXPECT_TRUE(OwnEnabled(w->cbMapFXDirection));
  choose(w->cbMapFXDirection, 3, &TfrmMain::cbMapFXDirectionChange);  // Bottom
  choose(w->cbMapFXType, 5, &TfrmMain::cbMapFXTypeChange);  // Fade in
  EXPECT_FALSE(OwnEnabled(w->cbMapFXDirection));
  w->cbMapFXEditDisable->setChecked(true);
  // The fields are the edit-disable tick, the type and the direction. The record still holds a
  // direction while its box is disabled, and Apply writes it along with the type.
  EXPECT_EQ(w->MapFX, (TMapFX{true, "fadein", "down"}));
  EXPECT_FALSE(Has("mapfx"));
  EXPECT_TRUE(browser.navigations.isEmpty());

  w->sbMapFXApply->click();
  // The tick is stored in a config of its own, "testmode", beside "mapfx".
  EXPECT_EQ(Value("testmode"), "on");
  EXPECT_EQ(Value("mapfx", "type"), "fadein");
  EXPECT_EQ(Value("mapfx", "direction"), "down");
  EXPECT_TRUE(w->Modified);
  EXPECT_EQ(browser.navigations.size(), 1);

  // Set by code (a project read, a reset), the direction box follows too.
  w->cbMapFXType->setCurrentIndex(4);
  // No handler is called by hand this time, so the box must react to the index change itself.
  EXPECT_TRUE(OwnEnabled(w->cbMapFXDirection));
  // The reset has to bring back both the record and the controls; otherwise the next Apply could
  // write values that the window does not show.
  w->ResetMapFX();
  EXPECT_EQ(w->MapFX, TMapFX());
  EXPECT_EQ(w->cbMapFXType->currentIndex(), 0);
  EXPECT_EQ(w->cbMapFXDirection->currentIndex(), 0);
  EXPECT_FALSE(w->cbMapFXEditDisable->isChecked());
  EXPECT_FALSE(OwnEnabled(w->cbMapFXDirection));

  w->sbMapFxEditDisableHint->click();
  EXPECT_EQ(Messages().value(0), QStringLiteral("Using this options will disable map transition effect during "
                                                "editing, \r\nthe effect will display normally after publish."));
}

// The steps build on each other. The background goes from back.png to back_1.png, then to
// logo_1.png, and stays there through the failed copy and the last choice.
TEST_F(MapOptions, BrowseCopiesThePictureAndRemovesTheOldOne) {
  const QString outside = testenv::MakeDir(QStringLiteral("pictures")) + QLatin1Char('/');
  // The bytes are kept to tell the new picture from the old one, which has the same file name but
  // holds the text "old picture".
  const QByteArray newPicture = testenv::ReadBytes(picturefiles::Write(outside + "back.png", "png", QSize(6, 4)));
  picturefiles::Write(outside + "logo.png", "png", QSize(3, 3));
  const QString files = WorkProjectDir + QStringLiteral("files/");

  // Cancelled: nothing happens.
  w->bbMapBgImage->click();
  // No answer is queued, which the fake dialog treats as a cancel. The request is still recorded,
  // so its filter can be checked.
  EXPECT_EQ(FakeUi::Instance().fileRequests.value(0).filter, w->FilterPicture);
  EXPECT_FALSE(w->Modified);

  // A picture of the same name as the current one gets a name of its own.
  FakeUi::Instance().fileAnswers.enqueue(Chosen(outside + "back.png", 4));
  w->bbMapBgImage->click();
  EXPECT_EQ(w->edBgImage->text(), QStringLiteral("files/back_1.png"));
  EXPECT_EQ(Value("bgimage"), "files/back_1.png");
  // The old background is removed once the new one has taken over, so replaced pictures do not
  // pile up in the folder.
  EXPECT_FALSE(QFile::exists(files + "back.png"));
  EXPECT_EQ(testenv::ReadBytes(files + "back_1.png"), newPicture);
  EXPECT_TRUE(w->Modified);

  // The name of another file of the project: that file stays.
  FakeUi::Instance().fileAnswers.enqueue(Chosen(outside + "logo.png", 4));
  w->bbMapBgImage->click();
  EXPECT_EQ(Value("bgimage"), "files/logo_1.png");
  // logo.png has the chosen name but was not the background, so it keeps its content. Only the
  // former background, back_1.png, goes.
  EXPECT_EQ(testenv::ReadBytes(files + "logo.png"), "overlay picture");
  EXPECT_FALSE(QFile::exists(files + "back_1.png"));

  // A copy that fails is reported and changes nothing.
  FakeUi::Instance().Reset();
  // gone.png is never created, so the copy has no source.
  FakeUi::Instance().fileAnswers.enqueue(Chosen(outside + "gone.png", 4));
  const QByteArray before = Bytes();
  w->bbMapBgImage->click();
  EXPECT_EQ(Messages(), QStringList{QStringLiteral("Can't copy the image file!")});
  EXPECT_EQ(w->edBgImage->text(), QStringLiteral("files/logo_1.png"));
  EXPECT_EQ(Bytes(), before);
  EXPECT_TRUE(QFile::exists(files + "logo_1.png"));

  // Choosing the current picture keeps it.
  FakeUi::Instance().fileAnswers.enqueue(Chosen(files + "logo_1.png", 4));
  // Here the old and the new picture are the same file. Removing the old one as in the steps above
  // would delete the picture just chosen.
  w->bbMapBgImage->click();
  EXPECT_EQ(Value("bgimage"), "files/logo_1.png");
  EXPECT_TRUE(QFile::exists(files + "logo_1.png"));
}

// The background the editor shows is the one publishing publishes: a WebP
// picture named ".png" becomes a PNG picture; a file that is no picture is
// refused with a message and changes nothing.
TEST_F(MapOptions, BrowseStoresAPictureAsItsNameSaysAndRefusesWhatIsNoPicture) {
  OLVANTA_REQUIRE_PICTURE_FORMAT("webp");
  const QString outside = testenv::MakeDir(QStringLiteral("pictures")) + QLatin1Char('/');
  const QString files = WorkProjectDir + QStringLiteral("files/");
  // The content is WebP although the name says PNG, so a plain copy would fail the
  // published-picture check below.
  FakeUi::Instance().fileAnswers.enqueue(Chosen(picturefiles::Write(outside + "ocean.png", "webp"), 4));
  w->bbMapBgImage->click();
  EXPECT_TRUE(Messages().isEmpty()) << Messages().join('|').toStdString();
  EXPECT_EQ(w->edBgImage->text(), QStringLiteral("files/ocean.png"));
  EXPECT_EQ(Value("bgimage"), "files/ocean.png");
  EXPECT_TRUE(picturefiles::IsPublishedPicture(files + "ocean.png"));
  EXPECT_FALSE(QFile::exists(files + "back.png"));

  const QString notes = outside + "notes.png";
  ASSERT_TRUE(testenv::WriteBytes(notes, "<script>alert(1)</script>"));
  const QByteArray before = Bytes();
  // Hidden files are listed too, so a leftover working copy of the refused file would show up in
  // the comparison.
  const QStringList held = QDir(files).entryList(QDir::Files | QDir::Hidden);
  // The successful choice above set the flag, so it is cleared to show that the refusal does not
  // set it.
  w->Modified = false;
  FakeUi::Instance().fileAnswers.enqueue(Chosen(notes, 4));
  w->bbMapBgImage->click();
  EXPECT_EQ(Messages(), QStringList{QStringLiteral("This is not a GIF, JPEG or PNG picture: ") + notes});
  EXPECT_EQ(w->edBgImage->text(), QStringLiteral("files/ocean.png"));
  EXPECT_EQ(Bytes(), before);
  EXPECT_EQ(QDir(files).entryList(QDir::Files | QDir::Hidden), held);
  EXPECT_FALSE(w->Modified);
}

TEST_F(MapOptions, RemoveDeletesOnlyInsideTheFilesFolder) {
  w->bbMapBgImageDelete->click();
  EXPECT_EQ(w->edBgImage->text(), QString());
  EXPECT_EQ(Value("bgimage"), "");
  EXPECT_FALSE(QFile::exists(WorkProjectDir + "files/back.png"));
  EXPECT_TRUE(w->Modified);

  // Nothing to remove: nothing is written.
  w->Modified = false;
  // The box is already empty after the first removal.
  w->bbMapBgImageDelete->click();
  EXPECT_FALSE(w->Modified);

  // A foreign value that leads out of the files folder deletes nothing.
  for (const char* foreign : {"files/../project.xml", "../olvanta.htm", "/etc/hostname"}) {
    // Written again in each round, so one value's result cannot affect the check of the next.
    ASSERT_TRUE(testenv::WriteBytes(WorkDir + "olvanta.htm", "page"));
    // The first value starts with "files/" yet leads back to project.xml, so looking at the prefix
    // alone would not be enough.
    w->edBgImage->setText(QLatin1String(foreign));
    w->bbMapBgImageDelete->click();
    // The setting is cleared even though no file is deleted.
    EXPECT_EQ(Value("bgimage"), "") << foreign;
    EXPECT_TRUE(QFile::exists(path)) << foreign;
    EXPECT_TRUE(QFile::exists(WorkDir + "olvanta.htm")) << foreign;
  }
  EXPECT_TRUE(QFile::exists(WorkProjectDir + "files/logo.png"));
}

TEST_F(MapOptions, OpacityIsAWholeNumberFromZeroToHundred) {
  for (TUpDown* upDown : {w->updownBgAlpha, w->updownBgPatternAlpha, w->updownLandEffectColorOpacity}) {
    EXPECT_EQ(upDown->minimum(), 0);
    EXPECT_EQ(upDown->maximum(), 100);
    EXPECT_TRUE(OwnVisible(upDown));
    // The user works with the up-down control, while the edit it is tied to stays hidden and only
    // carries the value.
    EXPECT_FALSE(OwnVisible(upDown->Associated()));
  }
  // Each step commits the module settings.
  w->updownBgAlpha->stepDown();
  // A new project starts at 100, so one step down gives 99.
  EXPECT_EQ(w->edBgAlpha->text(), QStringLiteral("99"));
  EXPECT_EQ(Value("bgalpha"), "99");
  // 150 is limited to 100. As the value was 99, this is a real change and is committed.
  w->updownBgAlpha->setValue(150);
  EXPECT_EQ(Value("bgalpha"), "100");
}

TEST_F(MapOptions, TitleAndBackgroundCommitTheModuleSection) {
  w->edTitle->setText(QStringLiteral("World"));
  EXPECT_TRUE(w->EditPending);
  // Typing only marks the edit as pending; leaving the box is what commits it to the document.
  w->edTitleExit(w->edTitle);
  TXmlDocument doc;
  ASSERT_TRUE(doc.Load(path));
  QString title;
  ASSERT_TRUE(ReadTitleConfig(FindModuleElement(doc), title));
  EXPECT_EQ(title, QStringLiteral("World"));

  w->sbTitleAlignCenter->click();
  w->sbTitleAlignBottom->click();
  // The vertical letter comes first whatever the order of the clicks: centre then bottom gives
  // "bc".
  EXPECT_EQ(Value("titlealign"), "bc");

  FakeUi::Instance().colorAnswers.enqueue(QColor(0x12, 0x34, 0x56));
  w->cpbBgColor->click();
  // Colours are stored as six upper-case hex digits without a leading "#".
  EXPECT_EQ(Value("bgcolor"), "123456");

  FakeUi::Instance().colorAnswers.enqueue(QColor(0xFF, 0, 0));
  w->bbMapTitleColor->click();
  EXPECT_EQ(Value("titlefont", "color"), "FF0000");

  w->cbShowToolTip->click();
  EXPECT_EQ(Value("tooltips"), "on");
  // Auto-Refresh is off: the preview stays.
  EXPECT_TRUE(browser.navigations.isEmpty());
}

TEST_F(MapOptions, LandEffectAndPatternApply) {
  FakeUi::Instance().colorAnswers.enqueue(QColor(0x11, 0x22, 0x33));
  w->cpbLandEffectColor->click();
  w->rbLandEffectDropShadow->click();
  // Picking an effect type replaces the colour chosen before: 112233 becomes 000000 for the
  // shadow, then FFFFFF for the glow.
  EXPECT_EQ(ColorToHex(w->cpbLandEffectColor->SelectedColor().rgb()), QStringLiteral("000000"));
  EXPECT_EQ(w->edLandEffectColorOpacity->text(), QStringLiteral("50"));
  w->rbLandEffectGlow->click();
  EXPECT_EQ(ColorToHex(w->cpbLandEffectColor->SelectedColor().rgb()), QStringLiteral("FFFFFF"));
  w->sbLandEffectApply->click();
  EXPECT_EQ(Value("landovereffect"), "on");
  EXPECT_EQ(Value("landovereffect", "type"), "glow");
  EXPECT_EQ(Value("landovereffect", "alpha"), "50");

  w->cbBgPattern->setCurrentIndex(3);
  w->cbBgPatternChange(w->cbBgPattern);
  EXPECT_FALSE(w->imageBgPattern->pixmap().isNull());
  w->sbBgPatternApply->click();
  EXPECT_EQ(Value("bgpattern"), "on");
  EXPECT_EQ(Value("bgpattern", "type"), "bslash");
  // No colour was picked for the pattern, so Apply writes the one its control already holds.
  EXPECT_EQ(Value("bgpattern", "color"), "DDDDDD");
  EXPECT_TRUE(w->Modified);
}

TEST_F(MapOptions, SaveAsDefaultAsksFirst) {
  const QString defaults = AppDir + QStringLiteral("htmlsettings.xml");
  const QByteArray before = testenv::ReadBytes(defaults);
  // A missing file would also read as empty, and the comparison after "No" would then pass without
  // proving anything.
  ASSERT_FALSE(before.isEmpty());
  w->edHtmlTitle->setText(QStringLiteral("My default title"));

  FakeUi::Instance().answers.enqueue(mrNo);
  w->cbDefVal->click();
  ASSERT_EQ(FakeUi::Instance().messages.size(), 1);
  EXPECT_EQ(FakeUi::Instance().messages[0].text, QStringLiteral("Do you want to use these setting as default?"));
  EXPECT_EQ(FakeUi::Instance().messages[0].type, TMsgDlgType::mtConfirmation);
  EXPECT_EQ(FakeUi::Instance().messages[0].buttons, TMsgDlgButtons(mbYes | mbNo));
  EXPECT_EQ(testenv::ReadBytes(defaults), before);

  FakeUi::Instance().answers.enqueue(mrYes);
  // The title was typed but never committed, so the defaults are taken from the controls and not
  // from project.xml.
  w->cbDefVal->click();
  TXmlDocument doc;
  ASSERT_TRUE(doc.Load(defaults));
  THtmlData data;
  ASSERT_TRUE(ReadHtmlData(doc, data));
  EXPECT_EQ(data.Title, QStringLiteral("My default title"));
}

TEST_F(MapOptions, PageDataExitWritesWithoutReloading) {
  w->miAutoRefresh->setChecked(true);
  w->edHtmlTitle->setText(QStringLiteral("Page"));
  w->edHtmlTitleExit(w->edHtmlTitle);
  TXmlDocument doc;
  ASSERT_TRUE(doc.Load(path));
  THtmlData data;
  ASSERT_TRUE(ReadHtmlData(doc, data));
  EXPECT_EQ(data.Title, QStringLiteral("Page"));
  // Auto-Refresh is on here, so an empty list shows that the page title itself does not call for a
  // reload.
  EXPECT_TRUE(browser.navigations.isEmpty());

  // The page colour reloads the preview with Auto-Refresh on.
  FakeUi::Instance().colorAnswers.enqueue(QColor(0xFF, 0xCC, 0x00));
  w->btnHtmlBgcolorClick(w->cpHtmlBgcolor);
  EXPECT_EQ(w->edHtmlBgcolor->text(), QStringLiteral("FFCC00"));
  // The document is loaded again because the object still holds the state from before the colour
  // was written.
  ASSERT_TRUE(doc.Load(path));
  ASSERT_TRUE(ReadHtmlData(doc, data));
  EXPECT_EQ(data.BgColor, QStringLiteral("FFCC00"));
  EXPECT_EQ(browser.navigations.size(), 1);
}

TEST_F(MapOptions, AutoRefreshDecidesWhetherACommitReloads) {
  // Choosing the item turns Auto-Refresh on: a committed title reloads.
  w->miAutoRefresh->trigger();
  ASSERT_TRUE(w->miAutoRefresh->isChecked());
  w->edTitle->setText(QStringLiteral("First"));
  w->edTitleExit(w->edTitle);
  EXPECT_EQ(browser.navigations.size(), 1);

  // Choosing it again turns it off: the next commit writes but does not reload.
  w->miAutoRefresh->trigger();
  ASSERT_FALSE(w->miAutoRefresh->isChecked());
  w->edTitle->setText(QStringLiteral("Second"));
  w->edTitleExit(w->edTitle);
  // Still one, the reload from the first title.
  EXPECT_EQ(browser.navigations.size(), 1);
  EXPECT_TRUE(w->Modified);

  // The handler called from code flips the tick as well.
  w->miAutoRefreshClick(nullptr);
  EXPECT_TRUE(w->miAutoRefresh->isChecked());
}

}  // namespace
