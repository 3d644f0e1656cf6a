/*
 * Decides how a cell's text is read: the number and choice tests trim the cell with CellTrim
 * before they parse or compare it, while IsColorCode takes its text untrimmed.
 */
#include "core/grid/CellRules.h"

#include "core/base/NumberText.h"

namespace {

bool IsTrimmed(QChar c) { return c.unicode() <= 0x20; }

bool IsHexDigit(QChar c) {
  const char16_t u = c.unicode();
  return (u >= u'0' && u <= u'9') || (u >= u'a' && u <= u'f') || (u >= u'A' && u <= u'F');
}

}  // namespace

QString CellTrim(const QString& text) {
  qsizetype first = 0;
  qsizetype end = text.size();
  while (first < end && IsTrimmed(text.at(first))) ++first;
  while (end > first && IsTrimmed(text.at(end - 1))) --end;
  // A text with nothing to cut is returned as it is; a text of blanks alone makes both indexes
  // meet at the end and gives an empty string.
  return first == 0 && end == text.size() ? text : text.mid(first, end - first);
}

bool ReadCellDecimal(const QString& cell, double& value) {
  return ReadDecimalText(CellTrim(cell), value, /*allowPlus=*/true);
}

bool ReadCellInteger(const QString& cell, int& value) { return ReadWholeNumber(CellTrim(cell), value); }

bool IsCellIntegerIn(const QString& cell, int min, int max) {
  int value = 0;
  return ReadCellInteger(cell, value) && value >= min && value <= max;
}

bool IsCellChoice(const QString& cell, int min, int max) {
  const QString text = CellTrim(cell);
  for (int n = min; n <= max; ++n)
    if (text == QString::number(n)) return true;
  return false;
}

bool IsColorCode(const QString& text) {
  // The length test keeps front() off an empty text and the loop inside it.
  if (text.size() != 7 || text.front() != QLatin1Char('#')) return false;
  for (qsizetype i = 1; i < 7; ++i)
    if (!IsHexDigit(text.at(i))) return false;
  return true;
}
