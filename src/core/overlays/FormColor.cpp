/*
 * Reads six-digit hexadecimal colour text, testing any non-ASCII character as 'x' so that it
 * fails.
 */
#include "core/overlays/FormColor.h"

#include <cctype>

quint32 FormColorOf(const QString& text, quint32 fallback) {
  const QString t = text.trimmed();
  if (t.size() != 6) return fallback;
  for (const QChar c : t)
    if (!isxdigit(c.unicode() < 128 ? c.toLatin1() : 'x')) return fallback;
  return quint32(t.toUInt(nullptr, 16));
}
