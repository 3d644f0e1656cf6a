#pragma once
// The main window: tool bar, info bar, the left command panel, the preview, the
// editor pages at the bottom, the menus, and the program state that every
// other window reads and writes (TMainState and the settings records).
//
// The class is split over several files:
//   uMain.cpp          creation, first showing, language, closing
//   uMainMenus.cpp     main menu, popup menus, tool bar, menu look
//   uMainLayout.cpp    info bar, left panel sections, preview, splitter
//   uMainPages.cpp     the editor pages and the page settings tab
//   uMainProjectUi.cpp project state of the controls, page switching, resizing
//   uMainEvents.cpp    wiring of controls to handlers (clicks, exits, keys)
//   uMainRecent.cpp    the recent-project menus
//   uMainLoad.cpp      reading a project or template into the controls
//   uMainDialogs.cpp   colour, tooltip and zoom styles, preferences, About, Help
//   uMainExport.cpp    the map image export
//   uMainTemplates.cpp template installation and the map update
//   uMainCustomMap.cpp the custom map picture
//   uMainHandlers*.cpp handlers whose commands are still to be written
//   publish/uMainPublish.cpp  the publish and FTP settings commands

#include <QEvent>
#include <QHash>
#include <QList>
#include <QMainWindow>
#include <QPointer>

#include <array>
#include <functional>
#include <memory>

#include "core/base/Settings.h"
#include "core/base/UiSeam.h"
#include "core/document/MainState.h"
#include "core/document/TEffectSetting.h"
#include "core/document/THeatMapSetting.h"
#include "core/document/THtmlData.h"
#include "core/document/TLandData.h"
#include "core/document/TLandInfo.h"
#include "core/document/TMapCategory.h"
#include "core/document/TMapFX.h"
#include "core/document/TMapOptions.h"
#include "core/document/TStandardTooltip.h"
#include "core/document/TZoomSetting.h"
#include "core/editing/FeatureSwitches.h"
#include "core/editing/ModuleSettingsView.h"
#include "core/editing/RegionList.h"
#include "core/editing/RegionPanel.h"
#include "core/editing/SectionEditor.h"
#include "core/editing/SectionPreview.h"
#include "core/editing/SectionView.h"
#include "core/styles/MapColorThemes.h"
#include "core/localization/TLanguageInfo.h"
#include "core/page/PageCapture.h"
#include "core/templates/MapCityCatalog.h"
#include "core/templates/MapFilterCatalog.h"
#include "core/templates/RecentMapCatalog.h"
#include "core/xml/XmlDocument.h"
#include "platform/ui/PreviewBrowser.h"

class QAbstractButton;
class QAction;
class QActionGroup;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QSpinBox;
class QSplitter;
class QTabWidget;
class QTimer;
class QToolBar;
class QToolButton;
class QVBoxLayout;
class TColorPickerButton;
class TIniFile;
class TOfficeColorPanel;
class TUpDown;

// One collapsible section of the left panel.
struct TPanelSection {
  QFrame* Container = nullptr;  // header and content, aligned top
  QFrame* Header = nullptr;     // grey strip, 24 pixels high
  QFrame* Gradient = nullptr;   // gradient panel filling the header
  QLabel* Title = nullptr;
  QLabel* CollapseImage = nullptr;  // shown while the content is visible
  QLabel* ExpandImage = nullptr;    // shown while the content is hidden
  QFrame* Content = nullptr;
};

class TfrmMain : public QMainWindow, public TMainState, public ISectionView {
  Q_OBJECT

 public:
  // The start message the window posts itself when it is first shown.
  static constexpr QEvent::Type StartMessageEvent = static_cast<QEvent::Type>(QEvent::User + 170);

  explicit TfrmMain(QWidget* parent = nullptr);
  ~TfrmMain() override;

  using THandler = void (TfrmMain::*)(QObject* Sender);
  using TKeyHandler = void (TfrmMain::*)(QObject* Sender, QChar& Key);

  // --- Life cycle (uMain.cpp) -------------------------------------------------
  // Shows the window as the program starts: maximized.
  void ShowAtStart();
  void FormCreate();
  void FormShow();
  // Closing: CanClose := ConfirmSaveChanges.
  void TntFormCloseQuery(bool& CanClose);
  void FormClose();
  // True when the project may be closed: not modified, or answered Yes (and the
  // save cleared Modified) or No. Cancel gives false.
  bool ConfirmSaveChanges();
  void ApplyLocalTexts();
  void FillMapFXTypeCombo();
  void FillMapFXDirectionCombo();
  void FillBgPatternCombo();
  void LayoutInfoBar();
  // The language items of the Options menu, in catalogue order.
  QList<QAction*> LanguageItems() const;
  const TLanguageInfo* LanguageOfItem(const QAction* item) const;

  // --- Project state of the controls (uMainProjectUi.cpp) ---------------------
  void EnableProjectUI();
  // The state with no project open: design state, editing panels disabled.
  void DisableProjectUI();
  void Splitter1CanResize(int NewSize, bool& Accept);
  // The section's content shown or hidden, with its header image.
  void ToggleSection(TPanelSection& section);

  // Shows an editor page the way code does: pcEditorChange, which follows the
  // user's page changes, does not run.
  void ShowEditorPage(QWidget* page);
  // Whether a page of pcEditor or pcMain shows its tab.
  static bool IsTabShown(const QWidget* page);
  static void ShowTab(QWidget* page, bool shown);

  // Preview hooks for the embedded browser: whether it holds a page, and reload it.
  virtual bool PreviewLoaded() const;
  virtual void ReloadPreview();

  // --- Recent projects (uMainRecent.cpp) --------------------------------------
  void UpdateRecentMenu();

