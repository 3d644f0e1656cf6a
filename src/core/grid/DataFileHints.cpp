/*
 * Looks through the lines and bytes of grid data for signs of a wrong form and words them for the
 * user. The upper functions only find: a quoted cell, UTF-8 bytes or the first line that differs.
 * The message functions below combine such findings with the localized texts and return the
 * result, so showing it is left to the caller.
 */
#include "core/grid/DataFileHints.h"

#include <QStringDecoder>

#include <algorithm>

#include "core/base/uLibrary.h"
#include "core/grid/GridDataCommands.h"
#include "core/localization/Trans.h"

namespace {

const QChar kQuote = QLatin1Char('"');
const QString kBreak = QStringLiteral("\r\n");

// A cell shown inside a message: at most 60 characters.
QString Shown(const QString& cell) {
  constexpr qsizetype kMost = 60;
  return cell.size() <= kMost ? cell : cell.left(kMost) + QChar(0x2026);
}

QString Num(qsizetype n) { return QString::number(n); }

}  // namespace

bool LooksQuotedCell(const QString& cell) {
  // The size test refuses a single quote character, which would otherwise serve as both ends.
  if (cell.size() < 2 || cell.front() != kQuote || cell.back() != kQuote) return false;
  for (qsizetype i = 1; i < cell.size() - 1; ++i) {
    if (cell.at(i) != kQuote) continue;
    // An inner quote needs a partner before the closing one: "a""b" passes, as i steps over the
    // pair, while "a"b" and a text of three quotes fail.
    if (i + 1 >= cell.size() - 1 || cell.at(i + 1) != kQuote) return false;
    ++i;
  }
  return true;
}

TGridCellAt FirstQuotedCell(const TGridRows& lines) {
  for (qsizetype line = 0; line < lines.size(); ++line) {
    const QStringList& cells = lines.at(line);
    for (qsizetype column = 0; column < cells.size(); ++column)
      if (LooksQuotedCell(cells.at(column))) return {int(line) + 1, int(column) + 1, cells.at(column)};
  }
  return {};
}

bool LooksUtf8(const QByteArray& bytes) {
  if (bytes.startsWith("\xEF\xBB\xBF")) return true;
  if (bytes.isEmpty() || bytes.contains('\0')) return false;
  QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  // The assignment to QString runs the decoding, so hasError() has to be asked after it.
  const QString text = decoder.decode(bytes);
  return !decoder.hasError();
}

int FirstDifferingLine(const TGridRows& lines, const TGridKeys& table) {
  const qsizetype both = std::min(lines.size(), table.Keys.size());
  // A line too short for the key cell counts as holding an empty key.
  for (qsizetype i = 1; i < both; ++i)
    if (lines.at(i).value(table.KeyCell) != table.Keys.at(i)) return int(i);
  return int(std::max<qsizetype>(both, 1));
}

QString NotUnicodeFileMessage(const QByteArray& bytes) {
  const QString refusal = GridShapeMessage(TGridShape::NotUnicode, TGridSource::File);
  if (!LooksUtf8(bytes)) return refusal;
  return refusal + kBreak + kBreak + LocalText(TMsg::GridFileIsUtf8) + kBreak + LocalText(TMsg::GridSaveAsUnicodeText);
}

QString RowCountMessage(TGridSource source, const TGridRows& lines, const TGridKeys& table) {
  // Text written from the grid has its TABs and line breaks replaced, so the keys get the same
  // treatment; a raw key would show up as a difference.
  const TGridKeys written{GridKeysAsWritten(table.Keys, source), table.KeyCell};
  const int at = FirstDifferingLine(lines, written);
  QString where;
  // value() gives an empty text where neither list reaches that index, as with no lines and no
  // keys, where at is 1.
  if (at >= lines.size())
    where = FormatText(LocalText(TMsg::GridLineMissing), {Num(at + 1), Shown(written.Keys.value(at))});
  else if (at >= written.Keys.size())
    where = FormatText(LocalText(TMsg::GridLineExtra), {Num(at + 1), Shown(lines.at(at).value(table.KeyCell))});
  else
    where = FormatText(LocalText(TMsg::GridLineDiffers),
                       {Num(at + 1), Shown(lines.at(at).value(table.KeyCell)), Shown(written.Keys.at(at))});
  return GridShapeMessage(TGridShape::RowCount, source) + kBreak + kBreak +
         FormatText(LocalText(TMsg::GridLineCounts), {Num(lines.size()), Num(table.Keys.size())}) + kBreak + where;
}

QString QuotedCellWarning(const TGridCellAt& cell) {
  return FormatText(LocalText(TMsg::GridFileLooksQuoted), {Num(cell.Line), Num(cell.Column), Shown(cell.Text)}) +
         kBreak + LocalText(TMsg::GridSaveAsUnicodeText);
}

QString TakenLinesMessage(int taken, const TGridRows& lines, int keyCell) {
  const qsizetype dataLines = std::max<qsizetype>(lines.size() - 1, 0);
  // Past this return dataLines is at least 1, so lines.at(1) exists.
  if (taken > 0 || dataLines == 0)
    return GridUpdatedText() + kBreak + FormatText(LocalText(TMsg::GridLinesTaken), {Num(taken), Num(dataLines)});
  return FormatText(LocalText(TMsg::GridNothingTaken), {Shown(lines.at(1).value(keyCell))});
}
