/*
 * Moves region values between `land` elements and TLandData records, and finds regions by id. The
 * table kItems ties each `data` id to its record field, its node slot and its storage form, so
 * ReadLand and WriteLandData can run the same loop over the nodes that LandItemNodes collected.
 * AppendLandElement does not use the table and spells out the children itself, with `dataset`
 * placed before `group`. For look-ups, TLandIndex serves repeated single ids, while
 * ForEachListedLand resolves a whole list in document order.
 */
#include "core/document/TLandData.h"

#include "core/xml/XmlDocument.h"

#include <cstring>
#include <iterator>

namespace {

constexpr const char* kChildSpace = "\r\n\t\t";

// The `data` items of a region: id, whether the value is a CDATA text (else
// the `value` attribute), the field they fill and the node that holds them,
// in the order a new region lists them.
struct TLandItem {
  const char* id;
  bool text;
  // Pointers to members: they name a field of the record and a slot of the node set without an
  // object, and are applied later as `data.*field` and `nodes.*node`.
  QString TLandData::*field;
  pugi::xml_node TLandItemNodes::*node;
};
// ItemOf addresses these rows by fixed position (0 name, 1 url, 2 color, 3 colorover, 4 urltarget,
// 5 group), so moving or inserting a row means changing its switch too.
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
  // Most ids are told apart by their first letter: one comparison each.
  const auto is = [id](int i) { return std::strcmp(kItems[i].id, id) == 0 ? &kItems[i] : nullptr; };
  switch (id[0]) {
    case 'n': return is(0);
    // "url" and "urltarget" share their first three letters, so the fourth character decides. The
    // tests run left to right and stop at the first mismatch, so a short id such as "u" is not
    // read beyond its terminator.
    case 'u': return id[1] == 'r' && id[2] == 'l' && id[3] == '\0' ? &kItems[1] : is(4);
    case 'c': {
      const TLandItem* color = is(2);
      return color ? color : is(3);
    }
    case 'g': return is(5);
    default: return nullptr;
  }
}

}  // namespace

