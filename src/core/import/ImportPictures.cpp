#include "core/import/ImportPictures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "core/base/FolderOps.h"
#include "core/base/SafePath.h"
#include "core/document/ProjectPicture.h"
#include "core/grid/CellRules.h"

TImportPictures::TImportPictures(const QString& projectDir) : folder_(projectDir + QStringLiteral("files/")) {}

std::optional<QString> TImportPictures::Take(const QString& source) {
  const QString path = CellTrim(source);
  const QFileInfo info(path);
  if (path.isEmpty() || !info.isFile()) return QString();
  const QString canonical = info.canonicalFilePath();
  const auto known = taken_.constFind(canonical);
  if (known != taken_.constEnd()) return *known;

  QString src;
  const QString name = info.fileName();
  if (IsSafeFileName(name) && IsProjectPictureFile(canonical)) {
    if (QFileInfo(folder_ + name).canonicalFilePath() == canonical) {
      src = QStringLiteral("files/") + name;  // already the project's own picture
    } else {
      // Many sources of one name: the counter goes on where it stopped.
      const QString target = FreePictureName(folder_, name, &nextCounter_[name]);
      if (!QDir().mkpath(folder_) || !CopyFileReplacing(canonical, folder_ + target)) {
        error_ = path;
        return std::nullopt;
      }
      copied_.append(folder_ + target);
      src = QStringLiteral("files/") + target;
    }
  }
  taken_.insert(canonical, src);
  return src;
}

void TImportPictures::Discard() {
  for (const QString& file : copied_) QFile::remove(file);
  copied_.clear();
  taken_.clear();
}
