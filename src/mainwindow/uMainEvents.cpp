// Wiring of every menu item, button and control to its handler. Clicks come
// from the controls' own signals; leaving a control (exit), key presses and
// clicks on controls without a click signal come through the event filter.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>

#include "mainwindow/uMain.h"
#include "platform/ui/ColorPickerButton.h"
#include "platform/ui/OfficeColorPanel.h"

// Ties the window's controls to member handlers by two routes. Where Qt has a fitting signal, a
// small lambda calls the handler; where it has none, the handler is stored in widgetEvents_ under
// its widget and eventFilter runs it when the event arrives. Either way the handler gets the
// control itself as its sender, which lets many controls share one handler. ConnectHandlers runs
// the three groups of registrations, and the controls and lists of recent items must exist by
// then, because their pointers are read on the spot.
void TfrmMain::OnClick(QAction* item, THandler handler) {
  connect(item, &QAction::triggered, this, [this, item, handler] { (this->*handler)(item); });
}

// Uses clicked, which setChecked does not emit, so code may show a button as pressed without
// running its handler. The signal's checked flag is dropped; a handler that needs it has to ask
// the button.
void TfrmMain::OnClick(QAbstractButton* button, THandler handler) {
  connect(button, &QAbstractButton::clicked, this, [this, button, handler] { (this->*handler)(button); });
}

// The lookup creates an empty record for a new widget and otherwise fills one slot of the existing
// one, so click, exit and key handlers can be registered in any order. A second click handler for
// the same widget replaces the first. Installing the same filter again does not make events arrive
// twice.
void TfrmMain::OnMouseClick(QWidget* widget, THandler handler) {
  widgetEvents_[widget].click = handler;
  widget->installEventFilter(this);
}

// The handler runs from the widget's FocusOut event, so it is called on leaving even when nothing
// was edited.
void TfrmMain::OnExit(QWidget* widget, THandler handler) {
  widgetEvents_[widget].exit = handler;
  widget->installEventFilter(this);
}

// The handler receives the typed character as a variable it may change; setting it to null keeps
// the key from the widget.
void TfrmMain::OnKeyPress(QWidget* widget, TKeyHandler handler) {
  widgetEvents_[widget].keyPress = handler;
  widget->installEventFilter(this);
}

