#include "core/page/AllowedFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QStringList>

#include <cctype>
#include <cerrno>
#include <cstring>

#include "core/base/AtomicFile.h"
#include "core/base/FolderOps.h"
#include "core/base/uLibrary.h"
#include "core/xml/XmlDocument.h"

namespace {

// Suffixes that a web server hands to a program (PHP, CGI, server-side
// includes and their kin) or that a browser shows as a page, a script or a
// style: inside a name ("shell.php.png") some servers still act on them.
bool RunsOrShows(const QString& part) {
  static const char* const kParts[] = {
      "asa",  "ascx", "ashx",  "asmx", "asp",   "aspx", "bat",   "cer",     "cfm",  "cfml", "cgi",   "cmd",
      "css",  "dll",   "exe",  "fcgi",  "hta",  "htaccess", "htm", "html", "htr",  "htx",   "inc",
      "js",   "jsp",  "jspx",  "jsx",  "lua",   "mht",  "mhtml", "mjs",     "phar", "pht",  "phtm",  "phtml",
      "pl",   "pm",   "py",    "pyc",  "rb",    "sh",   "shtm",  "shtml",   "ssi",  "stm",  "svg",   "svgz",
      "swf",  "vbs",  "wasm",  "wsf",  "xht",   "xhtml", "xml",  "xsl",     "xslt",
  };
  if (part.startsWith(QLatin1String("php"))) return true;  // php, php5, php-cgi, ...
  for (const char* known : kParts)
    if (part == QLatin1String(known)) return true;
  return false;
}

bool HasSuffix(TMapFileKind kind, const QString& suffix) {
  switch (kind) {
    case TMapFileKind::Picture:
      return suffix == QLatin1String("gif") || suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg") ||
             suffix == QLatin1String("png") || suffix == QLatin1String("swf");
    case TMapFileKind::MapMovie:
    case TMapFileKind::Module:
      return suffix == QLatin1String("swf");
    case TMapFileKind::MapXml:
      return suffix == QLatin1String("xml");
  }
  return false;
}

// Whether `d` holds only what the player draws as an outline: the commands
// of an SVG path, numbers and separators.
bool IsPathData(const char* d) {
  for (const char* p = d; *p; ++p) {
    const char c = *p;
    if (c == '\t' || c == '\n' || c == '\r' || c == ' ' || c == '+' || c == ',' || c == '-' || c == '.' ||
        (c >= '0' && c <= '9'))
      continue;
    if (!std::strchr("MZLHVCSQTAEmzlhvcsqtae", c)) return false;
  }
  return true;
}

// A fill of the map movie as the player takes it: "#RRGGBB" in capitals
// ("#RGB" written out), a colour's name in small letters; empty for anything
// else, which the player draws in its own grey.
QByteArray MovieColor(const char* fill) {
  const QByteArray f = QByteArray(fill).trimmed();
  const auto hex = [&](qsizetype from) {
    for (qsizetype i = from; i < f.size(); ++i)
      if (!std::isxdigit(static_cast<unsigned char>(f[i]))) return false;
    return true;
  };
  if (f.size() == 4 && f[0] == '#' && hex(1)) return (QByteArray("#") + f[1] + f[1] + f[2] + f[2] + f[3] + f[3]).toUpper();
  if (f.size() == 7 && f[0] == '#' && hex(1)) return f.toUpper();
  if (f.size() < 3 || f.size() > 20) return {};
  for (const char c : f)
    if (!std::isalpha(static_cast<unsigned char>(c))) return {};
  return f.toLower();
}

bool IsViewBox(const char* box) {
  if (!*box) return false;
  for (const char* p = box; *p; ++p)
    if (!std::strchr("\t\n\r ,+-.eE0123456789", *p)) return false;
  return true;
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

TMapFileCopy Written(const QByteArray& bytes) {
  TMapFileCopy copy;
  copy.Allowed = !bytes.isNull();
  copy.Rewritten = copy.Allowed;
  copy.Bytes = bytes;
  return copy;
}

}  // namespace

bool IsMapFileName(TMapFileKind kind, const QString& name) {
  const QString file = name.section(QLatin1Char('/'), -1).toLower();
  if (file.isEmpty() || file.startsWith(QLatin1Char('.')) || file.contains(QLatin1Char(';')) ||
      file.contains(QLatin1Char(':')))
    return false;
  for (const QChar c : file)
    if (c.unicode() < 0x20 || c.unicode() == 0x7F) return false;
  const QStringList parts = file.split(QLatin1Char('.'));
  if (parts.size() < 2 || !HasSuffix(kind, parts.last())) return false;
  for (qsizetype i = 1; i + 1 < parts.size(); ++i)
    if (RunsOrShows(parts[i])) return false;
  return true;
}

bool IsPictureContent(const QByteArray& head) {
  return head.startsWith("GIF87a") || head.startsWith("GIF89a") || head.startsWith("\xFF\xD8\xFF") ||
         head.startsWith("\x89PNG\r\n\x1A\n");
}

QByteArray MapMovieCopy(const QByteArray& movie) {
  TXmlDocument source;
  if (!source.LoadText(movie)) return {};
  const pugi::xml_node svg = source.RootNamed("svg");
  if (!svg) return {};
  TXmlDocument copy;
  pugi::xml_node root = copy.Doc().append_child("svg");
  root.append_attribute("xmlns") = "http://www.w3.org/2000/svg";
  const pugi::xml_attribute box = svg.attribute("viewBox");
  if (IsViewBox(box.value())) root.append_attribute("viewBox") = box.value();
  root.append_child(pugi::node_pcdata).set_value("\n");
  for (const pugi::xml_node path : svg.children("path")) {
    // A path whose outline the player does not draw is not drawn at all.
    const pugi::xml_attribute d = path.attribute("d");
    if (d && !IsPathData(d.value())) continue;
    pugi::xml_node out = root.append_child("path");
    const pugi::xml_attribute land = path.attribute("data-land");
    if (land) out.append_attribute("data-land") = land.value();
    const QByteArray fill = MovieColor(path.attribute("fill").value());
    if (!fill.isEmpty()) out.append_attribute("fill") = fill.constData();
    if (*d.value()) out.append_attribute("d") = d.value();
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
  if (!read || !doc.RootNamed("mapdata")) return {};
  // Without a namespace no element is one a browser runs or renders: an XML
  // file of elements in no namespace is shown as a tree of text.
  struct TDropNamespaces : pugi::xml_tree_walker {
    bool for_each(pugi::xml_node& node) override {
      for (pugi::xml_attribute a = node.first_attribute(); a;) {
        const pugi::xml_attribute next = a.next_attribute();
        if (std::strcmp(a.name(), "xmlns") == 0 || std::strncmp(a.name(), "xmlns:", 6) == 0) node.remove_attribute(a);
        a = next;
      }
      return true;
    }
  } drop;
  pugi::xml_node root = doc.Root();
  drop.for_each(root);
  root.traverse(drop);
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
    case TMapFileKind::MapMovie:
      return Written(MapMovieCopy(bytes));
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
  const bool ok = copy.Rewritten ? WriteFileAtomically(to, copy.Bytes) : CopyFileReplacing(from, to);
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
    // Nothing of a hidden folder is taken either.
    const bool hidden = relative.startsWith(QLatin1Char('.')) || relative.contains(QLatin1String("/."));
    const TMapFileCopyResult result =
        hidden ? TMapFileCopyResult::LeftOut : CopyTakenFile(kindAt(relative), entry, to + relative, O_NOFOLLOW, true);
    if (result == TMapFileCopyResult::Failed) ok = false;
    if (result == TMapFileCopyResult::LeftOut && leftOut) leftOut(relative);
  }
  return ok;
}
