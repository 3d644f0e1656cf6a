#pragma once
// Pictures of windows for docs/: with OLVANTA_SCREENSHOT_DIR set to a folder,
// SaveShot writes the picture there; tests check a few pixels of it first.

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QWidget>

namespace screenshot {

// The colour (RRGGBB) of the window's picture at a point of one of its controls.
inline QRgb PixelAt(const QImage& image, const QWidget* window, const QWidget* control, QPoint inControl) {
  const QPoint at = control->mapTo(window, inControl) * window->devicePixelRatio();
  return image.pixelColor(at).rgb() & 0xFFFFFF;
}

// The window as it is drawn once pending events are handled.
inline QImage Shot(QWidget& window) {
  QApplication::processEvents();
  return window.grab().toImage();
}

inline void SaveShot(const QImage& image, const char* name) {
  const QString folder = qEnvironmentVariable("OLVANTA_SCREENSHOT_DIR");
  if (!folder.isEmpty()) {
    EXPECT_TRUE(image.save(folder + QLatin1Char('/') + QLatin1String(name)));
  }
}

}  // namespace screenshot
