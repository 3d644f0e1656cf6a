#include "flyerview/LocalPage.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

namespace {

const char* const kPictures[] = {"png", "jpg", "jpeg", "gif", "webp", "bmp", "ico", "svg", "avif"};
const char* const kStyleSheets[] = {"css"};
const char* const kScripts[] = {"js", "mjs"};
const char* const kFonts[] = {"woff", "woff2", "ttf", "otf"};

template <size_t N>
bool OneOf(const QString& extension, const char* const (&list)[N]) {
  for (const char* entry : list)
    if (extension == QLatin1String(entry)) return true;
  return false;
}

// Whether a file named `name` may be loaded for a request of `kind` (Page
// and folders are looked at by the caller).
bool OfKind(const QString& name, TLocalLoad kind) {
  const QString file = name.mid(name.lastIndexOf(QLatin1Char('/')) + 1);
  const qsizetype dot = file.lastIndexOf(QLatin1Char('.'));
  if (dot < 0) return false;
  const QString extension = file.mid(dot + 1).toLower();
  switch (kind) {
    case TLocalLoad::Picture:
      return OneOf(extension, kPictures);
    case TLocalLoad::StyleSheet:
      return OneOf(extension, kStyleSheets);
    case TLocalLoad::Script:
      return OneOf(extension, kScripts);
    case TLocalLoad::Font:
      return OneOf(extension, kFonts);
    default:
      return false;
  }
}

// The path of `path` relative to the folder `root` (both clean and
// absolute): empty for the folder itself, a null text when it lies outside.
QString Inside(const QString& root, const QString& path) {
  if (path == root) return QStringLiteral("");
  const QString prefix = root.endsWith(QLatin1Char('/')) ? root : root + QLatin1Char('/');
  if (!path.startsWith(prefix)) return QString();
  return path.mid(prefix.size());
}

// Whether any folder or file of the relative path is hidden (its name starts with ".").
bool HasHiddenPart(const QString& relative) {
  const QStringList parts = relative.split(QLatin1Char('/'), Qt::SkipEmptyParts);
  for (const QString& part : parts)
    if (part.startsWith(QLatin1Char('.'))) return true;
  return false;
}

// Whether the file that the engine opens for the local address `url` is the
// one named `local` (the address decoded by QUrl), byte for byte. The engine
// takes the path of the address, turns each escape into its byte as it is
// and opens those bytes (many slashes in a row counting as one, query and
// fragment left out). QUrl turns the bytes of an escape that are no UTF-8
// (and some that are: U+FFFE) into replacement characters, so the rules
// would look at one file and the engine open another: such an address is
// refused. Refused as well: an escaped "/", which the engine opens as no
// file at all, and an escaped NUL, which names none.
bool NamesTheFileOpened(const QUrl& url, const QString& local) {
  const QByteArray encoded = url.path(QUrl::FullyEncoded).toUtf8();
  const QByteArray bytes = QByteArray::fromPercentEncoding(encoded);
  if (bytes.contains('\0') || bytes.count('/') != encoded.count('/')) return false;
  return QByteArrayView(bytes).isValidUtf8() && bytes == QFile::encodeName(local);
}

}  // namespace

TLocalFolder::TLocalFolder(const QUrl& address) {
  if (!address.isLocalFile() || !address.host().isEmpty()) return;
  const QString local = address.toLocalFile();
  if (!QDir::isAbsolutePath(local)) return;
  page_ = QDir::cleanPath(local);
  // The folder as the page's address names it: the engine finds the files
  // that the page names from there, whatever its own links lead to.
  const QFileInfo info(page_);
  folder_ = info.isDir() ? page_ : info.absolutePath();
  real_ = QFileInfo(folder_).canonicalFilePath();
}

bool TLocalFolder::Allows(const QUrl& url, TLocalLoad kind) const {
  if (url.scheme().compare(QLatin1String("file"), Qt::CaseInsensitive) != 0) return true;
  if (page_.isEmpty() || !url.host().isEmpty() || kind == TLocalLoad::Frame || kind == TLocalLoad::Other)
    return false;
  const QString local = url.toLocalFile();
  if (!QDir::isAbsolutePath(local) || !NamesTheFileOpened(url, local)) return false;
  const QString asked = QDir::cleanPath(local);
  // The page the program was given, by whatever name and wherever it leads.
  if (kind == TLocalLoad::Page && asked == page_) return true;
  if (real_.isEmpty()) return false;
  const QString askedRelative = Inside(folder_, asked);
  if (askedRelative.isNull() || HasHiddenPart(askedRelative)) return false;
  // Where its links lead: that too must lie inside, and not be hidden.
  const QString real = QFileInfo(asked).canonicalFilePath();
  // A missing page: the engine tells so in its own way.
  if (real.isEmpty()) return kind == TLocalLoad::Page && !QFileInfo(asked).isSymLink();
  const QString realRelative = Inside(real_, real);
  if (realRelative.isNull() || HasHiddenPart(realRelative)) return false;
  const QFileInfo file(real);
  if (kind == TLocalLoad::Page) return file.isFile() || file.isDir();
  return file.isFile() && OfKind(asked, kind) && OfKind(real, kind);
}
