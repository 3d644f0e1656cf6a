#include "core/document/OverlayStore.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <unordered_map>
#include <iterator>

namespace {

void AppendEntries(pugi::xml_node root, TOverlayKind kind, const QString& regionType,
                   std::vector<TOverlayListEntry>& entries) {
  const char* name = OverlayElementName(kind);
  const QByteArray type = regionType.toUtf8();
  for (pugi::xml_node e = root.child(name); e; e = e.next_sibling(name)) {
    if (kind == TOverlayKind::Region && type != e.attribute("type").value()) continue;
    entries.push_back({kind, regionType, XmlAttr(e, "id"), OverlayDisplayName(e)});
  }
}

// Where a batch field lives for an overlay kind.
struct TBatchTarget {
  const char* data = nullptr;
  const char* attr = nullptr;
};

TBatchTarget BatchTarget(TOverlayKind kind, TOverlayBatchField field) {
  using F = TOverlayBatchField;
  const bool lineLike = kind == TOverlayKind::Line || kind == TOverlayKind::Path;
  const char* para = lineLike ? "linepara" : kind == TOverlayKind::Curve ? "curvepara" : nullptr;
  const bool region = kind == TOverlayKind::Region;
  switch (field) {
    case F::Icon: return kind == TOverlayKind::Point ? TBatchTarget{"pointtype", "value"} : TBatchTarget{};
    case F::LineStyle: return lineLike ? TBatchTarget{"linepara", "linelen"} : TBatchTarget{};
    case F::Thickness: return para ? TBatchTarget{para, "thickness"} : TBatchTarget{};
    case F::Color: return para ? TBatchTarget{para, "color"} : TBatchTarget{};
    case F::Opacity: return para ? TBatchTarget{para, "opacity"} : TBatchTarget{};
    case F::FillColor: return region ? TBatchTarget{"fill", "color"} : TBatchTarget{};
    case F::FillColorOver: return region ? TBatchTarget{"fill", "colorover"} : TBatchTarget{};
    case F::FillAlpha: return region ? TBatchTarget{"fill", "alpha"} : TBatchTarget{};
    case F::FillAlphaOver: return region ? TBatchTarget{"fill", "alphaover"} : TBatchTarget{};
    case F::BorderColor: return region ? TBatchTarget{"border", "color"} : TBatchTarget{};
    case F::BorderAlpha: return region ? TBatchTarget{"border", "alpha"} : TBatchTarget{};
    case F::BorderThickness: return region ? TBatchTarget{"border", "thickness"} : TBatchTarget{};
  }
  return {};
}

// The overlays under the root, taken in one pass: per kind (regions: per
// type) the first element of each id, as OverlayFind would find it. Ids are
// views into the document, which must outlive the index unchanged in shape.
class TOverlayIndex {
 public:
  explicit TOverlayIndex(pugi::xml_node root) {
    for (pugi::xml_node e = root.first_child(); e; e = e.next_sibling()) {
      TOverlayKind kind;
      if (e.type() != pugi::node_element || !OverlayKindOfElement(e.name(), kind)) continue;
      const char* type = kind == TOverlayKind::Region ? e.attribute("type").value() : "";
      Group(kind, type).emplace(std::string_view(e.attribute("id").value()), e);  // keeps the first
    }
  }
  pugi::xml_node Find(const TOverlayRef& ref) const {
    const QByteArray type = ref.Kind == TOverlayKind::Region ? ref.RegionType.toUtf8() : QByteArray();
    for (const TGroup& g : groups_) {
      if (g.Kind != ref.Kind || g.Type != type.constData()) continue;
      const QByteArray id = ref.Id.toUtf8();
      const auto it = g.Ids.find(std::string_view(id.constData(), size_t(id.size())));
      return it == g.Ids.end() ? pugi::xml_node() : it->second;
    }
    return pugi::xml_node();
  }

