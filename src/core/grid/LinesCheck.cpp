#include "core/grid/LinesCheck.h"

#include "core/base/uLibrary.h"
#include "core/grid/DataFileText.h"
#include "core/grid/GridDataText.h"

namespace {

// Splits every line at TAB; false at the first line from `first` on whose
// number of values is not `columns`.
bool SplitLines(const QStringList& lines, int columns, int first, QList<QStringList>& split) {
  split.reserve(lines.size());
  const QString tab = QStringLiteral("\t");
  for (qsizetype i = 0; i < lines.size(); ++i) {
    QStringList values = SplitText(lines.at(i), tab);
    if (i >= first && values.size() != columns) {
      split.clear();
      return false;
    }
    split.append(std::move(values));
  }
  return true;
}

}  // namespace

TLinesCheck ValidateClipboard(const QString& text, int columns) {
  TLinesCheck check;
  const QStringList lines = GridClipboardLines(text);
  if (lines.size() < 2)
    check.Code = 1;
  else if (!SplitLines(lines, columns, 1, check.Lines))
    check.Code = 2;
  return check;
}

QString ClipboardCheckMessage(int code) {
  switch (code) {
    case 1: return QStringLiteral("Fail to update! This do not contain any record!");
    case 2: return QStringLiteral("Fail to update! The total number of columns does not match!");
    default: return QString();
  }
}

TLinesCheck ValidateDataFile(const QByteArray& bytes, int columns) {
  TLinesCheck check;
  QString text;
  if (!DecodeDataFile(bytes, text)) {
    check.Code = 3;
    return check;
  }
  const QStringList lines = DataFileLines(text);
  if (lines.size() < 2)
    check.Code = 1;
  else if (!SplitLines(lines, columns, 0, check.Lines))
    check.Code = 2;
  return check;
}

QString DataFileCheckMessage(int code) {
  switch (code) {
    case 1: return QStringLiteral("Fail to update! The total number of rows does not match!");
    case 2: return QStringLiteral("Fail to update! The total number of colums does not match!");
    case 3: return QStringLiteral("Fail to update! This is not a valid unicode text format file");
    default: return QString();
  }
}
