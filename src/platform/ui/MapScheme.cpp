#include "platform/ui/MapScheme.h"

#include <QApplication>
#include <QBuffer>
#include <QChildEvent>
#include <QPointer>
#include <QWebEngineNewWindowRequest>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInfo>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlSchemeHandler>
#include <QWebEngineView>

#include "core/base/uLibrary.h"

namespace {

// How long after the user's click or key a link may still go out.
constexpr qint64 kInputGraceMs = 2000;

// The variable through which the web engine takes switches, as it was before
// RegisterMapScheme added the map views' own.
constexpr char kEngineFlags[] = "QTWEBENGINE_CHROMIUM_FLAGS";
struct TEngineFlags {
  bool added = false;
  bool pending = false;  // added, and not yet put back
  bool wasSet = false;
  QByteArray value;
};
TEngineFlags& SavedEngineFlags() {
  static TEngineFlags saved;
  return saved;
}

// Puts the variable back as it was, once the engine has started (it reads
// the variable when its first profile is made, and never again).
void RestoreEngineFlags() {
  TEngineFlags& saved = SavedEngineFlags();
  if (!saved.pending) return;
  saved.pending = false;
  if (saved.wasSet)
    qputenv(kEngineFlags, saved.value);
  else
    qunsetenv(kEngineFlags);
}

class TMapSchemeHandler : public QWebEngineUrlSchemeHandler {
 public:
  using QWebEngineUrlSchemeHandler::QWebEngineUrlSchemeHandler;

  void requestStarted(QWebEngineUrlRequestJob* job) override {
    if (job->requestMethod() != QByteArrayLiteral("GET")) {
      job->fail(QWebEngineUrlRequestJob::RequestDenied);
      return;
    }
    TMapFiles::TAnswer answer = files_.Answer(job->requestUrl());
    if (answer.What == TMapTarget::Denied) {
      job->fail(QWebEngineUrlRequestJob::RequestDenied);
      return;
    }
    if (answer.What == TMapTarget::NotFound) {
      job->fail(QWebEngineUrlRequestJob::UrlNotFound);
      return;
    }
    auto* body = new QBuffer(job);
    body->setData(std::move(answer.Body));
    body->open(QIODevice::ReadOnly);
    job->reply(answer.ContentType, body);
  }

 private:
  TMapFiles files_;
};

class TMapRequestInterceptor : public QWebEngineUrlRequestInterceptor {
 public:
  using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;

  void interceptRequest(QWebEngineUrlRequestInfo& info) override {
    const QUrl url = info.requestUrl();
    const QString scheme = url.scheme();
    if (scheme == QLatin1String("data") || scheme == QLatin1String("blob") ||
        url == QUrl(QStringLiteral("about:blank")))
      return;
    TMapRequestKind kind = TMapRequestKind::Other;
    switch (info.resourceType()) {
      case QWebEngineUrlRequestInfo::ResourceTypeMainFrame:
      case QWebEngineUrlRequestInfo::ResourceTypeSubFrame:
      case QWebEngineUrlRequestInfo::ResourceTypeObject:
      case QWebEngineUrlRequestInfo::ResourceTypeNavigationPreloadMainFrame:
      case QWebEngineUrlRequestInfo::ResourceTypeNavigationPreloadSubFrame:
        kind = TMapRequestKind::Frame;
        break;
      case QWebEngineUrlRequestInfo::ResourceTypeScript:
      case QWebEngineUrlRequestInfo::ResourceTypeWorker:
      case QWebEngineUrlRequestInfo::ResourceTypeSharedWorker:
      case QWebEngineUrlRequestInfo::ResourceTypeServiceWorker:
        kind = TMapRequestKind::Script;
        break;
      default:
        break;
    }
    if (MapRequestAllowed(url, kind)) return;
    info.block(true);
    Q_EMIT MapRefusals().Refused(url);
  }
};

}  // namespace

TMapRefusals& MapRefusals() {
  static TMapRefusals* refusals = new TMapRefusals;  // lives as long as the program
  return *refusals;
}

QStringList MapEngineSwitches() {
  return {QStringLiteral("--force-webrtc-ip-handling-policy=disable_non_proxied_udp"),
          QStringLiteral("--proxy-server=http://127.0.0.1:0"), QStringLiteral("--proxy-bypass-list=<-loopback>")};
}

void RegisterMapScheme() {
  QWebEngineUrlScheme scheme(MapSchemeName().toLatin1());
  scheme.setSyntax(QWebEngineUrlScheme::Syntax::Host);
  // Secure, so that the player may use what browsers keep for secure pages;
  // not CORS-enabled: only the page's own origin reads its files.
  scheme.setFlags(QWebEngineUrlScheme::SecureScheme);
  QWebEngineUrlScheme::registerScheme(scheme);

  TEngineFlags& saved = SavedEngineFlags();
  if (saved.added) return;
  saved.added = saved.pending = true;
  saved.wasSet = qEnvironmentVariableIsSet(kEngineFlags);
  saved.value = qgetenv(kEngineFlags);
  // Last, so that they win over the same switches given before.
  QByteArray flags = saved.value.trimmed();
  for (const QString& engineSwitch : MapEngineSwitches()) {
    if (!flags.isEmpty()) flags += ' ';
    flags += engineSwitch.toLatin1();
  }
  qputenv(kEngineFlags, flags);
}

