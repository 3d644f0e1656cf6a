/*
 * Reads and writes single settings in the project XML. The writers share EditModule, which loads
 * the document, passes its module to a callback, saves and then marks the state as modified, so
 * each writer supplies just the change itself. The readers go through FeatureSwitchOn, either on a
 * module the caller already holds or on one loaded from a path, and touch no shared state.
 */
#include "core/editing/FeatureSwitches.h"

#include <functional>

#include "core/base/UiSeam.h"
#include "core/document/MainState.h"
#include "core/document/ModuleConfig.h"
#include "core/document/THeatMapSetting.h"
#include "core/document/TMapFX.h"
#include "core/localization/Trans.h"
#include "core/xml/XmlDocument.h"

namespace {

// Loads the open project, runs `change` on its module and saves it; Modified
// is set only after the save.
TDocStatus EditModule(TMainState& state, const std::function<void(pugi::xml_node)>& change) {
  TXmlDocument doc;
  state.XmlLoaded = doc.Load(state.ProjectXmlPath);
  // A failed load gives a null node, so the one test below catches both failures; XmlLoaded then
  // tells which status to return.
  const pugi::xml_node module = state.XmlLoaded ? FindModuleElement(doc) : pugi::xml_node();
  if (!module) {
    ShowInfo(CantOpenXmlText());
    return state.XmlLoaded ? TDocStatus::NotAProject : TDocStatus::LoadFailed;
  }
  // Changes the document in memory; the file keeps its old content until Save.
  change(module);
  if (!doc.Save(state.ProjectXmlPath)) {
    ShowInfo(SaveErrorText());
    return TDocStatus::SaveFailed;
  }
  state.Modified = true;
  return TDocStatus::Ok;
}

}  // namespace

const char* FeatureSwitchId(TFeatureSwitch feature) {
  switch (feature) {
    case TFeatureSwitch::Zoom: return "zooming";
    case TFeatureSwitch::HeatMap: return "heatmap";
    case TFeatureSwitch::GroupHighlight: return "grouphighlight";
    case TFeatureSwitch::LandFadeOut: return "landfadeouteffect";
    case TFeatureSwitch::CustomRegionFadeOut: return "customregionfadeouteffect";
    case TFeatureSwitch::ClickToZoom: return "clicktozoom";
    case TFeatureSwitch::CategoryLegend: return "categorylegend";
  }
  return "";
}

bool FeatureSwitchOn(pugi::xml_node module, TFeatureSwitch feature) {
  const pugi::xml_node config = FindConfig(module, FeatureSwitchId(feature));
  if (!config) return feature == TFeatureSwitch::Zoom;
  return IsOn(XmlAttr(config, "value"));
}

std::optional<bool> FeatureSwitchInFile(const QString& path, TFeatureSwitch feature) {
  TXmlDocument doc;
  if (!doc.Load(path)) return std::nullopt;
  const pugi::xml_node module = FindModuleElement(doc);
  if (!module) return std::nullopt;
  return FeatureSwitchOn(module, feature);
}

TDocStatus SetFeatureSwitch(TMainState& state, TFeatureSwitch feature, bool on) {
  switch (feature) {
    case TFeatureSwitch::GroupHighlight:
    case TFeatureSwitch::LandFadeOut:
    case TFeatureSwitch::CustomRegionFadeOut:
    case TFeatureSwitch::ClickToZoom:
      break;
    // Returns before EditModule runs, so no file is read and XmlLoaded keeps its value.
    default:
      return TDocStatus::Unchanged;
  }
  // The callback may capture by reference because EditModule runs it before returning.
  return EditModule(state, [&](pugi::xml_node module) {
    WriteSwitchConfig(module, FeatureSwitchId(feature), on);
  });
}

TDocStatus WriteMapFXFile(TMainState& state, const TMapFX& fx) {
  return EditModule(state, [&](pugi::xml_node module) { WriteMapFXConfig(module, fx); });
}

TDocStatus WriteHeatMapSwitch(TMainState& state, const THeatMapSetting& heatMap) {
  return EditModule(state, [&](pugi::xml_node module) { SetHeatMapOnConfig(module, heatMap); });
}
