#pragma once
// Reading and writing the program folder's files in its two layers (uGlobal.h):
// what the editor wrote (AppDir) is read before what was shipped
// (InstalledAppDir). Run from a writable program folder both layers are one
// folder and each routine is the plain path it names.

#include <QString>
#include <QStringList>

// AppDir + `relative`, then InstalledAppDir + `relative` when that is another
// folder. `relative` names a file or a folder ("Maps/"), or is empty.
QStringList ProgramFolderLayers(const QString& relative = QString());

// The program folder that `relative` is read from: AppDir when something of
// that name is there, else InstalledAppDir.
QString ProgramFolderFor(const QString& relative);
// ProgramFolderFor(relative) + relative.
QString ProgramFile(const QString& relative);

// Makes AppDir + `relative` ready to be changed in place: when it is missing
// there but the installed folder has that file, the installed file is copied
// (whole or not at all, with the user's own permissions). False when that
// copy failed; true when there was nothing to copy.
bool SeedProgramFile(const QString& relative);

// The names of the sub-folders of the folder `relative` in every layer, each
// once, in name order.
QStringList ProgramSubfolderNames(const QString& relative);

// Copies the folder tree `relative` of every layer into `target`, the
// installed one first, so that a file the user's layer has replaces the
// shipped one of that name. A layer without that folder is left out. False
// when a file could not be copied.
bool CopyProgramFolderTree(const QString& relative, const QString& target);
