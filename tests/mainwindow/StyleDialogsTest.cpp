// The colour themes and zoom control dialogs: their themes reach the controls
// through the thumbnails; the colour, tooltip and zoom commands write the
// project document.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>

#include "core/base/uGlobal.h"
#include "core/base/uLibrary.h"
#include "core/document/ModuleConfig.h"
#include "core/document/ProjectDocTestSupport.h"
#include "core/xml/ReindentXml.h"
#include "mainwindow/MainWindowTestSupport.h"
#include "mainwindow/ThemeThumbs.h"
#include "mainwindow/uMapColorSetting.h"
#include "mainwindow/uStandardTooltip.h"
#include "mainwindow/uZoomSetting.h"
#include "platform/ui/ColorPickerButton.h"
#include "platform/ui/ShockwaveEx.h"
#include "support/FakePreviewBrowser.h"
#include "support/FakeUi.h"
#include "support/ModalScript.h"
#include "support/TestEnv.h"

using namespace mainwindow_test;
using modalscript::WhenModal;

namespace {

// Gives the six upper-case digits without '#' that the project document also uses, so pickers and
// stored values can be compared with the same literals.
QString Hex(const TColorPickerButton* picker) { return ColorToHex(picker->SelectedColor().rgb()); }
// The way back from Hex, for feeding pickers and the fake colour dialog. fromRgb ignores any alpha
// in the number, so the result is opaque.
QColor Color(const char* hex) { return QColor::fromRgb(HexToColor(QLatin1String(hex))); }
const QColor kBlue(Qt::blue);

// Only the chosen frame is blue; every other one shows the button face.
void ExpectOnlyFramed(const auto& panels, std::size_t chosen) {
  // Checking the unchosen frames too catches a click that marks the new frame but leaves the old
  // one blue. Indexes start at 0, while the failure text counts from 1 like the themes.
  for (std::size_t i = 0; i < panels.size(); ++i) {
    if (i == chosen) EXPECT_EQ(ThumbFrameColor(panels[i]), kBlue) << "frame " << i + 1;
    else EXPECT_NE(ThumbFrameColor(panels[i]), kBlue) << "frame " << i + 1;
  }
}

// --- Colour themes: the dialog alone ----------------------------------------------

TEST(MapColorSettingDialog, ThemesReachThePickersThroughTheirThumbnails) {
  // Row n holds what a click on TntImage[n] must put into the pickers, so the rows have to stay in
  // thumbnail order.
  const struct {
    const char* bg;
    int alpha;
    const char* normal;
    const char* highlight;
    const char* border;
  } themes[] = {
      {"EEEEEE", 100, "1862AB", "A2C4F7", "EEEEEE"}, {"FFFFFF", 100, "8C8C8C", "009900", "FFFFFF"},
      {"FFFFFF", 100, "8BB803", "008800", "FFFFFF"}, {"FFFFFF", 100, "FFB300", "B51706", "FFFFFF"},
      {"FFFFFF", 100, "D0D0D0", "73A6F2", "FFFFFF"}, {"555555", 100, "E5E5E5", "FFCC00", "9D9D9D"},
  };
  TMapColorSetting setting;
  // This colour and the opacity of 40 occur in none of the themes, so even the first click has to
  // change the pickers to pass.
  setting.BgColor = QStringLiteral("123456");
  setting.BgAlpha = 40;
  TfrmMapColorSetting d(setting);
  d.show();
  // An assertion rather than an expectation, because the loop below indexes six entries and must
  // not run on a shorter list.
  ASSERT_EQ(d.Themes.size(), 6u);
  for (std::size_t n = 0; n < 6; ++n) {
    SCOPED_TRACE(n + 1);
    // A real mouse event, so the thumbnail's own click handling is tested too; the command tests
    // further down call ThumbClick directly.
    QTest::mouseClick(d.TntImage[n], Qt::LeftButton);
    EXPECT_EQ(Hex(d.cpbMapColorSettingBgColor), QLatin1String(themes[n].bg));
    EXPECT_EQ(d.edMapColorSettingBgAlpha->value(), themes[n].alpha);
    EXPECT_EQ(Hex(d.cpbMapColorSettingNormal), QLatin1String(themes[n].normal));
    EXPECT_EQ(Hex(d.cpbMapColorSettingHighlight), QLatin1String(themes[n].highlight));
    EXPECT_EQ(Hex(d.cpbMapColorSettingBorder), QLatin1String(themes[n].border));
    // On the fourth pass, for example, frame 4 must be blue and frames 1 to 3 must have lost the
    // blue of the earlier passes.
    ExpectOnlyFramed(d.TntPanel, n);
    // Choosing a theme must not switch to the page with the pickers it has just changed.
    EXPECT_EQ(d.pageMapColorSetting->currentWidget(), d.tabThemeSelect);
  }
  // The record changes only on OK.
  EXPECT_EQ(setting.BgColor, QStringLiteral("123456"));
}

// Background and opacity come from the record passed in, but its border ABCDEF is not taken over:
// the border picker starts at FFFFFF. Pressing OK straight away therefore changes the border,
// which a command test below relies on.
TEST(MapColorSettingDialog, OpensOnTheThemesWithTheMapsBackgroundAndAWhiteBorder) {
  TMapColorSetting setting;
  setting.BgColor = QStringLiteral("123456");
  setting.BgAlpha = 40;
  setting.BorderColor = QStringLiteral("ABCDEF");
  TfrmMapColorSetting d(setting);
  EXPECT_EQ(d.windowTitle(), QStringLiteral("Map Color Setting"));
  // Leaves the other page in front before show(), so the next check proves that showing the dialog
  // returns to the themes.
  d.pageMapColorSetting->setCurrentWidget(d.tabCustomize);
  d.show();
  EXPECT_EQ(d.pageMapColorSetting->currentWidget(), d.tabThemeSelect);
  EXPECT_EQ(Hex(d.cpbMapColorSettingBgColor), QStringLiteral("123456"));
  EXPECT_EQ(d.edMapColorSettingBgAlpha->value(), 40);
  EXPECT_EQ(Hex(d.cpbMapColorSettingNormal), QStringLiteral("8BB803"));
  EXPECT_EQ(Hex(d.cpbMapColorSettingHighlight), QStringLiteral("008800"));
  EXPECT_EQ(Hex(d.cpbMapColorSettingBorder), QStringLiteral("FFFFFF")) << "not the map's border";
  // The region pickers start with the colours of theme 3, yet no frame is marked until a thumbnail
  // is clicked.
  for (QFrame* panel : d.TntPanel) EXPECT_NE(ThumbFrameColor(panel), kBlue);
  // The opacity box takes whole numbers from 0 to 100 only.
  EXPECT_EQ(d.edMapColorSettingBgAlpha->minimum(), 0);
  EXPECT_EQ(d.edMapColorSettingBgAlpha->maximum(), 100);
  // A spin box clamps a value beyond its range instead of refusing it, so 250 becomes 100.
  d.edMapColorSettingBgAlpha->setValue(250);
  EXPECT_EQ(d.edMapColorSettingBgAlpha->value(), 100);
}

TEST(MapColorSettingDialog, PickersOpenTheColourDialog) {
  TMapColorSetting setting;
  TfrmMapColorSetting d(setting);
  d.show();
  FakeUi& ui = FakeUi::Instance();
  ui.Reset();
  // The answers are used up in order, one for each colour dialog, so they must match the four
  // clicks below. The invalid QColor is the answer of a cancelled dialog and must leave its picker
  // as it was.
  ui.colorAnswers << Color("010203") << QColor() << Color("070809") << Color("0A0B0C");
  QTest::mouseClick(d.cpbMapColorSettingBgColor, Qt::LeftButton);
  QTest::mouseClick(d.cpbMapColorSettingNormal, Qt::LeftButton);  // cancelled
  QTest::mouseClick(d.cpbMapColorSettingHighlight, Qt::LeftButton);
  QTest::mouseClick(d.cpbMapColorSettingBorder, Qt::LeftButton);
  EXPECT_EQ(Hex(d.cpbMapColorSettingBgColor), QStringLiteral("010203"));
  EXPECT_EQ(Hex(d.cpbMapColorSettingNormal), QStringLiteral("8BB803"));
  EXPECT_EQ(Hex(d.cpbMapColorSettingHighlight), QStringLiteral("070809"));
  EXPECT_EQ(Hex(d.cpbMapColorSettingBorder), QStringLiteral("0A0B0C"));
  // OK copies the pickers into the record given to the constructor, which is why the test can then
  // compare its own variable.
  QTest::mouseClick(d.bbOk, Qt::LeftButton);
  EXPECT_EQ(d.result(), int(mrOk));
  // The fields are in the order background, opacity, normal, highlight, border. The opacity of 100
  // was never touched, and 8BB803 survived the cancelled dialog.
  EXPECT_EQ(setting, (TMapColorSetting{"010203", 100, "8BB803", "070809", "0A0B0C"}));
  // A new highlight colour is enough for this answer, although the choice of a normal colour was
  // cancelled.
  EXPECT_TRUE(d.RewritesRegionColors());
}

// --- Zoom control: the dialog alone ------------------------------------------------

TEST(ZoomSettingDialog, ThemesReachThePickersAndKeepTheSide) {
  // As in the colour test, row n belongs to thumbnail n. A theme has no side of its own, so none
  // is listed.
  const struct {
    const char* bg;
    const char* border;
    const char* symbol;
  } themes[] = {
      {"FFFFFF", "999999", "6789CC"}, {"FFE033", "999999", "666666"}, {"801A1A", "D8AFAF", "F6F6F6"},
      {"5D5D5D", "E6F1B8", "D0F43E"}, {"034FC0", "E5E5E5", "F6F6F6"}, {"000000", "666666", "EEEEEE"},
  };
  TfrmZoomSetting d;
  // Set to the right side before the clicks, so a theme that put the side back to the first entry
  // would fail below.
  d.cbOrientation->setCurrentIndex(1);
  d.show();
  ASSERT_EQ(d.Themes.size(), 6u);
  for (std::size_t n = 0; n < 6; ++n) {
    SCOPED_TRACE(n + 1);
    QTest::mouseClick(d.TntImage[n], Qt::LeftButton);
    EXPECT_EQ(Hex(d.cpbBgColor), QLatin1String(themes[n].bg));
    EXPECT_EQ(Hex(d.cpbBorderColor), QLatin1String(themes[n].border));
    EXPECT_EQ(Hex(d.cpbSymbolColor), QLatin1String(themes[n].symbol));
    EXPECT_EQ(d.cbOrientation->currentIndex(), 1);
    ExpectOnlyFramed(d.TntPanel, n);
  }
}

TEST(ZoomSettingDialog, FramesStandWhereTheDesignPutsThem) {
  TfrmZoomSetting d;
  EXPECT_EQ(d.windowTitle(), QStringLiteral("Pan and Zoom Control Setting"));
  // The first step is 83 pixels and the others are 84, so the positions are listed rather than
  // calculated.
  const int lefts[] = {8, 91, 175, 259, 343, 427};
  for (std::size_t n = 0; n < 6; ++n) {
    EXPECT_EQ(d.TntPanel[n]->geometry(), QRect(lefts[n], 26, 78, 286)) << n + 1;
    // The thumbnail leaves 4 pixels of the panel free on each side (4 + 70 + 4 = 78 and 4 + 278 +
    // 4 = 286). That rim is the part of the panel that shows as a coloured frame.
    EXPECT_EQ(d.TntImage[n]->geometry(), QRect(4, 4, 70, 278)) << n + 1;
    // Tags count from 1 while the arrays count from 0; panel and thumbnail of one theme carry the
    // same tag.
    EXPECT_EQ(TagOf(d.TntPanel[n]), int(n) + 1);
    EXPECT_EQ(TagOf(d.TntImage[n]), int(n) + 1);
  }
  // The order of the entries matters, because the index itself is stored as the orientation: 0 is
  // left and 1 is right.
  EXPECT_EQ(d.cbOrientation->itemText(0), QStringLiteral("Left Side"));
  EXPECT_EQ(d.cbOrientation->itemText(1), QStringLiteral("Right Side"));
}

// --- The commands on a project ------------------------------------------------------

const std::vector<TLandData> kLands = {
    {"AL", "Albania", "", "FF0000", "222222", "", "0", "1"},
    {"CH", "Chad", "", "00FF00", "345678", "", "1.5", "5"},
    {"GR", "Greece", "", "", "", "", "0", "0"},  // its colour data are removed below
};

// Runs the commands in a real main window on a project file written for each test. The helpers
// load that file again on every call, so the checks see what was saved and not what the window
// holds in memory.
class StyleCommands : public testing::Test {
 protected:
  void SetUp() override {
    testenv::UseShippedProgramFolder();
    FakeUi::Instance().Reset();
    w = ShowMainWindow();
    // The fake browser counts refreshes and navigations, which is how the tests tell whether a
    // command reloaded the preview.
    w->SetPreviewBrowser(&browser);
    w->EnableProjectUI();

    path = WorkProjectDir + QStringLiteral("project.xml");
    QDir().mkpath(WorkProjectDir);
    TMapOptions options;
    // These three values differ from the dialogs' themes and starting colours, so a check can tell
    // a kept value from a written one.
    options.BgColor = QStringLiteral("123456");
    options.BgAlpha = QStringLiteral("80");
    options.BorderColor = QStringLiteral("ABCDEF");
    ASSERT_TRUE(WriteNewProjectDocument(path, options, kLands));
    {
      TXmlDocument doc;
      ASSERT_TRUE(doc.Load(path));
      pugi::xml_node greece = FindLand(doc.Root(), QStringLiteral("GR"));
      // Both entries go, which leaves Greece as a region without colour data; the commands must
      // not give it any.
      for (const char* id : {"color", "colorover"}) greece.remove_child(FindChild(greece, "data", "id", QLatin1String(id)));
      ASSERT_TRUE(doc.Save(path));
    }
    // Brings the hand-edited file back to the program's own layout before its bytes are recorded
    // for comparison.
    ASSERT_TRUE(ReindentXmlFile(path));

    w->ProjectXmlPath = path;
    w->FillLandList({{"AL", "Albania", "Albania"}, {"CH", "Chad", "Chad"}, {"GR", "Greece", "Greece"}});
    const QList<QListWidgetItem*> chad = w->ListBoxLand->findItems(QStringLiteral("Chad"), Qt::MatchExactly);
    w->ListBoxLand->setCurrentItem(chad.first());
    // Selecting an item from code is not a click, so the handler is called by hand to load Chad
    // into the region panel.
    w->ListBoxLandClick(w->ListBoxLand);
    // The map options as the document holds them, shown without a commit.
    {
      // The blockers hold back the controls' change signals until the end of this block. Without
      // them, setting the values could be taken for an edit by the user and written to the
      // project.
      const QSignalBlocker b1(w->cpbBgColor), b2(w->edBgAlpha), b3(w->generalMapBorderColor);
      w->cpbBgColor->SetSelectedColor(Color("123456"));
      w->edBgAlpha->setText(QStringLiteral("80"));
      w->generalMapBorderColor->SetSelectedColor(Color("ABCDEF"));
    }
    // With Auto-Refresh off, a reload seen in a test must come from the command itself.
    w->miAutoRefresh->setChecked(false);
    // Clears the marks that the preparation may have left, so that Modified being true later is
    // the work of the command under test.
    w->Modified = false;
    w->SectionEditor()->ClearEditPending();
    FakeUi::Instance().Reset();
    // Has to come after the last write to the file, since the cancel tests compare against these
    // bytes.
    before = testenv::ReadBytes(path);
  }

