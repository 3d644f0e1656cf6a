#pragma once
// Heat values as the heat map dialog checks and takes them: decimal numbers
// written with "." whatever the user's locale; no "nan", "inf" or group
// separators.

#include <QString>
#include <QStringList>

#include <optional>

// A value that passes the dialog's check: trimmed of blanks it reads as a
// decimal number with "." (ReadCellDecimal). The value itself keeps its blanks.
bool IsHeatValue(const QString& text);
// The index of the first value that fails the check; -1 when all pass (and
// for no values).
int FirstBadHeatValue(const QStringList& values);
// Ctrl+V into a heat value: the clipboard text without blanks and control
// characters at both ends, when that is a heat value; nothing otherwise.
std::optional<QString> PastedHeatValue(const QString& clipboardText);
