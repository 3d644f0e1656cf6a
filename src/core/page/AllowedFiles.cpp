#include "core/page/AllowedFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QStringList>
#include <QXmlStreamReader>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include "core/base/AtomicFile.h"
#include "core/base/FolderOps.h"
#include "core/base/uLibrary.h"
#include "core/page/ScriptTwin.h"
#include "core/xml/XmlDocument.h"
#include "core/xml/XmlWellFormed.h"

namespace {

bool IsAsciiLetter(QChar c) {
  return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
}

bool IsAsciiDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// Whether `text` is `lower` (small ASCII letters) in any ASCII letter case;
// no letter of another script counts as an ASCII one (QString::toLower would
// turn "\u0130" into one).
bool IsAsciiInAnyCase(QStringView text, QLatin1StringView lower) {
  if (text.size() != lower.size()) return false;
  for (qsizetype i = 0; i < text.size(); ++i) {
    char16_t c = text[i].unicode();
    if (c >= 'A' && c <= 'Z') c = char16_t(c + ('a' - 'A'));
    if (c != lower[i].unicode()) return false;
  }
  return true;
}

// Whether `part`, a part of a name after its first dot that is not its
// suffix ("2024" in "photo.2024.png"), is one that no web server acts on.
// Apache acts on every suffix of a name, not only the last, for its
// handlers, filters and types ("a.var.gif" is served through its type-map
// handler, "a.php.png" may run where PHP is added by suffix), and servers
// of other systems fold letters of other scripts into ASCII ones
// (full-width "\uFF50\uFF48\uFF50" for "php"). No list of such suffixes
// is ever complete, so only parts that cannot be one are taken: digits
// ("05", and none at all in "a..png"), one ASCII letter and digits ("v2"),
// and a part that holds a space ("St. Louis", "No. 5 map"), which no
// server's list of suffixes has.
bool IsInertPart(QStringView part) {
  if (part.contains(QLatin1Char(' '))) return true;
  const qsizetype digitsFrom = part.size() > 1 && IsAsciiLetter(part[0]) ? 1 : 0;
  for (qsizetype i = digitsFrom; i < part.size(); ++i)
    if (!IsAsciiDigit(part[i])) return false;
  return true;
}

// Whether every "."-separated part of `parts` is inert (an empty text is one
// empty part).
bool AreInertParts(QStringView parts) {
  for (;;) {
    const qsizetype dot = parts.indexOf(QLatin1Char('.'));
    if (!IsInertPart(dot < 0 ? parts : parts.left(dot))) return false;
    if (dot < 0) return true;
    parts = parts.mid(dot + 1);
  }
}

// Whether `suffix`, in any ASCII letter case, is one of `kind`.
bool HasSuffix(TMapFileKind kind, QStringView suffix) {
  const auto is = [suffix](const char* text) { return IsAsciiInAnyCase(suffix, QLatin1StringView(text)); };
  switch (kind) {
    case TMapFileKind::Picture:
      return is("gif") || is("jpg") || is("jpeg") || is("png") || is("swf");
    case TMapFileKind::MapMovie:
    case TMapFileKind::Module:
      return is("swf");
    case TMapFileKind::MapXml:
      return is("xml");
  }
  return false;
}

// What every part of a path below a map folder, a file's or a folder's,
// must be: not hidden, no ";" (some servers end a name there), no ":" (a
// stream of the file on Windows) and no control character.
bool IsPlainPathPart(QStringView part) {
  if (part.isEmpty() || part.startsWith(QLatin1Char('.')) || part.contains(QLatin1Char(';')) ||
      part.contains(QLatin1Char(':')))
    return false;
  for (const QChar c : part)
    if (c.unicode() < 0x20 || c.unicode() == 0x7F) return false;
  return true;
}

// The map movie as the player reads it (olvanta-map-load.js,
// olvanta-map-regions.js, olvanta-map.js): the file's bytes as text, as the
// browser decodes a file it is asked for as UTF-8 text (a byte order mark
// of UTF-16 says otherwise), read by the browser's XML parser, the root
// taken when its local name is "svg", and of each child of the root whose
// local name is "path" its attributes by their names as written:
// "data-land", "d" and "fill". Every decision below is the player's.

bool IsAsciiHexDigit(QChar c) {
  return IsAsciiDigit(c) || (c >= QLatin1Char('a') && c <= QLatin1Char('f')) ||
         (c >= QLatin1Char('A') && c <= QLatin1Char('F'));
}

// What JavaScript counts as white space and line ends: what trim() removes
// and "\s" matches. (More than XML's blanks: a no-break space among them.)
bool IsScriptSpace(QChar c) {
  switch (c.unicode()) {
    case 0x09: case 0x0A: case 0x0B: case 0x0C: case 0x0D: case 0x20: case 0xA0: case 0x1680:
    case 0x2028: case 0x2029: case 0x202F: case 0x205F: case 0x3000: case 0xFEFF:
      return true;
    default:
      return c.unicode() >= 0x2000 && c.unicode() <= 0x200A;
  }
}

// `text` without JavaScript's white space at either end, as trim() gives it.
QStringView ScriptTrimmed(QStringView text) {
  while (!text.isEmpty() && IsScriptSpace(text.front())) text = text.mid(1);
  while (!text.isEmpty() && IsScriptSpace(text.back())) text.chop(1);
  return text;
}

// The file's bytes as the player gets them (TwinFileText: as the browser
// decodes them, an encoding the file declares counting for nothing), with a
// second byte order mark at the start dropped as the player's reader drops it.
QString MovieText(const QByteArray& bytes) {
  QString text = TwinFileText(bytes);
  if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
  return text;
}

// Whether `d` holds only what the player draws as an outline: the commands
// of an SVG path, numbers and separators.
bool IsPathData(QStringView d) {
  for (const QChar c : d) {
    if (c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QLatin1Char(' ') ||
        c == QLatin1Char('+') || c == QLatin1Char(',') || c == QLatin1Char('-') || c == QLatin1Char('.') ||
        IsAsciiDigit(c))
      continue;
    if (c.unicode() == 0 || c.unicode() >= 0x80 || !std::strchr("MZLHVCSQTAEmzlhvcsqtae", char(c.unicode())))
      return false;
  }
  return true;
}

// A fill of the map movie as the player takes it: "#RRGGBB" in capitals
// ("#RGB" written out), a colour's name of 3 to 20 ASCII letters in small
// letters, after JavaScript's white space at either end; empty for anything
// else, which the player draws in its own grey.
QString MovieColor(QStringView fill) {
  const QStringView f = ScriptTrimmed(fill);
  const auto hex = [&] {
    for (qsizetype i = 1; i < f.size(); ++i)
      if (!IsAsciiHexDigit(f[i])) return false;
    return true;
  };
  if ((f.size() == 4 || f.size() == 7) && f[0] == QLatin1Char('#') && hex()) {
    if (f.size() == 7) return f.toString().toUpper();
    return (QString(f[0]) + f[1] + f[1] + f[2] + f[2] + f[3] + f[3]).toUpper();
  }
  if (f.size() < 3 || f.size() > 20) return {};
  for (const QChar c : f)
    if (!IsAsciiLetter(c)) return {};
  return f.toString().toLower();
}

// Whether `t` is a number as the player reads one of the view box:
// [+-](digits[.digits] | .digits)[e[+-]digits]. (One too large to be finite
// is read as none by both, whichever text stands for it.)
bool IsMovieNumber(QStringView t) {
  qsizetype i = 0;
  const auto digits = [&] {
    const qsizetype from = i;
    while (i < t.size() && IsAsciiDigit(t[i])) ++i;
    return i > from;
  };
  if (i < t.size() && (t[i] == QLatin1Char('+') || t[i] == QLatin1Char('-'))) ++i;
  const bool whole = digits();
  bool fraction = false;
  if (i < t.size() && t[i] == QLatin1Char('.')) {
    ++i;
    fraction = digits();
  }
  if (!whole && !fraction) return false;
  if (i < t.size() && (t[i] == QLatin1Char('e') || t[i] == QLatin1Char('E'))) {
    ++i;
    if (i < t.size() && (t[i] == QLatin1Char('+') || t[i] == QLatin1Char('-'))) ++i;
    if (!digits()) return false;
  }
  return i == t.size();
}

// The view box the copy carries: the player takes the map's width and
// height from the third and fourth parts of the root's view box (trimmed,
// split at runs of white space and commas), so the copy writes those two
// as they stand where the player reads them as numbers, "0" where it does
// not, and no view box when it reads neither.
QString MovieViewBox(QStringView box) {
  const QStringView trimmed = ScriptTrimmed(box);
  QList<QStringView> parts;
  qsizetype from = 0;
  for (qsizetype i = 0; i <= trimmed.size();) {
    if (i == trimmed.size()) {
      parts << trimmed.mid(from, i - from);
      break;
    }
    if (IsScriptSpace(trimmed[i]) || trimmed[i] == QLatin1Char(',')) {
      parts << trimmed.mid(from, i - from);
      while (i < trimmed.size() && (IsScriptSpace(trimmed[i]) || trimmed[i] == QLatin1Char(','))) ++i;
      from = i;
      continue;
    }
    ++i;
  }
  const QStringView width = parts.size() > 2 ? parts[2] : QStringView();
  const QStringView height = parts.size() > 3 ? parts[3] : QStringView();
  const bool hasWidth = IsMovieNumber(width);
  const bool hasHeight = IsMovieNumber(height);
  if (!hasWidth && !hasHeight) return {};
  return QStringLiteral("0 0 %1 %2")
      .arg(hasWidth ? width.toString() : QStringLiteral("0"), hasHeight ? height.toString() : QStringLiteral("0"));
}

// Why the document type of the movie being read keeps the copy from being
// written, or empty. Browsers read internal entities of plain text alike
// (a fill given as "&c;"), and so does QXmlStreamReader; they differ among
// themselves over attribute lists (defaults, and values normalized as
// tokens), entities within entities and parameter entities, and leave
// external ones out.
QString DocumentTypeRefusal(const QXmlStreamReader& reader) {
  const QString text = reader.text().toString();
  if (text.contains(QLatin1String("<!ATTLIST"))) return QStringLiteral("its document type declares attribute lists");
  if (text.contains(QLatin1Char('%'))) return QStringLiteral("its document type holds parameter entities");
  for (const QXmlStreamEntityDeclaration& entity : reader.entityDeclarations()) {
    if (!entity.systemId().isEmpty() || !entity.publicId().isEmpty() || !entity.notationName().isEmpty())
      return QStringLiteral("its document type declares external entities");
    if (entity.value().contains(QLatin1Char('&')) || entity.value().contains(QLatin1Char('%')))
      return QStringLiteral("its document type declares entities within entities");
  }
  return {};
}

// Whether a style sheet holds only rules, at-rules and comments: every
// block has a prelude, every statement outside a block is an at-rule,
// strings and comments end, and blocks close.
bool HasStyleSheetShape(const QByteArray& text) {
  int depth = 0;
  QByteArray prelude;  // what stands at the top level since the last rule
  const qsizetype n = text.size();
  for (qsizetype i = 0; i < n; ++i) {
    const char c = text[i];
    if (c == '/' && i + 1 < n && text[i + 1] == '*') {
      const qsizetype end = text.indexOf("*/", i + 2);
      if (end < 0) return false;
      i = end + 1;
      continue;
    }
    if (c == '\\') {
      if (depth == 0) prelude += c;
      ++i;
      continue;
    }
    if (c == '"' || c == '\'') {
      qsizetype j = i + 1;
      for (; j < n && text[j] != c; ++j) {
        if (text[j] == '\n' || text[j] == '\r' || text[j] == '\f') return false;
        if (text[j] == '\\') ++j;
      }
      if (j >= n) return false;
      if (depth == 0) prelude += 'x';
      i = j;
      continue;
    }
    if (c == '{') {
      if (depth == 0 && prelude.trimmed().isEmpty()) return false;
      ++depth;
      prelude.clear();
    } else if (c == '}') {
      if (depth == 0) return false;
      --depth;
      prelude.clear();
    } else if (c == ';' && depth == 0) {
      if (!prelude.trimmed().startsWith('@')) return false;
      prelude.clear();
    } else if (depth == 0) {
      prelude += c;
    }
  }
  return depth == 0 && prelude.trimmed().isEmpty();
}

// The whole content of the open regular file `file`, read from its start;
// false when it cannot be read or is larger than `limit`.
bool ReadWhole(int file, qint64 limit, QByteArray& bytes) {
  struct stat st;
  if (::fstat(file, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > limit) return false;
  bytes.resize(qsizetype(st.st_size));
  qint64 done = 0;
  while (done < st.st_size) {
    const ssize_t got = ::pread(file, bytes.data() + done, size_t(st.st_size - done), off_t(done));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    done += got;
  }
  // A file that grew while it was read is taken as far as its size said.
  return true;
}

QByteArray ReadHead(int file, qsizetype size) {
  struct stat st;
  if (::fstat(file, &st) != 0 || !S_ISREG(st.st_mode)) return {};
  QByteArray head(size, '\0');
  ssize_t got;
  do {
    got = ::pread(file, head.data(), size_t(size), 0);
  } while (got < 0 && errno == EINTR);
  head.resize(got > 0 ? qsizetype(got) : 0);
  return head;
}

TMapFileCopy Taken(bool allowed) {
  TMapFileCopy copy;
  copy.Allowed = allowed;
  return copy;
}

TMapFileCopy Written(const QByteArray& bytes, const QString& why = {}) {
  TMapFileCopy copy;
  copy.Allowed = !bytes.isNull();
  copy.Rewritten = copy.Allowed;
  copy.Bytes = bytes;
  if (!copy.Allowed) copy.Why = why;
  return copy;
}

}  // namespace

namespace {

// IsMapFileName of a file's own name (no "/").
bool IsMapFileOwnName(TMapFileKind kind, QStringView file) {
  if (!IsPlainPathPart(file)) return false;
  const qsizetype first = file.indexOf(QLatin1Char('.'));
  const qsizetype last = file.lastIndexOf(QLatin1Char('.'));
  if (first < 0 || !HasSuffix(kind, file.mid(last + 1))) return false;
  // The parts between the first dot and the suffix.
  return first == last || AreInertParts(file.mid(first + 1, last - first - 1));
}

bool IsMapFolderOwnName(QStringView name) {
  if (!IsPlainPathPart(name)) return false;
  const qsizetype first = name.indexOf(QLatin1Char('.'));
  return first < 0 || AreInertParts(name.mid(first + 1));
}

}  // namespace

bool IsMapFileName(TMapFileKind kind, const QString& name) {
  return IsMapFileOwnName(kind, QStringView(name).mid(name.lastIndexOf(QLatin1Char('/')) + 1));
}

bool IsMapFolderName(const QString& name) { return IsMapFolderOwnName(name); }

bool IsMapFilePath(TMapFileKind kind, const QString& relative) {
  QStringView rest(relative);
  for (qsizetype slash = rest.indexOf(QLatin1Char('/')); slash >= 0; slash = rest.indexOf(QLatin1Char('/'))) {
    if (!IsMapFolderOwnName(rest.left(slash))) return false;
    rest = rest.mid(slash + 1);
  }
  return IsMapFileOwnName(kind, rest);
}

QString MapFileBaseName(const QString& base) {
  if (base.isEmpty() || IsMapFolderName(base)) return base;
  QString safe = base;
  for (QChar& c : safe)
    if (c == QLatin1Char('.') || c == QLatin1Char(';') || c == QLatin1Char(':') || c.unicode() < 0x20 ||
        c.unicode() == 0x7F)
      c = QLatin1Char('_');
  return safe;
}

bool IsPictureContent(const QByteArray& head) {
  return head.startsWith("GIF87a") || head.startsWith("GIF89a") || head.startsWith("\xFF\xD8\xFF") ||
         head.startsWith("\x89PNG\r\n\x1A\n");
}

QByteArray MapMovieCopy(const QByteArray& movie, QString* why) {
  const auto refused = [&](const QString& reason) {
    if (why) *why = reason;
    return QByteArray();
  };
  const QString text = MovieText(movie);
  QXmlStreamReader reader(text);
  struct TRegion {
    QString Land, Fill, D;
    bool HasLand = false;
  };
  std::vector<TRegion> regions;
  QString viewBox;
  bool externalSubset = false;
  bool rooted = false;
  int depth = 0;
  while (!reader.atEnd()) {
    switch (reader.readNext()) {
      case QXmlStreamReader::DTD: {
        const QString refusal = DocumentTypeRefusal(reader);
        if (!refusal.isEmpty()) return refused(refusal);
        externalSubset = !reader.dtdSystemId().isEmpty() || !reader.dtdPublicId().isEmpty();
        // Each reference to an entity stands for its whole text: a movie of
        // many references to a long one is not expanded past what a movie
        // may hold.
        qsizetype longest = 0;
        for (const QXmlStreamEntityDeclaration& entity : reader.entityDeclarations())
          longest = std::max(longest, entity.value().size());
        if (longest * text.count(QLatin1Char('&')) > kLargestCheckedMapFile)
          return refused(QStringLiteral("its entities stand for more text than a map movie may hold"));
        break;
      }
      case QXmlStreamReader::EntityReference:
        // An entity of an external document type, which browsers do not read.
        return refused(QStringLiteral("it refers to an entity that is not declared in it"));
      case QXmlStreamReader::StartElement: {
        ++depth;
        const QXmlStreamAttributes attributes = reader.attributes();
        // What stays of a reference to an entity of an external document
        // type in a value: browsers refuse the whole movie.
        if (externalSubset)
          for (const QXmlStreamAttribute& a : attributes)
            if (a.value().contains(QLatin1Char('&')))
              return refused(QStringLiteral("it refers to an entity that is not declared in it"));
        if (depth == 1) {
          if (reader.name() != QLatin1String("svg")) return refused(QStringLiteral("it is no SVG"));
          rooted = true;
          viewBox = MovieViewBox(attributes.value(QLatin1String("viewBox")));
        } else if (depth == 2 && reader.name() == QLatin1String("path")) {
          TRegion region;
          region.D = attributes.value(QLatin1String("d")).toString();
          // A path whose outline the player does not draw is not drawn at all.
          if (!IsPathData(region.D)) break;
          region.HasLand = attributes.hasAttribute(QLatin1String("data-land"));
          region.Land = attributes.value(QLatin1String("data-land")).toString();
          region.Fill = MovieColor(attributes.value(QLatin1String("fill")));
          regions.push_back(std::move(region));
        }
        break;
      }
      case QXmlStreamReader::EndElement:
        --depth;
        break;
      default:
        break;
    }
  }
  if (reader.hasError())
    return refused(QStringLiteral("line %1: %2").arg(reader.lineNumber()).arg(reader.errorString()));
  if (!rooted) return refused(QStringLiteral("it is no SVG"));

  TXmlDocument copy;
  pugi::xml_node root = copy.Doc().append_child("svg");
  root.append_attribute("xmlns") = "http://www.w3.org/2000/svg";
  if (!viewBox.isEmpty()) root.append_attribute("viewBox") = viewBox.toUtf8().constData();
  root.append_child(pugi::node_pcdata).set_value("\n");
  for (const TRegion& region : regions) {
    pugi::xml_node out = root.append_child("path");
    if (region.HasLand) out.append_attribute("data-land") = region.Land.toUtf8().constData();
    if (!region.Fill.isEmpty()) out.append_attribute("fill") = region.Fill.toUtf8().constData();
    if (!region.D.isEmpty()) out.append_attribute("d") = region.D.toUtf8().constData();
    root.append_child(pugi::node_pcdata).set_value("\n");
  }
  return copy.ToText() + '\n';
}

bool IsModuleStyleSheet(const QByteArray& text) {
  if (text.contains('<')) return false;
  for (const char c : text) {
    const auto u = static_cast<unsigned char>(c);
    if ((u < 0x20 && c != '\t' && c != '\n' && c != '\r' && c != '\f') || u == 0x7F) return false;
  }
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  const QString decoded = utf8.decode(text);
  Q_UNUSED(decoded);
  return !utf8.hasError() && HasStyleSheetShape(text);
}

QByteArray MapXmlCopy(const QByteArray& xml) {
  TXmlDocument doc;
  // The layout text between the elements is kept, so the copy reads as the file did.
  const pugi::xml_parse_result read = doc.Doc().load_buffer(xml.constData(), size_t(xml.size()),
                                                            pugi::parse_default | pugi::parse_ws_pcdata);
  // Made well-formed as the project document's published copy is, by the
  // same rules: no namespace, so no element of it is one a browser runs.
  if (!read || !MakeWellFormed(doc.Doc()) || !doc.RootNamed("mapdata")) return {};
  return doc.ToText();
}

TMapFileCopy CheckMapFile(TMapFileKind kind, const QString& name, int file) {
  if (file < 0 || !IsMapFileName(kind, name)) return Taken(false);
  if (kind == TMapFileKind::Picture) return Taken(IsPictureContent(ReadHead(file, 8)));
  QByteArray bytes;
  if (!ReadWhole(file, kLargestCheckedMapFile, bytes)) return Taken(false);
  switch (kind) {
    case TMapFileKind::Module:
      return Taken(IsModuleStyleSheet(bytes));
    case TMapFileKind::MapMovie: {
      QString why;
      const QByteArray copy = MapMovieCopy(bytes, &why);
      return Written(copy, why);
    }
    case TMapFileKind::MapXml:
      return Written(MapXmlCopy(bytes));
    case TMapFileKind::Picture:
      break;
  }
  return Taken(false);
}

TMapFileCopy CheckMapFile(TMapFileKind kind, const QString& path) {
  const int file = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  const TMapFileCopy copy = CheckMapFile(kind, path, file);
  if (file >= 0) ::close(file);
  return copy;
}

TMapFileKind TemplateFileKind(const QString& relative) {
  if (relative == QLatin1String("map.xml")) return TMapFileKind::MapXml;
  if (relative == QLatin1String("map.swf")) return TMapFileKind::MapMovie;
  return TMapFileKind::Picture;
}

TMapFileKind ModuleFolderFileKind(const QString& relative) {
  return relative.endsWith(QLatin1String(".swf"), Qt::CaseInsensitive) ? TMapFileKind::Module
                                                                        : TMapFileKind::Picture;
}

namespace {

// Copies `from` to `to` when the allow-list takes the file, as opened for
// reading (with `openFlags` besides), as `kind`: the file itself, or the
// bytes the check wrote anew, replacing `to` through a temporary file. With
// `makeFolder` the folder of `to` is made for a file taken.
TMapFileCopyResult CopyTakenFile(TMapFileKind kind, const QString& from, const QString& to, int openFlags,
                                 bool makeFolder) {
  const int file = ::open(QFile::encodeName(from).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | openFlags);
  if (file < 0) return TMapFileCopyResult::Failed;
  const TMapFileCopy copy = CheckMapFile(kind, to, file);
  ::close(file);
  if (!copy.Allowed) return TMapFileCopyResult::LeftOut;
  if (makeFolder && !QDir().mkpath(QFileInfo(to).absolutePath())) return TMapFileCopyResult::Failed;
  const bool ok = copy.Rewritten ? WriteFileAtomically(to, copy.Bytes, TLinkAtName::Replace) : CopyFileReplacing(from, to);
  return ok ? TMapFileCopyResult::Copied : TMapFileCopyResult::Failed;
}

}  // namespace

TMapFileCopyResult CopyMapFile(TMapFileKind kind, const QString& from, const QString& to) {
  return CopyTakenFile(kind, from, to, 0, false);
}

bool CopyMapFolderTree(const QString& source, const QString& target,
                       const std::function<TMapFileKind(const QString&)>& kindAt,
                       const std::function<void(const QString&)>& leftOut) {
  const QString from = AddTrailingBackslash(source);
  const QString to = AddTrailingBackslash(target);
  if (from.isEmpty() || to.isEmpty() || !QFileInfo(from).isDir()) return false;
  QStringList entries;
  ListFolderTree(from, entries, true);
  bool ok = QDir().mkpath(to);
  for (const QString& entry : std::as_const(entries)) {
    if (entry.endsWith(QLatin1Char('/'))) continue;  // made when a file goes into it
    const QString relative = entry.mid(from.size());
    // Nothing of a folder whose name is no map folder's (a hidden one among
    // them) is taken either.
    const TMapFileKind kind = kindAt(relative);
    const TMapFileCopyResult result = IsMapFilePath(kind, relative)
                                          ? CopyTakenFile(kind, entry, to + relative, O_NOFOLLOW, true)
                                          : TMapFileCopyResult::LeftOut;
    if (result == TMapFileCopyResult::Failed) ok = false;
    if (result == TMapFileCopyResult::LeftOut && leftOut) leftOut(relative);
  }
  return ok;
}
