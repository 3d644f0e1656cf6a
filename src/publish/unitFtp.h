#pragma once
// "Publish To FTP": connects with the FTP account, lets the user pick or make
// the remote folder, uploads the published folder on a worker thread with
// progress, and proposes the web address of the uploaded page.
//
// The window owns the FTP client while the user browses (main thread). The
// click on Upload hands the client to the worker (TFtpThread), which reports
// through queued signals; from then on the browser does nothing. Closing
// during the upload asks first; a confirmed close cancels the worker, which
// aborts the transfer in progress, and the window waits until the worker has
// ended and released the client before it goes.

#include <QDialog>

#include <memory>

#include "core/base/Settings.h"

class QGroupBox;
class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class TFtpClient;
class TFtpThread;
class TLinkLabel;
class TSecretStore;

class TfrmFtpModule : public QDialog {
  Q_OBJECT

 public:
  explicit TfrmFtpModule(QWidget* parent = nullptr);
  ~TfrmFtpModule() override;

  QString Host;
  QString Port;
  QString User;
  QString Password;
  QString TransferMode;
  QString LocalFolder;   // the published folder, ending with "/"
  QString RemoteFolder;  // beginning and ending with "/"
  QString PageFile;

  bool MayClose = true;
  bool Succeeded = false;
  bool Cancelled = false;
  int LocalFileCount = 0;

  // Host, port, user, transfer mode and start folder from the account; the
  // password is the session's or the one kept in `store`.
  void SetAccount(const TFtpDefaults& ftp, TSecretStore& store);

  void FormShow();
  void FormActivate();
  // Connects, changes into RemoteFolder and lists it; "Initial" or "Failed".
  void ConnectAndBrowse();
  void ShowSettings();
  void CountLocalFiles();
  void RefreshRemoteList();
  // RemoteFolder := the client's folder; shown, and its listing read.
  void ShowCurrentFolder();
  void ShowListing(const QStringList& lines, bool machineFormat);
  void SetPublishUrl(const QString& Text, bool ReplaceFileName);
  void btnStartClick();
  void btnCloseClick();
  void lvRemoteDblClick(QTreeWidgetItem* Item);
  void tntSBUpOneLevelClick();
  void tntSBRefreshClick();
  void tntSBCreateDirectoryClick();
  void lblC_UrlClick();
  void lblC_Url_SuggestClick();
  void lblC_ChangeSettingClick();
  // True when the window may close now (asks during an upload).
  bool FormCloseQuery();

  // The worker's reports.
  void ShowProgress(const QString& CurrentFile, int FilesDone, int TotalFiles);
  void ShowFailed(const QString& ErrorText);
  void ShowComplete();

  // The name of the status page shown.
  QString StatusPage() const;
  void ShowStatusPage(const QString& name);
  // The worker while an upload runs or has run; null before.
  TFtpThread* Worker() const { return thread_.get(); }

  QGroupBox* gbFtpInfo = nullptr;
  QLabel *lblFtpServer = nullptr, *lblUsername = nullptr, *lblPassword = nullptr, *lblLocalFolder = nullptr,
         *lblRemoteFolder = nullptr, *lblPort = nullptr;
  QListWidget* tntlbLocal = nullptr;
  QTreeWidget* lvRemote = nullptr;
  QToolButton *tntSBUpOneLevel = nullptr, *tntSBRefresh = nullptr, *tntSBCreateDirectory = nullptr;
  QLabel* tntlbFolderStatus = nullptr;
  QStackedWidget* nbkStatus = nullptr;
  QLabel* lblConnecting = nullptr;
  QLabel *lblU_FilesCount = nullptr, *lblU_From = nullptr, *lblU_To = nullptr;
  QProgressBar* pgU_Progress = nullptr;
  QLabel* lblF_Error = nullptr;
  TLinkLabel *lblC_Url = nullptr, *lblC_Url_Suggest = nullptr, *lblC_ChangeSetting = nullptr;
  QPushButton* btnClose = nullptr;
  QPushButton* btnStart = nullptr;

 public Q_SLOTS:
  void reject() override;

 protected:
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  QWidget* BuildStatusPages();
  void EnableBrowser(bool enabled);
  // Cancels the worker and waits until it has let the client go.
  void StopWorker();
  void OpenAddress(const QString& text);

  std::unique_ptr<TFtpClient> client_;
  std::unique_ptr<TFtpThread> thread_;
  QString connectingText_;
  QStringList localFiles_;
  bool uploadStarted_ = false;
  bool closing_ = false;
};
