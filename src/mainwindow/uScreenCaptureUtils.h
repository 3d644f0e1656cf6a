#pragma once
// The preview page as the map image export grabs it: the page's size read
// with JavaScript, the page scrolled with window.scrollTo, and the view
// grabbed once the scrolled page has been drawn.

#include "core/page/PageCapture.h"

class QVariant;
class TWebPreview;

class TWebPageCapture : public IPageCapture {
 public:
  explicit TWebPageCapture(TWebPreview* browser);

  // False while no page has finished loading, or for an empty page.
  bool PageSize(QSize& page, QSize& view) override;
  QPoint ScrollTo(const QPoint& pos) override;
  // The visible part without scroll bars, once two grabs in a row agree.
  QImage GrabView() override;

  // How long one script may take before the capture gives up on it.
  static constexpr int ScriptTimeoutMs = 5000;

 private:
  // Runs `script` in the page and waits for its result; invalid when the page
  // did not answer in time. The user's input waits meanwhile.
  QVariant RunScript(const QString& script);
  // Waits until the page has drawn two frames since it was scrolled.
  void WaitForFrames();
  QImage GrabOnce() const;

  TWebPreview* browser_;
  QSize view_;
};
