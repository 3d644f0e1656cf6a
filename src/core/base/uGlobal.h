#pragma once
// Folder globals: the program folder with its sub-folders and the per-user data
// folder with the work, install and download folders. Each ends in "/".
// Computed once at start-up and read-only afterwards.

#include <QString>

extern QString AppDir;
extern QString IniFileName;
extern QString IconsDir;
extern QString LanguagesDir;
extern QString MapsDir;
extern QString ModulesDir;
extern QString PublishDir;
extern QString FilesDir;
extern QString DataFileDir;
extern QString SamplesDir;
extern QString UserDataDir;
extern QString WorkDir;
extern QString WorkProjectDir;
extern QString InstallDir;
extern QString DownloadDir;

// The running program's file. Its folder is the program folder unless the
// environment variable OLVANTA_PROGRAM_DIR names another one.
QString ProgramFilePath();

// Computes every global from the program file's path and creates UserDataDir.
// Called once at start; tests call it again after changing the environment.
void InitFolderGlobals(const QString& programFile = ProgramFilePath());

// Creates the folders that the main window needs: the publish, work, project,
// install and download folders, in that order, with missing parents.
void CreateMainWindowFolders();
