#pragma once
// The two effect settings of the same form: "landovereffect" (highlighted
// region: none, dropshadow, glow) and "bgpattern" (pattern over the map
// background: none, dot, slash, bslash, vline, grid, cross).

#include <QString>

#include <pugixml.hpp>

struct TEffectSetting {
  bool On = false;  // "on" when a type other than none is chosen
  QString Type = QStringLiteral("none");
  QString Color;    // RRGGBB
  int Alpha = 100;  // opacity 0-100

  bool operator==(const TEffectSetting&) const = default;
};

// Background pattern names by the item index of the pattern box (empty text
// for an index out of range).
QString BgPatternName(int index);

// Reads the setting into `effect`; false (record untouched) when missing.
bool ReadLandOverEffectConfig(pugi::xml_node module, TEffectSetting& effect);
bool ReadBgPatternConfig(pugi::xml_node module, TEffectSetting& effect);
// Find or create with `value`, `type`, `color`, `alpha`. False when `module` is null.
bool WriteLandOverEffectConfig(pugi::xml_node module, const TEffectSetting& effect);
bool WriteBgPatternConfig(pugi::xml_node module, const TEffectSetting& effect);
