/*
 * Takes the main window from construction through its first showing and language changes to
 * closing. The constructor builds the controls, connects them and runs FormCreate, which opens the
 * settings file and loads the map catalogues; the first show event runs FormShow, which applies
 * the stored language and settings and leaves the editing panels disabled. A posted event then
 * opens the start wizard once the event loop runs. Closing first asks about unsaved changes, and
 * FormClose then empties the work folder, writes the settings and releases IniFile, which has to
 * stay open until then.
 */
#include "mainwindow/uMain.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScreen>
#include <QSignalBlocker>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/base/AtomicFile.h"
#include "core/base/ClearFolder.h"
#include "core/base/IniFile.h"
#include "core/base/LanguageSetting.h"
#include "core/base/ProgramFolder.h"
#include "core/base/uGlobal.h"
#include "core/base/uLibrary.h"
#include "core/document/PublishSize.h"
#include "core/localization/dsLocalization.h"
#include "core/localization/Trans.h"
#include "platform/ui/AltChordGuard.h"
#include "platform/ui/WebPreview.h"

TfrmMain* frmMain = nullptr;

TfrmMain::TfrmMain(QWidget* parent) : QMainWindow(parent) {
  setObjectName(QStringLiteral("frmMain"));
  setWindowTitle(QStringLiteral("Olvanta - Cartoloom"));
  setFont(QFont(QStringLiteral("Arial"), font().pointSize()));
  // The design size, centred: the size the window takes when it is restored
  // from the maximized state it starts in (ShowAtStart).
  resize(1024, 736);
  setMinimumSize(800, 600);
  // Works from the size set above: rect().center() of 1024 x 736 is (511, 367), so on an available
  // area of 1920 x 1040 at the origin, with centre (959, 519), the window moves to (448, 152).
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->availableGeometry().center() - rect().center());

  TAltChordGuard::Install();
  BuildMenus();
  BuildToolBar();
  auto* central = new QWidget(this);
  central->setObjectName(QStringLiteral("pnlClient"));
  auto* column = new QVBoxLayout(central);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  // Both builders must run before the column is filled, since they create pnlInfoBar and
  // Splitter1.
  BuildInfoBar(central);
  BuildMiddle(central);
  column->addWidget(pnlInfoBar);
  column->addWidget(Splitter1, 1);
  setCentralWidget(central);
  ConnectHandlers();

  // The first window takes the global pointer and a further one leaves it alone; the destructor
  // clears it only for the window that holds it. It is set before FormCreate, so code called from
  // there can already use it.
  if (!frmMain) frmMain = this;
  FormCreate();
}

TfrmMain::~TfrmMain() {
  if (frmMain == this) frmMain = nullptr;
}

// --- Creation and first showing ------------------------------------------------

void TfrmMain::FormCreate() {
  InitGlobalStrings();
  ApplyMenuStyle();
  // The title font and colour start as whatever the title edit itself uses.
  FontDialog1Font = edTitle->font();
  FontcolorColor = edTitle->palette().color(QPalette::Text);
  CreateMainWindowFolders();
  XmlDoc.Clear();
  XmlLoaded = false;
  MapXmlPath.clear();
  ModuleSwfPath.clear();

  // A folder of that name counts as missing; creating the file then fails and
  // the settings read as defaults. A per-user settings file starts as a copy
  // of the installed program folder's one, when it has one.
  SeedProgramFile(QFileInfo(IniFileName).fileName());
  if (!QFileInfo(IniFileName).isFile()) WriteFileAtomically(IniFileName, QByteArray(), TLinkAtName::WriteThrough);
  IniFile = std::make_unique<TIniFile>(IniFileName);

  LanguageId = QStringLiteral("English");
  LayoutInfoBar();
  for (QLabel* label : {lblMapName, lblCurAct, lblLandCurrent, lblTotal, lblColorOptionsCurrent}) label->clear();

  // The filters come first because the recent and installed maps are loaded with MapFilters. The
  // same mapfilter.xml is read again below for the deprecated maps.
  LoadMapFilterCategories(ProgramFolderFor(QStringLiteral("mapfilter.xml")), MapFilters);
  LoadRecentMaps(ProgramFolderFor(QStringLiteral("recentmap.xml")), MapFilters, RecentMaps);
  LoadInstalledMaps(ProgramFolderFor(QStringLiteral("installed.xml")), MapFilters);
  LoadDeprecatedMaps(ProgramFolderFor(QStringLiteral("mapfilter.xml")), DeprecatedMaps);
  UpdateUserGuideItem();
}

