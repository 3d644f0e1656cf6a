#pragma once
// A label that reads as a link (blue, underlined, hand cursor) and reports a
// click of the left button released over it.

#include <QLabel>

class TLinkLabel : public QLabel {
  Q_OBJECT

 public:
  explicit TLinkLabel(const QString& text = QString(), QWidget* parent = nullptr);

 Q_SIGNALS:
  void Clicked();

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
};
