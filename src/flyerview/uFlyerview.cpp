#include "flyerview/uFlyerview.h"

#include <QCloseEvent>
#include <QDir>
#include <QGuiApplication>
#include <QIcon>
#include <QScreen>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInfo>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineView>

namespace {

constexpr char kEngineFlags[] = "QTWEBENGINE_CHROMIUM_FLAGS";

TLocalLoad LoadKind(QWebEngineUrlRequestInfo::ResourceType type) {
  switch (type) {
    case QWebEngineUrlRequestInfo::ResourceTypeMainFrame:
    case QWebEngineUrlRequestInfo::ResourceTypeNavigationPreloadMainFrame:
      return TLocalLoad::Page;
    case QWebEngineUrlRequestInfo::ResourceTypeSubFrame:
    case QWebEngineUrlRequestInfo::ResourceTypeObject:
    case QWebEngineUrlRequestInfo::ResourceTypeNavigationPreloadSubFrame:
      return TLocalLoad::Frame;
    case QWebEngineUrlRequestInfo::ResourceTypeImage:
    case QWebEngineUrlRequestInfo::ResourceTypeFavicon:
      return TLocalLoad::Picture;
    case QWebEngineUrlRequestInfo::ResourceTypeStylesheet:
      return TLocalLoad::StyleSheet;
    case QWebEngineUrlRequestInfo::ResourceTypeScript:
      return TLocalLoad::Script;
    case QWebEngineUrlRequestInfo::ResourceTypeFontResource:
      return TLocalLoad::Font;
    default:
      // XMLHttpRequest, fetch and EventSource, media, workers, prefetches,
      // pings, reports and whatever the engine does not name.
      return TLocalLoad::Other;
  }
}

// Hands each request of the window's page to the rules of its local folder;
// a refused one is stopped and told.
class TLocalRequestFilter : public QWebEngineUrlRequestInterceptor {
 public:
  explicit TLocalRequestFilter(TfrmFlyerview* window) : QWebEngineUrlRequestInterceptor(window), window_(window) {}

  void interceptRequest(QWebEngineUrlRequestInfo& info) override {
    const QUrl url = info.requestUrl();
    if (window_->LocalFolder().Allows(url, LoadKind(info.resourceType()))) return;
    info.block(true);
    Q_EMIT window_->Refused(url);
  }

 private:
  TfrmFlyerview* window_;
};

// What the window shows in place of a web address that a page from the disk
// would have opened: that such a page opens none, and the address.
QString WebAddressRefusedPage(const QUrl& url) {
  const QString address = url.toDisplayString().toHtmlEscaped();
  return QStringLiteral(
             "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>Web address not opened</title></head>"
             "<body style=\"font-family:sans-serif;margin:24px\">"
             "<h3>Flyerview did not open a web address</h3>"
             "<p>A page opened from the disk does not open web addresses in Flyerview, so this one was not "
             "opened:</p>"
             "<p style=\"word-break:break-all\"><b>%1</b></p>"
             "<p>Open the address in a web browser to see its page.</p>"
             "</body></html>")
      .arg(address);
}

// The window's page. A page from the disk opens no web address: what it asks
// of the web is never sent (LocalContentCanAccessRemoteUrls is off), and a
// link, a form or a script that would take the window to a web address is
// refused here, before the engine starts to load it; the window then says
// so in its own page, naming the address, instead of the engine's page about
// a blocked connection. A web page's navigations are the engine's.
class TFlyerviewPage : public QWebEnginePage {
 public:
  TFlyerviewPage(TfrmFlyerview* window, QObject* parent) : QWebEnginePage(parent), window_(window) {}

 protected:
  bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override {
    if (isMainFrame && window_->LocalFolder().IsLocal() && IsWebAddress(url)) {
      // Not from within the engine's question: the page loads once it is answered.
      QMetaObject::invokeMethod(
          window_, [window = window_, url] { window->ShowWebAddressRefused(url); }, Qt::QueuedConnection);
      return false;
    }
    return QWebEnginePage::acceptNavigationRequest(url, type, isMainFrame);
  }

