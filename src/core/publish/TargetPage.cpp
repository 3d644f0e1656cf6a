/*
 * Swaps the embed symbol in a page's bytes for the embed code: SplitTargetPage cuts the page into
 * a record, and EmbedIntoPage joins that record around the code lines.
 */
#include "core/publish/TargetPage.h"

namespace {

qsizetype FindSymbol(const QByteArray& page, const QString& symbol) {
  const QByteArray needle = symbol.toUtf8().toLower();
  // An empty symbol counts as not found; indexOf would otherwise match it at 0.
  if (needle.isEmpty()) return -1;
  return page.toLower().indexOf(needle);
}

QByteArray LineBreakOf(const QByteArray& page) {
  const qsizetype lf = page.indexOf('\n');
  // The first LF decides for the whole page.
  if (lf < 0 || (lf > 0 && page.at(lf - 1) == '\r')) return "\r\n";
  return "\n";
}

}  // namespace

bool HasEmbedSymbol(const QByteArray& page, const QString& symbol) { return FindSymbol(page, symbol) >= 0; }

TTargetPage SplitTargetPage(const QByteArray& page, const QString& symbol) {
  TTargetPage parts;
  parts.LineBreak = LineBreakOf(page);
  const qsizetype at = FindSymbol(page, symbol);
  if (at < 0) {
    parts.Upper = page;
    return parts;
  }
  parts.Found = true;
  parts.Upper = page.left(at);
  // Lowercasing bytes keeps their number, so the offset and length also fit the original page.
  parts.Lower = page.mid(at + symbol.toUtf8().size());
  return parts;
}

QByteArray EmbedIntoPage(const TTargetPage& page, const QStringList& code) {
  return page.Upper + page.LineBreak + code.join(QString::fromLatin1(page.LineBreak)).toUtf8() + page.LineBreak +
         page.Lower;
}
