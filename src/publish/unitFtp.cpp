/*
 * Builds the upload window, browses the server's folders and follows the upload to its end.
 * Showing the window fills the fields and queues ConnectAndBrowse, which creates client_; the
 * folder commands then pass through RunOnClient and end in ShowListing. btnStartClick moves
 * client_ into thread_, so at most one of the two is set, and the thread's signals choose the
 * status page. Three flags steer the handlers: busy_ refuses a second command, uploadStarted_
 * stops browsing, and closing_ makes code that was waiting return early. The account has to be set
 * before the window is shown.
 */
#include "publish/unitFtp.h"

#include <QApplication>
#include <QEventLoop>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QShowEvent>
#include <QStackedWidget>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <atomic>
#include <thread>

#include "core/base/UiSeam.h"
#include "core/base/uLibrary.h"
#include "core/localization/Trans.h"
#include "core/publish/FolderUpload.h"
#include "core/publish/FtpChecks.h"
#include "core/publish/FtpListing.h"
#include "core/publish/FtpPassword.h"
#include "core/publish/FtpTexts.h"
#include "core/publish/FtpThread.h"
#include "core/publish/PublishUrl.h"
#include "platform/base/FtpClient.h"
#include "platform/ui/LinkLabel.h"
#include "platform/ui/Named.h"
#include "publish/uFtpCreateDirectory.h"
#include "publish/unitPublishUrl.h"

namespace {

constexpr int KindRole = Qt::UserRole;  // "directory" or "file"

QLabel* Caption(QWidget* parent, const QString& text) { return new QLabel(text, parent); }

// Labels that show what the server or the account holds: plain text, never
// read as markup.
template <typename TLabel>
TLabel* Plain(TLabel* label) {
  label->setTextFormat(Qt::PlainText);
  return label;
}

// The text can be selected with the mouse, so a long path or host name can be copied from the
// window.
QLabel* Value(QWidget* parent, const char* name) {
  auto* label = Plain(Named(new QLabel(parent), name));
  label->setTextInteractionFlags(Qt::TextSelectableByMouse);
  return label;
}

// A tooltip shows `text` as it stands: a tooltip that looks like markup is
// drawn as markup, so such a text goes escaped.
QString PlainToolTip(const QString& text) {
  // A folder named <b>x</b> would otherwise appear as a bold x; escaped, its tags are visible. The
  // pre style keeps runs of spaces, which markup would fold into one.
  if (!Qt::mightBeRichText(text)) return text;
  return QStringLiteral("<p style=\"white-space:pre\">") + text.toHtmlEscaped() + QStringLiteral("</p>");
}

// Made without a parent because the stack takes ownership in addWidget. The object name is the key
// by which ShowStatusPage finds the page.
QWidget* StatusPageWidget(const char* name) { return Named(new QWidget, name); }

QLabel* Wrapped(QWidget* parent, const QString& text) {
  auto* label = new QLabel(text, parent);
  label->setWordWrap(true);
  return label;
}

// The cursor shows the hourglass while the main thread waits on the server.
struct TWaitCursor {
  // Override cursors form a stack, so each set needs exactly one restore; the destructor supplies
  // it on whichever path the scope is left.
  TWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~TWaitCursor() { QApplication::restoreOverrideCursor(); }
};

}  // namespace

