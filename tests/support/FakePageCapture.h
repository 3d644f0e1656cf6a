#pragma once
// A page held as a picture, shown through a view that scrolls like a
// browser's: never past the page's end. It records where it was scrolled.

#include <QImage>
#include <QList>
#include <QPoint>
#include <QSize>

#include "core/page/PageCapture.h"

class FakePageCapture : public IPageCapture {
 public:
  // A null `page` is a browser that shows no page.
  FakePageCapture(QImage page, QSize view);

  bool PageSize(QSize& page, QSize& view) override;
  QPoint ScrollTo(const QPoint& pos) override;
  QImage GrabView() override;

  QPoint Scroll() const { return scroll_; }
  QList<QPoint> scrolls;

  // Three bands, red, green and blue, of one view height each.
  static QImage BandPage(QSize view);

 private:
  QImage page_;
  QSize view_;
  QPoint scroll_;
};
