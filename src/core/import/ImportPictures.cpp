#include "core/import/ImportPictures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include "core/base/AtomicFile.h"
#include "core/base/SafePath.h"
#include "core/grid/CellRules.h"

namespace {

bool IsPictureFile(const QString& path) {
  QImageReader reader(path);
  reader.setDecideFormatFromContent(true);
  if (!reader.canRead()) return false;
  const QByteArray format = reader.format();
  return format == "gif" || format == "jpeg" || format == "jpg" || format == "png";
}

}  // namespace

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
  if (IsSafeFileName(name) && IsPictureFile(canonical)) {
    if (QFileInfo(folder_ + name).canonicalFilePath() == canonical) {
      src = QStringLiteral("files/") + name;  // already the project's own picture
    } else {
      QFile input(canonical);
      if (!input.open(QIODevice::ReadOnly)) {
        error_ = path + QStringLiteral(": ") + input.errorString();
        return std::nullopt;
      }
      const QByteArray bytes = input.readAll();
      const QString target = FreeName(name);
      if (!QDir().mkpath(folder_) || !WriteFileAtomically(folder_ + target, bytes, &error_)) {
        if (error_.isEmpty()) error_ = folder_;
        return std::nullopt;
      }
      copied_.append(folder_ + target);
      src = QStringLiteral("files/") + target;
    }
  }
  taken_.insert(canonical, src);
  return src;
}

QString TImportPictures::FreeName(const QString& name) {
  if (!QFileInfo::exists(folder_ + name)) return name;
  const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
  const QString base = dot > 0 ? name.left(dot) : name;
  const QString extension = dot > 0 ? name.mid(dot) : QString();
  int& n = nextCounter_[name];
  for (n = std::max(n, 1);; ++n) {
    const QString candidate = base + QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0')) + extension;
    if (!QFileInfo::exists(folder_ + candidate)) return candidate;
  }
}

void TImportPictures::Discard() {
  for (const QString& file : copied_) QFile::remove(file);
  copied_.clear();
  taken_.clear();
}