void TfrmMain::ShowAtStart() {
  // Before the window's native window exists (setWindowState makes it).
  if (auto* web = qobject_cast<TWebPreview*>(WebBrowser)) web->StartBlank();
  setWindowState(windowState() | Qt::WindowMaximized);
  show();
}

void TfrmMain::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  // Later show events, such as a restore from the minimized state, must not run FormShow again, as
  // it would reset the project state and disable the panels.
  if (shown_) return;
  shown_ = true;
  FormShow();
}

void TfrmMain::FormShow() {
  // A catalogue that cannot be read leaves the list empty: the menu is then
  // disabled and start-up goes on.
  Localizer.LoadLanguageList(LanguagesDir);
  miViewLanguage->menuAction()->setEnabled(!Localizer.LanguageList().isEmpty());
  BuildLanguageMenu();

  const QString storedId = ReadLanguageId();
  const QList<QAction*> items = LanguageItems();
  for (QAction* item : items) {
    // trigger() runs LanguageMenuClick before it returns, so a successful load has set
    // localTextsApplied_ by the end of the loop. A sole language is applied whatever id is stored;
    // with several and no match, none is triggered.
    if (languageInfos_.value(item).Id == storedId || items.size() == 1) {
      item->trigger();
      break;
    }
  }
  // Without an applied language the window's texts come from the English tables.
  if (!localTextsApplied_) ApplyLocalTexts();
  if (Localizer.LanguageList().isEmpty()) miViewLanguage->menuAction()->setEnabled(false);

  // From here the window gets its state without a project. EditPending and Modified are cleared
  // after the language step has filled the controls, so start-up does not count as an edit.
  SetPublishSize(*this, FullPublishSize());
  CustomMapImagePending = false;
  Loading = false;
  LinkKind = 0;
  LayoutName = QStringLiteral("Layout_Full");
  EditPending = false;
  Initialized = true;
  Modified = false;
  RefreshPending = false;
  pcMain->setCurrentIndex(0);

  TStartSettings settings;
  ReadStartSettings(*IniFile, settings);
  // Taken before the other settings; ReadStartSettingsStep copies the rest of the record further
  // down.
  DefaultPanel = settings.DefaultPanel;
  ShowEditorPage(tabMap);

  // Editing stays off until a project is open.
  pcEditor->setEnabled(false);
  pcMain->setEnabled(false);
  pnlLeft->setEnabled(false);

  ReadStartSettingsStep(settings);
  LoadHtmlData(ProgramFile(QStringLiteral("htmlsettings.xml")));
  UpdateRecentMenu();
  // Posted, not called, so that the wizard opens from the event loop after the show event has
  // returned. Qt deletes the event after delivery.
  QCoreApplication::postEvent(this, new QEvent(StartMessageEvent));
}

void TfrmMain::ReadStartSettingsStep(const TStartSettings& settings) {
  SetFtpDefaults(settings.FtpDefaults);
  // Only these three paths are taken from the record; the other fields of Preference keep their
  // values.
  Preference.OpenPath = settings.Preference.OpenPath;
  Preference.SavePath = settings.Preference.SavePath;
  Preference.PublishPath = settings.Preference.PublishPath;
  IconSelectPreference = settings.IconSelectPreference;
  PlaceMarkDataFiles = settings.PlaceMarkDataFiles;
  LineDataFiles = settings.LineDataFiles;
  CurveDataFiles = settings.CurveDataFiles;
  LabelDataFiles = settings.LabelDataFiles;
  ShowSecureReminder = settings.ShowSecureReminder;
}

