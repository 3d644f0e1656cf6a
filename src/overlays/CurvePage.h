#pragma once
// The page "tsCurves" of the overlay editor. Curves: a line from a start to
// an end point bent through a control point; the panel gets the three
// points (curveCoord) and reports six numbers. Entering the other-target
// field does not choose "Others".

#include "overlays/LineKindPage.h"

class TCurvePage : public TLineKindPage {
  Q_OBJECT
 public:
  explicit TCurvePage(TfrmAdvancedFunction& editor);

  void cpbCurveColorClick() { ColorClick(); }
  void cbCurveThickDrawItem(QPainter& p, const QRect& r, int row) const { ThickDrawItem(p, r, row); }
  void cbCurveArrowStartDrawItem(QPainter& p, const QRect& r, int row) const { ArrowStartDrawItem(p, r, row); }
  void cbCurveArrowEndDrawItem(QPainter& p, const QRect& r, int row) const { ArrowEndDrawItem(p, r, row); }

};
