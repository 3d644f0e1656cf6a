/*
 * Converts grid rows to text and back, for the clipboard and for UTF-16 files. On the way out
 * JoinRows joins cleaned cells with TABs and CR LF, so that no cell brings in a separator of its
 * own. On the way in the text is cut into lines and cells, and the two Read functions check the
 * counts and report a failure as a TGridShape. GridMatchLines pairs lines with grid rows by key,
 * and GridKeysAsWritten brings keys into the written form for comparison with such lines.
 */
#include "core/grid/GridDataText.h"

#include <QStringView>
#include <QtEndian>

#include "core/base/KeyPositions.h"
#include "core/base/uLibrary.h"

namespace {

const QString kRowEnd = QStringLiteral("\r\n");
const QChar kTab = QLatin1Char('\t');

template <class Cell>
QString JoinRows(const TGridRows& rows, Cell cell) {
  QString text;
  for (const QStringList& row : rows) {
    for (qsizetype i = 0; i < row.size(); ++i) {
      if (i > 0) text += kTab;
      text += cell(row.at(i));
    }
    text += kRowEnd;
  }
  return text;
}

}  // namespace

QString GridCellText(const QString& cell) {
  QString text = cell;
  // Removing CR first lets CR LF end as a single "<br>"; a lone CR vanishes. A TAB left in would
  // split the cell in two.
  text.remove(QLatin1Char('\r'));
  text.replace(kTab, QStringLiteral("    "));
  text.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
  return text;
}

QString GridRightTrim(const QString& text) {
  qsizetype end = text.size();
  while (end > 0 && text.at(end - 1).unicode() <= 0x20) --end;
  return text.left(end);
}

QString GridClipboardText(const TGridRows& rows) {
  // The trim comes before the cleaning, so a line break at the end of a cell is dropped instead of
  // becoming "<br>".
  return JoinRows(rows, [](const QString& cell) { return GridCellText(GridRightTrim(cell)); });
}

QByteArray GridFileBytes(const TGridRows& rows) {
  return QByteArrayLiteral("\xFF\xFE") + WideToUtf16Bytes(JoinRows(rows, GridCellText));
}

bool DecodeGridFile(const QByteArray& bytes, QString& text) {
  if (bytes.size() < 2 || uchar(bytes.at(0)) != 0xFF || uchar(bytes.at(1)) != 0xFE) return false;
  const qsizetype units = (bytes.size() - 2) / 2;
  text = QString(units, Qt::Uninitialized);
  qFromLittleEndian<char16_t>(bytes.constData() + 2, units, text.data());
  return true;
}

QStringList GridFileLines(const QString& text) {
  return SplitText(text, text.contains(kRowEnd) ? kRowEnd : QStringLiteral("\n"));
}

namespace {

// The code unit at `i` of the text after the mark.
inline char16_t UnitAt(const char* text, qsizetype i) {
  // Low byte first: 0D 00 gives 0x000D. The uchar casts keep bytes from 0x80 up from being
  // sign-extended, and reading single bytes asks for no alignment.
  return char16_t(uchar(text[2 * i])) | char16_t(uchar(text[2 * i + 1]) << 8);
}

// Code units `from` to `to` (not included) as a string; empty, not null, when none.
QString UnitsText(const char* text, qsizetype from, qsizetype to) {
  // Empty cells share this one string.
  static const QString empty = QString::fromLatin1("");
  if (to <= from) return empty;
  QString cell(to - from, Qt::Uninitialized);
  qFromLittleEndian<char16_t>(text + 2 * from, to - from, cell.data());
  return cell;
}

// The cells of the line of code units `from` to `to`: k TABs give k + 1
// cells; an empty line gives none.
QStringList LineCells(const char* text, qsizetype from, qsizetype to) {
  QStringList cells;
  if (to <= from) return cells;
  qsizetype tabs = 0;
  for (qsizetype i = from; i < to; ++i)
    if (UnitAt(text, i) == u'\t') ++tabs;
  cells.reserve(tabs + 1);
  qsizetype start = from;
  for (qsizetype i = from; i < to; ++i) {
    if (UnitAt(text, i) != u'\t') continue;
    cells.append(UnitsText(text, start, i));
    start = i + 1;
  }
  // What follows the last TAB is a cell even when it is empty.
  cells.append(UnitsText(text, start, to));
  return cells;
}

}  // namespace

bool GridFileCells(const QByteArray& bytes, TGridRows& lines) {
  lines.clear();
  if (bytes.size() < 2 || uchar(bytes.at(0)) != 0xFF || uchar(bytes.at(1)) != 0xFE) return false;
  const char* text = bytes.constData() + 2;
  const qsizetype units = (bytes.size() - 2) / 2;
  // Cut at CR LF when the text holds one, else at LF; count the lines first.
  bool crlf = false;
  qsizetype ends = 0;
  for (qsizetype i = 0; i < units; ++i) {
    if (UnitAt(text, i) != u'\n') continue;
    ++ends;
    if (!crlf && i > 0 && UnitAt(text, i - 1) == u'\r') crlf = true;
  }
  // In CR LF mode ends also counts lone LFs, so this may reserve too much but not too little; the
  // extra one is for text after the last line end.
  lines.reserve(ends + 1);
  const qsizetype endSize = crlf ? 2 : 1;
  qsizetype from = 0;
  for (qsizetype i = 0; i < units; ++i) {
    // Once a CR LF was found, an LF without a CR before it stays in its line as data.
    if (UnitAt(text, i) != u'\n' || (crlf && (i == 0 || UnitAt(text, i - 1) != u'\r'))) continue;
    // For "ab", CR, LF, "cd" the LF is at 3 and endSize is 2, so the first line covers units 0 to
    // 2, the end not included, and the next starts at 4.
    lines.append(LineCells(text, from, i + 1 - endSize));
    from = i + 1;
  }
  // Text after the last line end is a line when there is any.
  if (from < units) lines.append(LineCells(text, from, units));
  return true;
}

