/*
 * Checks the global folder paths that InitFolderGlobals derives from the program file and the
 * environment. The globals are shared by the whole process, so each test calls InitFolderGlobals
 * before it reads them. The folder values end in a separator, which lets file names be appended
 * directly.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

#include "core/base/uGlobal.h"
#include "support/TestEnv.h"

namespace {

TEST(FolderGlobals, DerivedFromTheProgramFile) {
  const struct {
    const char* program;
    const char* appDir;
    const char* ini;
  } cases[] = {
      {"/apps/Olvanta", "/apps/", "/apps/Olvanta.ini"},
      {"/apps/mapedit", "/apps/", "/apps/mapedit.ini"},
      {"/opt/my maps/Olvanta.bin", "/opt/my maps/", "/opt/my maps/Olvanta.ini"},
  };
  // The INI name is the program's folder and base name with a new extension: /opt/my
  // maps/Olvanta.bin gives /opt/my maps/Olvanta.ini.
  for (const auto& c : cases) {
    InitFolderGlobals(QString::fromUtf8(c.program));
    EXPECT_EQ(AppDir, QString::fromUtf8(c.appDir)) << c.program;
    EXPECT_EQ(IniFileName, QString::fromUtf8(c.ini)) << c.program;
  }
  // The loop ended on another program path, so the globals are set again for the /apps/ values
  // below.
  InitFolderGlobals(QStringLiteral("/apps/Olvanta"));
  const struct {
    const QString* global;
    const char* value;
  } folders[] = {
      {&IconsDir, "/apps/icons/"},         {&LanguagesDir, "/apps/Languages/"},
      {&MapsDir, "/apps/Maps/"},           {&ModulesDir, "/apps/Modules/"},
      {&PublishDir, "/apps/Publish/"},     {&FilesDir, "/apps/Files/"},
      {&DataFileDir, "/apps/Files/datafile/"}, {&SamplesDir, "/apps/Files/samples/"},
  };
  for (const auto& f : folders) EXPECT_EQ(*f.global, QString::fromUtf8(f.value));
}

TEST(FolderGlobals, PerUserFoldersLieInTheDataHome) {
  InitFolderGlobals(QStringLiteral("/apps/Olvanta"));
  const QString home = qEnvironmentVariable("XDG_DATA_HOME");
  EXPECT_EQ(UserDataDir, home + QStringLiteral("/Olvanta/"));
  EXPECT_EQ(WorkDir, UserDataDir + QStringLiteral("work/"));
  EXPECT_EQ(WorkProjectDir, WorkDir + QStringLiteral("olvanta/"));
  EXPECT_EQ(InstallDir, UserDataDir + QStringLiteral("Install/"));
  EXPECT_EQ(DownloadDir, UserDataDir + QStringLiteral("Download/"));
  // Only the per-user folder itself exists before the main window is made.
  EXPECT_TRUE(QFileInfo(UserDataDir).isDir());
  // Has to run before CreateMainWindowFolders, which creates this folder.
  EXPECT_FALSE(QFileInfo(WorkDir).exists());
  CreateMainWindowFolders();
  for (const QString* dir : {&WorkDir, &WorkProjectDir, &InstallDir, &DownloadDir})
    EXPECT_TRUE(QFileInfo(*dir).isDir()) << dir->toStdString();
}

TEST(FolderGlobals, ProgramFolderCanBeOverridden) {
  const QString dir = testenv::MakeDir(QStringLiteral("prog"));
  // InitFolderGlobals without an argument takes the folder from this variable. It is given without
  // a trailing slash, and AppDir gets one added.
  qputenv("OLVANTA_PROGRAM_DIR", dir.toUtf8());
  InitFolderGlobals();
  EXPECT_EQ(AppDir, dir + QLatin1Char('/'));
  EXPECT_TRUE(IniFileName.startsWith(AppDir));
  EXPECT_TRUE(IniFileName.endsWith(QLatin1String(".ini")));
}

}  // namespace