  // --- Reading a project or template into the controls (uMainLoad.cpp) -------
  // Nothing here marks an edit: the change handlers stay quiet while the
  // controls are filled, and EditPending is clear afterwards.
  // The project document at ProjectPath (the work copy) with its map file.
  void LoadProjectIntoEditor(const QString& ProjectPath);
  // The module settings of a project document, or with FromTemplate of a
  // template's map file, into the map-option controls and the records.
  void LoadModuleConfig(const QString& Path, bool FromTemplate);
  // Settings already read (a new project's template defaults) shown the same way.
  void ShowModuleSettings(const TModuleSettings& settings);
  void ShowMapOptionsView(const TMapOptionsView& view);
  // The records that a read of module settings starts from.
  TModuleRecords ModuleRecords() const;
  // ListBoxLand (with each region's TLandInfo) and cbLandFilter from a sorted list.
  void FillLandList(const std::vector<TRegionListItem>& regions);
  // Empties ListBoxLand (its items own their records) and cbLandFilter.
  void ClearLandList();
  // The record of a list item, of a row, and of the selected region; null for none.
  static const TLandInfo* LandInfoOf(const QListWidgetItem* item);
  const TLandInfo* LandInfoAt(int row) const;
  const TLandInfo* SelectedLandInfo() const;
  // Every region of the list, in list order: its id and the name it shows.
  std::vector<TRegionListItem> ListedRegions() const;
  // The selected region's settings into the region panel.
  void LoadLandSettings(const QString& ProjectPath);
  // Makes row `Row` of the region list current and selected and shows it in
  // the panel (also when it was current already).
  void SelectLandRow(int Row);
  // The publish size of ProjectXmlPath into the size edits and the fields.
  void ReadPublishSize();
  // The map's own size (MapWidth, MapHeight) into the size boxes of the
  // custom map page; a side that is no whole number in range leaves its box.
  void ShowCustomMapSize();
  // Long/lat import commands for a map id, or for what a map file said.
  void UpdateLongLatImport(const QString& MapId);
  void ShowLongLatImport(bool geoSupport);
  void ShowCustomLinkTarget(const QString& Target);
  // A localized message, or its English text before the first showing.
  QString LocalMessage(int index) const;
  // Restarted by every resize; when it runs out the preview reloads once.
  QTimer* PreviewResizeTimer = nullptr;
  static constexpr int PreviewResizeDelayMs = 300;

  // --- Region panel (uMainHandlersRegion.cpp, uMainRegionPanel.cpp) ---------
  // Presses the palette button of Color; none when the palette lacks it.
  void ShowColorInPalette(TOfficeColorPanel* Palette, const QColor& Color);
  // Normal and highlight colour (RRGGBB) of every region whose stored group
  // is exactly GroupNumber; saved re-indented, then the preview reloads.
  void ApplyGroupColors(int GroupNumber, const QString& NormalColor, const QString& HighlightColor);
  // One region's heat value, loading the document for it; empty when missing.
  QString ReadLandDataSet(const QString& RegionId);
  // Every region's heat value by region id, from one load of the document.
  QHash<QString, QString> ReadLandDataSets();
  // The region the panel shows, with its values as a commit of "land" writes
  // them (a heat value or group that is not a valid number is not taken);
  // false while no region is shown.
  bool ShownLand(TLandData& Land) const;
  static QColor SwatchColor(const QWidget* Swatch);
  static void SetSwatchColor(QWidget* Swatch, const QColor& Color);

 private:
  // A colour dialog preset with `Color`; the chosen colour, or invalid on Cancel.
  static QColor ChooseColor(const QColor& Color);
  void RegionShown(const QString& Id);
 public:
  // The region panel as it is without a region: empty fields, group 0,
  // blank swatches, no colour marked.
  void ClearRegionPanel();

 private:
  // The list's current item changed (by the user or by code).
  void LandListCurrentChanged(QListWidgetItem* current);
  void SetAllLandsColor(const QColor& Color, const QString& Key);
  void AfterAllLandsColor();
  void RegionKeyPress(TRegionEdit Edit, QChar& Key);
  QString shownLandId_;  // the region the panel shows; empty: none
  bool fillingLandList_ = false;
  QString acceptedDataSet_;
  QString acceptedGroup_;

 public:
  // --- Map options and feature switches (uMainHandlersMapOptions.cpp,
  //     uMainHandlersSwitches.cpp) ------------------------------------------------
  // The map effect and the zoom control back to their defaults, shown in
  // their controls without running the controls' handlers.
  void ResetMapFX();
  void ResetZoomSetting();
  // The on/off writers of the "Features" group: each loads ProjectXmlPath,
  // finds or creates its setting, saves and sets Modified.
  TDocStatus SetGroupHighlight(bool On);
  TDocStatus SetLandFadeOut(bool On);
  TDocStatus SetCustomRegionFadeOut(bool On);
  TDocStatus SetClickToZoom(bool On);
  // The heat map on or off in the record, on the region panel and in the document.
  TDocStatus SetHeatMapOn(bool On);
  // The heat map record back to its defaults, with Off pressed.
  void ResetHeatMapSetting();
  // "testmode" and "mapfx".
  TDocStatus WriteMapFXConfig(const QString& EffectType, const QString& Direction, bool EditDisable);
  // What the map options and the page data tab show, as their section writers
  // take it; ShowHtmlData fills the tab without marking an edit.
  TMapOptions ShownMapOptions() const;
  THtmlData ShownHtmlData() const;
  void ShowHtmlData(const THtmlData& Data) override;

