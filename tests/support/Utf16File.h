#pragma once
// The bytes of a data file holding `text`: the byte-order mark FF FE, then
// the text's UTF-16 code units, low byte first.

#include <QByteArray>
#include <QString>

#include "core/base/uLibrary.h"

inline QByteArray Utf16File(const QString& text) {
  return QByteArrayLiteral("\xFF\xFE") + WideToUtf16Bytes(text);
}
