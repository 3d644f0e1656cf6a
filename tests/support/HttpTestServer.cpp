/*
 * Runs the server script as a child process and takes its port from the first line it prints. If
 * that fails the port stays 0, which is what Started() checks.
 */
#include "support/HttpTestServer.h"

#include "support/TestEnv.h"

THttpTestServer::THttpTestServer(const QString& folder, int lifetimeS) {
  process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  process_.start(QStringLiteral("/usr/bin/python3"),
                 {testenv::SourceDir() + QStringLiteral("/tests/support/http_test_server.py"), folder,
                  QString::number(lifetimeS)});
  if (!process_.waitForStarted(10000)) return;
  // Output can arrive in pieces, so wait for a whole line; 10 s of silence or the script's exit
  // ends the wait.
  while (!process_.canReadLine() && process_.waitForReadyRead(10000)) {
  }
  bool ok = false;
  const int port = QString::fromUtf8(process_.readLine()).trimmed().toInt(&ok);
  if (ok) port_ = port;
}

THttpTestServer::~THttpTestServer() {
  if (process_.state() == QProcess::NotRunning) return;
  process_.kill();
  process_.waitForFinished(5000);
}

QString THttpTestServer::Url(const QString& path) const {
  return QStringLiteral("http://127.0.0.1:%1").arg(port_) + path;
}
