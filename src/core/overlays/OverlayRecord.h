#pragma once
// One overlay of any kind, as the overlay editor moves it between a page and
// the work project document. The alternatives stand in the order of
// TOverlayKind, so a record's index is its kind.

#include <QString>

#include <variant>

#include "core/document/OverlayStore.h"

using TOverlayRecord = std::variant<TOverlayPoint, TOverlayLine, TOverlayCurve, TOverlayTextLabel, TOverlayLogo,
                                    TOverlayLegend, TOverlayRegion, TOverlayPath>;

// A record of the type word's kind at its defaults (regions: with their
// type); false for an unknown word.
bool OverlayRecordOfType(const QString& typeWord, TOverlayRecord& rec);
TOverlayKind OverlayRecordKind(const TOverlayRecord& rec);
QString& OverlayRecordId(TOverlayRecord& rec);
// "region_rect" etc. for regions, the kind's word for the others.
QString OverlayRecordTypeWord(const TOverlayRecord& rec);

// Writes the record into the document at `path`, loading and saving it once.
// With `replace`, the element with the record's Id (regions: and type) is
// taken out and the record appended with the same Id, so it moves to the
// end; a record whose element is gone is appended with that Id all the same.
// Otherwise the record is appended with the next free id, written back into
// it. Saved, or LoadFailed / NoRoot / SaveFailed with the file unchanged.
TOverlayFileResult OverlayWriteRecord(const QString& path, TOverlayRecord& rec, bool replace);
// Reads the element of that type and id: Ok with `rec` filled, or LoadFailed /
// NoRoot / NotFound.
TOverlayFileResult OverlayReadRecord(const QString& path, const QString& typeWord, const QString& id,
                                     TOverlayRecord& rec);
