/*
 * Decides what a URL of the map scheme may reach and produces the bytes, content type and page
 * policy for it. A request is first reduced to a decoded relative name, which MapRequestTarget
 * sorts into a program-supplied player file, a file of the work folder, nothing found, or a
 * refusal. TMapFiles::Answer then reads that target and adds the policy to pages, while
 * MapRequestAllowed judges a URL by the kind of request alone, without looking at the disk. The
 * joined player base is kept between requests until one of its parts changes.
 */
#include "core/page/MapRequest.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include "core/base/SafePath.h"
#include "core/base/TemplatePaths.h"
#include "core/base/uGlobal.h"
#include "core/page/PlayerFiles.h"

namespace {

// The extension of a file name, lower case, without the dot.
QString ExtensionOf(const QString& name) {
  // The folder part is cut off first, so a dot in a folder's name is no suffix: "maps.v2/readme"
  // gives an empty text, "img/Photo.PNG" gives "png".
  const QString file = name.mid(name.lastIndexOf(QLatin1Char('/')) + 1);
  const qsizetype dot = file.lastIndexOf(QLatin1Char('.'));
  return dot < 0 ? QString() : file.mid(dot + 1).toLower();
}

QString FileNameOf(const QString& path) { return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1); }

bool IsScriptName(const QString& name) {
  const QString ext = ExtensionOf(name);
  return ext == QLatin1String("js") || ext == QLatin1String("mjs");
}

// The relative name that a request of the work host asks for: its path
// decoded, without the leading "/" (empty for the work folder itself). False
// when the URL is not of the work host.
bool RequestedName(const QUrl& url, QString& name) {
  if (url.scheme() != MapSchemeName() || url.host() != MapWorkHost() || url.port() != -1 ||
      !url.userInfo().isEmpty())
    return false;
  // Decoded before any check, so that "%2E%2E" reaches IsSafeRelativePath as ".." and "a%20b.htm"
  // is looked up as "a b.htm".
  const QString path = url.path(QUrl::FullyDecoded);
  if (!path.startsWith(QLatin1Char('/'))) return false;
  name = path.mid(1);
  return true;
}

// A file of the work folder with a second name (a hard link) may be any file
// of the user's that someone linked there: only files with one name are read.
bool HasOneName(const struct stat& st) { return st.st_nlink == 1; }

// Reads the regular file at `path` whole, without following a last link and
// without waiting on a pipe; with `oneName` only a file with no other name.
// False when it is no such file or cannot be read.
bool ReadRegularFile(const QString& path, QByteArray& bytes, bool oneName) {
  // O_NONBLOCK keeps the open of a pipe without a writer from hanging; O_NOFOLLOW makes it fail
  // when the last part of the path is a link.
  const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st;
  QFile file;
  // The checks use the open descriptor, not the path, so they describe the very file that is read
  // even if the name is replaced meanwhile. On success `file` owns the descriptor and closes it.
  const bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && (!oneName || HasOneName(st)) &&
                  file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle);
  if (!ok) {
    ::close(fd);
    return false;
  }
  bytes = file.readAll();
  return file.error() == QFileDevice::NoError;
}

// Script comes from the page's own origin only, and since script-src lacks 'unsafe-inline', script
// written inside a page does not run; inline styles do apply.
const char* const kPolicy =
    "default-src 'none'; script-src 'self'; style-src 'self' 'unsafe-inline'; img-src 'self'; font-src 'self'; "
    "connect-src 'self'; media-src 'self'; object-src 'none'; frame-src 'none'; "
    "worker-src 'none'; base-uri 'none'; form-action 'none'";

// Suffixes must stand here in lower case: MapContentType compares them exactly with what
// ExtensionOf has lowered.
const struct {
  const char* ext;
  const char* type;
} kContentTypes[] = {
    {"htm", "text/html; charset=utf-8"},
    {"html", "text/html; charset=utf-8"},
    {"js", "text/javascript; charset=utf-8"},
    {"mjs", "text/javascript; charset=utf-8"},
    {"json", "application/json"},
    {"xml", "text/xml"},
    {"txt", "text/plain"},
    {"css", "text/css"},
    {"svg", "image/svg+xml"},
    {"png", "image/png"},
    {"jpg", "image/jpeg"},
    {"jpeg", "image/jpeg"},
    {"gif", "image/gif"},
    {"bmp", "image/bmp"},
    {"ico", "image/x-icon"},
    {"webp", "image/webp"},
    {"woff", "font/woff"},
    {"woff2", "font/woff2"},
    {"ttf", "font/ttf"},
    {"otf", "font/otf"},
    {"mp3", "audio/mpeg"},
    {"wav", "audio/wav"},
    {"mp4", "video/mp4"},
};

}  // namespace

