#pragma once
// The start wizard: create a new project from a template, open a recent or
// browsed project file, skip to the editor, or leave the program. It changes
// no project itself: it returns a result code and a path, and the caller acts.
//
// The caller fills IniFile (the settings file, for the recent projects),
// Catalogs (for the template chooser) and, when it keeps the recent-project
// menus, OnAddRecentProject; shows the window modally; reads ResultCode,
// TemplateFile, ProjectFile and TemplateChoice; and frees the window.

#include <QDialog>

#include <functional>

#include "core/base/UiSeam.h"
#include "core/templates/TemplateList.h"
#include "mainwindow/uSelMap.h"

class QComboBox;
class QLabel;
class QPushButton;
class QToolButton;
class TIniFile;

class TfrmWizard : public QDialog {
  Q_OBJECT

 public:
  // Values of ResultCode.
  enum : int {
    wrNone = -1,        // closed by its close box
    wrNewProject = 0,   // new project from TemplateFile
    wrExit = 3,         // close the program
    wrOpenProject = 4,  // open ProjectFile
    wrSkip = 5,         // show the editor with the preview page
  };

  explicit TfrmWizard(QWidget* parent = nullptr);
  ~TfrmWizard() override;

  // --- Input ------------------------------------------------------------------
  TIniFile* IniFile = nullptr;  // not owned
  TTemplateCatalogs Catalogs;
  // Makes a path the newest recent project. Without it the wizard rewrites
  // the "Projects" section itself and sets RecentProjectsChanged.
  std::function<void(const QString&)> OnAddRecentProject;

  // --- Results ----------------------------------------------------------------
  int ResultCode = wrNone;
  QString TemplateFile;
  QString ProjectFile;
  // What the template chooser left for the main window's fields.
  TTemplateChoice TemplateChoice;
  bool RecentProjectsChanged = false;

  // --- Handlers -----------------------------------------------------------------
  void FormCreate();
  void FormShow();
  void LoadTexts();
  void UpdateOpenButton();
  void RememberProject(const QString& Path);
  void listboxMapProjectChange(QObject* Sender = nullptr);
  void listboxMapProjectKeyPress(QObject* Sender, QChar& Key);
  void bbBrowseProjectClick(QObject* Sender = nullptr);
  void bbOpenProjectClick(QObject* Sender = nullptr);
  void bbCreateProjectClick(QObject* Sender = nullptr);
  void bbExitClick(QObject* Sender = nullptr);
  void btnClose2Click(QObject* Sender = nullptr);

  // The recent projects of the settings file, newest first.
  QStringList RecentProjectsNewestFirst() const;

  // --- Controls ---------------------------------------------------------------
  QLabel *imgBackground = nullptr, *imgCreateFrame = nullptr, *imgOpenFrame = nullptr;
  QLabel *lbTitle = nullptr, *lbSubtitle = nullptr;
  QLabel *imgCreate = nullptr, *lbCreateProject = nullptr, *lbCreateProjectDesc = nullptr;
  QPushButton* bbCreateProject = nullptr;
  QLabel *imgOpen = nullptr, *lbLoadProject = nullptr, *lbLoadProjectDesc = nullptr;
  QLabel* lbMapProject = nullptr;
  QComboBox* listboxMapProject = nullptr;
  QToolButton* bbBrowseProject = nullptr;
  QPushButton *bbOpenProject = nullptr, *bbExit = nullptr, *bbSkip = nullptr;
  TFileDialogRequest OpenDialog1;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void BuildForm();
  void FillRecentProjects();
  void CloseWith(int code);

  int CreateResult = 0;
  QString TextFileMissing;
  QString TextProjectMissing;
  bool choosing_ = false;  // the template chooser is up
};
