#pragma once
// "Bulk Input/Import Label using Latitude and Longitude": text labels placed
// by latitude and longitude, with the meaning of the two switch columns and
// the colour aid (a click into its edit opens the colour dialog too).

#include "import/LongLatImportDialog.h"

class TColorCodeAid;

class TfrmImportTxtLabelLongLat : public TLongLatImportDialog {
  Q_OBJECT
 public:
  explicit TfrmImportTxtLabelLongLat(QWidget* parent = nullptr);

  TColorCodeAid* ColorAid = nullptr;

 protected:
  QWidget* BuildStylePanel(QWidget* parent) override;
};
