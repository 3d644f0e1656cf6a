#pragma once
// A preview browser that records what it was asked to do. Every navigation
// counts as loaded at once.

#include <QList>
#include <QUrl>

#include "platform/ui/PreviewBrowser.h"

class FakePreviewBrowser : public IPreviewBrowser {
 public:
  void Navigate(const QUrl& url) override;
  void Refresh() override;
  QUrl Url() const override;
  bool IsLoaded() const override;

  QList<QUrl> navigations;
  int refreshes = 0;
};
