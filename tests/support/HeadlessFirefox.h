#pragma once
// Debian's firefox-esr, headless, for the pages the editor writes: a picture
// of a page once it has loaded, taken in a fresh profile that makes no
// connection of its own.

#include <QString>

namespace headless {

// False when firefox-esr is not installed (the test then skips; the deps
// script installs it).
bool FirefoxAvailable();
// Loads `url` in a window of 900 x 520 and saves its picture as PNG at
// `png`; false when firefox wrote none.
bool FirefoxScreenshot(const QString& url, const QString& png);

}  // namespace headless
