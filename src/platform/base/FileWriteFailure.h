#pragma once
// The system's own reason for a failed write. Qt's text for a short write can
// be empty or stale (a full disk read as "Unknown error" or "Invalid
// argument"), so the reason is taken from the system call itself.

#include <QFileDevice>
#include <QString>

// Why writing to `file` failed: a probe write at its current end, whose
// system error ("No space left on device", "File too large") is returned.
// The file's content is then undefined; the caller drops the file. When the
// probe goes through, Qt's own error text is returned.
QString WriteFailureReason(QFileDevice& file);

// Flushes `file` and its data to the disk. False with the system's reason.
bool FlushToDisk(QFileDevice& file, QString* reason);