 private:
  static bool IsWebAddress(const QUrl& url) {
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
  }

  TfrmFlyerview* window_;
};

}  // namespace

QUrl FlyerviewAddress(const QStringList& arguments, const QString& workingDirectory) {
  if (arguments.size() < 2) return QUrl();
  return QUrl::fromUserInput(arguments.at(1), workingDirectory);
}

QStringList FlyerviewLocalSwitches() {
  return {QStringLiteral("--disable-reading-from-canvas"),
          QStringLiteral("--disable-blink-features=WebCodecs,SharedWorker"),
          QStringLiteral("--force-webrtc-ip-handling-policy=disable_non_proxied_udp")};
}

void StartFlyerviewEngine(const QUrl& address) {
  static bool started = false;
  if (started) return;
  started = true;
  const bool local = address.isLocalFile();
  const bool wasSet = qEnvironmentVariableIsSet(kEngineFlags);
  const QByteArray was = qgetenv(kEngineFlags);
  if (local) {
    // Last, so that they win over the same switches given before.
    QByteArray flags = was.trimmed();
    for (const QString& engineSwitch : FlyerviewLocalSwitches()) {
      if (!flags.isEmpty()) flags += ' ';
      flags += engineSwitch.toLatin1();
    }
    qputenv(kEngineFlags, flags);
  }
  // The engine starts with its first profile and reads the variable then.
  QWebEngineProfile::defaultProfile();
  if (!local) return;
  if (wasSet)
    qputenv(kEngineFlags, was);
  else
    qunsetenv(kEngineFlags);
}

TfrmFlyerview::TfrmFlyerview(const QStringList& arguments, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      address_(FlyerviewAddress(arguments, QDir::currentPath())),
      folder_(address_) {
  StartFlyerviewEngine(address_);
  setObjectName(QStringLiteral("frmFlyerview"));
  setWindowTitle(QStringLiteral("Olvanta - Flyerview"));
  setWindowIcon(QIcon(QStringLiteral(":/olvanta/olvanta.png")));
  setAttribute(Qt::WA_QuitOnClose);
  WB = new QWebEngineView(this);
  WB->setObjectName(QStringLiteral("WB"));
  WB->setPage(new TFlyerviewPage(this, WB));
  // A page from the disk may load the files of its folder (without this the
  // engine lets it load no other local file at all, not even the pictures
  // beside it); the filter keeps it to what LocalPage.h allows, for every
  // request the engine hands it, the page's own and its links' too (a hard
  // link in the folder is a file of the folder). WebGL would read back the
  // pictures that a canvas does not give back. A page from the disk asks
  // nothing of a remote address (the engine's default, kept): the engine
  // never sends its pictures, style sheets, scripts and frames from the web,
  // nor its fetch, XMLHttpRequest and beacons there, and the filter never
  // sees them. It may still send what it knows to the web by WebSockets and
  // by WebRTC over TCP, which that setting does not cover. Web pages are not
  // concerned.
  const bool local = folder_.IsLocal();
  QWebEngineSettings* settings = WB->settings();
  settings->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, local);
  settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
  if (local) settings->setAttribute(QWebEngineSettings::WebGLEnabled, false);
  WB->page()->setUrlRequestInterceptor(new TLocalRequestFilter(this));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(WB);
  setFixedSize(612, 600);
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->availableGeometry().center() - rect().center());
}

void TfrmFlyerview::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (shown_) return;
  shown_ = true;
  TntFormShow();
}

void TfrmFlyerview::TntFormShow() { WB->load(address_); }

void TfrmFlyerview::ShowWebAddressRefused(const QUrl& url) { WB->setHtml(WebAddressRefusedPage(url)); }

void TfrmFlyerview::closeEvent(QCloseEvent* event) {
  QWidget::closeEvent(event);
  Q_EMIT Closed();
}
