/*
 * Checks code points against the XML 1.0 ranges and filters UTF-16 text by them, pair by pair
 * where surrogates match.
 */
#include "core/xml/XmlChars.h"

bool IsXmlChar(char32_t c) {
  if (c < 0x20) return c == 0x09 || c == 0x0A || c == 0x0D;
  if (c <= 0xD7FF) return true;
  if (c < 0xE000) return false;  // surrogates
  if (c <= 0xFFFD) return true;
  return c >= 0x10000 && c <= 0x10FFFF;
}

QString XmlCharsOnly(const QString& text) {
  // The common case, a text that needs nothing dropped, is not copied.
  const qsizetype size = text.size();
  qsizetype i = 0;
  for (; i < size; ++i) {
    const QChar c = text.at(i);
    // A matched pair always encodes U+10000 to U+10FFFF, so it needs no range test; a lone half
    // falls through and is refused.
    if (c.isHighSurrogate() && i + 1 < size && text.at(i + 1).isLowSurrogate()) {
      ++i;
      continue;
    }
    if (!IsXmlChar(c.unicode())) break;
  }
  if (i == size) return text;

  // Everything before i passed; the second loop restarts at i itself and drops it.
  QString kept = text.left(i);
  kept.reserve(size);
  for (; i < size; ++i) {
    const QChar c = text.at(i);
    if (c.isHighSurrogate() && i + 1 < size && text.at(i + 1).isLowSurrogate()) {
      kept += c;
      kept += text.at(++i);
    } else if (IsXmlChar(c.unicode())) {
      kept += c;
    }
  }
  return kept;
}
