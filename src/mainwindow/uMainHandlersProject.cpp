// Project file commands: open (file dialog, recent menus), save, save as,
// close, the save question, New through the template chooser and the start
// wizard's results. The new project itself is built in uMainNewProject.cpp.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QToolButton>

#include "core/base/ClearFolder.h"
#include "core/base/IniFile.h"
#include "core/base/ProgramFolder.h"
#include "core/base/uGlobal.h"
#include "core/base/uLibrary.h"
#include "core/document/PublishSize.h"
#include "core/document/THtmlData.h"
#include "core/localization/Trans.h"
#include "core/page/PageWriter.h"
#include "core/project/NewProject.h"
#include "core/project/OldProject.h"
#include "core/project/ProjectFile.h"
#include "core/project/RecentProjects.h"
#include "core/project/SaveQuestion.h"
#include "mainwindow/uMain.h"
#include "mainwindow/uSelMap.h"
#include "mainwindow/uWizard.h"
#include "mainwindow/unitProgressBar.h"
#include "platform/ui/ColorPickerButton.h"
#include "platform/ui/UpDown.h"

namespace {

TProjectFileTexts ProjectFileTexts(const TfrmMain& w) {
  TProjectFileTexts texts;
  texts.ErrorOpening = w.LocalMessage(1);
  texts.ErrorSaving = w.LocalMessage(2);
  texts.FileMissing = w.LocalMessage(5);
  texts.ErrorFormat = w.LocalMessage(14);
  return texts;
}

// Whether the existing file `name` may be replaced.
bool ConfirmReplaceFile(const QString& name) {
  return MessageDlg(FormatText(LocalText(TMsg::ReplaceExistingFile), {name, QStringLiteral("\r\n")}),
                    TMsgDlgType::mtConfirmation, mbYes | mbNo) == mrYes;
}

template <typename Edit>
void ClearQuietly(Edit* edit) {
  const QSignalBlocker block(edit);
  edit->clear();
}

// An opacity edit and its up-down set to `value` without running their handlers.
void SetQuietOpacity(QLineEdit* edit, TUpDown* upDown, int value) {
  const QSignalBlocker blockEdit(edit);
  const QSignalBlocker blockUpDown(upDown);
  edit->setText(QString::number(value));
  upDown->setValue(value);
}

// The catalogs the template chooser reads, as the window holds them.
TTemplateCatalogs TemplateCatalogs(const TfrmMain& w) {
  TTemplateCatalogs catalogs;
  catalogs.MapFilters = w.MapFilters;
  catalogs.RecentMaps = w.RecentMaps;
  catalogs.DeprecatedMaps = w.DeprecatedMaps;
  catalogs.LanguageId = w.LanguageId;
  return catalogs;
}

// What the chooser left for the window's fields of the same names.
void ApplyTemplateChoice(TfrmMain& w, const TTemplateChoice& choice) {
  w.SelectedTemplate = choice.SelectedTemplate;
  if (choice.TemplateBgImage) w.TemplateBgImage = *choice.TemplateBgImage;
  if (choice.CustomMapKind) w.CustomMapKind = *choice.CustomMapKind;
}

}  // namespace

// --- The save question and the recent projects ------------------------------------

bool TfrmMain::ConfirmSaveChanges() {
  // An edit not yet written counts as a change; one that cannot be written
  // is asked about too.
  if (!SectionEditor()->CommitAllPending()) Modified = true;
  return ::ConfirmSaveChanges(Modified, [this] { tbSaveClick(this); }, LocalMessage(26));
}

void TfrmMain::AddRecentProject(const QString& Path) {
  if (IniFile && !::AddRecentProject(*IniFile, Preference, Path) && !IniFile->LastError().isEmpty())
    ShowError(IniFile->LastError());
  UpdateRecentMenu();
}

// --- Save ---------------------------------------------------------------------------

bool TfrmMain::SaveProject(const QString& FileName) {
  // The document must hold every edit before the folder is packed.
  if (!SectionEditor()->CommitAllPending()) return false;
  TProjectFileResult result;
  RunWithProgressWindow(this, [&](const TProgressCallback& progress) {
    result = SaveProjectFile(WorkDir, FileName, progress, ProjectFileTexts(*this));
  });
  if (!result.Ok) {
    ShowProjectFileMessage(result);
    return false;
  }
  ProjectFileName = result.ProjectFile;
  SaveDialog1.fileName = ProjectFileName;
  AddRecentProject(result.ProjectFile);
  Modified = false;
  return true;
}

