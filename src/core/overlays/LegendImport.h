#pragma once
// The three ways a legend's items are taken from the project document: the
// distinct colours of the map's regions, the distinct colours of the lines,
// curves and paths, and the bands of the discrete heat map.
//
// Colours are compared after they are turned into the key form (BBGGRR) and
// upper-cased, so "ff0000" and "FF0000" give one entry; the first occurrence
// gives the order. Region and line entries are numbered "Legend Item 1",
// "Legend Item 2", ... (from 1 also when they are appended). A stored colour
// that is not six hexadecimal digits gives no entry.
//
// The heat map gives one entry per band: "&lt; " and the first limit, each
// pair of neighbouring limits joined by " - ", "&gt;= " and the last limit
// (the entity names are kept as text: the map draws them as "<" and ">="),
// coloured with the band's colour. It needs at least one limit and exactly
// one colour more than limits; the setting's type is not looked at.

#include <QString>

#include <vector>

#include "core/overlays/LegendForm.h"
#include "core/xml/XmlDocument.h"

enum class TLegendImportKind { RegionColors, LineColors, DiscreteHeatMap };

struct TLegendImport {
  enum Status { Ok, LoadFailed, NoHeatMapData };
  Status Result = Ok;
  std::vector<TLegendKey> Keys;  // none: nothing to add and nothing to ask
};

TLegendImport LegendImportOf(const TXmlDocument& doc, TLegendImportKind kind);
// LoadFailed when the file is missing or not well-formed.
TLegendImport LegendImportFromFile(const QString& path, TLegendImportKind kind);

// The question when the list already has entries: Yes replaces them, No
// appends.
QString LegendImportQuestion(TLegendImportKind kind);
// "No data found in heat map (discrete range color type) setting!"
QString LegendNoHeatMapDataText();

// Adds the imported keys (after emptying the list when `replace`) and
// selects the last entry.
void AddLegendImport(TLegendItems& items, const std::vector<TLegendKey>& keys, bool replace);
