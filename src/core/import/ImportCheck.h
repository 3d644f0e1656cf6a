#pragma once
// The check of an import's rows before anything is written: blank rows are
// skipped, every other row runs its kind's tests in order, and the first
// failure names its code, row and column.

#include <QString>

#include "core/grid/TextGrid.h"
#include "core/import/ImportKinds.h"

struct TImportCheckContext {
  QString ProjectDir;             // the work project folder, ending in "/"
  bool MouseOverInfoBox = false;  // the placemarks' mouse-over is an info box
  bool ClickInfoBox = false;      // their click opens an info box
};

struct TGridFault {
  int Code = 0;  // 0: every row passed
  int Row = 0;   // grid row (data rows from 1)
  int Column = 0;
  bool operator==(const TGridFault&) const = default;
};

// Checks the grid (normalized before) against the kind's tests. A placemark
// row whose icon passed and is no Flash icon gets size "100" and angle "0"
// in the grid, as only Flash icons turn and scale.
TGridFault ValidateGrid(TTextGrid& grid, const TImportKindInfo& info, const TImportCheckContext& context);

// The message of a code, as the kind's table gives it.
QString ImportFaultMessage(const TImportKindInfo& info, int code);