TfrmFtpModule::TfrmFtpModule(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmFtpModule"));
  setWindowTitle(QStringLiteral("Publish To FTP"));

  gbFtpInfo = Named(new QGroupBox(QStringLiteral("FTP Information"), this), "gbFtpInfo");
  lblFtpServer = Value(gbFtpInfo, "lblFtpServer");
  lblUsername = Value(gbFtpInfo, "lblUsername");
  lblPassword = Value(gbFtpInfo, "lblPassword");
  lblLocalFolder = Value(gbFtpInfo, "lblLocalFolder");
  lblRemoteFolder = Value(gbFtpInfo, "lblRemoteFolder");
  lblPort = Value(gbFtpInfo, "lblPort");
  auto* info = new QGridLayout(gbFtpInfo);
  info->setColumnStretch(1, 1);
  info->setColumnStretch(3, 1);
  info->addWidget(Caption(gbFtpInfo, QStringLiteral("FTP Server")), 0, 0);
  info->addWidget(lblFtpServer, 0, 1);
  info->addWidget(Caption(gbFtpInfo, QStringLiteral("Port")), 0, 2);
  info->addWidget(lblPort, 0, 3);
  info->addWidget(Caption(gbFtpInfo, QStringLiteral("Username")), 1, 0);
  info->addWidget(lblUsername, 1, 1);
  info->addWidget(Caption(gbFtpInfo, QStringLiteral("Password")), 1, 2);
  info->addWidget(lblPassword, 1, 3);
  info->addWidget(Caption(gbFtpInfo, QStringLiteral("Local Folder")), 2, 0);
  info->addWidget(lblLocalFolder, 2, 1, 1, 3);
  info->addWidget(Caption(gbFtpInfo, QStringLiteral("Remote Folder")), 3, 0);
  info->addWidget(lblRemoteFolder, 3, 1, 1, 3);

  tntlbLocal = Named(new QListWidget(this), "tntlbLocal");
  // Disabled because the list is for display: the upload takes the whole local folder, not a
  // selection.
  tntlbLocal->setEnabled(false);
  lvRemote = Named(new QTreeWidget(this), "lvRemote");
  lvRemote->setHeaderHidden(true);
  lvRemote->setRootIsDecorated(false);
  lvRemote->setColumnCount(1);
  tntSBUpOneLevel = Named(new QToolButton(this), "tntSBUpOneLevel");
  tntSBUpOneLevel->setToolTip(QStringLiteral("Up one level"));
  tntSBUpOneLevel->setIcon(style()->standardIcon(QStyle::SP_FileDialogToParent));
  tntSBRefresh = Named(new QToolButton(this), "tntSBRefresh");
  tntSBRefresh->setToolTip(QStringLiteral("Refresh"));
  tntSBRefresh->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
  tntSBCreateDirectory = Named(new QToolButton(this), "tntSBCreateDirectory");
  tntSBCreateDirectory->setToolTip(QStringLiteral("Create Directory"));
  tntSBCreateDirectory->setIcon(style()->standardIcon(QStyle::SP_FileDialogNewFolder));
  tntlbFolderStatus = Plain(Named(new QLabel(QStringLiteral("This is a empty directory"), this), "tntlbFolderStatus"));
  tntlbFolderStatus->setWordWrap(true);
  tntlbFolderStatus->setVisible(false);
  // Kept apart from the label because ShowListed may put an error text there, and the next listing
  // has to bring this wording back.
  emptyFolderText_ = tntlbFolderStatus->text();

  auto* localColumn = new QVBoxLayout;
  localColumn->addWidget(new QLabel(QStringLiteral("Local"), this));
  localColumn->addWidget(tntlbLocal, 1);
  auto* remoteButtons = new QHBoxLayout;
  remoteButtons->addWidget(new QLabel(QStringLiteral("Remote"), this), 1);
  remoteButtons->addWidget(tntSBUpOneLevel);
  remoteButtons->addWidget(tntSBRefresh);
  remoteButtons->addWidget(tntSBCreateDirectory);
  auto* remoteColumn = new QVBoxLayout;
  remoteColumn->addLayout(remoteButtons);
  remoteColumn->addWidget(lvRemote, 1);
  remoteColumn->addWidget(tntlbFolderStatus);
  auto* lists = new QHBoxLayout;
  lists->addLayout(localColumn);
  lists->addLayout(remoteColumn);

  btnClose = Named(new QPushButton(QStringLiteral("&Cancel"), this), "btnClose");
  btnStart = Named(new QPushButton(QStringLiteral("&Upload"), this), "btnStart");
  // Stays disabled until ConnectAndBrowse has connected and entered the remote folder.
  btnStart->setEnabled(false);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(btnClose);
  buttons->addWidget(btnStart);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(8, 8, 8, 8);
  layout->addWidget(gbFtpInfo);
  layout->addLayout(lists, 1);
  // Has to run before the connections below, since it creates the three link labels they use.
  layout->addWidget(BuildStatusPages());
  layout->addLayout(buttons);
  // The 16 is the layout's margin of 8 on both sides: the window measures 611 by 503 and leaves
  // 595 by 487 for its contents.
  setFixedSize(595 + 16, 487 + 16);

  connect(btnStart, &QPushButton::clicked, this, &TfrmFtpModule::btnStartClick);
  connect(btnClose, &QPushButton::clicked, this, &TfrmFtpModule::btnCloseClick);
  connect(lvRemote, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) { lvRemoteDblClick(item); });
  connect(tntSBUpOneLevel, &QToolButton::clicked, this, &TfrmFtpModule::tntSBUpOneLevelClick);
  connect(tntSBRefresh, &QToolButton::clicked, this, &TfrmFtpModule::tntSBRefreshClick);
  connect(tntSBCreateDirectory, &QToolButton::clicked, this, &TfrmFtpModule::tntSBCreateDirectoryClick);
  connect(lblC_Url, &TLinkLabel::Clicked, this, &TfrmFtpModule::lblC_UrlClick);
  connect(lblC_Url_Suggest, &TLinkLabel::Clicked, this, &TfrmFtpModule::lblC_Url_SuggestClick);
  connect(lblC_ChangeSetting, &TLinkLabel::Clicked, this, &TfrmFtpModule::lblC_ChangeSettingClick);
}

