/*
 * Handles the dragging of a splitter handle: the press records the grip, each move becomes a
 * handle position, and the owner may refuse it by the size the next widget would get. Only an
 * accepted position reaches moveSplitter.
 */
#include "platform/ui/Splitter.h"

#include <QMouseEvent>

QSplitterHandle* TSplitter::createHandle() { return new TSplitterHandle(orientation(), this); }

TSplitterHandle::TSplitterHandle(Qt::Orientation orientation, TSplitter* parent)
    : QSplitterHandle(orientation, parent), owner_(parent) {}

int TSplitterHandle::PositionFor(const QMouseEvent* event) const {
  const QPoint inSplitter = owner_->mapFromGlobal(event->globalPosition().toPoint());
  // Subtracting the grip keeps the handle from jumping under the mouse: 205 gripped at 3 gives
  // 202.
  return (orientation() == Qt::Horizontal ? inSplitter.x() : inSplitter.y()) - grip_;
}

int TSplitterHandle::NextSizeFor(int position) const {
  // A handle shares its index with the widget after it.
  const int index = owner_->indexOf(const_cast<TSplitterHandle*>(this));
  QWidget* next = owner_->widget(index);
  if (!next) return 0;
  const QRect g = next->geometry();
  // QRect::right() is one short of the edge. With the edge at 400, position 202 and a handle 5
  // wide, 193 remain.
  const int end = orientation() == Qt::Horizontal ? g.right() + 1 : g.bottom() + 1;
  return end - (position + owner_->handleWidth());
}

void TSplitterHandle::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  grip_ = orientation() == Qt::Horizontal ? event->position().toPoint().x() : event->position().toPoint().y();
  pressed_ = true;
}

void TSplitterHandle::mouseMoveEvent(QMouseEvent* event) {
  if (!pressed_ || !(event->buttons() & Qt::LeftButton)) return;
  const int position = PositionFor(event);
  bool accept = true;
  if (owner_->OnCanResize) owner_->OnCanResize(NextSizeFor(position), accept);
  if (accept) moveSplitter(position);
}

void TSplitterHandle::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) pressed_ = false;
}
