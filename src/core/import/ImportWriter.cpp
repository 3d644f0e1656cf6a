#include "core/import/ImportWriter.h"

#include <QUuid>

#include <map>
#include <vector>

#include "core/base/AtomicFile.h"
#include "core/document/OverlayStore.h"
#include "core/import/IconCell.h"
#include "core/import/ImportPictures.h"
#include "core/xml/XmlDocument.h"

namespace {

// Rows are converted, appended and written a part at a time, so that a large
// import never holds every record, nor every new element, at once.
constexpr int kRowsPerPart = 4096;

// The records of the non-blank rows from `row` on, up to kRowsPerPart of
// them; `row` moves past them. False with the row of the first that has no
// map position.
template <class T, class Convert>
bool Records(const TTextGrid& grid, Convert convert, int& row, std::vector<T>& records, int& failedRow) {
  records.clear();
  for (; row < grid.RowCount() && int(records.size()) < kRowsPerPart; ++row) {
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

// Hands what the document writer puts out straight to the file.
struct TPartWriter : pugi::xml_writer {
  explicit TPartWriter(TAtomicFileWriter& file) : file(file) {}
  TAtomicFileWriter& file;
  bool ok = true;
  void write(const void* data, size_t size) override {
    ok = file.Write(static_cast<const char*>(data), qint64(size)) && ok;
  }
};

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
  int row = 1;
  if (!Records<T>(grid, convert, row, records, result.Row)) {
    result.Status = TImportStatus::NoPosition;
    return result;
  }
  TXmlDocument doc;
  pugi::xml_node root = doc.Load(job.ProjectXml) ? OverlayRoot(doc) : pugi::xml_node();
  if (!root) {
    result.Status = TImportStatus::LoadFailed;
    return result;
  }
  TImportPictures pictures(job.ProjectDir);
  if (records.empty()) {  // nothing to append: the document is saved as it is
    if (doc.Save(job.ProjectXml)) return result;
    result.Status = TImportStatus::SaveFailed;
    result.Error = doc.LastError();
    return result;
  }
  // The document as it is saved, cut where the new elements go: after the
  // root's last child, which a comment marks while it is written. A blank
  // text there gives way to the first element, as when it is appended.
  if (XmlIsBlankText(root.last_child())) root.remove_child(root.last_child());
  const QByteArray token = "olvanta-import-" + QUuid::createUuid().toByteArray(QUuid::WithoutBraces);
  pugi::xml_node mark = root.append_child(pugi::node_comment);
  mark.set_value(token.constData());
  const QByteArray text = doc.ToText();
  const QByteArray markText = "<!--" + token + "-->";
  const qsizetype at = text.indexOf(markText);
  TAtomicFileWriter file(job.ProjectXml, TLinkAtName::Replace);
  const auto saveFailed = [&] {
    pictures.Discard();
    result.Status = TImportStatus::SaveFailed;
    result.Error = QStringLiteral("%1: %2").arg(job.ProjectXml, file.Error());
    return result;
  };
  if (at < 0 || !file.Open() || !file.Write(text.constData(), at)) return saveFailed();
  // Writes the nodes after the mark and takes them out of the document, all
  // but a last blank text when `keepLast`: the next element takes its place.
  const auto writeAppended = [&](bool keepLast) {
    const pugi::xml_node last = root.last_child();
    const pugi::xml_node keep = keepLast && XmlIsBlankText(last) ? last : pugi::xml_node();
    TPartWriter part(file);
    for (pugi::xml_node node = mark.next_sibling(); node && node != keep;) {
      const pugi::xml_node following = node.next_sibling();
      node.print(part, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
      root.remove_child(node);
      node = following;
    }
    return part.ok;
  };
  std::map<QString, int> next;
  int count = 0;
  while (!records.empty()) {
    if constexpr (std::is_same_v<T, TOverlayPoint>) {
      if (!CopyPictures(records, pictures)) {
        pictures.Discard();
        result.Status = TImportStatus::PictureFailed;
        result.Error = pictures.Error();
        return result;
      }
    }
    OverlayAddAll(doc, records, TOverlayIndent::Import(), next);
    count += int(records.size());
    if (!writeAppended(true)) return saveFailed();
    if (!Records<T>(grid, convert, row, records, result.Row)) {
      pictures.Discard();
      result.Status = TImportStatus::NoPosition;
      return result;
    }
  }
  if (!writeAppended(false)) return saveFailed();
  const qsizetype rest = at + markText.size();
  if (!file.Write(text.constData() + rest, text.size() - rest) || !file.Commit()) return saveFailed();
  result.Written = count;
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
