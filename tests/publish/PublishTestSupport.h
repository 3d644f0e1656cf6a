#pragma once
// Helpers for the publishing windows: typing into edits, the FTP account of
// the test server, the password store of the test program, screenshots.

#include <QDir>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

#include "core/base/Settings.h"
#include "platform/base/SecretStore.h"
#include "support/FtpTestServer.h"
#include "support/MemorySecretStore.h"

namespace publish_test {

inline void Type(QLineEdit* edit, const QString& text) {
  edit->selectAll();
  QTest::keyClick(edit, Qt::Key_Delete);
  QTest::keyClicks(edit, text);
}

// The account of the test server's full user.
inline TFtpDefaults ServerAccount(const TFtpTestServer& server, const QString& transferMode = QStringLiteral("passive")) {
  TFtpDefaults ftp;
  ftp.DefFtpHost = QStringLiteral("127.0.0.1");
  ftp.DefFtpPort = QString::number(server.Port());
  ftp.DefFtpUser = QLatin1String(TFtpTestServer::User);
  ftp.DefFtpPass = QLatin1String(TFtpTestServer::Password);
  ftp.DefFtpTransferMode = transferMode;
  return ftp;
}

// The in-memory store the test program installed, emptied and available.
inline MemorySecretStore& Secrets() {
  auto& store = static_cast<MemorySecretStore&>(SecretStore());
  store.available = true;
  store.entries.clear();
  return store;
}

// With OLVANTA_SCREENSHOT_DIR set, saves the window's picture there as `name`.
inline void SaveScreenshot(QWidget* window, const QString& name) {
  const QString dir = qEnvironmentVariable("OLVANTA_SCREENSHOT_DIR");
  if (dir.isEmpty()) return;
  QDir().mkpath(dir);
  window->grab().save(dir + QLatin1Char('/') + name);
}

}  // namespace publish_test
