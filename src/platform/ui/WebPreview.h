#pragma once
// The embedded browser of the tab "Preview Map": a web engine view behind the
// preview browser interface.

#include <QWebEngineView>

#include "platform/ui/PreviewBrowser.h"

class TWebPreview : public QWebEngineView, public IPreviewBrowser {
  Q_OBJECT

 public:
  explicit TWebPreview(QWidget* parent = nullptr);

  void Navigate(const QUrl& url) override;
  void Refresh() override;
  QUrl Url() const override;
  bool IsLoaded() const override;

 private:
  QUrl url_;
  bool loaded_ = false;
};
