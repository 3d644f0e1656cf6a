/*
 * Edits the text as a plain value: an operation takes a TTextSelection, Normalize brings its range
 * inside the text, and a new text with its new caret or selection is built from the pieces around
 * that range. The lower functions make the strings for such edits: a TTagPair holds the two halves
 * that WrapSelectionText can place around the range, and attribute values go through Quoted on the
 * way in. No state is kept between calls.
 */
#include "core/editing/TextTagOps.h"

#include <algorithm>

#include "core/base/uLibrary.h"

namespace {

// The selection clamped to the text, with a backwards selection turned round.
void Normalize(const TTextSelection& in, int& start, int& length) {
  const int size = static_cast<int>(in.text.size());
  start = in.selStart;
  length = in.selLength;
  if (length < 0) {
    start += length;
    length = -length;
  }
  // Start has to be clamped first, since it sets the upper bound of the length: with 10
  // characters, start 8 and length 5 become 8 and 2.
  start = std::clamp(start, 0, size);
  length = std::clamp(length, 0, size - start);
}

QString Quoted(const QString& value) { return QLatin1Char('"') + EscapeTagAttribute(value) + QLatin1Char('"'); }

}  // namespace

TTextSelection WrapSelectionText(const TTextSelection& in, const QString& open, const QString& close) {
  int start = 0;
  int length = 0;
  Normalize(in, start, length);
  TTextSelection out;
  out.text = in.text.left(start) + open + in.text.mid(start, length) + close + in.text.mid(start + length);
  // Selecting "b" in "abc" and wrapping it in "<b>" and "</b>" gives "a<b>b</b>c" with selStart 1
  // + 3 = 4.
  out.selStart = start + static_cast<int>(open.size());
  out.selLength = length;
  return out;
}

TTextSelection MakeBulletListText(const TTextSelection& in, TTagEditKind kind) {
  int start = 0;
  int length = 0;
  Normalize(in, start, length);
  const bool multiLine = kind == TTagEditKind::MultiLine;
  QString list;
  if (length == 0) {
    list = multiLine ? QStringLiteral("<ul>\n<li></li>\n</ul>") : QStringLiteral("<ul><li></li></ul>");
  } else {
    const QString selected = in.text.mid(start, length);
    list = QStringLiteral("<ul><li>");
    for (qsizetype i = 0; i < selected.size(); ++i) {
      const QChar ch = selected.at(i);
      // CR LF counts as one break and its LF is skipped, otherwise the next turn would open a
      // second, empty item. A lone CR is copied like other characters.
      if (ch == QLatin1Char('\r') && i + 1 < selected.size() && selected.at(i + 1) == QLatin1Char('\n')) {
        list += QStringLiteral("</li>\r\n<li>");
        ++i;
      } else if (ch == QLatin1Char('\n')) {
        list += QStringLiteral("</li>\n<li>");
      } else {
        list += ch;
      }
    }
    list += multiLine ? QStringLiteral("</li></ul>") : QStringLiteral("</ul>");
  }
  TTextSelection out;
  out.text = in.text.left(start) + list + in.text.mid(start + length);
  out.selStart = start + static_cast<int>(list.size());
  out.selLength = 0;
  return out;
}

TTextSelection RemoveNearestTagText(const TTextSelection& in) {
  int caret = 0;
  int ignored = 0;
  Normalize(in, caret, ignored);
  const QString& text = in.text;
  if (text.isEmpty()) return in;

  // The nearest ">" at or before the caret, then the "<" that opens it; any
  // ">" passed on the way left ends the tag earlier.
  int end = caret - 1;
  while (end >= 0 && text.at(end) != QLatin1Char('>')) --end;
  if (end < 0) return in;
  int begin = end - 1;
  while (begin >= 0 && text.at(begin) != QLatin1Char('<')) {
    // In "<b>x>" with the caret at the end, the first ">" found is the stray one; passing the one
    // at index 2 moves end there, so the tag is "<b>".
    if (text.at(begin) == QLatin1Char('>')) end = begin;
    --begin;
  }
  if (begin < 0) return in;

  const QString tag = text.mid(begin, end - begin + 1);
  const QString lower = tag.toLower();
  const int tagLength = static_cast<int>(tag.size());
  TTextSelection out;
  if (lower == QLatin1String("<br>")) {
    out.text = text;
    out.text.remove(begin, tagLength);
    out.selStart = caret - tagLength;
    return out;
  }

  QString closing;
  // A fixed closing text leaves out the attributes of the opening tag; the last branch only puts a
  // slash after "<", so "<b>" looks for "</b>".
  if (lower.contains(QLatin1String("<font")))
    closing = QStringLiteral("</font>");
  else if (lower.contains(QLatin1String("<p")))
    closing = QStringLiteral("</p>");
  else if (lower.contains(QLatin1String("<a")))
    closing = QStringLiteral("</a>");
  else
    closing = tag.left(1) + QLatin1Char('/') + tag.mid(1);

  const int at = static_cast<int>(text.indexOf(closing, std::max(caret - 1, 0), Qt::CaseInsensitive));
  if (at < 0) return in;
  out.text = text;
  // The closing tag goes first because it lies further right; removing the opening tag first would
  // shift the position in at.
  out.text.remove(at, static_cast<int>(closing.size()));
  out.text.remove(begin, tagLength);
  // A closing tag may begin one character before the caret.
  const int closingBeforeCaret = std::clamp(caret - at, 0, static_cast<int>(closing.size()));
  // For "<b>x</b>" with the caret at 5, just after the "<" of the closing tag, at is 4 and one of
  // its characters lies before the caret: 5 - 3 - 1 = 1, the end of the remaining "x".
  out.selStart = caret - tagLength - closingBeforeCaret;
  return out;
}

