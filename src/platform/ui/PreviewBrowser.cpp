/*
 * Turns a page path into the address PreviewPageUrl gives and loads it, at once or only when a
 * pending flag asks.
 */
#include "platform/ui/PreviewBrowser.h"

#include "core/page/PageWriter.h"

bool NavigatePreviewIfPending(bool& refreshPending, IPreviewBrowser& browser,
                              const QString& pagePath) {
  if (!refreshPending) return false;
  NavigateToPreviewPage(browser, pagePath);
  refreshPending = false;
  return true;
}

void NavigateToPreviewPage(IPreviewBrowser& browser, const QString& pagePath) {
  browser.Navigate(PreviewPageUrl(pagePath));
}
