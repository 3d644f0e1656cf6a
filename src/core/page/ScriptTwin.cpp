#include "core/page/ScriptTwin.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>

#include "core/base/AtomicFile.h"
#include "core/base/SafePath.h"
#include "core/base/TemplatePaths.h"
#include "core/base/uLibrary.h"
#include "core/page/PageWriter.h"
#include "core/xml/XmlDocument.h"

namespace {

const char kHex[] = "0123456789ABCDEF";

int HexValue(QChar c) {
  const char16_t u = c.unicode();
  if (u >= '0' && u <= '9') return u - '0';
  if (u >= 'a' && u <= 'f') return u - 'a' + 10;
  if (u >= 'A' && u <= 'F') return u - 'A' + 10;
  return -1;
}

// decodeURIComponent as the player calls it: false for a "%" without two hex
// digits after it or escapes that are no UTF-8.
bool DecodeUriComponent(const QString& text, QString& out) {
  if (!text.contains(QLatin1Char('%'))) {
    out = text;
    return true;
  }
  QByteArray bytes;
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i] != QLatin1Char('%')) {
      bytes += QString(text[i]).toUtf8();
      continue;
    }
    const int high = i + 2 < text.size() ? HexValue(text[i + 1]) : -1;
    const int low = i + 2 < text.size() ? HexValue(text[i + 2]) : -1;
    if (high < 0 || low < 0) return false;
    bytes += static_cast<char>(high * 16 + low);
    i += 2;
  }
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  out = utf8(bytes);
  return !utf8.hasError();
}

QString CannotOpen(const QString& path, const QString& reason) {
  return FormatText(QStringLiteral("Cannot open file \"%s\". %s"), {path, reason});
}

bool SameBytes(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  if (file.size() != bytes.size() || !file.open(QIODevice::ReadOnly)) return false;
  return file.readAll() == bytes;
}

void Fail(TScriptTwins& twins, const QString& path, const QString& reason) {
  twins.Failed.append(path);
  if (twins.Error.isEmpty()) twins.Error = CannotOpen(path, reason);
}

// Appends `text` as a JSON string literal to `out` (see JsonStringLiteral).
// The literal is written straight into the array, made large enough for the
// longest escapes first: a twin of a large file is written in one pass.
void AppendJsonStringLiteral(QByteArray& out, const QString& text) {
  const qsizetype start = out.size();
  out.resize(start + 6 * text.size() + 2);  // "\uXXXX" is the longest form of a unit
  char* p = out.data() + start;
  *p++ = '"';
  for (const QChar c : text) {
    const char16_t u = c.unicode();
    char escaped = 0;
    switch (u) {
      case '"': escaped = '"'; break;
      case '\\': escaped = '\\'; break;
      case '\n': escaped = 'n'; break;
      case '\r': escaped = 'r'; break;
      case '\t': escaped = 't'; break;
      case '\b': escaped = 'b'; break;
      case '\f': escaped = 'f'; break;
      default: break;
    }
    if (escaped) {
      *p++ = '\\';
      *p++ = escaped;
    } else if (u < 0x20 || u == '<' || u >= 0x7F) {
      // "<" never reaches the script as itself ("</script>", "<!--"); neither
      // does anything beyond ASCII, so the twin reads the same in any encoding.
      *p++ = '\\';
      *p++ = 'u';
      for (int shift = 12; shift >= 0; shift -= 4) *p++ = kHex[(u >> shift) & 0xF];
    } else {
      *p++ = static_cast<char>(u);
    }
  }
  *p++ = '"';
  out.resize(p - out.constData());
}

}  // namespace

QByteArray JsonStringLiteral(const QString& text) {
  QByteArray out;
  AppendJsonStringLiteral(out, text);
  return out;
}

QString TwinFileText(const QByteArray& bytes) {
  const QByteArray body = bytes.startsWith("\xEF\xBB\xBF") ? bytes.mid(3) : bytes;
  // Exactly one mark goes, as the request drops it; a second one is text.
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
  return utf8(body);
}

