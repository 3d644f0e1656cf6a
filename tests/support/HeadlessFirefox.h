#pragma once
// Debian's firefox-esr, headless, for the pages the editor writes: a picture
// of a page once its maps are drawn, taken in a fresh profile.

#include <QString>

namespace headless {

// False when firefox-esr is not on PATH (see OLVANTA_REQUIRE_TOOL); the
// picture is taken by node, which must be there too.
bool FirefoxAvailable();
// Loads `url` in a page of 900 x 520 and saves its picture as PNG at `png`
// once every map box of the page is drawn or has failed, its pictures decoded
// and its opening effects ended. False when no picture was written, with the
// reason in `error` (firefox or node missing or ended, the maps not drawn
// within their deadline).
bool FirefoxScreenshot(const QString& url, const QString& png, QString* error = nullptr);

}  // namespace headless
