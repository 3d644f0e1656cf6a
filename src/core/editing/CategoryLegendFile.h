#pragma once
// The category legend of the open project: read into the main window's
// record, written from it (the switch and the whole `categorylegend`
// element), and the overlays of each category counted for its dialog. Each
// operation loads the document afresh into a document of its own.

#include <QString>

#include "core/document/ProjectDocumentFile.h"

struct TMainState;
struct TMapCategory;

// The legend of the document at `path` into `category` (defaults when it has
// none, `On` from the module's switch); false, the record untouched, when
// the document does not load or is not a project. No message.
bool LoadCategoryLegendFile(const QString& path, TMapCategory& category);

// The whole record into ProjectXmlPath: the module's switch (created when
// missing; skipped without a module) and one `categorylegend` element, the
// root's last child. Modified is set after a successful save. A document
// that does not load is left alone without a message (Unchanged for a root
// that is not a project's); a failed save shows "Error in saving project
// file!" and leaves the old file whole.
TDocStatus WriteCategoryLegendFile(TMainState& state, const TMapCategory& category);

// The overlays of each category, counted from the document at `path` into
// the items' UsedCount; false, the counts kept, when it does not load or
// is not a project.
bool CountCategoryUsageFile(const QString& path, TMapCategory& category);
