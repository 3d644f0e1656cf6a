#pragma once
// The map transition effect: the module settings "mapfx" (type, direction)
// and "testmode" (effect off while editing).

#include <QString>

#include <pugixml.hpp>

// Member defaults are the reset values (ResetMapFX).
struct TMapFX {
  bool EditDisable = false;                         // "testmode" value "on"
  QString EffectType = QStringLiteral("none");      // none zoomin zoomout scaling sliding fadein
  QString Direction = QStringLiteral("left");       // left right up down

  bool operator==(const TMapFX&) const = default;
};

// Names against the item indexes of the effect and direction boxes (exact
// comparison; an unknown name gives 0, an index out of range empty text).
int MapFXTypeIndex(const QString& name);
QString MapFXTypeName(int index);
int MapFXDirectionIndex(const QString& name);
QString MapFXDirectionName(int index);

// Reads "testmode" into `EditDisable` and "mapfx" into the type and direction,
// each only when present (a missing setting leaves its fields). The flags
// tell which of the two settings were present.
void ReadMapFXConfig(pugi::xml_node module, TMapFX& fx, bool* hasTestMode = nullptr,
                     bool* hasMapFX = nullptr);
// Finds or creates "testmode" (`value`) and then "mapfx" (`type`, `direction`).
// False when `module` is null.
bool WriteMapFXConfig(pugi::xml_node module, const TMapFX& fx);
