#pragma once
// Operations on the overlays of a project document: ids, add, change, delete,
// batch edits of a selection, the upgrade of older style tooltips and the
// names for the editor's lists. Each works on a loaded TXmlDocument; the
// ...File forms load the file once, change it and save it once (only when
// something changed).
//
// An overlay is found by element name and exact `id` text; a region by `id`
// and `type` together. Overlays sit directly under the root `zariroviz`; a
// document with another root is refused.

#include <QString>

#include <algorithm>
#include <functional>
#include <map>
#include <vector>

#include "core/document/OverlayXml.h"
#include "core/xml/XmlDocument.h"

// The root `zariroviz`, or a null node.
pugi::xml_node OverlayRoot(const TXmlDocument& doc);

// Highest numeric `id` among the root's elements of the kind (regions: of that
// `type`) plus one; 1 when there is none. Ids that are not positive whole
// numbers are skipped. 0 when `root` is null.
int OverlayNextId(pugi::xml_node root, TOverlayKind kind, const QString& regionType = QString());
// The first element of the kind with that `id` (regions: and `type`), or null.
pugi::xml_node OverlayFind(pugi::xml_node root, TOverlayKind kind, const QString& id,
                           const QString& regionType = QString());
// Removes that element with its layout text; false when there is none.
bool OverlayRemove(pugi::xml_node root, TOverlayKind kind, const QString& id,
                   const QString& regionType = QString());

template <class T>
QString OverlayRegionTypeOf(const T&) {
  return QString();
}
inline QString OverlayRegionTypeOf(const TOverlayRegion& rec) { return rec.Type; }

// Appends the overlay as the last child of the root. An empty Id is given the
// next free one, written back into `rec`; a given Id is written as it is.
// False when the root is not `zariroviz`.
template <class T>
bool OverlayAdd(TXmlDocument& doc, T& rec, const TOverlayIndent& indent = TOverlayIndent::Editor()) {
  const pugi::xml_node root = OverlayRoot(doc);
  if (!root) return false;
  if (rec.Id.isEmpty()) rec.Id = QString::number(OverlayNextId(root, T::Kind, OverlayRegionTypeOf(rec)));
  OverlayAppend(root, rec, indent);
  return true;
}

// Appends several overlays (an import): those without an Id get consecutive
// ids from the next free one, the document being scanned once.
// `next` holds the next id of every region type met so far, so that a large
// import appended in parts scans the document once per type.
template <class T>
bool OverlayAddAll(TXmlDocument& doc, std::vector<T>& recs, const TOverlayIndent& indent,
                   std::map<QString, int>& next) {
  const pugi::xml_node root = OverlayRoot(doc);
  if (!root) return false;
  for (T& rec : recs) {
    const QString type = OverlayRegionTypeOf(rec);
    auto it = next.find(type);
    if (it == next.end()) it = next.emplace(type, OverlayNextId(root, T::Kind, type)).first;
    if (rec.Id.isEmpty()) rec.Id = QString::number(it->second);
    it->second = std::max(it->second, XmlIdNumber(rec.Id) + 1);
    OverlayAppend(root, rec, indent);
  }
  return true;
}

template <class T>
bool OverlayAddAll(TXmlDocument& doc, std::vector<T>& recs,
                   const TOverlayIndent& indent = TOverlayIndent::Editor()) {
  std::map<QString, int> next;  // by region type; the document is scanned once per type
  return OverlayAddAll(doc, recs, indent, next);
}

// Removes the element with the record's Id (regions: Id and Type) when there
// is one and appends the record with the same Id, so it moves to the end.
template <class T>
bool OverlayChange(TXmlDocument& doc, T& rec, const TOverlayIndent& indent = TOverlayIndent::Editor()) {
  const pugi::xml_node root = OverlayRoot(doc);
  if (!root) return false;
  if (!rec.Id.isEmpty()) OverlayRemove(root, T::Kind, rec.Id, OverlayRegionTypeOf(rec));
  return OverlayAdd(doc, rec, indent);
}

// Reads the overlay with that id (regions: of that type); false when missing.
template <class T>
bool OverlayLoad(const TXmlDocument& doc, const QString& id, T& rec,
                 const QString& regionType = QString()) {
  return OverlayRead(OverlayFind(OverlayRoot(doc), T::Kind, id, regionType), rec);
}

// --- Lists ----------------------------------------------------------------------------

struct TOverlayListEntry {
  TOverlayKind Kind = TOverlayKind::Point;
  QString RegionType;
  QString Id;
  QString Name;  // OverlayDisplayName
  QString TypeWord() const { return OverlayTypeWord(Kind, RegionType); }
};

// The overlays of one kind (regions: of one type) in document order.
std::vector<TOverlayListEntry> OverlayList(const TXmlDocument& doc, TOverlayKind kind,
                                           const QString& regionType = QString());
// All overlays as the editor groups them: point, line, curve, txtlabel, logo,
// legend, region_rect, region_circle, region_poly, path; each group in
// document order.
std::vector<TOverlayListEntry> OverlayListAll(const TXmlDocument& doc);

// --- Selection edits --------------------------------------------------------------------

// One selected overlay; RegionType only for regions.
struct TOverlayRef {
  TOverlayKind Kind = TOverlayKind::Point;
  QString Id;
  QString RegionType;
};
// The ref of an editor list entry (type word and id); false for an unknown word.
bool OverlayRefOf(const QString& typeWord, const QString& id, TOverlayRef& ref);

