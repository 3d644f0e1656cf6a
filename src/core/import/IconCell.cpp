#include "core/import/IconCell.h"

#include <QFileInfo>

#include "core/base/SafePath.h"
#include "core/grid/CellRules.h"

QString ImportIconValue(const QString& cell, const QString& projectDir) {
  QString value = CellTrim(cell);
  value.replace(QLatin1Char('\\'), QLatin1Char('/'));
  if (!IsSafeRelativePath(value) || !value.startsWith(QLatin1String("icons/"))) return QString();
  const QString path = projectDir + value;
  if (!QFileInfo(path).isFile() || !IsInsideFolder(path, projectDir + QStringLiteral("icons"))) return QString();
  return value;
}

const QString& TIconCells::Value(const QString& cell) {
  auto it = values_.find(cell);
  if (it == values_.end()) it = values_.insert(cell, ImportIconValue(cell, projectDir_));
  return *it;
}

bool IsFlashIcon(const QString& path) { return QFileInfo(path).suffix().toLower() == QLatin1String("swf"); }

QString RelativeIconPath(const QString& iconPath, const QString& projectDir) {
  QString relative = iconPath;
  if (!projectDir.isEmpty()) relative.remove(projectDir);
  return relative.replace(QLatin1Char('\\'), QLatin1Char('/'));
}
