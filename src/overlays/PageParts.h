#pragma once
// Parts that the overlay kinds' pages build alike: the page heading, the
// category list, check boxes whose caption beside them is clickable, colour
// panels, notes, the small captions before fields and the link controls.

#include <QColor>
#include <QFrame>
#include <QLabel>

#include "core/overlays/OverlayLink.h"

class QCheckBox;
class TClickablePicture;
class QComboBox;
class QLineEdit;
class QRadioButton;
class QWidget;

// A panel that shows a colour of its own (not its parent's background) and
// reports a click on it.
class TColorPanel : public QFrame {
  Q_OBJECT
 public:
  explicit TColorPanel(QWidget* parent = nullptr);
  QColor Color() const { return color_; }
  void SetColor(const QColor& color);
  // The colour dialog preset with the panel's colour; true when it was
  // confirmed (the panel then shows the chosen colour).
  bool ChooseColor();
 Q_SIGNALS:
  void Clicked();

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  QColor color_ = Qt::black;
};

// The bold heading at the top of a page ("Edit Label").
QLabel* PageHeading(QWidget* parent, const char* name, const QString& text);
// "Category ID": the entries "0" to "20" ("0": unassigned).
QComboBox* NewCategoryCombo(QWidget* parent, const char* name);
// The grey note after a field ("(0 - Unassigned)", "( 0 - 100 )").
QLabel* Note(QWidget* parent, const char* name, const QString& text);
// A caption before a field.
QLabel* Caption(QWidget* parent, const char* name, const QString& text);
// A check box without text and its caption `captionName` beside it: a click
// on the caption toggles the box as a click on the box does (it emits the
// box's clicked()).
QCheckBox* NewCaptionedCheck(QWidget* parent, const char* name, const char* captionName, const QString& caption,
                             TClickablePicture** captionLabel = nullptr);
// The box and its caption side by side.
QWidget* CheckRow(QCheckBox* check);

// The controls of a link: the address, the target buttons "Same Window",
// "Popup Window" and "Others", and the other target's name. A page names its
// own controls and moves its link through these.
struct TLinkControls {
  QLineEdit* Url = nullptr;
  QRadioButton* Same = nullptr;
  QRadioButton* Popup = nullptr;
  QRadioButton* Others = nullptr;
  QLineEdit* OthersText = nullptr;

  TOverlayLinkForm Form() const;
  void SetForm(const TOverlayLinkForm& form) const;
};
