#pragma once
// What the section writers need of the main window: the current values of
// its controls, as records. The window implements it; tests use a fake.

#include "core/document/THtmlData.h"
#include "core/document/TLandData.h"
#include "core/document/TMapOptions.h"
#include "core/document/TStandardTooltip.h"
#include "core/document/TZoomSetting.h"

class ISectionView {
 public:
  virtual ~ISectionView() = default;

  // The region whose values the region panel shows: its id and the panel's
  // name, link, colours (RRGGBB), target, data value and group. False when no
  // region is shown. The id must be the one the values belong to, so that a
  // commit made while another region is being selected writes the old one.
  virtual bool CurrentLand(TLandData& land) const = 0;
  // The map options panel (title, font, alignment, background, border colour,
  // region tooltips), and the zoom control and tooltip style records.
  virtual TMapOptions CurrentMapOptions() const = 0;
  virtual TZoomSetting CurrentZoom() const = 0;
  virtual TStandardTooltip CurrentTooltip() const = 0;
  // The page data tab.
  virtual THtmlData CurrentHtmlData() const = 0;
  // Fills the page data tab with `data` without marking an edit (the change
  // handlers detached while the controls are set).
  virtual void ShowHtmlData(const THtmlData& data) = 0;
  // The "Auto-Refresh" item of the View menu is ticked.
  virtual bool AutoRefreshOn() const = 0;
};
