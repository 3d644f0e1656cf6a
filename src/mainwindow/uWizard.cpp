/*
 * Drives the start wizard: each new showing clears the two result paths and reloads the recent
 * projects, and the buttons then end the window through CloseWith. Opening checks the file and
 * stores its path first; creating hides the wizard, runs the template chooser and takes over its
 * results. The buttons that end the window all finish with QDialog::Accepted, so the caller has to
 * look at ResultCode to tell the outcomes apart.
 */
#include "mainwindow/uWizard.h"

#include <QComboBox>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

#include <memory>

#include "core/base/IniFile.h"
#include "core/base/Settings.h"
#include "core/base/uLibrary.h"
#include "core/localization/Trans.h"
#include "core/project/RecentProjects.h"

namespace {

const QString kProjectsSection = QStringLiteral("Projects");

}  // namespace

TfrmWizard::TfrmWizard(QWidget* parent) : QDialog(parent) {
  BuildForm();
  FormCreate();
}

TfrmWizard::~TfrmWizard() = default;

void TfrmWizard::FormCreate() {
  ResultCode = wrNone;
  CreateResult = 0;
}

void TfrmWizard::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Showing the wizard again after the template chooser is not a new showing.
  if (!event->spontaneous() && !choosing_) FormShow();
}

void TfrmWizard::LoadTexts() {
  TextFileMissing = TransMessages[1];
  TextProjectMissing = TransMessages[2];
  OpenDialog1.filter = TransFilters[0];
}

void TfrmWizard::FormShow() {
  TranslateForm(this, QStringLiteral("Application."));
  LoadTexts();
  TemplateFile.clear();
  ProjectFile.clear();
  FillRecentProjects();
  listboxMapProject->setEditText(QString());
  UpdateOpenButton();
  bbCreateProject->setFocus();
}

// The section is stored oldest first, so it is walked backwards and empty values are dropped:
// "1=a", "2=", "3=c" gives c, a. A line without "=" is taken whole, because indexOf gives -1 and
// mid then starts at 0.
QStringList TfrmWizard::RecentProjectsNewestFirst() const {
  QStringList paths;
  if (!IniFile) return paths;
  const QStringList lines = IniFile->ReadSectionValues(kProjectsSection);
  for (auto it = lines.crbegin(); it != lines.crend(); ++it) {
    const QString value = it->mid(it->indexOf(QLatin1Char('=')) + 1);
    if (!value.isEmpty()) paths << value;
  }
  return paths;
}

// With no recent projects the list is left as it is. Otherwise it is refilled with signals
// blocked, so the change handler does not run and callers must call UpdateOpenButton themselves.
// The typed text is saved and put back because clear() also empties the edit field.
void TfrmWizard::FillRecentProjects() {
  const QStringList paths = RecentProjectsNewestFirst();
  if (paths.isEmpty()) return;
  const QSignalBlocker blocker(listboxMapProject);
  const QString text = listboxMapProject->currentText();
  listboxMapProject->clear();
  listboxMapProject->addItems(paths);
  listboxMapProject->setCurrentIndex(-1);
  listboxMapProject->setEditText(text);
}

void TfrmWizard::UpdateOpenButton() { bbOpenProject->setEnabled(!listboxMapProject->currentText().isEmpty()); }

void TfrmWizard::listboxMapProjectChange(QObject*) { UpdateOpenButton(); }

// Hands the path to the caller's callback or, without one, rewrites the settings file here. The
// list is then read again from IniFile, and its first entry becomes the selection.
void TfrmWizard::RememberProject(const QString& Path) {
  if (OnAddRecentProject) {
    OnAddRecentProject(Path);
  } else if (IniFile) {
    TPreference preference;
    ReadRecentProjects(*IniFile, preference);
    const QStringList recent =
        AddRecentProject(QStringList(preference.RecentProjects.begin(), preference.RecentProjects.end()), Path);
    // Emptying every slot first keeps old paths from surviving behind a shorter list.
    preference.RecentProjects.fill(QString());
    for (qsizetype i = 0; i < recent.size() && i < MaxRecentProjects; ++i) {
      preference.RecentProjects[static_cast<size_t>(i)] = recent[i];
    }
    WriteRecentProjects(*IniFile, preference);
  }
  RecentProjectsChanged = true;
  FillRecentProjects();
  if (listboxMapProject->count() > 0) listboxMapProject->setCurrentIndex(0);
  UpdateOpenButton();
}

