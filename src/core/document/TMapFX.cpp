/*
 * Translates effect and direction names to list indexes and back, and moves a TMapFX record to and
 * from two module settings. Both name tables share the same pair of lookup templates, so a table's
 * order alone decides its indexes.
 */
#include "core/document/TMapFX.h"

#include "core/document/ModuleConfig.h"
#include "core/xml/XmlDocument.h"

#include <array>

namespace {

// The position is the index handed out, so "sliding" is 4. Reordering would change what existing
// indexes mean; index 0 is also the answer for unknown names.
const std::array<const char*, 6> kTypes = {"none", "zoomin", "zoomout", "scaling", "sliding", "fadein"};
const std::array<const char*, 4> kDirections = {"left", "right", "up", "down"};

template <size_t N>
int IndexOf(const std::array<const char*, N>& names, const QString& name) {
  for (size_t i = 0; i < N; ++i)
    if (name == QLatin1String(names[i])) return int(i);
  return 0;
}

template <size_t N>
QString NameAt(const std::array<const char*, N>& names, int index) {
  // The sign is tested before the cast to size_t, which would turn -1 into a huge index.
  return index >= 0 && index < int(N) ? QString::fromLatin1(names[size_t(index)]) : QString();
}

}  // namespace

int MapFXTypeIndex(const QString& name) { return IndexOf(kTypes, name); }
QString MapFXTypeName(int index) { return NameAt(kTypes, index); }
int MapFXDirectionIndex(const QString& name) { return IndexOf(kDirections, name); }
QString MapFXDirectionName(int index) { return NameAt(kDirections, index); }

void ReadMapFXConfig(pugi::xml_node module, TMapFX& fx, bool* hasTestMode, bool* hasMapFX) {
  const pugi::xml_node testMode = FindConfig(module, "testmode");
  if (testMode) fx.EditDisable = IsOn(XmlAttr(testMode, "value"));
  const pugi::xml_node mapFX = FindConfig(module, "mapfx");
  if (mapFX) {
    ReadTextAttr(mapFX, "type", fx.EffectType);
    ReadTextAttr(mapFX, "direction", fx.Direction);
  }
  if (hasTestMode) *hasTestMode = bool(testMode);
  if (hasMapFX) *hasMapFX = bool(mapFX);
}

bool WriteMapFXConfig(pugi::xml_node module, const TMapFX& fx) {
  // When this first write fails, "mapfx" is not attempted.
  if (!WriteSwitchConfig(module, "testmode", fx.EditDisable)) return false;
  WriteConfig(module, "mapfx", {{"type", fx.EffectType}, {"direction", fx.Direction}});
  return true;
}
