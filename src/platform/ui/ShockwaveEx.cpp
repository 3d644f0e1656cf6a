/*
 * Turns a movie path and its settings into a child widget that plays it, and the child's mouse
 * events into signals. Setters store their values, and those that need a restart queue one start;
 * Start then reads the kind of movie and shows a native painter, a web page or nothing. Mouse
 * events of the control and its children pass through eventFilter to HandleMouse, where the shared
 * rules choose the signals and whether the event goes on. playing_ records what is shown, and
 * painting and WebView depend on it.
 */
#include "platform/ui/ShockwaveEx.h"

#include <QChildEvent>
#include <QFileInfo>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QUrl>
#include <QWebChannel>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineView>

#include "core/base/uGlobal.h"
#include "core/page/MapRequest.h"
#include "core/page/MoviePage.h"
#include "platform/ui/FlashBridge.h"
#include "platform/ui/MapScheme.h"
#include "platform/ui/MoviePainter.h"

namespace {

bool IsNoScale(const QString& scale) { return scale.compare(QLatin1String("noScale"), Qt::CaseInsensitive) == 0; }

QColor BackgroundOf(const QString& rgb) {
  const QColor color(QLatin1Char('#') + rgb);
  // The length is tested too because QColor also reads shorter forms such as #RGB; an empty or
  // malformed text gives white.
  return rgb.size() == 6 && color.isValid() ? color : QColor(Qt::white);
}

}  // namespace

TShockwaveFlashEx::TShockwaveFlashEx(QWidget* parent) : QWidget(parent) {
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
  WatchMouse(this);
}

TShockwaveFlashEx::~TShockwaveFlashEx() = default;

void TShockwaveFlashEx::SetMovie(const QString& movie) {
  movie_ = movie;
  ScheduleStart();
}

// Only stored: a running movie keeps the variables it started with, and the next start reads
// these.
void TShockwaveFlashEx::SetFlashVars(const QString& flashVars) { flashVars_ = flashVars; }

void TShockwaveFlashEx::SetScale(const QString& scale) {
  if (scale_ == scale) return;
  scale_ = scale;
  // With nothing playing there is nothing to restart; a start already pending reads the new value
  // when it runs.
  if (playing_.Kind != TMovieKind::None) ScheduleStart();
}

void TShockwaveFlashEx::SetBGColor(const QString& color) {
  if (bgColor_ == color) return;
  bgColor_ = color;
  if (playing_.Kind != TMovieKind::None) ScheduleStart();
  update();
}

void TShockwaveFlashEx::SetMenu(bool menu) { settings_.Menu = menu; }

void TShockwaveFlashEx::SetLockMouseClick(bool lock) { settings_.LockMouseClick = lock; }

void TShockwaveFlashEx::SetPopupMenu(QMenu* menu) {
  popupMenu_ = menu;
  // The guarded pointer turns null when the menu is deleted elsewhere, while this flag does not
  // change, so HandleMouse tests the pointer again before opening the menu.
  settings_.HasPopupMenu = menu != nullptr;
}

QWebEngineView* TShockwaveFlashEx::WebView() const { return playing_.Kind == TMovieKind::Loader ? view_ : nullptr; }

void TShockwaveFlashEx::ScheduleStart() {
  // SetMovie, SetScale and SetBGColor called in one turn share a single start. If
  // StartPendingMovie runs first, it clears the flag and the queued call does nothing, unless
  // another start was asked for meanwhile.
  if (startPending_) return;
  startPending_ = true;
  QTimer::singleShot(0, this, &TShockwaveFlashEx::StartPendingMovie);
}

void TShockwaveFlashEx::StartPendingMovie() {
  if (!startPending_) return;
  startPending_ = false;
  Start();
}

void TShockwaveFlashEx::Start() {
  playing_ = ReadMovieFile(movie_);
  if (playing_.Kind == TMovieKind::Loader)
    StartWebMovie();
  else if (playing_.Kind != TMovieKind::None)
    StartPainter();
  else
    ClearMovie();
  update();
}

void TShockwaveFlashEx::ClearMovie() {
  // The painter is made anew for each preview, but the web view is only hidden and emptied, so the
  // next loader movie reuses it with its bridge and connections.
  delete painter_;
  painter_ = nullptr;
  if (view_) {
    view_->hide();
    view_->setHtml(QString());
  }
}

void TShockwaveFlashEx::StartPainter() {
  ClearMovie();
  painter_ = new TMoviePainter(playing_.Kind, flashVars_, IsNoScale(scale_), BackgroundOf(bgColor_), this);
  painter_->setGeometry(rect());
  WatchMouse(painter_);
  painter_->show();
  const bool shown = painter_->IsShown();
  // Queued so that the signal does not arrive inside Start; with the control as context, the call
  // is dropped if the control is destroyed first.
  QTimer::singleShot(0, this, [this, shown] { Q_EMIT MovieReady(shown); });
}