void TfrmMain::tbSaveClick(QObject* Sender) {
  if (!ProjectFileName.isEmpty()) SaveProject(ProjectFileName);
  else miSaveAsClick(Sender);
}

void TfrmMain::miSaveAsClick(QObject*) {
  TFileDialogRequest request = SaveDialog1;
  request.kind = TFileDialogRequest::Save;
  request.defaultExt = QStringLiteral("vuv");
  request.initialDir = SaveAsStartFolder(Preference.SavePath);
  request.fileName = ProjectFileName;
  QString chosen;
  for (;;) {
    const TFileDialogResult answer = Ui().FileDialog(request);
    if (!answer.accepted || answer.fileName().isEmpty()) return;
    chosen = answer.fileName();
    // Another file of that name is replaced only when the user says so; No
    // goes back to the dialog. A link the save would refuse is not asked
    // about: the save says why it is refused.
    const QFileInfo target(ProjectFileNameFor(chosen));
    if (!SaveReplacesAFile(chosen) || ConfirmReplaceFile(target.fileName())) break;
    request.fileName = chosen;
    request.initialDir = target.absolutePath();
  }
  SaveProject(chosen);
  if (Preference.SavePath.isEmpty()) Preference.SavePath = QFileInfo(chosen).absolutePath() + QLatin1Char('/');
}

void TfrmMain::btnSaveAs(QObject* Sender) { miSaveAsClick(Sender); }

// --- Open ---------------------------------------------------------------------------

bool TfrmMain::OpenProject(const QString& Path) {
  // Unpacked and checked aside; the work folder changes only when all is well.
  TProjectFileResult result;
  RunWithProgressWindow(this, [&](const TProgressCallback& progress) {
    result = OpenProjectFile(Path, WorkDir, InstallDir, progress, ProjectFileTexts(*this));
  });
  if (!result.Ok) {
    ShowProjectFileMessage(result);
    return false;
  }

  // The new project is in the work folder: the load fills only what its
  // document holds, so nothing of the project before may stay in a control
  // or record (the tooltip, heat map, map effect and zoom records included).
  TSectionEditor* editor = SectionEditor();
  ResetProjectView();
  AddRecentProject(result.ProjectFile);
  ProjectXmlPath = result.ProjectXmlPath;
  MapXmlPath = result.MapXmlPath;
  ProjectFileName = result.ProjectFile;
  SaveDialog1.fileName = ProjectFileName;

  // The zoom record as the read of the settings starts from it: the control on.
  ResetZoomSetting();
  LoadProjectIntoEditor(ProjectXmlPath);

  // Documents of older versions brought up to date. A fix that cannot be
  // written has said so; the ones after it would fail alike, so they are
  // left out and the project opens as it is.
  TDocumentFixTexts fixTexts;
  fixTexts.CantOpenXml = LocalMessage(0);
  fixTexts.SaveFailed = LocalMessage(2);
  (void)(RemoveGoogleMapSearchData(XmlDoc, ProjectXmlPath, fixTexts) &&
         editor->WriteTooltipConfig(StandardTooltip) == TDocStatus::Ok &&
         AddMissingDataSets(XmlDoc, ProjectXmlPath, fixTexts) && AddMissingLandGroups(XmlDoc, ProjectXmlPath, fixTexts));
  // The region shown may just have got its heat value and group: the panel
  // shows what the document now holds, so a later commit keeps it.
  if (SelectedLandInfo()) ListBoxLandClick(ListBoxLand);
  EnableProjectUI();

  // The preview page is the program's: the project's own was not taken, and
  // the page is written from the current layout (with the program's module
  // in place, for its twins) before its address is taken and shown. A page
  // that could not be written leaves the browser on a blank page.
  ReadPublishSize();
  PreviewBrowser().Navigate(QUrl(QStringLiteral("about:blank")));
  RefreshModuleFile(*this);
  ApplyPublishSize();
  PreviewBrowser().Navigate(PreviewPageUrl());

  UpdateRecentMenu();
  EnableProjectUI();
  // Just opened counts as unchanged, though the fixes above rewrote parts of it.
  Modified = false;
  return true;
}