  // --- Write-through to the project document (uMainSections.cpp) -------------
  // The handlers' side of SectionEditor(): a change marks its section ("land",
  // "module", "htmldata"; every section when none is named) pending, a commit
  // writes it.
  void MarkEditPending(const QString& Section = QString());
  TDocStatus CommitSection(const QString& Section);
  // The controls' values as the section writers take them (ISectionView).
  bool CurrentLand(TLandData& Land) const override;
  TMapOptions CurrentMapOptions() const override;
  TZoomSetting CurrentZoom() const override;
  TStandardTooltip CurrentTooltip() const override;
  THtmlData CurrentHtmlData() const override;
  bool AutoRefreshOn() const override;
  // The category legend of the open project (its command and dialog fill it).
  TMapCategory MapCategory;
  // --- Category legend (uMainCategoryLegend.cpp) -------------------------------
  // The legend of ProjectXmlPath into MapCategory and the switch pair; a
  // document that cannot be read changes nothing.
  void LoadCategoryLegend();
  // MapCategory, the whole legend and its switch, into ProjectXmlPath;
  // Modified after a successful save.
  TDocStatus WriteCategoryLegend();
  // The overlays of each category, counted into MapCategory's items.
  void CountCategoryUsage();

 private:
  void ApplyModuleSetting();
  void CommitModuleOnExit();
  void ApplyEffect(TEffectSetting Effect, const TColorPickerButton* Color, const QLineEdit* Opacity, bool Pattern);
  void ZoomSwitchClick(bool On);
  void HeatMapSwitchClick(bool On);
  void CategoryLegendSwitchClick(bool On);
  void PlainSwitchClick(TFeatureSwitch Feature, QAbstractButton* OnButton, QAbstractButton* OffButton);
  // The pair's On button as it was when a button of the pair was pressed.
  void NoteSwitchBeforeClick(QAbstractButton* OnButton);
  // Presses the button of the state the document holds (the state before the
  // click when it cannot be read) and returns that state.
  bool ShowStoredSwitch(TFeatureSwitch Feature, QAbstractButton* OnButton, QAbstractButton* OffButton);
  bool switchWasOn_ = false;

 public:
  // --- Project life cycle, preview page and page layout -----------------------
  //     (uMainHandlersProject.cpp, uMainNewProject.cpp, uMainHandlersPage.cpp)
  // The browser showing the preview page: the web view WebBrowser, unless
  // SetPreviewBrowser put another one in its place (nullptr: the web view again).
  IPreviewBrowser& PreviewBrowser() const;
  void SetPreviewBrowser(IPreviewBrowser* browser);
  // The section editor over the window's controls and browser, made on first use.
  TSectionEditor* SectionEditor();
  // The start message opens the start wizard; tests that drive the window
  // themselves switch it off before the first showing.
  bool StartWizardOnShow = true;
  // Makes Path the newest recent project and rebuilds both recent menus.
  void AddRecentProject(const QString& Path);
  // Saves the work folder into FileName (".vuv" added when missing), which
  // then becomes ProjectFileName; on failure the file, ProjectFileName,
  // Modified and the recent list stay as they were.
  bool SaveProject(const QString& FileName);
  // Opens a project file; false (the open project untouched) when it fails.
  bool OpenProject(const QString& Path);
  // A new project from a template's map file into the emptied work folder;
  // false (no project open) when the template does not load.
  bool NewProjectFromTemplateFile(const QString& TemplateFile);
  // Close without the question: the editor as it is without a project.
  void ResetEditor();
  // Every control and record that shows a project's settings back to what it
  // shows without a project: the map options, the feature switches, the
  // records of the settings dialogs, the effect and colour panels, the
  // publish and map size, the region list and panel, the info-bar labels, and
  // the page data tab with the program's page defaults (read quietly). The
  // work folder, the project paths and the enabled state stay. Close, Open
  // and New all start from here, because a load fills only what the document
  // holds. False when the page defaults could not be read.
  bool ResetProjectView();
  // Presses the two layout buttons of LayoutName (the panel one bold).
  void UpdateLayoutButtons();
  // The publish size into its edits, then the preview page rewritten and shown.
  void ApplyPublishSize();

 private:
  // Publish size into the document, the preview page rewritten, the browser
  // pointed at it again.
  void RefreshPreviewPage();
  IPreviewBrowser* webPreview_ = nullptr;
  IPreviewBrowser* previewBrowser_ = nullptr;
  std::unique_ptr<ISectionPreview> sectionPreview_;
  std::unique_ptr<TSectionEditor> sectionEditor_;

 public:
  // --- Settings dialogs and the map image (uMainDialogs.cpp, uMainExport.cpp) -
  // Rewrites the settings file's "Projects" from Preference and rebuilds the
  // recent menus.
  void SaveRecentProjects();
  // The preview page as the image export captures it: the web view's, unless
  // SetPageCapture put another in its place (nullptr: the web view's again).
  IPageCapture& PageCapture();
  void SetPageCapture(IPageCapture* capture);

 private:
  std::unique_ptr<IPageCapture> webCapture_;
  IPageCapture* pageCapture_ = nullptr;
  // The folder the last map image of this session was exported to; empty
  // until one has been.
  QString lastExportFolder_;
  // The folder of the project last chosen in File > Open in this session;
  // empty until one has been.
  QString lastOpenFolder_;

 public:
  // --- Operations still to be written (uMainHandlers*.cpp) --------------------
  void RefreshPreviewIfPending();
  void LoadHtmlData(const QString& Path);
  void UpdateUserGuideItem();

