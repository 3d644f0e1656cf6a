#pragma once
// Data files as LibreOffice Calc saves a sheet with "Text CSV": the field
// delimiter TAB, every row ended by LF (the last one too), and the text
// delimiter " around a text cell that holds a quote, a TAB or a line break,
// or around every text cell with "Quote all text cells"; quotes inside a
// wrapped cell doubled. Cells that read as numbers are never wrapped, and
// empty cells stay empty. The character set is UTF-16 (little-endian with
// its mark, as Calc's "Unicode (UTF-16)") or UTF-8 (without a mark, Calc's
// default).

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include "support/Utf16File.h"

namespace spreadsheet {

enum class TQuoting { AsNeeded, AllText };

inline QString CalcCell(const QString& cell, TQuoting quoting) {
  bool number = false;
  cell.toDouble(&number);
  if (cell.isEmpty() || number) return cell;
  const bool wrap = quoting == TQuoting::AllText || cell.contains(QLatin1Char('"')) ||
                    cell.contains(QLatin1Char('\t')) || cell.contains(QLatin1Char('\n'));
  if (!wrap) return cell;
  QString inner = cell;
  inner.replace(QStringLiteral("\""), QStringLiteral("\"\""));
  return QLatin1Char('"') + inner + QLatin1Char('"');
}

inline QString CalcText(const QList<QStringList>& rows, TQuoting quoting) {
  QString text;
  for (const QStringList& row : rows) {
    QStringList cells;
    for (const QString& cell : row) cells << CalcCell(cell, quoting);
    text += cells.join(QLatin1Char('\t')) + QLatin1Char('\n');
  }
  return text;
}

// "Unicode (UTF-16)".
inline QByteArray CalcUtf16File(const QList<QStringList>& rows, TQuoting quoting = TQuoting::AsNeeded) {
  return Utf16File(CalcText(rows, quoting));
}

// "Unicode (UTF-8)", Calc's default character set.
inline QByteArray CalcUtf8File(const QList<QStringList>& rows, TQuoting quoting = TQuoting::AsNeeded) {
  return CalcText(rows, quoting).toUtf8();
}

}  // namespace spreadsheet
