#pragma once
// Small stateless routines shared by every window.

#include <QByteArray>
#include <QString>
#include <QStringList>

// Converts a six-digit colour text between RRGGBB and BBGGRR (its own inverse);
// blanks around the digits are dropped.
QString SwapHexColor(const QString& text);
// Hexadecimal text to its value, read from the last character on; a character
// that is not a hex digit counts 0 but keeps its place. Wraps at 32 bits.
qint32 HexToInt(const QString& text);
// A colour value (0xRRGGBB as the widgets give it) as stored in documents: RRGGBB.
QString ColorToHex(quint32 rgb);
// A stored RRGGBB text as a colour value 0xRRGGBB.
quint32 HexToColor(const QString& text);

// Splits at every occurrence of `delimiter`, compared without letter case. A
// trailing TAB keeps an empty last item; any other trailing delimiter adds none.
QStringList SplitText(const QString& text, const QString& delimiter);
// Each UTF-16 code unit as two bytes, low byte first, without byte-order mark.
QByteArray WideToUtf16Bytes(const QString& text);

// Opens an address with the desktop's handler; blank addresses are ignored.
// False when the address could not be opened (nothing is opened for a blank one).
bool OpenURL(const QString& address);
// Empty for the standard targets "_blank", "_self", "_top", "_parent" (any
// letter case) and for an empty target; otherwise the target itself.
QString CustomLinkTarget(const QString& target);
// `text` without the last occurrence of the one-character `ch`.
QString DeleteLastChar(const QString& text, const QString& ch);
// The file name of a path without folder and without its last extension.
QString ExtractFileNameOnly(const QString& path);
// `path` ending in the folder separator "/"; empty stays empty.
QString AddTrailingBackslash(const QString& path);
// The per-user data folder (XDG_DATA_HOME or ~/.local/share), no trailing "/".
QString GetAppDataFolder();

// Fills "%s" and "%d" placeholders of a message text left to right with `args`.
// Texts from language files are never used as printf formats: a placeholder
// without an argument becomes empty, surplus arguments are dropped, and
// substituted text is never scanned again.
QString FormatText(const QString& format, const QStringList& args);
