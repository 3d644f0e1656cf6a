// The FTP password: kept for the session, remembered per account on request.
#include <gtest/gtest.h>

#include "core/publish/FtpPassword.h"
#include "support/MemorySecretStore.h"

namespace {

// The blanks and capitals in the host and the zeros in the port are deliberate: the key must come
// out as ftp.example.com and 21.
TFtpDefaults Account(const char* pass = "") {
  TFtpDefaults ftp;
  ftp.DefFtpHost = " FTP.Example.com ";
  ftp.DefFtpUser = "maps";
  ftp.DefFtpPort = "0021";
  ftp.DefFtpPass = pass;
  return ftp;
}

TEST(FtpPassword, AccountKey) {
  EXPECT_EQ(FtpSecretKey(Account()), (TSecretKey{"ftp.example.com", 21, "maps"}));
  TFtpDefaults odd = Account();
  // A port that is no number falls back to 21 in the key.
  odd.DefFtpPort = "abc";
  EXPECT_EQ(FtpSecretKey(odd).Port, 21);
}

// Host, port and user together make up the account, so changing the user or the port alone finds
// nothing kept.
TEST(FtpPassword, RememberedForTheAccountOnly) {
  MemorySecretStore store;
  EXPECT_FALSE(IsFtpPasswordKept(store, Account()));
  EXPECT_TRUE(KeepFtpPassword(store, Account("pw1"), true));
  EXPECT_TRUE(IsFtpPasswordKept(store, Account()));
  EXPECT_EQ(FtpPassword(store, Account()), "pw1");
  // The session's own password wins.
  EXPECT_EQ(FtpPassword(store, Account("typed")), "typed");
  TFtpDefaults other = Account();
  other.DefFtpUser = "web";
  EXPECT_EQ(FtpPassword(store, other), "");
  other = Account();
  other.DefFtpPort = "2121";
  EXPECT_FALSE(IsFtpPasswordKept(store, other));

  // Unticking forgets it; so does remembering an empty password.
  EXPECT_TRUE(KeepFtpPassword(store, Account("pw1"), false));
  EXPECT_FALSE(IsFtpPasswordKept(store, Account()));
  EXPECT_TRUE(KeepFtpPassword(store, Account("pw2"), true));
  // Here pw2 is still stored, and keeping an empty password deletes it instead of storing an empty
  // entry.
  EXPECT_TRUE(KeepFtpPassword(store, Account(""), true));
  EXPECT_TRUE(store.entries.isEmpty());
}

// A store that is unavailable makes keeping report false, yet a typed password still works;
// without one the result is empty.
TEST(FtpPassword, WithoutAStoreTheSessionPasswordIsAll) {
  MemorySecretStore store;
  store.available = false;
  EXPECT_FALSE(KeepFtpPassword(store, Account("pw"), true));
  EXPECT_FALSE(IsFtpPasswordKept(store, Account()));
  EXPECT_EQ(FtpPassword(store, Account("pw")), "pw");
  EXPECT_EQ(FtpPassword(store, Account()), "");
}

}  // namespace
