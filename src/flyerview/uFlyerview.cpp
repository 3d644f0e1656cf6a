#include "flyerview/uFlyerview.h"

#include <QCloseEvent>
#include <QDesktopServices>
#include <QDir>
#include <QGuiApplication>
#include <QIcon>
#include <QScreen>
#include <QVBoxLayout>
#include <QWebEngineNewWindowRequest>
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

// What the window shows in place of an address that it did not open: what
// was refused and why, naming the address (a file by its path).
QString RefusedPage(TLinkWay way, const QUrl& url) {
  struct Text {
    const char* title;
    const char* heading;
    const char* why;
    const char* advice;
  };
  static const Text kWebAddress = {
      "Web address not opened", "Flyerview did not open a web address",
      "A page opened from the disk does not open web addresses in Flyerview, so this one was not opened:",
      "Open the address in a web browser to see its page."};
  static const Text kFile = {
      "File not opened", "Flyerview did not open a file",
      "A page opened from the disk opens only the files in its own folder and the folders below it, none of them "
      "hidden, so this one was not opened:",
      "Open the file in a web browser, or start Flyerview with it, to see it."};
  static const Text kAddress = {
      "Address not opened", "Flyerview did not open an address",
      "Flyerview opens web pages and the files of a page's folder, and hands no other kind of address to another "
      "program, so this one was not opened:",
      "Open the address with the program it is meant for."};
  const Text& text = way == TLinkWay::WebAddressRefused ? kWebAddress : way == TLinkWay::FileRefused ? kFile : kAddress;
  const QString name =
      (way == TLinkWay::FileRefused ? url.toDisplayString(QUrl::PreferLocalFile) : url.toDisplayString())
          .toHtmlEscaped();
  return QStringLiteral(
             "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>%1</title></head>"
             "<body style=\"font-family:sans-serif;margin:24px\">"
             "<h3>%2</h3>"
             "<p>%3</p>"
             "<p style=\"word-break:break-all\"><b>%4</b></p>"
             "<p>%5</p>"
             "</body></html>")
      .arg(QLatin1String(text.title), QLatin1String(text.heading), QLatin1String(text.why), name,
           QLatin1String(text.advice));
}

// The window's page. Where each address it goes to is opened is for
// LinkRules.h to say, for the window's page and its frames alike: a web
// address that a page from the disk would go to, a file outside its folder's
// rules and an address that the engine would hand to another program are
// refused here, before the engine starts to load them (or to start the
// program), and the window says so in its own page, naming the address. A
// request for a new window is given the same rules, and opened in the
// window or by the desktop's web browser. What a page from the disk asks of
// the web is never sent besides (LocalContentCanAccessRemoteUrls is off),
// and what it loads is filtered (TLocalRequestFilter).
class TFlyerviewPage : public QWebEnginePage {
 public:
  TFlyerviewPage(TfrmFlyerview* window, QObject* parent) : QWebEnginePage(parent), window_(window) {
    connect(this, &QWebEnginePage::newWindowRequested, this, [window](QWebEngineNewWindowRequest& request) {
      // The request is not taken: no page, and so no window, is made for it.
      const QUrl url = request.requestedUrl();
      const bool clicked = request.isUserInitiated();
      QMetaObject::invokeMethod(
          window, [window, url, clicked] { window->OpenNewWindow(url, clicked); }, Qt::QueuedConnection);
    });
  }

 protected:
  bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override {
    TLinkWay way = LinkWay(window_->LocalFolder(), url, false);
    if (way == TLinkWay::Mail) {
      // The page stays; the mail program is started only for a link the
      // user clicked, never for a page's own script.
      if (type == NavigationTypeLinkClicked) {
        QMetaObject::invokeMethod(window_, [url] { QDesktopServices::openUrl(url); }, Qt::QueuedConnection);
        return false;
      }
      way = TLinkWay::AddressRefused;
    }
    // In a frame, a web address and a file are the engine's and the filter's
    // business; only the window's page is given way for them.
    if (way == TLinkWay::Window || (!isMainFrame && way != TLinkWay::AddressRefused))
      return QWebEnginePage::acceptNavigationRequest(url, type, isMainFrame);
    // Not from within the engine's question: the page loads once it is answered.
    QMetaObject::invokeMethod(
        window_, [window = window_, way, url] { window->ShowRefused(way, url); }, Qt::QueuedConnection);
    return false;
  }

 private:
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
  // A web page's new windows go to the desktop's web browser: only for a
  // click or a key of the user's there, as a browser keeps a page from
  // opening windows of its own accord. A page from the disk opens them in
  // its own window, where a script may take it anyway.
  settings->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, local);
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

void TfrmFlyerview::OpenNewWindow(const QUrl& url, bool clicked) {
  TLinkWay way = LinkWay(folder_, url, true);
  if (way == TLinkWay::Mail && !clicked) way = TLinkWay::AddressRefused;
  switch (way) {
    case TLinkWay::Window:
      // As a link in the window: the same rules look at it again there.
      WB->load(url);
      return;
    case TLinkWay::Browser:
    case TLinkWay::Mail:
      QDesktopServices::openUrl(url);
      return;
    default:
      ShowRefused(way, url);
  }
}

void TfrmFlyerview::ShowRefused(TLinkWay way, const QUrl& url) {
  if (way == TLinkWay::FileRefused) Q_EMIT Refused(url);
  WB->setHtml(RefusedPage(way, url));
}

void TfrmFlyerview::closeEvent(QCloseEvent* event) {
  QWidget::closeEvent(event);
  Q_EMIT Closed();
}
