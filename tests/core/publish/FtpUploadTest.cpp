// The upload worker against a real FTP server on the loopback: a published
// folder arrives byte for byte, re-uploads replace, folders are matched by
// their exact names, failures and cancels end it cleanly.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QThread>

#include <atomic>
#include <cstdio>
#include <memory>
#include <utility>
#include <vector>

#include "core/base/uLibrary.h"
#include "core/localization/Trans.h"
#include "core/publish/FolderUpload.h"
#include "core/publish/FtpThread.h"
#include "platform/base/FaultPoint.h"
#include "platform/base/FtpClient.h"
#include "support/FtpTestServer.h"
#include "support/PublishedFolder.h"
#include "support/TestEnv.h"

namespace {

using publishfixture::FilesBelow;

// What the worker reported, received on the main thread.
struct TReport {
  QStringList progress;  // "file number/total"
  int listed = 0;
  int complete = 0;
  QStringList failed;
  QStringList incomplete;  // what an upload that went through left unsent
};

std::unique_ptr<TFtpClient> Connected(const TFtpTestServer& server, bool passive, const QString& folder = {}) {
  auto client = std::make_unique<TFtpClient>();
  EXPECT_TRUE(client->Connect(server.Login(passive))) << client->ErrorText().toStdString();
  if (!folder.isEmpty()) {
    EXPECT_TRUE(client->ChangeDir(folder)) << client->ErrorText().toStdString();
  }
  return client;
}

class FtpUploadTest : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    testenv::UseShippedProgramFolder();
    local = testenv::MakeDir(QStringLiteral("published"));
    page = publishfixture::PublishUsaProject(local, 36);
    ASSERT_FALSE(page.isEmpty());
  }

  // Creates the worker for `client`; `hook` may connect more before it starts.
  std::unique_ptr<TFtpThread> Worker(std::unique_ptr<TFtpClient> client, TReport& report) {
    auto thread = std::make_unique<TFtpThread>(std::move(client), local);
    QObject::connect(thread.get(), &TFtpThread::Progress, &receiver,
                     [&report](const QString& file, int n, int total) {
                       report.progress << QStringLiteral("%1 %2/%3").arg(file).arg(n).arg(total);
                     });
    QObject::connect(thread.get(), &TFtpThread::Listed, &receiver, [&report] { ++report.listed; });
    QObject::connect(thread.get(), &TFtpThread::Complete, &receiver, [&report] { ++report.complete; });
    QObject::connect(thread.get(), &TFtpThread::Failed, &receiver,
                     [&report](const QString& error) { report.failed << error; });
    QObject::connect(thread.get(), &TFtpThread::Incomplete, &receiver,
                     [&report](const QString& leftOut) { report.incomplete << leftOut; });
    return thread;
  }

  void Finish(TFtpThread& thread) {
    ASSERT_TRUE(thread.wait(60000)) << "the worker did not end";
    EXPECT_FALSE(thread.HoldsClient());
    QCoreApplication::processEvents();
  }

  TReport Upload(std::unique_ptr<TFtpClient> client) {
    TReport report;
    auto thread = Worker(std::move(client), report);
    thread->start();
    Finish(*thread);
    return report;
  }

  // The server's copy of the published folder below `remote` matches it.
  void ExpectSameTree(const TFtpTestServer& server, const QString& remote = {}) {
    const QString root = server.Root() + remote;
    ASSERT_EQ(FilesBelow(root), FilesBelow(local));
    for (const QString& file : FilesBelow(local))
      EXPECT_EQ(testenv::ReadBytes(root + QLatin1Char('/') + file), testenv::ReadBytes(local + QLatin1Char('/') + file))
          << file.toStdString();
  }

  QObject receiver;
  QString local;
  QString page;
};

