#pragma once
// Numbers and colours of a stored overlay as the page's spin boxes and colour
// buttons show them. Documents from elsewhere may hold anything there.

#include <QString>

// A stored whole number within [min, max]: out-of-range numbers are clamped,
// anything that is not a whole number gives `fallback`.
int FormNumberOf(const QString& text, int fallback, int min, int max);
// A stored RRGGBB colour as a value 0xRRGGBB; `fallback` unless the text is
// six hexadecimal digits (blanks around them allowed).
quint32 FormColorOf(const QString& text, quint32 fallback);
