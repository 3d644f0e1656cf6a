#pragma once
// The text of a data file: UTF-16 little-endian after the byte-order mark
// FF FE, cut into lines.

#include <QByteArray>
#include <QString>
#include <QStringList>

// False when the bytes do not start with FF FE (also when fewer than two);
// otherwise `text` holds every code unit after the mark, a single byte left
// at the end ignored.
bool DecodeDataFile(const QByteArray& bytes, QString& text);

// The lines of a data file's text. A text holding CR LF is cut at CR LF only,
// a lone CR or LF staying in its line; a text holding no CR LF at all is cut
// at LF, as spreadsheet programs on Linux save "Unicode text". Either way a
// final line break adds no empty line, two in a row give an empty line, and
// an empty text gives no line.
QStringList DataFileLines(const QString& text);