TEST_P(FtpUploadTest, PublishedFolderArrivesByteForByteOverOneLogin) {
  TFtpTestServer server;
  ASSERT_GT(server.Port(), 0);
  // Links are neither counted nor uploaded.
  const QString outside = testenv::MakeDir(QStringLiteral("outside"));
  ASSERT_TRUE(testenv::WriteBytes(outside + QStringLiteral("/secret.txt"), "secret"));
  ASSERT_TRUE(QFile::link(outside, local + QStringLiteral("/olvanta/linked")));
  ASSERT_TRUE(QFile::link(outside + QStringLiteral("/secret.txt"), local + QStringLiteral("/secret.htm")));
  ASSERT_EQ(LocalUploadFiles(local).size(), 36);

  const TReport report = Upload(Connected(server, GetParam()));
  EXPECT_EQ(report.failed, QStringList());
  EXPECT_EQ(report.complete, 1);
  EXPECT_EQ(report.listed, 1);
  ASSERT_EQ(report.progress.size(), 36);
  EXPECT_TRUE(report.progress.first().endsWith(QStringLiteral(" 1/36")));
  EXPECT_TRUE(report.progress.last().endsWith(QStringLiteral(" 36/36")));
  EXPECT_EQ(report.progress.filter(page + QStringLiteral(".htm ")).size(), 1);
  ExpectSameTree(server);
  EXPECT_EQ(server.Events(QStringLiteral("login ")).size(), 1);
}

TEST_P(FtpUploadTest, ReuploadReplacesAndLeavesOtherRemoteFiles) {
  TFtpTestServer server;
  ASSERT_GT(server.Port(), 0);
  ASSERT_TRUE(testenv::WriteBytes(server.Root() + QStringLiteral("/maps/olvanta/theirs.txt"), "theirs"));
  ASSERT_EQ(Upload(Connected(server, GetParam(), QStringLiteral("maps"))).complete, 1);
  ASSERT_TRUE(testenv::WriteBytes(local + QStringLiteral("/") + page + QStringLiteral(".htm"), "changed page"));
  const TReport again = Upload(Connected(server, GetParam(), QStringLiteral("/maps")));
  EXPECT_EQ(again.complete, 1);
  EXPECT_EQ(testenv::ReadBytes(server.Root() + QStringLiteral("/maps/") + page + QStringLiteral(".htm")),
            "changed page");
  EXPECT_EQ(testenv::ReadBytes(server.Root() + QStringLiteral("/maps/olvanta/theirs.txt")), "theirs");
  QFile::remove(server.Root() + QStringLiteral("/maps/olvanta/theirs.txt"));
  ExpectSameTree(server, QStringLiteral("/maps"));
}

