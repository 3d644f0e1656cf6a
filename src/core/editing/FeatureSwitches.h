#pragma once
// The feature switches of the main window's "Features" group and the map
// transition effect: each writes its own `config` under the project's module
// at once, outside the section commit.
//
// The writers over TMainState load ProjectXmlPath afresh, set XmlLoaded, find
// or create the setting (a setting lacking the attribute gains it), save and
// set Modified. A document that does not load, is not a project or has no
// module shows "Can't open xml file" and is left as it was; a failed save
// shows "Error in saving project file!" and leaves the old file whole.
// Modified changes only after a successful save.

#include <QString>

#include <optional>

#include <pugixml.hpp>

#include "core/document/ProjectDocumentFile.h"

struct TMainState;
struct TMapFX;
struct THeatMapSetting;

enum class TFeatureSwitch {
  Zoom,                 // "zooming"
  HeatMap,              // "heatmap"
  GroupHighlight,       // "grouphighlight"
  LandFadeOut,          // "landfadeouteffect"
  CustomRegionFadeOut,  // "customregionfadeouteffect"
  ClickToZoom,          // "clicktozoom"
  CategoryLegend,       // "categorylegend"
};

const char* FeatureSwitchId(TFeatureSwitch feature);

// The state the readers give a switch: "on" is on, any other value off; an
// absent setting is on for the zoom control and off for every other switch.
bool FeatureSwitchOn(pugi::xml_node module, TFeatureSwitch feature);
// The same from a project document file; nothing when it does not load or
// holds no module (no message).
std::optional<bool> FeatureSwitchInFile(const QString& path, TFeatureSwitch feature);

// SetGroupHighlight, SetLandFadeOut, SetCustomRegionFadeOut, SetClickToZoom:
// `value` "on" / "off" of the switch's setting. Only for those four switches
// (the others have writers of their own); any other gives Unchanged.
TDocStatus SetFeatureSwitch(TMainState& state, TFeatureSwitch feature, bool on);

// "testmode" (`value` "on" when EditDisable), then "mapfx" (`type`, `direction`).
TDocStatus WriteMapFXFile(TMainState& state, const TMapFX& fx);

// The heat map's on/off: an existing setting gets its `value`; a missing one
// is created whole from the record.
TDocStatus WriteHeatMapSwitch(TMainState& state, const THeatMapSetting& heatMap);