TLandItemNodes LandItemNodes(pugi::xml_node land) {
  TLandItemNodes nodes;
  for (pugi::xml_node child = land.first_child(); child; child = child.next_sibling()) {
    if (child.type() != pugi::node_element) continue;
    const char* name = child.name();
    // Checks the shared prefix once for both `data` and `dataset`; what follows it tells them
    // apart. The chain stops at a shorter name's terminator.
    if (name[0] != 'd' || name[1] != 'a' || name[2] != 't' || name[3] != 'a') continue;
    if (name[4] == '\0') {
      const TLandItem* item = ItemOf(child);
      // The first element of an id counts.
      if (item && !(nodes.*(item->node))) nodes.*(item->node) = child;
    } else if (!nodes.DataSet && std::strcmp(name + 4, "set") == 0) {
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
    // Text items keep their value in the element's content, the others in the `value` attribute. A
    // missing child is passed over, which leaves the field empty.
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

TLandIndex::TLandIndex(pugi::xml_node root) {
  // A region without an `id` attribute is filed under the empty text, because pugixml gives "" as
  // the value of a missing attribute.
  for (pugi::xml_node land = root.child("land"); land; land = land.next_sibling("land"))
    lands_.emplace(land.attribute("id").value(), land);  // keeps the first of an id
}

pugi::xml_node TLandIndex::Find(const QString& id) const {
  // Ids are short and plain ASCII: copied on the stack, no allocation.
  char ascii[64];
  const qsizetype size = id.size();
  // An id longer than 64 characters is ruled out before the loop, so the buffer cannot overflow;
  // exactly 64 still fits, since the key carries its own length and needs no terminator.
  bool plain = size <= qsizetype(sizeof ascii);
  for (qsizetype i = 0; plain && i < size; ++i) {
    const char16_t c = id.at(i).unicode();
    plain = c < 0x80;
    ascii[i] = char(c);
  }
  // The UTF-8 bytes are kept in a named variable because the key only points at them and must stay
  // valid until the search is done. The keys of the index are UTF-8 as well, so the bytes compare
  // directly.
  const QByteArray utf8 = plain ? QByteArray() : id.toUtf8();
  const std::string_view key = plain ? std::string_view(ascii, std::size_t(size))
                                     : std::string_view(utf8.constData(), std::size_t(utf8.size()));
  const auto found = lands_.find(key);
  return found == lands_.end() ? pugi::xml_node() : found->second;
}

void ForEachListedLand(pugi::xml_node root, const std::vector<QStringView>& ids,
                       const std::function<void(qsizetype, pugi::xml_node)>& found) {
  // The ids' positions in a compact table of their own: the regions come in
  // the document's order, so each look-up lands anywhere in the list.
  ForEachListedLand(root, TKeyPositions(qsizetype(ids.size()), [&ids](qsizetype i) { return ids[std::size_t(i)]; }),
                    found);
}

void ForEachListedLand(pugi::xml_node root, const TKeyPositions& positions,
                       const std::function<void(qsizetype, pugi::xml_node)>& found) {
  // The ids found already: the first region of an id counts.
  std::vector<bool> taken(std::size_t(positions.Count()), false);
  // Counts the distinct ids still to be found, so the walk ends once each has its region. An empty
  // list visits no region at all.
  qsizetype left = positions.DistinctCount();
  char16_t ascii[64];
  for (pugi::xml_node land = root.child("land"); land && left > 0; land = land.next_sibling("land")) {
    // Ids are short and plain ASCII: widened on the stack, no allocation.
    const char* id = land.attribute("id").value();
    std::size_t size = 0;
    // Stops at the end of the id, at a full buffer or at the first non-ASCII byte. If id[size] is
    // then not the terminator, the short path did not cover the whole id and it is decoded from
    // the start. A 64-character ASCII id still uses the buffer; one of 65 is decoded.
    while (id[size] && size < std::size(ascii) && static_cast<unsigned char>(id[size]) < 0x80) {
      ascii[size] = char16_t(id[size]);
      ++size;
    }
    // Declared outside the condition because the view passed to First points into it.
    QString decoded;
    if (id[size]) decoded = QString::fromUtf8(id);
    const qsizetype first = positions.First(id[size] ? QStringView(decoded) : QStringView(ascii, qsizetype(size)));
    // A negative position means the region is not in the list. `taken` is marked at the first
    // position of an id, which stands for all its repeats.
    if (first < 0 || taken[std::size_t(first)]) continue;
    taken[std::size_t(first)] = true;
    --left;
    // An id listed more than once is reported for each of its positions: if it stands at 2 and 5,
    // `found` is called with 2 and then 5, both with this region.
    for (qsizetype i = first; i >= 0; i = positions.Next(i)) found(i, land);
  }
}

bool WriteLandData(pugi::xml_node land, const TLandData& data) {
  if (!land) return false;
  const TLandItemNodes nodes = LandItemNodes(land);
  for (const TLandItem& item : kItems) {
    const pugi::xml_node child = nodes.*(item.node);
    // Skipping missing children means a value without a child in the document is silently dropped,
    // and the result is still true.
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
  // Sets `id` before returning, so it comes ahead of the `value` that the caller may add. The
  // returned node is a handle to the element in the tree, so the caller can fill it although the
  // whitespace after it has already been appended.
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
  // `dataset` is an element of its own name without an `id`, so it cannot go through appendData
  // and gets its leading whitespace separately.
  XmlSetAttr(land.append_child("dataset"), "value", data.DataSet);
  // No trailing whitespace here: the shorter break appended next brings the end tag back to one
  // tab.
  XmlSetAttr(appendData("group", false), "value", data.Group);
  XmlAppendWhitespace(land, "\r\n\t");
  XmlAppendWhitespace(root, "\r\n");
  return land;
}

void CreateLandNodes(pugi::xml_node root, const std::vector<TLandData>& lands) {
  // Written once, ahead of the first region and even for an empty list; each region then supplies
  // its own closing line break.
  XmlAppendWhitespace(root, "\r\n");
  for (const TLandData& data : lands) AppendLandElement(root, data);
}