QWidget* TfrmFtpModule::BuildStatusPages() {
  nbkStatus = Named(new QStackedWidget(this), "nbkStatus");
  nbkStatus->setFixedHeight(165);

  QWidget* connecting = StatusPageWidget("Connecting");
  lblConnecting = Plain(Named(new QLabel(QStringLiteral("Connecting to %s ..."), connecting), "lblConnecting"));
  // Holds the text with its %s placeholder. FormShow fills in the host from this copy, so showing
  // the window again still finds a placeholder to fill.
  connectingText_ = lblConnecting->text();
  auto* c = new QHBoxLayout(connecting);
  auto* icon = new QLabel(connecting);
  icon->setPixmap(style()->standardIcon(QStyle::SP_DriveNetIcon).pixmap(32, 32));
  c->addWidget(icon);
  c->addWidget(lblConnecting, 1);

  QWidget* uploading = StatusPageWidget("Uploading");
  lblU_FilesCount = Named(new QLabel(QStringLiteral("(%d of %d)"), uploading), "lblU_FilesCount");
  lblU_From = Plain(Named(new QLabel(uploading), "lblU_From"));
  lblU_To = Plain(Named(new QLabel(uploading), "lblU_To"));
  pgU_Progress = Named(new QProgressBar(uploading), "pgU_Progress");
  pgU_Progress->setTextVisible(false);
  auto* u = new QGridLayout(uploading);
  u->setColumnStretch(1, 1);
  u->addWidget(new QLabel(QStringLiteral("Uploading File"), uploading), 0, 0);
  u->addWidget(lblU_From, 0, 1);
  u->addWidget(lblU_FilesCount, 0, 2);
  u->addWidget(new QLabel(QStringLiteral("To Location"), uploading), 1, 0);
  u->addWidget(lblU_To, 1, 1, 1, 2);
  u->addWidget(pgU_Progress, 2, 0, 1, 3);

  QWidget* failed = StatusPageWidget("Failed");
  lblF_Error = Plain(Named(Wrapped(failed, QString()), "lblF_Error"));
  lblF_Error->setTextInteractionFlags(Qt::TextSelectableByMouse);
  auto* f = new QVBoxLayout(failed);
  lblF_Title = Named(new QLabel(QStringLiteral("Connection Failed"), failed), "lblF_Title");
  QFont bold = lblF_Title->font();
  bold.setBold(true);
  lblF_Title->setFont(bold);
  f->addWidget(lblF_Title);
  lblF_Advice = Named(Wrapped(failed, QStringLiteral("There are problems in connection. Please check your settings in "
                                                     "Mainmenu > Options > Ftp Settings, or try different transfer mode "
                                                     "(e.g active/passive)")),
                      "lblF_Advice");
  f->addWidget(lblF_Advice);
  auto* reason = new QHBoxLayout;
  reason->addWidget(new QLabel(QStringLiteral("Reason :"), failed), 0, Qt::AlignTop);
  reason->addWidget(lblF_Error, 1);
  f->addLayout(reason);

  QWidget* complete = StatusPageWidget("Complete");
  lblC_Url = Plain(Named(new TLinkLabel(QString(), complete), "lblC_Url"));
  lblC_Url_Suggest = Plain(Named(new TLinkLabel(QString(), complete), "lblC_Url_Suggest"));
  lblC_ChangeSetting = Named(new TLinkLabel(QStringLiteral("Click Here"), complete), "lblC_ChangeSetting");
  auto* completeTitle = new QLabel(QStringLiteral("Upload Complete"), complete);
  completeTitle->setFont(bold);
  auto* k = new QVBoxLayout(complete);
  k->addWidget(completeTitle);
  k->addWidget(Wrapped(complete, QStringLiteral("All files are uploaded. Click the possible URL below to view the map on "
                                                "your site; on a shared server or when the folder is not below the site's "
                                                "root, the address may need adjusting (e.g. http://www.yoursite.com/maps/).")));
  auto* urls = new QGridLayout;
  urls->setColumnStretch(1, 1);
  urls->addWidget(new QLabel(QStringLiteral("Possible URL :"), complete), 0, 0);
  urls->addWidget(lblC_Url, 0, 1);
  urls->addWidget(lblC_Url_Suggest, 1, 1);
  k->addLayout(urls);
  auto* change = new QHBoxLayout;
  change->setSpacing(4);
  change->addStretch(1);
  change->addWidget(new QLabel(QStringLiteral("Incorrect URL?"), complete));
  change->addSpacing(4);
  change->addWidget(lblC_ChangeSetting);
  change->addWidget(new QLabel(QStringLiteral("to change your settings"), complete));
  change->addSpacing(8);
  k->addLayout(change);

  QWidget* initial = StatusPageWidget("Initial");
  auto* i = new QVBoxLayout(initial);
  i->addWidget(Wrapped(initial, QStringLiteral("Please select remote folder before upload your files to web server. If you "
                                               "are already in correct remote folder, click upload to proceed.")));
  i->addStretch(1);

  // The stack makes its first page current, so the window starts on "Connecting". Adding the pages
  // also makes them direct children of the stack, which is where ShowStatusPage searches.
  for (QWidget* page : {connecting, uploading, failed, complete, initial}) nbkStatus->addWidget(page);
  return nbkStatus;
}

