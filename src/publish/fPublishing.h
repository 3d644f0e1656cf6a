#pragma once
// "Publishing": shown once the published folder is written. It tells where
// the folder is, previews the page, shows the code that embeds the map in
// another page (optionally with full addresses), and opens the embed wizard,
// the FTP settings and the upload.
//
// The publish command fills the publish fields (TEmbedFields), the stored
// full-path address, the FTP account with the settings file and the
// password store that its buttons use, and what the publish did not put in
// the folder; after exec() it reads the typed full-path address from
// edFullPathEmbed.
//
// Under its heading the window says under which name the page was published
// when that is not the project's name (the window is taller by that note).
// Beside the files to upload it lists,
// under a heading of their own, each file that could not be written and
// each file and folder left out, with the reason; a publish whose files
// could not all be written says so in the window's heading and offers no
// upload.

#include <QDialog>

#include "core/base/Settings.h"
#include "core/publish/EmbedCode.h"

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TIniFile;
class TLinkLabel;
class TSecretStore;

class TfrmPublishing : public QDialog, public TEmbedFields {
  Q_OBJECT

 public:
  explicit TfrmPublishing(QWidget* parent = nullptr);

  // On entry the stored address; while the window is open the normalised
  // prefix of the full-path option (empty while the option is off).
  QString FullPathEmbedLink;
  // The FTP account that the upload uses and the settings change; not owned.
  TFtpDefaults* Ftp = nullptr;
  TIniFile* IniFile = nullptr;
  TSecretStore* Secrets = nullptr;
  // What is not in the published folder, one line each (NotPublishedLines).
  QStringList NotPublished;
  // Why the page is not named after the project (PageNameNote); empty when it is.
  QString PageNameNote;
  // False when files of the publish could not be written.
  bool Complete = true;
  // The files the publish wrote, below the published folder
  // (TPublishResult::Written): the preview writes again the twins of those
  // alone.
  QStringList PublishedFiles;

  void TntFormShow();
  void BuildEmbedCode(const QString& TemplatePath);
  void cbFullPathEmbedClick();
  void edFullPathEmbedChange();
  void btnCopyClipboardClick();
  void lbPreviewLinkClick();
  void lbPublishFolderClick();
  void bbFtpSettingClick();
  void bbUploadClick();
  void btnEmbedWizardClick();
  void btnCloseClick();

  QLabel* lblPublished = nullptr;
  QLabel* pnlPreviewHeader = nullptr;
  TLinkLabel* lbPreviewLink = nullptr;
  QPushButton* bbPreview = nullptr;
  QLabel* pnlFolderHeader = nullptr;
  TLinkLabel* lbPublishFolder = nullptr;
  QLabel* pnlUploadHeader = nullptr;
  QLabel* lbUploadHtmFileName = nullptr;
  QLabel* lbUploadFolder = nullptr;
  QLabel* lbUploadNote = nullptr;
  QWidget* pnlNotPublished = nullptr;
  QLabel* lbPageNameNote = nullptr;
  QLabel* lbNotPublished = nullptr;
  QPlainTextEdit* mmoNotPublished = nullptr;
  QPushButton* bbFtpSetting = nullptr;
  QPushButton* bbUpload = nullptr;
  QLabel* pnlEmbedHeader = nullptr;
  QLabel* lbEmbedHint = nullptr;
  QLabel* lbAdvancedUser = nullptr;
  QLabel* lbEmbedStep1 = nullptr;
  QPlainTextEdit* mmoEmbedScript = nullptr;
  QCheckBox* cbFullPathEmbed = nullptr;
  QLineEdit* edFullPathEmbed = nullptr;
  QPushButton* btnCopyClipboard = nullptr;
  QLabel* lbEmbedStep2 = nullptr;
  QLabel* lbBeginner = nullptr;
  QLabel* lbWizardHint = nullptr;
  QPushButton* btnEmbedWizard = nullptr;
  QLabel* lbWizardNote = nullptr;
  QPushButton* btnClose = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;
};