 private:
  struct TGroup {
    TOverlayKind Kind;
    std::string Type;
    std::unordered_map<std::string_view, pugi::xml_node> Ids;
  };
  std::unordered_map<std::string_view, pugi::xml_node>& Group(TOverlayKind kind, const char* type) {
    for (TGroup& g : groups_)
      if (g.Kind == kind && g.Type == type) return g.Ids;
    groups_.push_back({kind, type, {}});
    return groups_.back().Ids;
  }
  std::vector<TGroup> groups_;
};

// The style tooltip of a point that still keeps its text without `txt`; none
// when the point's tooltip is of the current form or of another type.
pugi::xml_node StaleStyleTooltip(pugi::xml_node point) {
  const pugi::xml_node over = OverlayData(point, "pointover");
  if (std::strcmp(over.attribute("type").value(), "styletooltip") != 0) return pugi::xml_node();
  const pugi::xml_node tip = over.child("styletooltip");
  return tip && !tip.child("txt") ? tip : pugi::xml_node();
}

// The attributes of an overlay element the list reads, taken in one walk over
// its attributes rather than one lookup each from the first (the first of a
// name counts, as pugixml's lookup finds it).
struct TListedAttrs {
  pugi::xml_attribute Id, Name, Type;
};

TListedAttrs ListedAttrs(pugi::xml_node e) {
  TListedAttrs found;
  for (pugi::xml_attribute a = e.first_attribute(); a; a = a.next_attribute()) {
    const char* name = a.name();
    if (!found.Id && std::strcmp(name, "id") == 0)
      found.Id = a;
    else if (!found.Name && std::strcmp(name, "name") == 0)
      found.Name = a;
    else if (!found.Type && std::strcmp(name, "type") == 0)
      found.Type = a;
  }
  return found;
}

// The text of a list's id or name, as QString::fromUtf8 gives it. Nearly
// every id and name is plain ASCII, whose bytes are widened into the string
// one by one as they are checked; any other text is decoded by Qt.
QString ListText(const char* utf8, std::size_t size) {
  if (size == 0) return QString::fromUtf8(utf8, 0);
  QString text(qsizetype(size), Qt::Uninitialized);
  QChar* out = text.data();
  for (std::size_t n = 0; n < size; ++n) {
    const auto byte = static_cast<unsigned char>(utf8[n]);
    if (byte >= 0x80) return QString::fromUtf8(utf8, qsizetype(size));
    out[n] = QChar(char16_t(byte));
  }
  return text;
}

// The text of a name held in `data` (as OverlayText reads it) when it is one
// stretch of the document, which is nearly always: `text` is null when there
// is none. False for a name in several CDATA sections.
bool NameStretch(pugi::xml_node data, const char*& text) {
  pugi::xml_node n = data.first_child();
  while (XmlIsBlankText(n)) n = n.next_sibling();
  text = nullptr;
  if (n.type() != pugi::node_pcdata && n.type() != pugi::node_cdata) return true;
  if (n.type() == pugi::node_cdata && n.next_sibling().type() == pugi::node_cdata) return false;
  text = n.value();
  return true;
}

// An overlay as the list pass finds it: its group, id and name.
struct TFound {
  QString Id, Name;
  TOverlayKind Kind = TOverlayKind::Point;
  int Group = 0;
};

// The bytes from the start of an element's node and of its tag that the list
// asks for before it reads the element: a placemark's data up to its mouse-over.
constexpr int kListAhead = 512;

// One pass over the root, sorted into the editor's groups. With `staleTooltips`
// it also tells whether a point needs OverlayUpgradeStyleTooltips: each
// element is visited once while it is at hand, a second pass over a large
// document would read it all from memory again. An entry's texts are made as
// the pass meets them (ListText), its region type is one shared string, and
// its name is read as OverlayDisplayName reads it; the entries are then put
// in their groups' order.
void ListAll(pugi::xml_node root, bool* staleTooltips, std::vector<TOverlayListEntry>& entries) {
  static const QString kRegionTypes[] = {QStringLiteral("rect"), QStringLiteral("circle"), QStringLiteral("poly")};
  constexpr int kGroups = 10;
  std::vector<TFound> found;
  std::size_t groupSize[kGroups] = {};
  for (pugi::xml_node e = root.first_child(); e; e = e.next_sibling()) {
    // A large document lies far outside the processor's cache, and the next
    // element is known before this one is read: it is asked for now so that
    // it is near when its turn comes. What the list reads of an element lies
    // at its start: its node with the attributes and first children made
    // after it, and the text from its tag on.
    if (const pugi::xml_node next = e.next_sibling()) {
      const char* node = reinterpret_cast<const char*>(next.internal_object());
      const char* tag = next.name();
      for (int at = 0; at < kListAhead; at += 64) {
        __builtin_prefetch(node + at);
        __builtin_prefetch(tag + at);
      }
      __builtin_prefetch(next.next_sibling().internal_object());
    }
    TOverlayKind kind;
    if (e.type() != pugi::node_element || !OverlayKindOfElement(e.name(), kind)) continue;
    static_assert(static_cast<int>(TOverlayKind::Point) == 0 && static_cast<int>(TOverlayKind::Legend) == 5);
    const TListedAttrs attrs = ListedAttrs(e);
    int group = static_cast<int>(kind);
    if (kind == TOverlayKind::Region) {
      const char* type = attrs.Type.value();
      group = std::strcmp(type, "rect") == 0     ? 6
              : std::strcmp(type, "circle") == 0 ? 7
              : std::strcmp(type, "poly") == 0   ? 8
                                                 : -1;
      if (group < 0) continue;
    } else if (kind == TOverlayKind::Path) {
      group = 9;
    } else if (kind == TOverlayKind::Point && staleTooltips && !*staleTooltips) {
      *staleTooltips = bool(StaleStyleTooltip(e));
    }
    const bool attributeFirst = kind != TOverlayKind::TextLabel && kind != TOverlayKind::Legend &&
                                kind != TOverlayKind::Region;
    TFound& f = found.emplace_back();
    f.Kind = kind;
    f.Group = group;
    // Read now, while the element's text is at hand.
    const char* id = attrs.Id.value();
    f.Id = ListText(id, std::strlen(id));
    if (attributeFirst && attrs.Name) {
      const char* name = attrs.Name.value();
      f.Name = ListText(name, std::strlen(name));
    } else {
      const pugi::xml_node data = OverlayData(e, "name");
      const char* name = nullptr;
      if (!NameStretch(data, name))
        f.Name = OverlayText(data);
      else if (name)
        f.Name = ListText(name, std::strlen(name));
    }
    ++groupSize[group];
  }
  // The found overlays in the order of their groups, each group in document order.
  std::size_t next[kGroups];
  std::size_t at = 0;
  for (int g = 0; g < kGroups; ++g) {
    next[g] = at;
    at += groupSize[g];
  }
  std::vector<std::uint32_t> order(found.size());
  for (std::size_t i = 0; i < found.size(); ++i) order[next[found[i].Group]++] = std::uint32_t(i);

  entries.reserve(entries.size() + found.size());
  for (const std::uint32_t i : order) {
    TFound& f = found[i];
    TOverlayListEntry& entry = entries.emplace_back();
    entry.Kind = f.Kind;
    if (f.Kind == TOverlayKind::Region) entry.RegionType = kRegionTypes[f.Group - 6];
    entry.Id = std::move(f.Id);
    entry.Name = std::move(f.Name);
  }
}

}  // namespace