// Stops whatever is running, then gives up the thread object instead of letting the smart pointer
// delete it: destroying a QThread that is still running ends the program.
TfrmFtpModule::~TfrmFtpModule() {
  closing_ = true;
  StopWorker();
  client_.reset();
  if (!thread_) return;
  // A worker still ending goes on without the window and deletes itself once
  // it has ended.
  thread_->disconnect(this);
  TFtpThread* worker = thread_.release();
  connect(worker, &QThread::finished, worker, &QObject::deleteLater);
  // Covers a worker that ended before the connection above was made: its finished signal has
  // already gone out and would not trigger the deletion. Deleting the object also drops a
  // deleteLater still queued for it.
  if (worker->isFinished()) delete worker;
}

// Call it before the window is shown: FormShow displays these values, and the connection it queues
// logs in with them.
void TfrmFtpModule::SetAccount(const TFtpDefaults& ftp, TSecretStore& store) {
  Host = ftp.DefFtpHost;
  Port = ftp.DefFtpPort;
  User = ftp.DefFtpUser;
  Password = FtpPassword(store, ftp);
  TransferMode = ftp.DefFtpTransferMode;
  RemoteFolder = RemoteFolderOf(ftp.DefFtpDir);
}

QString TfrmFtpModule::StatusPage() const { return nbkStatus->currentWidget()->objectName(); }

// A name that matches no page leaves the current one showing.
void TfrmFtpModule::ShowStatusPage(const QString& name) {
  if (auto* page = nbkStatus->findChild<QWidget*>(name, Qt::FindDirectChildrenOnly)) nbkStatus->setCurrentWidget(page);
}

void TfrmFtpModule::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Spontaneous show events come from the window system, for instance when a minimised window is
  // restored. They must not run FormShow again, which would reset the page and the proposed
  // address.
  if (!event->spontaneous()) FormShow();
}

void TfrmFtpModule::changeEvent(QEvent* event) {
  QDialog::changeEvent(event);
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) FormActivate();
}

void TfrmFtpModule::FormShow() {
  TranslateForm(this, QStringLiteral("Application."));
  // Both patterns are read again after the translation and before the host is filled in, so that
  // later texts are built from the translated wording.
  connectingText_ = lblConnecting->text();
  emptyFolderText_ = tntlbFolderStatus->text();
  lblConnecting->setText(FormatText(connectingText_, {Host}));
  ShowStatusPage(QStringLiteral("Connecting"));
  // ShowProgress joins folder and file name by plain concatenation, so the separator has to be at
  // the end already.
  LocalFolder = AddTrailingBackslash(LocalFolder);
  ShowSettings();
  // The address made of the host, the remote folder and the page's name.
  SetPublishUrl(QString(), true);
  // Shown first, then connected: the window says what it waits for.
  QTimer::singleShot(0, this, &TfrmFtpModule::ConnectAndBrowse);
}

