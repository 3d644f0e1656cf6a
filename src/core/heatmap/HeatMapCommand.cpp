#include "core/heatmap/HeatMapCommand.h"

#include "core/base/UiSeam.h"
#include "core/document/MainState.h"
#include "core/document/ModuleConfig.h"
#include "core/document/TLandData.h"
#include "core/grid/CellRules.h"
#include "core/localization/Trans.h"
#include "core/xml/XmlDocument.h"

QList<THeatMapRow> HeatMapRows(const std::vector<TRegionListItem>& regions,
                               const QHash<QString, QString>& values) {
  QList<THeatMapRow> rows;
  rows.reserve(qsizetype(regions.size()));
  for (const TRegionListItem& region : regions) rows.append({region.Id, region.Name, values.value(region.Id)});
  return rows;
}

QList<THeatMapRow> HeatMapRowsOf(const std::vector<TRegionListItem>& regions, pugi::xml_node root) {
  // One pass over the list makes the rows and the table of their ids, each
  // id copied while its string is at hand.
  QList<THeatMapRow> rows;
  rows.reserve(qsizetype(regions.size()));
  TKeyPositions ids;
  ids.Reserve(qsizetype(regions.size()));
  for (const TRegionListItem& region : regions) {
    rows.append({region.Id, region.Name, QString()});
    ids.Add(region.Id);
  }
  ids.Index();
  // The values come in the document's order, each into its listed place:
  // a small table of values takes those scattered writes, not the rows.
  std::vector<QString> values(regions.size());
  ForEachListedLand(root, ids, [&](qsizetype i, pugi::xml_node land) {
    if (const pugi::xml_node dataSet = land.child("dataset")) values[std::size_t(i)] = XmlAttr(dataSet, "value");
  });
  for (qsizetype i = 0; i < rows.size(); ++i) rows[i].Value = std::move(values[std::size_t(i)]);
  return rows;
}

TDocStatus ReadHeatMapRows(const QString& path, TXmlDocument& doc, const std::vector<TRegionListItem>& regions,
                           QList<THeatMapRow>& rows) {
  const TDocStatus loaded = LoadProjectDocument(path, doc);
  rows = loaded == TDocStatus::Ok ? HeatMapRowsOf(regions, doc.Root()) : QList<THeatMapRow>();
  return loaded;
}

QStringList HeatMapTitles() {
  return {QStringLiteral("ID (Do not edit)"), QStringLiteral("Region Name (Do not edit)"),
          QStringLiteral("Heat Value (Numeric only)")};
}

TGridRows HeatMapGridRows(const QList<THeatMapRow>& rows) {
  TGridRows grid;
  grid.reserve(rows.size() + 1);
  grid.append(HeatMapTitles());
  for (const THeatMapRow& row : rows) grid.append({row.Id, row.Name, row.Value});
  return grid;
}

int TakeOverHeatValues(QList<THeatMapRow>& rows, const TGridRows& lines, TGridSource source,
                       const std::function<void(int)>& progress) {
  QStringList keys{QString()};
  keys.reserve(rows.size() + 1);
  for (const THeatMapRow& row : rows) keys << row.Id;
  const bool pasted = source == TGridSource::Clipboard;
  const QList<TGridLineMatch> matches = GridMatchLines(GridKeysAsWritten(keys, source), lines, 0,
                                                       pasted ? TGridMatch::All : TGridMatch::First);
  int taken = 0;
  for (const TGridLineMatch& m : matches) {
    const QString value = lines.at(m.Line).value(2);
    rows[m.Row - 1].Value = pasted ? CellTrim(value) : value;
    ++taken;
    if (progress) progress(m.Line);
  }
  if (progress) progress(int(lines.size()) - 1);
  return taken;
}

int SetHeatValues(pugi::xml_node root, const QList<THeatMapRow>& rows) {
  const TLandIndex lands(root);
  int set = 0;
  for (const THeatMapRow& row : rows) {
    const pugi::xml_node dataSet = lands.Find(row.Id).child("dataset");
    if (!dataSet) continue;
    XmlSetAttr(dataSet, "value", row.Value);
    ++set;
  }
  return set;
}

TDocStatus ApplyHeatMapFile(TMainState& state, const THeatMapSetting& setting,
                            const QList<THeatMapRow>& rows) {
  TXmlDocument doc;
  const TDocStatus loaded = LoadProjectDocument(state.ProjectXmlPath, doc);
  state.XmlLoaded = loaded != TDocStatus::LoadFailed;
  const pugi::xml_node module = loaded == TDocStatus::Ok ? FindModuleElement(doc) : pugi::xml_node();
  if (!module) {
    ShowInfo(CantOpenXmlText());
    return loaded == TDocStatus::Ok ? TDocStatus::NotAProject : loaded;
  }
  WriteHeatMapConfig(module, setting);
  SetHeatValues(doc.Root(), rows);
  if (!doc.Save(state.ProjectXmlPath)) {
    ShowInfo(SaveErrorText());
    return TDocStatus::SaveFailed;
  }
  state.Modified = true;
  return TDocStatus::Ok;
}

bool ReadStoredHeatMap(const QString& path, THeatMapSetting& setting) {
  TXmlDocument doc;
  if (LoadProjectDocument(path, doc) != TDocStatus::Ok) return false;
  return ReadHeatMapConfig(FindModuleElement(doc), setting);
}
