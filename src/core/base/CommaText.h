#pragma once
// Comma lists as the string lists of the system read them: commas separate
// entries, and so do unquoted blanks (any character up to the space); a
// double quote groups an entry, two double quotes inside it stand for one.
// "1, 2" gives "1" and "2"; "a,,b" gives "a", "" and "b"; a comma at the very
// end adds an empty last entry; an empty or blank text gives no entry.

#include <QStringList>

QStringList SplitCommaText(const QString& text);
