/*
 * Reads a template's map.xml into one TMapFile record. LoadMapFile opens the document, checks its
 * root and hands it to one reader per section, each of which fills its own fields and adds what it
 * finds wrong to the shared Problems list. A gap inside a section does not stop the load; only a
 * failed load or a wrong root does. The record keeps the document itself, because Module and
 * Points are nodes inside it. The colour getters later combine a region's own values with the land
 * defaults.
 */
#include "core/templates/MapFile.h"

#include <cmath>

#include "core/base/SafePath.h"
#include "core/base/TemplatePaths.h"
#include "core/base/uLibrary.h"
#include "core/document/MainState.h"
#include "core/localization/Trans.h"

namespace {

// The first child node value of `parent`/`name`; notes a missing element.
QString ChildText(pugi::xml_node parent, const char* name, const QString& where,
                  QStringList& problems) {
  // Only a missing element is noted; one that is present but empty gives empty text without a
  // note.
  const pugi::xml_node node = parent.child(name);
  if (!node) problems << FormatText(LocalText(TMsg::MapItemMissing), {where, QLatin1String(name)});
  return XmlFirstChildValue(node);
}

QString DataText(pugi::xml_node land, const char* id, const QString& where, QStringList& problems) {
  const pugi::xml_node data = FindChild(land, "data", "id", QLatin1String(id));
  if (!data) problems << FormatText(LocalText(TMsg::MapDataMissing), {where, QLatin1String(id)});
  return XmlFirstChildValue(data);
}

double Bound(pugi::xml_node geo, const char* name, QStringList& problems) {
  const QString text = ChildText(geo, name, QStringLiteral("geoinfo"), problems);
  double value = 0;
  // ChildText has already noted a missing element, so this adds a note only when the element
  // exists. "12,5", for example, is noted and gives 0.
  if (!ReadMapNumber(text, value) && geo.child(name))
    problems << FormatText(LocalText(TMsg::MapBoundNotNumber), {QLatin1String(name), text});
  return value;
}

void CheckSize(const QString& text, const char* name, QStringList& problems) {
  double value = 0;
  // Empty text is skipped, because ChildText notes a missing element itself. "0" and "-5" are
  // noted, yet the map keeps its text as written.
  if (!text.isEmpty() && (!ReadMapNumber(text, value) || value <= 0))
    problems << FormatText(LocalText(TMsg::MapSizeNotSize), {QLatin1String(name), text});
}

void ReadInfo(pugi::xml_node root, TMapFile& map) {
  const pugi::xml_node info = root.child("info");
  // One note stands for the whole section instead of one for each child.
  if (!info) {
    map.Problems << LocalText(TMsg::MapInfoMissing);
    return;
  }
  const QString where = QStringLiteral("info");
  QStringList& p = map.Problems;
  // Notes put here vanish with the list, so a missing description does not make HasProblems true.
  QStringList optional;  // description and land_text are only carried along
  map.Id = ChildText(info, "id", where, p);
  map.Title = ChildText(info, "title", where, p);
  map.Description = ChildText(info, "description", where, optional);
  map.Width = ChildText(info, "width", where, p);
  map.Height = ChildText(info, "height", where, p);
  map.LandText = ChildText(info, "land_text", where, optional);
  // Checked only when the element exists, so a missing id is noted once. A refused id still stays
  // in map.Id.
  if (info.child("id") && !IsSafeFileName(map.Id))
    p << FormatText(LocalText(TMsg::MapIdNotFolderName), {map.Id});
  CheckSize(map.Width, "width", p);
  CheckSize(map.Height, "height", p);
}

void ReadGeoInfo(pugi::xml_node root, TMapFile& map) {
  const pugi::xml_node geo = root.child("geoinfo");
  // A map without this section is not a problem; HasGeoInfo tells its zeros from bounds that were
  // read as 0.
  map.HasGeoInfo = bool(geo);
  if (!geo) return;
  const QString where = QStringLiteral("geoinfo");
  // The comparison is exact, so "Yes" reads as false.
  map.IsGeoSupport = ChildText(geo, "isgeosupport", where, map.Problems) == QLatin1String("yes");
  map.IsOutbound = ChildText(geo, "isoutbound", where, map.Problems) == QLatin1String("yes");
  map.TopLeftLong = Bound(geo, "tllong", map.Problems);
  map.TopLeftLat = Bound(geo, "tllat", map.Problems);
  map.BottomRightLong = Bound(geo, "brlong", map.Problems);
  map.BottomRightLat = Bound(geo, "brlat", map.Problems);
}

void ReadDefaults(pugi::xml_node root, TMapFile& map) {
  const pugi::xml_node def = root.child("default");
  // Looked up by id, whereas `Module` below is the first module whatever its id, so the two can be
  // different elements.
  const pugi::xml_node standard = FindChild(def, "module", "id", QStringLiteral("standard"));
  const QString src = XmlAttr(standard, "src");
  // ModuleSrc is set only after passing the check. A refused path is noted; a missing one leaves
  // the field empty without a note.
  if (IsSafeModuleSrc(src))
    map.ModuleSrc = src;
  else if (!src.isEmpty())
    map.Problems << FormatText(LocalText(TMsg::MapModuleOutside), {src});

  map.Module = def.child("module");
  for (const pugi::xml_node config : FindChildren(map.Module, "config")) {
    TMapConfig c;
    c.Id = XmlAttr(config, "id");
    // Takes in every attribute, `id` included, so Attr("id") works too.
    for (const pugi::xml_attribute a : config.attributes())
      c.Attrs.emplace_back(QString::fromUtf8(a.name()), QString::fromUtf8(a.value()));
    c.Text = XmlFirstChildValue(config);
    map.Configs.push_back(std::move(c));
  }

  const pugi::xml_node land = def.child("land");
  TMapLandDefaults& d = map.LandDefaults;
  d.Present = bool(land);
  // The colours come from the `value` attribute, but the address and its target from the element's
  // text. Missing ones stay empty without a note.
  d.Color = XmlAttr(FindChild(land, "data", "id", QStringLiteral("color")), "value");
  d.ColorOver = XmlAttr(FindChild(land, "data", "id", QStringLiteral("colorover")), "value");
  d.Url = XmlFirstChildValue(FindChild(land, "data", "id", QStringLiteral("url")));
  d.UrlTarget = XmlFirstChildValue(FindChild(land, "data", "id", QStringLiteral("urltarget")));
}

void ReadRegions(pugi::xml_node root, TMapFile& map) {
  int index = 0;
  for (const pugi::xml_node land : FindChildren(root, "land")) {
    // Counts skipped elements too, so the number in the note is the element's place in the file:
    // if the second of three has no id, the note says 2 and Regions gets two entries.
    ++index;
    TMapRegion r;
    r.Id = XmlAttr(land, "id");
    if (r.Id.isEmpty()) {
      map.Problems << FormatText(LocalText(TMsg::MapRegionWithoutId), {QString::number(index)});
      continue;
    }
    const QString where = QStringLiteral("land \"%1\"").arg(r.Id);
    r.Name = DataText(land, "name", where, map.Problems);
    r.SearchText = DataText(land, "googlemapsearch", where, map.Problems);
    const pugi::xml_node color = FindChild(land, "data", "id", QStringLiteral("color"));
    const pugi::xml_node over = FindChild(land, "data", "id", QStringLiteral("colorover"));
    // A missing colour is not noted, since the land defaults stand in for it. The flag records
    // that the element exists, even when its value is empty.
    r.HasColor = bool(color);
    r.Color = XmlAttr(color, "value");
    r.HasColorOver = bool(over);
    r.ColorOver = XmlAttr(over, "value");
    map.Regions.push_back(std::move(r));
  }
}

}  // namespace

