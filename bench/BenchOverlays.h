#pragma once
// The overlays of the overlay benchmarks: every kind in turn, with filled
// texts, tooltips, info boxes and links (the samples of the overlay tests).

#include <QString>

#include "core/document/OverlayTestSamples.h"

namespace benchoverlays {

// Appends `count` overlays to the root: point (style tooltip), point (info
// boxes), line, curve, label, image, legend, rectangle, polygon region, path,
// and again. Ids count per kind from 1 (the placemarks: their position).
inline void AppendOverlayMix(TXmlDocument& doc, int count) {
  using namespace overlaytest;
  const TOverlayIndent indent = TOverlayIndent::Editor();
  for (int i = 0; i < count; ++i) {
    const QString text = QStringLiteral("Item %1 & <b>more</b>").arg(i);
    const QString id = QString::number(i / 10 + 1);
    switch (i % 10) {
      case 0: { TOverlayPoint r = Point(text, QStringLiteral("styletooltip")); r.Id = id; OverlayAppend(doc.Root(), r, indent); break; }
      case 1: { TOverlayPoint r = Point(text, QStringLiteral("infobox"), QStringLiteral("infobox")); r.Id = QString::number(i); OverlayAppend(doc.Root(), r, indent); break; }
      case 2: { TOverlayLine r = Line(text); r.Id = id; OverlayAppend(doc.Root(), r, indent); break; }
      case 3: { TOverlayCurve r = Curve(text); r.Id = id; OverlayAppend(doc.Root(), r, indent); break; }
      case 4: { TOverlayTextLabel r = TextLabel(text); r.Id = id; OverlayAppend(doc.Root(), r, indent); break; }
      case 5: { TOverlayLogo r = Logo(text); r.Id = id; OverlayAppend(doc.Root(), r, indent); break; }
      case 6: { TOverlayLegend r = Legend(text); r.Id = id; OverlayAppend(doc.Root(), r, indent); break; }
      case 7: { TOverlayRegion r = Region(text, QStringLiteral("rect")); r.Id = id; OverlayAppend(doc.Root(), r, indent); break; }
      case 8: { TOverlayRegion r = Region(text, QStringLiteral("poly"), QStringLiteral("styletooltip"), QStringLiteral("url")); r.Id = id; OverlayAppend(doc.Root(), r, indent); break; }
      default: { TOverlayPath r = Path(text); r.Id = id; OverlayAppend(doc.Root(), r, indent); break; }
    }
  }
}

}  // namespace benchoverlays