  // Uses EXPECT inside because the ASSERT macros of GoogleTest return without a value and so do
  // not compile in a function that returns one.
  TLandData Stored(const char* id) const {
    TXmlDocument doc;
    EXPECT_TRUE(doc.Load(path));
    return ReadLand(FindLand(doc.Root(), QLatin1String(id)));
  }
  // True if either entry exists, so a false result means that both the normal and the highlight
  // colour are absent.
  bool HasColorData(const char* id) const {
    TXmlDocument doc;
    EXPECT_TRUE(doc.Load(path));
    const pugi::xml_node land = FindLand(doc.Root(), QLatin1String(id));
    return FindChild(land, "data", "id", QStringLiteral("color")) ||
           FindChild(land, "data", "id", QStringLiteral("colorover"));
  }
  // Most settings keep their content in the value attribute, but the zoom and tooltip entries also
  // spread theirs over named attributes: Config("zooming", "bgcolor") reads the control's colour,
  // Config("bgcolor") the map's.
  QString Config(const char* id, const char* attr = "value") const {
    TXmlDocument doc;
    EXPECT_TRUE(doc.Load(path));
    return XmlAttr(FindConfig(FindModuleElement(doc), id), attr);
  }

  // Declared before the window, which holds a pointer to it. Members are destroyed in reverse
  // order, so the window goes first and never outlives its browser.
  FakePreviewBrowser browser;
  std::unique_ptr<TfrmMain> w;
  QString path;
  QByteArray before;
};

TEST_F(StyleCommands, ColourTheme6OnEveryRegion) {
  // The script is registered before the click, because the click does not return until the modal
  // dialog is closed. The other command tests follow the same order.
  WhenModal<TfrmMapColorSetting>([](TfrmMapColorSetting& d) {
    d.ThumbClick(d.TntImage[5]);
    d.bbOk->click();
  });
  w->bbMapColorSetting->click();
  for (const char* id : {"AL", "CH"}) {
    SCOPED_TRACE(id);
    EXPECT_EQ(Stored(id).Color, QStringLiteral("E5E5E5"));
    EXPECT_EQ(Stored(id).ColorOver, QStringLiteral("FFCC00"));
  }
  // The rewrite changes colour entries that exist and adds none, so Greece is left out although
  // the theme applies to the whole map.
  EXPECT_FALSE(HasColorData("GR")) << "a region without colour data stays without";
  EXPECT_EQ(Config("bgcolor"), QStringLiteral("555555"));
  EXPECT_EQ(Config("bgalpha"), QStringLiteral("100"));
  EXPECT_EQ(Config("bordercolor"), QStringLiteral("9D9D9D"));
  EXPECT_EQ(Hex(w->cpbBgColor), QStringLiteral("555555"));
  EXPECT_EQ(w->edBgAlpha->text(), QStringLiteral("100"));
  EXPECT_EQ(Hex(w->generalMapBorderColor), QStringLiteral("9D9D9D"));
  // The region panel shows the selected region's new colours.
  EXPECT_EQ(ColorToHex(TfrmMain::SwatchColor(w->pnlColor).rgb()), QStringLiteral("E5E5E5"));
  // Chad was selected in SetUp with 00FF00 and 345678, so these swatches are right only if the
  // panel was filled again after the rewrite.
  EXPECT_EQ(ColorToHex(TfrmMain::SwatchColor(w->pnlColorOver).rgb()), QStringLiteral("FFCC00"));
  EXPECT_TRUE(w->Modified);
  // The command has already written its result to the document; nothing may be left waiting as an
  // unsaved edit of the panel.
  EXPECT_FALSE(w->EditPending);
  EXPECT_GE(browser.refreshes, 1);
  EXPECT_TRUE(FakeUi::Instance().messages.isEmpty()) << FakeUi::Instance().MessageTexts().join('|').toStdString();
}

TEST_F(StyleCommands, BackgroundOnlyKeepsTheRegionsColours) {
  // Answers the colour dialog that the background picker opens inside the script below, so it must
  // be queued before the command starts.
  FakeUi::Instance().colorAnswers << Color("0000AA");
  WhenModal<TfrmMapColorSetting>([](TfrmMapColorSetting& d) {
    d.pageMapColorSetting->setCurrentWidget(d.tabCustomize);
    d.cpbMapColorSettingBgColor->click();
    d.edMapColorSettingBgAlpha->setValue(55);
    d.bbOk->click();
  });
  w->miEditMapColorSettings->trigger();
  // Neither a theme nor a region picker was used, so the regions keep their own colours and do not
  // take over the pickers' 8BB803 and 008800.
  EXPECT_EQ(Stored("AL").Color, QStringLiteral("FF0000"));
  EXPECT_EQ(Stored("AL").ColorOver, QStringLiteral("222222"));
  EXPECT_EQ(Stored("CH").Color, QStringLiteral("00FF00"));
  EXPECT_EQ(Stored("CH").ColorOver, QStringLiteral("345678"));
  EXPECT_FALSE(HasColorData("GR"));
  EXPECT_EQ(Config("bgcolor"), QStringLiteral("0000AA"));
  EXPECT_EQ(Config("bgalpha"), QStringLiteral("55"));
  EXPECT_EQ(Config("bordercolor"), QStringLiteral("FFFFFF"));  // the border picker's white
  EXPECT_TRUE(w->Modified);
}

// OK at once applies what the dialog showed: the regions and the background
// stay, the border becomes the border picker's white.
TEST_F(StyleCommands, ColourOkAtOnceKeepsRegionsAndBackgroundAndWhitensTheBorder) {
  WhenModal<TfrmMapColorSetting>([](TfrmMapColorSetting& d) { d.bbOk->click(); });
  w->bbMapColorSetting->click();
  EXPECT_EQ(Stored("AL").Color, QStringLiteral("FF0000"));
  EXPECT_EQ(Stored("CH").ColorOver, QStringLiteral("345678"));
  EXPECT_EQ(Config("bgcolor"), QStringLiteral("123456"));
  // The dialog opened with the map's own 80, so writing it back leaves the opacity unchanged.
  EXPECT_EQ(Config("bgalpha"), QStringLiteral("80"));
  EXPECT_EQ(Config("bordercolor"), QStringLiteral("FFFFFF"));
  EXPECT_EQ(Hex(w->generalMapBorderColor), QStringLiteral("FFFFFF"));
}

TEST_F(StyleCommands, ColourNormalPickerRewritesEveryRegion) {
  FakeUi::Instance().colorAnswers << Color("C0FFEE");
  WhenModal<TfrmMapColorSetting>([](TfrmMapColorSetting& d) {
    d.cpbMapColorSettingNormal->click();
    d.bbOk->click();
  });
  w->bbMapColorSetting->click();
  for (const char* id : {"AL", "CH"}) {
    EXPECT_EQ(Stored(id).Color, QStringLiteral("C0FFEE")) << id;
    // Both region colours are written together: picking just the normal colour also replaces the
    // highlights 222222 and 345678 with the highlight picker's starting value.
    EXPECT_EQ(Stored(id).ColorOver, QStringLiteral("008800")) << id;
  }
  EXPECT_FALSE(HasColorData("GR"));
}

TEST_F(StyleCommands, ColourCancelChangesNothing) {
  WhenModal<TfrmMapColorSetting>([](TfrmMapColorSetting& d) {
    // A theme is chosen first, so that there are changed pickers for Cancel to throw away.
    d.ThumbClick(d.TntImage[5]);
    d.bbCancel->click();
  });
  w->bbMapColorSetting->click();
  // Comparing the bytes also catches a rewrite that keeps the values and merely changes the
  // layout.
  EXPECT_EQ(testenv::ReadBytes(path), before);
  EXPECT_FALSE(w->Modified);
  EXPECT_EQ(Hex(w->cpbBgColor), QStringLiteral("123456"));
  EXPECT_EQ(browser.refreshes, 0);
  EXPECT_TRUE(browser.navigations.isEmpty());
}

TEST_F(StyleCommands, ZoomDialogShowsTheRecord) {
  // Puts the record on its default values, which are the colours of the first zoom theme and the
  // left side.
  w->ResetZoomSetting();
  WhenModal<TfrmZoomSetting>([](TfrmZoomSetting& d) {
    // The checks have to run inside the script, while the dialog is open; the Cancel at its end
    // lets the click below return.
    EXPECT_EQ(d.pageZoomColorSetting->currentWidget(), d.tabThemeSelect);
    EXPECT_EQ(Hex(d.cpbBgColor), QStringLiteral("FFFFFF"));
    EXPECT_EQ(Hex(d.cpbBorderColor), QStringLiteral("999999"));
    EXPECT_EQ(Hex(d.cpbSymbolColor), QStringLiteral("6789CC"));
    EXPECT_EQ(d.cbOrientation->currentText(), QStringLiteral("Left Side"));
    d.bbCancel->click();
  });
  w->sbZoomSetting->click();
}

TEST_F(StyleCommands, ZoomOkWritesColoursAndSideKeepsTheControlOffAndReloads) {
  // The control is switched off first, to show that OK stores new colours and a side without
  // switching it on again.
  w->Zoom.On = false;
  WhenModal<TfrmZoomSetting>([](TfrmZoomSetting& d) {
    d.ThumbClick(d.TntImage[4]);
    d.cbOrientation->setCurrentIndex(1);
    d.bbOK->click();
  });
  w->sbZoomSetting->click();
  // The on/off state is the entry's value and the style sits in attributes beside it, so a control
  // that is off still keeps its colours.
  EXPECT_EQ(Config("zooming"), QStringLiteral("off"));
  EXPECT_EQ(Config("zooming", "bgcolor"), QStringLiteral("034FC0"));
  EXPECT_EQ(Config("zooming", "bordercolor"), QStringLiteral("E5E5E5"));
  EXPECT_EQ(Config("zooming", "symbolcolor"), QStringLiteral("F6F6F6"));
  EXPECT_EQ(Config("zooming", "orientation"), QStringLiteral("1"));
  EXPECT_FALSE(w->Zoom.On);
  EXPECT_EQ(w->Zoom.BgColor, QStringLiteral("034FC0"));
  EXPECT_EQ(w->Zoom.Orientation, 1);
  EXPECT_TRUE(w->Modified);
  // Reloaded although Auto-Refresh is off.
  EXPECT_EQ(browser.navigations.size(), 1);
  // The reload took place at once, as a navigation and not a refresh, so none may be left pending
  // for later.
  EXPECT_FALSE(w->RefreshPending);
}

TEST_F(StyleCommands, ZoomCancelReloadsNothing) {
  WhenModal<TfrmZoomSetting>([](TfrmZoomSetting& d) {
    d.ThumbClick(d.TntImage[2]);
    d.bbCancel->click();
  });
  w->sbZoomSetting->click();
  EXPECT_EQ(testenv::ReadBytes(path), before);
  // The record was never changed in this test, so it must still equal a newly made one after a
  // theme was clicked and dropped.
  EXPECT_EQ(w->Zoom, TZoomSetting());
  EXPECT_FALSE(w->Modified);
  EXPECT_TRUE(browser.navigations.isEmpty());
  EXPECT_EQ(browser.refreshes, 0);
}

TStandardTooltip Tooltip(const char* txt, const char* bg, int alpha, int thick, const char* border, int margin,
                         int corner, int width) {
  // The values are matched to the fields by position. Several neighbours are plain integers, so a
  // swapped pair would compile and just give a wrong expected style.
  return {QLatin1String(txt), QLatin1String(bg), alpha, thick, QLatin1String(border), margin, corner, width};
}

TEST_F(StyleCommands, TooltipOkWritesTheStyleMarksTheProjectAndReloads) {
  // Themes do not set the width, so this value must pass through the dialog and appear unchanged
  // among the values of theme 4 below.
  w->StandardTooltip.CustomWidth = 120;
  WhenModal<TfrmStandardToolTip>([](TfrmStandardToolTip& d) {
    Q_EMIT d.ThumbPreviews[3]->OnClick();
    d.bbOk->click();
  });
  w->bbStandardTooltipSetting->click();
  // The record is compared as a whole here, and the same eight values are then looked up one by
  // one in the saved file.
  EXPECT_EQ(w->StandardTooltip, Tooltip("FFFFFF", "CA0B0B", 90, 2, "F6F6F6", 4, 0, 120));
  const struct {
    const char* attr;
    const char* value;
  } attrs[] = {{"txtcolor", "FFFFFF"}, {"bgcolor", "CA0B0B"}, {"bgalpha", "90"}, {"borderthick", "2"},
               {"bordercolor", "F6F6F6"}, {"margin", "4"}, {"roundcorner", "0"}, {"customwidth", "120"}};
  for (const auto& a : attrs) EXPECT_EQ(Config("tooltipconfig", a.attr), QLatin1String(a.value)) << a.attr;
  // Without this a project whose only change is its tooltip style would be
  // closed without the save question.
  EXPECT_TRUE(w->Modified);
  // Indenting the saved text again must change nothing, which shows that the command left the file
  // in the program's own layout.
  EXPECT_EQ(testenv::ReadBytes(path), ReindentXmlText(testenv::ReadBytes(path)));
  EXPECT_EQ(browser.refreshes, 1);
  EXPECT_TRUE(FakeUi::Instance().messages.isEmpty());
}

TEST_F(StyleCommands, TooltipCancelAfterAThemeChangesNothing) {
  WhenModal<TfrmStandardToolTip>([](TfrmStandardToolTip& d) {
    // Index 6 is theme 7. The click changes the dialog alone; the window's record must still have
    // its default values after Cancel.
    Q_EMIT d.ThumbPreviews[6]->OnClick();
    d.bbCancel->click();
  });
  w->miEditTooltipSettings->trigger();
  EXPECT_EQ(w->StandardTooltip, TStandardTooltip());
  EXPECT_EQ(testenv::ReadBytes(path), before);
  EXPECT_FALSE(w->Modified);
  EXPECT_EQ(browser.refreshes, 0);
  EXPECT_TRUE(browser.navigations.isEmpty());
}

}  // namespace
