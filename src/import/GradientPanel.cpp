/*
 * Paints a blend of two colours as vertical bands, asking StepColor for each band at least a pixel
 * wide.
 */
#include "import/GradientPanel.h"

#include <QPainter>

TGradientPanel::TGradientPanel(QWidget* parent) : QWidget(parent) { setMinimumHeight(16); }

void TGradientPanel::SetStartColor(const QColor& color) {
  start_ = color;
  update();
}

void TGradientPanel::SetEndColor(const QColor& color) {
  end_ = color;
  update();
}

QColor TGradientPanel::StepColor(int step) const {
  // Dividing by Steps - 1 makes the last step exactly the end colour: from 255 to 0, step 500
  // gives 255 - 127 = 128 and step 999 gives 0.
  const auto mix = [&](int a, int b) { return a + (b - a) * step / (Steps - 1); };
  return QColor(mix(start_.red(), end_.red()), mix(start_.green(), end_.green()), mix(start_.blue(), end_.blue()));
}

void TGradientPanel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const int w = width();
  for (int step = 0; step < Steps; ++step) {
    const int left = step * w / Steps;
    const int right = (step + 1) * w / Steps;
    // On a panel 300 pixels wide, step 0 runs from 0 to 0 and is skipped; step 3 runs from 0 to 1
    // and fills the first pixel.
    if (right > left) painter.fillRect(left, 0, right - left, height(), StepColor(step));
  }
}
