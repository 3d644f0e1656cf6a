#pragma once
// Writing an import: every non-blank row of the checked grid becomes one
// overlay element appended to the work project document, in grid order, with
// ids that follow the highest of its kind in that same document; the
// document is loaded once and saved once, whole or not at all.

#include <QString>

#include "core/grid/TextGrid.h"
#include "core/import/ImportKinds.h"
#include "core/import/ImportRecords.h"

struct TImportJob {
  TImportKind Kind = TImportKind::Placemark;
  QString ProjectXml;  // the work project document
  QString ProjectDir;  // the work project folder, ending in "/"
  TImportPosition Position;
  TPlacemarkImportStyle Style;  // placemarks only
};

enum class TImportStatus {
  Saved,          // written (also when every row was blank)
  NoPosition,     // a row's position has no map coordinates; nothing written
  LoadFailed,     // the document is missing, not well-formed or no project; nothing written
  PictureFailed,  // an info-box picture could not be copied; nothing written
  SaveFailed,     // the old document is still whole; nothing written
};

struct TImportResult {
  TImportStatus Status = TImportStatus::Saved;
  int Row = 0;       // NoPosition: the grid row
  int Written = 0;   // Saved: the number of elements appended
  QString Error;     // PictureFailed, SaveFailed: the file and the reason
};

TImportResult WriteImport(const TTextGrid& grid, const TImportJob& job);
