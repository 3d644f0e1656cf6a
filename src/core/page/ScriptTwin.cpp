#include "core/page/ScriptTwin.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <array>
#include <cerrno>
#include <cstring>
#include <map>

#include "core/base/AtomicFile.h"
#include "core/base/OpenFolder.h"
#include "core/base/SafePath.h"
#include "core/base/TemplatePaths.h"
#include "core/base/uLibrary.h"
#include "core/localization/Trans.h"
#include "core/page/PageWriter.h"
#include "core/page/PlayerFiles.h"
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

// One step of the Encoding Standard's UTF-8 decoder, as browsers decode:
// the code point of what starts at data[i], and the index after it. A byte
// that starts no sequence, and each longest start of a sequence that breaks
// off, give one U+FFFD, and the byte that broke it off starts anew; the
// bounds of the second byte refuse overlong forms, surrogates and code
// points beyond U+10FFFF; a sequence that the end cuts off gives one U+FFFD.
// `broken` is set when the U+FFFD stands for bytes that were no UTF-8.
inline qsizetype NextCodePoint(const uchar* data, qsizetype size, qsizetype i, char32_t& code, bool& broken) {
  const uchar lead = data[i++];
  if (lead < 0x80) {
    code = lead;
    return i;
  }
  int needed = 0;
  uchar lower = 0x80, upper = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    needed = 1;
    code = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    if (lead == 0xE0) lower = 0xA0;
    if (lead == 0xED) upper = 0x9F;
    needed = 2;
    code = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    if (lead == 0xF0) lower = 0x90;
    if (lead == 0xF4) upper = 0x8F;
    needed = 3;
    code = lead & 0x07;
  } else {
    code = 0xFFFD;
    broken = true;
    return i;
  }
  int seen = 0;
  while (seen < needed && i < size && data[i] >= lower && data[i] <= upper) {
    code = (code << 6) | (data[i++] & 0x3F);
    lower = 0x80;
    upper = 0xBF;
    ++seen;
  }
  if (seen < needed) {
    code = 0xFFFD;
    broken = true;
  }
  return i;
}

// Calls `unit` with each UTF-16 unit of the text the decoder gives for the
// bytes (never more units than bytes).
template <typename F>
void DecodeUtf8Units(const uchar* data, qsizetype size, F unit, bool& broken) {
  for (qsizetype i = 0; i < size;) {
    char32_t code = 0;
    i = NextCodePoint(data, size, i, code, broken);
    if (code >= 0x10000) {
      unit(char16_t(0xD800 + ((code - 0x10000) >> 10)));
      unit(char16_t(0xDC00 + ((code - 0x10000) & 0x3FF)));
    } else {
      unit(char16_t(code));
    }
  }
}

// The text of the bytes as the decoder gives it; `broken`, when given, tells
// whether any U+FFFD stands for bytes that were no UTF-8.
QString DecodeUtf8(const uchar* data, qsizetype size, bool* broken = nullptr) {
  QString text(size, Qt::Uninitialized);  // never more units than bytes
  char16_t* out = reinterpret_cast<char16_t*>(text.data());
  const char16_t* const start = out;
  bool any = false;
  DecodeUtf8Units(data, size, [&out](char16_t u) { *out++ = u; }, any);
  if (broken) *broken = any;
  text.resize(out - start);
  return text;
}

