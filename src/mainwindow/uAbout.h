#pragma once
// "About Olvanta": the program's name, version, publisher, copyright line and
// home page, and the map templates installed in the program folder.

#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;
class QTableWidget;

class TfrmAbout : public QDialog {
  Q_OBJECT
 public:
  explicit TfrmAbout(QWidget* parent = nullptr);

  // Set when the catalog lists at least one template.
  bool HasInstalledTemplates = false;

  QFrame* pnlMain = nullptr;
  QLabel* imgBackground = nullptr;
  QLabel* lblProgram = nullptr;
  QLabel* TntLabel2 = nullptr;
  QLabel* lblVersion = nullptr;
  QLabel* TntLabel1 = nullptr;
  QLabel* lblPublisher = nullptr;
  QLabel* lblCopyright = nullptr;
  QLabel* lblWebsite = nullptr;
  QFrame* pnlInstallTemplateHeader = nullptr;
  QLabel* lbInstallTemplate = nullptr;
  QTableWidget* sgInstallTemplate = nullptr;
  QPushButton* bbHelp = nullptr;
  QPushButton* btnClose = nullptr;

  void TntFormCreate();
  void TntFormShow();
  void ShowProgramInfo();
  void FillInstalledTemplates();
  void lblWebsiteClick();
  void lbInstallTemplateClick();
  void bbHelpClick();
  void btnCloseClick();

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
};

// The About box while it is shown by the Help menu.
extern TfrmAbout* frmAbout;