QStringList GridClipboardLines(const QString& text) {
  QString unified = text;
  // Pairs go first, or each CR LF would turn into two line ends.
  unified.replace(kRowEnd, QStringLiteral("\n"));
  unified.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  unified.replace(QChar(0x2028), QLatin1Char('\n'));
  return SplitText(unified, QStringLiteral("\n"));
}

QStringList GridCells(const QString& line) { return SplitText(line, QString(kTab)); }

TGridText ReadGridFile(const QByteArray& bytes, int rows, int columns) {
  TGridText result;
  if (!GridFileCells(bytes, result.Lines)) {
    result.Shape = TGridShape::NotUnicode;
    return result;
  }
  // The lines are kept for the message that names the first difference, whereas a wrong column
  // count clears them.
  if (result.Lines.size() != rows) {
    result.Shape = TGridShape::RowCount;
    return result;
  }
  for (const QStringList& cells : std::as_const(result.Lines)) {
    if (cells.size() != columns) {
      result.Shape = TGridShape::ColumnCount;
      result.Lines.clear();
      return result;
    }
  }
  return result;
}

TGridText ReadGridClipboard(const QString& text, int rows, int columns) {
  TGridText result;
  const QStringList lines = GridClipboardLines(text);
  if (lines.size() != rows) {
    result.Shape = TGridShape::RowCount;
    for (const QString& line : lines) result.Lines << GridCells(line);
    return result;
  }
  for (qsizetype i = 0; i < lines.size(); ++i) {
    const QStringList cells = GridCells(lines.at(i));
    if (i > 0 && cells.size() != columns) {
      result.Shape = TGridShape::ColumnCount;
      result.Lines.clear();
      return result;
    }
    result.Lines << cells;
  }
  return result;
}

QString GridShapeMessage(TGridShape shape, TGridSource source) {
  switch (shape) {
    case TGridShape::RowCount:
      return QStringLiteral("Fail to update! The total number of rows does not match!");
    case TGridShape::ColumnCount:
      return source == TGridSource::File
                 ? QStringLiteral("Fail to update! The total number of colums does not match!")
                 : QStringLiteral("Fail to update! The total number of columns does not match!");
    case TGridShape::NotUnicode:
      return QStringLiteral("Fail to update! This is not a valid unicode text format file");
    case TGridShape::Ok:
      break;
  }
  return QString();
}

QList<TGridLineMatch> GridMatchLines(const QStringList& keys, const TGridRows& lines, int keyCell,
                                     TGridMatch match) {
  // The rows by key, row 0 (the titles) left out; a data file's lines may
  // come in any order, so each look-up lands anywhere among the rows.
  const TKeyPositions rows(keys.size() > 0 ? keys.size() - 1 : 0,
                           [&keys](qsizetype i) { return QStringView(keys.at(i + 1)); });
  QList<TGridLineMatch> matches;
  matches.reserve(lines.size());
  for (qsizetype line = 1; line < lines.size(); ++line) {
    const QStringList& cells = lines.at(line);
    // A line too short to hold the key cell is left out.
    if (keyCell < 0 || keyCell >= cells.size()) continue;
    // The positions in rows count from 0 without the titles, hence row + 1 below. With
    // TGridMatch::First the loop ends after one row, otherwise it goes on until Next gives a
    // negative value.
    for (qsizetype row = rows.First(QStringView(cells.at(keyCell))); row >= 0;
         row = match == TGridMatch::First ? -1 : rows.Next(row))
      matches.append({int(row + 1), int(line)});
  }
  return matches;
}

QStringList GridKeysAsWritten(const QStringList& keys, TGridSource source) {
  QStringList written;
  written.reserve(keys.size());
  for (const QString& key : keys)
    written << GridCellText(source == TGridSource::Clipboard ? GridRightTrim(key) : key);
  return written;
}

QString GridFileNameWithExtension(const QString& fileName) {
  // Without a slash the index is -1 and slash + 1 is 0, the start of the name; a dot in a folder
  // name lies before the slash and does not count.
  const qsizetype slash = fileName.lastIndexOf(QLatin1Char('/'));
  const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
  // A dot that starts the name begins a hidden name, not an extension.
  if (dot > slash + 1 && dot < fileName.size() - 1) return fileName;
  if (dot == fileName.size() - 1 && dot > slash + 1) return fileName + QStringLiteral("txt");
  // "data" becomes "data.txt" and ".grid" becomes ".grid.txt".
  return fileName + QStringLiteral(".txt");
}
