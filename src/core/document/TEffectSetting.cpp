/*
 * Stores an effect setting as one config element of a module, found by its id. Both settings share
 * ReadEffect and WriteEffect, and the public functions differ only in the id they pass, so a
 * change to the attribute set belongs in the shared pair and affects both.
 */
#include "core/document/TEffectSetting.h"

#include "core/document/ModuleConfig.h"
#include "core/xml/XmlDocument.h"

#include <array>

namespace {

bool ReadEffect(pugi::xml_node module, const char* id, TEffectSetting& effect) {
  // The look-up comes before any assignment, which is what leaves the record untouched when the
  // setting is missing.
  const pugi::xml_node config = FindConfig(module, id);
  if (!config) return false;
  effect.On = IsOn(XmlAttr(config, "value"));
  ReadTextAttr(config, "type", effect.Type);
  ReadTextAttr(config, "color", effect.Color);
  ReadIntAttr(config, "alpha", effect.Alpha);
  return true;
}

bool WriteEffect(pugi::xml_node module, const char* id, const TEffectSetting& effect) {
  // The node handed back by WriteConfig is turned into the result: a null node means false.
  return bool(WriteConfig(module, id,
                          {{"value", OnOff(effect.On)},
                           {"type", effect.Type},
                           {"color", effect.Color},
                           {"alpha", QString::number(effect.Alpha)}}));
}

}  // namespace

QString BgPatternName(int index) {
  static const std::array<const char*, 7> names = {"none", "dot", "slash", "bslash", "vline", "grid", "cross"};
  // The range is checked as a signed number before the cast, because a negative index cast to
  // size_t would become huge. Index 6 gives "cross"; 7 and -1 give an empty text.
  return index >= 0 && index < int(names.size()) ? QString::fromLatin1(names[size_t(index)]) : QString();
}

bool ReadLandOverEffectConfig(pugi::xml_node module, TEffectSetting& effect) {
  return ReadEffect(module, "landovereffect", effect);
}
bool ReadBgPatternConfig(pugi::xml_node module, TEffectSetting& effect) {
  return ReadEffect(module, "bgpattern", effect);
}
bool WriteLandOverEffectConfig(pugi::xml_node module, const TEffectSetting& effect) {
  return WriteEffect(module, "landovereffect", effect);
}
bool WriteBgPatternConfig(pugi::xml_node module, const TEffectSetting& effect) {
  return WriteEffect(module, "bgpattern", effect);
}