// Enter only records an existing file as recent; it neither opens it nor closes the wizard. For a
// missing file the selection falls back to the first list entry.
void TfrmWizard::listboxMapProjectKeyPress(QObject*, QChar& Key) {
  if (Key != QLatin1Char('\r')) return;
  const QString path = listboxMapProject->currentText();
  if (QFileInfo(path).isFile()) {
    RememberProject(path);
  } else {
    MessageDlg(TextFileMissing, TMsgDlgType::mtError, mbOK);
    if (listboxMapProject->count() > 0) listboxMapProject->setCurrentIndex(0);
    UpdateOpenButton();
  }
}

void TfrmWizard::bbBrowseProjectClick(QObject*) {
  const TFileDialogResult result = Ui().FileDialog(OpenDialog1);
  if (!result.accepted || result.fileName().isEmpty()) return;
  listboxMapProject->setEditText(result.fileName());
  UpdateOpenButton();
}

void TfrmWizard::bbOpenProjectClick(QObject*) {
  const QString path = listboxMapProject->currentText();
  // isFile() is false for a folder as well as for a missing path, so both get the message and the
  // wizard stays open.
  if (QFileInfo(path).isFile()) {
    ProjectFile = path;
    CloseWith(wrOpenProject);
    return;
  }
  const QString lineBreak = QStringLiteral("\r\n");
  MessageDlg(FormatText(TextProjectMissing, {lineBreak, path, lineBreak}), TMsgDlgType::mtError, mbOK);
}

void TfrmWizard::bbCreateProjectClick(QObject*) {
  CreateResult = 0;
  // The chooser gets the wizard's parent as its own, because the wizard is hidden while the
  // chooser runs.
  auto chooser = std::make_unique<TfrmSelMap>(parentWidget());
  chooser->Catalogs = Catalogs;
  // Hidden without ending this window's own modal loop.
  choosing_ = true;
  // The qualified call goes past QDialog::setVisible, which would quit the exec() loop on hiding.
  QWidget::setVisible(false);
  chooser->exec();
  // The results are copied out before reset() destroys the chooser.
  TemplateChoice = chooser->MainFields;
  const bool cancelled = chooser->Cancelled;
  TemplateFile = cancelled ? QString() : chooser->SelectedMapFile;
  chooser.reset();
  // Shown again, so that closing ends the modal loop; when it closes at once,
  // without reaching the screen.
  const bool closing = cancelled || !TemplateFile.isEmpty();
  if (closing) setAttribute(Qt::WA_DontShowOnScreen, true);
  QWidget::setVisible(true);
  choosing_ = false;
  // Cancelling skips to the editor, and a chosen file closes with CreateResult, which is 0
  // (wrNewProject). With neither, the wizard stays on screen for another choice.
  if (cancelled) {
    CloseWith(wrSkip);
  } else if (!TemplateFile.isEmpty()) {
    CloseWith(CreateResult);
  }
  setAttribute(Qt::WA_DontShowOnScreen, false);
}

void TfrmWizard::bbExitClick(QObject*) { CloseWith(wrExit); }

void TfrmWizard::btnClose2Click(QObject*) { CloseWith(wrSkip); }

// The code is stored before done(), since done() ends the modal loop and the caller reads it next.
void TfrmWizard::CloseWith(int code) {
  ResultCode = code;
  done(QDialog::Accepted);
}

void TfrmWizard::keyPressEvent(QKeyEvent* event) {
  // Escape is the Skip button; only the close box leaves the result at -1.
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    btnClose2Click(bbSkip);
    return;
  }
  QDialog::keyPressEvent(event);
}

// Both Return and the keypad's Enter become '\r' for the key handler. Returning true consumes the
// key, so it does not go on to press a default button of the dialog.
bool TfrmWizard::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress &&
      (watched == listboxMapProject || watched == listboxMapProject->lineEdit())) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      QChar ch = QLatin1Char('\r');
      listboxMapProjectKeyPress(listboxMapProject, ch);
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}
