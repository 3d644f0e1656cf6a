// The FTP client against a real server on the loopback: login, folders,
// listings, uploads through a temporary name, refused names, aborts.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <atomic>
#include <thread>

#include "platform/base/FtpClient.h"
#include "support/FtpTestServer.h"
#include "support/TestEnv.h"

namespace {

// A local file of `bytes`, open for reading as long as it lives; it stands
// for its descriptor.
class TLocalFile {
 public:
  explicit TLocalFile(const QByteArray& bytes) {
    static int n = 0;
    path_ = testenv::MakeDir(QStringLiteral("local")) + QStringLiteral("/f%1.bin").arg(++n);
    EXPECT_TRUE(testenv::WriteBytes(path_, bytes));
    fd_ = ::open(QFile::encodeName(path_).constData(), O_RDONLY | O_CLOEXEC);
    EXPECT_GE(fd_, 0);
  }
  ~TLocalFile() {
    if (fd_ >= 0) ::close(fd_);
  }
  TLocalFile(const TLocalFile&) = delete;
  TLocalFile& operator=(const TLocalFile&) = delete;
  operator int() const { return fd_; }
  const QString& Path() const { return path_; }

 private:
  QString path_;
  int fd_ = -1;
};

TLocalFile LocalFile(const QByteArray& bytes) { return TLocalFile(bytes); }

// Every file below the server's root, relative to it.
QStringList ServerFiles(const TFtpTestServer& server) {
  QStringList files;
  QStringList pending = {QString()};
  while (!pending.isEmpty()) {
    const QString rel = pending.takeFirst();
    const QDir dir(server.Root() + QLatin1Char('/') + rel);
    for (const QFileInfo& info : dir.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)) {
      const QString name = rel.isEmpty() ? info.fileName() : rel + QLatin1Char('/') + info.fileName();
      if (info.isDir()) pending << name;
      else files << name;
    }
  }
  files.sort();
  return files;
}

class FtpClientModes : public ::testing::TestWithParam<bool> {};

