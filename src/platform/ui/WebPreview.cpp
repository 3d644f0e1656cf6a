/*
 * Keeps the address asked for apart from the one shown: Navigate stores the first and loads what
 * ShownUrl makes of it, while the load signals keep loaded_ current.
 */
#include "platform/ui/WebPreview.h"

#include "core/base/uGlobal.h"
#include "core/page/MapRequest.h"
#include "platform/ui/MapScheme.h"

TWebPreview::TWebPreview(QWidget* parent) : QWebEngineView(parent) {
  setPage(new TMapPage(this));
  connect(this, &QWebEngineView::loadStarted, this, [this] { loaded_ = false; });
  // Only pages asked for through Navigate count as loaded.
  connect(this, &QWebEngineView::loadFinished, this, [this](bool ok) { loaded_ = ok && !url_.isEmpty(); });
}

void TWebPreview::StartBlank() {
  // Does nothing once Navigate has stored an address, so it cannot replace a requested page.
  if (url_.isEmpty()) load(QUrl(QStringLiteral("about:blank")));
}

QUrl TWebPreview::ShownUrl(const QUrl& url) {
  const QUrl blank(QStringLiteral("about:blank"));
  if (!url.isLocalFile()) return blank;
  const QUrl shown = MapWorkUrl(url.toLocalFile(), WorkDir);
  return shown.isEmpty() ? blank : shown;
}

void TWebPreview::Navigate(const QUrl& url) {
  url_ = url;
  // Cleared at once, so IsLoaded does not report the previous page until loadStarted arrives.
  loaded_ = false;
  load(ShownUrl(url));
}

void TWebPreview::Refresh() { reload(); }

QUrl TWebPreview::Url() const { return url_; }

bool TWebPreview::IsLoaded() const { return loaded_; }
