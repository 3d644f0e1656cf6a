// The upload window against a real FTP server: opening, the remote browser,
// the upload with its progress and outcome, closing during an upload, and
// the proposed address.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include <cstdio>

#include "core/base/uLibrary.h"
#include "core/localization/Trans.h"
#include "core/publish/FtpThread.h"
#include "platform/ui/LinkLabel.h"
#include "publish/PublishTestSupport.h"
#include "publish/uFtpCreateDirectory.h"
#include "publish/unitFtp.h"
#include "publish/unitPublishUrl.h"
#include "support/FakeUi.h"
#include "support/ModalScript.h"
#include "support/PublishedFolder.h"
#include "support/TestEnv.h"

namespace {

using modalscript::WhenModal;
using publishfixture::FilesBelow;

QStringList RemoteRows(const TfrmFtpModule& form) {
  QStringList rows;
  for (int i = 0; i < form.lvRemote->topLevelItemCount(); ++i) rows << form.lvRemote->topLevelItem(i)->text(0);
  return rows;
}

QTreeWidgetItem* Row(const TfrmFtpModule& form, const QString& name) {
  for (int i = 0; i < form.lvRemote->topLevelItemCount(); ++i)
    if (form.lvRemote->topLevelItem(i)->text(0) == name) return form.lvRemote->topLevelItem(i);
  return nullptr;
}

// Processes events until `done` holds or time runs out.
bool WaitFor(const std::function<bool()>& done, int ms = 60000) {
  const QDeadlineTimer deadline(ms);
  while (!done() && !deadline.hasExpired()) QTest::qWait(10);
  return done();
}

class FtpModuleWindowTest : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    testenv::UseShippedProgramFolder();
    FakeUi::Instance().Reset();
    local = testenv::MakeDir("published");
    page = publishfixture::PublishUsaProject(local, 36);
    ASSERT_FALSE(page.isEmpty());
  }

  // Opens the window for `server` with the remote folder `dir` and waits
  // until it has connected.
  void Open(TfrmFtpModule& form, const TFtpTestServer& server, const QString& dir = QString(),
            const QString& mode = QStringLiteral("passive")) {
    TFtpDefaults ftp = publish_test::ServerAccount(server, mode);
    ftp.DefFtpDir = dir;
    form.SetAccount(ftp, publish_test::Secrets());
    form.LocalFolder = local;
    form.PageFile = page + QStringLiteral(".htm");
    form.show();
    EXPECT_EQ(form.StatusPage(), "Connecting");
    ASSERT_TRUE(WaitFor([&] { return form.StatusPage() != "Connecting"; }));
  }

  QString local;
  QString page;
};

