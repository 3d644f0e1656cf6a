#pragma once
// The map player: the loader and the files that play the map beside it. They
// lie in the program's files folder and travel together: wherever the loader
// is copied (a new project, a map update, publishing), every one of them is
// copied into the same folder.
#include <QString>
#include <QStringList>

// The files of a copy of the player (a work project folder, a published
// folder), relative to its folder, the loader first. Each lies in FilesDir
// but MapPlayerBaseFile(), which is written from the base parts there.
QStringList MapPlayerFiles();

// The file that the player's first script loads for every map: the base
// parts joined, so that a page asks for one file, not seven.
QString MapPlayerBaseFile();

// The base parts in FilesDir, in the order they run in MapPlayerBaseFile():
// the reader of the map folder's files first, as every other part reads
// through it.
QStringList MapPlayerBaseParts();

// The text of MapPlayerBaseFile(): each base part of FilesDir after a line
// naming it, each ended by an empty statement so that no part runs on into
// the next. Empty, with `ok` false, when a part cannot be read.
QByteArray JoinedMapPlayerBase(bool& ok);

// Puts every file of MapPlayerFiles() into `folder` (ending in "/"),
// replacing files of the same name: each copied from FilesDir, the base
// file written from its parts; both ends stay inside their folders. Every
// file is attempted; false when any failed.
bool CopyMapPlayerFiles(const QString& folder);
