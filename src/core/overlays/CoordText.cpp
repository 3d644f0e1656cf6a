/*
 * Writes coordinates by rounding their decimal digits as text instead of doing arithmetic on the
 * double, and reads them back through the shared decimal reader without accepting a plus sign.
 */
#include "core/overlays/CoordText.h"

#include "core/base/NumberText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

QString CoordText(double value) {
  char buffer[512];
  // Fixed notation without a precision gives the shortest digits that read back as the same
  // double; the longest finite one takes under 350 characters, so the buffer is large enough.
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
    // The carry ran through every digit: 9.996 is kept as "999", becomes "000" and, with the 1 in
    // front, "10.00".
    if (i == 0 && kept[0] == '0') kept.insert(kept.begin(), '1');
  }
  std::string result = kept.substr(0, kept.size() - 2) + '.' + kept.substr(kept.size() - 2);
  const bool zero = result.find_first_not_of("0.") == std::string::npos;
  if (negative && !zero) result.insert(result.begin(), '-');
  return QString::fromLatin1(result.data(), qsizetype(result.size()));
}

bool ReadDecimal(const QString& text, double& value) {
  return ReadDecimalText(QStringView(text).trimmed(), value, /*allowPlus=*/false);
}
