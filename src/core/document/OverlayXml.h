#pragma once
// Overlay elements <-> records. Writers append a complete element as the last
// child of the document's root, attributes and `data` children in their fixed
// order, texts as CDATA. Readers find `data` children by `id` (any order),
// ignore whitespace and read a missing part as its record default.

#include <QByteArray>
#include <QString>

#include <pugixml.hpp>

#include "core/document/OverlayTypes.h"

// Indentation that writers put between elements: a line break (CR LF) and
// Unit repeated (Offset + depth) times, depth 1 being a child of the root. It
// carries no meaning.
struct TOverlayIndent {
  QByteArray Unit;
  int Offset = 0;
  // The `url` of a click and the `tooltip` of a line's, curve's or path's
  // mouse-over stand directly inside their `data`, on its line.
  bool InlineLinks = false;
  // The overlay editor: 4 spaces under the root, 2 more per level.
  static TOverlayIndent Editor() { return {QByteArrayLiteral("  "), 1}; }
  // The imports: one tab per level, links inline.
  static TOverlayIndent Import() { return {QByteArrayLiteral("\t"), 0, true}; }
  QByteArray At(int depth) const { return QByteArrayLiteral("\r\n") + Unit.repeated(Offset + depth); }
};

// Appends the element to `root` (after a line break and indentation, followed
// by a line break) and returns it. The record's texts are written as they are;
// arrow positions go through OverlayArrowPos.
pugi::xml_node OverlayAppend(pugi::xml_node root, const TOverlayPoint& rec, const TOverlayIndent& indent);
pugi::xml_node OverlayAppend(pugi::xml_node root, const TOverlayLine& rec, const TOverlayIndent& indent);
pugi::xml_node OverlayAppend(pugi::xml_node root, const TOverlayCurve& rec, const TOverlayIndent& indent);
pugi::xml_node OverlayAppend(pugi::xml_node root, const TOverlayTextLabel& rec, const TOverlayIndent& indent);
pugi::xml_node OverlayAppend(pugi::xml_node root, const TOverlayLogo& rec, const TOverlayIndent& indent);
pugi::xml_node OverlayAppend(pugi::xml_node root, const TOverlayLegend& rec, const TOverlayIndent& indent);
pugi::xml_node OverlayAppend(pugi::xml_node root, const TOverlayRegion& rec, const TOverlayIndent& indent);
pugi::xml_node OverlayAppend(pugi::xml_node root, const TOverlayPath& rec, const TOverlayIndent& indent);

// Reads an element into `rec` (reset first). False, with `rec` at its
// defaults, when `element` is null or is not an element of the record's kind.
bool OverlayRead(pugi::xml_node element, TOverlayPoint& rec);
bool OverlayRead(pugi::xml_node element, TOverlayLine& rec);
bool OverlayRead(pugi::xml_node element, TOverlayCurve& rec);
bool OverlayRead(pugi::xml_node element, TOverlayTextLabel& rec);
bool OverlayRead(pugi::xml_node element, TOverlayLogo& rec);
bool OverlayRead(pugi::xml_node element, TOverlayLegend& rec);
bool OverlayRead(pugi::xml_node element, TOverlayRegion& rec);
bool OverlayRead(pugi::xml_node element, TOverlayPath& rec);

// The child `data` whose `id` is `id`, or a null node.
pugi::xml_node OverlayData(pugi::xml_node element, const char* id);
// The text of an element as the readers take it: its first child node that is
// not blank layout text, joined with the CDATA sections that directly follow
// (a text holding "]]>" is stored in two). Empty when there is none.
QString OverlayText(pugi::xml_node element);
// The name shown in the editor's lists: the `name` attribute when present (for
// `point`, `line`, `curve`, `maplogo` and `path`, as older documents carry it),
// otherwise the text of the `name` data.
QString OverlayDisplayName(pugi::xml_node element);