// Gathers the current values into a fresh record, which FormClose hands to WriteShutdownSettings
// before IniFile is released.
TStartSettings TfrmMain::ShutdownSettings() const {
  TStartSettings settings;
  settings.DefaultPanel = DefaultPanel;
  settings.Preference = Preference;
  settings.IconSelectPreference = IconSelectPreference;
  settings.PlaceMarkDataFiles = PlaceMarkDataFiles;
  settings.LineDataFiles = LineDataFiles;
  settings.CurveDataFiles = CurveDataFiles;
  settings.LabelDataFiles = LabelDataFiles;
  settings.ShowSecureReminder = ShowSecureReminder;
  return settings;
}

void TfrmMain::customEvent(QEvent* event) {
  if (event->type() == StartMessageEvent) {
    // The switch is read on delivery, not on posting. Other custom events go to the base class.
    if (StartWizardOnShow) miWizardClick(this);
    return;
  }
  QMainWindow::customEvent(event);
}

// --- Language --------------------------------------------------------------------

void TfrmMain::BuildLanguageMenu() {
  for (const TLanguageInfo& language : Localizer.LanguageList()) {
    auto* item = new QAction(language.Display, miViewLanguage);
    item->setCheckable(true);
    item->setActionGroup(LanguageGroup);
    // The map owns a copy of the language record, and its keys are what tells language items from
    // other actions of the menu.
    languageInfos_.insert(item, language);
    miViewLanguage->addAction(item);
    connect(item, &QAction::triggered, this, [this, item] { LanguageMenuClick(item); });
  }
}

// Walks the menu and not the hash, because a QHash has no dependable order.
QList<QAction*> TfrmMain::LanguageItems() const {
  QList<QAction*> items;
  for (QAction* action : miViewLanguage->actions())
    if (languageInfos_.contains(action)) items.append(action);
  return items;
}

// The pointer leads into languageInfos_ and holds only until that hash changes. The cast merely
// matches the key type; the action is not modified.
const TLanguageInfo* TfrmMain::LanguageOfItem(const QAction* item) const {
  const auto it = languageInfos_.constFind(const_cast<QAction*>(item));
  return it == languageInfos_.constEnd() ? nullptr : &it.value();
}

void TfrmMain::LanguageMenuClick(QObject* Sender) {
  // Lets waiting events, such as repaints after the menu closes, run before the load keeps the
  // event loop busy.
  QCoreApplication::processEvents();
  auto* item = qobject_cast<QAction*>(Sender);
  const TLanguageInfo* language = LanguageOfItem(item);
  // A null or foreign sender finds no language, and a file that is gone ends the command quietly,
  // with the current language kept.
  if (!language || !QFileInfo(language->FileName).isFile()) return;
  // Copied so that the rest of the method does not depend on a pointer into the hash.
  const TLanguageInfo chosen = *language;

  setEnabled(false);
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const bool loaded = Localizer.LoadLanguageFile(chosen.FileName);
  if (loaded) {
    TranslateForm(this, QStringLiteral("Application."));
    item->setChecked(true);
    // Stored only after a successful load, so an unreadable file does not become the language of
    // the next start.
    WriteLanguageId(chosen.Id);
  }
  // Cursor and window are restored before the error is shown; otherwise the message would appear
  // under a wait cursor over a disabled window.
  QApplication::restoreOverrideCursor();
  setEnabled(true);

  if (!loaded) {
    const QString lineBreak = QStringLiteral("\r\n");
    ShowError(FormatText(LocalText(TMsg::LanguageFileUnreadable),
                         {lineBreak, chosen.FileName, lineBreak, Localizer.LastError()}));
    return;
  }
  ApplyLocalTexts();
}