  // --- Key and exit handlers (Key set to a null character drops the key) ------
  void cbLandFilterKeyPress(QObject* Sender, QChar& Key);
  void edRegionNameKeyPress(QObject* Sender, QChar& Key);
  void edDataSetKeyPress(QObject* Sender, QChar& Key);
  void edLandGroupKeyPress(QObject* Sender, QChar& Key);
  void edTitleKeyPress(QObject* Sender, QChar& Key);
  void edHtmlTitleKeyPress(QObject* Sender, QChar& Key);
  void edPublishWidthKeyPress(QObject* Sender, QChar& Key);
  void edPublishHeightKeyPress(QObject* Sender, QChar& Key);

 public Q_SLOTS:
  // Life cycle and menus.
  void miExitClick(QObject* Sender = nullptr);
  void LanguageMenuClick(QObject* Sender = nullptr);

  // Sections of the left panel.
  void pnlHeaderAdvancedFunctionClick(QObject* Sender = nullptr);
  void pnlHeaderCustomRegionClick(QObject* Sender = nullptr);
  void pnlHeaderLongLatImportClick(QObject* Sender = nullptr);
  void pnlHeaderSettingClick(QObject* Sender = nullptr);
  void pnlHeaderFeaturesClick(QObject* Sender = nullptr);
  void pnlHeaderLayoutClick(QObject* Sender = nullptr);

  // Page switching and resizing.
  void miEditMapOptionsClick(QObject* Sender = nullptr);
  void miEditLandClick(QObject* Sender = nullptr);
  void miEditMoreMapOptionsClick(QObject* Sender = nullptr);
  void miEditHtmlSettingsClick(QObject* Sender = nullptr);
  void pcEditorChange(QObject* Sender = nullptr);
  void pcMainChange(QObject* Sender = nullptr);
  void pcMainResize(QObject* Sender = nullptr);
  void TntFormResize(QObject* Sender = nullptr);

  // Project file commands.
  void miNewClick(QObject* Sender = nullptr);
  void tbOpenClick(QObject* Sender = nullptr);
  void N81Click(QObject* Sender = nullptr);
  void miOMClick(QObject* Sender = nullptr);
  void tbSaveClick(QObject* Sender = nullptr);
  void miSaveAsClick(QObject* Sender = nullptr);
  void btnSaveAs(QObject* Sender = nullptr);
  void miCloseClick(QObject* Sender = nullptr);
  void miWizardClick(QObject* Sender = nullptr);

  // Other commands of the menus and the tool bar.
  void tbPublishClick(QObject* Sender = nullptr);
  void btExportMapToJpegClick(QObject* Sender = nullptr);
  void tbExportMapToJpegClick(QObject* Sender = nullptr);
  void miFileUpdateMapClick(QObject* Sender = nullptr);
  void miInstallClick(QObject* Sender = nullptr);
  void bbMapColorSettingClick(QObject* Sender = nullptr);
  void tbHeatMapClick(QObject* Sender = nullptr);
  void bbLandEditClick(QObject* Sender = nullptr);
  void tbCategoryLegendClick(QObject* Sender = nullptr);
  void btAdvancedFunctionClick(QObject* Sender = nullptr);
  void tbImportClick(QObject* Sender = nullptr);
  void miPlacemarkImportClick(QObject* Sender = nullptr);
  void miLineImportClick(QObject* Sender = nullptr);
  void miCurveImportClick(QObject* Sender = nullptr);
  void miLabelImportClick(QObject* Sender = nullptr);
  void bbImportDataFileClick(QObject* Sender = nullptr);
  void miAutoRefreshClick(QObject* Sender = nullptr);
  void tbRefreshClick(QObject* Sender = nullptr);
  void tbPreviewClick(QObject* Sender = nullptr);
  void miOptionsPreferenceClick(QObject* Sender = nullptr);
  void miFTPSetClick(QObject* Sender = nullptr);
  void bbStandardTooltipSettingClick(QObject* Sender = nullptr);
  void miUserGuideClick(QObject* Sender = nullptr);
  void miSupportClick(QObject* Sender = nullptr);
  void miTemplatesGalleryClick(QObject* Sender = nullptr);
  void miAboutClick(QObject* Sender = nullptr);
  void HelpAdClick(QObject* Sender = nullptr);
  void LayoutClick(QObject* Sender = nullptr);

  // Region panel.
  void ListBoxLandClick(QObject* Sender = nullptr);
  void spRegionSearchClick(QObject* Sender = nullptr);
  void edRegionNameChange(QObject* Sender = nullptr);
  void edRegionNameExit(QObject* Sender = nullptr);
  void edRegionUrlExit(QObject* Sender = nullptr);
  void edRegionNameClick(QObject* Sender = nullptr);
  void sbMouseOverTextEditorClick(QObject* Sender = nullptr);
  void bbEditLandLinkClick(QObject* Sender = nullptr);
  void bbDeleteLandLinkClick(QObject* Sender = nullptr);
  void lblNCClick(QObject* Sender = nullptr);
  void lblACClick(QObject* Sender = nullptr);
  void JvOfficeColorPanel1ColorChange(QObject* Sender = nullptr);
  void pnlColorClick(QObject* Sender = nullptr);
  void pnlColorOverClick(QObject* Sender = nullptr);
  void pnlColor1Change(QObject* Sender = nullptr);
  void pnlColorOver1Change(QObject* Sender = nullptr);
  void bbApplyGroupColorClick(QObject* Sender = nullptr);
  void bbApplyAllColorClick(QObject* Sender = nullptr);
  void edDataSetChange(QObject* Sender = nullptr);
  void edDataSetExit(QObject* Sender = nullptr);
  void edLandGroupChange(QObject* Sender = nullptr);
  void edLandGroupExit(QObject* Sender = nullptr);
  void sbLandGroupHintClick(QObject* Sender = nullptr);
  void generalNormalColorClick(QObject* Sender = nullptr);
  void generalHighLightColorClick(QObject* Sender = nullptr);
  void generalMapBorderColorClick(QObject* Sender = nullptr);
  void sbGeneralNormalColorClick(QObject* Sender = nullptr);
  void sbGeneralHighLightColorClick(QObject* Sender = nullptr);
  void sbGeneralMapBorderColorClick(QObject* Sender = nullptr);

