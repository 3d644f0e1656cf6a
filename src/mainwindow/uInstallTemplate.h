#pragma once
// "Install Map Template Wizard": installs a template package from a download
// link or from a file into the program folder. The window may install several
// packages one after another; the caller reads the installed templates again
// once it has closed.
//
// While a package downloads, the rest of the window is disabled and a Cancel
// button next to the progress bar stops the download (closing the window
// does too); nothing of a stopped download is kept.

#include <QDialog>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QToolButton;

class TfrmInstallTemplate : public QDialog {
  Q_OBJECT
 public:
  explicit TfrmInstallTemplate(QWidget* parent = nullptr);

  QLabel* lbSelectMethod = nullptr;
  QRadioButton* rbFromServer = nullptr;
  QLabel* lbDownloadLink = nullptr;
  QLineEdit* edDownloadLink = nullptr;
  QProgressBar* progressBar = nullptr;
  QPushButton* bbCancelDownload = nullptr;
  QRadioButton* rbFromFile = nullptr;
  QLabel* lbSelectFMT = nullptr;
  QLineEdit* edTemplatePath = nullptr;
  QToolButton* bbBrowse = nullptr;
  QLabel* lbDownloadStatus = nullptr;
  QPushButton* bbInstall = nullptr;
  QPushButton* bbClose = nullptr;

  void rbFromServerClick();
  void rbFromFileClick();
  void edDownloadLinkEnter();
  void edTemplatePathEnter();
  void bbBrowseClick();
  void bbInstallClick();
  void bbCloseClick();
  void bbCancelDownloadClick();
  // Downloads the package at `link` into `folder`; the file's name, or empty
  // after the status line has said why.
  QString DownloadPackage(const QString& link, const QString& folder);

  bool Downloading() const { return downloading_; }

 public Q_SLOTS:
  void reject() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void SetInputEnabled(bool enabled);
  bool downloading_ = false;
  bool cancelRequested_ = false;
  bool closeAfterDownload_ = false;
};
