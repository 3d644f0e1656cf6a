// The main window's controls without a project and with one open, page
// switching, the collapsible sections and the resize rules.
#include <gtest/gtest.h>

#include <QScrollBar>

#include <QScrollArea>

#include <QCheckBox>
#include <QFontInfo>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QPushButton>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "core/base/IniFile.h"
#include "core/base/uGlobal.h"
#include "mainwindow/MainWindowTestSupport.h"
#include "support/FakeUi.h"
#include "support/TestEnv.h"

using namespace mainwindow_test;

namespace {

// The controls that are off until a project is open.
QList<QObject*> OffUntilProject(TfrmMain& w) {
  // Menu actions and widgets have only QObject in common, hence the element type. The last three
  // entries are containers, and disabling a container widget disables the controls inside it as
  // well.
  return {w.miSave, w.miSaveAs, w.miClose, w.miPublish, w.miExportToJpg, w.miFileUpdateMap, w.miEditMapOptions,
          w.miEditLand, w.miEditMoreMapOptions, w.miEditMapColorSettings, w.miEditHeatMapOptions,
          w.miEditGroupHighlight, w.miEditCategory, w.miEditHtmlSettings, w.miEditPoints, w.miEditLines,
          w.miEditCurves, w.miEditTexts, w.miEditLogos, w.miEditLegends, w.miEditPaths, w.miEditRegionsRect,
          w.miEditRegionsCircle, w.miEditRegionsPoly, w.miEditStartupZoom, w.miEditMapCity, w.miImportRegionSetting,
          w.miImportHeatMap, w.miEditPointsImport, w.miEditLinesImport, w.miEditCurvesImport, w.miEditLabelsImport,
          w.miRefresh, w.miPreview, w.miEditTooltipSettings, w.tbSave, w.tbSaveAs, w.tbClose, w.tbRefresh,
          w.tbPreview, w.tbPublish, w.tbAdvancedFunction, w.tbHeatMap, w.tbGroupHighlight, w.tbCategoryLegend,
          w.tbImport, w.tbExportMapToJpeg, w.btnToolbarLayoutFull, w.btnToolbarLayoutRight, w.btnToolbarLayoutLeft,
          w.btnToolbarLayoutCenter, w.pcEditor, w.pcMain, w.pnlLeft};
}

// Enabled once a project is open, whatever the map.
QList<QObject*> OnWithProject(TfrmMain& w) {
  // This is not the full counterpart of the list above. Items such as miEditLand or tbHeatMap
  // depend on the regions or the kind of map and are checked on their own.
  return {w.tbPublish, w.miPublish, w.miExportToJpg, w.miClose, w.tbClose, w.miSave, w.miSaveAs, w.miRefresh,
          w.miPreview, w.tbSave, w.tbSaveAs, w.tbRefresh, w.tbPreview, w.pcEditor, w.pcMain, w.miFileUpdateMap,
          w.pnlLeft, w.tbAdvancedFunction, w.miEditPoints, w.miEditLines, w.miEditCurves, w.miEditTexts,
          w.miEditLogos, w.miEditLegends, w.miEditRegionsRect, w.miEditRegionsCircle, w.miEditRegionsPoly,
          w.miEditPaths, w.miEditStartupZoom, w.miEditMapCity, w.miEditCategory, w.tbImport, w.btnToolbarLayoutFull,
          w.btnToolbarLayoutRight, w.btnToolbarLayoutLeft, w.btnToolbarLayoutCenter, w.gbGeneralMapColor,
          w.btExportMapToJpeg, w.tbExportMapToJpeg, w.tbCategoryLegend, w.miEditMapOptions, w.miEditHtmlSettings,
          w.miEditTooltipSettings};
}

// Enabled only for a map that is not a custom picture.
QList<QObject*> TemplateMapOnly(TfrmMain& w) {
  // The test compares these with the kind of map in both directions, so they must be off for a
  // custom picture and on for a template.
  return {w.sbHeatMapOn, w.sbHeatMapOff, w.lbHeatMapFeature, w.lbFadeOutMapRegion, w.lbClickToZoom,
          w.sbGroupHighlightOn, w.sbGroupHighlightOff, w.lbGroupHighlightFeature, w.bbMapColorSetting,
          w.miEditMapColorSettings, w.sbLandFadeOutOn, w.sbLandFadeOutOff, w.tbGroupHighlight, w.tbHeatMap,
          w.sbHeatMapSetting, w.sbGroupHighlightSetting, w.sbClickToZoomOn, w.sbClickToZoomOff};
}

// Puts the window in the state of an open project without reading a file. The list, the map id and
// the heat map switch are set first because EnableProjectUI decides by them, so a change made
// after the call would not show in the controls.
void PutProject(TfrmMain& w, bool regions, bool custom, bool heatMap) {
  // Clearing first lets a second call replace the regions of an earlier one.
  w.ListBoxLand->clear();
  if (regions) w.ListBoxLand->addItems({QStringLiteral("France"), QStringLiteral("Spain")});
  w.MapId = custom ? QStringLiteral("custom") : QStringLiteral("worldcountries");
  w.HeatMap.On = heatMap;
  w.ProjectXmlPath = WorkProjectDir + QStringLiteral("project.xml");
  w.EnableProjectUI();
}

// One kind of project. The three switches are independent: a custom map may have regions, and a
// template map may have none.
struct ProjectCase {
  bool regions;
  bool custom;
  bool heatMap;
};

class EnableProjectUiTest : public testing::TestWithParam<ProjectCase> {};

TEST_P(EnableProjectUiTest, ControlsFollowRegionsAndMapKind) {
  const ProjectCase c = GetParam();
  TfrmMain w;
  w.show();
  // The opposite project first: every state must be set, not only switched one way.
  PutProject(w, !c.regions, !c.custom, !c.heatMap);
  // Called on the same window, so each control the first call switched the wrong way has to be
  // switched back here.
  PutProject(w, c.regions, c.custom, c.heatMap);

  for (QObject* control : OnWithProject(w)) EXPECT_TRUE(OwnEnabled(control)) << control->objectName().toStdString();

  EXPECT_EQ(TfrmMain::IsTabShown(w.tabMap), true);
  EXPECT_EQ(TfrmMain::IsTabShown(w.tabLand), c.regions);
  EXPECT_EQ(TfrmMain::IsTabShown(w.tabMoreMapOptions), c.regions);
  // This page follows the missing regions and not the custom flag, so a template map without
  // regions shows it too.
  EXPECT_EQ(TfrmMain::IsTabShown(w.tabCustomMapOptions), !c.regions);
  // Without regions these two disappear from the menu, whereas the items of the next loop stay in
  // sight and are only greyed out.
  for (QAction* item : {w.miEditLand, w.miEditHeatMapOptions}) {
    EXPECT_EQ(item->isVisible(), c.regions) << item->objectName().toStdString();
    EXPECT_EQ(item->isEnabled(), c.regions) << item->objectName().toStdString();
  }
  for (QAction* item : {w.miEditMoreMapOptions, w.miImportHeatMap, w.miImportRegionSetting, w.miEditGroupHighlight}) {
    EXPECT_EQ(item->isEnabled(), c.regions) << item->objectName().toStdString();
    EXPECT_TRUE(item->isVisible()) << item->objectName().toStdString();
  }

  EXPECT_EQ(OwnVisible(w.miImport), !c.custom);
  EXPECT_EQ(OwnVisible(w.bbLoadMapImage), c.custom);
  EXPECT_EQ(OwnVisible(w.bbLoadShapeFileMapImage), c.custom);
  EXPECT_EQ(OwnVisible(w.gbImportCustomMapImage), c.custom);
  EXPECT_EQ(OwnVisible(w.cbShowToolTip), !c.custom);
  for (QObject* control : TemplateMapOnly(w))
    EXPECT_EQ(OwnEnabled(control), !c.custom) << control->objectName().toStdString();
  // Switches that do not depend on the kind of map stay usable.
  for (QObject* control : {static_cast<QObject*>(w.sbZoomOn), static_cast<QObject*>(w.sbCustomRegionFadeOutOn),
                           static_cast<QObject*>(w.sbCategoryLegendOn), static_cast<QObject*>(w.bbFtpSetting)})
    EXPECT_TRUE(OwnEnabled(control)) << control->objectName().toStdString();

  // The heat map switch alone decides this: the case without regions on a custom map has the
  // switch on and shows the field.
  EXPECT_EQ(OwnVisible(w.lbDataSet), c.heatMap);
  EXPECT_EQ(OwnVisible(w.edDataSet), c.heatMap);
}

// Four of the eight combinations are enough for each pair of switches to occur with every
// combination of values; the heat map is on exactly when one of the other two is.
INSTANTIATE_TEST_SUITE_P(Maps, EnableProjectUiTest,
                         testing::Values(ProjectCase{true, false, true}, ProjectCase{true, true, false},
                                         ProjectCase{false, false, false}, ProjectCase{false, true, true}),
                         [](const testing::TestParamInfo<ProjectCase>& info) {
                           // Builds the readable end of the test name, such as
                           // RegionsTemplateHeatMapOn. The names have to be unique and may hold
                           // only letters and digits here.
                           return std::string(info.param.regions ? "Regions" : "NoRegions") +
                                  (info.param.custom ? "Custom" : "Template") +
                                  (info.param.heatMap ? "HeatMapOn" : "HeatMapOff");
                         });

TEST(MainWindowProjectUi, WithoutProjectTheEditingControlsAreOff) {
  auto w = ShowMainWindow();
  for (QObject* control : OffUntilProject(*w)) EXPECT_FALSE(OwnEnabled(control)) << control->objectName().toStdString();
  // Commands that need no project.
  for (QObject* control : {static_cast<QObject*>(w->miNew), static_cast<QObject*>(w->miOpen),
                           static_cast<QObject*>(w->miWizard), static_cast<QObject*>(w->miInstall),
                           static_cast<QObject*>(w->miExit),
                           static_cast<QObject*>(w->miOptionsPreference), static_cast<QObject*>(w->miFTPSet),
                           static_cast<QObject*>(w->tbNew), static_cast<QObject*>(w->tbOpen),
                           static_cast<QObject*>(w->tbAbout), static_cast<QObject*>(w->miAbout)})
    EXPECT_TRUE(OwnEnabled(control)) << control->objectName().toStdString();
  // Hidden at design.
  for (QObject* control : {static_cast<QObject*>(w->miOM), static_cast<QObject*>(w->tbSaveAs),
                           static_cast<QObject*>(w->tbGroupHighlight), static_cast<QObject*>(w->bbImportDataFile),
                           static_cast<QObject*>(w->pnlContainerLongLatImport),
                           static_cast<QObject*>(w->gbImportCustomMapImage), static_cast<QObject*>(w->lblMapNameLabel)})
    EXPECT_FALSE(OwnVisible(control)) << control->objectName().toStdString();
  EXPECT_TRUE(w->miAutoRefresh->isChecked());
  EXPECT_EQ(w->pcMain->currentWidget(), w->tabPreview);
  EXPECT_EQ(w->pcEditor->currentWidget(), w->tabMap);
}

TEST(MainWindowProjectUi, ClosingAProjectReturnsToTheStateWithoutProject) {
  auto w = ShowMainWindow();
  // The controls have to be switched on first, otherwise they would be off anyway and
  // DisableProjectUI would prove nothing.
  PutProject(*w, true, false, false);
  w->DisableProjectUI();
  for (QObject* control : OffUntilProject(*w)) EXPECT_FALSE(OwnEnabled(control)) << control->objectName().toStdString();
}

TEST(MainWindowProjectUi, PageCommandsShowTheirPageAndRememberTheRegionPage) {
  auto w = ShowMainWindow();
  PutProject(*w, true, false, false);

  w->miEditLand->trigger();
  EXPECT_EQ(w->pcEditor->currentWidget(), w->tabLand);
  EXPECT_EQ(w->DefaultPanel, 1);
  // Filling the list selects no row, so the command itself picks the first region.
  EXPECT_EQ(w->ListBoxLand->currentRow(), 0);

  w->miEditMoreMapOptions->trigger();
  EXPECT_EQ(w->pcEditor->currentWidget(), w->tabMoreMapOptions);
  EXPECT_EQ(w->DefaultPanel, 1);  // this command does not change it

  w->miEditMapOptions->trigger();
  EXPECT_EQ(w->pcEditor->currentWidget(), w->tabMap);
  EXPECT_EQ(w->DefaultPanel, 0);

  w->miEditHtmlSettings->trigger();
  EXPECT_EQ(w->pcMain->currentWidget(), w->tabHTMLSettings);
  // The page settings belong to the other tab control, so the editor keeps the page the previous
  // command chose.
  EXPECT_EQ(w->pcEditor->currentWidget(), w->tabMap);
}

TEST(MainWindowProjectUi, UserPageChangeStoresTheIndexCountingHiddenPages) {
  auto w = ShowMainWindow();
  PutProject(*w, true, false, false);  // the custom-map page is hidden
  ASSERT_FALSE(TfrmMain::IsTabShown(w->tabCustomMapOptions));
  w->pcEditor->setCurrentWidget(w->tabMoreMapOptions);  // as the user's click does
  // Counting the shown pages only, this page would have index 2. The hidden page keeps its place
  // in the count, so the stored index means the same page whatever the project shows.
  EXPECT_EQ(w->DefaultPanel, 3);
}

TEST(MainWindowProjectUi, StoredPanelIsReadButTheMapPageIsShown) {
  testenv::WriteBytes(IniFileName, "[Settings]\nDefaultPanel=3\n");
  auto w = ShowMainWindow();
  EXPECT_EQ(w->DefaultPanel, 3);
  // Without a project the stored page is not brought up, yet its number stays in DefaultPanel and
  // is not overwritten by the showing of the map page.
  EXPECT_EQ(w->pcEditor->currentWidget(), w->tabMap);
}

TEST(MainWindowProjectUi, ExportButtonShowsOnlyWithThePreviewPage) {
  auto w = ShowMainWindow();
  PutProject(*w, true, false, false);
  // Visible here because the preview page is the current one; the next steps leave that page and
  // come back to it.
  EXPECT_TRUE(OwnVisible(w->btExportMapToJpeg));
  w->pcMain->setCurrentWidget(w->tabHTMLSettings);
  EXPECT_FALSE(OwnVisible(w->btExportMapToJpeg));
  w->pcMain->setCurrentWidget(w->tabPreview);
  EXPECT_TRUE(OwnVisible(w->btExportMapToJpeg));
}

TEST(MainWindowProjectUi, ExportButtonSitsAtTheRightEndOfTheTabRow) {
  auto w = ShowMainWindow();
  w->resize(1100, 736);
  // The button's place is worked out while the resize is handled, so the events must run before it
  // is measured.
  QCoreApplication::processEvents();
  const QRect tabs = w->pcMain->geometry();
  // The button's right edge ends 2 pixels before that of the tab control. With tabs from 0 to 1000
  // and a button 100 wide, x is 898.
  EXPECT_EQ(w->btExportMapToJpeg->x(), tabs.x() + tabs.width() - w->btExportMapToJpeg->width() - 2);
}

TEST(MainWindowProjectUi, HeaderClickCollapsesAndExpandsItsSection) {
  auto w = ShowMainWindow();
  // The click goes to the label lying on the header, not to the header itself, so the text must
  // react as well.
  QTest::mouseClick(w->pnlHeaderSetting->findChild<QLabel*>(QStringLiteral("lblHeaderSetting")), Qt::LeftButton);
  EXPECT_FALSE(OwnVisible(w->pnlContentSetting));
  EXPECT_FALSE(OwnVisible(w->SectionSetting.CollapseImage));
  EXPECT_TRUE(OwnVisible(w->SectionSetting.ExpandImage));
  EXPECT_TRUE(OwnVisible(w->pnlContentFeatures));  // the others stay

  // The expand image is in sight only while the section is closed, so this click relies on the
  // collapse above.
  QTest::mouseClick(w->SectionSetting.ExpandImage, Qt::LeftButton);
  EXPECT_TRUE(OwnVisible(w->pnlContentSetting));
  EXPECT_TRUE(OwnVisible(w->SectionSetting.CollapseImage));
  EXPECT_FALSE(OwnVisible(w->SectionSetting.ExpandImage));
}

TEST(MainWindowProjectUi, SplitterRefusesABottomPanelOf90PixelsOrLess) {
  TfrmMain w;
  // The limit lies between 90 and 91: a height of exactly 90 is refused and 91 is the smallest
  // accepted.
  for (const auto& [size, accepted] : {std::pair{0, false}, std::pair{90, false}, std::pair{91, true}, std::pair{216, true}}) {
    // Starts with the opposite of the expected answer, so a handler that leaves the argument alone
    // fails in every case.
    bool accept = !accepted;
    w.Splitter1CanResize(size, accept);
    EXPECT_EQ(accept, accepted) << size;
  }
}

TEST(MainWindowProjectUi, DraggingTheSplitterStopsAbove90Pixels) {
  auto w = ShowMainWindow();
  const int before = w->pnlBottom->height();
  // The panel must start higher than 150, or the last drag would not make it smaller.
  ASSERT_GT(before, 150);
  // Handle 1 lies between the first and the second widget; Qt keeps handle 0 hidden.
  QSplitterHandle* handle = w->Splitter1->handle(1);
  const QPoint grip(handle->width() / 2, handle->height() / 2);
  const auto drag = [&](int bottomHeight) {
    // The handle's top edge for a bottom panel of that height.
    const int handleTop = w->Splitter1->height() - bottomHeight - w->Splitter1->handleWidth();
    // Adding the grip's offset puts the pointer where it would be if it still held the handle at
    // the pressed point. For a splitter 700 high with a handle of 5, a panel of 150 gives a handle
    // top of 545.
    const QPoint global = w->Splitter1->mapToGlobal(QPoint(grip.x(), handleTop + grip.y()));
    // A move has no button of its own, so the first button argument is NoButton. The second says
    // that the left one is held, without which the handle ignores the move.
    QMouseEvent move(QEvent::MouseMove, handle->mapFromGlobal(global), global, Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(handle, &move);
  };
  const QPoint pressGlobal = handle->mapToGlobal(grip);
  QMouseEvent press(QEvent::MouseButtonPress, grip, pressGlobal, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  // The press has to come first, because the handle remembers from it where it was gripped and
  // measures the later moves against that.
  QCoreApplication::sendEvent(handle, &press);

  drag(60);
  // A refused height leaves the panel as it was; it is not pulled to the nearest allowed size.
  EXPECT_EQ(w->pnlBottom->height(), before);
  drag(90);
  EXPECT_EQ(w->pnlBottom->height(), before);
  drag(150);
  // The same press still works after two refused moves, so a refusal does not end the drag.
  EXPECT_EQ(w->pnlBottom->height(), 150);

  QMouseEvent release(QEvent::MouseButtonRelease, grip, pressGlobal, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(handle, &release);
}

// Takes the place of the real preview: a test says whether a page is loaded and counts the reload
// requests. It relies on the window calling both methods through their virtual declarations.
class CountingMain : public TfrmMain {
 public:
  bool loaded = false;
  int reloads = 0;
  bool PreviewLoaded() const override { return loaded; }
  void ReloadPreview() override { ++reloads; }
};

TEST(MainWindowProjectUi, ResizingReloadsThePreviewOnlyWhenAPageIsLoaded) {
  auto w = ShowMainWindow<CountingMain>();
  w->resize(1000, 700);
  QCoreApplication::processEvents();
  ASSERT_NE(w->PreviewResizeTimer, nullptr);
  // The reload hangs on this timer, so the count means something only once it has stopped. The ten
  // seconds are an upper limit, not a fixed wait.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !w->PreviewResizeTimer->isActive(); }, 10000));
  EXPECT_EQ(w->reloads, 0);

  w->loaded = true;
  // A size other than the present one is needed, since resizing to the same size sends no resize
  // event.
  w->resize(1010, 710);
  QCoreApplication::processEvents();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !w->PreviewResizeTimer->isActive(); }, 10000));
  EXPECT_EQ(w->reloads, 1);
}

TEST(MainWindowProjectUi, ADragOfManyResizesReloadsThePreviewOnce) {
  auto w = ShowMainWindow<CountingMain>();
  w->loaded = true;
  ASSERT_NE(w->PreviewResizeTimer, nullptr);
  // Long enough that the drag below cannot outlast it; it is cut short afterwards.
  w->PreviewResizeTimer->setInterval(600000);
  // Shrinks the window from 1014 by 731 to 904 by 676 in twelve steps. Handling events after each
  // step delivers every resize by itself, as in a real drag.
  for (int step = 1; step <= 12; ++step) {
    w->resize(1024 - step * 10, 736 - step * 5);
    QCoreApplication::processEvents();
  }
  EXPECT_EQ(w->reloads, 0);
  // Still running after the last step, so the reload is put off and not lost.
  EXPECT_TRUE(w->PreviewResizeTimer->isActive());
  // Starting the timer again with 0 replaces the long interval and lets it fire at the next turn
  // of the event loop.
  w->PreviewResizeTimer->start(0);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !w->PreviewResizeTimer->isActive(); }, 10000));
  QCoreApplication::processEvents();
  EXPECT_EQ(w->reloads, 1);
}

