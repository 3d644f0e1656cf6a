#pragma once
// Whole-file writes that never leave a damaged file: the bytes go to a
// temporary file beside the target, which replaces it only when everything
// was written and flushed.

#include <QByteArray>
#include <QString>

// False when the file cannot be written; `error` (when given) then holds the reason.
bool WriteFileAtomically(const QString& path, const QByteArray& bytes, QString* error = nullptr);
