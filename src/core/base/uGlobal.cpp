#include "core/base/uGlobal.h"

#include <QDir>
#include <QFileInfo>

#include "core/base/uLibrary.h"

QString AppDir;
QString IniFileName;
QString IconsDir;
QString LanguagesDir;
QString MapsDir;
QString ModulesDir;
QString PublishDir;
QString FilesDir;
QString DataFileDir;
QString SamplesDir;
QString UserDataDir;
QString WorkDir;
QString WorkProjectDir;
QString InstallDir;
QString DownloadDir;

QString ProgramFilePath() {
  const QString exe = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
  const QString overrideDir = qEnvironmentVariable("OLVANTA_PROGRAM_DIR");
  if (overrideDir.isEmpty()) return exe;
  return AddTrailingBackslash(QDir(overrideDir).absolutePath()) + QFileInfo(exe).fileName();
}

void InitFolderGlobals(const QString& programFile) {
  const int cut = programFile.lastIndexOf(QLatin1Char('/'));
  AppDir = programFile.left(cut + 1);
  IniFileName = AppDir + ExtractFileNameOnly(programFile) + QStringLiteral(".ini");
  IconsDir = AppDir + QStringLiteral("icons/");
  LanguagesDir = AppDir + QStringLiteral("Languages/");
  MapsDir = AppDir + QStringLiteral("Maps/");
  ModulesDir = AppDir + QStringLiteral("Modules/");
  PublishDir = AppDir + QStringLiteral("Publish/");
  FilesDir = AppDir + QStringLiteral("Files/");
  DataFileDir = FilesDir + QStringLiteral("datafile/");
  SamplesDir = FilesDir + QStringLiteral("samples/");
  UserDataDir = GetAppDataFolder() + QStringLiteral("/Olvanta/");
  WorkDir = UserDataDir + QStringLiteral("work/");
  WorkProjectDir = WorkDir + QStringLiteral("olvanta/");
  InstallDir = UserDataDir + QStringLiteral("Install/");
  DownloadDir = UserDataDir + QStringLiteral("Download/");
  // Failures are not reported here; the file operations that follow report.
  QDir().mkpath(UserDataDir);
}

void CreateMainWindowFolders() {
  for (const QString* dir : {&PublishDir, &WorkDir, &WorkProjectDir, &InstallDir, &DownloadDir})
    QDir().mkpath(*dir);
}