INSTANTIATE_TEST_SUITE_P(ActiveAndPassive, FtpUploadTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Passive" : "Active"; });

class FtpUploadCases : public FtpUploadTest {};

// What a killed write of the program's left in the published folder (its
// temporary files, beside the page and below "olvanta") is neither counted
// nor uploaded; a name that merely looks alike is the user's and goes.
TEST_F(FtpUploadCases, TheTemporaryFilesOfAKilledWriteAreNotUploaded) {
  TFtpTestServer server;
  ASSERT_GT(server.Port(), 0);
  const QStringList leftovers = {QStringLiteral("/.") + page + QStringLiteral(".htm.olvanta-tmp-Ab12Cd"),
                                 QStringLiteral("/olvanta/.map.swf.olvanta-tmp-x9Y8z7"),
                                 QStringLiteral("/olvanta/files/.usa.png.olvanta-tmp-000000")};
  for (const QString& name : leftovers) ASSERT_TRUE(testenv::WriteBytes(local + name, "part"));
  ASSERT_TRUE(testenv::WriteBytes(local + QStringLiteral("/.mine.olvanta-tmp-12345"), "mine"));
  const QStringList files = LocalUploadFiles(local);
  EXPECT_EQ(files.size(), 37);
  for (const QString& name : leftovers) EXPECT_FALSE(files.contains(name.mid(1))) << name.toStdString();

  const TReport report = Upload(Connected(server, false));
  EXPECT_EQ(report.failed, QStringList());
  EXPECT_EQ(report.progress.size(), 37);
  for (const QString& name : leftovers) QFile::remove(local + name);
  ExpectSameTree(server);
}

TEST_F(FtpUploadCases, FolderOfTheSameNameInOtherLetterCaseIsNotEntered) {
  TFtpTestServer server;
  ASSERT_GT(server.Port(), 0);
  ASSERT_TRUE(testenv::WriteBytes(server.Root() + QStringLiteral("/OLVANTA/old.txt"), "old"));
  const TReport report = Upload(Connected(server, true));
  EXPECT_EQ(report.failed, QStringList());
  EXPECT_EQ(report.complete, 1);
  EXPECT_EQ(FilesBelow(server.Root() + QStringLiteral("/OLVANTA")), QStringList{QStringLiteral("old.txt")});
  EXPECT_TRUE(server.Events(QStringLiteral("cmd MKD ")).contains(QStringLiteral("cmd MKD /olvanta")));
  QDir(server.Root() + QStringLiteral("/OLVANTA")).removeRecursively();
  ExpectSameTree(server);
}

TEST_F(FtpUploadCases, ExistingFolderIsEnteredWithoutMakingIt) {
  TFtpTestServer server;
  ASSERT_GT(server.Port(), 0);
  ASSERT_TRUE(QDir().mkpath(server.Root() + QStringLiteral("/olvanta/modules")));
  ASSERT_EQ(Upload(Connected(server, true)).complete, 1);
  const QStringList made = server.Events(QStringLiteral("cmd MKD "));
  EXPECT_FALSE(made.contains(QStringLiteral("cmd MKD /olvanta")));
  EXPECT_FALSE(made.contains(QStringLiteral("cmd MKD /olvanta/modules")));
  ExpectSameTree(server);
}

TEST_F(FtpUploadCases, ReadOnlyFolderOrAccountFailsWithTheServersReason) {
  TFtpServerOptions options;
  options.ReadOnlyFolders = {QStringLiteral("locked")};
  TFtpTestServer server(options);
  ASSERT_GT(server.Port(), 0);
  // The account that may only read.
  auto reader = std::make_unique<TFtpClient>();
  TFtpLogin login = server.Login();
  login.User = QStringLiteral("reader");
  login.Password = QStringLiteral("reader");
  ASSERT_TRUE(reader->Connect(login)) << reader->ErrorText().toStdString();
  std::vector<std::pair<const char*, std::unique_ptr<TFtpClient>>> cases;
  cases.emplace_back("read-only folder", Connected(server, false, QStringLiteral("locked")));
  cases.emplace_back("read-only account", std::move(reader));
  for (auto& [name, client] : cases) {
    SCOPED_TRACE(name);
    const TReport report = Upload(std::move(client));
    EXPECT_EQ(report.complete, 0);
    ASSERT_EQ(report.failed.size(), 1);
    EXPECT_TRUE(report.failed.first().contains(QStringLiteral("550"))) << report.failed.first().toStdString();
  }
  EXPECT_EQ(FilesBelow(server.Root()), QStringList());
}

TEST_F(FtpUploadCases, NameWithALineBreakEndsTheUploadUnsent) {
  TFtpTestServer server;
  ASSERT_GT(server.Port(), 0);
  ASSERT_TRUE(testenv::WriteBytes(local + QStringLiteral("/0 bad\r\nDELE x.htm"), "x"));
  const TReport report = Upload(Connected(server, true));
  EXPECT_EQ(report.complete, 0);
  ASSERT_EQ(report.failed.size(), 1);
  EXPECT_TRUE(report.failed.first().contains(QStringLiteral("line break")));
  EXPECT_TRUE(server.Events(QStringLiteral("cmd DELE")).isEmpty());
  EXPECT_TRUE(server.Events(QStringLiteral("cmd STOR")).isEmpty());
}

// Cancelling at three points: the worker ends and lets the client go, no
// temporary file stays, each remote name holds its new or its old content,
// and the upload is never reported complete.
TEST_F(FtpUploadCases, CancelLeavesNoPartsAndIsNeverComplete) {
  enum class When { BeforeTheFirstFile, MidwayThroughALargeFile, AfterTheEnd };
  for (const When when : {When::BeforeTheFirstFile, When::MidwayThroughALargeFile, When::AfterTheEnd}) {
    SCOPED_TRACE(int(when));
    TFtpServerOptions options;
    // Only the cancel in mid-transfer needs a slow server.
    if (when == When::MidwayThroughALargeFile) options.Throttle = 256 * 1024;
    TFtpTestServer server(options);
    ASSERT_GT(server.Port(), 0);
    // The old content of every published name is on the server.
    const QString big = QStringLiteral("olvanta/files/extra 1.png");
    ASSERT_TRUE(testenv::WriteBytes(local + QLatin1Char('/') + big, QByteArray(64 * 1024, 'o')));
    QMap<QString, QByteArray> oldContent;
    for (const QString& file : FilesBelow(local)) {
      oldContent[file] = "old " + file.toUtf8();
      ASSERT_TRUE(testenv::WriteBytes(server.Root() + QLatin1Char('/') + file, oldContent[file]));
    }
    ASSERT_TRUE(testenv::WriteBytes(local + QLatin1Char('/') + big, QByteArray(8 * 1024 * 1024, 'n')));

    // The temporary file's removal after the cancel is never cut short by
    // its time limit, however busy the machine.
    auto client = Connected(server, true);
    TFtpLimits limits;
    limits.CleanupMilliseconds = 3600 * 1000;
    client->SetLimits(limits);
    TReport report;
    auto thread = Worker(std::move(client), report);
    if (when == When::BeforeTheFirstFile) thread->Cancel();
    if (when == When::AfterTheEnd)
      QObject::connect(thread.get(), &TFtpThread::Listed, thread.get(), [t = thread.get()] { t->Cancel(); },
                       Qt::DirectConnection);
    thread->start();
    if (when == When::MidwayThroughALargeFile) {
      const QString part = server.Root() + QStringLiteral("/olvanta/files/.extra 1.png.olvanta-part");
      const QDeadlineTimer deadline(30000);
      while (!deadline.hasExpired() && QFileInfo(part).size() < 256 * 1024) QThread::msleep(20);
      ASSERT_GE(QFileInfo(part).size(), 256 * 1024);
      thread->Cancel();
    }
    Finish(*thread);
    EXPECT_EQ(report.complete, 0);
    EXPECT_EQ(report.failed, QStringList());
    if (when == When::BeforeTheFirstFile) {
      EXPECT_TRUE(report.progress.isEmpty());
    }

    // The server has handled the last command once the session has ended.
    const QDeadlineTimer quit(10000);
    while (!quit.hasExpired() && server.Events(QStringLiteral("cmd QUIT")).isEmpty()) QThread::msleep(20);
    const QStringList remote = FilesBelow(server.Root());
    EXPECT_EQ(remote, FilesBelow(local));
    for (const QString& file : remote) {
      const QByteArray bytes = testenv::ReadBytes(server.Root() + QLatin1Char('/') + file);
      EXPECT_TRUE(bytes == oldContent.value(file) || bytes == testenv::ReadBytes(local + QLatin1Char('/') + file))
          << file.toStdString();
    }
    if (when == When::MidwayThroughALargeFile) {
      EXPECT_EQ(testenv::ReadBytes(server.Root() + QLatin1Char('/') + big), oldContent.value(big));
    }
    if (when == When::AfterTheEnd) ExpectSameTree(server);
  }
}


// A server that stops answering at one command: Cancel ends the command and
// the worker (a temporary file of the upload is deleted within the client's
// clean-up time); nothing is reported and no temporary file stays. The
// client's own time limits, the clean-up's too, are set far beyond the test's
// wait, so a worker that ends within it was ended by the cancel, not by a
// time-out. How fast a
// cancel ends the worker is measured in bench/UploadBench.
TEST_F(FtpUploadCases, CancelEndsAStalledCommand) {
  struct Case {
    const char* verb;  // the command never answered
    bool noMlsd;
  };
  const Case cases[] = {{"CWD", false},  {"MKD", false},  {"MLSD", false}, {"LIST", true},
                        {"STOR", false}, {"RNFR", false}, {"QUIT", false}};
  TFtpLimits limits;
  limits.ResponseSeconds = 3600;
  limits.LowSpeedSeconds = 3600;
  limits.CleanupMilliseconds = 3600 * 1000;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.verb);
    TFtpServerOptions options;
    options.Stall = {QString::fromUtf8(c.verb)};
    options.NoMlsd = c.noMlsd;
    TFtpTestServer server(options);
    ASSERT_GT(server.Port(), 0);
    auto client = Connected(server, true);
    client->SetLimits(limits);
    TReport report;
    auto thread = Worker(std::move(client), report);
    thread->start();
    const QString stalled = QStringLiteral("cmd ") + QString::fromUtf8(c.verb);
    const QDeadlineTimer deadline(60000);
    while (!deadline.hasExpired() && server.Events(stalled).isEmpty()) QThread::msleep(10);
    ASSERT_FALSE(server.Events(stalled).isEmpty());
    // The command has reached the server, which never answers it.
    ASSERT_TRUE(thread->isRunning());

    thread->Cancel();
    ASSERT_TRUE(thread->wait(120000)) << "the worker did not end";
    QCoreApplication::processEvents();
    EXPECT_FALSE(thread->HoldsClient());
    EXPECT_EQ(report.complete, 0);
    EXPECT_EQ(report.failed, QStringList());
    ASSERT_TRUE(server.WaitForSessionsToEnd());
    EXPECT_TRUE(FilesBelow(server.Root()).filter(QStringLiteral(".olvanta-part")).isEmpty())
        << FilesBelow(server.Root()).join(' ').toStdString();
  }
}