// At the window's design size every control of every editor page is in
// sight, none cut off at the bottom panel's edge, with nothing to scroll.
TEST(MainWindowProjectUi, EditorPagesShowEveryControlAtTheDesignSize) {
  auto w = ShowMainWindow();
  // The window asks for Arial; tests draw it with its metric twin, whatever
  // other fonts the machine has.
  ASSERT_EQ(QFontInfo(w->font()).family(), QStringLiteral("Liberation Sans"))
      << "the Liberation fonts are missing: run scripts/deps.sh";
  w->EnableProjectUI();
  for (QWidget* page : {w->tabMap, w->tabLand, w->tabCustomMapOptions, w->tabMoreMapOptions}) {
    SCOPED_TRACE(page->objectName().toStdString());
    // No regions were loaded, so some of these pages would stay hidden; each is shown by force to
    // measure it.
    TfrmMain::ShowTab(page, true);
    w->ShowEditorPage(page);
    // Sizes and positions are final only after the layout has run for the page just shown.
    QCoreApplication::processEvents();
    auto* scroll = page->findChild<QScrollArea*>();
    ASSERT_NE(scroll, nullptr);
    // A scroll bar with a maximum of 0 has nowhere to go, which means that the content fits.
    EXPECT_EQ(scroll->verticalScrollBar()->maximum(), 0);
    EXPECT_EQ(scroll->horizontalScrollBar()->maximum(), 0);
    const QRect sight = scroll->viewport()->rect();
    int controls = 0;
    for (QWidget* control : scroll->widget()->findChildren<QWidget*>()) {
      // Visibility is asked relative to the page, so controls hidden by design are left out. Group
      // boxes are only frames around the controls to be checked, and unnamed widgets are mostly
      // inner parts of others.
      if (!control->isVisibleTo(page) || control->inherits("QGroupBox") || control->objectName().isEmpty()) continue;
      ++controls;
      // The position is converted to the viewport's coordinates, the same ones the visible
      // rectangle uses, however deeply the control is nested.
      const QRect at(control->mapTo(scroll->viewport(), QPoint(0, 0)), control->size());
      EXPECT_TRUE(sight.contains(at)) << control->objectName().toStdString() << " at " << at.x() << "," << at.y()
                                      << " " << at.width() << "x" << at.height() << " in " << sight.width() << "x"
                                      << sight.height();
    }
    // Guards against a loop that skipped nearly everything and so had nothing to fail on.
    EXPECT_GT(controls, 3);
    // With OLVANTA_PAGES_SCREENSHOT naming a folder, each page is drawn there.
    const QString folder = qEnvironmentVariable("OLVANTA_PAGES_SCREENSHOT");
    if (!folder.isEmpty()) {
      EXPECT_TRUE(w->pnlBottom->grab().save(folder + QLatin1Char('/') + page->objectName() + QStringLiteral(".png")));
    }
  }
}

