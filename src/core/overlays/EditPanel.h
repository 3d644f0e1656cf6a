#pragma once
// The overlay editor's edit panel: the map player over the work project
// document, in view mode or in edit mode for one item. What it is given (its
// FlashVars and size) and what it reports (its messages) are decided here,
// apart from any window.
//
// FlashVars, in this order: datasource=project.xml, posmode=true; in edit
// mode editmode=true, editmodetype=<type word> and the coordinate keys of the
// item being edited; then the view keys ccx, ccy, ccz, cax, cay once the
// panel has reported a view (ccx, ccy and ccz all non-empty).
//
// Messages, with map pixels and "." decimals, comma-joined:
//   "point", "txtlabel", "logo"        x,y
//   "line"                             ax,ay,bx,by
//   "curve"                            ax,ay,bx,by,px,py
//   "region_rect"                      x1,y1,x2,y2
//   "region_circle"                    cx,cy,r
//   "region_poly"                      x1,y1,...,xn,yn (3 points or more)
//   "path"                             x1,y1,...,xn,yn (2 points or more)
//   "currentzoom"                      ccx,ccy,ccz,cax,cay
// Positions go into the hidden position fields with two decimals; region and
// path coordinates and the view are kept as the texts received. A message is
// taken whole or not at all: a missing, extra or non-finite number, or an
// unknown command, changes nothing.

#include <QString>

#include <optional>
#include <utility>
#include <vector>

#include "core/page/FlashVars.h"

// "key=value&key=value", each value percent-encoded where it holds "%", "&"
// or "=", so that a value from a document or typed by the user stays one
// value: ordinary values ("project.xml", "12.35,67.80") read as given.
QString JoinFlashVars(const TFlashVarList& vars);

// The last view the panel reported: centre, zoom percent (100 = the whole
// map) and top-left corner, as texts.
struct TCurrentZoom {
  QString ccx;
  QString ccy;
  QString ccz;
  QString cax;
  QString cay;
  // The view keys are passed only when the panel has reported a view.
  bool HasView() const { return !ccx.isEmpty() && !ccy.isEmpty() && !ccz.isEmpty(); }
  bool operator==(const TCurrentZoom&) const = default;
};

// The FlashVars of the edit panel. `extra` holds the coordinate keys of the
// item being edited (ignored in view mode).
TFlashVarList EditPanelFlashVars(bool editMode, const QString& currentType, const TFlashVarList& extra,
                                 const TCurrentZoom& zoom);

// How big the panel is: it fills its scroll box when the publish width or
// height is a percentage or not a size at all; otherwise it has that size in
// pixels and the scroll box scrolls over it.
struct TEditPanelSize {
  bool Fill = true;
  int Width = 0;
  int Height = 0;
  bool operator==(const TEditPanelSize&) const = default;
};
// Sizes above this many pixels are not taken (the panel fills its box).
constexpr int kEditPanelMaxSide = 8192;
TEditPanelSize EditPanelSizeOf(const QString& publishWidth, const QString& publishHeight);

// The hidden position fields that the messages fill, named as on the pages.
enum class TEditPanelField {
  PointX, PointY,
  LineAX, LineAY, LineBX, LineBY,
  CurveAX, CurveAY, CurveBX, CurveBY, CurvePX, CurvePY,
  TxtLabelX, TxtLabelY,
  LogoX, LogoY,
  RegionCoords,
  PathCoords,
};
constexpr int kEditPanelFieldCount = int(TEditPanelField::PathCoords) + 1;
// "edPointX", "edLineAX", ..., "edRegionCoords", "edPathCoords".
const char* EditPanelFieldName(TEditPanelField field);

// What one message changes.
struct TEditPanelUpdate {
  std::vector<std::pair<TEditPanelField, QString>> Fields;
  std::optional<TCurrentZoom> Zoom;
};
// The change a message asks for; none for a message that is ignored.
std::optional<TEditPanelUpdate> ReadEditPanelMessage(const QString& command, const QString& args);

// The longest argument text a map player message may have (a path or polygon
// of tens of thousands of points).
constexpr qsizetype kLoaderMessageMaxLength = 1 << 20;
// True when `command` is one of the map player's messages above with the
// arguments it takes: numbers with "." decimals and an optional sign (as the
// player writes them, or as it hands back a coordinate text it was given:
// an exponent and the comma list's blanks and quotes read as the editor
// reads them), as many as the message takes; "legend" (x,y) too; all five
// of "currentzoom" are numbers, as the player always sends them. The map
// control passes on no other message.
bool IsLoaderMessage(const QString& command, const QString& args);