pugi::xml_node OverlayRoot(const TXmlDocument& doc) { return doc.RootNamed("zariroviz"); }

int OverlayNextId(pugi::xml_node root, TOverlayKind kind, const QString& regionType) {
  if (!root) return 0;
  if (kind == TOverlayKind::Region) return XmlNextId(root, "region", "type", regionType);
  return XmlNextId(root, OverlayElementName(kind));
}

pugi::xml_node OverlayFind(pugi::xml_node root, TOverlayKind kind, const QString& id,
                           const QString& regionType) {
  const char* name = OverlayElementName(kind);
  const QByteArray wantedId = id.toUtf8();
  const QByteArray wantedType = regionType.toUtf8();
  for (pugi::xml_node e = root.child(name); e; e = e.next_sibling(name)) {
    if (wantedId != e.attribute("id").value()) continue;
    if (kind == TOverlayKind::Region && wantedType != e.attribute("type").value()) continue;
    return e;
  }
  return pugi::xml_node();
}

bool OverlayRemove(pugi::xml_node root, TOverlayKind kind, const QString& id, const QString& regionType) {
  const pugi::xml_node e = OverlayFind(root, kind, id, regionType);
  if (!e) return false;
  XmlRemoveWithSpace(e);
  return true;
}

std::vector<TOverlayListEntry> OverlayList(const TXmlDocument& doc, TOverlayKind kind,
                                           const QString& regionType) {
  std::vector<TOverlayListEntry> entries;
  const pugi::xml_node root = OverlayRoot(doc);
  if (root) AppendEntries(root, kind, regionType, entries);
  return entries;
}