// The proposed address is set when the window opens and when the upload
// starts, not on every activation: an address the user has just edited in
// "Enter Your Website Address" stays.
void TfrmFtpModule::FormActivate() { ShowSettings(); }

void TfrmFtpModule::ShowSettings() {
  lblFtpServer->setText(Host);
  // Shows the port as PortFromText reads it, the same conversion the login uses, so the window
  // displays the number really connected to.
  lblPort->setText(QString::number(PortFromText(Port)));
  lblUsername->setText(User);
  lblPassword->setText(MaskPassword(Password));
  lblLocalFolder->setText(LocalFolder);
  lblLocalFolder->setToolTip(PlainToolTip(LocalFolder));
  lblRemoteFolder->setText(RemoteFolder);
  lblRemoteFolder->setToolTip(PlainToolTip(RemoteFolder));
}

// The slash is added for display only: img/a.png is listed as /img/a.png, while localFiles_ keeps
// the relative name. The worker does not receive this list; it is given the folder.
void TfrmFtpModule::CountLocalFiles() {
  tntlbLocal->clear();
  localFiles_ = LocalUploadFiles(LocalFolder);
  for (const QString& file : std::as_const(localFiles_)) tntlbLocal->addItem(QLatin1Char('/') + file);
  LocalFileCount = int(localFiles_.size());
}

// Starts the command on a new thread and spins a nested event loop until it is done, so the window
// keeps painting and can be closed meanwhile. Callers must therefore test closing_ after it
// returns: the state they saw before the call may have changed.
bool TfrmFtpModule::RunOnClient(const std::function<bool(TFtpClient&)>& command) {
  // Clicks are still delivered during the nested loop, so a second command can arrive here while
  // the first runs. The client serves one at a time, so the newcomer is refused, not queued.
  if (!client_ || busy_ || closing_) return false;
  busy_ = true;
  const TWaitCursor wait;
  bool result = false;
  std::atomic<bool> done{false};
  QEventLoop loop;
  TFtpClient& client = *client_;
  // The thread captures these locals by reference, so nothing may leave the function before the
  // join.
  std::thread runner([&] {
    result = command(client);
    done = true;
    // Queued because the command may finish before loop.exec() starts. A direct quit() would then
    // be lost and the loop would wait forever; the posted call is handled once the loop runs.
    QMetaObject::invokeMethod(&loop, [&loop] { loop.quit(); }, Qt::QueuedConnection);
  });
  loop.exec();
  // Ended from outside (the application quits): the command ends at once.
  if (!done) client.StopHandle()->Stop();
  // After the join the thread's write to `result` is complete and visible here, and the client is
  // free for the next command.
  runner.join();
  busy_ = false;
  return result;
}

void TfrmFtpModule::ConnectAndBrowse() {
  // The call arrives through a timer, so the window may have been closed since it was queued. An
  // existing client or a started upload also means there is nothing left to open.
  if (client_ || uploadStarted_ || closing_) return;
  CountLocalFiles();
  TFtpLogin login;
  login.Host = Host;
  login.Port = PortFromText(Port);
  login.User = User;
  login.Password = Password;
  // The comparison is exact: a mode other than "passive", even an empty one, connects in active
  // mode.
  login.Passive = TransferMode == QLatin1String("passive");
  client_ = std::make_unique<TFtpClient>();
  client_->SetTexts(FtpClientTexts());
  client_->SetLimits(Limits);
  // The command reads this copy on its own thread, so it does not share the RemoteFolder member
  // with the main thread, which goes on handling events.
  const QString folder = RemoteFolder;
  TFtpListing listing;
  bool listed = false;
  // Connecting, changing folder and listing run as one command. Only the first two decide success:
  // a failed listing still opens the browser, with `listed` left false for ShowListed to deal
  // with.
  const bool opened = RunOnClient([&](TFtpClient& client) {
    if (!client.Connect(login) || !client.ChangeDir(folder)) return false;
    listed = client.List(listing);
    return true;
  });
  if (closing_) return;
  if (!opened) {
    // The text has to be fetched before the reset, which destroys the client that holds it.
    const QString error = client_->ErrorText();
    client_.reset();
    ShowFailed(error);
    return;
  }
  // The client's current folder replaces the requested one, so the window, the proposed address
  // and the upload's target texts all follow where the session really is.
  RemoteFolder = AddTrailingBackslash(client_->CurrentDir());
  ShowSettings();
  ShowListed(listed, listing);
  btnStart->setEnabled(true);
  ShowStatusPage(QStringLiteral("Initial"));
}

