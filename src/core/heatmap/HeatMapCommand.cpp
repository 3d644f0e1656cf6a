#include "core/heatmap/HeatMapCommand.h"

#include "core/base/UiSeam.h"
#include "core/document/MainState.h"
#include "core/document/ModuleConfig.h"
#include "core/document/TLandData.h"
#include "core/localization/Trans.h"
#include "core/xml/XmlDocument.h"

QList<THeatMapRow> HeatMapRows(const std::vector<TRegionListItem>& regions,
                               const QHash<QString, QString>& values) {
  QList<THeatMapRow> rows;
  rows.reserve(qsizetype(regions.size()));
  for (const TRegionListItem& region : regions) rows.append({region.Id, region.Name, values.value(region.Id)});
  return rows;
}

int SetHeatValues(pugi::xml_node root, const QList<THeatMapRow>& rows) {
  const QHash<QString, pugi::xml_node> lands = LandIndex(root);
  int set = 0;
  for (const THeatMapRow& row : rows) {
    const pugi::xml_node dataSet = lands.value(row.Id).child("dataset");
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
