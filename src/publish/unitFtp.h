#pragma once
// "Publish To FTP": connects with the FTP account, lets the user pick or make
// the remote folder, uploads the published folder on a worker thread with
// progress, and proposes the web address of the uploaded page.
//
// The window owns the FTP client while the user browses. Each of its commands
// runs on a thread of its own while the window waits with the hourglass and
// goes on handling events, one command at a time: closing the window stops
// the client, and the command in progress ends at once. The click on Upload
// hands the client to the worker (TFtpThread), which reports through queued
// signals; from then on the browser does nothing. Closing during the upload
// asks first; a confirmed close cancels the worker, which aborts the command
// or transfer in progress, and the window goes at once: it never waits for
// the worker. A worker still ending when the window is destroyed deletes
// itself once it has ended.
//
// Whatever the server sends (replies, folder and file names) is shown as
// plain text.

#include <QDialog>

#include <functional>
#include <memory>

#include "core/base/Settings.h"
#include "platform/base/FtpClient.h"

class QGroupBox;
class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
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
  // The limits of the client the window connects with (its waits for the
  // server, its clean-up time after a cancel).
  TFtpLimits Limits;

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
  // The "Failed" page for an upload that went through but left the files
  // `LeftOutText` names unsent: titled so, without the advice about the
  // connection, which is not to blame.
  void ShowIncomplete(const QString& LeftOutText);
  void ShowComplete();

  // True while a command of the browser or the opening waits for the server.
  bool Busy() const { return busy_; }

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
  // The "Failed" page's title and its advice about the connection.
  QLabel *lblF_Title = nullptr, *lblF_Advice = nullptr;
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
  // Shows the "Failed" page with `ErrorText` as its reason.
  void ShowFailedPage(const QString& ErrorText);
  void EnableBrowser(bool enabled);
  // Runs `command` with the client on a thread of its own and handles events
  // until it returns; its result. False without running it while another
  // command runs or the window closes.
  bool RunOnClient(const std::function<bool(TFtpClient&)>& command);
  // The current folder's listing shown, or the reason it could not be read.
  void ShowListed(bool listed, const TFtpListing& listing);
  // Stops the client and the worker; waits for neither.
  void StopWorker();
  void OpenAddress(const QString& text);

  std::unique_ptr<TFtpClient> client_;
  std::unique_ptr<TFtpThread> thread_;
  QString connectingText_;
  QString emptyFolderText_;
  QStringList localFiles_;
  bool uploadStarted_ = false;
  bool closing_ = false;
  bool busy_ = false;
};