void TShockwaveFlashEx::StartWebMovie() {
  // The map plays only from inside the work folder, whose files the page
  // reads through the map scheme; elsewhere the control stays empty.
  const QFileInfo movie(movie_);
  const QUrl base = MapWorkUrl(movie.absolutePath(), WorkDir, /*folder=*/true);
  if (base.isEmpty()) {
    // Resetting the kind lets paintEvent fill the background and makes WebView return nullptr.
    playing_ = TMovieFile();
    ClearMovie();
    QTimer::singleShot(0, this, [this] { Q_EMIT MovieReady(false); });
    return;
  }
  delete painter_;
  painter_ = nullptr;
  // Done once, so that later loader movies do not connect the signals twice. The bridge comes
  // first because NewWebView registers it on the channel.
  if (!view_) {
    bridge_ = new TFlashBridge(this);
    view_ = NewWebView(this, bridge_);
    connect(bridge_, &TFlashBridge::Command, this, &TShockwaveFlashEx::OnFSCommand);
    connect(bridge_, &TFlashBridge::Readied, this, &TShockwaveFlashEx::MovieReady);
    WatchMouse(view_);
  }
  view_->setGeometry(rect());
  view_->setHtml(MovieHostPage(movie.fileName(), flashVars_, scale_, bgColor_), base);
  view_->show();
}

QWebEngineView* TShockwaveFlashEx::NewWebView(QWidget* parent, TFlashBridge* bridge) {
  auto* view = new QWebEngineView(parent);
  auto* page = new TMapPage(view);
  view->setPage(page);
  view->setContextMenuPolicy(Qt::NoContextMenu);
  view->setMouseTracking(true);
  auto* channel = new QWebChannel(page);
  channel->registerObject(QStringLiteral("movie"), bridge);
  page->setWebChannel(channel);
  QWebEngineScript script;
  script.setName(QStringLiteral("olvanta-fscommand"));
  // The script runs before the page's own scripts, and in their world, so that they can use what
  // it defines.
  script.setInjectionPoint(QWebEngineScript::DocumentCreation);
  script.setWorldId(QWebEngineScript::MainWorld);
  script.setSourceCode(TFlashBridge::PageScript());
  page->scripts().insert(script);
  return view;
}

void TShockwaveFlashEx::WatchMouse(QWidget* widget) {
  widget->installEventFilter(this);
  widget->setMouseTracking(true);
}

void TShockwaveFlashEx::resizeEvent(QResizeEvent*) {
  if (view_) view_->setGeometry(rect());
  if (painter_) painter_->setGeometry(rect());
}

void TShockwaveFlashEx::paintEvent(QPaintEvent*) {
  // While a movie plays, its child covers the control and draws the background itself.
  if (playing_.Kind != TMovieKind::None) return;
  QPainter(this).fillRect(rect(), BackgroundOf(bgColor_));
}

bool TShockwaveFlashEx::eventFilter(QObject* watched, QEvent* event) {
  // The web view draws and takes input in a child widget that it makes when
  // it first shows a page; the mouse rules apply there.
  if (watched == view_ && event->type() == QEvent::ChildAdded) {
    QObject* child = static_cast<QChildEvent*>(event)->child();
    if (child->isWidgetType()) WatchMouse(static_cast<QWidget*>(child));
  }
  if (watched == this || watched == view_ || watched == painter_ ||
      (view_ && watched->parent() == view_) || (painter_ && watched->parent() == painter_))
    return HandleMouse(watched, event);
  return QWidget::eventFilter(watched, event);
}

bool TShockwaveFlashEx::HandleMouse(QObject* watched, QEvent* event) {
  const std::optional<TFlashMouseMessage> message = FlashMouseMessageOf(*event);
  if (!message) return false;
  // The view's own events come again from its child: each message counts once.
  if (watched == view_ && view_->focusProxy()) return false;
  // Qt passes a mouse event that a child ignores on to its parent, so once a child exists the
  // control's own events would count twice; only leaving is still taken from it.
  if (watched == this && (painter_ || view_) && *message != TFlashMouseMessage::Leave) return false;
  QPoint at;
  // Leaving carries no mouse position, so the point stays at 0,0; other positions are mapped from
  // the child to the control.
  if (event->type() != QEvent::Leave)
    at = static_cast<QWidget*>(watched)->mapTo(this, static_cast<QMouseEvent*>(event)->position().toPoint());
  const TFlashMouseAction action = rules_.Handle(*message, settings_);
  // A slot may delete the control; the release, click and menu steps are then skipped and the
  // result is false.
  QPointer<TShockwaveFlashEx> alive(this);
  if (action.MouseMove) Q_EMIT OnMouseMove(Qt::NoModifier, at.x(), at.y());
  if (action.MouseDown) Q_EMIT OnMouseDown(Qt::LeftButton, Qt::NoModifier, at.x(), at.y());
  if (action.MouseUp && alive) Q_EMIT OnMouseUp(Qt::LeftButton, Qt::NoModifier, at.x(), at.y());
  if (action.Click && alive) Q_EMIT OnClick();
  if (action.DblClick && alive) Q_EMIT OnDBLClick();
  if (action.PopupMenu && alive && popupMenu_) popupMenu_->popup(mapToGlobal(at));
  return alive && action.Withhold;
}
