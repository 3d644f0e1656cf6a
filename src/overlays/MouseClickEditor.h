#pragma once
// The "Mouse Click Event" page of a placemark or custom region: the action
// "Url Address", horizontal or vertical info box (radio buttons, the info
// boxes with pictures that check them); "Linking to url address" shows for
// the address, the "Infobox" group with its own description for an info box.
// The page moves values only: Form() and SetForm() against TMouseClickForm.

#include <QWidget>

#include "core/overlays/MouseEventForms.h"
#include "overlays/MouseEventNames.h"

class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class TDescriptionPanel;
class TInfoBoxGroup;
class TInfoBoxPictures;
struct TLinkControls;

class TMouseClickEditor : public QWidget {
  Q_OBJECT
 public:
  explicit TMouseClickEditor(const TMouseEventNames& names, QWidget* parent = nullptr);

  TMouseClickForm Form() const;
  void SetForm(const TMouseClickForm& form);
  TMouseClickKind Kind() const;
  void SetKind(TMouseClickKind kind);
  // Reset...InfoBoxes (this event's share): the info box at its defaults,
  // its description emptied.
  void ResetInfoBox();
  void SetPictures(TInfoBoxPictures* pictures);

  TDescriptionPanel* DescriptionPanel() const { return panelDescription; }
  QPlainTextEdit* DescriptionEdit() const;

  QRadioButton* rdUrlAddress = nullptr;
  QRadioButton* rdInfoBoxH = nullptr;
  QRadioButton* rdInfoBoxV = nullptr;
  QGroupBox* gbUrl = nullptr;
  QLineEdit* edUrl = nullptr;
  QRadioButton* rbUrlSame = nullptr;
  QRadioButton* rbUrlPopup = nullptr;
  QRadioButton* rbUrlOthers = nullptr;
  QLineEdit* edUrlOthers = nullptr;
  TInfoBoxGroup* gbInfoBox = nullptr;
  TDescriptionPanel* panelDescription = nullptr;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ActionChanged();
  TLinkControls LinkControls() const;
  bool othersEnterChecks_ = true;
};
