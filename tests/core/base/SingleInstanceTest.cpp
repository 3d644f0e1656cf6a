/*
 * Exercises the lock file behind the single running instance: acquiring it, releasing it at the
 * end of a scope, taking it over from a dead process and refusing it while held.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QSysInfo>

#include "core/base/SingleInstance.h"
#include "core/base/uGlobal.h"
#include "support/TestEnv.h"

namespace {

TEST(SingleInstance, LockIsHeldUntilReleased) {
  const QString file = SingleInstanceLockFile();
  EXPECT_EQ(file, UserDataDir + QStringLiteral("olvanta.lock"));
  {
    TSingleInstance first(file);
    ASSERT_TRUE(first.TryAcquire());
    EXPECT_TRUE(first.TryAcquire());  // holding it already
    // A second object in the same process is refused too, so the lock belongs to the object and
    // not to the process.
    TSingleInstance second(file);
    EXPECT_FALSE(second.TryAcquire());
    EXPECT_FALSE(second.IsHeld());
  }
  EXPECT_FALSE(QFile::exists(file));
  TSingleInstance third(file);
  EXPECT_TRUE(third.TryAcquire());
}

TEST(SingleInstance, LockOfAProcessThatNoLongerRunsIsTakenOver) {
  const QString file = SingleInstanceLockFile();
  // The lock file a crashed editor leaves: its process id, program and host.
  const QByteArray stale = "999999999\nOlvanta\n" + QSysInfo::machineHostName().toUtf8() + "\n";
  ASSERT_TRUE(testenv::WriteBytes(file, stale));
  TSingleInstance instance(file);
  EXPECT_TRUE(instance.TryAcquire());
  // Acquiring rewrites the file with the new holder's data, so the stale text must be gone.
  EXPECT_NE(testenv::ReadBytes(file), stale);
}

TEST(SingleInstance, OldLockOfARunningProcessIsNotStale) {
  const QString file = SingleInstanceLockFile();
  TSingleInstance first(file);
  ASSERT_TRUE(first.TryAcquire());
  // An age limit would let a second instance in after a while.
  QFile lock(file);
  ASSERT_TRUE(lock.open(QIODevice::ReadOnly));
  // Makes the file two days old while its holder is still running.
  ASSERT_TRUE(lock.setFileTime(QDateTime::currentDateTime().addDays(-2), QFileDevice::FileModificationTime));
  lock.close();
  TSingleInstance second(file);
  EXPECT_FALSE(second.TryAcquire());
}

}  // namespace
