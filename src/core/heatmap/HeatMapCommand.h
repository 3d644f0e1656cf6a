#pragma once
// The main window's heat map command without its windows: the dialog's rows
// from one read of the document, and an accepted dialog written back in one
// load and one save (the heat map setting and every region's value).

#include <QHash>
#include <QList>
#include <QString>

#include <functional>
#include <vector>

#include "core/document/ProjectDocumentFile.h"
#include "core/document/THeatMapSetting.h"
#include "core/editing/RegionList.h"
#include "core/grid/GridDataText.h"

struct TMainState;
class TXmlDocument;

// One row of the heat map dialog: a listed region and its heat value.
struct THeatMapRow {
  QString Id;
  QString Name;
  QString Value;

  bool operator==(const THeatMapRow&) const = default;
};

// One row per listed region, in list order, with the value that `values`
// (ReadLandDataSets) holds for its id; empty when it holds none.
QList<THeatMapRow> HeatMapRows(const std::vector<TRegionListItem>& regions,
                               const QHash<QString, QString>& values);

// The same rows read straight from the regions under `root`: each listed
// region's value is the `value` of the `dataset` of the first region of its
// id, empty when that region has none or no region has the id. One pass over
// the regions in the document's order.
QList<THeatMapRow> HeatMapRowsOf(const std::vector<TRegionListItem>& regions, pugi::xml_node root);
// Fills `rows` (HeatMapRowsOf) from one load of `path` into `doc`; the
// load's status. The rows are empty unless it is Ok.
TDocStatus ReadHeatMapRows(const QString& path, TXmlDocument& doc, const std::vector<TRegionListItem>& regions,
                           QList<THeatMapRow>& rows);

// Takes the data lines of a checked grid text over (the title line skipped),
// matching a line's first cell to the rows' ids as `source`'s writer puts
// them out. Pasted text gives its third cell, trimmed, to every row of the
// id; a data file gives it unchanged to the first row of the id. Lines of
// unknown ids are skipped. `progress` hears how many lines are done; returns
// how many rows took a value.
int TakeOverHeatValues(QList<THeatMapRow>& rows, const TGridRows& lines, TGridSource source,
                       const std::function<void(int)>& progress = {});
// The titles of the dialog's grid, and its rows as the grid's text holds
// them, the title row first.
QStringList HeatMapTitles();
TGridRows HeatMapGridRows(const QList<THeatMapRow>& rows);

// Writes `setting` into the "heatmap" setting (created when missing, the
// other attributes and children as the three writers leave them) and each
// row's value into the `dataset` of the first region of its id; a region
// without a `dataset` is skipped and nothing is created. One load of
// ProjectXmlPath (XmlLoaded follows it), one save, then Modified. A document
// that does not load or has no module shows "Can't open xml file", a failed
// save "Error in saving project file!"; the file is then as it was.
TDocStatus ApplyHeatMapFile(TMainState& state, const THeatMapSetting& setting,
                            const QList<THeatMapRow>& rows);

// The values of the rows into the regions under `root`; how many were set.
int SetHeatValues(pugi::xml_node root, const QList<THeatMapRow>& rows);

// The heat map setting of the document at `path` into `setting`; false (the
// record untouched) when it cannot be read or holds no setting.
bool ReadStoredHeatMap(const QString& path, THeatMapSetting& setting);
