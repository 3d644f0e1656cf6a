#include "core/page/FlashVars.h"

#include <QByteArray>
#include <QStringList>

namespace {

bool IsHex(QChar c) {
  const char16_t u = c.unicode();
  return (u >= '0' && u <= '9') || (u >= 'a' && u <= 'f') || (u >= 'A' && u <= 'F');
}

// Percent escapes decoded as UTF-8; a "%" not followed by two hex digits, or
// escapes that are not UTF-8, leave the whole text as written.
QString Decoded(const QString& text) {
  if (!text.contains(QLatin1Char('%'))) return text;
  QByteArray bytes;
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i] != QLatin1Char('%')) {
      // The text up to the next escape as a whole: a character beyond the
      // first plane is two halves that only together make UTF-8.
      qsizetype end = text.indexOf(QLatin1Char('%'), i);
      if (end < 0) end = text.size();
      bytes += QStringView(text).mid(i, end - i).toUtf8();
      i = end - 1;
      continue;
    }
    if (i + 2 >= text.size() || !IsHex(text[i + 1]) || !IsHex(text[i + 2])) return text;
    bytes += static_cast<char>(text.mid(i + 1, 2).toInt(nullptr, 16));
    i += 2;
  }
  const QString out = QString::fromUtf8(bytes);
  if (out.contains(QChar::ReplacementCharacter) && !text.contains(QChar::ReplacementCharacter)) return text;
  return out;
}

}  // namespace

TFlashVarList ParseFlashVars(const QString& text) {
  TFlashVarList vars;
  for (const QString& part : text.split(QLatin1Char('&'), Qt::SkipEmptyParts)) {
    const qsizetype eq = part.indexOf(QLatin1Char('='));
    if (eq < 0)
      vars.append({Decoded(part), QString()});
    else
      vars.append({Decoded(part.left(eq)), Decoded(part.mid(eq + 1))});
  }
  return vars;
}

QString FlashVar(const TFlashVarList& vars, const QString& key, const QString& fallback) {
  for (qsizetype i = vars.size() - 1; i >= 0; --i)
    if (vars[i].first == key) return vars[i].second;
  return fallback;
}

QString EncodeFlashVarValue(const QString& value) {
  QString out;
  out.reserve(value.size());
  for (QChar c : value) {
    switch (c.unicode()) {
      case '%': out += QStringLiteral("%25"); break;
      case '&': out += QStringLiteral("%26"); break;
      case '=': out += QStringLiteral("%3D"); break;
      default: out += c;
    }
  }
  return out;
}
