/*
 * Builds legend entries from a project document and adds them to a legend's item list. Region and
 * line colours pass through AddDistinct, which drops invalid and repeated ones, and are then
 * numbered; heat map bands are paired with their colours by position instead. A failure travels in
 * the Result of TLegendImport, so a caller has to look at it as well as at Keys before calling
 * AddLegendImport.
 */
#include "core/overlays/LegendImport.h"

#include <QStringList>

#include "core/base/CommaText.h"
#include "core/document/OverlayXml.h"
#include "core/overlays/FormColor.h"

namespace {

// The key form of a stored colour; empty for a text that is no colour.
QString KeyColor(const QString& stored) {
  const QString t = stored.trimmed();
  // 0x1000000 is one above FFFFFF, the largest six-digit colour, so getting it back can only mean
  // that the text was no colour.
  if (FormColorOf(t, 0x1000000) == 0x1000000) return QString();
  // Upper case lets the case-sensitive search in AddDistinct find equal colours.
  return LegendKeyFromStored(t).toUpper();
}

std::vector<TLegendKey> Numbered(const QStringList& colors) {
  std::vector<TLegendKey> keys;
  int n = 0;
  for (const QString& color : colors) keys.emplace_back(QStringLiteral("Legend Item %1").arg(++n), color);
  return keys;
}

void AddDistinct(QStringList& colors, const QString& stored) {
  const QString key = KeyColor(stored);
  if (!key.isEmpty() && !colors.contains(key)) colors << key;
}

QStringList RegionColors(pugi::xml_node root) {
  QStringList colors;
  for (pugi::xml_node land : FindChildren(root, "land")) AddDistinct(colors, XmlAttr(OverlayData(land, "color"), "value"));
  return colors;
}

QStringList LineColors(pugi::xml_node root) {
  QStringList colors;
  const struct {
    const char* element;
    const char* para;
  } kinds[] = {{"line", "linepara"}, {"curve", "curvepara"}, {"path", "linepara"}};
  // Entries come kind by kind: first the colours of all lines, then new ones from curves, then new
  // ones from paths, whatever the order in the document.
  for (const auto& kind : kinds)
    for (pugi::xml_node e : FindChildren(root, kind.element)) AddDistinct(colors, XmlAttr(OverlayData(e, kind.para), "color"));
  return colors;
}

TLegendImport HeatMapBands(const TXmlDocument& doc) {
  TLegendImport result;
  const pugi::xml_node config = doc.Select("/zariroviz/module/config[@id='heatmap']");
  // A document without a heat map setting gives Ok with no keys, not NoHeatMapData.
  if (!config) return result;
  const QStringList limits = SplitCommaText(XmlFirstChildValue(config.child("rangevalue")));
  const QStringList colors = SplitCommaText(XmlFirstChildValue(config.child("colorvalue")));
  // Limits 10 and 20 need three colours, for "&lt; 10", "10 - 20" and "&gt;= 20". The check also
  // keeps every index used below inside both lists.
  if (limits.isEmpty() || colors.size() != limits.size() + 1) {
    result.Result = TLegendImport::NoHeatMapData;
    return result;
  }
  // Band colours skip KeyColor and the search for duplicates, so two bands of one colour stay two
  // entries.
  const auto color = [&](qsizetype i) { return LegendKeyFromStored(colors[i].trimmed()).toUpper(); };
  const qsizetype last = limits.size() - 1;
  result.Keys.emplace_back(QStringLiteral("&lt; ") + limits[0], color(0));
  // A single limit makes last 0; the loop then adds nothing and only the two open bands remain.
  for (qsizetype i = 0; i < last; ++i)
    result.Keys.emplace_back(limits[i] + QStringLiteral(" - ") + limits[i + 1], color(i + 1));
  result.Keys.emplace_back(QStringLiteral("&gt;= ") + limits[last], color(last + 1));
  return result;
}

}  // namespace

TLegendImport LegendImportOf(const TXmlDocument& doc, TLegendImportKind kind) {
  const pugi::xml_node root = doc.RootNamed("zariroviz");
  switch (kind) {
    case TLegendImportKind::RegionColors: return {TLegendImport::Ok, Numbered(RegionColors(root))};
    case TLegendImportKind::LineColors: return {TLegendImport::Ok, Numbered(LineColors(root))};
    case TLegendImportKind::DiscreteHeatMap: return HeatMapBands(doc);
  }
  return {};
}

TLegendImport LegendImportFromFile(const QString& path, TLegendImportKind kind) {
  TXmlDocument doc;
  if (!doc.Load(path)) return {TLegendImport::LoadFailed, {}};
  return LegendImportOf(doc, kind);
}

QString LegendImportQuestion(TLegendImportKind kind) {
  // The heat map asks as the regions do.
  return kind == TLegendImportKind::LineColors
             ? QStringLiteral("The legend already consist of items, choose [Yes] to replace legend item list,\r\n"
                              "[No] to append the lines color list.")
             : QStringLiteral("The legend already consist of items, choose [Yes] to replace legend item list,\r\n"
                              "[No] to append the region color list.");
}

QString LegendNoHeatMapDataText() {
  return QStringLiteral("No data found in heat map (discrete range color type) setting!");
}

void AddLegendImport(TLegendItems& items, const std::vector<TLegendKey>& keys, bool replace) {
  // A fresh list also resets Selected to -1, which remains if there are no keys to add.
  if (replace) items = TLegendItems();
  for (const TLegendKey& key : keys) items.Append(key);
}
