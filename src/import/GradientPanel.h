#pragma once
// A horizontal gradient from a start colour on the left to an end colour on
// the right, drawn in a fixed number of steps: the preview of a continuous
// heat map.

#include <QColor>
#include <QWidget>

class TGradientPanel : public QWidget {
  Q_OBJECT
 public:
  explicit TGradientPanel(QWidget* parent = nullptr);

  static constexpr int Steps = 1000;

  QColor StartColor() const { return start_; }
  QColor EndColor() const { return end_; }
  void SetStartColor(const QColor& color);
  void SetEndColor(const QColor& color);
  // The colour of step `step` (0 to Steps - 1).
  QColor StepColor(int step) const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QColor start_ = Qt::white;
  QColor end_ = Qt::black;
};
