/*
 * Turns stored text into bounded spin box numbers and colour values, with a fallback for unusable
 * text.
 */
#include "core/overlays/FormNumber.h"

#include <algorithm>
#include <cctype>

int FormNumberOf(const QString& text, int fallback, int min, int max) {
  bool ok = false;
  // Read as 64 bits so that 3000000000 is clamped to `max` instead of failing as an int.
  const qlonglong n = text.trimmed().toLongLong(&ok);
  if (!ok) return fallback;
  // std::clamp needs `min` not above `max`.
  return int(std::clamp<qlonglong>(n, min, max));
}

quint32 FormColorOf(const QString& text, quint32 fallback) {
  const QString t = text.trimmed();
  if (t.size() != 6) return fallback;
  for (const QChar c : t)
    if (!isxdigit(c.unicode() < 128 ? c.toLatin1() : 'x')) return fallback;
  return quint32(t.toUInt(nullptr, 16));
}
