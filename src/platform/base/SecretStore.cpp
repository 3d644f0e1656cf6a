/*
 * Hands out the installed password store, else one shared keyring store.
 */
#include "platform/base/SecretStore.h"

#include "platform/base/KeyringSecretStore.h"

namespace {

TSecretStore* g_installed = nullptr;

}  // namespace

TSecretStore& SecretStore() {
  // Constructed on the first call, even while another store is installed.
  static TKeyringSecretStore keyring;
  return g_installed ? *g_installed : keyring;
}

void SetSecretStore(TSecretStore* store) { g_installed = store; }
