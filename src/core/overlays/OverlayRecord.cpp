/*
 * Handles overlays of differing types through one variant, so callers need not name the concrete
 * type. A type word first selects the alternative; after that, std::visit passes the held record
 * to the matching file function.
 */
#include "core/overlays/OverlayRecord.h"

#include <type_traits>

// An unknown word returns false before `rec` is touched; otherwise its former content is replaced
// by a fresh record.
bool OverlayRecordOfType(const QString& typeWord, TOverlayRecord& rec) {
  TOverlayKind kind;
  QString regionType;
  if (!OverlayKindOfTypeWord(typeWord, kind, regionType)) return false;
  switch (kind) {
    case TOverlayKind::Point: rec = TOverlayPoint(); break;
    case TOverlayKind::Line: rec = TOverlayLine(); break;
    case TOverlayKind::Curve: rec = TOverlayCurve(); break;
    case TOverlayKind::TextLabel: rec = TOverlayTextLabel(); break;
    case TOverlayKind::Logo: rec = TOverlayLogo(); break;
    case TOverlayKind::Legend: rec = TOverlayLegend(); break;
    case TOverlayKind::Region: {
      TOverlayRegion region;
      region.Type = regionType;
      rec = region;
      break;
    }
    case TOverlayKind::Path: rec = TOverlayPath(); break;
  }
  return true;
}

// The variant's alternatives must stand in the same order as the TOverlayKind values, or the cast
// yields the wrong kind.
TOverlayKind OverlayRecordKind(const TOverlayRecord& rec) { return TOverlayKind(rec.index()); }

QString& OverlayRecordId(TOverlayRecord& rec) {
  return std::visit([](auto& r) -> QString& { return r.Id; }, rec);
}

QString OverlayRecordTypeWord(const TOverlayRecord& rec) {
  return std::visit([](const auto& r) { return OverlayTypeWord(r.Kind, OverlayRegionTypeOf(r)); }, rec);
}

TOverlayFileResult OverlayWriteRecord(const QString& path, TOverlayRecord& rec, bool replace) {
  // An added record must not carry an old id; the caller's own `rec` is changed, even if the write
  // then fails.
  if (!replace) OverlayRecordId(rec).clear();
  return std::visit(
      [&](auto& r) { return replace ? OverlayChangeInFile(path, r) : OverlayAddToFile(path, r); }, rec);
}

TOverlayFileResult OverlayReadRecord(const QString& path, const QString& typeWord, const QString& id,
                                     TOverlayRecord& rec) {
  // This must come first: it sets the alternative, and for regions the type, that the visit below
  // relies on.
  if (!OverlayRecordOfType(typeWord, rec)) return TOverlayFileResult::NotFound;
  return std::visit(
      [&](auto& r) { return OverlayLoadFromFile(path, id, r, OverlayRegionTypeOf(r)); }, rec);
}
