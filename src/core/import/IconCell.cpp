/*
 * Turns an icon cell into a project-relative value backed by an existing file, and keeps each
 * cell's answer, empty ones included, for later rows.
 */
#include "core/import/IconCell.h"

#include <QFileInfo>

#include "core/grid/CellRules.h"
#include "core/overlays/PlacemarkForm.h"

QString ImportIconValue(const QString& cell, const QString& projectDir) {
  QString value = CellTrim(cell);
  value.replace(QLatin1Char('\\'), QLatin1Char('/'));
  const QString path = IconPathOfValue(projectDir, value);
  return !path.isEmpty() && QFileInfo(path).isFile() ? value : QString();
}

// The reference points into the hash, where a later call may insert and move entries, so copy the
// value to keep it.
const QString& TIconCells::Value(const QString& cell) {
  auto it = values_.find(cell);
  if (it == values_.end()) it = values_.insert(cell, ImportIconValue(cell, projectDir_));
  return *it;
}
