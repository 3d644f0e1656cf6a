#pragma once
// One entry of a legend's item list: its description and its key colour.
// The colour is held as the editor holds colours in text, six hexadecimal
// digits in BBGGRR order; the document stores RRGGBB and the widgets take
// RRGGBB values, so every crossing goes through the helpers below.

#include <QColor>
#include <QString>

struct TLegendKey {
  TLegendKey() = default;
  TLegendKey(QString description, QString color) : Description(std::move(description)), Color(std::move(color)) {}
  QString Description;  // the entry's text, as shown in the list
  QString Color;        // BBGGRR
  bool operator==(const TLegendKey&) const = default;
};

// The colour a key text stands for (as HexToInt reads it: a character that is
// not a hex digit counts 0).
QColor LegendKeyColor(const QString& bbggrr);
// The key text of a colour: six upper-case hexadecimal digits, BBGGRR.
QString LegendKeyText(const QColor& color);
// The document's RRGGBB and back.
QString LegendKeyToStored(const QString& bbggrr);
QString LegendKeyFromStored(const QString& rrggbb);