void TfrmFtpModule::ShowCurrentFolder() {
  if (!client_) return;
  RemoteFolder = AddTrailingBackslash(client_->CurrentDir());
  ShowSettings();
  RefreshRemoteList();
}

// `ran` tells a command that was refused from a listing that failed. If another command is
// running, the list on screen stays; after a failed listing it is replaced.
void TfrmFtpModule::RefreshRemoteList() {
  TFtpListing listing;
  bool ran = false;
  const bool listed = RunOnClient([&](TFtpClient& client) {
    ran = true;
    return client.List(listing);
  });
  if (ran && !closing_) ShowListed(listed, listing);
}

void TfrmFtpModule::ShowListed(bool listed, const TFtpListing& listing) {
  // A failed listing shows an empty folder; a refused or stalled one says why.
  ShowListing(listing.Lines, listing.MachineFormat);
  const TFtpClient::TFailure failure = listed || !client_ ? TFtpClient::TFailure::None : client_->Failure();
  const bool bounded = failure == TFtpClient::TFailure::ListingTooLarge || failure == TFtpClient::TFailure::TimedOut;
  // Comes after ShowListing, which has just put the empty-folder text into this label.
  if (bounded) tntlbFolderStatus->setText(client_->ErrorText());
}

// Rebuilds the list from the raw lines, both for the browser and for the worker's Listed signal
// during an upload. Each row carries its kind in KindRole, which the double click and the
// duplicate check read; the icon alone would not tell them.
void TfrmFtpModule::ShowListing(const QStringList& lines, bool machineFormat) {
  lvRemote->clear();
  const QIcon folder = style()->standardIcon(QStyle::SP_DirIcon);
  const QIcon file = style()->standardIcon(QStyle::SP_FileIcon);
  for (const TRemoteEntry& entry : ParseFtpListing(lines, machineFormat)) {
    auto* item = new QTreeWidgetItem(lvRemote, {entry.Name});
    item->setIcon(0, entry.IsFolder ? folder : file);
    item->setData(0, KindRole, entry.IsFolder ? QStringLiteral("directory") : QStringLiteral("file"));
  }
  tntlbFolderStatus->setText(emptyFolderText_);
  tntlbFolderStatus->setVisible(lvRemote->topLevelItemCount() == 0);
}

void TfrmFtpModule::SetPublishUrl(const QString& Text, bool ReplaceFileName) {
  // The leading :: selects the free function. Without it the name would resolve to this method,
  // which takes only two arguments.
  const TPublishUrl url = ::SetPublishUrl(Text, ReplaceFileName, Host, RemoteFolder, PageFile);
  lblC_Url->setText(url.Url);
  lblC_Url->setToolTip(PlainToolTip(url.Url));
  lblC_Url_Suggest->setText(url.Suggestion);
  lblC_Url_Suggest->setToolTip(PlainToolTip(url.Suggestion));
  // A second address only when there is one.
  lblC_Url_Suggest->setVisible(!url.Suggestion.isEmpty());
}

void TfrmFtpModule::EnableBrowser(bool enabled) {
  for (QWidget* control : std::initializer_list<QWidget*>{tntSBUpOneLevel, tntSBRefresh, tntSBCreateDirectory, lvRemote})
    control->setEnabled(enabled);
}

// Rows that are files are ignored. After a refused change the client's error is shown and the list
// is left as it was; after a successful one the folder and its listing are read afresh.
void TfrmFtpModule::lvRemoteDblClick(QTreeWidgetItem* Item) {
  if (!client_ || busy_ || uploadStarted_ || !Item || Item->data(0, KindRole).toString() != QLatin1String("directory"))
    return;
  const QString name = Item->text(0);
  const bool changed = RunOnClient([&](TFtpClient& client) { return client.ChangeDir(name); });
  if (closing_) return;
  if (!changed) {
    ShowError(client_->ErrorText());
    return;
  }
  ShowCurrentFolder();
}

