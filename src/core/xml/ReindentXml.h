#pragma once
// Re-indenting of a saved project document.
#include <QByteArray>
#include <QString>

// Puts line breaks and tabs between the main elements of a saved project
// document. Breaks are inserted only between two tags; CDATA sections,
// comments and processing instructions stay byte for byte. Every other line
// break becomes CR LF and the file ends with CR LF. Returns false when
// the file cannot be read or written; the file is then unchanged.
bool ReindentXmlFile(const QString& path);
// The same rewrite on text held in memory.
QByteArray ReindentXmlText(const QByteArray& text);