// A small published folder whose names are swapped while the upload runs,
// at the moment it has listed a folder and is about to open its files: a
// file for a link to the user's private file beside it, a pipe or a folder;
// a folder for a link to another folder, or for another folder. Nothing the
// swap put there reaches the server, the upload goes on with the others, the
// numbers of the files stay those of the listing, and the end names what was
// left out and why.
class FtpUploadChanges : public FtpUploadTest {
 protected:
  void SetUp() override {
    local = testenv::MakeDir(QStringLiteral("small"));
    outside = testenv::MakeDir(QStringLiteral("outside"));
    for (const QString& file : kFiles) ASSERT_TRUE(testenv::WriteBytes(local + QLatin1Char('/') + file, "published"));
    ASSERT_TRUE(testenv::WriteBytes(outside + QStringLiteral("/private/secret.txt"), "private bytes"));
    ASSERT_TRUE(testenv::WriteBytes(outside + QStringLiteral("/elsewhere/a.png"), "private bytes"));
  }
  void TearDown() override { SetFaultHandler({}); }

  const QStringList kFiles = {QStringLiteral("index.htm"), QStringLiteral("olvanta/files/a.png"),
                              QStringLiteral("olvanta/files/b.png"), QStringLiteral("olvanta/map.swf")};
  QString outside;
};

