/*
 * Shows a picture through a movable window. ScrollTo settles the offset that GrabView then copies
 * from, so scroll first and grab afterwards.
 */
#include "support/FakePageCapture.h"

#include <QPainter>

FakePageCapture::FakePageCapture(QImage page, QSize view) : page_(std::move(page)), view_(view) {}

bool FakePageCapture::PageSize(QSize& page, QSize& view) {
  if (page_.isNull()) return false;
  page = page_.size();
  view = view_;
  return true;
}

QPoint FakePageCapture::ScrollTo(const QPoint& pos) {
  // A page 300 high in a view 100 high, scrolled to 250, stops at 200. The inner qMax keeps a page
  // smaller than the view at 0.
  scroll_ = QPoint(qBound(0, pos.x(), qMax(0, page_.width() - view_.width())),
                   qBound(0, pos.y(), qMax(0, page_.height() - view_.height())));
  // Records the position asked for, not the limited one.
  scrolls << pos;
  return scroll_;
}

QImage FakePageCapture::GrabView() {
  QImage view(view_, QImage::Format_RGB32);
  view.fill(Qt::white);
  QPainter painter(&view);
  painter.drawImage(QPoint(0, 0), page_, QRect(scroll_, view_));
  return view;
}

QImage FakePageCapture::BandPage(QSize view) {
  QImage page(view.width(), view.height() * 3, QImage::Format_RGB32);
  QPainter painter(&page);
  const QColor bands[] = {Qt::red, Qt::green, Qt::blue};
  for (int i = 0; i < 3; ++i) painter.fillRect(0, i * view.height(), view.width(), view.height(), bands[i]);
  return page;
}
