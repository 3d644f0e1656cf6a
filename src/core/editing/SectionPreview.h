#pragma once
// The preview browser as the section writers drive it. The window implements
// it over its browser; tests record the calls.

#include <QUrl>

class ISectionPreview {
 public:
  virtual ~ISectionPreview() = default;
  // A fresh load of `url`, so the page's movie reads project.xml again.
  virtual void NavigatePreview(const QUrl& url) = 0;
  // Reloads the page the browser shows.
  virtual void RefreshPreview() = 0;
};
