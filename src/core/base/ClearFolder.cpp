#include "core/base/ClearFolder.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include "core/base/uGlobal.h"
#include "core/base/uLibrary.h"

namespace {

QString Normalized(const QString& folder) { return AddTrailingBackslash(QDir::cleanPath(folder)); }

// The folder is one of the emptiable folders, is a real folder (not a link)
// and really lies directly inside the per-user data folder.
bool MayClear(const QString& folder) {
  const QString wanted = Normalized(folder);
  if (wanted != Normalized(WorkDir) && wanted != Normalized(InstallDir)) return false;
  const QFileInfo info(wanted.chopped(1));
  if (info.isSymLink() || !info.isDir()) return false;
  const QString userData = QFileInfo(Normalized(UserDataDir).chopped(1)).canonicalFilePath();
  if (userData.isEmpty()) return false;
  return QFileInfo(info.canonicalFilePath()).absolutePath() == userData;
}

void ClearTree(const QString& dir) {
  QDirIterator it(dir, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
  while (it.hasNext()) {
    const QString path = it.next();
    const QFileInfo info(path);
    if (info.isSymLink()) {
      // The link itself goes; whatever it points at stays untouched.
      QFile::remove(path);
    } else if (info.isDir()) {
      ClearTree(path);
      if (IsFolderEmpty(path)) QDir().rmdir(path);
    } else {
      QFile::remove(path);
    }
  }
}

}  // namespace

bool ClearFolder(const QString& folder) {
  if (!MayClear(folder)) return false;
  ClearTree(Normalized(folder).chopped(1));
  return true;
}

bool IsFolderEmpty(const QString& folder) {
  return QDir(folder).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
}
