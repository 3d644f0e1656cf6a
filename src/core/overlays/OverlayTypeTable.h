#pragma once
// The ten overlay types of the overlay editor and what the editor knows of
// each: its element, its page and hidden list, its New button, the name that
// a new item gets, whether its list may be sorted by name, and the open mode
// that starts it.

#include <QString>

#include <array>

#include "core/document/OverlayTypes.h"

struct TOverlayTypeInfo {
  const char* Word;         // "point", ..., "region_rect", ..., "path"
  TOverlayKind Kind;
  const char* RegionType;   // "rect", "circle", "poly"; empty for the other kinds
  int PageIndex;            // page of the editor's page control
  const char* Sheet;        // the page's name
  const char* HiddenList;   // the type's own list
  const char* NewButton;
  const char* NewHint;
  const char* NamePrefix;   // a new item is named prefix + next id
  bool SortByName;          // "Sort Items" orders it by name
  int OpenMode;             // the editor's open mode that starts a new one
  int Icon;                 // index of its picture among the type icons
};

constexpr int kOverlayTypeCount = 10;
// In the order of the editor's list: point, line, curve, txtlabel, logo,
// legend, region_rect, region_circle, region_poly, path.
const std::array<TOverlayTypeInfo, kOverlayTypeCount>& OverlayTypeTable();
// The entry of a type word; null for any other text.
const TOverlayTypeInfo* OverlayTypeOf(const QString& word);
// The entry of an open mode that starts a new item; null for the others.
const TOverlayTypeInfo* OverlayTypeOfOpenMode(int mode);

// The two pages that belong to no type.
constexpr int kInitialPageIndex = 5;        // "tsInitial": no single item selected
constexpr int kPredefinedZoomPageIndex = 9; // "tsPredefinedZoom": the startup zoom
constexpr int kOverlayPageCount = 10;
// The name of page `index` (0 to 9).
const char* OverlayPageSheet(int index);

// Open modes that start no type.
constexpr int kOpenModeMajorCities = 10;
constexpr int kOpenModeStartupZoom = 16;