// The Encoding Standard's UTF-16 decoder: a surrogate without its partner
// gives one U+FFFD (a lead surrogate followed by another unit lets that unit
// start anew), and so does what the end cuts off: an odd last byte, a lead
// surrogate at the end, or both together.
QString DecodeUtf16(const uchar* data, qsizetype size, bool littleEndian) {
  const qsizetype units = size / 2;
  const auto unit = [&](qsizetype k) -> char16_t {
    const uchar a = data[2 * k], b = data[2 * k + 1];
    return littleEndian ? char16_t(a | (b << 8)) : char16_t((a << 8) | b);
  };
  QString text(units + 1, Qt::Uninitialized);
  char16_t* out = reinterpret_cast<char16_t*>(text.data());
  const char16_t* const start = out;
  bool endBroken = false;
  for (qsizetype k = 0; k < units; ++k) {
    const char16_t u = unit(k);
    if (u >= 0xD800 && u <= 0xDBFF) {
      if (k + 1 < units && unit(k + 1) >= 0xDC00 && unit(k + 1) <= 0xDFFF) {
        *out++ = u;
        *out++ = unit(++k);
      } else {
        *out++ = 0xFFFD;
        endBroken = k + 1 == units;
      }
    } else if (u >= 0xDC00 && u <= 0xDFFF) {
      *out++ = 0xFFFD;
    } else {
      *out++ = u;
    }
  }
  if (size % 2 && !endBroken) *out++ = 0xFFFD;
  text.resize(out - start);
  return text;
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
  bool broken = false;
  out = DecodeUtf8(reinterpret_cast<const uchar*>(bytes.constData()), bytes.size(), &broken);
  return !broken;
}

QString CannotOpen(const QString& path, const QString& reason) {
  return FormatText(QStringLiteral("Cannot open file \"%s\". %s"), {path, reason});
}

// Whether `path` is a file of its own (no link) that holds `bytes` and
// carries no permission that a written file never carries
// (kWrittenFileModeBits): a stranger's twin at 6777 or 0777 is not current
// whatever it holds, and is written anew, which gives it the permissions of
// a replaced file.
bool SameBytes(const QString& path, const QByteArray& bytes) {
  struct stat st {};
  if (::lstat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISREG(st.st_mode) ||
      (st.st_mode & 07777 & ~kWrittenFileModeBits) != 0 || st.st_size != bytes.size())
    return false;
  QFile file(path);
  return file.open(QIODevice::ReadOnly) && file.readAll() == bytes;
}

// Where the twin of the file `name` of `mapFolder` goes: beside the file, in
// a folder that lies inside the map folder; empty when it would not. The
// twin's own name is not resolved: a link standing there is replaced by the
// twin, never written through, and never left for the player to load.
QString TwinPath(const QString& mapFolder, const QString& name) {
  const QString path = ConfinedPath(AddTrailingBackslash(mapFolder), name + QStringLiteral(".js"));
  if (path.isEmpty() || !IsInsideFolder(QFileInfo(path).path(), mapFolder, true)) return QString();
  return path;
}

void Fail(TScriptTwins& twins, const QString& path, const QString& reason) {
  twins.Failed.append(path);
  twins.Reasons.append(reason);
  if (twins.Error.isEmpty()) twins.Error = CannotOpen(path, reason);
}

// The ASCII characters a JSON string literal of ours holds as themselves:
// the printable ones but the quote, the backslash and "<".
constexpr auto kPlainInLiteral = [] {
  std::array<bool, 128> plain{};
  for (int c = 0x20; c < 0x7F; ++c) plain[c] = c != '"' && c != '\\' && c != '<';
  return plain;
}();

// Writes the UTF-16 unit `u` at `p` as it stands in a JSON string literal
// (see JsonStringLiteral); returns the end of what it wrote, at most six
// characters.
constexpr char* PutLiteralUnit(char* p, char16_t u) {
  if (u < 0x80 && kPlainInLiteral[u]) {
    *p++ = static_cast<char>(u);
    return p;
  }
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
    return p;
  }
  // "<" never reaches the script as itself ("</script>", "<!--"); neither
  // does a control or anything beyond ASCII, so the twin reads the same in
  // any encoding.
  *p++ = '\\';
  *p++ = 'u';
  for (int shift = 12; shift >= 0; shift -= 4) *p++ = kHex[(u >> shift) & 0xF];
  return p;
}

