/*
 * Decides between the session's password and the one in the secret store. All access goes through
 * the key built by FtpSecretKey, so keeping, finding and removing agree on the account.
 */
#include "core/publish/FtpPassword.h"

#include "core/publish/FtpChecks.h"

TSecretKey FtpSecretKey(const TFtpDefaults& ftp) {
  TSecretKey key;
  key.Host = ftp.DefFtpHost.trimmed().toLower();
  key.Port = PortFromText(ftp.DefFtpPort);
  // Left as typed, unlike the host.
  key.User = ftp.DefFtpUser;
  return key;
}

QString FtpPassword(TSecretStore& store, const TFtpDefaults& ftp) {
  if (!ftp.DefFtpPass.isEmpty() || !store.Available()) return ftp.DefFtpPass;
  return store.Lookup(FtpSecretKey(ftp)).value_or(QString());
}

bool IsFtpPasswordKept(TSecretStore& store, const TFtpDefaults& ftp) {
  return store.Available() && store.Lookup(FtpSecretKey(ftp)).has_value();
}

bool KeepFtpPassword(TSecretStore& store, const TFtpDefaults& ftp, bool keep) {
  if (!store.Available()) return false;
  if (keep && !ftp.DefFtpPass.isEmpty()) return store.Store(FtpSecretKey(ftp), ftp.DefFtpPass);
  // Also reached with `keep` set but no password, so an empty one is never stored.
  return store.Remove(FtpSecretKey(ftp));
}
