#pragma once
// "Get Color Code": a colour picker (white at start) and a read-only edit
// showing its colour as "#RRGGBB", to be copied into a colour column. A
// click on the picker opens the colour dialog preset with its colour; a
// colour picked from its palette shows at once.

#include <QGroupBox>

class QLineEdit;
class TColorPickerButton;

class TColorCodeAid : public QGroupBox {
  Q_OBJECT
 public:
  explicit TColorCodeAid(QWidget* parent = nullptr);

  TColorPickerButton* cpbColor = nullptr;
  QLineEdit* edColorCode = nullptr;

  // "#" and the picker's colour as RRGGBB.
  static QString ColorCodeText(const QColor& color);

  void cpbColorClick();
  void cpbColorChange();
  // A click into the edit opens the dialog too (the label import only).
  void SetEditOpensDialog(bool opens) { editOpensDialog_ = opens; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool editOpensDialog_ = false;
};
