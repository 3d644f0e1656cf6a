#include "platform/ui/WebPreview.h"

TWebPreview::TWebPreview(QWidget* parent) : QWebEngineView(parent) {
  connect(this, &QWebEngineView::loadStarted, this, [this] { loaded_ = false; });
  // Only pages asked for through Navigate count as loaded.
  connect(this, &QWebEngineView::loadFinished, this, [this](bool ok) { loaded_ = ok && !url_.isEmpty(); });
}

void TWebPreview::StartBlank() {
  if (url_.isEmpty()) load(QUrl(QStringLiteral("about:blank")));
}

void TWebPreview::Navigate(const QUrl& url) {
  url_ = url;
  loaded_ = false;
  load(url);
}

void TWebPreview::Refresh() { reload(); }

QUrl TWebPreview::Url() const { return url_; }

bool TWebPreview::IsLoaded() const { return loaded_; }
