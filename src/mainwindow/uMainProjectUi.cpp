// How the controls follow the project: the state without a project, the
// state once a project is open (adapted to the kind of map), the collapsible
// sections, the commands that only switch pages, and the resize rules.
#include <QAction>
#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

#include "mainwindow/uMain.h"

namespace {

// The menu test has to come before the widget test: a QMenu is itself a QWidget, and it is the
// menu's own action that greys its entry in the parent menu. A null pointer or an object of
// another kind fails all three casts, and nothing happens.
void SetEnabled(QObject* control, bool enabled) {
  if (auto* action = qobject_cast<QAction*>(control)) action->setEnabled(enabled);
  else if (auto* menu = qobject_cast<QMenu*>(control)) menu->menuAction()->setEnabled(enabled);
  else if (auto* widget = qobject_cast<QWidget*>(control)) widget->setEnabled(enabled);
}

// Gives null for a null page and for a page that is not in a tab widget, so callers test the
// result before they use it.
QTabWidget* TabsOf(const QWidget* page) {
  // A page sits in the tab widget's stack.
  QWidget* stack = page ? page->parentWidget() : nullptr;
  return stack ? qobject_cast<QTabWidget*>(stack->parentWidget()) : nullptr;
}

}  // namespace

// Shown means that the tab is visible, not that it is the current one. A page without a tab widget
// counts as not shown.
bool TfrmMain::IsTabShown(const QWidget* page) {
  const QTabWidget* tabs = TabsOf(page);
  return tabs && tabs->isTabVisible(tabs->indexOf(const_cast<QWidget*>(page)));
}

// Only the signals of the tab widget itself are held back. Its inner tab bar still tells it to
// switch, so another page does come up when the active one is hidden.
void TfrmMain::ShowTab(QWidget* page, bool shown) {
  QTabWidget* tabs = TabsOf(page);
  if (!tabs) return;
  // Hiding the active page moves to another one; that is not a change by the user.
  const QSignalBlocker block(tabs);
  tabs->setTabVisible(tabs->indexOf(page), shown);
}

// With the signal blocked, pcEditorChange does not run for a switch made by a command. A caller
// that wants DefaultPanel changed has to set it itself.
void TfrmMain::ShowEditorPage(QWidget* page) {
  const QSignalBlocker block(pcEditor);
  pcEditor->setCurrentWidget(page);
}

// pcEditor, pcMain and pnlLeft are not in the list; DisableProjectUI switches them off itself.
QList<QObject*> TfrmMain::OffWithoutProject() const {
  return {miSave, miSaveAs, miClose, miPublish, miExportToJpg, miFileUpdateMap,
          miEditMapOptions, miEditLand, miEditMoreMapOptions, miEditMapColorSettings, miEditHeatMapOptions,
          miEditGroupHighlight, miEditCategory, miEditHtmlSettings,
          miEditPoints, miEditLines, miEditCurves, miEditTexts, miEditLogos, miEditLegends, miEditPaths,
          miEditRegionsRect, miEditRegionsCircle, miEditRegionsPoly, miEditStartupZoom, miEditMapCity,
          miImportRegionSetting, miImportHeatMap, miEditPointsImport, miEditLinesImport, miEditCurvesImport,
          miEditLabelsImport, miRefresh, miPreview, miEditTooltipSettings,
          tbSave, tbSaveAs, tbClose, tbRefresh, tbPreview, tbPublish, tbAdvancedFunction, tbHeatMap,
          tbGroupHighlight, tbCategoryLegend, tbImport, tbExportMapToJpeg,
          btnToolbarLayoutFull, btnToolbarLayoutRight, btnToolbarLayoutLeft, btnToolbarLayoutCenter,
          gbGeneralMapColor, btExportMapToJpeg};
}

void TfrmMain::DisableProjectUI() {
  // Each control is disabled in its own right. In Qt, enabling the parent again does not undo
  // that, so a control from this list needs an enabling call of its own later.
  for (QObject* control : OffWithoutProject()) SetEnabled(control, false);
  pcEditor->setEnabled(false);
  pcMain->setEnabled(false);
  pnlLeft->setEnabled(false);
}

