#pragma once
// The map player: the loader and the files that play the map beside it. They
// lie in the program's files folder and travel together: wherever the loader
// is copied (a new project, a map update, publishing), every one of them is
// copied into the same folder.
#include <QString>
#include <QStringList>

// File names relative to FilesDir, the loader first.
QStringList MapPlayerFiles();

// The parts that the player's first script loads for every map, in the
// order it runs them (the same list as PARTS in olvanta-player.js); names
// relative to the folder of that script.
QStringList MapPlayerBaseParts();

// Copies every file of MapPlayerFiles() from FilesDir into `folder` (ending
// in "/"), replacing files of the same name; both ends stay inside their
// folders. Every copy is attempted; false when any failed.
bool CopyMapPlayerFiles(const QString& folder);
