/*
 * Converts key colours between BBGGRR text, QColor and the document's RRGGBB.
 */
#include "core/overlays/LegendKey.h"

#include "core/base/uLibrary.h"

QColor LegendKeyColor(const QString& bbggrr) {
  // Red sits in the lowest byte: "0000FF" gives 255, hence red 255, green 0, blue 0.
  const quint32 v = quint32(HexToInt(bbggrr));
  return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
}

QString LegendKeyText(const QColor& color) {
  const quint32 v = quint32(color.blue()) << 16 | quint32(color.green()) << 8 | quint32(color.red());
  return QStringLiteral("%1").arg(v, 6, 16, QLatin1Char('0')).toUpper();
}

QString LegendKeyToStored(const QString& bbggrr) { return SwapHexColor(bbggrr); }

QString LegendKeyFromStored(const QString& rrggbb) { return SwapHexColor(rrggbb); }
