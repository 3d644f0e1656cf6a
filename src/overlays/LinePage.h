#pragma once
// The page "tsLines" of the overlay editor. Lines: a segment between two
// map positions, dragged in the edit panel; no coordinates are passed back
// to the panel, a changed line is drawn anew.

#include "overlays/LineKindPage.h"

class TLinePage : public TLineKindPage {
  Q_OBJECT
 public:
  explicit TLinePage(TfrmAdvancedFunction& editor);

  void cpbLineColorClick() { ColorClick(); }
  void cbLineThickDrawItem(QPainter& p, const QRect& r, int row) const { ThickDrawItem(p, r, row); }
  void cbLineArrowStartDrawItem(QPainter& p, const QRect& r, int row) const { ArrowStartDrawItem(p, r, row); }
  void cbLineArrowEndDrawItem(QPainter& p, const QRect& r, int row) const { ArrowEndDrawItem(p, r, row); }
  void cbLineStyleDrawItem(QPainter& p, const QRect& r, int row) const { StyleDrawItem(p, r, row); }
  void edLineUrlOthersEnter() { UrlOthersEnter(); }
};
