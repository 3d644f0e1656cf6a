#pragma once
// The desktop keyring through libsecret (the Secret Service on the session
// bus). Without a session bus or a service behind it the store is not
// available and keeps nothing.

#include "platform/base/SecretStore.h"

class TKeyringSecretStore : public TSecretStore {
 public:
  // Asks the service once, on first use.
  bool Available() override;
  std::optional<QString> Lookup(const TSecretKey& key) override;
  bool Store(const TSecretKey& key, const QString& password) override;
  bool Remove(const TSecretKey& key) override;

 private:
  int available_ = -1;  // -1 not asked yet
};