  // Map options and feature switches.
  void edTitleChange(QObject* Sender = nullptr);
  void edTitleExit(QObject* Sender = nullptr);
  void bbMapTitleFontClick(QObject* Sender = nullptr);
  void bbMapTitleColorClick(QObject* Sender = nullptr);
  void UpdateTitleAlign(QObject* Sender = nullptr);
  void cpbBgColorClick(QObject* Sender = nullptr);
  void cpbBgColorChange(QObject* Sender = nullptr);
  void edBgAlphaChange(QObject* Sender = nullptr);
  void bbMapBgImageClick(QObject* Sender = nullptr);
  void bbMapBgImageDeleteClick(QObject* Sender = nullptr);
  void edBgImageChange(QObject* Sender = nullptr);
  void edBgImageExit(QObject* Sender = nullptr);
  void cbShowToolTipClick(QObject* Sender = nullptr);
  void rbLandEffectDropShadowClick(QObject* Sender = nullptr);
  void rbLandEffectGlowClick(QObject* Sender = nullptr);
  void cpbLandEffectColorClick(QObject* Sender = nullptr);
  void cpbBgPatternColorClick(QObject* Sender = nullptr);
  void sbLandEffectApplyClick(QObject* Sender = nullptr);
  void cbBgPatternChange(QObject* Sender = nullptr);
  void sbBgPatternApplyClick(QObject* Sender = nullptr);
  void cbMapFXTypeChange(QObject* Sender = nullptr);
  void cbMapFXDirectionChange(QObject* Sender = nullptr);
  void cbMapFXEditDisableClick(QObject* Sender = nullptr);
  void sbMapFXApplyClick(QObject* Sender = nullptr);
  void sbMapFxEditDisableHintClick(QObject* Sender = nullptr);
  void sbZoomOnClick(QObject* Sender = nullptr);
  void sbZoomOffClick(QObject* Sender = nullptr);
  void sbHeatMapOnClick(QObject* Sender = nullptr);
  void sbHeatMapOffClick(QObject* Sender = nullptr);
  void sbGroupHighlightOnClick(QObject* Sender = nullptr);
  void sbGroupHighlightOffClick(QObject* Sender = nullptr);
  void sbLandFadeOutOnClick(QObject* Sender = nullptr);
  void sbLandFadeOutOffClick(QObject* Sender = nullptr);
  void sbCustomRegionFadeOutOnClick(QObject* Sender = nullptr);
  void sbCustomRegionFadeOutOffClick(QObject* Sender = nullptr);
  void sbClickToZoomOnClick(QObject* Sender = nullptr);
  void sbClickToZoomOffClick(QObject* Sender = nullptr);
  void sbCategoryLegendOnClick(QObject* Sender = nullptr);
  void sbCategoryLegendOffClick(QObject* Sender = nullptr);
  void sbZoomSettingClick(QObject* Sender = nullptr);
  void edHtmlTitleChange(QObject* Sender = nullptr);
  void edHtmlTitleExit(QObject* Sender = nullptr);
  void btnHtmlBgcolorClick(QObject* Sender = nullptr);
  void cbDefValClick(QObject* Sender = nullptr);

  // Publish size.
  void bbPublishFullSizeClick(QObject* Sender = nullptr);
  void bbPublishOriginalSizeClick(QObject* Sender = nullptr);
  void edPublishWidthExit(QObject* Sender = nullptr);
  void edPublishHeightExit(QObject* Sender = nullptr);

  // Custom map image.
  void bbCustomMapImageClick(QObject* Sender = nullptr);
  void bbCustomShapefileMapImageClick(QObject* Sender = nullptr);
  void bbCustomMapApplyClick(QObject* Sender = nullptr);
  void bbLoadMapImageClick(QObject* Sender = nullptr);
  void bbLoadShapeFileMapImageClick(QObject* Sender = nullptr);

 public:
  // --- Custom map picture (uMainCustomMap.cpp) ----------------------------------
  // The root `src` of ProjectXmlPath, through XmlDoc; "Can't open xml file"
  // when the document does not load.
  bool WriteMapSrc(const QString& FileName);
  bool ReadCustomMapFile(QString& FileName);

  // --- State ------------------------------------------------------------------
  TXmlDocument XmlDoc;
  std::unique_ptr<TIniFile> IniFile;
  QString LanguageId = QStringLiteral("English");
  int LinkKind = 0;
  bool WizardShown = false;

  int DefaultPanel = 0;
  QString DefFtpHost;
  QString DefFtpUser;
  QString DefFtpPass;
  QString DefFtpDir;
  QString DefFtpPort = QStringLiteral("21");
  QString DefFtpTransferMode = QStringLiteral("active");
  // The six FTP defaults as one record, and back (uMainPublish.cpp).
  TFtpDefaults FtpDefaults() const;
  void SetFtpDefaults(const TFtpDefaults& Ftp);
  QString FullPathEmbedLink;
  TPreference Preference;
  TIconSelectPreference IconSelectPreference;
  TPlaceMarkDataFile PlaceMarkDataFiles;
  TLineDataFile LineDataFiles;
  TCurveDataFile CurveDataFiles;
  TLabelDataFile LabelDataFiles;
  bool ShowSecureReminder = true;

  TStandardTooltip StandardTooltip;
  TZoomSetting Zoom;
  TMapColorSetting MapColorSetting;
  TMapFX MapFX;
  THeatMapSetting HeatMap;
  TMapFilterSetting MapFilters;
  TRecentMap RecentMaps;
  TDeprecatedMapList DeprecatedMaps;
  TMapCityList MapCities;

