#include "support/ApacheTestServer.h"

#include <unistd.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>

#include "support/RequiredTool.h"
#include "support/TestEnv.h"

namespace {

const QString kModules = QStringLiteral("/etc/apache2/mods-available/");

// The modules Debian's apache2 package enables when it is installed, in the
// order a2enmod's links list them.
const char* const kStockModules[] = {
    "mpm_event",  "access_compat", "alias",    "auth_basic", "authn_core", "authn_file", "authz_core",
    "authz_host", "authz_user",    "autoindex", "deflate",   "dir",        "env",        "filter",
    "mime",       "negotiation",   "reqtimeout", "setenvif", "status",
};

// A free port of the loopback, for the moment.
int FreePort() {
  QTcpServer probe;
  if (!probe.listen(QHostAddress::LocalHost, 0)) return 0;
  return probe.serverPort();
}

// `from` copied below `to`, folders and files only, readable by every user.
bool CopyReadable(const QString& from, const QString& to) {
  if (!QDir().mkpath(to)) return false;
  const auto open = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                    QFileDevice::ReadOther;
  const auto folder = open | QFileDevice::ExeOwner | QFileDevice::ExeGroup | QFileDevice::ExeOther;
  if (!QFile::setPermissions(to, folder)) return false;
  QDirIterator it(from, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QFileInfo info(it.next());
    const QString target = to + info.filePath().mid(from.size());
    if (info.isSymLink()) continue;
    if (info.isDir()) {
      if (!QDir().mkpath(target) || !QFile::setPermissions(target, folder)) return false;
    } else if (info.isFile()) {
      if (!QFile::copy(info.filePath(), target) || !QFile::setPermissions(target, open)) return false;
    }
  }
  return true;
}

}  // namespace

QString TApacheTestServer::Program() {
  QString program = QStringLiteral("/usr/sbin/apache2");
  if (!QFileInfo(program).isExecutable()) program = testtools::Find(QStringLiteral("apache2"));
  if (program.isEmpty() || !QFileInfo::exists(kModules + QStringLiteral("mime.conf"))) return {};
  return program;
}

TApacheTestServer::TApacheTestServer(const QString& folder) {
  if (Program().isEmpty()) {
    error_ = QStringLiteral("apache2 is not installed");
    return;
  }
  if (!dir_.isValid()) {
    error_ = QStringLiteral("no temporary folder");
    return;
  }
  QString root = QDir(folder).absolutePath();
  if (::geteuid() == 0) {
    // Apache serves nothing as root: its workers run as "nobody", who may
    // not enter the test's own folders.
    const auto folderMode = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                            QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther |
                            QFileDevice::ExeOther;
    root = dir_.path() + QStringLiteral("/site");
    if (!QFile::setPermissions(dir_.path(), folderMode) || !CopyReadable(QDir(folder).absolutePath(), root)) {
      error_ = QStringLiteral("the folder could not be copied for the server");
      return;
    }
  }
  // Another program may take the port between the probe and the start.
  for (int attempt = 0; attempt < 5 && !Started(); ++attempt) {
    const int port = FreePort();
    if (port > 0 && Start(root, port)) port_ = port;
  }
}

TApacheTestServer::~TApacheTestServer() { Stop(); }

QString TApacheTestServer::Url(const QString& path) const {
  return QStringLiteral("http://127.0.0.1:%1").arg(port_) + path;
}

bool TApacheTestServer::Start(const QString& root, int port) {
  const QString base = dir_.path();
  const QString run = base + QStringLiteral("/run");
  QDir().mkpath(run);
  const QString pidFile = run + QStringLiteral("/apache2.pid");
  const QString errorLog = base + QStringLiteral("/error.log");
  QFile::remove(pidFile);
  QFile::remove(errorLog);
  QString conf;
  conf += QStringLiteral("ServerRoot \"%1\"\nDefaultRuntimeDir \"%2\"\nPidFile \"%3\"\nErrorLog \"%4\"\n")
              .arg(base, run, pidFile, errorLog);
  conf += QStringLiteral("LogLevel warn\nListen 127.0.0.1:%1\nServerName 127.0.0.1\n").arg(port);
  if (::geteuid() == 0) conf += QStringLiteral("User nobody\nGroup nogroup\n");
  for (const char* module : kStockModules) {
    conf += QStringLiteral("Include %1%2.load\n").arg(kModules, QLatin1String(module));
    const QString settings = kModules + QLatin1String(module) + QStringLiteral(".conf");
    if (QFileInfo::exists(settings)) conf += QStringLiteral("Include %1\n").arg(settings);
  }
  // Debian's apache2.conf, security.conf and the settings of /var/www, for
  // the folder served.
  conf += QStringLiteral(
              "Timeout 300\nKeepAlive On\nHostnameLookups Off\n"
              "ServerTokens OS\nServerSignature On\nTraceEnable Off\n"
              "<Directory />\n  Options FollowSymLinks\n  AllowOverride None\n  Require all denied\n</Directory>\n"
              "DocumentRoot \"%1\"\n"
              "<Directory \"%1\">\n  Options Indexes FollowSymLinks\n  AllowOverride None\n  Require all granted\n"
              "</Directory>\n"
              "AccessFileName .htaccess\n<FilesMatch \"^\\.ht\">\n  Require all denied\n</FilesMatch>\n")
              .arg(root);
  const QString confFile = base + QStringLiteral("/apache2.conf");
  if (!testenv::WriteBytes(confFile, conf.toUtf8())) {
    error_ = QStringLiteral("the configuration could not be written");
    return false;
  }

  process_.setProcessChannelMode(QProcess::MergedChannels);
  // Under coreutils' timeout, which hands on the signal that ends it: a
  // server the test never ended (it crashed) ends after half an hour.
  process_.start(QStringLiteral("/usr/bin/timeout"),
                 {QStringLiteral("--kill-after=30"), QStringLiteral("1800"), Program(), QStringLiteral("-d"), base,
                  QStringLiteral("-f"), confFile, QStringLiteral("-DFOREGROUND")});
  if (!process_.waitForStarted(30000)) {
    error_ = QStringLiteral("apache2 did not start: ") + process_.errorString();
    return false;
  }
  // Up once it has written its process id and takes connections; or ended.
  const QDeadlineTimer deadline(120000);
  while (!deadline.hasExpired()) {
    if (process_.state() == QProcess::NotRunning) break;
    if (QFileInfo::exists(pidFile)) {
      QTcpSocket socket;
      socket.connectToHost(QHostAddress::LocalHost, quint16(port));
      if (socket.waitForConnected(1000) && process_.state() == QProcess::Running) return true;
    }
    process_.waitForFinished(50);
  }
  error_ = QStringLiteral("apache2 did not serve on port %1: %2%3")
               .arg(port)
               .arg(QString::fromUtf8(process_.readAll()), QString::fromUtf8(testenv::ReadBytes(errorLog)));
  Stop();
  return false;
}

void TApacheTestServer::Stop() {
  if (process_.state() == QProcess::NotRunning) return;
  // Its own way out: timeout hands SIGTERM on to the main process, which
  // ends its workers.
  process_.terminate();
  if (!process_.waitForFinished(30000)) {
    process_.kill();
    process_.waitForFinished(5000);
  }
}
