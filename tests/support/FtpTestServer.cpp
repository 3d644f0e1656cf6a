#include "support/FtpTestServer.h"

#include <QDeadlineTimer>
#include <QDir>

#include "support/TestEnv.h"

TFtpTestServer::TFtpTestServer(const TFtpServerOptions& options) {
  root_ = testenv::MakeDir(QStringLiteral("ftproot"));
  QStringList args = {QStringLiteral(OLVANTA_SOURCE_DIR "/tests/support/ftp_server.py"), QStringLiteral("--root"), root_};
  for (const QString& folder : options.ReadOnlyFolders) {
    QDir().mkpath(root_ + QLatin1Char('/') + folder);
    args << QStringLiteral("--readonly") << folder;
  }
  if (options.Throttle > 0) args << QStringLiteral("--throttle") << QString::number(options.Throttle);
  if (options.NoReplace) args << QStringLiteral("--no-replace");
  if (options.NoMlsd) args << QStringLiteral("--no-mlsd");
  process_.setProcessChannelMode(QProcess::SeparateChannels);
  process_.setStandardErrorFile(QProcess::nullDevice());
  process_.start(QStringLiteral("/usr/bin/python3"), args);
  if (!process_.waitForStarted(10000)) return;
  const QDeadlineTimer deadline(20000);
  while (!deadline.hasExpired() && process_.state() == QProcess::Running) {
    process_.waitForReadyRead(200);
    ReadEvents();
    for (const QString& line : std::as_const(events_))
      if (line.startsWith(QStringLiteral("port "))) {
        port_ = line.mid(5).toInt();
        return;
      }
  }
}

TFtpTestServer::~TFtpTestServer() {
  process_.terminate();
  if (!process_.waitForFinished(5000)) {
    process_.kill();
    process_.waitForFinished(5000);
  }
}

void TFtpTestServer::ReadEvents() {
  partial_ += process_.readAllStandardOutput();
  qsizetype end;
  while ((end = partial_.indexOf('\n')) >= 0) {
    events_ << QString::fromUtf8(partial_.left(end));
    partial_.remove(0, end + 1);
  }
}

QStringList TFtpTestServer::Events() {
  process_.waitForReadyRead(50);
  ReadEvents();
  return events_;
}

QStringList TFtpTestServer::Events(const QString& prefix) {
  QStringList matching;
  for (const QString& line : Events())
    if (line.startsWith(prefix)) matching << line;
  return matching;
}
