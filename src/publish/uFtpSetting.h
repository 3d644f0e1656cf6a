#pragma once
// "Ftp Setting": the default FTP account of the upload (host, user name,
// password, start folder, port, transfer mode), with a connection test that
// also detects the login folder when none is set.
//
// The password is kept for the session; "Remember password" asks the desktop
// keyring to keep it for the account. Without a keyring the box is disabled
// and a note says so.
//
// The caller fills the six fields, runs exec() and after mrOk reads them back
// with RememberPassword; EditFtpSettings does all of it, including the
// settings file and the keyring.

#include <QDialog>

#include "core/base/Settings.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TIniFile;
class TSecretStore;

class TfrmFtpSetting : public QDialog {
  Q_OBJECT

 public:
  explicit TfrmFtpSetting(QWidget* parent = nullptr);

  QString FtpHost;
  QString FtpUser;
  QString FtpPass;
  QString FtpDir;
  QString FtpPort = QStringLiteral("21");
  QString FtpTransferMode = QStringLiteral("active");
  bool RememberPassword = false;
  // The password store; the desktop keyring unless set otherwise.
  TSecretStore* Secrets = nullptr;

  // The six fields as one record, and back.
  TFtpDefaults Defaults() const;
  void SetDefaults(const TFtpDefaults& ftp);

  void TntFormShow();
  void btnOkClick();
  void btnCancelClick();
  void bbTestConnectionClick();
  // Puts `text` into the connection test's result box, which grows, and the
  // window with it, until the whole text shows (it is as it was made for a
  // line or two), and shrinks back for a shorter one.
  void ShowTestResult(const QString& text);

  QGroupBox* gbDefaultSettings = nullptr;
  QLabel* lbFtpHost = nullptr;
  QLineEdit* edFtpHost = nullptr;
  QLabel* lbFtpHostHint = nullptr;
  QLabel* lbDefHostDir = nullptr;
  QLineEdit* edDefHostDir = nullptr;
  QLabel* lbDefHostDirNote = nullptr;
  QLabel* lbDetectHostDirectory = nullptr;
  QLabel* lbLogin = nullptr;
  QLineEdit* edLogin = nullptr;
  QLabel* lbPassword = nullptr;
  QLineEdit* medPasswd = nullptr;
  QCheckBox* cbRememberPassword = nullptr;
  QLabel* lbRememberPasswordNote = nullptr;
  QLabel* lbFtpPort = nullptr;
  QLineEdit* edFtpPort = nullptr;
  QLabel* lbFtpPortHint = nullptr;
  QLabel* lbTransferMode = nullptr;
  QRadioButton* rbTransferModeActive = nullptr;
  QRadioButton* rbTransferModePassive = nullptr;
  QLabel* lbTransferModeNote = nullptr;
  QPushButton* bbTestConnection = nullptr;
  QGroupBox* gbTestResult = nullptr;
  QLabel* lbTestResult = nullptr;
  QPushButton* btnOk = nullptr;
  QPushButton* btnCancel = nullptr;

 public Q_SLOTS:
  void reject() override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  // The host refusal shown in a box; false when refused.
  bool CheckHost();
};

// Shows the dialog for `ftp`; after OK `ftp` takes its values, which are
// written to the settings file at once (never the password), and the
// password is kept in or removed from `store`. True after OK.
bool EditFtpSettings(QWidget* parent, TFtpDefaults& ftp, TIniFile& ini, TSecretStore& store);
