#pragma once
// A checked row of an import as the overlay record it becomes. Latitudes and
// longitudes become map coordinates written "0.00"; values are trimmed, free
// texts (names, label texts, tooltips, info-box texts) taken as they stand;
// every text keeps only the characters XML 1.0 can hold.

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

#include "core/document/MainState.h"
#include "core/document/OverlayTypes.h"
#include "core/import/PlacemarkImportStyle.h"

// The template's conversions of a position to map pixels; no result where
// the map has no position for it.
using TMapConversion = std::function<std::optional<long double>(long double)>;
struct TImportPosition {
  TMapConversion LongitudeToMapX;
  TMapConversion LatitudeToMapY;
};
// The conversions of the open template (LongitudeToMapX, LatitudeToMapY of
// the map conversions) on `state`, which must outlive the result.
TImportPosition TemplatePosition(const TMainState& state);

// The records return false, without a record, when a position has no map
// coordinates. Info-box image cells are left as the trimmed source paths in
// ImgSrc; the caller copies the pictures once every row converted. `icon` is
// the row's icon cell as ImportIconValue gives it.
bool PointOfRow(const QStringList& row, const TImportPosition& position, const TPlacemarkImportStyle& style,
                const QString& icon, TOverlayPoint& point);
bool LineOfRow(const QStringList& row, const TImportPosition& position, TOverlayLine& line);
bool CurveOfRow(const QStringList& row, const TImportPosition& position, TOverlayCurve& curve);
bool TextLabelOfRow(const QStringList& row, const TImportPosition& position, TOverlayTextLabel& label);