QWebEngineProfile* MapProfile() {
  static QPointer<QWebEngineProfile> profile;
  if (profile) return profile;
  // Off the record: nothing of a page is kept on disk.
  profile = new QWebEngineProfile(qApp);
  // Making the profile has started the engine with the switches.
  RestoreEngineFlags();
  profile->setHttpCacheType(QWebEngineProfile::NoCache);
  profile->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
  profile->installUrlSchemeHandler(MapSchemeName().toLatin1(), new TMapSchemeHandler(profile));
  profile->setUrlRequestInterceptor(new TMapRequestInterceptor(profile));
  QWebEngineSettings* settings = profile->settings();
  settings->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
  settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
  settings->setAttribute(QWebEngineSettings::PluginsEnabled, false);
  settings->setAttribute(QWebEngineSettings::PdfViewerEnabled, false);
  settings->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
  settings->setAttribute(QWebEngineSettings::JavascriptCanAccessClipboard, false);
  settings->setAttribute(QWebEngineSettings::JavascriptCanPaste, false);
  settings->setAttribute(QWebEngineSettings::HyperlinkAuditingEnabled, false);
  settings->setAttribute(QWebEngineSettings::DnsPrefetchEnabled, false);
  settings->setAttribute(QWebEngineSettings::AutoLoadIconsForPage, false);
  settings->setAttribute(QWebEngineSettings::TouchIconsEnabled, false);
  settings->setAttribute(QWebEngineSettings::ScreenCaptureEnabled, false);
  settings->setAttribute(QWebEngineSettings::NavigateOnDropEnabled, false);
  settings->setAttribute(QWebEngineSettings::AllowRunningInsecureContent, false);
  settings->setUnknownUrlSchemePolicy(QWebEngineSettings::DisallowUnknownUrlSchemes);
  return profile;
}

TMapPage::TMapPage(QWebEngineView* view) : QWebEnginePage(MapProfile(), view), view_(view) {
  connect(this, &QWebEnginePage::newWindowRequested, this, &TMapPage::NewWindowRequested);
  if (view_) WatchInput(view_);
}

bool TMapPage::IsOutsideLink(const QUrl& url) {
  const QString scheme = url.scheme();
  return url.isValid() && (((scheme == QLatin1String("http") || scheme == QLatin1String("https")) &&
                            !url.host().isEmpty()) ||
                           (scheme == QLatin1String("mailto") && !url.path().isEmpty()));
}

bool TMapPage::UserJustActed() const { return lastInput_.isValid() && lastInput_.elapsed() <= kInputGraceMs; }

bool TMapPage::acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) {
  const QString scheme = url.scheme();
  if (scheme == MapSchemeName() || url == QUrl(QStringLiteral("about:blank"))) return true;
  // The program's own pages, given by setHtml.
  if (scheme == QLatin1String("data") && isMainFrame && type == NavigationTypeTyped) return true;
  if (isMainFrame && type == NavigationTypeLinkClicked && IsOutsideLink(url) && UserJustActed())
    OpenURL(url.toString(QUrl::FullyEncoded));
  Q_EMIT MapRefusals().Refused(url);
  return false;
}

void TMapPage::NewWindowRequested(QWebEngineNewWindowRequest& request) {
  // The request is never opened in a page: the engine makes no window of its own.
  const QUrl url = request.requestedUrl();
  if (request.isUserInitiated() && IsOutsideLink(url) && UserJustActed()) OpenURL(url.toString(QUrl::FullyEncoded));
  Q_EMIT MapRefusals().Refused(url);
}

void TMapPage::javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString& message, int line,
                                        const QString& source) {
  // What the player writes to the console, only when asked for.
  if (qEnvironmentVariableIsSet("OLVANTA_PLAYER_CONSOLE"))
    qInfo("player console (%d) %s:%d: %s", int(level), qPrintable(source), line, qPrintable(message));
}

void TMapPage::WatchInput(QObject* widget) {
  widget->installEventFilter(this);
  // The view draws and takes input in a child that it makes when it first shows a page.
  for (QObject* child : widget->children())
    if (child->isWidgetType()) child->installEventFilter(this);
}

bool TMapPage::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::ChildAdded:
      if (watched == view_) {
        QObject* child = static_cast<QChildEvent*>(event)->child();
        if (child->isWidgetType()) child->installEventFilter(this);
      }
      break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::KeyPress:
    case QEvent::TouchEnd:
      lastInput_.start();
      break;
    default:
      break;
  }
  return QWebEnginePage::eventFilter(watched, event);
}