// Each ASCII character as it stands in such a literal.
struct TAsciiInLiteral {
  char text[6];
  int size;
};
constexpr auto kAsciiInLiteral = [] {
  std::array<TAsciiInLiteral, 128> table{};
  for (int c = 0; c < 128; ++c) {
    char* end = PutLiteralUnit(table[c].text, char16_t(c));
    table[c].size = int(end - table[c].text);
  }
  return table;
}();

// Appends `text` as a JSON string literal to `out` (see JsonStringLiteral).
// The literal is written straight into the array, made large enough for the
// longest escapes first: a twin of a large file is written in one pass.
void AppendJsonStringLiteral(QByteArray& out, const QString& text) {
  const qsizetype start = out.size();
  out.resize(start + 6 * text.size() + 2);  // "\uXXXX" is the longest form of a unit
  char* p = out.data() + start;
  *p++ = '"';
  for (const QChar c : text) p = PutLiteralUnit(p, c.unicode());
  *p++ = '"';
  out.resize(p - out.constData());
}

// Appends the text of the UTF-8 bytes `data`, decoded as TwinFileText
// decodes them, to `out` as a JSON string literal: one pass from the bytes
// to the literal, without the text in between. A byte gives at most one
// unit, so at most six characters.
void AppendUtf8AsJsonStringLiteral(QByteArray& out, const uchar* data, qsizetype size) {
  const qsizetype start = out.size();
  out.resize(start + 6 * size + 2);
  char* p = out.data() + start;
  *p++ = '"';
  bool broken = false;
  for (qsizetype i = 0; i < size;) {
    // A run of characters that stand as themselves, most of a document,
    // copied at once.
    qsizetype plain = i;
    while (plain < size && data[plain] < 0x80 && kPlainInLiteral[data[plain]]) ++plain;
    if (plain > i) {
      std::memcpy(p, data + i, size_t(plain - i));
      p += plain - i;
      i = plain;
      continue;
    }
    // Other ASCII from a table: six characters written (there is room for
    // them), as many kept as the character's form has.
    if (data[i] < 0x80) {
      const TAsciiInLiteral& ascii = kAsciiInLiteral[data[i++]];
      std::memcpy(p, ascii.text, sizeof ascii.text);
      p += ascii.size;
      continue;
    }
    char32_t code = 0;
    i = NextCodePoint(data, size, i, code, broken);
    if (code >= 0x10000) {
      p = PutLiteralUnit(p, char16_t(0xD800 + ((code - 0x10000) >> 10)));
      p = PutLiteralUnit(p, char16_t(0xDC00 + ((code - 0x10000) & 0x3FF)));
    } else {
      p = PutLiteralUnit(p, char16_t(code));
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
  const auto* data = reinterpret_cast<const uchar*>(bytes.constData());
  const qsizetype size = bytes.size();
  // The request sniffs a byte-order mark first: a UTF-16 mark overrides the
  // UTF-8 it was told. Exactly one mark goes; a second one is text.
  if (size >= 3 && data[0] == 0xEF && data[1] == 0xBB && data[2] == 0xBF) return DecodeUtf8(data + 3, size - 3);
  if (size >= 2 && data[0] == 0xFE && data[1] == 0xFF) return DecodeUtf16(data + 2, size - 2, false);
  if (size >= 2 && data[0] == 0xFF && data[1] == 0xFE) return DecodeUtf16(data + 2, size - 2, true);
  return DecodeUtf8(data, size);
}

QByteArray ScriptTwinText(const QString& name, const QByteArray& bytes) {
  const auto* data = reinterpret_cast<const uchar*>(bytes.constData());
  const qsizetype size = bytes.size();
  QByteArray out;
  out.reserve(6 * (name.size() + size) + 32);
  out += "OlvantaTwin(";
  AppendJsonStringLiteral(out, name);
  out += ',';
  // A file of UTF-16 (after its mark) goes through its text; UTF-8, what
  // the files hold, straight from the bytes, as TwinFileText decodes them.
  const bool utf16 = size >= 2 && ((data[0] == 0xFE && data[1] == 0xFF) || (data[0] == 0xFF && data[1] == 0xFE));
  if (utf16) {
    AppendJsonStringLiteral(out, TwinFileText(bytes));
  } else {
    const qsizetype mark = size >= 3 && data[0] == 0xEF && data[1] == 0xBB && data[2] == 0xBF ? 3 : 0;
    AppendUtf8AsJsonStringLiteral(out, data + mark, size - mark);
  }
  out += ");\n";
  return out;
}

QString PlayerFileName(const QString& name) {
  // The player drops tabs and line breaks wherever they stand and blanks and
  // controls at both ends; it reads web addresses, names with "\" and names
  // that start with "/" as no file of its folder. A "?" or "#" is part of a
  // file's name there, never a query or a fragment.
  QString cleaned = name;
  cleaned.remove(QLatin1Char('\t')).remove(QLatin1Char('\n')).remove(QLatin1Char('\r'));
  qsizetype from = 0, to = cleaned.size();
  while (from < to && cleaned.at(from).unicode() <= 0x20) ++from;
  while (to > from && cleaned.at(to - 1).unicode() <= 0x20) --to;
  const QString trimmed = cleaned.mid(from, to - from);
  static const QRegularExpression scheme(QStringLiteral("^[a-zA-Z][a-zA-Z0-9+.-]*:"));
  if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char('/')) || trimmed.contains(QLatin1Char('\\')) ||
      scheme.match(trimmed).hasMatch())
    return QString();
  QStringList parts;
  for (const QString& part : trimmed.split(QLatin1Char('/'))) {
    QString decoded;
    if (part.isEmpty() || !DecodeUriComponent(part, decoded) || decoded == QLatin1String(".") ||
        decoded == QLatin1String("..") || decoded.contains(QLatin1Char('/')) || decoded.contains(QLatin1Char('\\')) ||
        decoded.contains(QChar(0)))
      return QString();
    parts.append(decoded);
  }
  // Names no file of ours can have (":" and controls, which no archive may
  // bring either) stay unread.
  const QString file = parts.join(QLatin1Char('/'));
  return IsSafeRelativePath(file) ? file : QString();
}

