#pragma once
// The category legend: the root-level element `categorylegend` with its
// layout and 20 categories, and its switch, the module setting
// "categorylegend".

#include <QString>

#include <pugixml.hpp>

#include <array>

struct TMapCategoryItem {
  int Id = 0;          // category number 1 to 20
  bool Check = true;   // item `check` "yes"/"no"
  bool Value = true;   // item `value` "on"/"off": the category is visible
  QString Name;        // the item's CDATA caption
  int UsedCount = 0;   // overlays in the category; counted, never stored

  bool operator==(const TMapCategoryItem&) const = default;
};

struct TMapCategory {
  TMapCategory();  // the defaults: off, 20 items "Category 1" to "Category 20"

  bool On = false;
  QString Color = QStringLiteral("FFFFFF");
  int Alpha = 50;
  QString BorderColor = QStringLiteral("CCCCCC");
  bool Border = true;
  int Margin = 10;
  int Spacing = 5;
  int MaxColumn = 1;
  QString TextColor = QStringLiteral("000000");
  int TextSize = 12;
  int Orientation = 3;  // 1 top left ... 9 bottom right
  std::array<TMapCategoryItem, 20> Items;

  bool operator==(const TMapCategory&) const = default;
};

// Reads the legend of a project root into `category`. `On` follows the module
// setting (off when missing). With a `categorylegend` element its values are
// read (a missing part leaves its field; items beyond those present keep
// theirs); without one the whole record takes its defaults. `UsedCount` is
// never touched. False (record untouched) when `root` is null.
bool ReadCategoryLegend(pugi::xml_node root, TMapCategory& category);

// Writes the record: the module's "categorylegend" setting (found or created;
// skipped without a module), then every `categorylegend` child of the root is
// removed and a new one appended as the root's last child, so exactly one
// remains. False (nothing written) when `root` is null.
bool WriteCategoryLegend(pugi::xml_node root, const TMapCategory& category);

// Counts the overlays of each category into `UsedCount`: the `categoryid` of
// every point, line, curve, ctxtlabel, maplogo, region and legend of the root
// (paths are not counted); ids outside 1 to 20 and texts that are not whole
// numbers count nowhere.
void CountCategoryUsage(pugi::xml_node root, TMapCategory& category);
