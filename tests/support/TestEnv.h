#pragma once
// Each test process runs with its own per-user folders and its own program
// folder under a temporary directory, so nothing a test writes is seen by
// another test or left behind.

#include <QString>

#include "support/QtPrinters.h"

namespace testenv {

// The temporary root of this process (removed at exit).
QString Root();
// Fresh empty folder for a test's own files: under the folder of the test
// that runs (removed with it), or under Root() outside a test.
QString MakeDir(const QString& name);
// The staged program folder of the build (read-only for tests).
QString StagedProgramDir();
// The source tree and the build folder, without a trailing "/". Only this
// library's own file knows them: a compile of any other test file names no
// folder of this checkout, so a build in another folder takes it from the
// compiler cache.
QString SourceDir();
QString BinaryDir();
// Copies the staged program folder into a writable temporary program folder,
// points OLVANTA_PROGRAM_DIR at it and recomputes the folder globals. The
// test fails when the staged folder lacks any file of the source's data/.
// Returns the new program folder (ending in "/").
QString UseShippedProgramFolder();
// Points OLVANTA_PROGRAM_DIR at an empty temporary folder and recomputes the
// folder globals. Returns it (ending in "/").
QString UseEmptyProgramFolder();
// Copies the shipped map player (loader.swf and every olvanta-*.js of the
// staged Files/) into FilesDir, for a test of an otherwise empty program
// folder that opens projects, which take the program's player.
void CopyShippedPlayer();
// Gives the test about to run folders of its own, as a process of its own
// would have: a fresh per-user data home and configuration folder, a fresh
// empty program folder (OLVANTA_PROGRAM_DIR), the folder globals computed
// for them; the previous test's folders are removed. EndTestFolders removes
// them once the test has ended. Called by the test programs around every test.
void StartTestFolders();
void EndTestFolders();
// Empties the per-user work, install and download folders (they stay), so
// that a test leaves nothing there for the next test of its process.
void ClearUserData();
// Reads a whole file, or an empty array when it cannot be read.
QByteArray ReadBytes(const QString& path);
// Writes a whole file, creating parent folders; returns success.
bool WriteBytes(const QString& path, const QByteArray& bytes);

// Called by the test mains before the application object exists: the
// temporary root and per-user folders, and the fonts a test sees (the
// Liberation fonts of fonts-liberation2 stand in for Arial, with DejaVu for
// the characters they lack; no other font of the machine).
void InitProcess();

}  // namespace testenv