namespace {

// Appends to `names` (with `add`) every name a reader of the document `root`
// could take: the `src` of every module element of the root and every `src`
// of the root, should a document name one twice (a reader then takes one of
// them, another reader perhaps the other).
template <typename F>
void AddNamedFiles(const pugi::xml_node root, F add) {
  for (const pugi::xml_node module : root.children("module"))
    for (const pugi::xml_attribute src : module.attributes())
      if (std::strcmp(src.name(), "src") == 0 && *src.value()) add(QString::fromUtf8(src.value()));
  QStringList maps;
  for (const pugi::xml_attribute src : root.attributes())
    if (std::strcmp(src.name(), "src") == 0) maps << QString::fromUtf8(src.value());
  if (maps.isEmpty() || maps.contains(QString())) maps << QStringLiteral("map.swf");
  // A picture map is shown as a picture, which a page from the disk may load.
  for (const QString& map : std::as_const(maps))
    if (!map.isEmpty() && map.endsWith(QLatin1String(".swf"), Qt::CaseInsensitive)) add(map);
}

// Adds the file the player reads for `name` to `names` once, when it lies in `mapFolder`.
void AddReadFile(QStringList& names, const QString& mapFolder, const QString& name) {
  const QString file = PlayerFileName(name);
  if (!file.isEmpty() && !names.contains(file) && !ConfinedFile(mapFolder, file).isEmpty()) names.append(file);
}

}  // namespace

QStringList PlayerReadFiles(const QString& mapFolder, const QString& datasource) {
  QStringList names;
  const auto add = [&](const QString& name) { AddReadFile(names, mapFolder, name); };
  const QString document = PlayerFileName(datasource);
  add(datasource);
  add(QStringLiteral("map.xml"));
  if (!names.contains(document)) return names;
  TXmlDocument doc;
  if (!doc.Load(ConfinedFile(mapFolder, document))) return names;
  AddNamedFiles(doc.Root(), add);
  return names;
}