void TfrmMain::tbOpenClick(QObject*) {
  if (!ConfirmSaveChanges()) return;
  TFileDialogRequest request = OpenDialogProject;
  request.kind = TFileDialogRequest::Open;
  request.defaultExt = QStringLiteral("vuv");
  request.initialDir = OpenStartFolder(Preference.OpenPath, lastOpenFolder_, Preference.SavePath);
  const TFileDialogResult chosen = Ui().FileDialog(request);
  if (!chosen.accepted || chosen.fileName().isEmpty()) return;
  const QString folder = QFileInfo(chosen.fileName()).absolutePath();
  lastOpenFolder_ = folder;
  OpenProject(chosen.fileName());
  if (Preference.OpenPath.isEmpty()) Preference.OpenPath = folder;
}

void TfrmMain::N81Click(QObject* Sender) {
  auto* item = qobject_cast<QAction*>(Sender);
  if (!item) return;
  if (!ConfirmSaveChanges()) return;
  // The caption doubles "&"; the item's data is the path as listed.
  const QString path = item->data().toString();
  if (!path.isEmpty() && QFileInfo(path).isFile()) OpenProject(path);
  else ShowInfo(LocalMessage(5));
}

// --- Close --------------------------------------------------------------------------

void TfrmMain::miCloseClick(QObject*) {
  CloseCancelled = false;
  if (Initialized && !ConfirmSaveChanges()) {
    CloseCancelled = true;
    return;
  }
  ResetEditor();
}

void TfrmMain::ResetEditor() {
  const bool pageDefaults = ResetProjectView();

  if (Initialized) ClearFolder(WorkDir);
  ProjectXmlPath.clear();
  MapXmlPath.clear();
  ModuleSwfPath.clear();

  DisableProjectUI();
  miEditLand->setVisible(false);

  MapCities = TMapCityList();
  PreviewBrowser().Navigate(QUrl(QStringLiteral("about:blank")));
  RefreshPending = false;
  ProjectFileName.clear();
  SaveDialog1.fileName.clear();
  Modified = false;
  // The tab shows the page defaults; a defaults file that cannot be read is
  // reported here, where the program falls back on them.
  if (!pageDefaults) ShowInfo(LocalMessage(0));
  EditPending = false;
}

