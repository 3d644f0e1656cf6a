#pragma once
// The preview page as the map image export grabs it: the page's size read
// with JavaScript, the page scrolled with window.scrollTo, and the view
// grabbed once the scrolled page has been drawn.
//
// The page draws in the web engine's own processes; a drawn frame reaches the
// view some time later, on a busy machine much later. So the capture counts
// the frames the view itself renders: a grab waits until the view has
// rendered a frame since the page began to load and since the view was last
// shown, and, after a scroll that moved the page, since the scroll.

#include <QObject>
#include <QPointer>

#include <memory>

#include "core/page/PageCapture.h"

class QQuickWidget;
class QVariant;
class TWebPreview;

class TWebPageCapture : public IPageCapture {
 public:
  explicit TWebPageCapture(TWebPreview* browser);
  ~TWebPageCapture() override;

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
  // Waits until the view has rendered more than `frames` frames; false
  // when none came in time.
  bool WaitForViewFrame(quint64 frames);
  // Follows the view's drawing surface, which the web engine makes anew
  // with each new page process.
  void Watch();
  QImage GrabOnce() const;

  TWebPreview* browser_;
  QSize view_;
  // What the view has rendered, and its count at the last load or show.
  struct TFrames;
  std::shared_ptr<TFrames> frames_;
  QPointer<QQuickWidget> surface_;
  std::unique_ptr<QObject> watcher_;
};
