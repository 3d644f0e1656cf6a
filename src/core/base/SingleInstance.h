#pragma once
// Keeps the editor to one running instance per user: the first start holds a
// lock file in the per-user data folder for its whole run; a later start that
// finds the lock held by a live process ends at once. A lock left behind by a
// process that no longer runs is taken over.

#include <QLockFile>
#include <QString>

class TSingleInstance {
 public:
  explicit TSingleInstance(const QString& lockFileName);
  TSingleInstance(const TSingleInstance&) = delete;
  TSingleInstance& operator=(const TSingleInstance&) = delete;

  // Takes the lock without waiting. True when this process now holds it (also
  // when it held it already); false when another live process holds it or the
  // lock file cannot be created.
  bool TryAcquire();
  bool IsHeld() const { return lock_.isLocked(); }
  const QString& FileName() const { return fileName_; }

 private:
  QString fileName_;
  QLockFile lock_;
};

// The lock file of the editor: UserDataDir + "olvanta.lock".
QString SingleInstanceLockFile();
