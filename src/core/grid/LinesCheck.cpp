/*
 * Checks pasted text or file bytes against a column count and maps the resulting code to its
 * message. The clipboard path cuts the text into lines and counts the cells while splitting them;
 * the file path receives the cells ready split and then counts. Either way Lines is filled only
 * when the code is 0, so a failed check leaves nothing half read to load.
 */
#include "core/grid/LinesCheck.h"

#include "core/grid/GridDataText.h"

namespace {

// Splits every line at TAB; false at the first line from `first` on whose
// number of values is not `columns`.
bool SplitLines(const QStringList& lines, int columns, int first, QList<QStringList>& split) {
  split.reserve(lines.size());
  for (qsizetype i = 0; i < lines.size(); ++i) {
    QStringList values = GridCells(lines.at(i));
    // With `first` 1, a title line of 3 cells above data lines of 4 passes for 4 columns.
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
    case 2: return GridShapeMessage(TGridShape::ColumnCount, TGridSource::Clipboard);
    default: return QString();
  }
}

TLinesCheck ValidateDataFile(const QByteArray& bytes, int columns) {
  TLinesCheck check;
  if (!GridFileCells(bytes, check.Lines)) {
    check.Code = 3;
    return check;
  }
  if (check.Lines.size() < 2) {
    check.Code = 1;
  } else {
    for (const QStringList& values : std::as_const(check.Lines)) {
      if (values.size() != columns) {
        check.Code = 2;
        break;
      }
    }
  }
  // The checks above leave the decoded cells in place, so they are dropped here for codes 1 and 2
  // alike.
  if (check.Code != 0) check.Lines.clear();
  return check;
}

QString DataFileCheckMessage(int code) {
  switch (code) {
    case 1: return GridShapeMessage(TGridShape::RowCount, TGridSource::File);
    case 2: return GridShapeMessage(TGridShape::ColumnCount, TGridSource::File);
    case 3: return GridShapeMessage(TGridShape::NotUnicode, TGridSource::File);
    default: return QString();
  }
}
