/*
 * Turns text into numbers and byte counts into text, whatever the locale. Both readers first drop
 * a permitted leading plus, then let only listed characters through as bytes, and leave the
 * grammar and the range to std::from_chars, whose result counts only if it used up every byte. The
 * caller's value is written last, so a refusal leaves it alone.
 */
#include "core/base/NumberText.h"

#include <QByteArray>

#include <charconv>
#include <cmath>
#include <cstring>

namespace {

bool IsSign(QChar c) { return c == QLatin1Char('+') || c == QLatin1Char('-'); }

// The Latin-1 bytes of `text` when it holds only the characters a number
// may have; from_chars alone would also take "inf" and "nan".
bool NumberBytes(QStringView text, const char* allowed, QByteArray& bytes) {
  bytes.reserve(text.size());
  for (QChar c : text) {
    const char16_t u = c.unicode();
    const bool digit = u >= u'0' && u <= u'9';
    if (!digit && (u > 0x7F || !std::strchr(allowed, char(u)))) return false;
    bytes.append(char(u));
  }
  return !bytes.isEmpty();
}

// Strips one leading "+" (when allowed); a sign may not follow it.
bool StripPlus(QStringView& text, bool allowPlus) {
  if (text.isEmpty() || text.front() != QLatin1Char('+')) return true;
  if (!allowPlus) return false;
  // from_chars accepts no leading plus, so it is cut here; without the sign test "+-5" would be
  // read as -5.
  text = text.mid(1);
  return !text.isEmpty() && !IsSign(text.front());
}

}  // namespace

bool ReadDecimalText(QStringView text, double& value, bool allowPlus) {
  if (!StripPlus(text, allowPlus)) return false;
  QByteArray bytes;
  if (!NumberBytes(text, "+-.eE", bytes)) return false;
  const char* first = bytes.constData();
  const char* last = first + bytes.size();
  double read = 0;
  const auto result = std::from_chars(first, last, read, std::chars_format::general);
  if (result.ec != std::errc() || result.ptr != last || !std::isfinite(read)) return false;
  value = read;
  return true;
}

bool ReadWholeNumber(QStringView text, int& value) {
  if (!StripPlus(text, true)) return false;
  QByteArray bytes;
  // "5-3" passes this filter but not the end test below, because from_chars stops at the second
  // character.
  if (!NumberBytes(text, "-", bytes)) return false;
  const char* first = bytes.constData();
  const char* last = first + bytes.size();
  int read = 0;
  const auto result = std::from_chars(first, last, read, 10);
  if (result.ec != std::errc() || result.ptr != last) return false;
  value = read;
  return true;
}

QString ByteSizeText(qint64 bytes) {
  static const struct {
    qint64 size;
    const char* unit;
  } units[] = {{qint64(1) << 30, " GiB"}, {qint64(1) << 20, " MiB"}, {qint64(1) << 10, " KiB"}};
  // Largest unit first: 1572864 reaches 1 MiB and leaves a remainder, so it gives "1.5 MiB";
  // 1048577 gives "1.0 MiB".
  for (const auto& u : units) {
    if (bytes < u.size) continue;
    const int decimals = bytes % u.size ? 1 : 0;
    return QString::number(double(bytes) / double(u.size), 'f', decimals) + QLatin1String(u.unit);
  }
  return QString::number(bytes) + QStringLiteral(" bytes");
}
