#pragma once
// Passwords kept outside the program's files, one per account (host, port,
// user). The program uses the desktop keyring (KeyringSecretStore.h) unless
// another store is installed, as tests do with one held in memory.

#include <QString>

#include <optional>

struct TSecretKey {
  QString Host;
  int Port = 21;
  QString User;

  bool operator==(const TSecretKey&) const = default;
};

class TSecretStore {
 public:
  virtual ~TSecretStore() = default;
  // False when no store can be reached; nothing is kept then.
  virtual bool Available() = 0;
  // The password kept for the account; none when there is none.
  virtual std::optional<QString> Lookup(const TSecretKey& key) = 0;
  // Keeps (replaces) the password of the account.
  virtual bool Store(const TSecretKey& key, const QString& password) = 0;
  // Forgets it; true also when none was kept.
  virtual bool Remove(const TSecretKey& key) = 0;
};

// The store in use: the installed one, else the desktop keyring.
TSecretStore& SecretStore();
// Installs `store` (not owned); nullptr returns to the desktop keyring.
void SetSecretStore(TSecretStore* store);
