#include "support/HeadlessChromium.h"

#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include "support/TestEnv.h"

namespace headless {
namespace {

int FreePort() {
  QTcpServer probe;
  return probe.listen(QHostAddress::LocalHost, 0) ? probe.serverPort() : 0;
}

}  // namespace

bool ChromiumAvailable() { return !QStandardPaths::findExecutable(QStringLiteral("chromium")).isEmpty(); }

TBrowserRun Chromium(const QStringList& args) {
  QProcess p;
  p.start(QStringLiteral("chromium"),
          QStringList{"--headless=new", "--no-sandbox", "--disable-gpu", "--hide-scrollbars", "--no-first-run",
                      "--user-data-dir=" + testenv::MakeDir(QStringLiteral("chromium-profile")),
                      "--enable-logging=stderr", "--v=0", "--window-size=900,520", "--virtual-time-budget=15000"} +
              args);
  if (!p.waitForFinished(90000)) p.kill();
  return {QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
}

QStringList ConsoleLines(const QString& log) {
  QStringList lines;
  for (const QString& line : log.split(QLatin1Char('\n')))
    if (line.contains(QLatin1String("CONSOLE")) || line.contains(QLatin1String("Uncaught"))) lines << line;
  return lines;
}

TWebServer::TWebServer(const QString& folder, const QString& log) {
  const int port = FreePort();
  process_.setWorkingDirectory(folder);
  process_.setStandardErrorFile(log.isEmpty() ? QProcess::nullDevice() : log);
  process_.setStandardOutputFile(QProcess::nullDevice());
  process_.start(QStringLiteral("/usr/bin/python3"),
                 {"-m", "http.server", QString::number(port), "--bind", "127.0.0.1"});
  if (!process_.waitForStarted()) return;
  const bool listening = QTest::qWaitFor(
      [&] {
        QTcpSocket s;
        s.connectToHost(QHostAddress::LocalHost, quint16(port));
        return s.waitForConnected(200);
      },
      20000);
  if (listening) port_ = port;
}

TWebServer::~TWebServer() {
  process_.kill();
  process_.waitForFinished();
}

QString TWebServer::Url(const QString& path) const {
  return QStringLiteral("http://127.0.0.1:%1/%2").arg(port_).arg(path);
}

}  // namespace headless
