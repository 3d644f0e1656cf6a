#pragma once
// A button that shows a colour swatch beside its caption and holds the chosen
// colour. Choosing is left to the owner's click handler (colour dialog).

#include <QColor>
#include <QToolButton>

class TColorPickerButton : public QToolButton {
  Q_OBJECT
 public:
  explicit TColorPickerButton(QWidget* parent = nullptr);

  QColor SelectedColor() const { return color_; }
  // Emits Change when the colour differs from the one held.
  void SetSelectedColor(const QColor& color);

 Q_SIGNALS:
  void Change();

 private:
  void UpdateSwatch();
  QColor color_ = Qt::black;
};
