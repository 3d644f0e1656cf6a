#pragma once
// The browser that shows the preview page, as the main window uses it. The
// editor shows a web engine view (TWebPreview); tests put a recording fake in
// its place.

#include <QString>
#include <QUrl>

class IPreviewBrowser {
 public:
  virtual ~IPreviewBrowser() = default;
  // A fresh load of `url`.
  virtual void Navigate(const QUrl& url) = 0;
  // Reloads the page it shows.
  virtual void Refresh() = 0;
  // The address last navigated to (empty before the first).
  virtual QUrl Url() const = 0;
  // The last load finished and the page is shown.
  virtual bool IsLoaded() const = 0;
};

// When `refreshPending` is set: navigates to the file URL of `pagePath` (or
// "about:blank" when that file does not exist) and clears the flag. True when
// it navigated.
bool NavigatePreviewIfPending(bool& refreshPending, IPreviewBrowser& browser,
                              const QString& pagePath);
// A fresh load of the page at `pagePath`, or "about:blank" when it is missing.
void NavigateToPreviewPage(IPreviewBrowser& browser, const QString& pagePath);
