#include "support/TestEnv.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

#include "core/base/uGlobal.h"

namespace testenv {
namespace {

std::unique_ptr<QTemporaryDir>& RootDir() {
  static std::unique_ptr<QTemporaryDir> dir;
  return dir;
}

bool CopyTree(const QString& from, const QString& to) {
  QDir().mkpath(to);
  QDirIterator it(from, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString src = it.next();
    const QString dst = to + QLatin1Char('/') + QDir(from).relativeFilePath(src);
    if (it.fileInfo().isDir()) {
      QDir().mkpath(dst);
    } else {
      QDir().mkpath(QFileInfo(dst).absolutePath());
      if (!QFile::copy(src, dst)) return false;
    }
  }
  return true;
}

// The relative paths of the files below `folder`.
QStringList FilesBelow(const QString& folder) {
  QStringList files;
  QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
  while (it.hasNext()) files << QDir(folder).relativeFilePath(it.next());
  return files;
}

int g_counter = 0;

}  // namespace

QString Root() { return RootDir()->path(); }

QString MakeDir(const QString& name) {
  const QString path = Root() + QStringLiteral("/d%1-").arg(++g_counter) + name;
  QDir().mkpath(path);
  return path;
}

QString StagedProgramDir() { return QStringLiteral(OLVANTA_STAGE_DIR); }

QString UseShippedProgramFolder() {
  const QString dir = MakeDir(QStringLiteral("program"));
  // The build stages data/ beside the executables; a test of the shipped
  // files fails when the staging left any of them out.
  const QString source = QStringLiteral(OLVANTA_SOURCE_DIR) + QStringLiteral("/data");
  QStringList missing;
  for (const QString& file : FilesBelow(source))
    if (!QFileInfo(StagedProgramDir() + QLatin1Char('/') + file).isFile()) missing << file;
  if (!missing.isEmpty())
    ADD_FAILURE() << "the program folder " << StagedProgramDir().toStdString() << " lacks " << missing.size()
                  << " shipped files, first " << missing.first().toStdString();
  if (!CopyTree(StagedProgramDir(), dir)) ADD_FAILURE() << "the staged program folder could not be copied";
  // The staged folder also holds the executables; they are not needed here.
  for (const char* exe : {"Olvanta", "Flyerview"}) QFile::remove(dir + QLatin1Char('/') + QLatin1String(exe));
  qputenv("OLVANTA_PROGRAM_DIR", dir.toUtf8());
  InitFolderGlobals();
  return dir + QLatin1Char('/');
}

QString UseEmptyProgramFolder() {
  const QString dir = MakeDir(QStringLiteral("program"));
  qputenv("OLVANTA_PROGRAM_DIR", dir.toUtf8());
  InitFolderGlobals();
  return dir + QLatin1Char('/');
}

QByteArray ReadBytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool WriteBytes(const QString& path, const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile f(path);
  return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

void InitProcess() {
  RootDir() = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/olvanta-test-XXXXXX"));
  const QString root = Root();
  for (const char* sub : {"data", "config", "cache", "runtime"}) QDir().mkpath(root + QLatin1Char('/') + QLatin1String(sub));
  QFile::setPermissions(root + QStringLiteral("/runtime"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  qputenv("XDG_DATA_HOME", (root + QStringLiteral("/data")).toUtf8());
  qputenv("XDG_CONFIG_HOME", (root + QStringLiteral("/config")).toUtf8());
  qputenv("XDG_CACHE_HOME", (root + QStringLiteral("/cache")).toUtf8());
  qputenv("XDG_RUNTIME_DIR", (root + QStringLiteral("/runtime")).toUtf8());
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  const QString program = root + QStringLiteral("/program");
  QDir().mkpath(program);
  qputenv("OLVANTA_PROGRAM_DIR", program.toUtf8());
  InitFolderGlobals();
}

}  // namespace testenv
