/*
 * Splits the text in one forward pass, each round reading one entry and then the separator behind
 * it.
 */
#include "core/base/CommaText.h"

namespace {

// NUL is left out because it ends the list.
bool IsBlank(QChar c) { return c.unicode() >= 1 && c.unicode() <= u' '; }

}  // namespace

QStringList SplitCommaText(const QString& text) {
  QStringList items;
  const qsizetype n = text.size();
  qsizetype i = 0;
  while (i < n && IsBlank(text[i])) ++i;
  while (i < n) {
    QString item;
    if (text[i] == QLatin1Char('"')) {
      ++i;
      while (i < n) {
        if (text[i] == QLatin1Char('"')) {
          if (i + 1 < n && text[i + 1] == QLatin1Char('"')) {
            item += QLatin1Char('"');
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        item += text[i++];
      }
    } else {
      const qsizetype start = i;
      while (i < n && !IsBlank(text[i]) && text[i] != QLatin1Char(',') && text[i].unicode() != 0) ++i;
      item = text.mid(start, i - start);
    }
    items << item;
    while (i < n && IsBlank(text[i])) ++i;
    if (i < n && text[i] == QLatin1Char(',')) {
      // The loop ends after a final comma, so its empty entry is added here; "a, " gets none.
      if (i + 1 == n) items << QString();
      do ++i;
      while (i < n && IsBlank(text[i]));
    } else if (i < n && text[i].unicode() == 0) {
      // Without this stop, the unquoted scan would never move past a NUL and would append empty
      // entries forever.
      break;
    }
  }
  return items;
}