std::vector<TOverlayListEntry> OverlayListAll(const TXmlDocument& doc) {
  std::vector<TOverlayListEntry> entries;
  ListAll(OverlayRoot(doc), nullptr, entries);
  return entries;
}

bool OverlayRefOf(const QString& typeWord, const QString& id, TOverlayRef& ref) {
  TOverlayKind kind;
  QString regionType;
  if (!OverlayKindOfTypeWord(typeWord, kind, regionType)) return false;
  ref = {kind, id, regionType};
  return true;
}

int OverlayBatchSet(TXmlDocument& doc, const std::vector<TOverlayRef>& refs, TOverlayBatchField field,
                    const QString& value) {
  const pugi::xml_node root = OverlayRoot(doc);
  if (!root) return 0;
  const bool style = field == TOverlayBatchField::LineStyle;
  const TOverlayDash dash = OverlayStyleDash(style ? value.trimmed().toInt() : 0);
  const QByteArray bytes = value.toUtf8();
  const TOverlayIndex index(root);
  int changed = 0;
  for (const TOverlayRef& ref : refs) {
    const TBatchTarget target = BatchTarget(ref.Kind, field);
    if (!target.data) continue;
    const pugi::xml_node data = OverlayData(index.Find(ref), target.data);
    pugi::xml_attribute a = data.attribute(target.attr);
    if (!a) continue;
    if (style) {
      pugi::xml_attribute diff = data.attribute("linediff");
      if (!diff) continue;
      a.set_value(dash.LineLen.toUtf8().constData());
      diff.set_value(dash.LineDiff.toUtf8().constData());
    } else {
      a.set_value(bytes.constData());
    }
    ++changed;
  }
  return changed;
}

int OverlayDeleteAll(TXmlDocument& doc, const std::vector<TOverlayRef>& refs) {
  const pugi::xml_node root = OverlayRoot(doc);
  if (!root || refs.empty()) return 0;
  // One pass over the root: each ref takes out the first element not yet
  // taken that matches it, as deleting the refs one after another would. The
  // key is built in one buffer: no allocation per element.
  std::unordered_map<std::string, int> wanted;
  wanted.reserve(refs.size());
  std::string key;
  const auto keyOf = [&key](const char* element, std::string_view type, std::string_view id) -> const std::string& {
    key.assign(element);
    key += '\0';
    key += type;
    key += '\0';
    key += id;
    return key;
  };
  for (const TOverlayRef& ref : refs) {
    const QByteArray type = ref.Kind == TOverlayKind::Region ? ref.RegionType.toUtf8() : QByteArray();
    const QByteArray id = ref.Id.toUtf8();
    ++wanted[keyOf(OverlayElementName(ref.Kind), std::string_view(type.constData(), size_t(type.size())),
                   std::string_view(id.constData(), size_t(id.size())))];
  }
  int removed = 0;
  for (pugi::xml_node e = root.first_child(); e;) {
    // Removing `e` may take the blank after it too, never the node after that.
    pugi::xml_node next = e.next_sibling();
    if (XmlIsBlankText(next)) next = next.next_sibling();
    TOverlayKind kind;
    if (e.type() == pugi::node_element && OverlayKindOfElement(e.name(), kind)) {
      const char* type = kind == TOverlayKind::Region ? e.attribute("type").value() : "";
      const auto it = wanted.find(keyOf(e.name(), type, e.attribute("id").value()));
      if (it != wanted.end() && it->second > 0) {
        --it->second;
        XmlRemoveWithSpace(e);
        ++removed;
      }
    }
    e = next;
  }
  return removed;
}

