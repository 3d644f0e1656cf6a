#pragma once
// The startup zoom commands of the overlay editor over the work project
// document: store the view the edit panel reports as the map's start view,
// switch it off, and read it back for the panel.

#include <QString>

#include "core/document/OverlayStore.h"
#include "core/overlays/EditPanel.h"

// "Set as default": the setting on, at the view's centre and zoom, preview
// off; created under the first module when missing. Saved, or LoadFailed /
// NoRoot (no module to hold it) / SaveFailed with the file unchanged.
TOverlayFileResult SetStartupZoomInFile(const QString& path, const TCurrentZoom& view);
// "See All": the setting off; an existing one keeps its position and zoom, a
// new one takes the view's. Results as above.
TOverlayFileResult SeeAllStartupZoomInFile(const QString& path, const TCurrentZoom& view);
// "Restore to default": the stored centre and zoom (no corner) when the
// setting exists and its value is not "off"; an empty view otherwise. Ok, or
// LoadFailed with `view` unchanged.
TOverlayFileResult ReadStartupZoomView(const QString& path, TCurrentZoom& view);