// What a batch edit sets, and where:
//   Icon            point  `pointtype` value
//   LineStyle       line, path `linepara` linelen + linediff (value: style 0-4)
//   Thickness, Color, Opacity
//                   line, path `linepara`; curve `curvepara`
//   FillColor, FillColorOver, FillAlpha, FillAlphaOver   region `fill`
//   BorderColor, BorderAlpha, BorderThickness             region `border`
enum class TOverlayBatchField {
  Icon, LineStyle, Thickness, Color, Opacity,
  FillColor, FillColorOver, FillAlpha, FillAlphaOver,
  BorderColor, BorderAlpha, BorderThickness,
};
// Sets the field of every referenced overlay. Only existing attributes change:
// an overlay that is missing, of a kind without that field, or lacking the
// `data` child or attribute is skipped. The root is indexed once, so the
// time grows with the document and the selection, not with their product.
// Returns the number changed.
int OverlayBatchSet(TXmlDocument& doc, const std::vector<TOverlayRef>& refs, TOverlayBatchField field,
                    const QString& value);

// Removes every referenced overlay; returns the number removed.
int OverlayDeleteAll(TXmlDocument& doc, const std::vector<TOverlayRef>& refs);

// Older documents hold a style tooltip's text directly in `styletooltip`. For
// every `point` whose `pointover` is of type "styletooltip" and whose
// `styletooltip` has no `txt`, the text children are removed and a `txt`
// holding their text as CDATA is appended (empty when there was none).
// Returns the number of placemarks changed.
int OverlayUpgradeStyleTooltips(TXmlDocument& doc, const TOverlayIndent& indent = TOverlayIndent::Editor());

// --- Files ------------------------------------------------------------------------------

enum class TOverlayFileResult {
  Ok,          // done, nothing to write
  Saved,       // changed and saved
  LoadFailed,  // missing or not well-formed: the caller reports "Xml Failed"
  NoRoot,      // the root is not `zariroviz`; nothing written
  NotFound,    // no such overlay; nothing written
  SaveFailed,  // the file is unchanged
};

// Loads `path`, runs `change` and saves once when it returns Saved; any other
// result is passed back without saving.
TOverlayFileResult OverlayEditFile(const QString& path,
                                   const std::function<TOverlayFileResult(TXmlDocument&)>& change);

template <class T>
TOverlayFileResult OverlayAddToFile(const QString& path, T& rec,
                                    const TOverlayIndent& indent = TOverlayIndent::Editor()) {
  return OverlayEditFile(path, [&](TXmlDocument& doc) {
    return OverlayAdd(doc, rec, indent) ? TOverlayFileResult::Saved : TOverlayFileResult::NoRoot;
  });
}

template <class T>
TOverlayFileResult OverlayAddAllToFile(const QString& path, std::vector<T>& recs,
                                       const TOverlayIndent& indent = TOverlayIndent::Import()) {
  return OverlayEditFile(path, [&](TXmlDocument& doc) {
    return OverlayAddAll(doc, recs, indent) ? TOverlayFileResult::Saved : TOverlayFileResult::NoRoot;
  });
}

template <class T>
TOverlayFileResult OverlayChangeInFile(const QString& path, T& rec,
                                       const TOverlayIndent& indent = TOverlayIndent::Editor()) {
  return OverlayEditFile(path, [&](TXmlDocument& doc) {
    return OverlayChange(doc, rec, indent) ? TOverlayFileResult::Saved : TOverlayFileResult::NoRoot;
  });
}

// Ok with `rec` filled, or LoadFailed / NoRoot / NotFound.
template <class T>
TOverlayFileResult OverlayLoadFromFile(const QString& path, const QString& id, T& rec,
                                       const QString& regionType = QString()) {
  TXmlDocument doc;
  if (!doc.Load(path)) return TOverlayFileResult::LoadFailed;
  if (!OverlayRoot(doc)) return TOverlayFileResult::NoRoot;
  return OverlayLoad(doc, id, rec, regionType) ? TOverlayFileResult::Ok : TOverlayFileResult::NotFound;
}

// The next id in the file; 0 when it cannot be loaded or has another root.
int OverlayNextIdInFile(const QString& path, TOverlayKind kind, const QString& regionType = QString());
// Saved when at least one overlay was removed, else NotFound.
TOverlayFileResult OverlayDeleteFromFile(const QString& path, const std::vector<TOverlayRef>& refs);
// Saved when at least one overlay changed, else Ok (the file is not rewritten).
TOverlayFileResult OverlayBatchSetInFile(const QString& path, const std::vector<TOverlayRef>& refs,
                                         TOverlayBatchField field, const QString& value);
// Saved when a placemark was upgraded, else Ok (the file is not rewritten).
TOverlayFileResult OverlayUpgradeStyleTooltipsInFile(const QString& path,
                                                     const TOverlayIndent& indent = TOverlayIndent::Editor());
// The editor's list load: upgrades style tooltips (saving only when one
// changed), then lists every overlay as OverlayListAll. `entries` is filled
// whenever the file loaded, also when the save failed.
TOverlayFileResult OverlayListFile(const QString& path, std::vector<TOverlayListEntry>& entries);