QByteArray ScriptTwinText(const QString& name, const QByteArray& bytes) {
  const QString text = TwinFileText(bytes);
  QByteArray out;
  out.reserve(6 * (name.size() + text.size()) + 32);
  out += "OlvantaTwin(";
  AppendJsonStringLiteral(out, name);
  out += ',';
  AppendJsonStringLiteral(out, text);
  out += ");\n";
  return out;
}

QString PlayerFileName(const QString& name) {
  // The player drops blanks and controls at both ends, and reads web
  // addresses, queries and fragments as no file of the folder.
  qsizetype from = 0, to = name.size();
  while (from < to && name.at(from).unicode() <= 0x20) ++from;
  while (to > from && name.at(to - 1).unicode() <= 0x20) --to;
  const QString trimmed = name.mid(from, to - from);
  static const QRegularExpression scheme(QStringLiteral("^[a-zA-Z][a-zA-Z0-9+.-]*:"));
  if (trimmed.isEmpty() || trimmed.contains(QLatin1Char('?')) || trimmed.contains(QLatin1Char('#')) ||
      scheme.match(trimmed).hasMatch())
    return QString();
  QStringList parts;
  for (const QString& part : trimmed.split(QLatin1Char('/'))) {
    QString decoded;
    if (part.isEmpty() || !DecodeUriComponent(part, decoded) || decoded.contains(QLatin1Char('/')))
      return QString();
    parts.append(decoded);
  }
  const QString file = parts.join(QLatin1Char('/'));
  return IsSafeRelativePath(file) ? file : QString();
}

QStringList PlayerReadFiles(const QString& mapFolder, const QString& datasource) {
  QStringList names;
  const auto add = [&](const QString& name) {
    const QString file = PlayerFileName(name);
    if (!file.isEmpty() && !names.contains(file) && !ConfinedFile(mapFolder, file).isEmpty()) names.append(file);
  };
  const QString document = PlayerFileName(datasource);
  add(datasource);
  add(QStringLiteral("map.xml"));
  if (!names.contains(document)) return names;
  TXmlDocument doc;
  if (!doc.Load(ConfinedFile(mapFolder, document))) return names;
  const pugi::xml_node root = doc.Root();
  const pugi::xml_node module = root.child("module");
  if (!XmlAttr(module, "src").isEmpty()) add(XmlAttr(module, "src"));
  const QString map = XmlAttr(root, "src").isEmpty() ? QStringLiteral("map.swf") : XmlAttr(root, "src");
  // A picture map is shown as a picture, which a page from the disk may load.
  if (map.endsWith(QLatin1String(".swf"), Qt::CaseInsensitive)) add(map);
  return names;
}

TScriptTwins WriteScriptTwins(const QString& mapFolder, const QString& datasource) {
  TScriptTwins twins;
  for (const QString& name : PlayerReadFiles(mapFolder, datasource)) {
    const QString file = ConfinedFile(mapFolder, name);
    const QString twin = ConfinedFile(mapFolder, name + QStringLiteral(".js"));
    if (file.isEmpty() || twin.isEmpty()) continue;
    if (!QFileInfo(file).isFile()) {
      if (QFileInfo(twin).isFile() && !QFile::remove(twin)) Fail(twins, twin, QStringLiteral("It cannot be removed."));
      continue;
    }
    QFile source(file);
    if (!source.open(QIODevice::ReadOnly)) {
      Fail(twins, twin, source.errorString());
      continue;
    }
    const QByteArray text = ScriptTwinText(name, source.readAll());
    if (source.error() != QFileDevice::NoError) {
      Fail(twins, twin, source.errorString());
      continue;
    }
    QString reason;
    if (SameBytes(twin, text) || WriteFileAtomically(twin, text, &reason))
      twins.Written.append(twin);
    else
      Fail(twins, twin, reason);
  }
  return twins;
}

TScriptTwins WritePageTwins(const QString& pagePath, const QString& projectId) {
  return WriteScriptTwins(QFileInfo(pagePath).absolutePath() + QStringLiteral("/olvanta/"),
                          PageDataSource(projectId));
}
