#pragma once
// Each test process runs with its own per-user folders and its own program
// folder under a temporary directory, so nothing a test writes is seen by
// another test or left behind.

#include <QString>

#include "support/QtPrinters.h"

namespace testenv {

// The temporary root of this process (removed at exit).
QString Root();
// Fresh empty folder under Root(), for a test's own files.
QString MakeDir(const QString& name);
// The staged program folder of the build (read-only for tests).
QString StagedProgramDir();
// Copies the staged program folder into a writable temporary program folder,
// points OLVANTA_PROGRAM_DIR at it and recomputes the folder globals. The
// test fails when the staged folder lacks any file of the source's data/.
// Returns the new program folder (ending in "/").
QString UseShippedProgramFolder();
// Points OLVANTA_PROGRAM_DIR at an empty temporary folder and recomputes the
// folder globals. Returns it (ending in "/").
QString UseEmptyProgramFolder();
// Reads a whole file, or an empty array when it cannot be read.
QByteArray ReadBytes(const QString& path);
// Writes a whole file, creating parent folders; returns success.
bool WriteBytes(const QString& path, const QByteArray& bytes);

// Called by the test mains before the application object exists.
void InitProcess();

}  // namespace testenv
