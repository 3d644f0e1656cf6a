#include "core/import/ImportWriter.h"

#include <vector>

#include "core/document/OverlayStore.h"
#include "core/import/IconCell.h"
#include "core/import/ImportPictures.h"
#include "core/xml/XmlDocument.h"

namespace {

// The records of the non-blank rows; false with the row of the first that
// has no map position.
template <class T, class Convert>
bool Records(const TTextGrid& grid, Convert convert, std::vector<T>& records, int& failedRow) {
  records.reserve(grid.DataRowCount());
  for (int row = 1; row < grid.RowCount(); ++row) {
    if (grid.IsBlankRow(row)) continue;
    T record;
    if (!convert(grid.Row(row), record)) {
      failedRow = row;
      return false;
    }
    records.push_back(std::move(record));
  }
  return true;
}

// The info-box pictures of the placemarks, copied into the project.
bool CopyPictures(std::vector<TOverlayPoint>& points, TImportPictures& pictures) {
  for (TOverlayPoint& point : points) {
    for (TOverlayInfoBox* box : {&point.Over.InfoBox, &point.Click.InfoBox}) {
      if (box->ImgSrc.isEmpty()) continue;
      const std::optional<QString> src = pictures.Take(box->ImgSrc);
      if (!src) return false;
      box->ImgSrc = *src;
    }
  }
  return true;
}

template <class T, class Convert>
TImportResult Write(const TTextGrid& grid, const TImportJob& job, Convert convert) {
  TImportResult result;
  std::vector<T> records;
  if (!Records<T>(grid, convert, records, result.Row)) {
    result.Status = TImportStatus::NoPosition;
    return result;
  }
  TXmlDocument doc;
  if (!doc.Load(job.ProjectXml) || !OverlayRoot(doc)) {
    result.Status = TImportStatus::LoadFailed;
    return result;
  }
  TImportPictures pictures(job.ProjectDir);
  if constexpr (std::is_same_v<T, TOverlayPoint>) {
    if (!CopyPictures(records, pictures)) {
      pictures.Discard();
      result.Status = TImportStatus::PictureFailed;
      result.Error = pictures.Error();
      return result;
    }
  }
  OverlayAddAll(doc, records, TOverlayIndent::Import());
  if (!doc.Save(job.ProjectXml)) {
    pictures.Discard();
    result.Status = TImportStatus::SaveFailed;
    result.Error = doc.LastError();
    return result;
  }
  result.Written = int(records.size());
  return result;
}

}  // namespace

TImportResult WriteImport(const TTextGrid& grid, const TImportJob& job) {
  const TImportPosition& p = job.Position;
  switch (job.Kind) {
    case TImportKind::Placemark: {
      TIconCells icons(job.ProjectDir);
      return Write<TOverlayPoint>(grid, job, [&](const QStringList& row, TOverlayPoint& r) {
        return PointOfRow(row, p, job.Style, icons.Value(row.value(placemarkcol::Icon)), r);
      });
    }
    case TImportKind::Line:
      return Write<TOverlayLine>(grid, job, [&](const QStringList& row, TOverlayLine& r) { return LineOfRow(row, p, r); });
    case TImportKind::Curve:
      return Write<TOverlayCurve>(grid, job,
                                  [&](const QStringList& row, TOverlayCurve& r) { return CurveOfRow(row, p, r); });
    case TImportKind::TextLabel:
      return Write<TOverlayTextLabel>(
          grid, job, [&](const QStringList& row, TOverlayTextLabel& r) { return TextLabelOfRow(row, p, r); });
  }
  return {};
}