TEST_P(FtpModuleWindowTest, UploadsTheTwelveFilesWithProgressThenCompletes) {
  TFtpTestServer server;
  ASSERT_GT(server.Port(), 0);
  ASSERT_TRUE(QDir().mkpath(server.Root() + "/maps"));
  ASSERT_TRUE(testenv::WriteBytes(server.Root() + "/theirs.htm", "x"));
  TfrmFtpModule form;
  Open(form, server, QString(), GetParam() ? "passive" : "active");
  ASSERT_EQ(form.StatusPage(), "Initial");
  EXPECT_EQ(form.windowTitle(), "Publish To FTP");
  EXPECT_EQ(form.lblFtpServer->text(), "127.0.0.1");
  EXPECT_EQ(form.lblUsername->text(), "olvanta");
  EXPECT_EQ(form.lblPassword->text(), "******");
  EXPECT_EQ(form.lblPort->text(), QString::number(server.Port()));
  EXPECT_EQ(form.lblRemoteFolder->text(), "/");
  EXPECT_EQ(form.lblLocalFolder->text(), local + "/");
  EXPECT_EQ(form.LocalFileCount, 36);
  EXPECT_EQ(form.tntlbLocal->count(), 36);
  EXPECT_EQ(form.tntlbLocal->item(0)->text(), "/olvanta/" + FilesBelow(local + "/olvanta").first());
  EXPECT_EQ(RemoteRows(form), (QStringList{"maps", "theirs.htm"}));
  EXPECT_FALSE(form.tntlbFolderStatus->isVisible());
  EXPECT_TRUE(form.btnStart->isEnabled());
  publish_test::SaveScreenshot(&form, "upload-initial.png");

  // The labels after each progress report, in order.
  form.btnStart->click();
  ASSERT_NE(form.Worker(), nullptr);
  QStringList counts;
  QObject::connect(form.Worker(), &TFtpThread::Progress, &form,
                   [&] { counts << form.lblU_FilesCount->text() + " " + form.StatusPage(); }, Qt::QueuedConnection);
  EXPECT_FALSE(form.MayClose);
  EXPECT_FALSE(form.btnStart->isEnabled());
  EXPECT_FALSE(form.tntSBCreateDirectory->isEnabled());
  ASSERT_TRUE(WaitFor([&] { return form.StatusPage() == "Complete" || form.StatusPage() == "Failed"; }));
  ASSERT_EQ(form.StatusPage(), "Complete") << form.lblF_Error->text().toStdString();
  ASSERT_EQ(counts.size(), 36);
  EXPECT_EQ(counts.first(), "(1 of 36) Uploading");
  EXPECT_EQ(counts.last(), "(36 of 36) Uploading");
  EXPECT_EQ(form.pgU_Progress->maximum(), 36);
  EXPECT_TRUE(form.MayClose);
  EXPECT_TRUE(form.Succeeded);
  EXPECT_EQ(form.btnClose->text(), "Close");
  // The list shows the uploaded entries; the browser stays off.
  QStringList rows = RemoteRows(form);
  ASSERT_EQ(rows.size(), 4);
  QStringList folders = rows.mid(0, 2), files = rows.mid(2);
  folders.sort();
  files.sort();
  EXPECT_EQ(folders, (QStringList{"maps", "olvanta"}));
  EXPECT_EQ(files, (QStringList{page + ".htm", "theirs.htm"}));
  EXPECT_FALSE(form.tntSBUpOneLevel->isEnabled());
  EXPECT_FALSE(form.tntSBRefresh->isEnabled());
  EXPECT_EQ(form.lblC_Url->text(), "http://127.0.0.1/" + page + ".htm");
  publish_test::SaveScreenshot(&form, "upload-complete.png");

  for (const QString& file : FilesBelow(local))
    EXPECT_EQ(testenv::ReadBytes(server.Root() + "/" + file), testenv::ReadBytes(local + "/" + file)) << file.toStdString();
  ASSERT_TRUE(WaitFor([&] { return form.Worker()->isFinished(); }));
  EXPECT_FALSE(form.Worker()->HoldsClient());
  form.btnClose->click();
  EXPECT_FALSE(form.isVisible());
}

