#pragma once
// The embedded browser of the tab "Preview Map": a web engine view behind the
// preview browser interface. It shows pages of the work folder only, through
// the editor's map scheme in its confined profile (MapScheme.h).

#include <QWebEngineView>

#include "platform/ui/PreviewBrowser.h"

class TWebPreview : public QWebEngineView, public IPreviewBrowser {
  Q_OBJECT

 public:
  explicit TWebPreview(QWidget* parent = nullptr);

  // Loads an empty first page, to be called before the window holding the
  // view is first shown. The view then has its drawing surface before the
  // window's native window is made; otherwise Qt makes that window again
  // when the view first shows, and the new one forgets a maximized state.
  // The empty page is no loaded page (IsLoaded stays false, Url empty).
  void StartBlank();

  // A file URL inside the work folder (WorkDir) is shown through the map
  // scheme; "about:blank", and anything else, as an empty page. Url() stays
  // the address asked for.
  void Navigate(const QUrl& url) override;
  void Refresh() override;
  QUrl Url() const override;
  bool IsLoaded() const override;

  // The address the view shows for `url` (see Navigate).
  static QUrl ShownUrl(const QUrl& url);

 private:
  QUrl url_;
  bool loaded_ = false;
};
