#pragma once
// The four commands of a table with one row per item, apart from its window:
// "Copy all to clipboard", "Export Data File", "Paste from clipboard" and
// "Import Data File". Each asks and tells the user through the UI seam; the
// window gives its rows and takes the checked lines over itself
// (GridMatchLines), then shows what it took (TakenLinesMessage).

#include <QString>

#include <optional>

#include "core/grid/DataFileHints.h"
#include "core/grid/GridDataText.h"

// The dialogs' filter and the default extension of the data files.
QString GridFileFilter();

// Puts the rows on the clipboard as GridClipboardText and says so.
void GridCopyToClipboard(const TGridRows& rows);

// Asks for a file (proposing `defaultName` in `initialDir`), writes the rows
// as GridFileBytes, whole or not at all, and says where, or why not. The
// written path; empty when cancelled or failed.
QString GridExportToFile(const TGridRows& rows, const QString& defaultName,
                         const QString& initialDir = QString());

// The clipboard's text checked for a grid with one row per key of `table`
// and `columns` columns; on a failed check its message has been shown (for
// a wrong number of lines with the first line that differs from the grid)
// and nothing is given.
std::optional<TGridRows> GridPasteFromClipboard(const TGridKeys& table, int columns);

// The largest data file the tables and imports read: 384 MB (MiB), a third
// more than a million placemark rows. Reading a file takes a few times its
// size in memory, so larger files are refused before they are read.
inline constexpr qint64 kGridFileLimit = qint64(384) << 20;

// The bytes of a chosen data file, opened once and read through what was
// opened (ReadPickedFile); a folder, a pipe or a device, a file that cannot
// be read or a file larger than `limit` bytes gives nothing, after a message
// naming it. A file is never read beyond `limit` and one byte, whatever size
// the system gives for it.
std::optional<QByteArray> GridReadFile(const QString& path, qint64 limit = kGridFileLimit);

// Asks for a file and checks it the same way; cancelled, unreadable or
// failing a check gives nothing (the last two with a message; a UTF-8 file
// is told to be saved as Unicode). A file that passes but holds a quoted
// cell is warned about once, naming the first such cell, and given as it
// stands. `chosen`, when given, tells whether a file was chosen at all.
std::optional<TGridRows> GridImportFromFile(const TGridKeys& table, int columns,
                                            const QString& initialDir = QString(), bool* chosen = nullptr);

// Warns once when `lines` of a data file hold a quoted cell (DataFileHints).
void WarnIfQuoted(const TGridRows& lines);

// "The data is updated successfully!"
QString GridUpdatedText();