INSTANTIATE_TEST_SUITE_P(ActiveAndPassive, FtpModuleWindowTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Passive" : "Active"; });

class FtpModuleWindowCases : public FtpModuleWindowTest {};

TEST_F(FtpModuleWindowCases, BrowsesMakesFoldersAndUploadsThere) {
  TFtpTestServer server;
  ASSERT_GT(server.Port(), 0);
  ASSERT_TRUE(QDir().mkpath(server.Root() + "/www/old"));
  TfrmFtpModule form;
  Open(form, server);
  EXPECT_EQ(RemoteRows(form), QStringList{"www"});

  form.lvRemoteDblClick(Row(form, "www"));
  EXPECT_EQ(form.RemoteFolder, "/www/");
  EXPECT_EQ(form.lblRemoteFolder->text(), "/www/");
  EXPECT_EQ(RemoteRows(form), QStringList{"old"});
  form.lvRemoteDblClick(Row(form, "old"));
  EXPECT_TRUE(RemoteRows(form).isEmpty());
  EXPECT_TRUE(form.tntlbFolderStatus->isVisible());
  form.tntSBUpOneLevel->click();
  EXPECT_EQ(form.RemoteFolder, "/www/");
  EXPECT_EQ(RemoteRows(form), QStringList{"old"});

  // A name that is there already is refused; a new one is made and entered.
  WhenModal<TfrmFtpCreateDirectory>([](TfrmFtpCreateDirectory& dialog) {
    dialog.edDirectoryName->setText(" old ");
    dialog.btnOk->click();
  });
  form.tntSBCreateDirectory->click();
  EXPECT_EQ(FakeUi::Instance().MessageTexts(), QStringList{"Directory already exist, please select another directory name!"});
  FakeUi::Instance().Reset();
  WhenModal<TfrmFtpCreateDirectory>([](TfrmFtpCreateDirectory& dialog) {
    dialog.edDirectoryName->setText("new maps");
    dialog.btnOk->click();
  });
  form.tntSBCreateDirectory->click();
  EXPECT_TRUE(FakeUi::Instance().messages.isEmpty());
  EXPECT_EQ(form.RemoteFolder, "/www/new maps/");
  EXPECT_TRUE(QFileInfo(server.Root() + "/www/new maps").isDir());
  WhenModal<TfrmFtpCreateDirectory>([](TfrmFtpCreateDirectory& dialog) { dialog.btnCancel->click(); });
  form.tntSBCreateDirectory->click();
  EXPECT_EQ(form.RemoteFolder, "/www/new maps/");

  form.btnStart->click();
  ASSERT_TRUE(WaitFor([&] { return form.StatusPage() == "Complete" || form.StatusPage() == "Failed"; }));
  ASSERT_EQ(form.StatusPage(), "Complete") << form.lblF_Error->text().toStdString();
  EXPECT_EQ(FilesBelow(server.Root() + "/www/new maps"), FilesBelow(local));
  // The folder's name escaped in the address, which is offered once.
  EXPECT_EQ(form.lblC_Url->text(), "http://127.0.0.1/www/new%20maps/" + page + ".htm");
  EXPECT_TRUE(form.lblC_Url->isVisible());
  EXPECT_FALSE(form.lblC_Url_Suggest->isVisible());
  // From the upload on the browser does nothing.
  form.tntSBUpOneLevel->click();
  EXPECT_EQ(form.RemoteFolder, "/www/new maps/");
}

TEST_F(FtpModuleWindowCases, FailuresShowTheReason) {
  TFtpServerOptions options;
  options.ReadOnlyFolders = {"locked"};
  TFtpTestServer server(options);
  ASSERT_GT(server.Port(), 0);
  {
    SCOPED_TRACE("bad password");
    TfrmFtpModule form;
    TFtpDefaults ftp = publish_test::ServerAccount(server);
    ftp.DefFtpPass = "wrong";
    form.SetAccount(ftp, publish_test::Secrets());
    form.LocalFolder = local;
    form.show();
    ASSERT_TRUE(WaitFor([&] { return form.StatusPage() != "Connecting"; }));
    EXPECT_EQ(form.StatusPage(), "Failed");
    EXPECT_TRUE(form.lblF_Error->text().contains("530 Authentication failed")) << form.lblF_Error->text().toStdString();
    EXPECT_FALSE(form.btnStart->isEnabled());
    EXPECT_EQ(form.btnClose->text(), "Close");
    EXPECT_TRUE(form.MayClose);
  }
  {
    SCOPED_TRACE("missing folder");
    TfrmFtpModule form;
    Open(form, server, "nowhere");
    EXPECT_EQ(form.StatusPage(), "Failed");
    EXPECT_TRUE(form.lblF_Error->text().contains("550")) << form.lblF_Error->text().toStdString();
  }
  {
    SCOPED_TRACE("read-only folder");
    TfrmFtpModule form;
    Open(form, server, "locked");
    ASSERT_EQ(form.StatusPage(), "Initial");
    form.btnStart->click();
    ASSERT_TRUE(WaitFor([&] { return form.StatusPage() == "Failed" || form.StatusPage() == "Complete"; }));
    EXPECT_EQ(form.StatusPage(), "Failed");
    EXPECT_TRUE(form.lblF_Error->text().contains("550")) << form.lblF_Error->text().toStdString();
    EXPECT_EQ(form.lblF_Title->text(), "Connection Failed");
    EXPECT_FALSE(form.lblF_Advice->isHidden());
    EXPECT_FALSE(form.Succeeded);
    EXPECT_FALSE(form.lvRemote->isEnabled());
    // A folder that cannot be made says so.
  }
  {
    // A file the upload leaves out (a name that is no text, which no server
    // is given) is no fault of the connection: the page says the upload is
    // not complete and names the file, without the advice about settings.
    SCOPED_TRACE("a file left out");
    const QString badName = QFile::decodeName("bad\xff.htm");
    // Made by its bytes: Qt would write the name it reads them as.
    const QByteArray badPath = QFile::encodeName(local) + "/bad\xff.htm";
    const int fd = ::open(badPath.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    ASSERT_GE(fd, 0);
    ::close(fd);
    TfrmFtpModule form;
    Open(form, server);
    ASSERT_EQ(form.StatusPage(), "Initial");
    form.btnStart->click();
    ASSERT_TRUE(WaitFor([&] { return form.StatusPage() == "Failed" || form.StatusPage() == "Complete"; }));
    EXPECT_EQ(form.StatusPage(), "Failed");
    EXPECT_EQ(form.lblF_Title->text(), LocalText(TMsg::UploadIncompleteTitle));
    EXPECT_TRUE(form.lblF_Advice->isHidden());
    EXPECT_TRUE(form.lblF_Error->text().contains(FormatText(LocalText(TMsg::UploadLeftOutName), {badName})))
        << form.lblF_Error->text().toStdString();
    EXPECT_FALSE(form.Succeeded);
    EXPECT_EQ(::unlink(badPath.constData()), 0);
  }
  {
    SCOPED_TRACE("folder that cannot be made");
    TfrmFtpModule form;
    Open(form, server, "locked");
    WhenModal<TfrmFtpCreateDirectory>([](TfrmFtpCreateDirectory& dialog) {
      dialog.edDirectoryName->setText("sub");
      dialog.btnOk->click();
    });
    form.tntSBCreateDirectory->click();
    EXPECT_EQ(FakeUi::Instance().MessageTexts(),
              QStringList{"Fail to create directory, please check your account permission!"});
    EXPECT_EQ(form.RemoteFolder, "/locked/");
  }
}

TEST_F(FtpModuleWindowCases, ClosingDuringTheUploadAsksAndStopsTheWorker) {
  TFtpServerOptions options;
  options.Throttle = 128 * 1024;
  TFtpTestServer server(options);
  ASSERT_GT(server.Port(), 0);
  const QString big = "olvanta/files/extra 1.png";
  ASSERT_TRUE(testenv::WriteBytes(local + "/" + big, QByteArray(8 * 1024 * 1024, 'b')));
  TfrmFtpModule form;
  Open(form, server);
  form.btnStart->click();
  const QString part = server.Root() + "/olvanta/files/.extra 1.png.olvanta-part";
  ASSERT_TRUE(WaitFor([&] { return QFileInfo(part).size() > 64 * 1024; }));

  // Cancel keeps the upload going.
  FakeUi::Instance().answers.enqueue(mrCancel);
  form.btnClose->click();
  EXPECT_TRUE(form.isVisible());
  ASSERT_EQ(FakeUi::Instance().messages.size(), 1);
  EXPECT_EQ(FakeUi::Instance().messages.first().text, "Upload is still in progress.\r\nAre you sure you want to exit?");
  EXPECT_EQ(FakeUi::Instance().messages.first().buttons, mbOK | mbCancel);
  EXPECT_TRUE(form.Worker()->isRunning());

  // OK stops it: the window goes at once, the worker ends and lets the client go.
  FakeUi::Instance().answers.enqueue(mrOk);
  form.btnClose->click();
  EXPECT_FALSE(form.isVisible());
  EXPECT_TRUE(form.Cancelled);
  ASSERT_TRUE(WaitFor([&] { return form.Worker()->isFinished(); }, 10000));
  EXPECT_FALSE(form.Worker()->HoldsClient());
  // The worker has ended, so all it sent to the window is queued before this
  // marker: when the marker has run, the window has seen all of it.
  bool marked = false;
  QMetaObject::invokeMethod(&form, [&] { marked = true; }, Qt::QueuedConnection);
  ASSERT_TRUE(WaitFor([&] { return marked; }));
  EXPECT_NE(form.StatusPage(), "Complete");
  ASSERT_TRUE(WaitFor([&] { return !server.Events("cmd QUIT").isEmpty(); }, 10000));
  EXPECT_FALSE(FilesBelow(server.Root()).contains("olvanta/files/.extra 1.png.olvanta-part"));
  EXPECT_FALSE(FilesBelow(server.Root()).contains(big));
}

TEST_F(FtpModuleWindowCases, ProposedAddressKeepsTheUsersEditAndOpensWebAddressesOnly) {
  TFtpTestServer server;
  ASSERT_GT(server.Port(), 0);
  ASSERT_TRUE(QDir().mkpath(server.Root() + "/public_html/maps"));
  TfrmFtpModule form;
  Open(form, server, "/public_html/maps");
  EXPECT_EQ(form.lblC_Url->text(), "http://127.0.0.1/public_html/maps/" + page + ".htm");
  EXPECT_EQ(form.lblC_Url_Suggest->text(), "http://127.0.0.1/maps/" + page + ".htm");

  WhenModal<TfrmPublishUrl>([](TfrmPublishUrl& dialog) {
    EXPECT_TRUE(dialog.edtPublishedUrl->text().startsWith("http://127.0.0.1/public_html/maps/"));
    dialog.edtPublishedUrl->setText("http://www.example.com/maps");
    dialog.btnOk->click();
  });
  QTest::mouseClick(form.lblC_ChangeSetting, Qt::LeftButton);
  EXPECT_EQ(form.lblC_Url->text(), "http://www.example.com/maps/");
  form.FormActivate();
  EXPECT_EQ(form.lblC_Url->text(), "http://www.example.com/maps/");
  WhenModal<TfrmPublishUrl>([](TfrmPublishUrl& dialog) {
    dialog.edtPublishedUrl->setText("changed");
    dialog.btnCancel->click();
  });
  QTest::mouseClick(form.lblC_ChangeSetting, Qt::LeftButton);
  EXPECT_EQ(form.lblC_Url->text(), "http://www.example.com/maps/");

  QTest::mouseClick(form.lblC_Url, Qt::LeftButton);
  EXPECT_EQ(FakeUi::Instance().openedUrls, QStringList{"http://www.example.com/maps/"});
  WhenModal<TfrmPublishUrl>([](TfrmPublishUrl& dialog) {
    dialog.edtPublishedUrl->setText("file:///etc/passwd");
    dialog.btnOk->click();
  });
  QTest::mouseClick(form.lblC_ChangeSetting, Qt::LeftButton);
  QTest::mouseClick(form.lblC_Url, Qt::LeftButton);
  QTest::mouseClick(form.lblC_Url_Suggest, Qt::LeftButton);
  EXPECT_EQ(FakeUi::Instance().openedUrls, QStringList{"http://www.example.com/maps/"});
  EXPECT_EQ(FakeUi::Instance().MessageTexts(),
            (QStringList{"Only web addresses beginning with http:// or https:// can be opened.",
                         "Only web addresses beginning with http:// or https:// can be opened."}));
}

TEST_F(FtpModuleWindowCases, PortLabelShows21ForAPortThatIsNone) {
  TfrmFtpModule form;
  form.Host = "127.0.0.1";
  form.Port = "abc";
  form.ShowSettings();
  EXPECT_EQ(form.lblPort->text(), "21");
  form.Port = "70000";
  form.ShowSettings();
  EXPECT_EQ(form.lblPort->text(), "21");
}


// The window never waits for the worker: closed during an upload whose
// server stops answering at the rename, it goes at once while the worker
// goes on removing the upload's temporary file. The server holds that DELE
// until the test lets it go, and the client is given all the time it wants
// for the clean-up, so the worker is still running after the window has
// closed however busy the machine; once let go, the clean-up finishes (the
// stop reaching the client does not cut it short) and the worker ends.
TEST_F(FtpModuleWindowCases, ClosingNeverWaitsForTheWorker) {
  TFtpServerOptions options;
  options.Stall = {"RNFR"};
  options.Hold = {"DELE"};
  TFtpTestServer server(options);
  ASSERT_GT(server.Port(), 0);
  TfrmFtpModule form;
  form.Limits.ResponseSeconds = 600;
  form.Limits.CleanupMilliseconds = 600000;
  Open(form, server);
  ASSERT_EQ(form.StatusPage(), "Initial");
  form.btnStart->click();
  ASSERT_TRUE(WaitFor([&] { return !server.Events("cmd RNFR").isEmpty(); }, 60000));
  ASSERT_TRUE(form.Worker()->isRunning());

  FakeUi::Instance().answers.enqueue(mrOk);
  QElapsedTimer clock;
  clock.start();
  form.btnClose->click();
  const qint64 clickMs = clock.elapsed();
  // What the server saw, for a worker found ended too soon.
  const auto seen = [&] { return server.Events().join(QLatin1Char('|')).toStdString(); };
  EXPECT_TRUE(form.Worker()->isRunning()) << seen();
  EXPECT_FALSE(form.isVisible());
  EXPECT_TRUE(form.Cancelled);
  std::printf("[ measured ] closing took %lld ms\n", (long long)clickMs);
  // The worker removes the upload's temporary file, and waits for the server.
  ASSERT_TRUE(WaitFor([&] { return !server.Events("cmd DELE").isEmpty(); }, 60000)) << seen();
  EXPECT_TRUE(form.Worker()->isRunning()) << seen();
  ASSERT_TRUE(server.Release());
  ASSERT_TRUE(WaitFor([&] { return form.Worker()->isFinished(); }, 60000));
  EXPECT_FALSE(form.Worker()->HoldsClient());
  EXPECT_NE(form.StatusPage(), "Complete");
  EXPECT_EQ(server.Events("dropped"), QStringList()) << seen();
  EXPECT_TRUE(FilesBelow(server.Root()).filter(".olvanta-part").isEmpty())
      << FilesBelow(server.Root()).join(' ').toStdString();
}

// The opening's commands run while the window handles its events: closing it
// while the server does not answer CWD ends the command at once.
TEST_F(FtpModuleWindowCases, ClosingDuringAStalledOpeningEndsItAtOnce) {
  TFtpServerOptions options;
  options.Stall = {"CWD"};
  TFtpTestServer server(options);
  ASSERT_GT(server.Port(), 0);
  TfrmFtpModule form;
  form.SetAccount(publish_test::ServerAccount(server), publish_test::Secrets());
  form.LocalFolder = local;
  form.PageFile = page + ".htm";
  // The user's click arrives as an event while the window waits for the server.
  bool busyAtClick = false;
  QElapsedTimer clock;
  QTimer user;
  QObject::connect(&user, &QTimer::timeout, &form, [&] {
    if (server.Events("cmd CWD").isEmpty()) return;
    user.stop();
    busyAtClick = form.Busy();
    clock.start();
    form.btnClose->click();
  });
  user.start(10);
  form.show();
  ASSERT_TRUE(WaitFor([&] { return clock.isValid() && !form.Busy(); }, 30000));
  const qint64 ms = clock.elapsed();
  std::printf("[ measured ] closing during a stalled CWD of the opening: the command ended %lld ms after the click\n",
              (long long)ms);
  EXPECT_TRUE(busyAtClick);
  EXPECT_FALSE(form.isVisible());
  EXPECT_LT(ms, 5000);
  EXPECT_NE(form.StatusPage(), "Initial");
  EXPECT_FALSE(form.btnStart->isEnabled());
}

// What the server sends is shown as it stands, never read as markup.
TEST_F(FtpModuleWindowCases, ServerTextIsShownAsPlainText) {
  const QString refusal = "550 <b>Denied</b> <a href=\"http://example.com/\">see here</a>";
  TFtpServerOptions options;
  options.Refuse = {"CWD=" + refusal};
  TFtpTestServer server(options);
  ASSERT_GT(server.Port(), 0);
  {
    SCOPED_TRACE("refused folder");
    TfrmFtpModule form;
    Open(form, server, "maps");
    ASSERT_EQ(form.StatusPage(), "Failed");
    EXPECT_EQ(form.lblF_Error->textFormat(), Qt::PlainText);
    EXPECT_TRUE(form.lblF_Error->text().contains(refusal)) << form.lblF_Error->text().toStdString();
  }
  {
    SCOPED_TRACE("folder named like markup");
    TFtpTestServer plain;
    ASSERT_GT(plain.Port(), 0);
    ASSERT_TRUE(QDir().mkpath(plain.Root() + "/<b>maps"));
    TfrmFtpModule form;
    Open(form, plain);
    ASSERT_EQ(form.StatusPage(), "Initial");
    form.lvRemoteDblClick(Row(form, "<b>maps"));
    EXPECT_EQ(form.lblRemoteFolder->text(), "/<b>maps/");
    const std::initializer_list<const QLabel*> labels = {form.lblRemoteFolder, form.lblC_Url, form.lblC_Url_Suggest};
    for (const QLabel* label : labels)
      EXPECT_EQ(label->textFormat(), Qt::PlainText) << label->objectName().toStdString();
    // A tooltip that looks like markup goes escaped.
    EXPECT_TRUE(form.lblRemoteFolder->toolTip().contains("/&lt;b&gt;maps/"))
        << form.lblRemoteFolder->toolTip().toStdString();
  }
}

// A listing without end is refused, and the window says so where it would
// say that the folder is empty.
TEST_F(FtpModuleWindowCases, EndlessListingSaysWhyTheFolderIsNotShown) {
  TFtpServerOptions options;
  options.EndlessListing = true;
  TFtpTestServer server(options);
  ASSERT_GT(server.Port(), 0);
  TfrmFtpModule form;
  Open(form, server);
  ASSERT_EQ(form.StatusPage(), "Initial");
  EXPECT_TRUE(RemoteRows(form).isEmpty());
  EXPECT_TRUE(form.tntlbFolderStatus->isVisible());
  EXPECT_EQ(form.tntlbFolderStatus->text(),
            "The server's listing of / is larger than 16 MiB or 200000 lines, so it was not read.");
  EXPECT_TRUE(form.btnStart->isEnabled());
}

}  // namespace