QStringList DocumentNamedFiles(const QString& datasource, const TXmlDocument& doc) {
  const QString document = PlayerFileName(datasource);
  QStringList names{document};
  const auto add = [&](const QString& name) {
    const QString file = PlayerFileName(name);
    if (!file.isEmpty() && !names.contains(file)) names.append(file);
  };
  add(QStringLiteral("map.xml"));
  AddNamedFiles(doc.Root(), add);
  names.removeFirst();
  return names;
}

TScriptTwins WriteScriptTwins(const QString& mapFolder, const QString& datasource, TTwinFolder whose) {
  return WriteTwinsOf(mapFolder, PlayerReadFiles(mapFolder, datasource), whose);
}

bool IsPlayerFileName(const QString& twin) {
  for (const QString& player : MapPlayerFiles())
    if (twin.compare(player, Qt::CaseInsensitive) == 0) return true;
  return false;
}

QString TwinToRemove(const QString& mapFolder, const QString& name, TTwinFolder whose) {
  const QString twin = TwinPath(mapFolder, name);
  if (twin.isEmpty() || IsPlayerFileName(name + QStringLiteral(".js"))) return QString();
  const QFileInfo old(twin);
  if (old.isSymLink()) return twin;  // the link goes, not what it leads to
  if (!old.isFile()) return QString();
  // In a folder of the user's, a file only when it says it is the twin of `name`.
  if (whose == TTwinFolder::User && !IsScriptTwin(mapFolder, twin)) return QString();
  return twin;
}

bool RemoveTwinOf(const QString& mapFolder, const QString& name, TTwinFolder whose, QString* why) {
  const QString twin = TwinToRemove(mapFolder, name, whose);
  if (twin.isEmpty()) return true;
  if (::unlink(QFile::encodeName(twin).constData()) == 0 || errno == ENOENT) return true;
  if (why) *why = FormatText(LocalText(TMsg::TwinNotRemoved), {qt_error_string(errno)});
  return false;
}

namespace {

// A file a twin is made of, as it was read.
struct TTwinnedFile {
  enum TState { Read, Missing, TooLarge, Failed };
  TState State = Read;
  QByteArray Bytes;  // Read
  QString Why;       // Failed, in the system's words
};

// Reads the open file `fd`, which it closes: no more than one byte beyond
// what a twin is made of, whatever the file claims to hold.
TTwinnedFile ReadTwinnedFile(int fd) {
  TTwinnedFile file;
  struct stat st {};
  if (::fstat(fd, &st) == 0 && st.st_size > kLargestTwinnedFile) {
    ::close(fd);
    file.State = TTwinnedFile::TooLarge;
    return file;
  }
  // Room for what the file holds, grown as it turns out to hold more.
  qsizetype room = qsizetype(std::min<qint64>(std::max<qint64>(st.st_size, 4096) + 1, kLargestTwinnedFile + 1));
  QByteArray bytes(room, Qt::Uninitialized);
  qsizetype size = 0;
  for (;;) {
    if (size == room) {
      if (room > kLargestTwinnedFile) break;
      room = qsizetype(std::min<qint64>(qint64(room) * 2, kLargestTwinnedFile + 1));
      bytes.resize(room);
    }
    const ssize_t n = ::read(fd, bytes.data() + size, std::size_t(room - size));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      file.State = TTwinnedFile::Failed;
      file.Why = qt_error_string(errno);
      ::close(fd);
      return file;
    }
    if (n == 0) break;
    size += n;
  }
  ::close(fd);
  if (size > kLargestTwinnedFile) {
    file.State = TTwinnedFile::TooLarge;
    return file;
  }
  bytes.resize(size);
  file.Bytes = bytes;
  return file;
}

