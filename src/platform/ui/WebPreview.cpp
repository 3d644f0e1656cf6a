#include "platform/ui/WebPreview.h"

TWebPreview::TWebPreview(QWidget* parent) : QWebEngineView(parent) {
  connect(this, &QWebEngineView::loadStarted, this, [this] { loaded_ = false; });
  connect(this, &QWebEngineView::loadFinished, this, [this](bool ok) { loaded_ = ok; });
}

void TWebPreview::Navigate(const QUrl& url) {
  url_ = url;
  loaded_ = false;
  load(url);
}

void TWebPreview::Refresh() { reload(); }

QUrl TWebPreview::Url() const { return url_; }

bool TWebPreview::IsLoaded() const { return loaded_; }
