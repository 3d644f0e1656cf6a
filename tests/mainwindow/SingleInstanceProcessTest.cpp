// The real program started while another instance holds the lock ends at
// once; without the lock it starts and shows its window.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QThread>

#include "core/base/SingleInstance.h"
#include "core/base/uGlobal.h"
#include "support/TestEnv.h"

namespace {

// The settings file the editor makes in its program folder.
QString EditorSettingsFile(const QString& programDir) { return programDir + QStringLiteral("Olvanta.ini"); }

QProcess* StartEditor(QObject* owner, const QString& programDir) {
  auto* process = new QProcess(owner);
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("OLVANTA_PROGRAM_DIR"), programDir);
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  process->setProcessEnvironment(env);
  process->setProgram(testenv::StagedProgramDir() + QStringLiteral("/Olvanta"));
  process->start();
  return process;
}

TEST(SingleInstanceProcess, SecondStartEndsAtOnceAndLeavesTheFirstAlone) {
  const QString programDir = testenv::UseEmptyProgramFolder();
  TSingleInstance first(SingleInstanceLockFile());
  ASSERT_TRUE(first.TryAcquire());
  const QByteArray lockBefore = testenv::ReadBytes(SingleInstanceLockFile());

  QObject owner;
  QProcess* second = StartEditor(&owner, programDir);
  ASSERT_TRUE(second->waitForStarted(30000)) << second->errorString().toStdString();
  ASSERT_TRUE(second->waitForFinished(60000));
  EXPECT_EQ(second->exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(second->exitCode(), 0);
  EXPECT_TRUE(second->readAllStandardError().isEmpty());
  // The second start created no window: the window makes the settings file.
  EXPECT_FALSE(QFile::exists(EditorSettingsFile(programDir)));
  EXPECT_TRUE(first.IsHeld());
  EXPECT_EQ(testenv::ReadBytes(SingleInstanceLockFile()), lockBefore);
}

TEST(SingleInstanceProcess, WithoutAnotherInstanceTheWindowComesUp) {
  const QString programDir = testenv::UseEmptyProgramFolder();
  QObject owner;
  QProcess* editor = StartEditor(&owner, programDir);
  ASSERT_TRUE(editor->waitForStarted(30000)) << editor->errorString().toStdString();
  const QDeadlineTimer deadline(60000);
  while (!QFile::exists(EditorSettingsFile(programDir)) && editor->state() == QProcess::Running && !deadline.hasExpired())
    editor->waitForFinished(100);
  EXPECT_TRUE(QFile::exists(EditorSettingsFile(programDir)));
  EXPECT_EQ(editor->state(), QProcess::Running);
  // While it runs, the lock is taken.
  TSingleInstance second(SingleInstanceLockFile());
  EXPECT_FALSE(second.TryAcquire());
  editor->kill();
  editor->waitForFinished(30000);
}

}  // namespace