void TfrmFtpModule::tntSBUpOneLevelClick() {
  if (!client_ || busy_ || uploadStarted_) return;
  // A server that refuses to go up is passed over without a message, and the list stays unchanged.
  if (!RunOnClient([](TFtpClient& client) { return client.ChangeDirUp(); }) || closing_) return;
  ShowCurrentFolder();
}

void TfrmFtpModule::tntSBRefreshClick() {
  // Needs no test for the client or a running command: RunOnClient refuses both, and
  // RefreshRemoteList then leaves the list alone.
  if (!uploadStarted_) RefreshRemoteList();
}

void TfrmFtpModule::tntSBCreateDirectoryClick() {
  if (!client_ || busy_ || uploadStarted_) return;
  TfrmFtpCreateDirectory dialog(this);
  if (dialog.exec() != mrOk) return;
  const QString name = dialog.edDirectoryName->text().trimmed();
  if (name.isEmpty()) return;
  // The name is checked against the listing on screen, without asking the server. Only folders
  // count and case matters: with "Maps" listed, "maps" goes on to the server.
  for (int i = 0; i < lvRemote->topLevelItemCount(); ++i) {
    const QTreeWidgetItem* item = lvRemote->topLevelItem(i);
    if (item->data(0, KindRole).toString() == QLatin1String("directory") && item->text(0) == name) {
      ShowInfo(QStringLiteral("Directory already exist, please select another directory name!"));
      return;
    }
  }
  // Entering the new folder in the same command makes it the upload target, and ShowCurrentFolder
  // then displays it.
  const bool made = RunOnClient([&](TFtpClient& client) { return client.MakeDir(name) && client.ChangeDir(name); });
  if (closing_) return;
  if (!made) {
    ShowInfo(QStringLiteral("Fail to create directory, please check your account permission!"));
    return;
  }
  ShowCurrentFolder();
}

// Moves from browsing to uploading, a one-way step: uploadStarted_ is not cleared again, so
// another upload needs a new window.
void TfrmFtpModule::btnStartClick() {
  if (!client_ || busy_ || uploadStarted_) return;
  // The address made of the host, the folder uploaded into and the page's name.
  SetPublishUrl(QString(), true);
  btnStart->setEnabled(false);
  // From here until a final report arrives, FormCloseQuery asks before it lets the window close.
  MayClose = false;
  uploadStarted_ = true;
  EnableBrowser(false);
  ShowStatusPage(QStringLiteral("Connecting"));
  // The move leaves client_ null, so the browser's handlers can no longer reach a connection that
  // the worker is using.
  thread_ = std::make_unique<TFtpThread>(std::move(client_), LocalFolder);
  // Queued delivery runs the handlers on the window's thread, where widgets may be touched. The
  // connections are made before start() so that no early report is missed.
  connect(thread_.get(), &TFtpThread::Progress, this, &TfrmFtpModule::ShowProgress, Qt::QueuedConnection);
  connect(thread_.get(), &TFtpThread::Listed, this, &TfrmFtpModule::ShowListing, Qt::QueuedConnection);
  connect(thread_.get(), &TFtpThread::Failed, this, &TfrmFtpModule::ShowFailed, Qt::QueuedConnection);
  connect(thread_.get(), &TFtpThread::Incomplete, this, &TfrmFtpModule::ShowIncomplete, Qt::QueuedConnection);
  connect(thread_.get(), &TFtpThread::Complete, this, &TfrmFtpModule::ShowComplete, Qt::QueuedConnection);
  thread_->start();
}

void TfrmFtpModule::ShowProgress(const QString& CurrentFile, int FilesDone, int TotalFiles) {
  // Reports already queued can still arrive after the window has begun to close, so this handler
  // and the others for the final result test the flag.
  if (closing_) return;
  const QString from = LocalFolder + CurrentFile;
  const QString to = RemoteFolder + CurrentFile;
  lblU_From->setText(from);
  lblU_From->setToolTip(PlainToolTip(from));
  lblU_To->setText(to);
  lblU_To->setToolTip(PlainToolTip(to));
  // The bar counts files, not bytes: 3 done of 12 fills a quarter, however large the files are.
  pgU_Progress->setMaximum(TotalFiles);
  pgU_Progress->setValue(FilesDone);
  lblU_FilesCount->setText(FormatText(QStringLiteral("(%d of %d)"), {QString::number(FilesDone), QString::number(TotalFiles)}));
  ShowStatusPage(QStringLiteral("Uploading"));
}