  // Localized copies, refreshed on every language change.
  QString FilterTemplatePackage;
  QString FilterPicture;
  QString FilterProjectOpen;
  QString FilterProjectSave;
  QString FilterExportImage;
  std::array<QString, 27> LocalMessages;
  std::array<QString, 6> MapFXTypeNames;
  std::array<QString, 4> MapFXDirectionNames;
  std::array<QString, 7> BgPatternNames;

  // Dialogs, held as the requests that the seam shows.
  TFileDialogRequest OpenDialog1;         // template packages
  TFileDialogRequest OpenPictureDialog;   // pictures
  TFileDialogRequest OpenDialogProject;   // projects to open
  TFileDialogRequest SaveDialog1;         // projects to save
  TFileDialogRequest SaveDialog2;         // image export
  QFont FontDialog1Font;                  // the title font
  QColor FontcolorColor;                  // the title colour

  // --- Menus ------------------------------------------------------------------
  QMenu* miFile = nullptr;
  QAction *miNew = nullptr, *miOpen = nullptr, *miOM = nullptr, *miSave = nullptr,
          *miSaveAs = nullptr, *miClose = nullptr, *miPublish = nullptr, *miExportToJpg = nullptr,
          *miWizard = nullptr, *miFileUpdateMap = nullptr, *miInstall = nullptr, *miExit = nullptr;
  QMenu* miOpenRecent = nullptr;
  // "(Empty)" first, then the ten recent items: N11, N21 ... N102.
  std::array<QAction*, 11> RecentMenuItems{};
  QMenu* miEdit = nullptr;
  QAction *miEditMapOptions = nullptr, *miEditLand = nullptr, *miEditMoreMapOptions = nullptr,
          *miEditMapColorSettings = nullptr, *miEditHeatMapOptions = nullptr,
          *miEditGroupHighlight = nullptr, *miEditCategory = nullptr, *miEditHtmlSettings = nullptr;
  QMenu* miInsert = nullptr;
  QAction *miEditPoints = nullptr, *miEditLines = nullptr, *miEditCurves = nullptr,
          *miEditTexts = nullptr, *miEditLogos = nullptr, *miEditLegends = nullptr,
          *miEditPaths = nullptr, *miEditRegionsRect = nullptr, *miEditRegionsCircle = nullptr,
          *miEditRegionsPoly = nullptr, *miEditStartupZoom = nullptr, *miEditMapCity = nullptr;
  QMenu* miImport = nullptr;
  QAction *miImportRegionSetting = nullptr, *miImportHeatMap = nullptr;
  QMenu* miImportLongLat = nullptr;
  QAction *miEditPointsImport = nullptr, *miEditLinesImport = nullptr,
          *miEditCurvesImport = nullptr, *miEditLabelsImport = nullptr;
  QMenu* miView = nullptr;
  QAction *miAutoRefresh = nullptr, *miRefresh = nullptr, *miPreview = nullptr;
  QMenu* miOptions = nullptr;
  QAction *miOptionsPreference = nullptr, *miFTPSet = nullptr, *miEditTooltipSettings = nullptr;
  QMenu* miViewLanguage = nullptr;
  QActionGroup* LanguageGroup = nullptr;
  QMenu* miHelp = nullptr;
  QAction *miUserGuide = nullptr, *miSupport = nullptr, *miForum = nullptr,
          *miTemplatesGallery = nullptr, *miAbout = nullptr;
  QMenu* PopupMenuImport = nullptr;
  QAction *miPlacemarkImport = nullptr, *miLineImport = nullptr, *miCurveImport = nullptr,
          *miLabelImport = nullptr;
  QMenu* pmRecent = nullptr;
  // "(Empty)" first, then the ten recent items: Empty1, N12 ... N101.
  std::array<QAction*, 11> RecentPopupItems{};
  QMenu* pmSave = nullptr;
  QAction *Save1 = nullptr, *SaveAs1 = nullptr;

  // --- Tool bar ---------------------------------------------------------------
  QToolBar* tbrMain = nullptr;
  QToolButton *tbNew = nullptr, *tbOpen = nullptr, *tbSave = nullptr, *tbSaveAs = nullptr,
              *tbClose = nullptr, *tbRefresh = nullptr, *tbPreview = nullptr, *tbPublish = nullptr,
              *tbAdvancedFunction = nullptr, *tbHeatMap = nullptr, *tbGroupHighlight = nullptr,
              *tbCategoryLegend = nullptr, *tbImport = nullptr, *tbExportMapToJpeg = nullptr,
              *tbAbout = nullptr;

  // --- Info bar ---------------------------------------------------------------
  QFrame* pnlInfoBar = nullptr;
  QLabel *lblCurActLabel = nullptr, *lblCurAct = nullptr, *lblMapNameLabel = nullptr,
         *lblMapName = nullptr, *lblTotalLabel = nullptr, *lblTotal = nullptr,
         *lblLayoutLabel = nullptr;
  QFrame *bvInfoBar1 = nullptr, *bvInfoBar2 = nullptr, *bvInfoBar3 = nullptr;
  QFrame* pnlToolbarLayout = nullptr;
  QToolButton *btnToolbarLayoutFull = nullptr, *btnToolbarLayoutRight = nullptr,
              *btnToolbarLayoutLeft = nullptr, *btnToolbarLayoutCenter = nullptr;