bool TfrmMain::ResetProjectView() {
  SectionEditor()->ClearEditPending();

  // Map options: the title with its font, colour and alignment, the region
  // tooltips, the background and the map border.
  ClearQuietly(edTitle);
  FontDialog1Font = edTitle->font();
  FontcolorColor = edTitle->palette().color(QPalette::Text);
  edTitleAlign->setText(QStringLiteral("tl"));
  sbTitleAlignLeft->setChecked(true);
  sbTitleAlignTop->setChecked(true);
  {
    const QSignalBlocker block(cbShowToolTip);
    cbShowToolTip->setChecked(false);
  }
  {
    const QSignalBlocker block(cpbBgColor);
    cpbBgColor->SetSelectedColor(QColor::fromRgb(0xB6DEFC));
  }
  SetQuietOpacity(edBgAlpha, updownBgAlpha, 100);
  ClearQuietly(edBgImage);
  for (const auto& [picker, rgb] : {std::pair{generalMapBorderColor, 0xFFFFFFu},
                                    std::pair{generalNormalColor, 0xB6DEFCu},
                                    std::pair{generalHighLightColor, 0xB6DEFCu}}) {
    const QSignalBlocker block(picker);
    picker->SetSelectedColor(QColor::fromRgb(rgb));
  }

  // The land effect and the background pattern are written, never read back:
  // their panels start from their design values.
  rbLandEffectNone->setChecked(true);
  cpbLandEffectColor->SetSelectedColor(QColor::fromRgb(0xFFFFFF));
  SetQuietOpacity(edLandEffectColorOpacity, updownLandEffectColorOpacity, 100);
  cbBgPattern->setCurrentIndex(0);
  cbBgPatternChange(cbBgPattern);
  cpbBgPatternColor->SetSelectedColor(QColor::fromRgb(0xDDDDDD));
  SetQuietOpacity(edBgPatternAlpha, updownBgPatternAlpha, 100);

  // The records the settings dialogs show and write, and the switches; the
  // feature panel shows no switch on.
  SetDefaultTooltip(StandardTooltip);
  ResetHeatMapSetting();
  ResetMapFX();
  Zoom = TZoomSetting();
  Zoom.On = false;
  MapColorSetting = TMapColorSetting();
  MapCategory = TMapCategory();
  for (QAbstractButton* off : std::initializer_list<QAbstractButton*>{
           sbZoomOff, sbHeatMapOff, sbGroupHighlightOff, sbLandFadeOutOff, sbCustomRegionFadeOutOff,
           sbClickToZoomOff, sbCategoryLegendOff})
    off->setChecked(true);
  sbHeatMapHint->hide();
  lbDataSet->hide();
  edDataSet->hide();

  // The size of the map on the page, and the picture size of a custom map.
  SetPublishSize(*this, FullPublishSize());
  edPublishWidth->setText(PublishWidth);
  edPublishHeight->setText(PublishHeight);
  edCustomMapOriginalWidth->setValue(DesignMapWidth);
  edCustomMapOriginalHeight->setValue(DesignMapHeight);
  // The map's own size and bounds are known again once a map file is read;
  // only a new custom map waits for its picture.
  MapWidth.clear();
  MapHeight.clear();
  TopLeftLong = TopLeftLat = BottomRightLong = BottomRightLat = 0;
  IsOutbound = false;
  CustomMapImagePending = false;

  // The regions and the labels of the map.
  ClearLandList();
  ClearRegionPanel();
  for (QLabel* label : {lblMapName, lblCurAct, lblTotal}) label->clear();

  // The page data: the program's defaults over the design values.
  THtmlData page;
  TXmlDocument defaults;
  const bool read = defaults.Load(ProgramFile(QStringLiteral("htmlsettings.xml"))) && ReadHtmlData(defaults, page);
  ShowHtmlData(page);
  EditPending = false;
  return read;
}

// --- Page data of the HTML tab --------------------------------------------------------

void TfrmMain::LoadHtmlData(const QString& Path) {
  SectionEditor()->LoadHtmlData(Path);
}

// --- New project from the template chooser ----------------------------------------------

void TfrmMain::miNewClick(QObject* Sender) {
  // After a Close cancelled at the save question, New waits for a Close that goes through.
  if (!CloseCancelled) miOMClick(Sender);
}

void TfrmMain::miOMClick(QObject*) {
  if (!ConfirmSaveChanges()) return;
  {
    TfrmSelMap chooser(this);
    chooser.Catalogs = TemplateCatalogs(*this);
    chooser.exec();
    ApplyTemplateChoice(*this, chooser.MainFields);
  }
  if (!SelectedTemplate.isEmpty() && QFileInfo(SelectedTemplate).isFile()) {
    // The close of the open project: the question was answered above.
    CloseCancelled = false;
    ResetEditor();
    NewProjectFromTemplateFile(SelectedTemplate);
  }
  {
    const QSignalBlocker block(lblNC);
    lblNC->setChecked(true);
  }
  lblNCClick(lblNC);
}

// --- Start wizard -----------------------------------------------------------------------

void TfrmMain::miWizardClick(QObject*) {
  if (!ConfirmSaveChanges()) return;
  WizardShown = true;
  TfrmWizard wizard(this);
  wizard.IniFile = IniFile.get();
  wizard.Catalogs = TemplateCatalogs(*this);
  wizard.OnAddRecentProject = [this](const QString& path) { AddRecentProject(path); };
  wizard.exec();
  ApplyTemplateChoice(*this, wizard.TemplateChoice);
  const int result = wizard.ResultCode;
  const QString templateFile = wizard.TemplateFile;
  const QString projectFile = wizard.ProjectFile;

  switch (result) {
    case TfrmWizard::wrNewProject:
      NewProjectFromTemplateFile(templateFile);
      break;
    case TfrmWizard::wrExit:
      // The question was answered above; closing asks no second time.
      Modified = false;
      close();
      break;
    case TfrmWizard::wrOpenProject:
      OpenProject(projectFile);
      break;
    case TfrmWizard::wrSkip:
      NavigateToPreviewPage(PreviewBrowser(), PreviewPagePath());
      break;
    default:
      break;
  }
}
