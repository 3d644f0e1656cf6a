/*
 * Gives GoogleTest overloads that show Qt strings, bytes and lists as quoted text in a failure
 * message.
 */
#pragma once
// Readable GoogleTest output for Qt values.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QByteArray& b, std::ostream* os) {
  *os << '"';
  for (const char c : b) {
    // Line ends and tabs appear as escapes, so "a\r\n" and "a\n" look different in the message.
    if (c == '\r') *os << "\\r";
    else if (c == '\n') *os << "\\n";
    else if (c == '\t') *os << "\\t";
    else *os << c;
  }
  *os << '"';
}
inline void PrintTo(const QStringList& l, std::ostream* os) {
  *os << '[';
  for (qsizetype i = 0; i < l.size(); ++i) {
    if (i) *os << ", ";
    PrintTo(l.at(i), os);
  }
  *os << ']';
}
