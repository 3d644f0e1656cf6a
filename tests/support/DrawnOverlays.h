#pragma once
// Overlay records as the window and browser tests put them on a world map:
// each builder takes what the tests look at and fills the rest with the
// values every such test uses. WriteAll appends them to a project document.

#include <QString>

#include <initializer_list>
#include <vector>

#include "core/overlays/OverlayRecord.h"

namespace drawn {

// A solid line style in `color`, thickness and opacity as stored.
inline TOverlayLinePara Solid(const QString& color, const QString& thickness = "6", const QString& opacity = "100") {
  return {"1", "0", color, thickness, opacity};
}

inline TOverlayLine Line(const QString& name, const TOverlayLineEnd& from, const TOverlayLineEnd& to,
                         const TOverlayLinePara& para) {
  TOverlayLine line;
  line.Name = name;
  line.From = from;
  line.To = to;
  line.Para = para;
  return line;
}

// A curve bent towards `controlX`, `controlY`; curves keep no dash pair.
inline TOverlayCurve Curve(const QString& name, const TOverlayLineEnd& from, const TOverlayLineEnd& to,
                           const QString& controlX, const QString& controlY, const TOverlayLinePara& para) {
  TOverlayCurve curve;
  curve.Name = name;
  curve.From = from;
  curve.To = to;
  curve.ControlX = controlX;
  curve.ControlY = controlY;
  curve.Color = para.Color;
  curve.Thickness = para.Thickness;
  curve.Opacity = para.Opacity;
  return curve;
}

inline TOverlayPath Path(const QString& name, const QString& coords, const TOverlayLinePara& para) {
  TOverlayPath path;
  path.Name = name;
  path.Coords = coords;
  path.Para = para;
  return path;
}

// A label with a background of `bgColor` and as wide as its text.
inline TOverlayTextLabel Label(const QString& x, const QString& y, const QString& name, const QString& text,
                               const QString& bgColor, const QString& bgAlpha) {
  TOverlayTextLabel label;
  label.X = x;
  label.Y = y;
  label.Name = name;
  label.LabelText = text;
  label.BgEnable = "yes";
  label.BgColor = bgColor;
  label.BgAlpha = bgAlpha;
  label.Width = "0";
  return label;
}

// A region of `type` filled in `fillColor`, orange when highlighted, with a
// brown border two pixels thick.
inline TOverlayRegion Region(const QString& type, const QString& coords, const QString& name, const QString& fillColor,
                             const QString& fillAlpha) {
  TOverlayRegion region;
  region.Type = type;
  region.Coords = coords;
  region.Name = name;
  region.FillColor = fillColor;
  region.FillColorOver = "F28705";
  region.FillAlpha = fillAlpha;
  region.FillAlphaOver = "60";
  region.BorderColor = "B07A00";
  region.BorderAlpha = "100";
  region.BorderThickness = "2";
  return region;
}

// A one-column legend in the top-left corner: white, bordered in grey, black
// text, keys of `keyType` 14 pixels wide.
inline TOverlayLegend Legend(const QString& name, const QString& keyType, const std::vector<TOverlayLegendItem>& items) {
  TOverlayLegend legend;
  legend.Name = name;
  legend.Color = "FFFFFF";
  legend.Alpha = "90";
  legend.Border = "yes";
  legend.BorderColor = "999999";
  legend.Margin = "6";
  legend.Spacing = "3";
  legend.Orientation = "7";
  legend.MaxColumn = "1";
  legend.TextColor = "000000";
  legend.TextSize = "11";
  legend.KeyType = keyType;
  legend.KeySize = "14";
  legend.Items = items;
  return legend;
}

// The records appended to the project document `path` as new items; false
// from the first one that is not saved.
inline bool WriteAll(const QString& path, std::initializer_list<TOverlayRecord> records) {
  for (TOverlayRecord rec : records)
    if (OverlayWriteRecord(path, rec, false) != TOverlayFileResult::Saved) return false;
  return true;
}

}  // namespace drawn
