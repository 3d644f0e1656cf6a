#include "core/document/TLandData.h"

#include "core/xml/XmlDocument.h"

#include <cstring>

namespace {

constexpr const char* kChildSpace = "\r\n\t\t";

// The `data` items of a region: id, whether the value is a CDATA text (else
// the `value` attribute), the field they fill and the node that holds them,
// in the order a new region lists them.
struct TLandItem {
  const char* id;
  bool text;
  QString TLandData::*field;
  pugi::xml_node TLandItemNodes::*node;
};
const TLandItem kItems[] = {
    {"name", true, &TLandData::Name, &TLandItemNodes::Name},
    {"url", true, &TLandData::Url, &TLandItemNodes::Url},
    {"color", false, &TLandData::Color, &TLandItemNodes::Color},
    {"colorover", false, &TLandData::ColorOver, &TLandItemNodes::ColorOver},
    {"urltarget", true, &TLandData::UrlTarget, &TLandItemNodes::UrlTarget},
    {"group", false, &TLandData::Group, &TLandItemNodes::Group},
};

const TLandItem* ItemOf(pugi::xml_node data) {
  const char* id = data.attribute("id").value();
  for (const TLandItem& item : kItems)
    if (std::strcmp(item.id, id) == 0) return &item;
  return nullptr;
}

}  // namespace

TLandItemNodes LandItemNodes(pugi::xml_node land) {
  TLandItemNodes nodes;
  for (pugi::xml_node child = land.first_child(); child; child = child.next_sibling()) {
    if (std::strcmp(child.name(), "data") == 0) {
      const TLandItem* item = ItemOf(child);
      // The first element of an id counts.
      if (item && !(nodes.*(item->node))) nodes.*(item->node) = child;
    } else if (!nodes.DataSet && std::strcmp(child.name(), "dataset") == 0) {
      nodes.DataSet = child;
    }
  }
  return nodes;
}

TLandData ReadLand(pugi::xml_node land) {
  TLandData data;
  data.Id = XmlAttr(land, "id");
  const TLandItemNodes nodes = LandItemNodes(land);
  for (const TLandItem& item : kItems) {
    const pugi::xml_node child = nodes.*(item.node);
    if (child) data.*(item.field) = item.text ? XmlFirstChildValue(child) : XmlAttr(child, "value");
  }
  data.DataSet = XmlAttr(nodes.DataSet, "value");
  return data;
}

std::vector<TLandData> ReadAllLands(pugi::xml_node root) {
  std::vector<TLandData> lands;
  for (pugi::xml_node land = root.child("land"); land; land = land.next_sibling("land"))
    lands.push_back(ReadLand(land));
  return lands;
}

pugi::xml_node FindLand(pugi::xml_node root, const QString& id) {
  return FindChild(root, "land", "id", id);
}

QHash<QString, pugi::xml_node> LandIndex(pugi::xml_node root) {
  QHash<QString, pugi::xml_node> index;
  for (pugi::xml_node land = root.child("land"); land; land = land.next_sibling("land")) {
    const QString id = XmlAttr(land, "id");
    if (!index.contains(id)) index.insert(id, land);
  }
  return index;
}

bool WriteLandData(pugi::xml_node land, const TLandData& data) {
  if (!land) return false;
  const TLandItemNodes nodes = LandItemNodes(land);
  for (const TLandItem& item : kItems) {
    const pugi::xml_node child = nodes.*(item.node);
    if (!child) continue;
    if (item.text)
      XmlSetCData(child, data.*(item.field));
    else
      XmlSetAttr(child, "value", data.*(item.field));
  }
  if (nodes.DataSet) XmlSetAttr(nodes.DataSet, "value", data.DataSet);
  return true;
}

int SetAllLandsDataValue(pugi::xml_node root, const QString& key, const QString& value) {
  int changed = 0;
  for (pugi::xml_node land = root.child("land"); land; land = land.next_sibling("land")) {
    const pugi::xml_node data = FindChild(land, "data", "id", key);
    if (!data) continue;
    XmlSetAttr(data, "value", value);
    ++changed;
  }
  return changed;
}

pugi::xml_node AppendLandElement(pugi::xml_node root, const TLandData& data) {
  XmlAppendWhitespace(root, "\t");
  pugi::xml_node land = root.append_child("land");
  XmlSetAttr(land, "id", data.Id);
  const auto appendData = [&](const char* id, bool spaceAfter) {
    XmlAppendWhitespace(land, kChildSpace);
    pugi::xml_node child = land.append_child("data");
    child.append_attribute("id") = id;
    if (spaceAfter) XmlAppendWhitespace(land, kChildSpace);
    return child;
  };
  XmlSetCData(appendData("name", true), data.Name);
  XmlSetCData(appendData("url", true), data.Url);
  XmlSetAttr(appendData("color", true), "value", data.Color);
  XmlSetAttr(appendData("colorover", true), "value", data.ColorOver);
  XmlSetCData(appendData("urltarget", true), data.UrlTarget);
  XmlAppendWhitespace(land, kChildSpace);
  XmlSetAttr(land.append_child("dataset"), "value", data.DataSet);
  XmlSetAttr(appendData("group", false), "value", data.Group);
  XmlAppendWhitespace(land, "\r\n\t");
  XmlAppendWhitespace(root, "\r\n");
  return land;
}

void CreateLandNodes(pugi::xml_node root, const std::vector<TLandData>& lands) {
  XmlAppendWhitespace(root, "\r\n");
  for (const TLandData& data : lands) AppendLandElement(root, data);
}
