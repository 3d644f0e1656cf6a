#include <QFile>

#include <cstring>

#include "core/base/AtomicFile.h"
#include "core/base/uLibrary.h"
#include "core/xml/ReindentXml.h"

namespace {

struct TBreakRule {
  const char* next;  // what follows the ">" that ends a tag
  const char* indent;
};

// Where a line break goes between two tags, and the indentation that follows it.
constexpr TBreakRule kRules[] = {
    {"<config", "\t"},     {"</module>", "\t\t"},   {"<land", "\t"},
    {"<data", "\t\t"},     {"</land>", "\t"},       {"<htmldata", "\t"},
    {"</htmldata>", "\t"}, {"</zariroviz>", ""},
};

bool StartsWithAt(const QByteArray& text, qsizetype at, const char* what) {
  const qsizetype n = qstrlen(what);
  return at + n <= text.size() && std::memcmp(text.constData() + at, what, n) == 0;
}

// Every line break becomes CR LF.
void AppendNormalized(QByteArray& out, const char* from, qsizetype n) {
  for (qsizetype i = 0; i < n; ++i) {
    const char c = from[i];
    if (c == '\r') {
      out += "\r\n";
      if (i + 1 < n && from[i + 1] == '\n') ++i;
    } else if (c == '\n') {
      out += "\r\n";
    } else {
      out += c;
    }
  }
}

// End of a markup construct that starts at `at`, or text.size() when unclosed.
// Sections whose content is user text (CDATA, comments, processing instructions)
// are returned whole so that they are copied unchanged.
qsizetype EndOfMarkup(const QByteArray& text, qsizetype at, bool& verbatim) {
  const char* closer = nullptr;
  if (StartsWithAt(text, at, "<![CDATA["))
    closer = "]]>";
  else if (StartsWithAt(text, at, "<!--"))
    closer = "-->";
  else if (StartsWithAt(text, at, "<?"))
    closer = "?>";
  if (closer) {
    verbatim = true;
    const qsizetype end = text.indexOf(closer, at + 2);
    return end < 0 ? text.size() : end + qstrlen(closer);
  }
  verbatim = false;
  char quote = 0;
  for (qsizetype i = at + 1; i < text.size(); ++i) {
    const char c = text.at(i);
    if (quote) {
      if (c == quote) quote = 0;
    } else if (c == '"' || c == '\'') {
      quote = c;
    } else if (c == '>') {
      return i + 1;
    }
  }
  return text.size();
}

}  // namespace

QByteArray ReindentXmlText(const QByteArray& text) {
  QByteArray out;
  out.reserve(text.size() + text.size() / 8 + 2);
  qsizetype pos = 0;
  bool afterMarkup = false;  // the previous construct ended with ">"
  while (pos < text.size()) {
    if (text.at(pos) == '<') {
      if (afterMarkup) {
        for (const TBreakRule& rule : kRules) {
          if (StartsWithAt(text, pos, rule.next)) {
            out += "\r\n";
            out += rule.indent;
            break;
          }
        }
      }
      bool verbatim = false;
      const qsizetype end = EndOfMarkup(text, pos, verbatim);
      if (verbatim)
        out.append(text.constData() + pos, end - pos);
      else
        AppendNormalized(out, text.constData() + pos, end - pos);
      pos = end;
      afterMarkup = true;
      continue;
    }
    qsizetype end = text.indexOf('<', pos);
    if (end < 0) end = text.size();
    // Line breaks in character data read back the same either way (XML
    // parsers turn CR LF into LF), so they are normalized like the rest.
    AppendNormalized(out, text.constData() + pos, end - pos);
    pos = end;
    afterMarkup = false;
  }
  if (!out.endsWith("\r\n")) out += "\r\n";
  return out;
}

bool ReindentXmlFile(const QString& path) {
  QFile in(path);
  if (!in.open(QIODevice::ReadOnly)) return false;
  const QByteArray original = in.readAll();
  in.close();
  const QByteArray text = ReindentXmlText(original);
  if (text == original) return true;
  return WriteFileAtomically(path, text);
}
