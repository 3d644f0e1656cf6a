#include "mainwindow/uScreenCaptureUtils.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QPixmap>
#include <QPointer>
#include <QTimer>
#include <QVariant>

#include <memory>
#include <QWebEnginePage>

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

}  // namespace

TWebPageCapture::TWebPageCapture(TWebPreview* browser) : browser_(browser) {}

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
  const QVariantList at = RunScript(QStringLiteral("window.scrollTo(%1,%2);[Math.round(window.scrollX),"
                                                   "Math.round(window.scrollY)]")
                                        .arg(pos.x())
                                        .arg(pos.y()))
                              .toList();
  WaitForFrames();
  return at.size() == 2 ? QPoint(at[0].toInt(), at[1].toInt()) : pos;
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
