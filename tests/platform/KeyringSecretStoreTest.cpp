// The desktop keyring through libsecret. The round trip runs only inside its
// own session (keyring_session.sh, the CTest "platform_keyring_session"):
// a private bus, a fresh unlocked gnome-keyring and a temporary HOME.
#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>

#include "platform/base/KeyringSecretStore.h"

namespace {

// The files below `folder` whose bytes hold `secret`.
QStringList FilesHolding(const QString& folder, const QByteArray& secret) {
  QStringList found;
  QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    QFile file(it.next());
    if (file.open(QIODevice::ReadOnly) && file.readAll().contains(secret)) found << file.fileName();
  }
  return found;
}

TEST(KeyringSecretStore, KeepsReplacesAndForgetsPerAccount) {
  if (!qEnvironmentVariableIsSet("OLVANTA_KEYRING_SESSION")) GTEST_SKIP() << "runs in its own keyring session";
  TKeyringSecretStore store;
  ASSERT_TRUE(store.Available()) << "the keyring session has no Secret Service";
  const TSecretKey account{QStringLiteral("ftp.example.com"), 21, QStringLiteral("maps")};
  const TSecretKey otherPort{QStringLiteral("ftp.example.com"), 2121, QStringLiteral("maps")};
  const TSecretKey otherUser{QStringLiteral("ftp.example.com"), 21, QStringLiteral("web")};
  const QString password = QString::fromUtf8("Pässwort-7f3a9c");

  EXPECT_EQ(store.Lookup(account), std::nullopt);
  ASSERT_TRUE(store.Store(account, password));
  EXPECT_EQ(store.Lookup(account), password);
  EXPECT_EQ(store.Lookup(otherPort), std::nullopt);
  EXPECT_EQ(store.Lookup(otherUser), std::nullopt);
  ASSERT_TRUE(store.Store(otherUser, QStringLiteral("second")));
  ASSERT_TRUE(store.Store(account, password + QStringLiteral("!")));
  EXPECT_EQ(store.Lookup(account), password + QStringLiteral("!"));
  EXPECT_EQ(store.Lookup(otherUser), QStringLiteral("second"));

  // The keyring keeps it encrypted: no file of the session's HOME holds it.
  EXPECT_EQ(FilesHolding(qEnvironmentVariable("HOME"), password.toUtf8()), QStringList());

  ASSERT_TRUE(store.Remove(account));
  EXPECT_EQ(store.Lookup(account), std::nullopt);
  EXPECT_EQ(store.Lookup(otherUser), QStringLiteral("second"));
  EXPECT_TRUE(store.Remove(account));
}

TEST(KeyringSecretStore, WithoutASessionBusKeepsNothing) {
  qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/olvanta-bus");
  qunsetenv("DISPLAY");
  TKeyringSecretStore store;
  EXPECT_FALSE(store.Available());
  const TSecretKey account{QStringLiteral("h"), 21, QStringLiteral("u")};
  EXPECT_FALSE(store.Store(account, QStringLiteral("pw")));
  EXPECT_EQ(store.Lookup(account), std::nullopt);
  EXPECT_FALSE(store.Remove(account));
}

}  // namespace
