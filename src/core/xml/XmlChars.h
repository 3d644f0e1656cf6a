#pragma once
// Characters that an XML 1.0 document can hold. Text written into a document
// from outside (cells of a table, a pasted text) goes through XmlCharsOnly,
// since a document holding any other character is refused by every strict
// parser, written as text or as a character reference alike.

#include <QString>

// TAB, LF, CR, U+0020 to U+D7FF, U+E000 to U+FFFD and U+10000 to U+10FFFF.
bool IsXmlChar(char32_t c);
// The text without the characters XML 1.0 cannot hold: the other control
// characters (NUL, U+0001, U+000B, ...), U+FFFE, U+FFFF and unpaired
// surrogates. Returns the text itself when nothing is dropped.
QString XmlCharsOnly(const QString& text);
