/*
 * Moves the category legend between a project's XML tree and a TMapCategory record, and counts the
 * overlays of each category. Reading merges what the XML holds into the caller's record, while
 * writing builds the legend element anew from the record. An item's position in the array fixes
 * its category number, both when items are written and when overlays are counted: index 0 stands
 * for category 1.
 */
#include "core/document/TMapCategory.h"

#include "core/document/ModuleConfig.h"
#include "core/xml/XmlDocument.h"

#include <algorithm>
#include <cstring>
#include <iterator>

// Numbers start at 1 while the array starts at 0, so index 0 gets id 1 and the name "Category 1".
TMapCategory::TMapCategory() {
  for (size_t i = 0; i < Items.size(); ++i) {
    Items[i].Id = int(i) + 1;
    Items[i].Name = QStringLiteral("Category ") + QString::number(i + 1);
  }
}

bool ReadCategoryLegend(pugi::xml_node root, TMapCategory& category) {
  if (!root) return false;
  const pugi::xml_node legend = root.child("categorylegend");
  if (!legend) {
    // The usage counts are carried into the fresh record first, because the assignment after the
    // loop replaces the whole record, counts included.
    TMapCategory defaults;
    for (size_t i = 0; i < defaults.Items.size(); ++i)
      defaults.Items[i].UsedCount = category.Items[i].UsedCount;
    category = defaults;
    return true;
  }
  category.On = ConfigIsOn(root.child("module"), "categorylegend");
  // Parts are looked up by their id, so the order of the `data` elements in the document does not
  // matter.
  const auto data = [&](const char* id) { return FindChild(legend, "data", "id", QLatin1String(id)); };
  const pugi::xml_node layout = data("layout");
  ReadTextAttr(layout, "color", category.Color);
  ReadIntAttr(layout, "alpha", category.Alpha);
  ReadTextAttr(layout, "bordercolor", category.BorderColor);
  // A bool is assigned directly here, so the presence test is what keeps the old value when the
  // attribute is missing.
  if (XmlHasAttr(layout, "border")) category.Border = IsYes(XmlAttr(layout, "border"));
  ReadIntAttr(data("margin"), "value", category.Margin);
  ReadIntAttr(data("spacing"), "value", category.Spacing);
  ReadIntAttr(data("maxcolumn"), "value", category.MaxColumn);
  const pugi::xml_node textStyle = data("textstyle");
  ReadTextAttr(textStyle, "color", category.TextColor);
  ReadIntAttr(textStyle, "size", category.TextSize);
  ReadIntAttr(data("orientation"), "value", category.Orientation);
  size_t k = 0;
  // Items are matched by position, not by their id. Three items in the document fill indexes 0 to
  // 2 and leave the rest alone; a 21st item is ignored.
  for (pugi::xml_node item = data("items").child("item"); item && k < category.Items.size();
       item = item.next_sibling("item"), ++k) {
    TMapCategoryItem& target = category.Items[k];
    ReadIntAttr(item, "id", target.Id);
    // Unlike the id, the two switches and the name are assigned for each item found, even when the
    // item lacks them.
    target.Value = IsOn(XmlAttr(item, "value"));
    target.Check = IsYes(XmlAttr(item, "check"));
    target.Name = XmlFirstChildValue(item);
  }
  return true;
}

bool WriteCategoryLegend(pugi::xml_node root, const TMapCategory& category) {
  if (!root) return false;
  // The search for old legends restarts from the root after each removal, since a removed node
  // can't be used to step to the next one.
  if (const pugi::xml_node module = root.child("module"))
    WriteSwitchConfig(module, "categorylegend", category.On);
  while (const pugi::xml_node old = root.child("categorylegend")) XmlRemoveWithSpace(old);

  // The last argument follows the nesting depth: 1 for the legend, 2 for its `data` parts, 3 for
  // the items.
  pugi::xml_node legend = XmlAppendIndented(root, "categorylegend", 1);
  const auto data = [&](const char* id) {
    pugi::xml_node child = XmlAppendIndented(legend, "data", 2);
    child.append_attribute("id") = id;
    return child;
  };
  const pugi::xml_node layout = data("layout");
  XmlSetAttr(layout, "color", category.Color);
  XmlSetAttr(layout, "alpha", QString::number(category.Alpha));
  XmlSetAttr(layout, "border", YesNo(category.Border));
  XmlSetAttr(layout, "bordercolor", category.BorderColor);
  XmlSetAttr(data("margin"), "value", QString::number(category.Margin));
  XmlSetAttr(data("spacing"), "value", QString::number(category.Spacing));
  XmlSetAttr(data("orientation"), "value", QString::number(category.Orientation));
  XmlSetAttr(data("maxcolumn"), "value", QString::number(category.MaxColumn));
  const pugi::xml_node textStyle = data("textstyle");
  XmlSetAttr(textStyle, "color", category.TextColor);
  XmlSetAttr(textStyle, "size", QString::number(category.TextSize));
  const pugi::xml_node items = data("items");
  for (size_t i = 0; i < category.Items.size(); ++i) {
    const TMapCategoryItem& source = category.Items[i];
    pugi::xml_node item = XmlAppendIndented(items, "item", 3);
    // The id comes from the position and not from `source.Id`, which keeps it in step with the
    // index that CountCategoryUsage derives from a `categoryid`.
    XmlSetAttr(item, "id", QString::number(i + 1));
    XmlSetAttr(item, "value", OnOff(source.Value));
    XmlSetAttr(item, "check", YesNo(source.Check));
    XmlSetCData(item, source.Name);
  }
  return true;
}

void CountCategoryUsage(pugi::xml_node root, TMapCategory& category) {
  static const char* const kCounted[] = {"point", "line", "curve", "ctxtlabel", "maplogo", "region", "legend"};
  // Starting from zero lets the count be repeated on the same record without adding up.
  for (TMapCategoryItem& item : category.Items) item.UsedCount = 0;
  for (pugi::xml_node overlay = root.first_child(); overlay; overlay = overlay.next_sibling()) {
    const bool counted = std::any_of(std::begin(kCounted), std::end(kCounted),
                                     [&](const char* name) { return std::strcmp(overlay.name(), name) == 0; });
    if (!counted) continue;
    bool ok = false;
    // " 7 " is trimmed to 7 and counts at index 6. A missing or empty id fails the conversion, and
    // 0 or 21 fails the range test that guards the array access.
    const int id = XmlAttr(overlay, "categoryid").trimmed().toInt(&ok);
    if (ok && id >= 1 && id <= int(category.Items.size())) ++category.Items[size_t(id - 1)].UsedCount;
  }
}
