#pragma once
// The page "tsPaths" of the overlay editor. Paths: a course of points
// clicked in the edit panel, kept as the text the panel sent (coords) and
// handed back to it (pathCoord with the item's id).

#include "overlays/LineKindPage.h"

class TPathPage : public TLineKindPage {
  Q_OBJECT
 public:
  explicit TPathPage(TfrmAdvancedFunction& editor);

  void cpbPathColorClick() { ColorClick(); }
  void cbPathThickDrawItem(QPainter& p, const QRect& r, int row) const { ThickDrawItem(p, r, row); }
  void cbPathArrowStartDrawItem(QPainter& p, const QRect& r, int row) const { ArrowStartDrawItem(p, r, row); }
  void cbPathArrowEndDrawItem(QPainter& p, const QRect& r, int row) const { ArrowEndDrawItem(p, r, row); }
  void cbPathStyleDrawItem(QPainter& p, const QRect& r, int row) const { StyleDrawItem(p, r, row); }
  void edPathUrlOthersEnter() { UrlOthersEnter(); }
};
