#pragma once
// "Bulk Input/Import Line using Latitude and Longitude": lines given by the
// latitude and longitude of their two ends, with the reference pictures of
// the line styles, thicknesses and symbols and the colour aid.

#include "import/LongLatImportDialog.h"

class TColorCodeAid;

class TfrmImportLineLongLat : public TLongLatImportDialog {
  Q_OBJECT
 public:
  explicit TfrmImportLineLongLat(QWidget* parent = nullptr);

  TColorCodeAid* ColorAid = nullptr;

 protected:
  QWidget* BuildStylePanel(QWidget* parent) override;
};
