#include "core/overlays/CoordText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

QString CoordText(double value) {
  char buffer[512];
  const auto written = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
  std::string text(buffer, written.ptr);

  const bool negative = !text.empty() && text.front() == '-';
  if (negative) text.erase(0, 1);
  const std::size_t dot = text.find('.');
  std::string digits = text.substr(0, dot);
  std::string fraction = dot == std::string::npos ? std::string() : text.substr(dot + 1);
  fraction.resize(std::max<std::size_t>(fraction.size(), 3), '0');

  // Two decimals kept; the third decides, rounding the magnitude up from 5.
  std::string kept = digits + fraction.substr(0, 2);
  if (fraction[2] >= '5') {
    std::size_t i = kept.size();
    while (i > 0) {
      --i;
      if (kept[i] == '9') {
        kept[i] = '0';
        continue;
      }
      ++kept[i];
      break;
    }
    if (i == 0 && kept[0] == '0') kept.insert(kept.begin(), '1');
  }
  std::string result = kept.substr(0, kept.size() - 2) + '.' + kept.substr(kept.size() - 2);
  const bool zero = result.find_first_not_of("0.") == std::string::npos;
  if (negative && !zero) result.insert(result.begin(), '-');
  return QString::fromLatin1(result.data(), qsizetype(result.size()));
}

bool ReadDecimal(const QString& text, double& value) {
  const QByteArray bytes = text.trimmed().toLatin1();
  if (bytes.isEmpty() || text.trimmed().size() != bytes.size()) return false;
  const char* first = bytes.constData();
  const char* last = first + bytes.size();
  // from_chars reads "inf" and "nan" too; only digits, sign, point and exponent pass.
  for (const char* p = first; p != last; ++p)
    if (!(std::isdigit(static_cast<unsigned char>(*p)) || *p == '-' || *p == '+' || *p == '.' || *p == 'e' ||
          *p == 'E'))
      return false;
  double read = 0;
  const auto result = std::from_chars(first, last, read, std::chars_format::general);
  if (result.ec != std::errc() || result.ptr != last || !std::isfinite(read)) return false;
  value = read;
  return true;
}