// The one way of WriteTwinsOf and WriteTwinsIn, over `place`, which reaches
// the map folder by paths or through its open folders: for a name, the
// twin's path (Twin, empty when it has none), the file read (Read), whether
// the twin holds `text` already (Same), the twin written (Write, the reason
// it could not be) and removed (Remove).
template <typename TPlace>
TScriptTwins WriteTwinsWith(TPlace& place, const QStringList& names) {
  TScriptTwins twins;
  for (const QString& name : names) {
    const QString twin = place.Twin(name);
    if (twin.isEmpty()) continue;
    // The player's own files are no twin's to take.
    if (IsPlayerFileName(name + QStringLiteral(".js"))) {
      twins.Taken.append(name);
      continue;
    }
    const TTwinnedFile file = place.Read(name);
    if (file.State == TTwinnedFile::Missing || file.State == TTwinnedFile::TooLarge) {
      // No file of the folder, or one larger than a twin is made of: no
      // twin, and none of older bytes.
      if (file.State == TTwinnedFile::TooLarge) twins.TooLarge.append(name);
      if (QString why; !place.Remove(name, &why)) Fail(twins, twin, why);
      continue;
    }
    QString reason = file.Why;
    if (reason.isEmpty()) {
      const QByteArray text = ScriptTwinText(name, file.Bytes);
      if (!place.Same(name, text)) reason = place.Write(name, text);
    }
    if (reason.isEmpty()) {
      twins.Written.append(twin);
      continue;
    }
    // A twin that cannot be written leaves no older one that would tell
    // another story than its file: the page from the disk then says the
    // file is missing.
    place.Remove(name, nullptr);
    Fail(twins, twin, reason);
  }
  return twins;
}

// The map folder reached by paths: a name is confined to it, links
// followed as far as they stay inside it.
class TTwinsByPath {
 public:
  TTwinsByPath(const QString& mapFolder, TTwinFolder whose) : mapFolder_(mapFolder), whose_(whose) {}
  QString Twin(const QString& name) const { return TwinPath(mapFolder_, name); }
  TTwinnedFile Read(const QString& name) const {
    TTwinnedFile read;
    const QString file = ConfinedFile(mapFolder_, name);
    if (file.isEmpty() || !QFileInfo(file).isFile()) {
      read.State = TTwinnedFile::Missing;
      return read;
    }
    QFile source(file);
    if (!source.open(QIODevice::ReadOnly)) {
      read.State = TTwinnedFile::Failed;
      read.Why = source.errorString();
      return read;
    }
    // Read no more than a twin is made of, whatever the file claims to hold.
    const QByteArray bytes = source.size() > kLargestTwinnedFile ? QByteArray() : source.read(kLargestTwinnedFile + 1);
    if (source.error() != QFileDevice::NoError) {
      read.State = TTwinnedFile::Failed;
      read.Why = source.errorString();
    } else if (source.size() > kLargestTwinnedFile || bytes.size() > kLargestTwinnedFile) {
      read.State = TTwinnedFile::TooLarge;
    } else {
      read.Bytes = bytes;
    }
    return read;
  }
  bool Same(const QString& name, const QByteArray& text) const { return SameBytes(Twin(name), text); }
  QString Write(const QString& name, const QByteArray& text) const {
    const QString twin = Twin(name);
    // What stands in the way is named in the system's words.
    QString reason = WhyNoFileCanTake(twin);
    if (reason.isEmpty() && !WriteFileAtomically(twin, text, TLinkAtName::Replace, &reason) && reason.isEmpty())
      reason = qt_error_string(EIO);
    return reason;
  }
  bool Remove(const QString& name, QString* why) const { return RemoveTwinOf(mapFolder_, name, whose_, why); }

 private:
  QString mapFolder_;
  TTwinFolder whose_;
};

}  // namespace

TScriptTwins WriteTwinsOf(const QString& mapFolder, const QStringList& names, TTwinFolder whose) {
  TTwinsByPath place(mapFolder, whose);
  return WriteTwinsWith(place, names);
}

