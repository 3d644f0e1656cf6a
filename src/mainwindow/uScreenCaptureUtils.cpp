#include "mainwindow/uScreenCaptureUtils.h"

#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QPixmap>
#include <QPointer>
#include <QQuickWidget>
#include <QQuickWindow>
#include <QTimer>
#include <QVariant>
#include <QWebEnginePage>

#include <atomic>
#include <functional>
#include <memory>

#include "platform/ui/WebPreview.h"

namespace {

constexpr auto kWaitFlags = QEventLoop::ExcludeUserInputEvents;

void Pause(int ms) {
  QEventLoop loop;
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec(kWaitFlags);
}

// The scrolling element's whole size and visible size; pages in which the body
// scrolls have it as their scrolling element.
const char kSizeScript[] =
    "(function(){var e=document.scrollingElement||document.documentElement;"
    "if(!e||!document.body)return [];"
    "return [e.scrollWidth,e.scrollHeight,e.clientWidth,e.clientHeight];})()";

// Calls `shown` whenever the watched widget is shown.
class TShowWatcher : public QObject {
 public:
  explicit TShowWatcher(std::function<void()> shown) : shown_(std::move(shown)) {}
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show) shown_();
    return QObject::eventFilter(watched, event);
  }

 private:
  std::function<void()> shown_;
};

}  // namespace

struct TWebPageCapture::TFrames {
  std::atomic<quint64> rendered{0};  // frames the view has rendered
  quint64 atStart = 0;               // `rendered` when the page began to load or the view was shown
  void Start() { atStart = rendered; }
};

TWebPageCapture::TWebPageCapture(TWebPreview* browser)
    : browser_(browser), frames_(std::make_shared<TFrames>()) {
  if (!browser_) return;
  std::weak_ptr<TFrames> frames = frames_;
  watcher_ = std::make_unique<TShowWatcher>([frames] {
    if (auto f = frames.lock()) f->Start();
  });
  browser_->installEventFilter(watcher_.get());
  QObject::connect(browser_, &QWebEngineView::loadStarted, watcher_.get(), [this] {
    Watch();
    frames_->Start();
  });
  Watch();
}

// The watcher goes with the capture, and with it its event filter and
// connections, whether or not the view is still there.
TWebPageCapture::~TWebPageCapture() = default;

void TWebPageCapture::Watch() {
  auto* surface = browser_ ? qobject_cast<QQuickWidget*>(browser_->focusProxy()) : nullptr;
  if (!surface || surface == surface_ || !surface->quickWindow()) return;
  surface_ = surface;
  // What a new surface showed before it was watched is not known.
  frames_->Start();
  std::weak_ptr<TFrames> frames = frames_;
  QObject::connect(
      surface->quickWindow(), &QQuickWindow::afterRendering, watcher_.get(),
      [frames] {
        if (auto f = frames.lock()) ++f->rendered;
      },
      Qt::DirectConnection);
}

bool TWebPageCapture::WaitForViewFrame(quint64 frames) {
  QElapsedTimer waited;
  waited.start();
  while (frames_->rendered <= frames && waited.elapsed() < ScriptTimeoutMs) Pause(4);
  return frames_->rendered > frames;
}

QVariant TWebPageCapture::RunScript(const QString& script) {
  QVariant result;
  bool answered = false;
  QEventLoop loop;
  QTimer timeout;
  timeout.setSingleShot(true);
  QObject::connect(&timeout, &QTimer::timeout, &loop, &QEventLoop::quit);
  // The page may outlive this call when it times out; the answer then has
  // nowhere to go.
  auto alive = std::make_shared<bool>(true);
  browser_->page()->runJavaScript(script, [&, alive](const QVariant& value) {
    if (!*alive) return;
    result = value;
    answered = true;
    loop.quit();
  });
  if (!answered) {
    timeout.start(ScriptTimeoutMs);
    loop.exec(kWaitFlags);
  }
  *alive = false;
  return answered ? result : QVariant();
}

bool TWebPageCapture::PageSize(QSize& page, QSize& view) {
  if (!browser_ || !browser_->IsLoaded()) return false;
  const QUrl url = browser_->page()->url();
  if (url.isEmpty() || url.toString() == QLatin1String("about:blank")) return false;
  const QVariantList size = RunScript(QLatin1String(kSizeScript)).toList();
  if (size.size() != 4) return false;
  page = QSize(size[0].toInt(), size[1].toInt());
  view = QSize(size[2].toInt(), size[3].toInt());
  view_ = view;
  return !page.isEmpty() && !view.isEmpty();
}

QPoint TWebPageCapture::ScrollTo(const QPoint& pos) {
  Watch();
  const quint64 before = frames_->rendered;
  // The position before and after.
  const QVariantList at =
      RunScript(QStringLiteral("(function(){var b=[Math.round(window.scrollX),Math.round(window.scrollY)];"
                               "window.scrollTo(%1,%2);"
                               "return b.concat([Math.round(window.scrollX),Math.round(window.scrollY)]);})()")
                    .arg(pos.x())
                    .arg(pos.y()))
          .toList();
  WaitForFrames();
  if (at.size() != 4) return pos;
  // A page that moved shows its new part only once the view has rendered a
  // frame since the scroll; until then the view holds the old part.
  if (at[0].toInt() != at[2].toInt() || at[1].toInt() != at[3].toInt()) WaitForViewFrame(before);
  return QPoint(at[2].toInt(), at[3].toInt());
}

void TWebPageCapture::WaitForFrames() {
  RunScript(QStringLiteral("window.__olvantaFrames=0;requestAnimationFrame(function(){"
                           "requestAnimationFrame(function(){window.__olvantaFrames=2;});});"));
  QElapsedTimer waited;
  waited.start();
  while (RunScript(QStringLiteral("window.__olvantaFrames")).toInt() != 2 && waited.elapsed() < ScriptTimeoutMs)
    Pause(4);
}

QImage TWebPageCapture::GrabOnce() const {
  const QPixmap shot = browser_->grab();
  const qreal ratio = shot.devicePixelRatio();
  QImage image = shot.toImage().copy(QRect(QPoint(0, 0), view_ * ratio));
  if (ratio != 1) image = image.scaled(view_, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  return image.convertToFormat(QImage::Format_RGB32);
}

QImage TWebPageCapture::GrabView() {
  // A page just loaded, or a view just shown, may have no frame of the page
  // in the view yet.
  Watch();
  WaitForViewFrame(frames_->atStart);
  // The drawn frame reaches the view a moment after the page drew it.
  QImage last = GrabOnce();
  for (int attempt = 0; attempt < 20; ++attempt) {
    Pause(25);
    QImage next = GrabOnce();
    if (next == last) return next;
    last = std::move(next);
  }
  return last;
}