// Runs before the watched widget sees the event. Returning true swallows the event, which happens
// here only for a dropped key; otherwise the base class decides and the widget goes on to handle
// the event after our handler has run.
bool TfrmMain::eventFilter(QObject* watched, QEvent* event) {
  // Comes before the lookup because pcMain is watched without a record in widgetEvents_; after the
  // lookup its resize would be lost in the early return.
  if (watched == pcMain && event->type() == QEvent::Resize) pcMainResize(pcMain);
  const auto it = widgetEvents_.constFind(watched);
  if (it == widgetEvents_.constEnd()) return QMainWindow::eventFilter(watched, event);
  // A copy, so the handlers in use stay valid even if the one being run registers another widget
  // and the container is rearranged.
  const TWidgetEvents handlers = it.value();
  switch (event->type()) {
    case QEvent::MouseButtonRelease: {
      auto* mouse = static_cast<QMouseEvent*>(event);
      auto* widget = static_cast<QWidget*>(watched);
      // Counts as a click only when the left button is released inside the widget. Pressing on it,
      // dragging away and letting go there does nothing. The position is relative to the widget,
      // as rect() is.
      if (handlers.click && mouse->button() == Qt::LeftButton && widget->rect().contains(mouse->position().toPoint()))
        (this->*handlers.click)(watched);
      break;
    }
    case QEvent::FocusOut: {
      // Leaving for another control of the window; not the window losing focus.
      const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
      // Switching to another program or opening a context menu also takes the focus away. Without
      // these two tests the exit handler would run although the user is still in the middle of the
      // field.
      if (handlers.exit && reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
        (this->*handlers.exit)(watched);
      break;
    }
    case QEvent::KeyPress: {
      const QString text = static_cast<QKeyEvent*>(event)->text();
      // Arrow, Shift and function keys carry no text and go straight to the widget. Backspace and
      // Enter do carry a control character, so key handlers see them and must let them through if
      // they are to work.
      if (!handlers.keyPress || text.isEmpty()) break;
      QChar key = text.at(0);
      (this->*handlers.keyPress)(watched, key);
      // Only null is acted on. The event keeps its own text, so a handler that puts another
      // character in key does not change what the widget receives.
      if (key.isNull()) return true;  // the handler dropped the key
      break;
    }
    default:
      break;
  }
  return QMainWindow::eventFilter(watched, event);
}

// To be called once per window. The signal connections are made to lambdas, which Qt cannot
// recognise as duplicates, so a second call would make every click handler connected here run
// twice.
void TfrmMain::ConnectHandlers() {
  ConnectMenuHandlers();
  ConnectPanelHandlers();
  ConnectPageHandlers();
}

void TfrmMain::ConnectMenuHandlers() {
  OnClick(miNew, &TfrmMain::miNewClick);
  OnClick(miOpen, &TfrmMain::tbOpenClick);
  // Both lists of recent projects share one handler, which tells the entries apart by the item
  // passed to it. Items added to the lists later would not be connected.
  for (QAction* item : RecentMenuItems) OnClick(item, &TfrmMain::N81Click);
  for (QAction* item : RecentPopupItems) OnClick(item, &TfrmMain::N81Click);
  OnClick(miOM, &TfrmMain::miOMClick);
  OnClick(miSave, &TfrmMain::tbSaveClick);
  OnClick(miSaveAs, &TfrmMain::miSaveAsClick);
  OnClick(miClose, &TfrmMain::miCloseClick);
  OnClick(miPublish, &TfrmMain::tbPublishClick);
  OnClick(miExportToJpg, &TfrmMain::btExportMapToJpegClick);
  OnClick(miWizard, &TfrmMain::miWizardClick);
  OnClick(miFileUpdateMap, &TfrmMain::miFileUpdateMapClick);
  OnClick(miInstall, &TfrmMain::miInstallClick);
  OnClick(miExit, &TfrmMain::miExitClick);

  OnClick(miEditMapOptions, &TfrmMain::miEditMapOptionsClick);
  OnClick(miEditLand, &TfrmMain::miEditLandClick);
  OnClick(miEditMoreMapOptions, &TfrmMain::miEditMoreMapOptionsClick);
  OnClick(miEditMapColorSettings, &TfrmMain::bbMapColorSettingClick);
  OnClick(miEditHeatMapOptions, &TfrmMain::tbHeatMapClick);
  OnClick(miEditGroupHighlight, &TfrmMain::bbLandEditClick);
  OnClick(miEditCategory, &TfrmMain::tbCategoryLegendClick);
  OnClick(miEditHtmlSettings, &TfrmMain::miEditHtmlSettingsClick);

  // These twelve items run the same handler as the buttons of the side panel, so the sender is all
  // that distinguishes them. A new item needs its case in btAdvancedFunctionClick as well.
  for (QAction* item : {miEditPoints, miEditLines, miEditCurves, miEditTexts, miEditLogos, miEditLegends, miEditPaths,
                        miEditRegionsRect, miEditRegionsCircle, miEditRegionsPoly, miEditStartupZoom, miEditMapCity})
    OnClick(item, &TfrmMain::btAdvancedFunctionClick);

  // Shares its handler with the group highlight entries, just as the heat map import below shares
  // that of the heat map options.
  OnClick(miImportRegionSetting, &TfrmMain::bbLandEditClick);
  OnClick(miImportHeatMap, &TfrmMain::tbHeatMapClick);
  OnClick(miEditPointsImport, &TfrmMain::miPlacemarkImportClick);
  OnClick(miEditLinesImport, &TfrmMain::miLineImportClick);
  OnClick(miEditCurvesImport, &TfrmMain::miCurveImportClick);
  OnClick(miEditLabelsImport, &TfrmMain::miLabelImportClick);

  OnClick(miAutoRefresh, &TfrmMain::miAutoRefreshClick);
  OnClick(miRefresh, &TfrmMain::tbRefreshClick);
  OnClick(miPreview, &TfrmMain::tbPreviewClick);

  OnClick(miOptionsPreference, &TfrmMain::miOptionsPreferenceClick);
  OnClick(miFTPSet, &TfrmMain::miFTPSetClick);
  OnClick(miEditTooltipSettings, &TfrmMain::bbStandardTooltipSettingClick);

  OnClick(miUserGuide, &TfrmMain::miUserGuideClick);
  OnClick(miSupport, &TfrmMain::miSupportClick);
  // HelpAdClick compares its sender with miForum and ignores anything else, so it depends on the
  // item being passed on.
  OnClick(miForum, &TfrmMain::HelpAdClick);
  OnClick(miTemplatesGallery, &TfrmMain::miTemplatesGalleryClick);
  OnClick(miAbout, &TfrmMain::miAboutClick);

  // A second set of items for commands already connected above; keep both sets on the same
  // handlers.
  OnClick(miPlacemarkImport, &TfrmMain::miPlacemarkImportClick);
  OnClick(miLineImport, &TfrmMain::miLineImportClick);
  OnClick(miCurveImport, &TfrmMain::miCurveImportClick);
  OnClick(miLabelImport, &TfrmMain::miLabelImportClick);
  OnClick(Save1, &TfrmMain::tbSaveClick);
  OnClick(SaveAs1, &TfrmMain::miSaveAsClick);

  OnClick(tbNew, &TfrmMain::miNewClick);
  OnClick(tbOpen, &TfrmMain::tbOpenClick);
  OnClick(tbSave, &TfrmMain::tbSaveClick);
  OnClick(tbSaveAs, &TfrmMain::btnSaveAs);
  OnClick(tbClose, &TfrmMain::miCloseClick);
  OnClick(tbRefresh, &TfrmMain::tbRefreshClick);
  OnClick(tbPreview, &TfrmMain::tbPreviewClick);
  OnClick(tbPublish, &TfrmMain::tbPublishClick);
  OnClick(tbAdvancedFunction, &TfrmMain::btAdvancedFunctionClick);
  OnClick(tbHeatMap, &TfrmMain::tbHeatMapClick);
  OnClick(tbGroupHighlight, &TfrmMain::bbLandEditClick);
  OnClick(tbCategoryLegend, &TfrmMain::tbCategoryLegendClick);
  OnClick(tbImport, &TfrmMain::tbImportClick);
  OnClick(tbExportMapToJpeg, &TfrmMain::tbExportMapToJpegClick);
  OnClick(tbAbout, &TfrmMain::miAboutClick);
}

void TfrmMain::ConnectPanelHandlers() {
  const std::pair<TPanelSection*, THandler> sections[] = {
      {&SectionAdvancedFunction, &TfrmMain::pnlHeaderAdvancedFunctionClick},
      {&SectionCustomRegion, &TfrmMain::pnlHeaderCustomRegionClick},
      {&SectionLongLatImport, &TfrmMain::pnlHeaderLongLatImportClick},
      {&SectionSetting, &TfrmMain::pnlHeaderSettingClick},
      {&SectionFeatures, &TfrmMain::pnlHeaderFeaturesClick},
      {&SectionLayout, &TfrmMain::pnlHeaderLayoutClick},
  };
  // A header is made of five widgets and the click goes to the one under the pointer, so all five
  // are registered, 30 in total for the six sections. The sender is therefore the part that was
  // hit, not the section, which is why each section has its own handler. The casts give the braced
  // list a single element type.
  for (const auto& [section, handler] : sections)
    for (QWidget* part : {static_cast<QWidget*>(section->Header), static_cast<QWidget*>(section->Gradient),
                          static_cast<QWidget*>(section->Title), static_cast<QWidget*>(section->CollapseImage),
                          static_cast<QWidget*>(section->ExpandImage)})
      OnMouseClick(part, handler);

  for (QPushButton* button : {bbMapPoints, bbMapLines, bbMapCurves, bbMapLabel, bbMapLogo, bbMapLegend, bbMapCity,
                              bbMapPaths, bbStartupZoom, bbMapRegionRect, bbMapRegionCircle, bbMapRegionPoly,
                              btAdvancedFunction})
    OnClick(button, &TfrmMain::btAdvancedFunctionClick);
  OnClick(bbImportDataFile, &TfrmMain::bbImportDataFileClick);
  OnClick(bbStandardTooltipSetting, &TfrmMain::bbStandardTooltipSettingClick);
  OnClick(bbFtpSetting, &TfrmMain::miFTPSetClick);
  OnClick(bbPreference, &TfrmMain::miOptionsPreferenceClick);
  OnClick(bbMapColorSetting, &TfrmMain::bbMapColorSettingClick);

  for (QToolButton* button : {btnLayoutLeft, btnLayoutRight, btnLayoutCenter, btnLayoutFull, btnToolbarLayoutFull,
                              btnToolbarLayoutRight, btnToolbarLayoutLeft, btnToolbarLayoutCenter})
    OnClick(button, &TfrmMain::LayoutClick);

  // Each switch is a pair of buttons connected by click rather than by toggled.
  // LoadCategoryLegend, for example, checks one of its pair while a project is loaded; with
  // toggled that alone could write the legend back and reload the preview.
  OnClick(sbZoomOn, &TfrmMain::sbZoomOnClick);
  OnClick(sbZoomOff, &TfrmMain::sbZoomOffClick);
  OnClick(sbHeatMapOn, &TfrmMain::sbHeatMapOnClick);
  OnClick(sbHeatMapOff, &TfrmMain::sbHeatMapOffClick);
  OnClick(sbGroupHighlightOn, &TfrmMain::sbGroupHighlightOnClick);
  OnClick(sbGroupHighlightOff, &TfrmMain::sbGroupHighlightOffClick);
  OnClick(sbLandFadeOutOn, &TfrmMain::sbLandFadeOutOnClick);
  OnClick(sbLandFadeOutOff, &TfrmMain::sbLandFadeOutOffClick);
  OnClick(sbCustomRegionFadeOutOn, &TfrmMain::sbCustomRegionFadeOutOnClick);
  OnClick(sbCustomRegionFadeOutOff, &TfrmMain::sbCustomRegionFadeOutOffClick);
  OnClick(sbClickToZoomOn, &TfrmMain::sbClickToZoomOnClick);
  OnClick(sbClickToZoomOff, &TfrmMain::sbClickToZoomOffClick);
  OnClick(sbCategoryLegendOn, &TfrmMain::sbCategoryLegendOnClick);
  OnClick(sbCategoryLegendOff, &TfrmMain::sbCategoryLegendOffClick);
  OnClick(sbZoomSetting, &TfrmMain::sbZoomSettingClick);
  OnClick(sbHeatMapSetting, &TfrmMain::tbHeatMapClick);
  OnClick(sbGroupHighlightSetting, &TfrmMain::bbLandEditClick);
  OnClick(sbCategoryLegendSetting, &TfrmMain::tbCategoryLegendClick);

  OnClick(btExportMapToJpeg, &TfrmMain::btExportMapToJpegClick);
  // currentChanged also comes when code changes the page, so both page handlers run then too.
  connect(pcMain, &QTabWidget::currentChanged, this, [this] { pcMainChange(pcMain); });
  connect(pcEditor, &QTabWidget::currentChanged, this, [this] { pcEditorChange(pcEditor); });
  // Needed for the resize test at the top of eventFilter; no other registration here puts the
  // filter on pcMain.
  pcMain->installEventFilter(this);
}

void TfrmMain::ConnectPageHandlers() {
  // Edits: a change of the text, typed or set, runs the change handler.
  const auto onChange = [this](QLineEdit* edit, THandler handler) {
    // Setting the text it already has emits nothing. A different one does: when the colour dialog
    // changes the opacity, its setText on edBgAlpha runs edBgAlphaChange.
    connect(edit, &QLineEdit::textChanged, this, [this, edit, handler] { (this->*handler)(edit); });
  };
  // Check boxes and radio buttons run their click handler when checked by the
  // user or by code; radio buttons only when they become checked.
  const auto onToggle = [this](QAbstractButton* button, THandler handler, bool onlyOn) {
    connect(button, &QAbstractButton::toggled, this, [this, button, handler, onlyOn](bool on) {
      // When a choice moves from lblNC to lblAC both buttons emit toggled. The one going off is
      // skipped, so only lblACClick runs.
      if (on || !onlyOn) (this->*handler)(button);
    });
  };
  // Combo boxes: only the user's choice runs the change handler.
  const auto onChoice = [this](QComboBox* combo, THandler handler) {
    // activated also comes when the user picks the entry already shown, but not from
    // setCurrentIndex, so stored values can be shown without running the handler.
    connect(combo, &QComboBox::activated, this, [this, combo, handler] { (this->*handler)(combo); });
  };

  // Region page.
  OnClick(bbLandEdit, &TfrmMain::bbLandEditClick);
  // Keys reach the combo box itself, which has the focus and hands the
  // typing on to its edit.
  OnKeyPress(cbLandFilter, &TfrmMain::cbLandFilterKeyPress);
  OnClick(spRegionSearch, &TfrmMain::spRegionSearchClick);
  // The panel follows the list's current region however it moved: mouse,
  // arrow and page keys, type-ahead, the search, code.
  connect(ListBoxLand, &QListWidget::currentItemChanged, this,
          [this](QListWidgetItem* current) { LandListCurrentChanged(current); });
  // Clicking the item that is already current does not emit currentItemChanged. This brings the
  // panel back to that region if it shows another one; if shownLandId_ already matches, nothing is
  // done twice.
  connect(ListBoxLand, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
    const TLandInfo* info = LandInfoOf(item);
    if (info && info->Id != shownLandId_) ListBoxLandClick(ListBoxLand);
  });
  onChange(edRegionName, &TfrmMain::edRegionNameChange);
  onChange(edRegionUrl, &TfrmMain::edRegionNameChange);
  OnExit(edRegionName, &TfrmMain::edRegionNameExit);
  OnExit(edRegionUrl, &TfrmMain::edRegionUrlExit);
  OnKeyPress(edRegionName, &TfrmMain::edRegionNameKeyPress);
  OnKeyPress(edRegionUrl, &TfrmMain::edRegionNameKeyPress);
  // A line edit has no click signal, hence the filter. This widget uses all three slots of its
  // record.
  OnMouseClick(edRegionName, &TfrmMain::edRegionNameClick);
  OnClick(sbMouseOverTextEditor, &TfrmMain::sbMouseOverTextEditorClick);
  OnClick(bbEditLandLink, &TfrmMain::bbEditLandLinkClick);
  OnClick(bbDeleteLandLink, &TfrmMain::bbDeleteLandLinkClick);
  onToggle(lblNC, &TfrmMain::lblNCClick, true);
  onToggle(lblAC, &TfrmMain::lblACClick, true);
  connect(JvOfficeColorPanel1, &TOfficeColorPanel::ColorChange, this,
          [this] { JvOfficeColorPanel1ColorChange(JvOfficeColorPanel1); });
  OnMouseClick(pnlColor, &TfrmMain::pnlColorClick);
  OnMouseClick(pnlColorOver, &TfrmMain::pnlColorOverClick);
  OnClick(bbApplyGroupColor, &TfrmMain::bbApplyGroupColorClick);
  OnClick(bbApplyAllColor, &TfrmMain::bbApplyAllColorClick);
  onChange(edDataSet, &TfrmMain::edDataSetChange);
  OnExit(edDataSet, &TfrmMain::edDataSetExit);
  OnKeyPress(edDataSet, &TfrmMain::edDataSetKeyPress);
  onChange(edLandGroup, &TfrmMain::edLandGroupChange);
  OnExit(edLandGroup, &TfrmMain::edLandGroupExit);
  OnKeyPress(edLandGroup, &TfrmMain::edLandGroupKeyPress);
  OnClick(sbLandGroupHint, &TfrmMain::sbLandGroupHintClick);
  OnClick(generalNormalColor, &TfrmMain::generalNormalColorClick);
  OnClick(generalHighLightColor, &TfrmMain::generalHighLightColorClick);
  OnClick(generalMapBorderColor, &TfrmMain::generalMapBorderColorClick);
  OnClick(sbGeneralNormalColor, &TfrmMain::sbGeneralNormalColorClick);
  OnClick(sbGeneralHighLightColor, &TfrmMain::sbGeneralHighLightColorClick);
  OnClick(sbGeneralMapBorderColor, &TfrmMain::sbGeneralMapBorderColorClick);

  // Map options page.
  onChange(edTitle, &TfrmMain::edTitleChange);
  OnExit(edTitle, &TfrmMain::edTitleExit);
  OnKeyPress(edTitle, &TfrmMain::edTitleKeyPress);
  OnClick(bbMapTitleFont, &TfrmMain::bbMapTitleFontClick);
  OnClick(bbMapTitleColor, &TfrmMain::bbMapTitleColorClick);
  for (QToolButton* button : {sbTitleAlignLeft, sbTitleAlignCenter, sbTitleAlignRight, sbTitleAlignTop,
                              sbTitleAlignMiddle, sbTitleAlignBottom})
    OnClick(button, &TfrmMain::UpdateTitleAlign);
  OnClick(cpbBgColor, &TfrmMain::cpbBgColorClick);
  connect(cpbBgColor, &TColorPickerButton::Change, this, [this] { cpbBgColorChange(cpbBgColor); });
  onChange(edBgAlpha, &TfrmMain::edBgAlphaChange);
  OnClick(bbMapBgImage, &TfrmMain::bbMapBgImageClick);
  OnClick(bbMapBgImageDelete, &TfrmMain::bbMapBgImageDeleteClick);
  onChange(edBgImage, &TfrmMain::edBgImageChange);
  OnExit(edBgImage, &TfrmMain::edBgImageExit);
  // Shares the key handler of the title, so a change to edTitleKeyPress affects this field too.
  OnKeyPress(edBgImage, &TfrmMain::edTitleKeyPress);
  onToggle(cbShowToolTip, &TfrmMain::cbShowToolTipClick, false);
  OnClick(bbPublishOriginalSize, &TfrmMain::bbPublishOriginalSizeClick);
  OnClick(bbPublishFullSize, &TfrmMain::bbPublishFullSizeClick);
  // The size fields have no change handler: typing 800 does not run one for 8 and 80, and a size
  // set by code runs nothing here.
  OnExit(edPublishWidth, &TfrmMain::edPublishWidthExit);
  OnExit(edPublishHeight, &TfrmMain::edPublishHeightExit);
  OnKeyPress(edPublishWidth, &TfrmMain::edPublishWidthKeyPress);
  OnKeyPress(edPublishHeight, &TfrmMain::edPublishHeightKeyPress);
  // This handler opens the custom map page and then calls bbCustomMapImageClick itself, so both
  // buttons follow the same path.
  OnClick(bbLoadMapImage, &TfrmMain::bbLoadMapImageClick);
  OnClick(bbLoadShapeFileMapImage, &TfrmMain::bbLoadShapeFileMapImageClick);

  // Custom map page.
  OnClick(bbCustomMapImage, &TfrmMain::bbCustomMapImageClick);
  OnClick(bbCustomShapefileMapImage, &TfrmMain::bbCustomShapefileMapImageClick);
  // Also called directly after a picture is placed, with the window as sender, so the handler must
  // not take its sender for this button.
  OnClick(bbCustomMapApply, &TfrmMain::bbCustomMapApplyClick);

  // Map colour and effects page.
  onToggle(rbLandEffectDropShadow, &TfrmMain::rbLandEffectDropShadowClick, true);
  onToggle(rbLandEffectGlow, &TfrmMain::rbLandEffectGlowClick, true);
  OnClick(cpbLandEffectColor, &TfrmMain::cpbLandEffectColorClick);
  OnClick(cpbBgPatternColor, &TfrmMain::cpbBgPatternColorClick);
  OnClick(sbLandEffectApply, &TfrmMain::sbLandEffectApplyClick);
  onChoice(cbBgPattern, &TfrmMain::cbBgPatternChange);
  OnClick(sbBgPatternApply, &TfrmMain::sbBgPatternApplyClick);
  onChoice(cbMapFXType, &TfrmMain::cbMapFXTypeChange);
  onChoice(cbMapFXDirection, &TfrmMain::cbMapFXDirectionChange);
  onToggle(cbMapFXEditDisable, &TfrmMain::cbMapFXEditDisableClick, false);
  OnClick(sbMapFXApply, &TfrmMain::sbMapFXApplyClick);
  OnClick(sbMapFxEditDisableHint, &TfrmMain::sbMapFxEditDisableHintClick);

  // Page settings.
  for (QLineEdit* edit : edHtmlKeyword) {
    onChange(edit, &TfrmMain::edHtmlTitleChange);
    OnExit(edit, &TfrmMain::edHtmlTitleExit);
    OnKeyPress(edit, &TfrmMain::edHtmlTitleKeyPress);
  }
  for (QLineEdit* edit : {edHtmlTitle, edHtmlBgcolor}) {
    onChange(edit, &TfrmMain::edHtmlTitleChange);
    OnExit(edit, &TfrmMain::edHtmlTitleExit);
    OnKeyPress(edit, &TfrmMain::edHtmlTitleKeyPress);
  }
  // Connected by hand because onChange takes only line edits; the handler still gets the control
  // as its sender.
  connect(edHtmlDescription, &QPlainTextEdit::textChanged, this, [this] { edHtmlTitleChange(edHtmlDescription); });
  OnExit(edHtmlDescription, &TfrmMain::edHtmlTitleExit);
  OnKeyPress(edHtmlDescription, &TfrmMain::edHtmlTitleKeyPress);
  OnMouseClick(cpHtmlBgcolor, &TfrmMain::btnHtmlBgcolorClick);
  // Connected by click, unlike cbShowToolTip, so setting its state from code does not run the
  // handler.
  OnClick(cbDefVal, &TfrmMain::cbDefValClick);
}