TEST_F(FtpUploadChanges, WhatChangedSinceTheListingIsNotSentAndIsNamed) {
  enum class Swap { LinkToPrivate, Pipe, Folder, LinkToFolder, OtherFolder };
  struct Case {
    const char* label;
    const char* listed;  // the folder whose listing the swap follows ("" for the chosen one)
    const char* name;    // what is swapped
    Swap swap;
    TMsg why;
    QStringList progress;  // "file number/total"
  };
  const QStringList all = {QStringLiteral("index.htm 1/4"), QStringLiteral("olvanta/files/a.png 2/4"),
                           QStringLiteral("olvanta/files/b.png 3/4"), QStringLiteral("olvanta/map.swf 4/4")};
  const QStringList withoutFiles = {QStringLiteral("index.htm 1/4"), QStringLiteral("olvanta/map.swf 4/4")};
  const Case cases[] = {
      {"file for a link", "", "index.htm", Swap::LinkToPrivate, TMsg::UploadLeftOutLink, all},
      {"file below for a link", "olvanta/files", "olvanta/files/b.png", Swap::LinkToPrivate, TMsg::UploadLeftOutLink, all},
      {"file for a pipe", "olvanta/files", "olvanta/files/a.png", Swap::Pipe, TMsg::UploadLeftOutNotRegular, all},
      {"file for a folder", "", "index.htm", Swap::Folder, TMsg::UploadLeftOutNotRegular, all},
      {"folder for a link, before it is listed", "", "olvanta", Swap::LinkToFolder, TMsg::UploadFolderReplaced,
       {QStringLiteral("index.htm 1/1")}},
      {"folder for a link, once listed", "olvanta/files", "olvanta/files", Swap::LinkToFolder,
       TMsg::UploadFolderReplaced, withoutFiles},
      {"folder for another folder, once listed", "olvanta/files", "olvanta/files", Swap::OtherFolder,
       TMsg::UploadFolderReplaced, withoutFiles},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const QString name = QString::fromUtf8(c.name);
    const QString swapped = local + QLatin1Char('/') + name;
    const bool folder = c.swap == Swap::LinkToFolder || c.swap == Swap::OtherFolder;
    // Each case starts from the whole folder.
    ASSERT_TRUE(QDir(local).removeRecursively());
    for (const QString& file : kFiles) ASSERT_TRUE(testenv::WriteBytes(local + QLatin1Char('/') + file, "published"));
    QString listed = local + QLatin1Char('/') + QString::fromUtf8(c.listed);
    if (!listed.endsWith(QLatin1Char('/'))) listed += QLatin1Char('/');
    std::atomic<int> swaps{0};
    SetFaultHandler([&](TFaultPoint point, const QByteArray& path) {
      if (point != TFaultPoint::UploadFolderListed || path != QFile::encodeName(listed) || swaps++) return;
      const QByteArray at = QFile::encodeName(swapped);
      if (folder) {
        EXPECT_EQ(::rename(at.constData(), QFile::encodeName(swapped + QStringLiteral(".moved")).constData()), 0);
      } else {
        EXPECT_EQ(::unlink(at.constData()), 0);
      }
      switch (c.swap) {
        case Swap::LinkToPrivate:
          EXPECT_EQ(::symlink(QFile::encodeName(outside + QStringLiteral("/private/secret.txt")).constData(), at.constData()), 0);
          break;
        case Swap::Pipe:
          EXPECT_EQ(::mkfifo(at.constData(), 0644), 0);
          break;
        case Swap::Folder:
          EXPECT_EQ(::mkdir(at.constData(), 0755), 0);
          break;
        case Swap::LinkToFolder:
          EXPECT_EQ(::symlink(QFile::encodeName(outside + QStringLiteral("/elsewhere")).constData(), at.constData()), 0);
          break;
        case Swap::OtherFolder:
          EXPECT_TRUE(testenv::WriteBytes(swapped + QStringLiteral("/a.png"), "private bytes"));
          break;
      }
    });
    TFtpTestServer server;
    ASSERT_GT(server.Port(), 0);
    TReport report;
    auto thread = Worker(Connected(server, true), report);
    thread->start();
    if (!thread->wait(60000)) {
      ADD_FAILURE() << "the upload did not end";
      // An open that waits for a writer of the pipe goes on.
      const int writer = ::open(QFile::encodeName(swapped).constData(), O_WRONLY | O_NONBLOCK);
      if (writer >= 0) ::close(writer);
    }
    Finish(*thread);
    SetFaultHandler({});
    EXPECT_EQ(swaps, 1);

    // Nothing at the name swapped reached the server, a remote folder
    // neither; the others arrived.
    EXPECT_FALSE(QFileInfo::exists(server.Root() + QLatin1Char('/') + name));
    QStringList sent = kFiles;
    sent.removeIf([&](const QString& file) { return file == name || file.startsWith(name + QLatin1Char('/')); });
    EXPECT_EQ(FilesBelow(server.Root()), sent);
    for (const QString& file : FilesBelow(server.Root()))
      EXPECT_EQ(testenv::ReadBytes(server.Root() + QLatin1Char('/') + file), QByteArray("published")) << file.toStdString();
    EXPECT_EQ(report.progress, c.progress);
    EXPECT_EQ(report.complete, 0);
    EXPECT_EQ(report.listed, 1);
    const QString shown = folder ? name + QLatin1Char('/') : name;
    EXPECT_EQ(report.failed, QStringList());
    EXPECT_EQ(report.incomplete, QStringList{FormatText(LocalText(TMsg::UploadLeftOut),
                                                        {QStringLiteral("\n"), FormatText(LocalText(c.why), {shown})})});
  }
}

