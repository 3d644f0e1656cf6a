#include "core/base/SingleInstance.h"

#include <QDir>
#include <QFileInfo>

#include "core/base/uGlobal.h"

TSingleInstance::TSingleInstance(const QString& lockFileName) : fileName_(lockFileName), lock_(lockFileName) {
  // Only a dead owner makes a lock stale. With an age limit a long-running
  // editor's lock would count as stale and a second instance could start.
  lock_.setStaleLockTime(0);
}

bool TSingleInstance::TryAcquire() {
  if (lock_.isLocked()) return true;
  QDir().mkpath(QFileInfo(fileName_).absolutePath());
  return lock_.tryLock(0);
}

QString SingleInstanceLockFile() { return UserDataDir + QStringLiteral("olvanta.lock"); }
