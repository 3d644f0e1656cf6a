/*
 * Resolves a picture cell to its canonical file, looks that up among the sources already handled,
 * and only then reads the picture and, where needed, stores a copy in the files folder. copied_
 * lists only files that this object wrote, so Discard leaves a picture that the project already
 * had.
 */
#include "core/import/ImportPictures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "core/base/SafePath.h"
#include "core/document/ProjectPicture.h"
#include "core/grid/CellRules.h"
#include "core/page/PictureIntake.h"

TImportPictures::TImportPictures(const QString& projectDir) : folder_(projectDir + QStringLiteral("files/")) {}

std::optional<QString> TImportPictures::Take(const QString& source) {
  const QString path = CellTrim(source);
  const QFileInfo info(path);
  if (path.isEmpty() || !info.isFile()) return QString();
  // Links and different spellings of one path meet in this one key.
  const QString canonical = info.canonicalFilePath();
  const auto known = taken_.constFind(canonical);
  if (known != taken_.constEnd()) return *known;

  QString src;
  const QString name = info.fileName();
  const TPictureSource picture(canonical);
  const QString stored = picture.IsPicture() ? picture.StoredName(name) : QString();
  if (IsSafeFileName(name) && IsSafeFileName(stored)) {
    // When the folder has no file of that name its canonical path is empty, so it cannot equal the
    // source.
    if (QFileInfo(folder_ + stored).canonicalFilePath() == canonical && picture.IsStoredAs(stored)) {
      src = QStringLiteral("files/") + stored;  // already the project's own picture
    } else {
      // Many sources of one name: the counter goes on where it stopped.
      const QString target = FreePictureName(folder_, stored, &nextCounter_[stored]);
      if (!QDir().mkpath(folder_) || !picture.Store(folder_ + target)) {
        error_ = path;
        return std::nullopt;
      }
      copied_.append(folder_ + target);
      src = QStringLiteral("files/") + target;
    }
  }
  // A file that gives no src is remembered too, as empty; a failed store has returned before this
  // and is tried again on the next call.
  taken_.insert(canonical, src);
  return src;
}

void TImportPictures::Discard() {
  for (const QString& file : copied_) QFile::remove(file);
  copied_.clear();
  taken_.clear();
}
