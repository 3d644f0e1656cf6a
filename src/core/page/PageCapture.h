#pragma once
// The preview page drawn into one picture, even where it is larger than the
// browser's view: the page is scrolled view by view and each view is grabbed
// and put in its place. The browser side sits behind IPageCapture.

#include <QImage>
#include <QPoint>
#include <QSize>
#include <QString>

class IPageCapture {
 public:
  virtual ~IPageCapture() = default;
  // The whole page's scroll size and the size of its visible part, in
  // pixels. False when no page is shown or its size cannot be read.
  virtual bool PageSize(QSize& page, QSize& view) = 0;
  // Scrolls so that the page's point `pos` is at the view's top left, as far
  // as the page goes; returns the position the page took.
  virtual QPoint ScrollTo(const QPoint& pos) = 0;
  // The visible part as it is shown now, `view` pixels.
  virtual QImage GrabView() = 0;
};

// The picture's size: the page's, except that a publish width that is a
// number (read with "." as decimal separator, cut to a whole number) and
// smaller than the view's width gives the width. A width with "%", or one
// that is not a positive number, keeps the page's width.
QSize ExportImageSize(const QSize& page, int viewWidth, const QString& publishWidth);

// The page's top left `size` part, grabbed view by view; the page is left at
// its top left. A null image when the view has no size.
QImage CaptureWholePage(IPageCapture& capture, const QSize& view, const QSize& size);
