#pragma once
// The region table without its window: one row per listed region with the
// texts the region's `land` element holds, the cleaning of its cells, the
// checks of Apply and the rows written back in one load and one save.

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

#include <pugixml.hpp>

#include "core/document/ProjectDocumentFile.h"
#include "core/editing/RegionList.h"
#include "core/grid/GridDataText.h"

struct TMainState;
class TXmlDocument;

// The table's columns.
enum TRegionColumn {
  rcId = 0,       // region id (not edited)
  rcName,         // the name in the region list (not edited)
  rcDisplayName,  // data "name", CDATA
  rcColor,        // "#" + data "color" value
  rcColorOver,    // "#" + data "colorover" value
  rcUrl,          // data "url", CDATA
  rcUrlTarget,    // data "urltarget", CDATA
  rcGroup,        // data "group" value
  rcColumnCount
};

using TRegionRows = QList<QStringList>;  // data rows only, rcColumnCount cells each

QStringList RegionTableTitles();

// The text without any CR, LF or TAB.
QString StripTabsAndBreaks(const QString& text);

// One row per listed region, in list order, from the first `land` of its id
// under `root`: the display name unchanged, the other texts without CR, LF
// and TAB, colours behind "#". A missing item gives an empty cell; a region
// without a `land` element empty cells from column 2 on.
TRegionRows RegionTableRows(const std::vector<TRegionListItem>& regions, pugi::xml_node root);

// Cleans the cells for copy, export and Apply: a display name holding a CR,
// an LF or a TAB is trimmed on the right, its TABs become four blanks, its
// LFs "<br>" and its CRs go; the last row's group is trimmed on the right and
// loses every CR and LF. Returns the indexes of the rows that changed.
QList<int> NormalizeRegionCells(TRegionRows& rows);

// Takes the data lines of a checked grid text over (the title line skipped):
// a line's first cell names the row by its id as `source`'s writer puts it
// out, and its cells 2 to 7 go into columns 2 to 7, the first such row only;
// the region name is not taken. File cells lose trailing blanks and control
// characters, pasted cells both ends. Lines of unknown ids are skipped.
// `progress` hears how many lines are done; returns how many rows changed.
int TakeOverRegionRows(TRegionRows& rows, const TGridRows& lines, TGridSource source,
                       const std::function<void(int)>& progress = {});

// The first cell that fails the checks of Apply, row by row and in each row
// colour, highlight colour, group: the colours must be "#" and six
// hexadecimal digits, the group a whole number, each once trimmed.
struct TRegionTableCheck {
  int Row = -1;  // index into the rows; -1 when every row passed
  int Column = -1;
  QString Message;
  bool Passed() const { return Row < 0; }
};
TRegionTableCheck ValidateRegionTable(const TRegionRows& rows);

// Writes each row into the first `land` of its id under `root`, into the
// items that exist (none is created or removed): the display name, link and
// target as CDATA texts, the colours trimmed without "#", the group as it
// stands. Characters an XML document cannot hold are dropped. Rows without a
// region are skipped; returns how many regions were written.
int WriteRegionRows(pugi::xml_node root, const TRegionRows& rows);

// The rows into ProjectXmlPath in one load and one save, then Modified. A
// document that does not load shows "Can't open xml file", a failed save
// "Error in saving project file!"; the file is then as it was.
TDocStatus ApplyRegionTableFile(TMainState& state, const TRegionRows& rows);

// Fills `rows` from one load of `path` into `doc`; the load's status.
TDocStatus ReadRegionTable(const QString& path, TXmlDocument& doc,
                           const std::vector<TRegionListItem>& regions, TRegionRows& rows);
