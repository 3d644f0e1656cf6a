/*
 * Turns the bytes of a data file into a string and that string into lines; cells are left uncut.
 */
#include "core/grid/DataFileText.h"

#include <QtEndian>

#include "core/base/uLibrary.h"

bool DecodeDataFile(const QByteArray& bytes, QString& text) {
  if (bytes.size() < 2 || uchar(bytes.at(0)) != 0xFF || uchar(bytes.at(1)) != 0xFE) return false;
  const qsizetype units = (bytes.size() - 2) / 2;
  text = QString(units, Qt::Uninitialized);
  // units counts 16-bit code units, not bytes; the conversion holds on hosts of either byte order.
  qFromLittleEndian<char16_t>(bytes.constData() + 2, units, text.data());
  return true;
}

QStringList DataFileLines(const QString& text) {
  const QString crLf = QStringLiteral("\r\n");
  return SplitText(text, text.contains(crLf) ? crLf : QStringLiteral("\n"));
}