// Serves the worker's Failed signal and is also called directly by ConnectAndBrowse when the
// opening fails.
void TfrmFtpModule::ShowFailed(const QString& ErrorText) {
  if (closing_) return;
  ShowFailedPage(ErrorText);
}

void TfrmFtpModule::ShowIncomplete(const QString& LeftOutText) {
  if (closing_) return;
  // The title and the hidden advice are not put back, which is enough because an upload runs once
  // per window.
  lblF_Title->setText(LocalText(TMsg::UploadIncompleteTitle));
  lblF_Advice->setVisible(false);
  ShowFailedPage(LeftOutText);
}

void TfrmFtpModule::ShowFailedPage(const QString& ErrorText) {
  // Nothing is left to interrupt, so closing no longer asks. Upload and the browser stay disabled,
  // which makes Close the only way on from this page.
  MayClose = true;
  Succeeded = false;
  lblF_Error->setText(ErrorText);
  ShowStatusPage(QStringLiteral("Failed"));
  btnStart->setEnabled(false);
  EnableBrowser(false);
  btnClose->setText(QStringLiteral("Close"));
}

void TfrmFtpModule::ShowComplete() {
  // A worker may finish just as the user confirms the close; its late report must not turn a
  // cancelled upload into a success.
  if (closing_ || Cancelled) return;
  MayClose = true;
  Succeeded = true;
  ShowStatusPage(QStringLiteral("Complete"));
  btnClose->setFocus();
  btnClose->setText(QStringLiteral("Close"));
}

// The text may come from the server's folder name or from the user's typing, so it is checked
// here, in the one place both links pass through, before it reaches OpenUrl.
void TfrmFtpModule::OpenAddress(const QString& text) {
  const QString address = text.trimmed();
  if (!IsWebAddress(address)) {
    ShowWarning(OnlyWebAddressText());
    return;
  }
  Ui().OpenUrl(address);
}

void TfrmFtpModule::lblC_UrlClick() { OpenAddress(lblC_Url->text()); }

void TfrmFtpModule::lblC_Url_SuggestClick() { OpenAddress(lblC_Url_Suggest->text()); }

void TfrmFtpModule::lblC_ChangeSettingClick() {
  TfrmPublishUrl dialog(this);
  const QString current = lblC_Url->text();
  dialog.edtPublishedUrl->setText(current);
  // Cancel passes the address shown before back in, so both outcomes take the same path. The
  // edited text is handed over with false, while the calls that build a new address pass an empty
  // text and true.
  SetPublishUrl(dialog.exec() == mrOk ? dialog.edtPublishedUrl->text() : current, false);
}

// Without an upload in progress it agrees at once. A refusal leaves the flags as they are and the
// worker undisturbed; a confirmation marks the upload cancelled before stopping it, so
// ShowComplete ignores a late success.
bool TfrmFtpModule::FormCloseQuery() {
  if (MayClose) return true;
  if (MessageDlg(QStringLiteral("Upload is still in progress.\r\nAre you sure you want to exit?"),
                 TMsgDlgType::mtConfirmation, mbOK | mbCancel) != mrOk)
    return false;
  Cancelled = true;
  closing_ = true;
  StopWorker();
  return true;
}

// While browsing only client_ is set, and after Upload only thread_, so one of the two is stopped.
// A confirmed close gets here more than once, through FormCloseQuery, reject and the destructor,
// so stopping has to bear repetition.
void TfrmFtpModule::StopWorker() {
  // A command of the browser in progress ends at once; the window's command
  // handler then sees that the window closes.
  if (client_) client_->StopHandle()->Stop();
  if (thread_) thread_->Cancel();
}

void TfrmFtpModule::btnCloseClick() { reject(); }

// The Close button, the Esc key and the window's own close button all end here, since QDialog
// turns the latter two into reject(). Leaving out the base call keeps the window open when the
// user declines.
void TfrmFtpModule::reject() {
  if (FormCloseQuery()) {
    // Repeated for the case where FormCloseQuery agreed without asking: a browser command may
    // still be waiting on the server, and it has to be stopped and find closing_ set when it
    // returns.
    closing_ = true;
    StopWorker();
    QDialog::reject();
  }
}
