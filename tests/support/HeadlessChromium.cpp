/*
 * Finds chromium on the PATH and runs Python's static web server as a child process. The
 * constructor picks a port, starts the server there and returns only when a connection succeeds or
 * the start has failed, so pages can be loaded straight after it. A failure leaves the port at 0,
 * keeps the reason and fails the running test.
 */
#include "support/HeadlessChromium.h"

#include <QFile>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryFile>
#include <QTest>

#include "support/RequiredTool.h"

namespace headless {
namespace {

// Listening on port 0 makes the system choose a free port; the probe gives it up on return, so
// that the server can bind it.
int FreePort() {
  QTcpServer probe;
  return probe.listen(QHostAddress::LocalHost, 0) ? probe.serverPort() : 0;
}

}  // namespace

bool ChromiumAvailable() { return !QStandardPaths::findExecutable(QStringLiteral("chromium")).isEmpty(); }

TWebServer::TWebServer(const QString& folder, const QString& log) {
  // The server's output goes to a file, never to a pipe that nobody reads
  // while a test waits on something else: a full pipe would stop the server.
  QTemporaryFile own;
  if (log.isEmpty() && !own.open()) {
    error_ = QStringLiteral("no file for the web server's log: ") + own.errorString();
    testtools::FailRunningTest(error_);
    return;
  }
  const QString output = log.isEmpty() ? own.fileName() : log;
  const int port = FreePort();
  process_.setWorkingDirectory(folder);
  // http.server writes its request log to standard error, which is why that channel is the one
  // kept.
  process_.setStandardErrorFile(output);
  process_.setStandardOutputFile(QProcess::nullDevice());
  process_.start(QStringLiteral("/usr/bin/python3"),
                 {"-m", "http.server", QString::number(port), "--bind", "127.0.0.1"});
  const bool listening = process_.waitForStarted() && QTest::qWaitFor(
                                                          [&] {
                                                            // A server that has ended will not start listening,
                                                            // so the wait stops early; the state is asked again
                                                            // below to tell this from success.
                                                            if (process_.state() != QProcess::Running) return true;
                                                            QTcpSocket s;
                                                            s.connectToHost(QHostAddress::LocalHost, quint16(port));
                                                            return s.waitForConnected(200);
                                                          },
                                                          60000);
  if (listening && process_.state() == QProcess::Running) {
    port_ = port;
    return;
  }
  QFile written(output);
  // The end of the output is enough, as a Python traceback names its error last.
  const QString words = written.open(QIODevice::ReadOnly) ? QString::fromUtf8(written.readAll().right(1000)) : QString();
  error_ = QStringLiteral("python's web server (/usr/bin/python3 -m http.server) did not listen on 127.0.0.1:%1: %2 %3")
               .arg(port)
               .arg(process_.errorString(), words);
  testtools::FailRunningTest(error_);
}

TWebServer::~TWebServer() {
  process_.kill();
  process_.waitForFinished();
}

QString TWebServer::Url(const QString& path) const {
  // The slash is added here, so `path` is given without a leading one.
  return QStringLiteral("http://127.0.0.1:%1/%2").arg(port_).arg(path);
}

}  // namespace headless