int OverlayUpgradeStyleTooltips(TXmlDocument& doc, const TOverlayIndent& indent) {
  const pugi::xml_node root = OverlayRoot(doc);
  int changed = 0;
  for (pugi::xml_node point = root.child("point"); point; point = point.next_sibling("point")) {
    pugi::xml_node tip = StaleStyleTooltip(point);
    if (!tip) continue;
    // The text may be split over several sections ("]]>" inside); all of it moves.
    QByteArray text;
    for (pugi::xml_node n = tip.first_child(); n;) {
      const pugi::xml_node next = n.next_sibling();
      if (n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata) {
        if (!XmlIsBlankText(n)) text += n.value();
        tip.remove_child(n);
      }
      n = next;
    }
    XmlAppendWhitespace(tip, indent.At(4).constData());
    XmlAppendCData(tip.append_child("txt"), QString::fromUtf8(text));
    XmlAppendWhitespace(tip, indent.At(3).constData());
    ++changed;
  }
  return changed;
}

// --- Files ------------------------------------------------------------------------------

TOverlayFileResult OverlayEditFile(const QString& path,
                                   const std::function<TOverlayFileResult(TXmlDocument&)>& change) {
  TXmlDocument doc;
  if (!doc.Load(path)) return TOverlayFileResult::LoadFailed;
  const TOverlayFileResult result = change(doc);
  if (result != TOverlayFileResult::Saved) return result;
  return doc.Save(path) ? TOverlayFileResult::Saved : TOverlayFileResult::SaveFailed;
}

int OverlayNextIdInFile(const QString& path, TOverlayKind kind, const QString& regionType) {
  TXmlDocument doc;
  if (!doc.Load(path)) return 0;
  return OverlayNextId(OverlayRoot(doc), kind, regionType);
}

TOverlayFileResult OverlayDeleteFromFile(const QString& path, const std::vector<TOverlayRef>& refs) {
  return OverlayEditFile(path, [&](TXmlDocument& doc) {
    if (!OverlayRoot(doc)) return TOverlayFileResult::NoRoot;
    return OverlayDeleteAll(doc, refs) > 0 ? TOverlayFileResult::Saved : TOverlayFileResult::NotFound;
  });
}

TOverlayFileResult OverlayBatchSetInFile(const QString& path, const std::vector<TOverlayRef>& refs,
                                         TOverlayBatchField field, const QString& value) {
  return OverlayEditFile(path, [&](TXmlDocument& doc) {
    if (!OverlayRoot(doc)) return TOverlayFileResult::NoRoot;
    return OverlayBatchSet(doc, refs, field, value) > 0 ? TOverlayFileResult::Saved : TOverlayFileResult::Ok;
  });
}

TOverlayFileResult OverlayUpgradeStyleTooltipsInFile(const QString& path, const TOverlayIndent& indent) {
  return OverlayEditFile(path, [&](TXmlDocument& doc) {
    if (!OverlayRoot(doc)) return TOverlayFileResult::NoRoot;
    return OverlayUpgradeStyleTooltips(doc, indent) > 0 ? TOverlayFileResult::Saved : TOverlayFileResult::Ok;
  });
}

TOverlayFileResult OverlayListFile(const QString& path, std::vector<TOverlayListEntry>& entries) {
  entries.clear();
  TXmlDocument doc;
  if (!doc.Load(path)) return TOverlayFileResult::LoadFailed;
  if (!OverlayRoot(doc)) return TOverlayFileResult::NoRoot;
  // The upgrade leaves the names alone: the list taken before it stands.
  bool stale = false;
  ListAll(OverlayRoot(doc), &stale, entries);
  if (!stale || OverlayUpgradeStyleTooltips(doc) == 0) return TOverlayFileResult::Ok;
  return doc.Save(path) ? TOverlayFileResult::Saved : TOverlayFileResult::SaveFailed;
}