  // --- Middle: left panel and preview -----------------------------------------
  QSplitter* Splitter1 = nullptr;
  QFrame* pnlMain = nullptr;
  QFrame* pnlLeft = nullptr;
  QScrollArea* sbPanelLeft = nullptr;
  TPanelSection SectionAdvancedFunction, SectionCustomRegion, SectionLongLatImport,
      SectionSetting, SectionFeatures, SectionLayout;
  QFrame *pnlHeaderAdvancedFunction = nullptr, *pnlHeaderCustomRegion = nullptr,
         *pnlHeaderLongLatImport = nullptr, *pnlHeaderSetting = nullptr,
         *pnlHeaderFeatures = nullptr, *pnlHeaderLayout = nullptr;
  QFrame *pnlContentAdvancedFunction = nullptr, *pnlContentCustomRegion = nullptr,
         *pnlContentLongLatImport = nullptr, *pnlContentSetting = nullptr,
         *pnlContentFeatures = nullptr, *pnlContentLayout = nullptr;
  QFrame* pnlContainerLongLatImport = nullptr;
  QPushButton *bbMapPoints = nullptr, *bbMapLines = nullptr, *bbMapCurves = nullptr,
              *bbMapLabel = nullptr, *bbMapLogo = nullptr, *bbMapLegend = nullptr,
              *bbMapCity = nullptr, *bbMapPaths = nullptr, *bbStartupZoom = nullptr,
              *bbImportDataFile = nullptr, *btAdvancedFunction = nullptr;
  QPushButton *bbMapRegionRect = nullptr, *bbMapRegionCircle = nullptr, *bbMapRegionPoly = nullptr;
  QPushButton *bbStandardTooltipSetting = nullptr, *bbFtpSetting = nullptr,
              *bbPreference = nullptr, *bbMapColorSetting = nullptr;
  QLabel *lbZoomFeature = nullptr, *lbHeatMapFeature = nullptr, *lbGroupHighlightFeature = nullptr,
         *lbFadeOutFeature = nullptr, *lbFadeOutMapRegion = nullptr,
         *lbFadeOutCustomRegion = nullptr, *lbClickToZoom = nullptr,
         *lbCategoryLegendFeature = nullptr;
  QToolButton *sbZoomOn = nullptr, *sbZoomOff = nullptr, *sbHeatMapOn = nullptr,
              *sbHeatMapOff = nullptr, *sbGroupHighlightOn = nullptr,
              *sbGroupHighlightOff = nullptr, *sbLandFadeOutOn = nullptr,
              *sbLandFadeOutOff = nullptr, *sbCustomRegionFadeOutOn = nullptr,
              *sbCustomRegionFadeOutOff = nullptr, *sbClickToZoomOn = nullptr,
              *sbClickToZoomOff = nullptr, *sbCategoryLegendOn = nullptr,
              *sbCategoryLegendOff = nullptr;
  QToolButton *sbZoomSetting = nullptr, *sbHeatMapSetting = nullptr,
              *sbGroupHighlightSetting = nullptr, *sbCategoryLegendSetting = nullptr;
  QToolButton *btnLayoutLeft = nullptr, *btnLayoutRight = nullptr, *btnLayoutCenter = nullptr,
              *btnLayoutFull = nullptr;

  QFrame* pnlPreview = nullptr;
  QTabWidget* pcMain = nullptr;
  QWidget* tabPreview = nullptr;
  QWidget* WebBrowser = nullptr;
  QWidget* tabHTMLSettings = nullptr;
  QPushButton* btExportMapToJpeg = nullptr;
  QLineEdit* edHtmlTitle = nullptr;
  QPlainTextEdit* edHtmlDescription = nullptr;
  std::array<QLineEdit*, 12> edHtmlKeyword{};  // edHtmlKeyword1 ... edHtmlKeyword12
  QLineEdit* edHtmlBgcolor = nullptr;
  QFrame* cpHtmlBgcolor = nullptr;
  QPushButton* cbDefVal = nullptr;

  // --- Bottom: editor pages ---------------------------------------------------
  QFrame* pnlBottom = nullptr;
  QTabWidget* pcEditor = nullptr;
  QWidget *tabMap = nullptr, *tabLand = nullptr, *tabCustomMapOptions = nullptr,
          *tabMoreMapOptions = nullptr;

  // Map options page.
  QScrollArea* sbMap = nullptr;
  QGroupBox *gbMapTitle = nullptr, *gbBackground = nullptr, *gbPublishSetting = nullptr,
            *gbImportCustomMapImage = nullptr;
  QLineEdit* edTitle = nullptr;
  QPushButton *bbMapTitleFont = nullptr, *bbMapTitleColor = nullptr;
  QToolButton *sbTitleAlignLeft = nullptr, *sbTitleAlignCenter = nullptr,
              *sbTitleAlignRight = nullptr, *sbTitleAlignTop = nullptr,
              *sbTitleAlignMiddle = nullptr, *sbTitleAlignBottom = nullptr;
  QLineEdit* edTitleAlign = nullptr;
  TColorPickerButton* cpbBgColor = nullptr;
  QLineEdit* edBgAlpha = nullptr;
  TUpDown* updownBgAlpha = nullptr;
  QLineEdit* edBgImage = nullptr;
  QPushButton *bbMapBgImage = nullptr, *bbMapBgImageDelete = nullptr;
  QLineEdit *edPublishWidth = nullptr, *edPublishHeight = nullptr;
  QPushButton *bbPublishOriginalSize = nullptr, *bbPublishFullSize = nullptr;
  QCheckBox* cbShowToolTip = nullptr;
  QPushButton *bbLoadMapImage = nullptr, *bbLoadShapeFileMapImage = nullptr;

