/*
 * Derives the folder globals from the program file's path. InitFolderGlobals finds the shipped
 * folder, then the per-user folders, then picks one of the two as AppDir, and builds the remaining
 * paths from these, so its assignments depend on their order. Until it has run the globals are
 * empty.
 */
#include "core/base/uGlobal.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <unistd.h>

#include "core/base/uLibrary.h"

QString InstalledAppDir;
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
QString UserProgramDir;
QString WorkDir;
QString WorkProjectDir;
QString InstallDir;
QString DownloadDir;

namespace {

// The program's files under an installation prefix, beside its "bin" folder.
QString PrefixDataFolder(const QString& programFile) {
  // For "/usr/bin/Olvanta" this gives "/usr/share/olvanta/". Whether that folder exists is left to
  // IsInstalledLayout. cleanPath drops a trailing slash, so one is added back.
  const QFileInfo program(programFile);
  const QDir binDir = program.absoluteDir();
  if (binDir.dirName() != QLatin1String("bin")) return QString();
  return QDir::cleanPath(binDir.absoluteFilePath(QStringLiteral("../share/olvanta"))) + QLatin1Char('/');
}

}  // namespace

QString ProgramFilePath() {
  // On Linux this link leads to the running executable, whatever the current directory or the name
  // it was started by.
  const QString exe = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
  const QString overrideDir = qEnvironmentVariable("OLVANTA_PROGRAM_DIR");
  if (overrideDir.isEmpty()) return exe;
  // Only the folder is replaced; the file name stays, and with it the name of the settings file.
  return AddTrailingBackslash(QDir(overrideDir).absolutePath()) + QFileInfo(exe).fileName();
}

bool IsInstalledLayout(const QString& programFile) {
  const QString data = PrefixDataFolder(programFile);
  return !data.isEmpty() && QFileInfo(data).isDir();
}

QString InstalledProgramFolder(const QString& programFile) {
  if (IsInstalledLayout(programFile)) return PrefixDataFolder(programFile);
  const int cut = programFile.lastIndexOf(QLatin1Char('/'));
  // Keeps the slash. A path without one gives an empty text, as `cut` is then -1.
  return programFile.left(cut + 1);
}

bool IsProgramFolderWritable(const QString& folder, bool installed) {
  if (installed) return false;
  const QByteArray path = QFile::encodeName(folder);
  // A missing folder must be told apart first, since the W_OK test would fail for it as well.
  if (::access(path.constData(), F_OK) != 0) return true;
  return ::access(path.constData(), W_OK) == 0;
}

void InitFolderGlobals(const QString& programFile) {
  const bool installed = IsInstalledLayout(programFile);
  InstalledAppDir = InstalledProgramFolder(programFile);
  UserDataDir = GetAppDataFolder() + QStringLiteral("/Olvanta/");
  UserProgramDir = UserDataDir + QStringLiteral("program/");
  // Needs InstalledAppDir and UserProgramDir from above, and must precede the paths built on
  // AppDir below.
  AppDir = IsProgramFolderWritable(InstalledAppDir, installed) ? InstalledAppDir : UserProgramDir;
  // "Olvanta" as program file gives "Olvanta.ini"; an extension would be dropped first.
  IniFileName = AppDir + ExtractFileNameOnly(programFile) + QStringLiteral(".ini");
  IconsDir = AppDir + QStringLiteral("icons/");
  LanguagesDir = InstalledAppDir + QStringLiteral("Languages/");
  MapsDir = AppDir + QStringLiteral("Maps/");
  ModulesDir = AppDir + QStringLiteral("Modules/");
  PublishDir = AppDir + QStringLiteral("Publish/");
  FilesDir = InstalledAppDir + QStringLiteral("Files/");
  DataFileDir = FilesDir + QStringLiteral("datafile/");
  SamplesDir = FilesDir + QStringLiteral("samples/");
  WorkDir = UserDataDir + QStringLiteral("work/");
  WorkProjectDir = WorkDir + QStringLiteral("olvanta/");
  InstallDir = UserDataDir + QStringLiteral("Install/");
  DownloadDir = UserDataDir + QStringLiteral("Download/");
  // Failures are not reported here; the file operations that follow report.
  QDir().mkpath(UserDataDir);
  if (IsProgramFolderPerUser()) QDir().mkpath(UserProgramDir);
}

// Comparing texts is enough, because AppDir is a copy of either InstalledAppDir or UserProgramDir.
bool IsProgramFolderPerUser() { return AppDir != InstalledAppDir; }

void CreateMainWindowFolders() {
  for (const QString* dir : {&PublishDir, &WorkDir, &WorkProjectDir, &InstallDir, &DownloadDir})
    QDir().mkpath(*dir);
}
