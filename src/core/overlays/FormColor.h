#pragma once
// A stored colour as a page's colour button shows it. Documents from
// elsewhere may hold anything there.

#include <QString>

// A stored RRGGBB colour as a value 0xRRGGBB; `fallback` unless the text is
// six hexadecimal digits (blanks around them allowed).
quint32 FormColorOf(const QString& text, quint32 fallback);