QString EditorTextToHtml(const QString& text) {
  QString html = text;
  // CR LF is replaced before the single characters, or each pair would become two breaks.
  html.replace(QLatin1String("\r\n"), QLatin1String("<br>"));
  for (const QChar breakChar : {QChar(u'\n'), QChar(u'\r'), QChar(QChar::ParagraphSeparator), QChar(QChar::LineSeparator)})
    html.replace(breakChar, QLatin1String("<br>"));
  html.replace(QLatin1Char('\t'), QLatin1String("    "));
  return html;
}

QString EscapeTagAttribute(const QString& value) {
  QString escaped;
  escaped.reserve(value.size());
  for (const QChar ch : value) {
    if (ch == QLatin1Char('"'))
      escaped += QLatin1String("&quot;");
    else if (ch == QLatin1Char('<'))
      escaped += QLatin1String("&lt;");
    else if (ch == QLatin1Char('>'))
      escaped += QLatin1String("&gt;");
    else
      escaped += ch;
  }
  return escaped;
}

// rgb() gives an opaque value, so the alpha of the colour plays no part.
QString ColorToHtmlHex(const QColor& color) { return ColorToHex(color.rgb()); }

TTagPair ColorTags(const QString& rrggbb) {
  return {QStringLiteral("<font color=") + Quoted(QLatin1Char('#') + rrggbb) + QLatin1Char('>'),
          QStringLiteral("</font>")};
}

TTagPair FontSizeTags(const QString& sizeText) {
  return {QStringLiteral("<font size=") + Quoted(sizeText) + QLatin1Char('>'), QStringLiteral("</font>")};
}

TTagPair FontTags(const QString& face, const QString& rrggbb, int pointSize, bool underline, bool bold,
                  bool italic) {
  TTagPair tags{QStringLiteral("<font face=") + Quoted(face) + QStringLiteral(" color=") +
                    Quoted(QLatin1Char('#') + rrggbb) + QStringLiteral(" size=") +
                    Quoted(QString::number(pointSize)) + QLatin1Char('>'),
                QStringLiteral("</font>")};
  // Each call goes around what is there, in front of open and behind close, so the halves stay
  // mirrored; with all three the order is i, b, u, font from the outside in.
  const auto around = [&tags](const char* name) {
    tags.open = QStringLiteral("<%1>").arg(QLatin1String(name)) + tags.open;
    tags.close += QStringLiteral("</%1>").arg(QLatin1String(name));
  };
  if (underline) around("u");
  if (bold) around("b");
  if (italic) around("i");
  return tags;
}

QString AddLinkTargetText(TAddLinkTarget kind, const QString& other) {
  switch (kind) {
    case TAddLinkTarget::SameWindow:
      return QString();
    case TAddLinkTarget::PopupWindow:
      return QStringLiteral("_blank");
    case TAddLinkTarget::Other:
      return other;
  }
  return QString();
}

TTagPair LinkTags(const QString& address, const QString& target, bool applyLinkStyle) {
  const QString anchor =
      QStringLiteral("<a href=") + Quoted(address) + QStringLiteral(" target=") + Quoted(target) + QLatin1Char('>');
  if (applyLinkStyle)
    return {QStringLiteral("<font color=\"#0000FF\"><u>") + anchor, QStringLiteral("</a></u></font>")};
  return {anchor, QStringLiteral("</a>")};
}
