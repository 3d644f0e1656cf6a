// GLib's headers use "signals" as a name, which Qt defines as a keyword: they
// come before any Qt header.
#include <libsecret/secret.h>

#include "platform/base/KeyringSecretStore.h"

namespace {

// With SECRET_SCHEMA_NONE the schema name is matched as well as the attributes, so renaming the
// schema or an attribute would leave passwords already stored unfound.
const SecretSchema* FtpSchema() {
  static const SecretSchema schema = {
      "org.olvanta.FtpPassword",
      SECRET_SCHEMA_NONE,
      {
          {"host", SECRET_SCHEMA_ATTRIBUTE_STRING},
          {"port", SECRET_SCHEMA_ATTRIBUTE_INTEGER},
          {"user", SECRET_SCHEMA_ATTRIBUTE_STRING},
          {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING},
      },
      0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
  return &schema;
}

// The error of a call, cleared; true when there was one.
bool Failed(GError*& error) {
  // Taken by reference so that the caller's pointer is null again, as GLib requires before it is
  // passed to another call.
  if (!error) return false;
  g_error_free(error);
  error = nullptr;
  return true;
}

}  // namespace

bool TKeyringSecretStore::Available() {
  // The answer is kept for the life of the object: a service that starts or stops later does not
  // change it.
  if (available_ < 0) {
    GError* error = nullptr;
    // Any lookup reaches the service; an account that cannot exist finds nothing.
    gchar* found = secret_password_lookup_sync(FtpSchema(), nullptr, &error, "host", "", "port", 0, "user", "", nullptr);
    secret_password_free(found);
    // A null result without an error still means that the service answered.
    available_ = Failed(error) ? 0 : 1;
  }
  return available_ == 1;
}

std::optional<QString> TKeyringSecretStore::Lookup(const TSecretKey& key) {
  if (!Available()) return std::nullopt;
  const QByteArray host = key.Host.toUtf8(), user = key.User.toUtf8();
  GError* error = nullptr;
  // Names and values alternate up to the closing null, and nothing checks the values' types
  // against the schema at compile time.
  gchar* found = secret_password_lookup_sync(FtpSchema(), nullptr, &error, "host", host.constData(), "port",
                                             key.Port, "user", user.constData(), nullptr);
  // A failure and a missing entry look the same to the caller; a stored empty password comes back
  // as an empty string instead.
  if (Failed(error) || !found) return std::nullopt;
  const QString password = QString::fromUtf8(found);
  secret_password_free(found);
  return password;
}

bool TKeyringSecretStore::Store(const TSecretKey& key, const QString& password) {
  if (!Available()) return false;
  const QByteArray host = key.Host.toUtf8(), user = key.User.toUtf8(), secret = password.toUtf8();
  // The label is only for people to read, such as ann@host:21; lookups go by the attributes.
  const QByteArray label = QStringLiteral("Olvanta FTP password for %1@%2:%3").arg(key.User, key.Host).arg(key.Port).toUtf8();
  GError* error = nullptr;
  // An entry with the same host, port and user is updated, not doubled.
  const gboolean ok = secret_password_store_sync(FtpSchema(), SECRET_COLLECTION_DEFAULT, label.constData(),
                                                 secret.constData(), nullptr, &error, "host", host.constData(),
                                                 "port", key.Port, "user", user.constData(), nullptr);
  return !Failed(error) && ok;
}

bool TKeyringSecretStore::Remove(const TSecretKey& key) {
  if (!Available()) return false;
  const QByteArray host = key.Host.toUtf8(), user = key.User.toUtf8();
  GError* error = nullptr;
  // The returned value is ignored because it is also false when nothing matched: removing a
  // missing entry counts as success.
  secret_password_clear_sync(FtpSchema(), nullptr, &error, "host", host.constData(), "port", key.Port, "user",
                             user.constData(), nullptr);
  return !Failed(error);
}