// The region list, the kind of map and HeatMap.On must be up to date before this call, since the
// steps read them. The order of the steps matters too: miEditMapColorSettings is enabled in step 1
// and disabled again in step 4 for a custom map.
void TfrmMain::EnableProjectUI() {
  // 1. The editing controls.
  for (QObject* control : std::initializer_list<QObject*>{
           tbPublish, miPublish, miExportToJpg, miClose, tbClose, miSave, miSaveAs, miRefresh, miPreview, tbSave,
           tbSaveAs, tbRefresh, tbPreview, pcEditor, pcMain, miFileUpdateMap, pnlLeft, tbAdvancedFunction,
           miEditPoints, miEditLines, miEditCurves, miEditTexts, miEditLogos, miEditLegends, miEditRegionsRect,
           miEditRegionsCircle, miEditRegionsPoly, miEditPaths, miEditStartupZoom, miEditMapCity, miEditCategory, tbImport,
           btnToolbarLayoutFull, btnToolbarLayoutRight, btnToolbarLayoutLeft, btnToolbarLayoutCenter,
           gbGeneralMapColor, btExportMapToJpeg, tbExportMapToJpeg, tbCategoryLegend, miEditMapOptions,
           miEditHtmlSettings, miEditTooltipSettings, miEditMapColorSettings})
    SetEnabled(control, true);

  // 2. and 3. The region-dependent controls: first as for a map without
  // regions, then reversed when the map has regions.
  const bool regions = ListBoxLand->count() > 0;
  // An empty region list hides these two tabs and shows tabCustomMapOptions; with 12 regions it is
  // the other way round.
  ShowTab(tabLand, regions);
  ShowTab(tabMoreMapOptions, regions);
  miEditLand->setVisible(regions);
  miEditLand->setEnabled(regions);
  // These four are only greyed out here, while miEditLand and miEditHeatMapOptions also disappear.
  for (QAction* item : {miEditMoreMapOptions, miImportHeatMap, miImportRegionSetting, miEditGroupHighlight})
    item->setEnabled(regions);
  miEditHeatMapOptions->setVisible(regions);
  miEditHeatMapOptions->setEnabled(regions);
  ShowTab(tabCustomMapOptions, !regions);

  // 4. The kind of map.
  const bool custom = IsCustomMap();
  // This works on the menu's entry, because setVisible on the QMenu itself would open or close it
  // as a popup.
  miImport->menuAction()->setVisible(!custom);
  for (QWidget* control : {static_cast<QWidget*>(bbLoadMapImage), static_cast<QWidget*>(bbLoadShapeFileMapImage),
                           static_cast<QWidget*>(gbImportCustomMapImage)})
    control->setVisible(custom);
  cbShowToolTip->setVisible(!custom);
  for (QObject* control : std::initializer_list<QObject*>{
           sbHeatMapOn, sbHeatMapOff, lbHeatMapFeature, lbFadeOutMapRegion, lbClickToZoom, sbGroupHighlightOn,
           sbGroupHighlightOff, lbGroupHighlightFeature, bbMapColorSetting, miEditMapColorSettings, sbLandFadeOutOn,
           sbLandFadeOutOff, tbGroupHighlight, tbHeatMap, sbHeatMapSetting, sbGroupHighlightSetting,
           sbClickToZoomOn, sbClickToZoomOff})
    SetEnabled(control, !custom);

  // 5. The region's heat value shows only while the heat map is on.
  lbDataSet->setVisible(HeatMap.On);
  edDataSet->setVisible(HeatMap.On);
}

// --- Collapsible sections --------------------------------------------------------

