/*
 * Small helpers for colour texts, splitting and formatting, file names, link targets and the data
 * folder. They keep no state, and unusual input gives an empty or partial result instead of an
 * error. Only OpenURL reaches the user, through the seam in use.
 */
#include "core/base/uLibrary.h"

#include <algorithm>

#include <QStandardPaths>

#include "core/base/UiSeam.h"

QString SwapHexColor(const QString& text) {
  // Blanks around the digits (a hand-edited document) are no part of them.
  const QString digits = text.trimmed();
  // Otherwise the padding below would turn a blank text into "000000", a real colour.
  if (digits.isEmpty()) return QString();
  // Shorter texts are padded so that the swap stays defined; every caller
  // passes six digits.
  const QString t = digits.leftJustified(6, QLatin1Char('0'));
  // Exchanges the first and third pair: "FF8000" becomes "0080FF". Characters after the sixth are
  // dropped.
  return t.mid(4, 2) + t.mid(2, 2) + t.mid(0, 2);
}

// Adds digits from the right with growing weight: "1A" is 10 + 1 * 16 = 26. An unknown character
// counts as 0 but keeps its place. Unsigned sums wrap, so "FFFFFFFF" gives -1, and beyond eight
// digits the weight is 0, leaving only the last eight to count.
qint32 HexToInt(const QString& text) {
  quint32 sum = 0;
  quint32 weight = 1;
  for (qsizetype i = text.size() - 1; i >= 0; --i) {
    const char16_t c = text.at(i).unicode();
    quint32 digit = 0;
    if (c >= u'0' && c <= u'9')
      digit = c - u'0';
    else if (c >= u'A' && c <= u'F')
      digit = c - u'A' + 10;
    else if (c >= u'a' && c <= u'f')
      digit = c - u'a' + 10;
    sum += digit * weight;
    weight *= 16u;
  }
  return static_cast<qint32>(sum);
}

QString ColorToHex(quint32 rgb) {
  // The mask drops the top byte, which keeps the result at exactly six digits: 255 gives "0000FF".
  return QStringLiteral("%1").arg(rgb & 0xFFFFFFu, 6, 16, QLatin1Char('0')).toUpper();
}

quint32 HexToColor(const QString& text) {
  return static_cast<quint32>(HexToInt(text)) & 0xFFFFFFu;
}

QStringList SplitText(const QString& text, const QString& delimiter) {
  QStringList items;
  if (text.isEmpty()) return items;
  // An empty delimiter would never move `from` forward in the loop below.
  if (delimiter.isEmpty()) return {text};
  // Delimiters without cased characters (TAB, CR LF) are found by the faster exact search.
  const bool cased = std::any_of(delimiter.begin(), delimiter.end(),
                                 [](QChar c) { return c.toCaseFolded() != c || c.toUpper() != c; });
  const Qt::CaseSensitivity cs = cased ? Qt::CaseInsensitive : Qt::CaseSensitive;
  qsizetype from = 0;
  while (from < text.size()) {
    const qsizetype at = text.indexOf(delimiter, from, cs);
    if (at < 0) {
      items << text.mid(from);
      return items;
    }
    items << text.mid(from, at - from);
    from = at + delimiter.size();
  }
  // Reached only when the text ends with the delimiter. TAB then yields a last empty item, so
  // "a\t" gives "a" and ""; with other delimiters "a," gives just "a".
  if (delimiter == QLatin1String("\t")) items << QString();
  return items;
}

// The low byte comes first whatever the machine's byte order, with no byte order mark or
// terminator: U+20AC gives AC 20.
QByteArray WideToUtf16Bytes(const QString& text) {
  QByteArray bytes;
  bytes.reserve(text.size() * 2);
  for (const QChar c : text) {
    bytes.append(static_cast<char>(c.unicode() & 0xFF));
    bytes.append(static_cast<char>(c.unicode() >> 8));
  }
  return bytes;
}

bool OpenURL(const QString& address) {
  if (address.trimmed().isEmpty()) return false;
  return Ui().OpenUrl(address);
}

QString CustomLinkTarget(const QString& target) {
  static const char* const standard[] = {"_blank", "_self", "_top", "_parent"};
  for (const char* s : standard)
    if (target.compare(QLatin1String(s), Qt::CaseInsensitive) == 0) return QString();
  return target;
}

// Removes the last occurrence wherever it stands, not only at the end: "a,b" without "," is "ab".
QString DeleteLastChar(const QString& text, const QString& ch) {
  if (ch.isEmpty()) return text;
  const qsizetype at = text.lastIndexOf(ch);
  if (at < 0) return text;
  QString result = text;
  result.remove(at, ch.size());
  return result;
}

QString ExtractFileNameOnly(const QString& path) {
  const QString name = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
  const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
  // Only the last extension goes: "a.tar.gz" gives "a.tar", and ".ini" gives an empty text.
  return dot < 0 ? name : name.left(dot);
}

QString AddTrailingBackslash(const QString& path) {
  // An empty path stays empty; adding the slash would make it the root folder.
  if (path.isEmpty() || path.endsWith(QLatin1Char('/'))) return path;
  return path + QLatin1Char('/');
}

QString GetAppDataFolder() {
  QString dir = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
  while (dir.size() > 1 && dir.endsWith(QLatin1Char('/'))) dir.chop(1);
  return dir;
}

QString FormatText(const QString& format, const QStringList& args) {
  QString out;
  out.reserve(format.size() + 32);
  qsizetype next = 0;
  for (qsizetype i = 0; i < format.size(); ++i) {
    if (format.at(i) == QLatin1Char('%') && i + 1 < format.size()) {
      const QChar k = format.at(i + 1);
      if (k == QLatin1Char('s') || k == QLatin1Char('d')) {
        // Arguments are inserted as they are, for %d too. A placeholder without an argument
        // disappears.
        if (next < args.size()) out += args.at(next);
        ++next;
        ++i;
        continue;
      }
      if (k == QLatin1Char('%')) {
        out += QLatin1Char('%');
        ++i;
        continue;
      }
    }
    // Other text is copied, including a "%" at the end or before an unknown letter.
    out += format.at(i);
  }
  return out;
}