// A name whose bytes are no text cannot be given to the server as it is:
// such a file is left out and named, such a folder is not entered.
TEST_F(FtpUploadChanges, NamesThatAreNoTextAreLeftOutAndNamed) {
  const QByteArray folder = QFile::encodeName(local) + "/dir\xff";
  const QByteArray file = QFile::encodeName(local) + "/bad\xff.htm";
  ASSERT_EQ(::mkdir(folder.constData(), 0755), 0);
  const int fd = ::open(file.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  ASSERT_GE(fd, 0);
  ::close(fd);
  // Qt names neither, so it would not remove them with the test's folder.
  struct TRemove {
    QByteArray file, folder;
    ~TRemove() {
      ::unlink(file.constData());
      ::rmdir(folder.constData());
    }
  } remove{file, folder};
  const QString badFile = QFile::decodeName("bad\xff.htm");
  EXPECT_EQ(LocalUploadFiles(local), QStringList{badFile} + kFiles);

  TFtpTestServer server;
  ASSERT_GT(server.Port(), 0);
  const TReport report = Upload(Connected(server, true));
  EXPECT_EQ(FilesBelow(server.Root()), kFiles);
  EXPECT_EQ(report.progress.size(), 5);
  const QStringList lines = {FormatText(LocalText(TMsg::UploadLeftOutName), {badFile}),
                             FormatText(LocalText(TMsg::UploadLeftOutName), {QFile::decodeName("dir\xff/")})};
  EXPECT_EQ(report.failed, QStringList());
  EXPECT_EQ(report.incomplete,
            QStringList{FormatText(LocalText(TMsg::UploadLeftOut), {QStringLiteral("\n"), lines.join(QLatin1Char('\n'))})});
}

// A folder that cannot be opened is no folder uploaded whole: the upload
// fails naming it, and sends nothing.
TEST_F(FtpUploadChanges, AChosenFolderThatCannotBeOpenedFailsTheUpload) {
  TFtpTestServer server;
  ASSERT_GT(server.Port(), 0);
  ASSERT_TRUE(QDir(local).removeRecursively());
  const TReport report = Upload(Connected(server, true));
  EXPECT_EQ(report.complete, 0);
  EXPECT_EQ(report.failed, QStringList{FormatText(LocalText(TMsg::UploadFolderUnreadable),
                                                  {local + QLatin1Char('/'), qt_error_string(ENOENT)})});
  EXPECT_TRUE(server.Events(QStringLiteral("cmd STOR")).isEmpty());
}

}  // namespace