TEST_P(FtpClientModes, KeepsOneLoginForFoldersListingsAndUploads) {
  TFtpTestServer server;
  ASSERT_GT(server.Port(), 0);
  TFtpClient client;
  ASSERT_TRUE(client.Connect(server.Login(GetParam()))) << client.ErrorText().toStdString();
  EXPECT_EQ(client.LoginDir(), QStringLiteral("/"));
  EXPECT_EQ(client.CurrentDir(), QStringLiteral("/"));

  // Names with blanks, URL characters and letters outside ASCII arrive as typed.
  const QString folder = QString::fromUtf8("maps & more #1");
  ASSERT_TRUE(client.MakeDir(folder)) << client.ErrorText().toStdString();
  ASSERT_TRUE(client.ChangeDir(folder)) << client.ErrorText().toStdString();
  EXPECT_EQ(client.CurrentDir(), QLatin1Char('/') + folder);
  const QString name = QString::fromUtf8("Zürich 100%?.htm");
  ASSERT_TRUE(client.Put(LocalFile("first"), name)) << client.ErrorText().toStdString();
  ASSERT_TRUE(client.Put(LocalFile("second, longer"), name)) << client.ErrorText().toStdString();
  ASSERT_TRUE(client.Put(LocalFile(QByteArray()), QStringLiteral("empty.txt")));
  EXPECT_EQ(testenv::ReadBytes(server.Root() + QLatin1Char('/') + folder + QLatin1Char('/') + name), "second, longer");
  EXPECT_EQ(ServerFiles(server), (QStringList{folder + QLatin1Char('/') + name, folder + QStringLiteral("/empty.txt")}));

  TFtpListing listing;
  ASSERT_TRUE(client.List(listing)) << client.ErrorText().toStdString();
  EXPECT_TRUE(listing.MachineFormat);
  ASSERT_EQ(listing.Lines.size(), 2);
  EXPECT_TRUE(listing.Lines.join(QLatin1Char('\n')).contains(QLatin1Char(' ') + name));

  ASSERT_TRUE(client.ChangeDirUp());
  EXPECT_EQ(client.CurrentDir(), QStringLiteral("/"));
  ASSERT_TRUE(client.ChangeDirUp());  // the root stays the root
  EXPECT_EQ(client.CurrentDir(), QStringLiteral("/"));
  EXPECT_FALSE(client.ChangeDir(QStringLiteral("missing")));
  EXPECT_TRUE(client.ErrorText().contains(QStringLiteral("550"))) << client.ErrorText().toStdString();
  EXPECT_EQ(client.CurrentDir(), QStringLiteral("/"));
  client.Disconnect();

  EXPECT_EQ(server.Events(QStringLiteral("login ")), QStringList{QStringLiteral("login olvanta")});
  EXPECT_EQ(server.Events(QStringLiteral("connect")).size(), 1);
  // Active mode sends PORT, passive mode asks the server.
  const QStringList events = server.Events();
  EXPECT_EQ(events.filter(QStringLiteral("cmd PORT ")).isEmpty(), GetParam());
  // The password travels only with PASS, and is never printed there.
  EXPECT_TRUE(events.filter(QLatin1String(TFtpTestServer::Password)).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(ActiveAndPassive, FtpClientModes, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Passive" : "Active"; });

TEST(FtpClient, LoginFailureGivesLibcurlTextWithTheServerReply) {
  TFtpTestServer server;
  ASSERT_GT(server.Port(), 0);
  TFtpClient client;
  TFtpLogin login = server.Login(true);
  login.Password = QStringLiteral("wrong");
  EXPECT_FALSE(client.Connect(login));
  EXPECT_FALSE(client.IsConnected());
  EXPECT_TRUE(client.ErrorText().startsWith(QStringLiteral("Access denied"))) << client.ErrorText().toStdString();
  EXPECT_TRUE(client.ErrorText().contains(QStringLiteral("530 Authentication failed"))) << client.ErrorText().toStdString();

  login.Port = 1;  // nothing listens there
  EXPECT_FALSE(client.Connect(login));
  EXPECT_FALSE(client.ErrorText().isEmpty());
}

TEST(FtpClient, ReplacesThroughDeleteWhereTheServerWillNotRenameOver) {
  TFtpServerOptions options;
  options.NoReplace = true;
  options.NoMlsd = true;
  TFtpTestServer server(options);
  ASSERT_GT(server.Port(), 0);
  TFtpClient client;
  ASSERT_TRUE(client.Connect(server.Login(true)));
  ASSERT_TRUE(client.Put(LocalFile("old"), QStringLiteral("page.htm")));
  ASSERT_TRUE(client.Put(LocalFile("new content"), QStringLiteral("page.htm"))) << client.ErrorText().toStdString();
  EXPECT_EQ(testenv::ReadBytes(server.Root() + QStringLiteral("/page.htm")), "new content");
  EXPECT_EQ(ServerFiles(server), QStringList{QStringLiteral("page.htm")});

  // Without MLSD the listing is the LIST text.
  TFtpListing listing;
  ASSERT_TRUE(client.List(listing)) << client.ErrorText().toStdString();
  EXPECT_FALSE(listing.MachineFormat);
  ASSERT_EQ(listing.Lines.size(), 1);
  EXPECT_TRUE(listing.Lines.first().endsWith(QStringLiteral(" page.htm")));
}

TEST(FtpClient, RefusesLineBreaksBeforeSendingAnything) {
  TFtpTestServer server;
  ASSERT_GT(server.Port(), 0);
  TFtpClient client;
  ASSERT_TRUE(client.Connect(server.Login(true)));
  const TLocalFile file = LocalFile("x");
  const int before = server.Events(QStringLiteral("cmd ")).size();
  for (const QString& bad : {QStringLiteral("a\r\nDELE b"), QStringLiteral("a\nb"), QStringLiteral("a\rb"), QString()}) {
    EXPECT_FALSE(client.MakeDir(bad));
    EXPECT_FALSE(client.ChangeDir(bad));
    EXPECT_FALSE(client.Delete(bad));
    EXPECT_FALSE(client.Put(file, bad));
    EXPECT_FALSE(client.ErrorText().isEmpty());
  }
  EXPECT_FALSE(client.Put(file, QStringLiteral("sub/name")));
  client.Disconnect();
  // Nor is a login with a line break tried.
  TFtpLogin injected = server.Login(true);
  injected.User = QStringLiteral("olvanta\r\nDELE x");
  EXPECT_FALSE(client.Connect(injected));
  EXPECT_EQ(server.Events(QStringLiteral("connect")).size(), 1);
  const QStringList sent = server.Events(QStringLiteral("cmd "));
  // Only the closing QUIT arrives after the refusals.
  EXPECT_EQ(sent.mid(before).filter(QStringLiteral("QUIT")).size(), sent.size() - before);
  EXPECT_TRUE(ServerFiles(server).isEmpty());
}

TEST(FtpClient, FailedStoreInAReadOnlyFolderLeavesNothing) {
  TFtpServerOptions options;
  options.ReadOnlyFolders = {QStringLiteral("locked")};
  TFtpTestServer server(options);
  ASSERT_GT(server.Port(), 0);
  ASSERT_TRUE(testenv::WriteBytes(server.Root() + QStringLiteral("/locked/page.htm"), "old"));
  TFtpClient client;
  ASSERT_TRUE(client.Connect(server.Login(false)));
  ASSERT_TRUE(client.ChangeDir(QStringLiteral("locked")));
  EXPECT_FALSE(client.Put(LocalFile("new"), QStringLiteral("page.htm")));
  EXPECT_TRUE(client.ErrorText().contains(QStringLiteral("550"))) << client.ErrorText().toStdString();
  EXPECT_FALSE(client.MakeDir(QStringLiteral("sub")));
  EXPECT_EQ(testenv::ReadBytes(server.Root() + QStringLiteral("/locked/page.htm")), "old");
  EXPECT_EQ(ServerFiles(server), QStringList{QStringLiteral("locked/page.htm")});
}

TEST(FtpClient, AbortStopsTheTransferAndRemovesTheTemporaryFile) {
  TFtpServerOptions options;
  options.Throttle = 64 * 1024;
  TFtpTestServer server(options);
  ASSERT_GT(server.Port(), 0);
  ASSERT_TRUE(testenv::WriteBytes(server.Root() + QStringLiteral("/big.bin"), "old content"));
  TFtpClient client;
  ASSERT_TRUE(client.Connect(server.Login(true)));
  std::atomic<bool> abort{false};
  client.SetAbortFlag(&abort);
  qint64 sentSoFar = 0;
  client.SetUploadProgress([&](qint64 sent, qint64) {
    sentSoFar = sent;
    if (sent > 128 * 1024) abort = true;
  });
  const TLocalFile big = LocalFile(QByteArray(4 * 1024 * 1024, 'x'));
  EXPECT_FALSE(client.Put(big, QStringLiteral("big.bin")));
  EXPECT_GT(sentSoFar, 128 * 1024);
  EXPECT_LT(sentSoFar, 4 * 1024 * 1024);
  EXPECT_EQ(testenv::ReadBytes(server.Root() + QStringLiteral("/big.bin")), "old content");
  EXPECT_EQ(ServerFiles(server), QStringList{QStringLiteral("big.bin")});

  // With the flag set nothing is sent at all.
  EXPECT_FALSE(client.Put(LocalFile("small"), QStringLiteral("small.txt")));
  EXPECT_EQ(ServerFiles(server), QStringList{QStringLiteral("big.bin")});
  // Cleared, the client goes on.
  abort = false;
  client.SetUploadProgress(nullptr);
  ASSERT_TRUE(client.Put(LocalFile("small"), QStringLiteral("small.txt"))) << client.ErrorText().toStdString();
  EXPECT_EQ(ServerFiles(server), (QStringList{QStringLiteral("big.bin"), QStringLiteral("small.txt")}));
}

// A stop reaches the client in two steps: the abort flag, then the stop
// handle shutting down the connections. Should the client see the flag and
// begin the clean-up (the temporary file's removal) before the handle acts,
// the stop must leave the clean-up's own connection alone: the temporary file
// still goes. The server holds the clean-up's DELE until the stop has acted.
TEST(FtpClient, AStopArrivingDuringTheCleanUpLeavesItToFinish) {
  TFtpServerOptions options;
  options.Stall = {QStringLiteral("RNFR")};
  options.Hold = {QStringLiteral("DELE")};
  TFtpTestServer server(options);
  ASSERT_GT(server.Port(), 0);
  TFtpClient client;
  TFtpLimits limits;
  limits.CleanupMilliseconds = 600000;  // only the server ends the clean-up here
  client.SetLimits(limits);
  ASSERT_TRUE(client.Connect(server.Login(true)));
  std::atomic<bool> abort{false};
  client.SetAbortFlag(&abort);
  const std::shared_ptr<TFtpStop> stop = client.StopHandle();
  const TLocalFile page = LocalFile("new page");
  std::atomic<bool> put{true};
  std::thread worker([&] { put = client.Put(page, QStringLiteral("page.htm")); });
  const auto seen = [&](const QString& prefix) {
    const QDeadlineTimer deadline(60000);
    while (server.Events(prefix).isEmpty() && !deadline.hasExpired()) QThread::msleep(10);
    return !server.Events(prefix).isEmpty();
  };
  const bool renaming = seen(QStringLiteral("cmd RNFR"));
  abort = true;
  const bool cleaning = renaming && seen(QStringLiteral("cmd DELE"));
  stop->Stop();
  ASSERT_TRUE(server.Release());
  worker.join();
  ASSERT_TRUE(renaming);
  ASSERT_TRUE(cleaning);
  EXPECT_FALSE(put);
  EXPECT_EQ(client.Failure(), TFtpClient::TFailure::Cancelled);
  EXPECT_EQ(server.Events(QStringLiteral("dropped")), QStringList());
  EXPECT_EQ(ServerFiles(server), QStringList());
  // Stopped, the client sends nothing more.
  EXPECT_FALSE(client.MakeDir(QStringLiteral("later")));
  client.Disconnect();
  EXPECT_TRUE(server.WaitForSessionsToEnd());
  EXPECT_EQ(server.Events(QStringLiteral("cmd MKD")), QStringList());
}

// Renames the server refuses: the old page stays, or the new one stays under
// its temporary name and the error names both; never neither. The target is
// deleted only when the rename was refused for good while the target exists.
TEST(FtpClientRename, RefusedRenamesNeverLoseBothPages) {
  struct Case {
    const char* refusal;
    bool targetBefore;
    const char* target;     // the target's content afterwards; nullptr: gone
    const char* temporary;  // the temporary file's content afterwards; nullptr: gone
    bool namesBoth;         // the error names the temporary file and the target
    const char* reply;      // in the error
  };
  const Case cases[] = {
      {"RNFR=450 Busy for now", true, "old", nullptr, false, "450 Busy for now"},
      {"RNFR=550 Not allowed", true, "old", nullptr, false, "550 Not allowed"},
      {"RNTO=450 Busy for now", true, "old", "new", true, "450 Busy for now"},
      {"RNTO=550 Not allowed", true, nullptr, "new", true, "550 Not allowed"},
      {"RNTO=550 Not allowed", false, nullptr, "new", true, "550 Not allowed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.refusal) + (c.targetBefore ? ", target there" : ", no target"));
    TFtpServerOptions options;
    options.Refuse = {QString::fromUtf8(c.refusal)};
    TFtpTestServer server(options);
    ASSERT_GT(server.Port(), 0);
    const QString target = server.Root() + QStringLiteral("/maps/page.htm");
    const QString temporary = server.Root() + QStringLiteral("/maps/.page.htm.olvanta-part");
    ASSERT_TRUE(QDir().mkpath(server.Root() + QStringLiteral("/maps")));
    if (c.targetBefore) {
      ASSERT_TRUE(testenv::WriteBytes(target, "old"));
    }
    TFtpClient client;
    ASSERT_TRUE(client.Connect(server.Login(true))) << client.ErrorText().toStdString();
    ASSERT_TRUE(client.ChangeDir(QStringLiteral("maps")));
    EXPECT_FALSE(client.Put(LocalFile("new"), QStringLiteral("page.htm")));
    const std::string error = client.ErrorText().toStdString();
    EXPECT_NE(error.find(c.reply), std::string::npos) << error;
    EXPECT_EQ(error.find("/maps/.page.htm.olvanta-part") != std::string::npos &&
                  error.find("/maps/page.htm") != std::string::npos,
              c.namesBoth)
        << error;
    EXPECT_EQ(QFileInfo::exists(target), c.target != nullptr);
    if (c.target) {
      EXPECT_EQ(testenv::ReadBytes(target), QByteArray(c.target));
    }
    EXPECT_EQ(QFileInfo::exists(temporary), c.temporary != nullptr);
    if (c.temporary) {
      EXPECT_EQ(testenv::ReadBytes(temporary), QByteArray(c.temporary));
    }
    // Never neither: the old page is there, or the new one is.
    EXPECT_TRUE(testenv::ReadBytes(target) == "old" || testenv::ReadBytes(temporary) == "new");
    // The client goes on after the refusal.
    EXPECT_TRUE(client.MakeDir(QStringLiteral("next"))) << client.ErrorText().toStdString();
  }
}

TEST(FtpClientLimits, ListingsAreCappedInLinesAndBytes) {
  struct Case {
    const char* label;
    bool machine;
    TFtpLimits limits;
    const char* error;
  };
  TFtpLimits bytes;
  bytes.MaxListingBytes = 64 * 1024;
  bytes.MaxListingLines = 1 << 30;
  const Case cases[] = {
      {"MLSD lines", true, TFtpLimits{},
       "The server's listing of / is larger than 16 MiB or 200000 lines, so it was not read."},
      {"LIST lines", false, TFtpLimits{},
       "The server's listing of / is larger than 16 MiB or 200000 lines, so it was not read."},
      {"MLSD bytes", true, bytes, "The server's listing of / is larger than 64 KiB or 1073741824 lines, so it was not read."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    TFtpServerOptions options;
    options.EndlessListing = true;
    options.NoMlsd = !c.machine;
    TFtpTestServer server(options);
    ASSERT_GT(server.Port(), 0);
    TFtpClient client;
    client.SetLimits(c.limits);
    ASSERT_TRUE(client.Connect(server.Login(true)));
    TFtpListing listing;
    EXPECT_FALSE(client.List(listing));
    EXPECT_EQ(client.Failure(), TFtpClient::TFailure::ListingTooLarge);
    EXPECT_EQ(client.ErrorText().toStdString(), c.error);
    EXPECT_TRUE(listing.Lines.isEmpty());
    // The client goes on.
    EXPECT_TRUE(client.MakeDir(QStringLiteral("next"))) << client.ErrorText().toStdString();
  }
}

// A listing trickled at a few bytes a second, and a reply that never comes,
// end by themselves (with short limits here; the defaults are half a minute
// below 1 KiB a second and 20 seconds for a reply).
TEST(FtpClientLimits, TricklesAndSilenceTimeOut) {
  TFtpLimits limits;
  limits.LowSpeedSeconds = 2;
  limits.ResponseSeconds = 2;
  {
    SCOPED_TRACE("listing at 2 bytes a second");
    TFtpServerOptions options;
    options.ListingRate = 2;
    TFtpTestServer server(options);
    ASSERT_GT(server.Port(), 0);
    ASSERT_TRUE(testenv::WriteBytes(server.Root() + QStringLiteral("/page.htm"), "x"));
    TFtpClient client;
    client.SetLimits(limits);
    ASSERT_TRUE(client.Connect(server.Login(true)));
    TFtpListing listing;
    EXPECT_FALSE(client.List(listing));
    EXPECT_EQ(client.Failure(), TFtpClient::TFailure::TimedOut);
    EXPECT_TRUE(client.ErrorText().contains(QStringLiteral("too slow"))) << client.ErrorText().toStdString();
  }
  {
    SCOPED_TRACE("CWD never answered");
    TFtpServerOptions options;
    options.Stall = {QStringLiteral("CWD")};
    TFtpTestServer server(options);
    ASSERT_GT(server.Port(), 0);
    TFtpClient client;
    client.SetLimits(limits);
    ASSERT_TRUE(client.Connect(server.Login(true)));
    EXPECT_FALSE(client.ChangeDir(QStringLiteral("/")));
    EXPECT_EQ(client.Failure(), TFtpClient::TFailure::TimedOut);
    EXPECT_EQ(client.CurrentDir(), QStringLiteral("/"));
  }
}

// A folder the server names with a line break is refused and never sent
// back: the current folder stays, and no later command carries the name.
TEST(FtpClientPwd, RepliesWithLineBreaksAreRefused) {
  struct Case {
    const char* label;
    QByteArray reply;
    const char* shown;  // the reply as the error shows it
  };
  const Case cases[] = {
      {"CR in the name", "257 \"/maps\rDELE page.htm\" is the current directory.",
       "257 \"/maps\\rDELE page.htm\" is the current directory."},
      {"LF in the name", "257 \"/maps\nDELE page.htm\" is the current directory.", "257 \"/maps"},
      {"quote never closed", "257 \"/maps", "257 \"/maps"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    TFtpServerOptions options;
    options.PwdReply = c.reply;
    options.PwdReplyFrom = 2;  // the login's own PWD is answered truly
    TFtpTestServer server(options);
    ASSERT_GT(server.Port(), 0);
    ASSERT_TRUE(QDir().mkpath(server.Root() + QStringLiteral("/maps")));
    ASSERT_TRUE(testenv::WriteBytes(server.Root() + QStringLiteral("/page.htm"), "keep"));
    TFtpClient client;
    ASSERT_TRUE(client.Connect(server.Login(true))) << client.ErrorText().toStdString();
    EXPECT_FALSE(client.ChangeDir(QStringLiteral("maps")));
    EXPECT_EQ(client.Failure(), TFtpClient::TFailure::Refused);
    EXPECT_TRUE(client.ErrorText().startsWith(
        QStringLiteral("The server named its current folder with a line break, so the folder was not used: ") +
        QString::fromUtf8(c.shown)))
        << client.ErrorText().toStdString();
    EXPECT_EQ(client.CurrentDir(), QStringLiteral("/"));
    // Later commands name the folder the client had.
    EXPECT_TRUE(client.MakeDir(QStringLiteral("next"))) << client.ErrorText().toStdString();
    client.Disconnect();
    EXPECT_TRUE(server.Events(QStringLiteral("cmd MKD")).contains(QStringLiteral("cmd MKD /next")));
    EXPECT_TRUE(server.Events(QStringLiteral("cmd DELE")).isEmpty());
    EXPECT_EQ(testenv::ReadBytes(server.Root() + QStringLiteral("/page.htm")), "keep");
  }
  {
    SCOPED_TRACE("login folder with CR");
    TFtpServerOptions options;
    options.PwdReply = "257 \"/home\rDELE page.htm\" is the current directory.";
    TFtpTestServer server(options);
    ASSERT_GT(server.Port(), 0);
    TFtpClient client;
    EXPECT_FALSE(client.Connect(server.Login(true)));
    EXPECT_FALSE(client.IsConnected());
    EXPECT_EQ(client.Failure(), TFtpClient::TFailure::Refused);
    EXPECT_TRUE(client.ErrorText().endsWith(QStringLiteral("/home\\rDELE page.htm"))) << client.ErrorText().toStdString();
    EXPECT_TRUE(server.Events(QStringLiteral("cmd DELE")).isEmpty());
  }
}

// The data connection goes to the server the client is connected to, not to
// the address a PASV reply names.
TEST(FtpClient, PassiveReplyAddressIsNotFollowed) {
  TFtpServerOptions options;
  options.PassiveAddress = QStringLiteral("192.0.2.1");  // an address nobody answers
  options.Refuse = {QStringLiteral("EPSV=502 Not here")};  // PASV, which names an address
  TFtpTestServer server(options);
  ASSERT_GT(server.Port(), 0);
  TFtpClient client;
  ASSERT_TRUE(client.Connect(server.Login(true)));
  ASSERT_TRUE(client.Put(LocalFile("content"), QStringLiteral("page.htm"))) << client.ErrorText().toStdString();
  EXPECT_EQ(testenv::ReadBytes(server.Root() + QStringLiteral("/page.htm")), "content");
  EXPECT_FALSE(server.Events(QStringLiteral("cmd PASV")).isEmpty());
}

// The open file is sent from its start whatever its position, which it
// keeps; a descriptor of anything but a regular file is refused before
// anything is sent; a file that gets shorter during the send is not stored.
TEST(FtpClient, SendsAnOpenFileWholeAndRefusesWhatIsNoFile) {
  TFtpTestServer server;
  ASSERT_GT(server.Port(), 0);
  TFtpClient client;
  ASSERT_TRUE(client.Connect(server.Login(true))) << client.ErrorText().toStdString();
  const TLocalFile read = LocalFile("read to its end");
  ASSERT_EQ(::lseek(read, 0, SEEK_END), 15);
  ASSERT_TRUE(client.Put(read, QStringLiteral("read.htm"))) << client.ErrorText().toStdString();
  EXPECT_EQ(testenv::ReadBytes(server.Root() + QStringLiteral("/read.htm")), "read to its end");
  EXPECT_EQ(::lseek(read, 0, SEEK_CUR), 15);

  int pipe[2];
  ASSERT_EQ(::pipe2(pipe, O_CLOEXEC), 0);
  ASSERT_EQ(::write(pipe[1], "piped", 5), 5);
  const int folder = ::open(QFile::encodeName(server.Root()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ASSERT_GE(folder, 0);
  const struct {
    const char* label;
    int fd;
  } refused[] = {{"pipe", pipe[0]}, {"folder", folder}, {"none", -1}};
  const int stores = server.Events(QStringLiteral("cmd STOR")).size();
  for (const auto& c : refused) {
    SCOPED_TRACE(c.label);
    EXPECT_FALSE(client.Put(c.fd, QStringLiteral("page.htm")));
    EXPECT_TRUE(client.ErrorText().startsWith(QStringLiteral("/page.htm was not stored: the local file could not be read")))
        << client.ErrorText().toStdString();
  }
  for (const int fd : {pipe[0], pipe[1], folder}) ::close(fd);
  EXPECT_EQ(server.Events(QStringLiteral("cmd STOR")).size(), stores);

  // Cut to a few bytes once the send has begun.
  const TLocalFile shrinking = LocalFile(QByteArray(4 * 1024 * 1024, 's'));
  client.SetUploadProgress([&](qint64 sent, qint64) {
    if (sent > 0) ::truncate(QFile::encodeName(shrinking.Path()).constData(), 3);
  });
  EXPECT_FALSE(client.Put(shrinking, QStringLiteral("shrunk.bin")));
  EXPECT_TRUE(client.ErrorText().startsWith(QStringLiteral("/shrunk.bin was not stored: the local file could not be read")))
      << client.ErrorText().toStdString();
  client.SetUploadProgress(nullptr);
  EXPECT_EQ(ServerFiles(server), QStringList{QStringLiteral("read.htm")});
}

}  // namespace