  // Region page.
  QPushButton* bbLandEdit = nullptr;
  QComboBox* cbLandFilter = nullptr;
  QToolButton* spRegionSearch = nullptr;
  QListWidget* ListBoxLand = nullptr;
  QFrame* pnlLand = nullptr;
  QLabel* lblLandCurrent = nullptr;
  QLineEdit* edRegionName = nullptr;
  QToolButton* sbMouseOverTextEditor = nullptr;
  QLineEdit* edRegionUrl = nullptr;
  QPushButton *bbEditLandLink = nullptr, *bbDeleteLandLink = nullptr;
  QLineEdit *edRegionUrlTarget = nullptr, *edLinkTargetSpecific = nullptr;
  QLabel* googlemapsearch = nullptr;
  QLabel* lbDataSet = nullptr;
  QLineEdit* edDataSet = nullptr;
  QToolButton* sbHeatMapHint = nullptr;
  QLabel* lbLandGroupID = nullptr;
  QLineEdit* edLandGroup = nullptr;
  TUpDown* updownLandGroup = nullptr;
  QToolButton* sbLandGroupHint = nullptr;
  QGroupBox* gbLandColorOptions = nullptr;
  QRadioButton *lblNC = nullptr, *lblAC = nullptr;
  QFrame *pnlColor = nullptr, *pnlColorOver = nullptr, *pnlLandCurrent = nullptr;
  QLabel* lblColorOptionsCurrent = nullptr;
  TOfficeColorPanel* JvOfficeColorPanel1 = nullptr;
  QPushButton *bbApplyGroupColor = nullptr, *bbApplyAllColor = nullptr;

  // Custom map page.
  QGroupBox* gbCustomMapOptions = nullptr;
  QLabel *lbCustomMapHints = nullptr, *lbCustomMapImage = nullptr;
  QPushButton *bbCustomMapImage = nullptr, *bbCustomShapefileMapImage = nullptr,
              *bbCustomMapApply = nullptr;
  // 1 to 2880 pixels: a map picture is never larger. Without a map they show
  // the design size.
  QSpinBox *edCustomMapOriginalWidth = nullptr, *edCustomMapOriginalHeight = nullptr;
  static constexpr int DesignMapWidth = 800;
  static constexpr int DesignMapHeight = 600;

  // Map colour and effects page.
  QGroupBox *gbGeneralMapColor = nullptr, *gbBackgroundPattern = nullptr,
            *gbLandEffectMouseOver = nullptr, *gbMapFX = nullptr;
  TColorPickerButton *generalNormalColor = nullptr, *generalHighLightColor = nullptr,
                     *generalMapBorderColor = nullptr;
  QToolButton *sbGeneralNormalColor = nullptr, *sbGeneralHighLightColor = nullptr,
              *sbGeneralMapBorderColor = nullptr;
  QComboBox* cbBgPattern = nullptr;
  QLabel* imageBgPattern = nullptr;
  TColorPickerButton* cpbBgPatternColor = nullptr;
  QLineEdit* edBgPatternAlpha = nullptr;
  TUpDown* updownBgPatternAlpha = nullptr;
  QToolButton* sbBgPatternApply = nullptr;
  QRadioButton *rbLandEffectNone = nullptr, *rbLandEffectDropShadow = nullptr,
               *rbLandEffectGlow = nullptr;
  TColorPickerButton* cpbLandEffectColor = nullptr;
  QLineEdit* edLandEffectColorOpacity = nullptr;
  TUpDown* updownLandEffectColorOpacity = nullptr;
  QToolButton* sbLandEffectApply = nullptr;
  QComboBox *cbMapFXType = nullptr, *cbMapFXDirection = nullptr;
  QCheckBox* cbMapFXEditDisable = nullptr;
  QToolButton *sbMapFxEditDisableHint = nullptr, *sbMapFXApply = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void customEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Building (uMainMenus.cpp, uMainLayout.cpp, uMainPages.cpp).
  void BuildMenus();
  void BuildToolBar();
  void BuildInfoBar(QWidget* parent);
  void BuildMiddle(QWidget* parent);
  void BuildLeftPanel(QWidget* parent);
  void BuildPreview(QWidget* parent);
  void BuildHtmlSettings(QWidget* page);
  void BuildEditorPages(QWidget* parent);
  void BuildMapPage(QWidget* page);
  void BuildLandPage(QWidget* page);
  void BuildCustomMapPage(QWidget* page);
  void BuildMoreMapOptionsPage(QWidget* page);
  TPanelSection BuildSection(QVBoxLayout* column, const QString& key, const QString& gradientName,
                             const QString& title);
  void ConnectHandlers();
  void ConnectMenuHandlers();
  void ConnectPanelHandlers();
  void ConnectPageHandlers();

  // Wiring (uMainEvents.cpp).
  void OnClick(QAction* item, THandler handler);
  void OnClick(QAbstractButton* button, THandler handler);
  // A click on a widget that has no click signal of its own (panels, labels, edits).
  void OnMouseClick(QWidget* widget, THandler handler);
  void OnExit(QWidget* widget, THandler handler);
  void OnKeyPress(QWidget* widget, TKeyHandler handler);

  void ApplyMenuStyle();
  // The controls that are disabled while no project is open.
  QList<QObject*> OffWithoutProject() const;
  void BuildLanguageMenu();
  void ReadStartSettingsStep(const TStartSettings& settings);
  TStartSettings ShutdownSettings() const;

  struct TWidgetEvents {
    THandler click = nullptr;
    THandler exit = nullptr;
    TKeyHandler keyPress = nullptr;
  };
  QHash<QObject*, TWidgetEvents> widgetEvents_;
  QHash<QAction*, TLanguageInfo> languageInfos_;
  bool shown_ = false;
  bool closed_ = false;
  bool localTextsApplied_ = false;
};

// The one main window of the program.
extern TfrmMain* frmMain;
