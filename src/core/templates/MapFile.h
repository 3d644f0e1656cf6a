#pragma once
// The template map file `map.xml` (root `mapdata`) read in one pass: what the
// map is (info), where it lies on the globe (geoinfo), its regions, the
// defaults of a new project and its placemarks. Texts are the value of an
// element's first child node (plain text or CDATA); missing children read as
// empty text or 0, and every such gap is noted in `Problems`, so the caller
// can show one message for the whole file.

#include <QString>
#include <QStringList>

#include <memory>
#include <utility>
#include <vector>

#include "core/xml/XmlDocument.h"

struct TMainState;

// One region of the map: a `land` element.
struct TMapRegion {
  QString Id;
  QString Name;        // data "name"
  QString SearchText;  // data "googlemapsearch"
  // The region's own colours (RRGGBB), present only when the element exists.
  bool HasColor = false;
  QString Color;
  bool HasColorOver = false;
  QString ColorOver;
};

// The default settings of every region of a new project: `default` / `land`.
struct TMapLandDefaults {
  bool Present = false;
  QString Color;      // data "color" value, RRGGBB
  QString ColorOver;  // data "colorover" value, RRGGBB
  QString Url;        // data "url" text
  QString UrlTarget;  // data "urltarget" text
};

// One `config` of the default module, as written: its attributes in document
// order and the value of its first child node (the title's CDATA).
struct TMapConfig {
  QString Id;
  std::vector<std::pair<QString, QString>> Attrs;
  QString Text;
  QString Attr(const QString& name) const;
};

enum class TMapFileStatus {
  Ok,          // loaded, root is `mapdata`
  CannotOpen,  // missing, unreadable or not well-formed
  NotMapFile,  // another root element
};

struct TMapFile {
  TMapFileStatus Status = TMapFileStatus::CannotOpen;
  QString Path;

  // info
  QString Id;
  QString Title;
  QString Description;
  QString Width;   // as written
  QString Height;  // as written
  QString LandText;

  // geoinfo; all 0 and false when it is missing
  bool HasGeoInfo = false;
  bool IsGeoSupport = false;  // isgeosupport = "yes"
  bool IsOutbound = false;    // isoutbound = "yes"
  double TopLeftLong = 0;
  double TopLeftLat = 0;
  double BottomRightLong = 0;
  double BottomRightLat = 0;

  // default
  // The `src` of module[@id="standard"] ("/" separators, relative to the
  // program folder), or empty when missing or when it would leave the
  // program's Modules folder (TemplatePaths.h).
  QString ModuleSrc;
  // The first `default` / `module` element (the template-mode settings
  // reader starts here) and its settings; valid while this record or a copy
  // of it lives. A null node when there is none.
  pugi::xml_node Module;
  std::vector<TMapConfig> Configs;
  TMapLandDefaults LandDefaults;

  // `land` elements in document order (regions without an id are left out).
  std::vector<TMapRegion> Regions;
  // `point` elements in document order, to be copied unchanged.
  std::vector<pugi::xml_node> Points;

  // Descriptions of what was missing or unreadable, in English, for a log or
  // a test; the user sees at most one message when it is not empty.
  QStringList Problems;

  bool Loaded() const { return Status == TMapFileStatus::Ok; }
  bool HasProblems() const { return !Problems.isEmpty(); }
  // The setting `id`, or null when the template has none.
  const TMapConfig* Config(const QString& id) const;
  // The `value` of the default `bgimage` setting (empty when missing).
  QString BgImage() const;
  bool IsCustom() const { return Id == QLatin1String("custom"); }
  // The map movie or picture of a project of this template: "custom.jpg" for
  // the custom template, else "map.swf".
  QString MapFileName() const;
  // A region's colours in a new project: its own when the template gives
  // them, else the defaults of `default` / `land`.
  QString RegionColor(const TMapRegion& region) const;
  QString RegionColorOver(const TMapRegion& region) const;

  std::shared_ptr<const TXmlDocument> Doc;  // keeps Module and Points alive
};

// Reads the map file at `path`. Never throws; a file that cannot be loaded or
// has another root gives the matching status and empty fields.
TMapFile LoadMapFile(const QString& path);

// Takes the map's size, geographic bounds and outbound flag into the state.
void TakeMapFrame(TMainState& state, const TMapFile& map);

// A decimal number written with "." whatever the locale; leading and trailing
// blanks allowed. Empty, non-numeric, infinite or NaN text gives false and 0.
bool ReadMapNumber(const QString& text, double& value);
