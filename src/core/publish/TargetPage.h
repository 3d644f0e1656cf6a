#pragma once
// A user's own page with the embed symbol where the map goes. The page is
// handled as bytes: whatever it holds outside the symbol (a byte-order mark,
// its line breaks, text that is not UTF-8) is kept exactly; only the symbol
// is replaced by the embed code on lines of its own.

#include <QByteArray>
#include <QString>
#include <QStringList>

struct TTargetPage {
  bool Found = false;
  QByteArray Upper;  // the page before the symbol
  QByteArray Lower;  // the page after it
  QByteArray LineBreak = "\r\n";  // the page's own, CR LF when it has none
};

// True when the page holds `symbol`, compared without regard to letter case.
bool HasEmbedSymbol(const QByteArray& page, const QString& symbol);
// Cuts the page at the first occurrence of `symbol` (any letter case); the
// symbol itself is dropped. Not found: the whole page is the upper part.
TTargetPage SplitTargetPage(const QByteArray& page, const QString& symbol);
// The upper part, a line break, the code lines joined by line breaks (UTF-8),
// a line break and the lower part.
QByteArray EmbedIntoPage(const TTargetPage& page, const QStringList& code);
