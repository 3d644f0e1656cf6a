/*
 * Stores, switches off and reads back the map's startup zoom in the project document. Both writing
 * commands go through WriteZoom, which makes its change inside OverlayEditFile; reading loads a
 * document of its own and changes nothing in it.
 */
#include "core/overlays/StartupZoomFile.h"

#include "core/document/ModuleConfig.h"
#include "core/document/TStartupZoom.h"

namespace {

TOverlayFileResult WriteZoom(const QString& path, const TCurrentZoom& view, bool on) {
  return OverlayEditFile(path, [&](TXmlDocument& doc) {
    const pugi::xml_node module = FindModuleElement(doc);
    // Without a module element there is no place for the setting, so this leaves before anything
    // is changed.
    if (!module) return TOverlayFileResult::NoRoot;
    // Switching off keeps a stored position; only `value` changes.
    if (!on && SetExistingConfigAttr(module, "startupzoom", "value", OnOff(false))) return TOverlayFileResult::Saved;
    // Reached when switching on, or when switching off finds no setting to change; the second case
    // writes a full setting with the view's position and the value off.
    TStartupZoom zoom;
    zoom.On = on;
    zoom.X = view.ccx;
    zoom.Y = view.ccy;
    zoom.ZoomLevel = view.ccz;
    zoom.Preview = false;
    WriteStartupZoomConfig(module, zoom);
    return TOverlayFileResult::Saved;
  });
}

}  // namespace

TOverlayFileResult SetStartupZoomInFile(const QString& path, const TCurrentZoom& view) {
  return WriteZoom(path, view, true);
}

TOverlayFileResult SeeAllStartupZoomInFile(const QString& path, const TCurrentZoom& view) {
  return WriteZoom(path, view, false);
}

TOverlayFileResult ReadStartupZoomView(const QString& path, TCurrentZoom& view) {
  TXmlDocument doc;
  if (!doc.Load(path)) return TOverlayFileResult::LoadFailed;
  const pugi::xml_node config = FindConfig(FindModuleElement(doc), "startupzoom");
  // Cleared only after the load has succeeded, so a failed load leaves the caller's view alone.
  view = TCurrentZoom();
  if (config && XmlAttr(config, "value") != QLatin1String("off"))
    view = {XmlAttr(config, "x"), XmlAttr(config, "y"), XmlAttr(config, "zoomlevel"), QString(), QString()};
  return TOverlayFileResult::Ok;
}
