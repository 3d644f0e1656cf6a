#pragma once
// The overlays of the overlay benchmarks: every kind in turn, with filled
// texts, tooltips, info boxes and links (the samples of the overlay tests).

#include <QString>

#include <pugixml.hpp>

#include <cstring>
#include <vector>

#include "core/document/OverlayStore.h"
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

// The overlay list read bare from the file at `path`: a pugixml load, then
// every overlay element under the root with its kind, region type, id and
// name (the `name` attribute where the kind has one, else the text of its
// data item "name"), in the editor's groups (point, line, curve, text label,
// image, legend, rectangle, circle and polygon regions, path), each group in
// document order.
inline std::vector<TOverlayListEntry> BareOverlayList(const char* path) {
  struct TKindOf {
    const char* element;
    TOverlayKind kind;
    bool nameAttribute;
  };
  static const TKindOf kKinds[] = {
      {"point", TOverlayKind::Point, true},      {"line", TOverlayKind::Line, true},
      {"curve", TOverlayKind::Curve, true},      {"ctxtlabel", TOverlayKind::TextLabel, false},
      {"maplogo", TOverlayKind::Logo, true},     {"legend", TOverlayKind::Legend, false},
      {"region", TOverlayKind::Region, false},   {"path", TOverlayKind::Path, true},
  };
  static const char* const kRegionTypes[] = {"rect", "circle", "poly"};
  pugi::xml_document doc;
  doc.load_file(path);
  std::vector<TOverlayListEntry> groups[10];
  for (const pugi::xml_node e : doc.document_element().children()) {
    const TKindOf* kind = nullptr;
    for (const TKindOf& k : kKinds)
      if (std::strcmp(e.name(), k.element) == 0) kind = &k;
    if (!kind) continue;
    int group = int(kind->kind);
    QString regionType;
    if (kind->kind == TOverlayKind::Region) {
      const char* type = e.attribute("type").value();
      group = -1;
      for (int t = 0; t < 3; ++t)
        if (std::strcmp(type, kRegionTypes[t]) == 0) group = 6 + t;
      if (group < 0) continue;
      regionType = QString::fromUtf8(type);
    } else if (kind->kind == TOverlayKind::Path) {
      group = 9;
    }
    const pugi::xml_attribute name = kind->nameAttribute ? e.attribute("name") : pugi::xml_attribute();
    groups[group].push_back(
        {kind->kind, regionType, QString::fromUtf8(e.attribute("id").value()),
         QString::fromUtf8(name ? name.value()
                                : e.find_child_by_attribute("data", "id", "name").first_child().value())});
  }
  std::vector<TOverlayListEntry> entries;
  for (std::vector<TOverlayListEntry>& group : groups)
    entries.insert(entries.end(), std::make_move_iterator(group.begin()), std::make_move_iterator(group.end()));
  return entries;
}

}  // namespace benchoverlays