void TfrmMain::ApplyLocalTexts() {
  localTextsApplied_ = true;
  FilterTemplatePackage = TransFilters[1];
  FilterPicture = TransFilters[2];
  FilterProjectOpen = TransFilters[3];
  FilterProjectSave = TransFilters[4];
  FilterExportImage = TransFilters[5];
  // The dialog requests hold their own copies of the filters, so they are set again on each
  // language change.
  OpenDialog1.filter = FilterTemplatePackage;
  OpenPictureDialog.filter = FilterPicture;
  OpenDialogProject.filter = FilterProjectOpen;
  SaveDialog1.filter = FilterProjectSave;
  SaveDialog2.filter = FilterExportImage;

  // LocalMessages has 27 entries, so this reads TransMessages[3] to TransMessages[29].
  for (std::size_t k = 0; k < LocalMessages.size(); ++k) LocalMessages[k] = TransMessages[k + 3];

  // The three lists lie one after another in TransStrings: 6 effect types at 0 to 5, 4 directions
  // at 6 to 9 and 7 patterns at 10 to 16. Resizing one array means moving the offsets of those
  // after it.
  for (std::size_t i = 0; i < MapFXTypeNames.size(); ++i) MapFXTypeNames[i] = TransStrings[i];
  FillMapFXTypeCombo();
  for (std::size_t i = 0; i < MapFXDirectionNames.size(); ++i) MapFXDirectionNames[i] = TransStrings[6 + i];
  FillMapFXDirectionCombo();
  for (std::size_t i = 0; i < BgPatternNames.size(); ++i) BgPatternNames[i] = TransStrings[10 + i];
  FillBgPatternCombo();

  LayoutInfoBar();
}

namespace {

// Refills a combo box and keeps its selection; its change handler does not run.
template <std::size_t N>
void RefillCombo(QComboBox* combo, const std::array<QString, N>& names) {
  const QSignalBlocker block(combo);
  // The selection is kept by position, since the texts change with the language. An empty combo
  // gives -1, and setting that again at the end undoes the automatic selection of the first item
  // added.
  const int index = combo->currentIndex();
  combo->clear();
  for (const QString& name : names) combo->addItem(name);
  combo->setCurrentIndex(index);
}

}  // namespace

void TfrmMain::FillMapFXTypeCombo() { RefillCombo(cbMapFXType, MapFXTypeNames); }
void TfrmMain::FillMapFXDirectionCombo() { RefillCombo(cbMapFXDirection, MapFXDirectionNames); }
void TfrmMain::FillBgPatternCombo() { RefillCombo(cbBgPattern, BgPatternNames); }

// --- Closing -------------------------------------------------------------------------

void TfrmMain::closeEvent(QCloseEvent* event) {
  bool canClose = true;
  // The question comes before any clean-up, so Cancel leaves the work folder and the project as
  // they are.
  TntFormCloseQuery(canClose);
  if (!canClose) {
    event->ignore();
    return;
  }
  FormClose();
  event->accept();
}

void TfrmMain::TntFormCloseQuery(bool& CanClose) { CanClose = ConfirmSaveChanges(); }

// Goes through closeEvent, so Exit asks the same question as the window's close button.
void TfrmMain::miExitClick(QObject*) { close(); }

void TfrmMain::FormClose() {
  // A repeated close must not get past this point, because IniFile is null after the first one and
  // is dereferenced below.
  if (closed_) return;
  closed_ = true;
  ClearFolder(WorkDir);
  ProjectXmlPath.clear();
  MapXmlPath.clear();
  ModuleSwfPath.clear();
  Modified = false;  // the project is closed with the program
  // A failed write is reported only when there is an error text, and closing goes on either way.
  if (!WriteShutdownSettings(*IniFile, ShutdownSettings()) && !IniFile->LastError().isEmpty())
    ShowError(IniFile->LastError());
  SeedProgramFile(QStringLiteral("recentmap.xml"));
  SaveRecentMaps(AppDir, RecentMaps);
  IniFile.reset();
}
