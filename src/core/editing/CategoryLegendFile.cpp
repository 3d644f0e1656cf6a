/*
 * Wraps the legend functions in whole-file operations: each loads a project document, works on its
 * root and, when writing, saves it back to the same path. No tree is kept between calls, so a
 * write starts from what is on disk at that moment.
 */
#include "core/editing/CategoryLegendFile.h"

#include "core/base/UiSeam.h"
#include "core/document/MainState.h"
#include "core/document/TMapCategory.h"
#include "core/localization/Trans.h"
#include "core/xml/XmlDocument.h"

bool LoadCategoryLegendFile(const QString& path, TMapCategory& category) {
  TXmlDocument doc;
  if (LoadProjectDocument(path, doc) != TDocStatus::Ok) return false;
  return ReadCategoryLegend(doc.Root(), category);
}

TDocStatus WriteCategoryLegendFile(TMainState& state, const TMapCategory& category) {
  TXmlDocument doc;
  const TDocStatus loaded = LoadProjectDocument(state.ProjectXmlPath, doc);
  if (loaded == TDocStatus::LoadFailed) return loaded;
  // A failed load is passed on as it is; other results short of Ok are folded into Unchanged.
  if (loaded != TDocStatus::Ok) return TDocStatus::Unchanged;
  WriteCategoryLegend(doc.Root(), category);
  if (!doc.Save(state.ProjectXmlPath)) {
    ShowInfo(SaveErrorText());
    return TDocStatus::SaveFailed;
  }
  state.Modified = true;
  return TDocStatus::Ok;
}

bool CountCategoryUsageFile(const QString& path, TMapCategory& category) {
  TXmlDocument doc;
  if (LoadProjectDocument(path, doc) != TDocStatus::Ok) return false;
  CountCategoryUsage(doc.Root(), category);
  return true;
}