TEST(MainWindowProjectUi, EveryMenuItemAndToolButtonIsWired) {
  TfrmMain w;
  // Disconnecting reports whether anything was connected.
  for (QAction* item : w.findChildren<QAction*>()) {
    // Separators do nothing, and an item with a submenu only opens it, so neither needs a handler.
    if (item->isSeparator() || item->menu() || item->objectName().isEmpty()) continue;
    // With no receiver given, this cuts all connections of the signal and returns false if there
    // were none. The window cannot be used for anything else afterwards, which is why the test
    // builds its own.
    EXPECT_TRUE(QObject::disconnect(item, &QAction::triggered, nullptr, nullptr)) << item->objectName().toStdString();
  }
  for (QToolButton* button : w.tbrMain->findChildren<QToolButton*>()) {
    if (button->objectName().isEmpty() || button->objectName().startsWith(QLatin1String("qt_"))) continue;
    EXPECT_TRUE(QObject::disconnect(button, &QAbstractButton::clicked, nullptr, nullptr)) << button->objectName().toStdString();
  }
}

TEST(MainWindowProjectUi, ComponentNamesAreUnique) {
  TfrmMain w;
  QHash<QString, int> seen;
  for (QObject* child : w.findChildren<QObject*>()) {
    const QString name = child->objectName();
    // Qt's own parts: "qt_" names and the scroll buttons of tab bars.
    if (name.isEmpty() || name.startsWith(QLatin1String("qt_")) || qobject_cast<QTabBar*>(child->parent())) continue;
    // A name not met before enters the table as 0, so after the increment the value is the number
    // of objects with that name.
    ++seen[name];
  }
  for (auto it = seen.cbegin(); it != seen.cend(); ++it) EXPECT_EQ(it.value(), 1) << it.key().toStdString();
  // Unique names alone would also pass if a component were missing or had lost its name, so a few
  // are asked for directly.
  for (const char* name : {"tbNew", "pmRecent", "pmSave", "N81", "N101", "Empty1", "WebBrowser", "Splitter1",
                           "JvGradientHeaderPanel4", "edHtmlKeyword12", "pnlContainerLongLatImport", "PopupMenuImport"})
    EXPECT_TRUE(seen.contains(QLatin1String(name))) << name;
}

}  // namespace