bool IsScriptTwin(const QString& mapFolder, const QString& path) {
  if (!path.endsWith(QLatin1String(".js"))) return false;
  const QString relative = QDir(mapFolder).relativeFilePath(path);
  const QString name = relative.chopped(3);
  if (name.isEmpty() || !IsSafeRelativePath(name)) return false;
  const QByteArray head = "OlvantaTwin(" + JsonStringLiteral(name) + ',';
  QFile file(path);
  return file.open(QIODevice::ReadOnly) && file.read(head.size()) == head;
}

TScriptTwins WritePageTwins(const QString& pagePath, const QString& projectId, TTwinFolder whose) {
  return WriteScriptTwins(QFileInfo(pagePath).absolutePath() + QStringLiteral("/olvanta/"),
                          PageDataSource(projectId), whose);
}

namespace {

// The folder part of `name` ("modules" of "modules/standard.swf", "" of "map.xml").
QString FolderPart(const QString& name) {
  const qsizetype slash = name.lastIndexOf(QLatin1Char('/'));
  return slash < 0 ? QString() : name.left(slash);
}

// The file's own name of `name`, as its folder holds it.
QByteArray FilePart(const QString& name) { return QFile::encodeName(name.mid(name.lastIndexOf(QLatin1Char('/')) + 1)); }

// Whether the file `twin` of the open folder `folder` begins as the twin of
// `name` begins (see IsScriptTwin).
bool IsTwinIn(const TOpenFolder& folder, const QByteArray& twin, const QString& name) {
  const QByteArray head = "OlvantaTwin(" + JsonStringLiteral(name) + ',';
  const int fd = folder.OpenFile(twin);
  if (fd < 0) return false;
  QByteArray read(head.size(), Qt::Uninitialized);
  qsizetype size = 0;
  while (size < read.size()) {
    const ssize_t n = ::read(fd, read.data() + size, std::size_t(read.size() - size));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    size += n;
  }
  ::close(fd);
  return size == head.size() && read == head;
}

// The name in the open folder `folder` of the twin of `name` that goes (see
// TwinToRemove); empty when none goes.
QByteArray TwinToRemoveAt(const TOpenFolder& folder, const QString& name, TTwinFolder whose) {
  if (!IsSafeRelativePath(name) || IsPlayerFileName(name + QStringLiteral(".js"))) return QByteArray();
  const QByteArray twin = FilePart(name) + ".js";
  struct stat st {};
  if (!folder.Look(twin, st)) return QByteArray();
  if (S_ISLNK(st.st_mode)) return twin;  // the link goes, not what it leads to
  if (!S_ISREG(st.st_mode)) return QByteArray();
  if (whose == TTwinFolder::User && !IsTwinIn(folder, twin, name)) return QByteArray();
  return twin;
}

// Removes the twin of `name` from the open folder `folder` (see RemoveTwinOf).
bool RemoveTwinAt(const TOpenFolder& folder, const QString& name, TTwinFolder whose, QString* why) {
  const QByteArray twin = TwinToRemoveAt(folder, name, whose);
  if (twin.isEmpty() || folder.Remove(twin)) return true;
  if (why) *why = FormatText(LocalText(TMsg::TwinNotRemoved), {qt_error_string(errno)});
  return false;
}

// The map folder reached through its open folders, each opened once.
class TTwinsInFolder {
 public:
  TTwinsInFolder(const TOpenMapFolder& map, TTwinFolder whose) : map_(map), whose_(whose) {}
  QString Twin(const QString& name) const {
    return IsSafeRelativePath(name) ? map_.Path + name + QStringLiteral(".js") : QString();
  }
  TTwinnedFile Read(const QString& name) {
    TTwinnedFile read;
    const TOpenFolder& folder = FolderOf(name);
    QString why;
    bool missing = !folder.IsOpen();
    int fd = -1;
    if (!missing && map_.OpenFile) {
      fd = map_.OpenFile(folder, name, why, missing);
    } else if (!missing) {
      fd = folder.OpenFile(FilePart(name));
      // A link, a folder, a special file: no file of the folder's own.
      missing = fd < 0 && (errno == ENOENT || errno == ELOOP || errno == EISDIR || errno == EINVAL);
      if (fd < 0) why = qt_error_string(errno);
    }
    if (fd >= 0) return ReadTwinnedFile(fd);
    read.State = missing ? TTwinnedFile::Missing : TTwinnedFile::Failed;
    read.Why = missing ? QString() : why.isEmpty() ? qt_error_string(EIO) : why;
    return read;
  }
  bool Same(const QString& name, const QByteArray& text) {
    const TOpenFolder& folder = FolderOf(name);
    const QByteArray twin = FilePart(name) + ".js";
    struct stat st {};
    if (!folder.Look(twin, st) || !S_ISREG(st.st_mode) || (st.st_mode & 07777 & ~kWrittenFileModeBits) != 0 ||
        st.st_size != text.size())
      return false;
    const int fd = folder.OpenFile(twin);
    if (fd < 0) return false;
    const TTwinnedFile held = ReadTwinnedFile(fd);
    return held.State == TTwinnedFile::Read && held.Bytes == text;
  }
  QString Write(const QString& name, const QByteArray& text) {
    const TOpenFolder& folder = FolderOf(name);
    const QByteArray twin = FilePart(name) + ".js";
    QString reason = folder.WhyNoFileCanTake(twin);
    if (reason.isEmpty() &&
        !WriteFileAtomically(folder.Fd(), QFile::decodeName(twin), Twin(name), text, &reason) && reason.isEmpty())
      reason = qt_error_string(EIO);
    return reason;
  }
  bool Remove(const QString& name, QString* why) { return RemoveTwinAt(FolderOf(name), name, whose_, why); }

