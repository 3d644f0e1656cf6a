/*
 * Keeps the passwords as key and password pairs in a list that a test can fill or inspect
 * directly. Setting `available` to false makes Store and Remove refuse and leave the list as it
 * is.
 */
#pragma once
// A password store held in memory, in place of the desktop keyring.

#include <QList>
#include <QPair>

#include "platform/base/SecretStore.h"

class MemorySecretStore : public TSecretStore {
 public:
  bool Available() override { return available; }
  std::optional<QString> Lookup(const TSecretKey& key) override {
    for (const auto& entry : std::as_const(entries))
      if (entry.first == key) return entry.second;
    return std::nullopt;
  }
  bool Store(const TSecretKey& key, const QString& password) override {
    if (!available) return false;
    // Dropping the old entry first makes a second Store replace the password; Lookup returns the
    // first match and would otherwise still find the old one.
    Remove(key);
    entries.append({key, password});
    return true;
  }
  bool Remove(const TSecretKey& key) override {
    if (!available) return false;
    entries.removeIf([&](const auto& entry) { return entry.first == key; });
    return true;
  }

  bool available = true;
  QList<QPair<TSecretKey, QString>> entries;
};
