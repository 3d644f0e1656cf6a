#pragma once
// The "Mouse Over Event" page of a placemark or custom region: the choice of
// standard tooltip, style tooltip 1 or 2, horizontal or vertical info box
// (radio buttons with pictures that check them), the "Tooltip" group and the
// "Infobox" group. One description serves every kind: its panel moves into
// the group that is shown, so the text stays when the kind changes.
//
//   checked            Tooltip group shows                      Infobox group
//   standard tooltip   Description                              hidden
//   style tooltip 1    + Background, Opacity, Tooltip width,     hidden
//                        Round Corner
//   style tooltip 2    + Border                                 hidden
//   an info box        (hidden)                                 shown
//
// The page moves values only: Form() and SetForm() against TMouseOverForm.

#include <QWidget>

#include "core/overlays/MouseEventForms.h"
#include "overlays/MouseEventNames.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QRadioButton;
class QSpinBox;
class TColorPickerButton;
class TDescriptionPanel;
class TInfoBoxGroup;
class TInfoBoxPictures;

class TMouseOverEditor : public QWidget {
  Q_OBJECT
 public:
  explicit TMouseOverEditor(const TMouseEventNames& names, QWidget* parent = nullptr);

  TMouseOverForm Form() const;
  void SetForm(const TMouseOverForm& form);
  TMouseOverKind Kind() const;
  void SetKind(TMouseOverKind kind);
  // Reset...TooltipStyle: the style tooltip fields at their defaults.
  void ResetTooltipStyle();
  // Reset...InfoBoxes (this event's share): the info box at its defaults and
  // the description emptied.
  void ResetInfoBox();
  void SetPictures(TInfoBoxPictures* pictures);

  TDescriptionPanel* DescriptionPanel() const { return panelDescription; }
  QPlainTextEdit* DescriptionEdit() const;

  QRadioButton* rdInfoBoxH = nullptr;
  QRadioButton* rdInfoBoxV = nullptr;
  QRadioButton* rdStyleTooltips1 = nullptr;
  QRadioButton* rdStyleTooltips2 = nullptr;
  QRadioButton* rdStandardTooltips = nullptr;
  QGroupBox* gbToolTipsSetting = nullptr;
  TDescriptionPanel* panelDescription = nullptr;
  QLabel* lbBgColor = nullptr;
  TColorPickerButton* cpbBgColor = nullptr;
  QLabel* lbOpacity = nullptr;
  QSpinBox* edBoxOpacity = nullptr;
  QLabel* lbOpacityNote = nullptr;
  QLabel* lbWidth = nullptr;
  QSpinBox* edBoxWidth = nullptr;
  QLabel* lbPixels = nullptr;
  QLabel* lbBorderColor = nullptr;
  TColorPickerButton* cpbBorderColor = nullptr;
  QCheckBox* cbBoxRoundCorner = nullptr;
  TInfoBoxGroup* gbInfoBox = nullptr;

 private:
  // The radio handlers: groups, fields and the description follow the kind.
  void KindChanged();
  QWidget* descriptionHost_ = nullptr;
};
