#pragma once
// A palette of colour buttons in the office style: one button per colour,
// at most one pressed; all may be up.

#include <QColor>
#include <QFrame>
#include <QList>

class QToolButton;

class TOfficeColorPanel : public QFrame {
  Q_OBJECT
 public:
  explicit TOfficeColorPanel(QWidget* parent = nullptr);

  const QList<QToolButton*>& Buttons() const { return buttons_; }
  // The colour of a palette button.
  static QColor ButtonColor(const QToolButton* button);
  // The colour of the pressed button; invalid when all are up.
  QColor SelectedColor() const;
  // Releases every button, then presses the one of `color` (none when absent).
  void ShowColor(const QColor& color);

 Q_SIGNALS:
  // A palette button was clicked.
  void ColorChange(const QColor& color);

 private:
  QList<QToolButton*> buttons_;
};
