/*
 * Fills a new module element with its starting settings, laying in the line breaks and tabs as
 * separate text. AppendSetting adds an element holding only its id, then runs a writer that looks
 * up that id and sets the content. Both must therefore be given the same id, or the writer would
 * create a second element.
 */
#include "core/document/NewModuleConfig.h"

#include "core/document/ModuleConfig.h"
#include "core/xml/XmlDocument.h"

#include <functional>

namespace {

constexpr const char* kSpace = "\r\n\t\t";

// Appends an empty setting `id` and lets the record writer fill it: the
// writer finds it and sets its attributes in their order.
void AppendSetting(pugi::xml_node module, const char* id, bool spaceAfter,
                   const std::function<void(pugi::xml_node)>& fill) {
  XmlAppendWhitespace(module, kSpace);
  // The writer takes the first element with this id, so an earlier one in the module would be
  // filled instead and this one left bare.
  module.append_child("config").append_attribute("id") = id;
  fill(module);
  // The next setting brings its own leading text, so true leaves an empty line between two
  // settings and false just a line break.
  if (spaceAfter) XmlAppendWhitespace(module, kSpace);
}

}  // namespace

bool CreateModuleConfig(pugi::xml_node module, const TMapOptions& options,
                        const TZoomSetting& zoom, const TStandardTooltip& tooltip,
                        bool isCustomMap) {
  if (!module) return false;
  const auto value = [](const char* id, const QString& text) {
    // Captured by copy, since this function runs after the parameters of the outer one are gone.
    return [id, text](pugi::xml_node m) { WriteValueConfig(m, id, text); };
  };
  const auto onOff = [](const char* id, bool on) {
    return [id, on](pugi::xml_node m) { WriteSwitchConfig(m, id, on); };
  };
  AppendSetting(module, "titlealign", true, value("titlealign", options.TitleAlign));
  AppendSetting(module, "title", true,
                [&](pugi::xml_node m) { WriteTitleConfig(m, options.TitleFont, options.Title); });
  AppendSetting(module, "titlefont", true,
                [&](pugi::xml_node m) { WriteTitleFontConfig(m, options.TitleFont); });
  AppendSetting(module, "bgcolor", true, value("bgcolor", options.BgColor));
  AppendSetting(module, "bgimage", true, value("bgimage", options.BgImage));
  AppendSetting(module, "bgalpha", true, value("bgalpha", options.BgAlpha));
  AppendSetting(module, "tooltips", true, onOff("tooltips", options.Tooltips));
  AppendSetting(module, "bordercolor", true, value("bordercolor", options.BorderColor));
  // A custom map gets this setting and skips "landfadeouteffect" below, so either kind of map ends
  // up with thirteen.
  if (isCustomMap) AppendSetting(module, "nopadding", true, onOff("nopadding", true));
  AppendSetting(module, "zooming", true, [&](pugi::xml_node m) { WriteZoomingConfig(m, zoom); });
  AppendSetting(module, "tooltipconfig", true,
                [&](pugi::xml_node m) { WriteTooltipConfig(m, tooltip); });
  if (!isCustomMap)
    AppendSetting(module, "landfadeouteffect", false, onOff("landfadeouteffect", true));
  AppendSetting(module, "customregionfadeouteffect", false,
                onOff("customregionfadeouteffect", true));
  AppendSetting(module, "clicktozoom", false, onOff("clicktozoom", false));
  // One tab fewer than before the settings, which puts the closing tag at the module's own level.
  XmlAppendWhitespace(module, "\r\n\t");
  return true;
}
