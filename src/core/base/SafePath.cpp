#include "core/base/SafePath.h"

#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>

namespace {

// The canonical form of a path whose last parts may not exist yet.
QString ResolvedPath(const QString& path) {
  QString head = QDir::cleanPath(QDir(path).absolutePath());
  QString tail;
  while (!head.isEmpty()) {
    // Empty for a path that does not exist (or a link that leads nowhere).
    const QString real = QFileInfo(head).canonicalFilePath();
    if (!real.isEmpty()) return tail.isEmpty() ? real : real + QLatin1Char('/') + tail;
    const qsizetype cut = head.lastIndexOf(QLatin1Char('/'));
    if (cut <= 0) break;
    tail = tail.isEmpty() ? head.mid(cut + 1) : head.mid(cut + 1) + QLatin1Char('/') + tail;
    head = head.left(cut);
  }
  return QDir::cleanPath(QDir(path).absolutePath());
}

}  // namespace

bool IsSafeRelativePath(const QString& name) {
  if (name.isEmpty() || name.startsWith(QLatin1Char('/'))) return false;
  if (name.contains(QLatin1Char('\\'))) return false;
  if (name.size() >= 2 && name.at(1) == QLatin1Char(':')) return false;  // drive letter
  for (const QChar c : name)
    if (c.unicode() < 0x20 || c.unicode() == 0x7F) return false;
  const QStringList parts = name.split(QLatin1Char('/'));
  for (qsizetype i = 0; i < parts.size(); ++i) {
    const QString& part = parts.at(i);
    if (part == QLatin1String(".") || part == QLatin1String("..")) return false;
    if (part.isEmpty() && i != parts.size() - 1) return false;  // "a//b"
    if (part.contains(QLatin1Char(':'))) return false;           // "a/C:x" and stream names
  }
  return true;
}

bool IsSafeFileName(const QString& name) {
  return IsSafeRelativePath(name) && !name.contains(QLatin1Char('/'));
}

QString ConfinedPath(const QString& base, const QString& name) {
  if (!IsSafeRelativePath(name)) return QString();
  return base + name;
}

namespace {

// True when no part of `path` after its first `start` characters, as far as
// they exist, is a symbolic link (false too when one cannot be looked at).
bool NoLinkBelow(const QString& path, qsizetype start) {
  for (qsizetype end = start; end <= path.size(); ++end) {
    if (end < path.size() && path.at(end) != QLatin1Char('/')) continue;
    struct stat st;
    if (::lstat(QFile::encodeName(path.left(end)).constData(), &st) != 0)
      return errno == ENOENT || errno == ENOTDIR;  // the rest does not exist
    if (S_ISLNK(st.st_mode)) return false;
  }
  return true;
}

}  // namespace

bool IsInsideFolder(const QString& path, const QString& folder, bool allowSelf) {
  // A path spelled below the folder resolves below it unless a link below
  // the folder leads elsewhere: only those parts need looking at.
  const QString plain = QDir::cleanPath(QDir(path).absolutePath());
  const QString plainFolder = QDir::cleanPath(QDir(folder).absolutePath());
  if (plain == plainFolder) return allowSelf;
  const QString prefix = plainFolder.endsWith(QLatin1Char('/')) ? plainFolder : plainFolder + QLatin1Char('/');
  if (plain.startsWith(prefix) && NoLinkBelow(plain, prefix.size())) return true;

  const QString p = ResolvedPath(path);
  QString f = ResolvedPath(folder);
  if (p == f) return allowSelf;
  if (!f.endsWith(QLatin1Char('/'))) f += QLatin1Char('/');
  return p.startsWith(f);
}
