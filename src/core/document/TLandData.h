#pragma once
// The region elements `land` of a project document.

#include <QHash>
#include <QString>
#include <QStringView>

#include <pugixml.hpp>

#include "core/base/KeyPositions.h"

#include <functional>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

// Calls `found(i, land)` for each index i of `ids` with the first `land`
// under `root` whose id equals ids[i] (letter case counting), in one pass
// over the regions in the document's order: the regions of a large document
// lie far outside the processor's cache, and visited in the order of a list
// (by name) each one would be fetched from memory at random. An index whose
// id has no region is not called; the views must outlive the call.
void ForEachListedLand(pugi::xml_node root, const std::vector<QStringView>& ids,
                       const std::function<void(qsizetype, pugi::xml_node)>& found);
// The same for ids already held as positions (indexed).
void ForEachListedLand(pugi::xml_node root, const TKeyPositions& ids,
                       const std::function<void(qsizetype, pugi::xml_node)>& found);

// Decodes the texts of a document (UTF-8) as its readers do, keeping the
// last few distinct texts with the string made from each: a text met again,
// such as the colour, link target or group of thousands of regions, shares
// that string instead of being decoded into a new one. The texts are the
// document's own: the object lives no longer than the document.
class TRepeatedTexts {
 public:
  // The string `make` makes from `text` (QString::fromUtf8 when none given),
  // or the one it made from an equal text a short while ago.
  template <class Make>
  QString Take(const char* text, Make make) {
    // A maker must hand back a QString itself: a string builder expression
    // would refer to temporaries that are gone once it returns.
    static_assert(std::is_same_v<std::invoke_result_t<Make&, std::string_view>, QString>,
                  "the maker must return a QString");
    const std::string_view view(text);
    for (const TEntry& e : entries_)
      if (e.text.data() && e.text == view) return e.string;
    TEntry& slot = entries_[next_];
    next_ = (next_ + 1) % kSize;
    slot.text = view;
    slot.string = make(view);
    return slot.string;
  }
  QString Take(const char* text) {
    return Take(text, [](std::string_view v) { return QString::fromUtf8(v.data(), qsizetype(v.size())); });
  }

 private:
  static constexpr int kSize = 8;
  struct TEntry {
    std::string_view text;
    QString string;
  };
  TEntry entries_[kSize];
  int next_ = 0;
};

// One region as its `land` element holds it; every value is the stored text,
// and a missing child reads as empty.
struct TLandData {
  QString Id;
  QString Name;       // data "name", CDATA
  QString Url;        // data "url", CDATA
  QString Color;      // data "color" value, RRGGBB
  QString ColorOver;  // data "colorover" value, RRGGBB
  QString UrlTarget;  // data "urltarget", CDATA
  QString DataSet;    // dataset value: decimal number with "."
  QString Group;      // data "group" value: whole number, 0 = no group

  bool operator==(const TLandData&) const = default;
};

// Every `land` child of the project root, in document order, in one pass.
std::vector<TLandData> ReadAllLands(pugi::xml_node root);
// One `land` element read the same way.
TLandData ReadLand(pugi::xml_node land);
// The root's `land` child with the given id, or a null node.
pugi::xml_node FindLand(pugi::xml_node root, const QString& id);
// The root's `land` children by id, read in one pass; for an id used twice
// the first region counts, as FindLand finds it. The ids are the document's
// own text, not copied: the index lives no longer than the regions it holds.
class TLandIndex {
 public:
  explicit TLandIndex(pugi::xml_node root);
  // The region with the id, or a null node.
  pugi::xml_node Find(const QString& id) const;

 private:
  std::unordered_map<std::string_view, pugi::xml_node> lands_;
};

// The first child of each item of a region, found in one pass over `land`;
// a missing item is a null node.
struct TLandItemNodes {
  pugi::xml_node Name, Url, Color, ColorOver, UrlTarget, Group;  // `data` by id
  pugi::xml_node DataSet;
};
TLandItemNodes LandItemNodes(pugi::xml_node land);

// Writes the seven values into the existing children of `land`; a child that
// is missing is skipped and nothing is created. The id is not written.
// False when `land` is null.
bool WriteLandData(pugi::xml_node land, const TLandData& data);
// Sets the `value` of data `key` ("color", "colorover", "group") in every
// region that has that item; regions without it are skipped. Returns how many
// regions were changed.
int SetAllLandsDataValue(pugi::xml_node root, const QString& key, const QString& value);

// Appends a new `land` element for `data` to the root: a tab, the element with
// its children name, url, color, colorover, urltarget, dataset, group (each
// after a line break and two tabs, the first five also followed by one, a line
// break and a tab before the end tag), then a line break. Returns the element.
pugi::xml_node AppendLandElement(pugi::xml_node root, const TLandData& data);
// A line break, then AppendLandElement for each region in the given order.
void CreateLandNodes(pugi::xml_node root, const std::vector<TLandData>& lands);
