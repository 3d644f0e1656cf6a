#pragma once
// Debian's firefox-esr, headless, for the pages the editor writes: a picture
// of a page once its maps are drawn, taken in a fresh profile.

#include <QString>

namespace headless {

// False when firefox-esr is not installed (the test then skips; the deps
// script installs it).
bool FirefoxAvailable();
// Loads `url` in a page of 900 x 520 and saves its picture as PNG at `png`
// once every map box of the page is drawn or has failed (at most 30 s);
// false when no picture was written.
bool FirefoxScreenshot(const QString& url, const QString& png);

}  // namespace headless
