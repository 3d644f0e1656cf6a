#include "core/page/PageCapture.h"

#include <QPainter>

QSize ExportImageSize(const QSize& page, int viewWidth, const QString& publishWidth) {
  QSize size = page;
  if (publishWidth.contains(QLatin1Char('%'))) return size;
  bool number = false;
  // QString::toDouble reads "." whatever the user's locale.
  const double value = publishWidth.trimmed().toDouble(&number);
  if (!number || !(value >= 1) || value >= double(viewWidth)) return size;
  size.setWidth(int(value));
  return size;
}

QImage CaptureWholePage(IPageCapture& capture, const QSize& view, const QSize& size) {
  if (view.isEmpty() || size.isEmpty()) return QImage();
  QImage result(size, QImage::Format_RGB32);
  if (result.isNull()) return result;
  result.fill(Qt::white);
  QPainter painter(&result);
  for (int y = 0; y < size.height(); y += view.height()) {
    for (int x = 0; x < size.width(); x += view.width()) {
      // Near the page's end the browser scrolls less far than asked; the
      // view then shows its last part from where it stopped.
      const QPoint at = capture.ScrollTo(QPoint(x, y));
      const QImage tile = capture.GrabView();
      painter.drawImage(at, tile, QRect(QPoint(0, 0), view));
    }
  }
  painter.end();
  capture.ScrollTo(QPoint(0, 0));
  return result;
}
