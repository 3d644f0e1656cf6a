#include "core/document/TLandData.h"

#include "core/xml/XmlDocument.h"

#include <cstring>

namespace {

constexpr const char* kChildSpace = "\r\n\t\t";

// The `data` items of a region: id and whether the value is a CDATA text
// (else the `value` attribute), in the order a new region lists them.
struct TLandItem {
  const char* id;
  bool text;
  QString TLandData::*field;
};
const TLandItem kItems[] = {
    {"name", true, &TLandData::Name},           {"url", true, &TLandData::Url},
    {"color", false, &TLandData::Color},        {"colorover", false, &TLandData::ColorOver},
    {"urltarget", true, &TLandData::UrlTarget}, {"group", false, &TLandData::Group},
};

const TLandItem* ItemOf(pugi::xml_node data) {
  const char* id = data.attribute("id").value();
  for (const TLandItem& item : kItems)
    if (std::strcmp(item.id, id) == 0) return &item;
  return nullptr;
}

}  // namespace

TLandData ReadLand(pugi::xml_node land) {
  TLandData data;
  data.Id = XmlAttr(land, "id");
  unsigned seen = 0;  // one bit per item: the first element of an id counts
  bool dataSetSeen = false;
  for (pugi::xml_node child = land.first_child(); child; child = child.next_sibling()) {
    if (std::strcmp(child.name(), "data") == 0) {
      const TLandItem* item = ItemOf(child);
      if (!item) continue;
      const unsigned bit = 1u << (item - kItems);
      if (seen & bit) continue;
      seen |= bit;
      data.*(item->field) = item->text ? XmlFirstChildValue(child) : XmlAttr(child, "value");
    } else if (!dataSetSeen && std::strcmp(child.name(), "dataset") == 0) {
      dataSetSeen = true;
      data.DataSet = XmlAttr(child, "value");
    }
  }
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
  for (const TLandItem& item : kItems) {
    const pugi::xml_node child = FindChild(land, "data", "id", QLatin1String(item.id));
    if (!child) continue;
    if (item.text)
      XmlSetCData(child, data.*(item.field));
    else
      XmlSetAttr(child, "value", data.*(item.field));
  }
  if (const pugi::xml_node dataSet = land.child("dataset")) XmlSetAttr(dataSet, "value", data.DataSet);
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