QString MapSchemeName() { return QStringLiteral("olvanta"); }

QString MapWorkHost() { return QStringLiteral("work"); }

QUrl MapWorkUrl(const QString& path, const QString& workDir, bool folder) {
  if (path.isEmpty() || workDir.isEmpty()) return QUrl();
  const QString base = QDir::cleanPath(QDir(workDir).absolutePath());
  const QString clean = QDir::cleanPath(QDir(path).absolutePath());
  QUrl url;
  url.setScheme(MapSchemeName());
  url.setHost(MapWorkHost());
  if (folder && clean == base) {
    url.setPath(QStringLiteral("/"));
    return url;
  }
  // The closing "/" keeps a neighbour such as "/home/u/work2" from passing as part of
  // "/home/u/work".
  const QString prefix = base.endsWith(QLatin1Char('/')) ? base : base + QLatin1Char('/');
  if (!clean.startsWith(prefix)) return QUrl();
  const QString relative = clean.mid(prefix.size());
  if (!IsSafeRelativePath(relative)) return QUrl();
  // Taken as it is spelled: a "?", "#" or "%" in a name stays part of it.
  url.setPath(QLatin1Char('/') + relative + (folder ? QStringLiteral("/") : QString()), QUrl::DecodedMode);
  return url;
}

QByteArray MapContentType(const QString& name) {
  const QString ext = ExtensionOf(name);
  for (const auto& entry : kContentTypes)
    if (ext == QLatin1String(entry.ext)) return entry.type;
  return QByteArrayLiteral("application/octet-stream");
}

bool IsMapPageName(const QString& name) {
  const QString ext = ExtensionOf(name);
  return ext == QLatin1String("htm") || ext == QLatin1String("html");
}

QString MapPagePolicy() { return QString::fromLatin1(kPolicy); }

QString MapPagePolicyMeta() {
  return QStringLiteral("<meta http-equiv=\"Content-Security-Policy\" content=\"") + MapPagePolicy() +
         QStringLiteral("\">");
}

// Puts the policy as early in the page as it can go, because a policy in a meta element does not
// govern what the parser has met before it.
QByteArray WithMapPagePolicy(const QByteArray& html) {
  QByteArray text = html;
  if (text.startsWith("\xFF\xFE") || text.startsWith("\xFE\xFF")) {
    auto decode = QStringDecoder(text.startsWith("\xFF\xFE") ? QStringConverter::Utf16LE : QStringConverter::Utf16BE,
                                 QStringConverter::Flag::Stateless);
    // UTF-16 text is rewritten as UTF-8, since the policy is inserted as single bytes that would
    // garble two-byte text. The two bytes of the old mark are dropped and a UTF-8 mark put in
    // their place.
    const QString decoded = decode(QByteArrayView(text).sliced(2));
    text = "\xEF\xBB\xBF" + decoded.toUtf8();
  }
  // The insertion point lies behind a UTF-8 mark, which counts as one only at the very start.
  qsizetype at = text.startsWith("\xEF\xBB\xBF") ? 3 : 0;
  qsizetype next = at;
  while (next < text.size() && QByteArrayView(" \t\r\n\f").contains(text.at(next))) ++next;
  // The declaration ends at its first ">", as the HTML parser ends it.
  if (text.size() - next >= 9 && qstrnicmp(text.constData() + next, "<!doctype", 9) == 0) {
    // The policy goes after the document type, as markup before it would put the browser into
    // quirks mode. Without a closing ">" the insertion point stays at the start.
    const qsizetype end = text.indexOf('>', next);
    if (end >= 0) at = end + 1;
  }
  return text.insert(at, MapPagePolicyMeta().toLatin1());
}

