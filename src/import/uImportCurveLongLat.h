#pragma once
// "Bulk Input/Import Curve Line using Latitude and Longitude": curves given by
// the latitude and longitude of their ends and of their curvature point, with
// the reference pictures of thicknesses and symbols and the colour aid.

#include "import/LongLatImportDialog.h"

class TColorCodeAid;

class TfrmImportCurveLongLat : public TLongLatImportDialog {
  Q_OBJECT
 public:
  explicit TfrmImportCurveLongLat(QWidget* parent = nullptr);

  TColorCodeAid* ColorAid = nullptr;

 protected:
  QWidget* BuildStylePanel(QWidget* parent) override;
};