void TfrmMain::ToggleSection(TPanelSection& section) {
  // isHidden looks at the section's own state. isVisible would also be false while a parent is
  // hidden, and the toggle would then try to open a section that is already open.
  const bool show = section.Content->isHidden();
  section.Content->setVisible(show);
  section.CollapseImage->setVisible(show);
  section.ExpandImage->setVisible(!show);
  // The scroll area's inner widget takes its new height here, so that the scroll range fits the
  // opened or closed section.
  sbPanelLeft->widget()->adjustSize();
}

void TfrmMain::pnlHeaderAdvancedFunctionClick(QObject*) { ToggleSection(SectionAdvancedFunction); }
void TfrmMain::pnlHeaderCustomRegionClick(QObject*) { ToggleSection(SectionCustomRegion); }
void TfrmMain::pnlHeaderLongLatImportClick(QObject*) { ToggleSection(SectionLongLatImport); }
void TfrmMain::pnlHeaderSettingClick(QObject*) { ToggleSection(SectionSetting); }
void TfrmMain::pnlHeaderFeaturesClick(QObject*) { ToggleSection(SectionFeatures); }
void TfrmMain::pnlHeaderLayoutClick(QObject*) { ToggleSection(SectionLayout); }

// --- Page switching --------------------------------------------------------------

void TfrmMain::miEditMapOptionsClick(QObject*) {
  ShowEditorPage(tabMap);
  edTitle->setFocus();
  edTitle->selectAll();
  // Set by hand because ShowEditorPage keeps pcEditorChange, which otherwise stores the page index
  // here, from running.
  DefaultPanel = 0;
}

void TfrmMain::miEditLandClick(QObject*) {
  ShowEditorPage(tabLand);
  // An empty list has no row 0 to select.
  if (ListBoxLand->count() > 0) SelectLandRow(0);
  edRegionName->setFocus();
  edRegionName->selectAll();
  DefaultPanel = 1;
}

void TfrmMain::miEditMoreMapOptionsClick(QObject*) { ShowEditorPage(tabMoreMapOptions); }

void TfrmMain::miEditHtmlSettingsClick(QObject*) {
  pcMain->setCurrentWidget(tabHTMLSettings);
  edHtmlTitle->setFocus();
  edHtmlTitle->selectAll();
}

void TfrmMain::pcEditorChange(QObject*) {
  RefreshPreviewIfPending();
  DefaultPanel = pcEditor->currentIndex();
}

void TfrmMain::pcMainChange(QObject*) { btExportMapToJpeg->setVisible(pcMain->currentWidget() == tabPreview); }

// --- Resizing --------------------------------------------------------------------

void TfrmMain::pcMainResize(QObject*) {
  // Both positions are relative to a parent, so the button must share pcMain's parent to land in
  // its top right corner. With pcMain at x 300 and 700 wide, a button 120 wide goes to 300 + 700 -
  // 120 - 2 = 878.
  btExportMapToJpeg->move(pcMain->x() + pcMain->width() - btExportMapToJpeg->width() - 2, pcMain->y() + 1);
  btExportMapToJpeg->raise();
}

// A size of 90 is refused, 91 is accepted.
void TfrmMain::Splitter1CanResize(int NewSize, bool& Accept) { Accept = NewSize > 90; }

void TfrmMain::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  TntFormResize(this);
}

void TfrmMain::TntFormResize(QObject*) {
  sbPanelLeft->viewport()->update();
  // A drag sends many resize events; the preview reloads once it has settled.
  if (!PreviewResizeTimer) {
    PreviewResizeTimer = new QTimer(this);
    PreviewResizeTimer->setObjectName(QStringLiteral("PreviewResizeTimer"));
    PreviewResizeTimer->setSingleShot(true);
    PreviewResizeTimer->setInterval(PreviewResizeDelayMs);
    // Whether a preview is loaded is asked when the timer fires, not when the resize arrives,
    // since that can change in between.
    connect(PreviewResizeTimer, &QTimer::timeout, this, [this] {
      if (PreviewLoaded()) ReloadPreview();
    });
  }
  // Starting a running timer sets it back to its full interval, so a series of resize events ends
  // in a single timeout.
  PreviewResizeTimer->start();
}