// The order of the checks matters: player names are matched before the disk is looked at, so a
// work file of the same name never replaces the program's own. An early `return target` leaves the
// target's initial state, which Answer gives no body.
TMapTarget MapRequestTarget(const QUrl& url, const QString& workDir) {
  TMapTarget target;
  QString name;
  if (!RequestedName(url, name) || workDir.isEmpty()) return target;
  if (name.isEmpty() || name.endsWith(QLatin1Char('/'))) {
    // A folder: nothing to answer, but a safe name all the same.
    if (name.isEmpty() || IsSafeRelativePath(name)) target.What = TMapTarget::NotFound;
    return target;
  }
  if (!IsSafeRelativePath(name)) return target;
  const QString file = FileNameOf(name);
  // Only the last part of the name counts, so a player file is found from a page in any subfolder.
  if (MapPlayerFiles().contains(file)) {
    target.What = TMapTarget::PlayerFile;
    target.Name = file;
    return target;
  }
  if (IsScriptName(file)) return target;
  const QString path = ConfinedFile(workDir, name);
  if (path.isEmpty()) return target;  // a link leading out
  // Links that stay inside the work folder are resolved here, because ReadRegularFile refuses a
  // path that ends in a link. The result is empty when the file does not exist.
  const QString real = QFileInfo(path).canonicalFilePath();
  struct stat st;
  if (real.isEmpty() || ::stat(QFile::encodeName(real).constData(), &st) != 0 || !S_ISREG(st.st_mode)) {
    target.What = TMapTarget::NotFound;
    return target;
  }
  if (!HasOneName(st)) return target;
  target.What = TMapTarget::WorkFile;
  target.Path = real;
  return target;
}

bool MapRequestAllowed(const QUrl& url, TMapRequestKind kind) {
  QString name;
  if (!RequestedName(url, name)) return false;
  switch (kind) {
    case TMapRequestKind::Frame:
      return IsMapPageName(name);
    case TMapRequestKind::Script:
      // Both conditions are needed: a player file that is no script is refused as one, and so is a
      // script that is not the player's.
      return MapPlayerFiles().contains(FileNameOf(name)) && IsScriptName(name);
    case TMapRequestKind::Other:
      // Any name on the work host passes here; MapRequestTarget still decides whether it is
      // served.
      return true;
  }
  return false;
}

// Stamps are taken before the parts are joined, so a part changed during the joining differs from
// its stamp at the next request and causes a new join. A missing part has size -1, so its
// appearing is noticed too. When joining fails the result is empty and the kept copy and stamps
// stay unchanged.
QByteArray TMapFiles::JoinedBase() {
  std::vector<TPartStamp> stamps;
  for (const QString& part : MapPlayerBaseParts()) {
    const QFileInfo info(FilesDir + part);
    stamps.push_back({info.absoluteFilePath(), info.exists() ? info.size() : -1, info.lastModified()});
  }
  if (stamps == baseStamps_ && !base_.isEmpty()) return base_;
  bool ok = false;
  QByteArray joined = JoinedMapPlayerBase(ok);
  if (!ok) return {};
  base_ = std::move(joined);
  baseStamps_ = std::move(stamps);
  return base_;
}

TMapFiles::TAnswer TMapFiles::Answer(const QUrl& url) {
  TAnswer answer;
  const TMapTarget target = MapRequestTarget(url, WorkDir);
  answer.What = target.What;
  if (target.What == TMapTarget::PlayerFile) {
    if (target.Name == MapPlayerBaseFile()) {
      answer.Body = JoinedBase();
      if (answer.Body.isEmpty()) answer.What = TMapTarget::NotFound;
    } else {
      // Program files may carry several hard links, so the one-name rule is applied to work files
      // alone.
      const QString path = ConfinedFile(FilesDir, target.Name);
      if (path.isEmpty() || !ReadRegularFile(path, answer.Body, /*oneName=*/false)) answer.What = TMapTarget::NotFound;
    }
  } else if (target.What == TMapTarget::WorkFile) {
    // The link count is checked again on the opened file, since it may have changed after
    // MapRequestTarget looked.
    if (!ReadRegularFile(target.Path, answer.Body, /*oneName=*/true)) answer.What = TMapTarget::NotFound;
  }
  if (answer.What != TMapTarget::PlayerFile && answer.What != TMapTarget::WorkFile) {
    // A read that failed midway may have left bytes in the body.
    answer.Body.clear();
    return answer;
  }
  QString name;
  RequestedName(url, name);
  // The type follows the requested name, not the resolved path, so a link "a.htm" to "b.txt" is
  // served as a page and gets the policy.
  answer.ContentType = MapContentType(name);
  if (IsMapPageName(name)) answer.Body = WithMapPagePolicy(answer.Body);
  return answer;
}
