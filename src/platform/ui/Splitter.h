#pragma once
// A splitter whose owner may refuse a new size while the user drags a handle:
// OnCanResize gets the size the widget after the handle would take and leaves
// `accept` true to let the move happen.

#include <QSplitter>
#include <QSplitterHandle>

#include <functional>

class TSplitter : public QSplitter {
  Q_OBJECT
 public:
  using QSplitter::QSplitter;
  std::function<void(int newSize, bool& accept)> OnCanResize;

 protected:
  QSplitterHandle* createHandle() override;
};

class TSplitterHandle : public QSplitterHandle {
  Q_OBJECT
 public:
  TSplitterHandle(Qt::Orientation orientation, TSplitter* parent);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  // The splitter position of the handle for a mouse position, and the size
  // the widget after the handle would then have.
  int PositionFor(const QMouseEvent* event) const;
  int NextSizeFor(int position) const;

  TSplitter* owner_;
  int grip_ = 0;  // where in the handle the mouse went down
  bool pressed_ = false;
};
