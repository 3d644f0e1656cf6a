#pragma once
// Folder globals: the program folder with its sub-folders and the per-user data
// folder with the work, install and download folders. Each ends in "/".
// Computed once at start-up and read-only afterwards.
//
// The program folder comes in two layers. InstalledAppDir is the folder the
// program's files were shipped in: the executable's own folder (a build tree)
// or, for a program installed under a prefix P (P/bin/Olvanta), P/share/olvanta/.
// AppDir is where the editor writes what belongs to the program folder (the
// settings file, catalogs, installed templates and modules, imported icons,
// Publish/). It is InstalledAppDir itself when that can be written, else the
// per-user program folder UserProgramDir. Reads of those files look into
// AppDir first, then into InstalledAppDir (ProgramFolder.h). The folders that
// nothing writes (Files/, Languages/) are read from InstalledAppDir only.

#include <QString>

extern QString InstalledAppDir;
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
extern QString UserProgramDir;
extern QString WorkDir;
extern QString WorkProjectDir;
extern QString InstallDir;
extern QString DownloadDir;

// The running program's file. Its folder is the program folder unless the
// environment variable OLVANTA_PROGRAM_DIR names another one.
QString ProgramFilePath();

// The folder the program's files were shipped in, for the program file
// `programFile`: P/share/olvanta/ when the program lies in a folder P/bin/ and
// that folder exists (an installed program), else the program file's folder.
QString InstalledProgramFolder(const QString& programFile);
// True when the program's files under a prefix were found (see above).
bool IsInstalledLayout(const QString& programFile);

// Whether the editor writes into the shipped program folder itself. An
// installed program never does, whoever runs it, even the administrator for
// whom permission bits do not count: the folder belongs to the package
// manager and to every user. Any other folder is written when the user may
// write it; one that does not exist counts as writable (the writes that
// follow report for themselves).
bool IsProgramFolderWritable(const QString& folder, bool installed);

// Computes every global from the program file's path and creates UserDataDir
// (and UserProgramDir when AppDir is that folder).
// Called once at start; tests call it again after changing the environment.
void InitFolderGlobals(const QString& programFile = ProgramFilePath());

// True when the program folder's writes go to the per-user program folder.
bool IsProgramFolderPerUser();

// Creates the folders that the main window needs: the publish, work, project,
// install and download folders, in that order, with missing parents.
void CreateMainWindowFolders();
