#pragma once
// The map player: the loader and the files that play the map beside it. They
// lie in the program's files folder and travel together: wherever the loader
// is copied (a new project, an opened project, a map update, publishing),
// every one of them is copied into the same folder. A project's own copy is
// never what plays: opening a project puts the program's player in place of
// whatever player it carried.
#include <QString>
#include <QStringList>

#include "core/base/uGlobal.h"

// The files of a copy of the player (a work project folder, a published
// folder), relative to its folder, the loader first. Each lies in FilesDir
// but MapPlayerBaseFile(), which is written from the base parts there.
QStringList MapPlayerFiles();

// The file that the player's first script loads for every map: the base
// parts joined, so that a page asks for one file, not one for each part.
QString MapPlayerBaseFile();

// The base parts in FilesDir, in the order they run in MapPlayerBaseFile():
// the reader of the map folder's files first, as every other part reads
// through it; the map's Player before the parts that add its jobs to it.
// Earlier players lay them beside the player one by one.
QStringList MapPlayerBaseParts();

// The text of MapPlayerBaseFile(): each base part of `filesDir` after a line
// naming it, each ended by an empty statement so that no part runs on into
// the next. Empty, with `ok` false, when a part cannot be read.
QByteArray JoinedMapPlayerBase(bool& ok, const QString& filesDir = FilesDir);

// How a copy of the player is written: as durable saves (each file synced to
// the disk before it replaces the one of its name), or, for a scratch copy
// that is made again when lost (a project being opened, in its staging
// folder), without waiting for the disk, each file still replaced whole
// (CopyFileUnsynced, WriteFileUnsynced).
enum class TPlayerWrite { Durable, Unsynced };

// Puts every file of MapPlayerFiles() into `folder` (ending in "/"),
// replacing files of the same name: each copied from `filesDir`, the base
// file written from its parts; both ends stay inside their folders. Every
// file is attempted; false when any failed, with `error` set to
// "Cannot open file "<path>". <reason>" for the first.
bool CopyMapPlayerFiles(const QString& folder, const QString& filesDir = FilesDir, QString* error = nullptr,
                        TPlayerWrite write = TPlayerWrite::Durable);

// Makes the player of `folder` the program's: CopyMapPlayerFiles(), then the
// base parts that earlier players kept one by one beside the player (the
// names of MapPlayerBaseParts(), which today's player never loads) removed
// from `folder`, files and links alike, so they neither travel with the
// project nor get published. Every other file stays. False, with `error` as
// above, when a file could not be written or a part not removed.
bool ReplaceMapPlayer(const QString& folder, QString* error = nullptr, const QString& filesDir = FilesDir,
                      TPlayerWrite write = TPlayerWrite::Durable);
