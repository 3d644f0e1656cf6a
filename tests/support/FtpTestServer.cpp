/*
 * Runs the Python FTP server as a child process for as long as the object lives. The constructor
 * turns the options into arguments, starts the server and reads its port from standard output.
 * Afterwards the two sides share only files: the server appends events that Events() reads afresh
 * at each call, and Release() writes the file that held commands wait for.
 */
#include "support/FtpTestServer.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QThread>

#include "support/RequiredTool.h"
#include "support/TestEnv.h"

TFtpTestServer::TFtpTestServer(const TFtpServerOptions& options) {
  root_ = testenv::MakeDir(QStringLiteral("ftproot"));
  events_ = testenv::MakeDir(QStringLiteral("ftpevents")) + QStringLiteral("/events.log");
  QStringList args = {testenv::SourceDir() + QStringLiteral("/tests/support/ftp_server.py"), QStringLiteral("--root"), root_,
                      QStringLiteral("--events"), events_};
  // The folders are made before the server starts, so they exist when the first client connects.
  for (const QString& folder : options.ReadOnlyFolders) {
    QDir().mkpath(root_ + QLatin1Char('/') + folder);
    args << QStringLiteral("--readonly") << folder;
  }
  if (options.Throttle > 0) args << QStringLiteral("--throttle") << QString::number(options.Throttle);
  if (options.NoReplace) args << QStringLiteral("--no-replace");
  if (options.NoMlsd) args << QStringLiteral("--no-mlsd");
  for (const QString& verb : options.Stall) args << QStringLiteral("--stall") << verb;
  // Lies beside the event log, outside the served root, so it does not turn up in listings.
  release_ = QFileInfo(events_).absolutePath() + QStringLiteral("/release");
  for (const QString& verb : options.Hold) args << QStringLiteral("--hold") << verb;
  if (!options.Hold.isEmpty()) args << QStringLiteral("--release") << release_;
  for (const QString& refusal : options.Refuse) args << QStringLiteral("--refuse") << refusal;
  if (!options.PwdReply.isEmpty()) {
    // Escaped, so that CR and LF reach the server as they are.
    QByteArray escaped;
    // A backslash is doubled as well, so that a literal backslash followed by "r" in the reply can
    // be told from an escaped CR.
    for (const char c : options.PwdReply) {
      if (c == '\r') escaped += "\\r";
      else if (c == '\n') escaped += "\\n";
      else if (c == '\\') escaped += "\\\\";
      else escaped += c;
    }
    args << QStringLiteral("--pwd-reply") << QString::fromLatin1(escaped) << QStringLiteral("--pwd-reply-from")
         << QString::number(options.PwdReplyFrom);
  }
  if (options.EndlessListing) args << QStringLiteral("--endless-listing");
  if (options.ListingRate > 0) args << QStringLiteral("--listing-rate") << QString::number(options.ListingRate);
  if (!options.PassiveAddress.isEmpty()) args << QStringLiteral("--masquerade") << options.PassiveAddress;
  // Its errors go to a file beside the events, for the message when it does not start.
  const QString errors = QFileInfo(events_).absolutePath() + QStringLiteral("/errors.log");
  process_.setProcessChannelMode(QProcess::SeparateChannels);
  process_.setStandardErrorFile(errors);
  process_.start(QStringLiteral("/usr/bin/python3"), args);
  if (process_.waitForStarted(30000)) {
    const QDeadlineTimer deadline(60000);
    // The output is gathered across reads because a line may arrive in pieces; the port counts
    // only once its line end is there. From "port 2121" and a newline, at is 0 and end is 9, so
    // the 4 characters from position 5 are taken. A server that exits ends the loop before the
    // minute is over.
    while (!deadline.hasExpired() && process_.state() == QProcess::Running) {
      process_.waitForReadyRead(200);
      output_ += process_.readAllStandardOutput();
      const qsizetype at = output_.indexOf("port ");
      const qsizetype end = output_.indexOf('\n', at);
      if (at >= 0 && end > at) {
        port_ = output_.mid(at + 5, end - at - 5).toInt();
        return;
      }
    }
  }
  // Gives a server that is just ending a moment to finish, so that its last errors are in the file
  // read below.
  process_.waitForFinished(1000);
  testtools::FailRunningTest(
      QStringLiteral("the FTP test server did not start (it needs /usr/bin/python3 and python3-pyftpdlib, which "
                     "scripts/deps.sh installs): %1 %2")
          .arg(process_.errorString(), QString::fromUtf8(testenv::ReadBytes(errors).right(1500))));
}

TFtpTestServer::~TFtpTestServer() {
  process_.terminate();
  // A server that ignores the polite request for five seconds is killed, so none outlives the
  // test.
  if (!process_.waitForFinished(5000)) {
    process_.kill();
    process_.waitForFinished(5000);
  }
}

TFtpLogin TFtpTestServer::Login(bool passive) const {
  TFtpLogin login;
  login.Host = QStringLiteral("127.0.0.1");
  login.Port = port_;
  login.User = QLatin1String(User);
  login.Password = QLatin1String(Password);
  login.Passive = passive;
  return login;
}

QStringList TFtpTestServer::Events() {
  QStringList lines = QString::fromUtf8(testenv::ReadBytes(events_)).split(QLatin1Char('\n'));
  // The newline after the last event leaves an empty last piece; an empty log likewise gives an
  // empty list, not one blank line.
  if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  return lines;
}

QStringList TFtpTestServer::Events(const QString& prefix) {
  QStringList matching;
  for (const QString& line : Events())
    if (line.startsWith(prefix)) matching << line;
  return matching;
}

bool TFtpTestServer::Release() { return testenv::WriteBytes(release_, "go"); }

bool TFtpTestServer::WaitForSessionsToEnd(int ms) {
  const QDeadlineTimer deadline(ms);
  for (;;) {
    const QStringList events = Events();
    // Equal counts include none at all: called before the client has connected, this returns true
    // at once.
    if (events.count(QStringLiteral("connect")) == events.count(QStringLiteral("disconnect"))) return true;
    // Checked after the count, so even a limit of 0 looks at the log once.
    if (deadline.hasExpired()) return false;
    QThread::msleep(20);
  }
}