// The first attribute of that name wins; a missing one and an empty one both give empty text.
QString TMapConfig::Attr(const QString& name) const {
  for (const auto& [key, value] : Attrs)
    if (key == name) return value;
  return QString();
}

// The pointer leads into Configs, so it holds only while this record lives and the list is
// unchanged. Of several settings with the same id, the first is returned.
const TMapConfig* TMapFile::Config(const QString& id) const {
  for (const TMapConfig& c : Configs)
    if (c.Id == id) return &c;
  return nullptr;
}

QString TMapFile::BgImage() const {
  const TMapConfig* c = Config(QStringLiteral("bgimage"));
  return c ? c->Attr(QStringLiteral("value")) : QString();
}

QString TMapFile::MapFileName() const {
  return IsCustom() ? QStringLiteral("custom.jpg") : QStringLiteral("map.swf");
}

QString TMapFile::RegionColor(const TMapRegion& region) const {
  // The flag decides, not the text: an existing element with an empty value gives an empty colour,
  // not the default.
  return region.HasColor ? region.Color : LandDefaults.Color;
}

QString TMapFile::RegionColorOver(const TMapRegion& region) const {
  return region.HasColorOver ? region.ColorOver : LandDefaults.ColorOver;
}

// The size is passed on as text, just as the file gave it. For a map without geoinfo, this sets
// the state's bounds to 0 and its outbound flag to false.
void TakeMapFrame(TMainState& state, const TMapFile& map) {
  state.MapWidth = map.Width;
  state.MapHeight = map.Height;
  state.TopLeftLong = map.TopLeftLong;
  state.TopLeftLat = map.TopLeftLat;
  state.BottomRightLong = map.BottomRightLong;
  state.BottomRightLat = map.BottomRightLat;
  state.IsOutbound = map.IsOutbound;
}

bool ReadMapNumber(const QString& text, double& value) {
  bool ok = false;
  // QString::toDouble reads the C locale's form whatever the default locale is.
  const double v = text.trimmed().toDouble(&ok);
  value = ok && std::isfinite(v) ? v : 0;
  return ok && std::isfinite(v);
}

TMapFile LoadMapFile(const QString& path) {
  TMapFile map;
  map.Path = path;
  // Held by a shared pointer so that the nodes stay valid when the record is returned or copied:
  // the copies share one document.
  auto doc = std::make_shared<TXmlDocument>();
  if (!doc->Load(path)) {
    map.Status = TMapFileStatus::CannotOpen;
    return map;
  }
  const pugi::xml_node root = doc->RootNamed("mapdata");
  if (!root) {
    map.Status = TMapFileStatus::NotMapFile;
    return map;
  }
  // Ok means only that the root fits; gaps found from here on show up in Problems alone.
  map.Status = TMapFileStatus::Ok;
  ReadInfo(root, map);
  ReadGeoInfo(root, map);
  ReadDefaults(root, map);
  ReadRegions(root, map);
  map.Points = FindChildren(root, "point");
  // Moving the pointer leaves the document where it is, so the nodes already stored stay valid.
  map.Doc = std::move(doc);
  return map;
}