 private:
  // The open folder of the file `name`, opened once.
  const TOpenFolder& FolderOf(const QString& name) {
    const QString folder = FolderPart(name);
    auto found = folders_.find(folder);
    if (found == folders_.end()) found = folders_.emplace(folder, map_.Folder(folder)).first;
    return found->second;
  }
  const TOpenMapFolder& map_;
  TTwinFolder whose_;
  std::map<QString, TOpenFolder> folders_;
};

}  // namespace

TScriptTwins WriteTwinsIn(const TOpenMapFolder& map, const QStringList& names, TTwinFolder whose) {
  TTwinsInFolder place(map, whose);
  return WriteTwinsWith(place, names);
}

QString TwinToRemoveIn(const TOpenMapFolder& map, const QString& name, TTwinFolder whose) {
  if (!IsSafeRelativePath(name)) return QString();
  const QByteArray twin = TwinToRemoveAt(map.Folder(FolderPart(name)), name, whose);
  return twin.isEmpty() ? QString() : name + QStringLiteral(".js");
}

bool RemoveTwinIn(const TOpenMapFolder& map, const QString& name, TTwinFolder whose, QString* why) {
  return !IsSafeRelativePath(name) || RemoveTwinAt(map.Folder(FolderPart(name)), name, whose, why);
}

QStringList PlayerReadFilesIn(const TOpenMapFolder& map, const QString& datasource) {
  QStringList names;
  const auto add = [&names](const QString& name) {
    const QString file = PlayerFileName(name);
    if (!file.isEmpty() && !names.contains(file)) names.append(file);
  };
  add(datasource);
  add(QStringLiteral("map.xml"));
  const QString document = PlayerFileName(datasource);
  if (!names.contains(document)) return names;
  const int fd = map.Folder(FolderPart(document)).OpenFile(FilePart(document));
  if (fd < 0) return names;
  const TTwinnedFile read = ReadTwinnedFile(fd);
  TXmlDocument doc;
  if (read.State == TTwinnedFile::Read && doc.LoadText(read.Bytes)) AddNamedFiles(doc.Root(), add);
  return names;
}
