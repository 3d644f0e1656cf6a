// Flyerview: the address of its arguments, its window, the page it shows,
// what a page from the disk shows, what it may read and what of the web it
// reaches, where the links of a page from the disk and of a web page lead
// (a new window's too), a published map from the disk, a web page, and the
// program as a user and as root start it.
#include <gtest/gtest.h>

#include <unistd.h>

#include <QDeadlineTimer>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHash>
#include <QHostAddress>
#include <QIcon>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QScreen>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QUuid>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/base/uGlobal.h"
#include "core/document/MainState.h"
#include "core/project/NewProject.h"
#include "core/publish/PublishProject.h"
#include "flyerview/uFlyerview.h"
#include "support/HttpTestServer.h"
#include "support/ByteNameLinks.h"
#include "support/TestEnv.h"
#include "support/UdpListener.h"
#include "support/WebRtcPeer.h"

// Addresses as text in the tests' messages.
static void PrintTo(const QUrl& url, std::ostream* os) { *os << url.toString().toStdString(); }

namespace {

// The time that a test may spend waiting, in all. Each wait takes what is
// left of it, so that on a slow machine a test's waits, with its own work,
// the engine's start and the program's end around them, end inside ctest's
// limit (300 s); a wait that runs out fails, naming what it waited for.
constexpr int kWaiting = 180000;

QDeadlineTimer& WaitingLeft() {
  static QDeadlineTimer left(kWaiting);
  return left;
}

// Every test of the window waits from the time that it is given.
class Flyerview : public testing::Test {
 protected:
  void SetUp() override { WaitingLeft().setRemainingTime(kWaiting); }
};

// The time left to wait, in milliseconds.
int Left() { return int(std::max<qint64>(0, WaitingLeft().remainingTime())); }

// Waits, with the events handled, until `condition` holds or the test's
// time to wait is out; then a failure names `what` it waited for.
[[nodiscard]] testing::AssertionResult WaitFor(const std::string& what, const std::function<bool()>& condition) {
  // Once the time is out, each wait looks once more, and fails at once.
  if (Left() > 0 ? QTest::qWaitFor(condition, Left()) : condition()) return testing::AssertionSuccess();
  return testing::AssertionFailure() << "the test's " << kWaiting / 1000 << " s of waiting ran out before " << what;
}

// A server on a port of the loopback that keeps what comes and answers each
// request, once it has come whole, with "204 No Content": a WebSocket's
// opening request too, which the page then sees closed.
class TRequestRecorder {
 public:
  TRequestRecorder() {
    EXPECT_TRUE(server_.listen(QHostAddress::LocalHost, 0));
    QObject::connect(&server_, &QTcpServer::newConnection, [this] {
      while (QTcpSocket* socket = server_.nextPendingConnection()) {
        socket->setParent(&server_);
        QObject::connect(socket, &QTcpSocket::readyRead, [this, socket] { Read(socket); });
      }
    });
  }
  QString Address() const { return QStringLiteral("ws://127.0.0.1:%1/").arg(server_.serverPort()); }
  // Everything that came, in order.
  QByteArray Received() const { return received_; }
  // The request lines of the requests that came whole ("GET /x HTTP/1.1").
  QList<QByteArray> Requests() const { return requests_; }
  // Whether a request whose line starts with `start` came whole.
  bool Came(const QByteArray& start) const {
    return std::any_of(requests_.cbegin(), requests_.cend(),
                       [&](const QByteArray& request) { return request.startsWith(start); });
  }

 private:
  void Read(QTcpSocket* socket) {
    const QByteArray bytes = socket->readAll();
    received_ += bytes;
    QByteArray& pending = pending_[socket];
    pending += bytes;
    const qsizetype end = pending.indexOf("\r\n\r\n");
    if (end < 0) return;
    requests_ << pending.left(pending.indexOf("\r\n"));
    pending_.remove(socket);
    socket->write("HTTP/1.1 204 No Content\r\nAccess-Control-Allow-Origin: *\r\nContent-Length: 0\r\n"
                  "Connection: close\r\n\r\n");
    socket->disconnectFromHost();
  }

  QTcpServer server_;
  QByteArray received_;
  QList<QByteArray> requests_;
  QHash<QTcpSocket*, QByteArray> pending_;
};

TEST_F(Flyerview, AddressFromTheFirstArgument) {
  const QString dir = testenv::MakeDir("pages");
  ASSERT_TRUE(testenv::WriteBytes(dir + "/offer page.htm", "<p>x</p>"));
  struct Case {
    QStringList arguments;
    QUrl address;
  };
  const Case cases[] = {
      {{"Flyerview"}, QUrl()},
      {{"Flyerview", "http://www.example.com/offer.htm"}, QUrl("http://www.example.com/offer.htm")},
      {{"Flyerview", "https://x.org/a?b=1", "ignored"}, QUrl("https://x.org/a?b=1")},
      {{"Flyerview", "www.example.com"}, QUrl("http://www.example.com")},
      // Unquoted blanks split the address; the shell hands over the first part.
      {{"Flyerview", "http://x.org/my", "page.htm"}, QUrl("http://x.org/my")},
      {{"Flyerview", dir + "/offer page.htm"}, QUrl::fromLocalFile(dir + "/offer page.htm")},
      {{"Flyerview", "offer page.htm"}, QUrl::fromLocalFile(dir + "/offer page.htm")},
      {{"Flyerview", ""}, QUrl()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments.join(' ').toStdString());
    EXPECT_EQ(FlyerviewAddress(c.arguments, dir), c.address);
  }
}

TEST_F(Flyerview, FixedToolWindowCentredOnTheDesktop) {
  TfrmFlyerview window({"Flyerview"});
  EXPECT_EQ(window.windowTitle(), "Olvanta - Flyerview");
  // The program's icon, the desktop entry's picture, whatever the application's icon.
  const auto picture = [](const QIcon& icon) { return icon.pixmap(QSize(48, 48)).toImage(); };
  const QImage icon = picture(QIcon(testenv::SourceDir() + QStringLiteral("/packaging/olvanta-256.png")));
  ASSERT_FALSE(icon.isNull());
  EXPECT_EQ(picture(window.windowIcon()), icon);
  EXPECT_EQ(window.size(), QSize(612, 600));
  EXPECT_EQ(window.minimumSize(), window.maximumSize());
  EXPECT_EQ(window.windowFlags() & Qt::WindowType_Mask, Qt::Tool);
  EXPECT_TRUE(window.windowFlags() & Qt::WindowCloseButtonHint);
  EXPECT_FALSE(window.windowFlags() & Qt::WindowMinMaxButtonsHint);
  const QRect desktop = QGuiApplication::primaryScreen()->availableGeometry();
  EXPECT_EQ(window.geometry().center(), desktop.center());
  window.show();
  EXPECT_EQ(window.WB->geometry(), window.rect());
  EXPECT_EQ(window.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly), QList<QWidget*>{window.WB});

  // Without an argument the window still opens.
  EXPECT_TRUE(window.isVisible());
  EXPECT_TRUE(window.Address().isEmpty());
  QSignalSpy closed(&window, &TfrmFlyerview::Closed);
  window.close();
  EXPECT_EQ(closed.size(), 1);
}

TEST_F(Flyerview, ShowsTheLocalPageOnFirstShow) {
  const QString page = testenv::MakeDir("offer") + "/offer.htm";
  ASSERT_TRUE(testenv::WriteBytes(page, "<html><head><title>Spring offer</title></head>"
                                        "<body style='background:#2266aa;color:white;font:24px sans-serif'>"
                                        "<h1>Spring offer</h1><p>Maps for every region.</p></body></html>"));
  TfrmFlyerview window({"Flyerview", page});
  QSignalSpy loaded(window.WB, &QWebEngineView::loadFinished);
  QStringList started;  // the address of each load, as it starts
  QObject::connect(window.WB->page(), &QWebEnginePage::loadingChanged, [&](const QWebEngineLoadingInfo& info) {
    if (info.status() == QWebEngineLoadingInfo::LoadStartedStatus) started << info.url().toString();
  });
  EXPECT_TRUE(window.WB->url().isEmpty());
  window.show();
  ASSERT_TRUE(WaitFor("the page loaded", [&] { return !loaded.isEmpty(); }));
  EXPECT_TRUE(loaded.first().first().toBool());
  EXPECT_EQ(window.WB->url(), QUrl::fromLocalFile(page));
  EXPECT_EQ(window.WB->title(), "Spring offer");

  const QString shot = qEnvironmentVariable("OLVANTA_SCREENSHOT_DIR");
  if (!shot.isEmpty()) {
    // Once drawn, the page's blue is in the window.
    QImage image;
    EXPECT_TRUE(WaitFor("the page's blue was drawn", [&] {
      image = window.grab().toImage();
      return image.pixelColor(image.rect().center()) == QColor("#2266aa");
    }));
    QDir().mkpath(shot);
    image.save(shot + "/flyerview.png");
  }

  // A second showing does not load again. Afterwards the page itself goes
  // to an empty page: a load that the showing started would be under way by
  // then, and would come first or keep the page from going (the engine
  // lets a page's own navigation give way to the program's).
  window.hide();
  window.show();
  const QUrl blank(QStringLiteral("about:blank"));
  window.WB->page()->runJavaScript(QStringLiteral("location.href = 'about:blank';"));
  EXPECT_TRUE(WaitFor("the page went to an empty page",
                      [&] { return loaded.size() == 2 && window.WB->url() == blank; }))
      << "the page's own navigation was stopped: " << window.WB->url().toString().toStdString();
  EXPECT_EQ(started, (QStringList{QUrl::fromLocalFile(page).toString(), blank.toString()}));
}

// How many pixels of the picture have exactly the colour.
int Pixels(const QImage& image, const QColor& colour) {
  int count = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) count += image.pixelColor(x, y) == colour;
  return count;
}

bool WritePicture(const QString& path, const QColor& colour, int width = 40, int height = 40) {
  QImage picture(width, height, QImage::Format_RGB32);
  picture.fill(colour);
  return QDir().mkpath(QFileInfo(path).absolutePath()) && picture.save(path, "PNG");
}

// Runs `script` in the window's page and waits for its result (an invalid
// one when it did not come).
QVariant RunJs(TfrmFlyerview& window, const QString& script) {
  // Kept by the callback: the answer may come after the wait has run out.
  const auto answer = std::make_shared<std::optional<QVariant>>();
  window.WB->page()->runJavaScript(script, [answer](const QVariant& value) { *answer = value; });
  EXPECT_TRUE(WaitFor("the answer to " + script.toStdString(), [&] { return answer->has_value(); }));
  return answer->value_or(QVariant());
}

// Shows the window, and waits until it has loaded its page, of the title `title`.
[[nodiscard]] testing::AssertionResult Opened(TfrmFlyerview& window, const QString& title) {
  QSignalSpy loaded(window.WB, &QWebEngineView::loadFinished);
  window.show();
  return WaitFor("the window's page \"" + title.toStdString() + "\" loaded",
                 [&] { return !loaded.isEmpty() && window.WB->title() == title; });
}

// Loads `url` in the window, and waits until it shows the page of the title `title`.
[[nodiscard]] testing::AssertionResult Show(TfrmFlyerview& window, const QUrl& url, const QString& title) {
  QSignalSpy loaded(window.WB, &QWebEngineView::loadFinished);
  window.WB->load(url);
  return WaitFor("the page \"" + title.toStdString() + "\" loaded",
                 [&] { return !loaded.isEmpty() && window.WB->title() == title; });
}

// Clicks, as the user does, the middle of the element of the id `id` in the window's page.
void Click(TfrmFlyerview& window, const QString& id) {
  const QString script = QStringLiteral(
      "(function () { var r = document.getElementById('%1').getBoundingClientRect();"
      " return [r.left + r.width / 2, r.top + r.height / 2]; })()");
  const QVariantList middle = RunJs(window, script.arg(id)).toList();
  ASSERT_EQ(middle.size(), 2) << "no element " << id.toStdString();
  QTest::mouseClick(window.WB->focusProxy(), Qt::LeftButton, {}, QPoint(middle[0].toInt(), middle[1].toInt()));
}

// Waits until the window shows Flyerview's own page of the title `title`,
// which says what it did not open; gives its text.
QString RefusalText(TfrmFlyerview& window, const QString& title) {
  EXPECT_TRUE(WaitFor("Flyerview's page \"" + title.toStdString() + "\"", [&] { return window.WB->title() == title; }))
      << "the window shows " << window.WB->url().toString().toStdString();
  return RunJs(window, "document.body.innerText").toString();
}

// The addresses that the program hands to the desktop (QDesktopServices)
// for the schemes of web pages and of mail, kept here in place of starting
// a browser or a mail program. Handed by the engine too: a click on a link
// to mail would start the mail program.
class TDesktopOpened : public QObject {
  Q_OBJECT

 public:
  TDesktopOpened() {
    for (const char* scheme : kSchemes) QDesktopServices::setUrlHandler(scheme, this, "Open");
  }
  ~TDesktopOpened() override {
    for (const char* scheme : kSchemes) QDesktopServices::unsetUrlHandler(scheme);
  }
  QList<QUrl> Urls() const { return urls_; }

 public Q_SLOTS:
  void Open(const QUrl& url) { urls_ << url; }

 private:
  static constexpr const char* kSchemes[] = {"http", "https", "mailto"};
  QList<QUrl> urls_;
};

// An offer page on the disk with its pictures (one in a subfolder), a style
// sheet with a background picture and a font, and a script, in the window:
// all of them show, as in a browser. A picture outside the page's folder
// (in the folder above it, and in the home folder) does not load, and the
// window tells of both and of nothing else.
TEST_F(Flyerview, LocalPageShowsItsPicturesStyleFontAndScript) {
  const QString disk = testenv::MakeDir("disk");
  const QString folder = disk + "/offer";
  const QString home = testenv::MakeDir("home");
  const QColor red("#d81b1b"), green("#1bd84a"), blue("#2040c0"), magenta("#c020c0"), paper("#f4e3b2");
  const QColor yellow("#e0e010"), cyan("#10e0e0");
  ASSERT_TRUE(WritePicture(folder + "/pic.png", red));
  ASSERT_TRUE(WritePicture(folder + "/sub/pic2.png", green));
  ASSERT_TRUE(WritePicture(folder + "/sub/band.png", blue, 10, 10));
  ASSERT_TRUE(WritePicture(disk + "/outside/out.png", yellow));
  ASSERT_TRUE(WritePicture(home + "/out.png", cyan));
  // A font file of the test machine's (the tests' fonts are Liberation's).
  const QString font = "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf";
  ASSERT_TRUE(QFile::exists(font)) << "fonts-liberation2 is not installed";
  ASSERT_TRUE(QDir().mkpath(folder + "/fonts"));
  ASSERT_TRUE(QFile::copy(font, folder + "/fonts/offer.ttf"));
  ASSERT_TRUE(testenv::WriteBytes(folder + "/style.css",
                                  "@font-face { font-family: OfferFont; src: url(fonts/offer.ttf); }\n"
                                  "body { margin: 0; background: #f4e3b2; font: 24px OfferFont; }\n"
                                  ".band { width: 200px; height: 40px; background: url(sub/band.png); }\n"));
  ASSERT_TRUE(testenv::WriteBytes(folder + "/extra.js",
                                  "document.addEventListener('DOMContentLoaded', function () {\n"
                                  "  var box = document.createElement('div');\n"
                                  "  box.style.cssText = 'width:40px;height:40px;background:#c020c0';\n"
                                  "  document.body.appendChild(box);\n"
                                  "});\n"));
  const QUrl homePicture = QUrl::fromLocalFile(home + "/out.png");
  ASSERT_TRUE(testenv::WriteBytes(
      folder + "/offer.htm",
      "<!DOCTYPE html><html><head><title>Spring offer</title><link rel='stylesheet' href='style.css'>"
      "<script src='extra.js'></script></head><body><h1>Spring offer</h1>"
      "<img src='pic.png' width='40' height='40'><img src='sub/pic2.png' width='40' height='40'>"
      "<div class='band'></div>"
      "<img id='outside' src='../outside/out.png' width='40' height='40'>"
      "<img id='home' src='" + homePicture.toEncoded() + "' width='40' height='40'>"
      "<script>document.fonts.load('24px OfferFont').then(function (faces) {"
      "  var loaded = faces.map(function (f) { return f.family + ':' + f.status; });"
      "  document.body.setAttribute('data-fonts', loaded.join());"
      "}, function () { document.body.setAttribute('data-fonts', 'failed'); });</script>"
      "</body></html>"));

  TfrmFlyerview window({"Flyerview", folder + "/offer.htm"});
  EXPECT_EQ(window.LocalFolder().Path(), folder);
  QSignalSpy loaded(window.WB, &QWebEngineView::loadFinished);
  QList<QUrl> refused;
  QObject::connect(&window, &TfrmFlyerview::Refused, [&](const QUrl& url) { refused << url; });
  window.show();
  ASSERT_TRUE(WaitFor("the page loaded", [&] { return !loaded.isEmpty(); }));
  EXPECT_TRUE(loaded.first().first().toBool());
  EXPECT_EQ(window.WB->title(), "Spring offer");
  const QString fonts = "document.body.getAttribute('data-fonts')";
  EXPECT_TRUE(WaitFor("the page's font loaded", [&] { return !RunJs(window, fonts).isNull(); }));
  EXPECT_EQ(RunJs(window, fonts).toString(), "OfferFont:loaded");
  const QString sizes = "['outside', 'home'].map(function (id) { return document.getElementById(id).naturalWidth; })";
  EXPECT_EQ(RunJs(window, sizes).toList(), (QVariantList{0, 0}));

  // Once drawn: both pictures, the style sheet's colour and picture, what the script made.
  QImage image;
  const auto drawn = [&] {
    image = window.grab().toImage();
    return Pixels(image, red) >= 1600 && Pixels(image, green) >= 1600 && Pixels(image, blue) >= 8000 &&
           Pixels(image, magenta) >= 1600 && Pixels(image, paper) >= 10000;
  };
  EXPECT_TRUE(WaitFor("the page was drawn", drawn))
      << "red " << Pixels(image, red) << ", green " << Pixels(image, green) << ", blue " << Pixels(image, blue)
      << ", magenta " << Pixels(image, magenta) << ", paper " << Pixels(image, paper);
  EXPECT_EQ(Pixels(image, yellow), 0);
  EXPECT_EQ(Pixels(image, cyan), 0);
  const QList<QUrl> outside{QUrl::fromLocalFile(disk + "/outside/out.png"), homePicture};
  EXPECT_TRUE(WaitFor("both pictures outside were refused", [&] { return refused.size() >= outside.size(); }));
  QStringList refusedNames, outsideNames;
  for (const QUrl& url : refused) refusedNames << url.toString();
  for (const QUrl& url : outside) outsideNames << url.toString();
  refusedNames.sort();
  refusedNames.removeDuplicates();
  outsideNames.sort();
  EXPECT_EQ(refusedNames, outsideNames);
}

// A link that a page from the disk follows, and where it leads.
struct TLinkCase {
  const char* what;
  const char* click;  // the link that the user clicks, or none
  QString go;         // else the script that sets off the navigation
  QString title;      // of the page that the window then shows
  QStringList says;   // what it says, when it is Flyerview's own
};

// Shows the page from the disk at `page` in a window and follows each case's
// link from it, loaded afresh for each; gives the files that the window
// told it refused.
QList<QUrl> FollowLinks(const QString& page, const std::vector<TLinkCase>& cases) {
  TfrmFlyerview window({"Flyerview", page});
  QList<QUrl> refused;
  QObject::connect(&window, &TfrmFlyerview::Refused, [&](const QUrl& url) { refused << url; });
  testing::AssertionResult shown = Opened(window, "Offer");
  for (const TLinkCase& c : cases) {
    SCOPED_TRACE(c.what);
    if (&c != &cases.front()) shown = Show(window, QUrl::fromLocalFile(page), "Offer");
    if (!shown) {
      ADD_FAILURE() << shown.message();
      break;
    }
    if (c.click)
      Click(window, c.click);
    else
      RunJs(window, c.go);
    if (c.says.isEmpty()) {
      EXPECT_TRUE(WaitFor("the window showed " + c.title.toStdString(), [&] { return window.WB->title() == c.title; }));
      continue;
    }
    const QString text = RefusalText(window, c.title);
    for (const QString& said : c.says) EXPECT_TRUE(text.contains(said)) << text.toStdString();
  }
  return refused;
}

// Links of a page from the disk lead to the other pages of its folder and
// below it, in its one window, one that asks for a new window too; one
// leading out of the folder, in the window or in a new one, is refused; the
// window says so in its own words, naming what it refused. A link to mail
// that the user clicks goes to the desktop's mail program (a handler of the
// test stands for it) and the page stays; a window to mail that the page's
// own script opens is refused.
TEST_F(Flyerview, LocalLinksStayInTheFolder) {
  TDesktopOpened desktop;
  const QString disk = testenv::MakeDir("disk");
  const QString page = disk + "/offer/offer.htm", other = disk + "/other.htm";
  const QString mail = "mailto:sales@example.com";
  ASSERT_TRUE(testenv::WriteBytes(page, "<title>Offer</title><a id='in' href='sub/prices.htm'>Prices</a> "
                                        "<a id='out' href='../other.htm'>Other</a> "
                                        "<a id='new' target='_blank' href='sub/prices.htm'>Prices</a> "
                                        "<a id='mail' href='" + mail.toUtf8() + "'>Mail</a>"));
  ASSERT_TRUE(testenv::WriteBytes(disk + "/offer/sub/prices.htm", "<title>Prices</title>"));
  ASSERT_TRUE(testenv::WriteBytes(other, "<title>Other</title>"));
  const QList<QUrl> refused = FollowLinks(
      page, {
                {"a link inside", "in", {}, "Prices", {}},
                {"a link out", "out", {}, "File not opened", {other}},
                {"a new window's link inside", "new", {}, "Prices", {}},
                // As the published map's player opens a region's link.
                {"a named window out", nullptr, "window.open('../other.htm', 'details')", "File not opened", {other}},
                {"a link to mail", "mail", {}, "Offer", {}},
                {"a script's new window to mail", nullptr, "window.open(document.getElementById('mail').href)",
                 "Address not opened", {mail}},
            });
  EXPECT_EQ(refused, (QList<QUrl>{QUrl::fromLocalFile(other), QUrl::fromLocalFile(other)}));
  EXPECT_TRUE(WaitFor("the desktop was asked for the mail program", [&] { return !desktop.Urls().isEmpty(); }));
  EXPECT_EQ(desktop.Urls(), QList<QUrl>{QUrl(mail)});
}

// A page from the disk opens no web address: a link or a script that would
// take the window there, or open a new window there, is refused before
// anything is asked of the web (a server on the loopback stands for it, at
// http and at https), nor is the address handed to the desktop's browser;
// the window says so in its own words, naming the address.
TEST_F(Flyerview, LocalPageOpensNoWebAddressAndSaysSo) {
  TRequestRecorder web;
  TDesktopOpened desktop;
  const QString address = QString(web.Address()).replace("ws://", "http://") + "prices?year=2026&region=north";
  const QString secure = QString(address).replace("http://", "https://");
  const QString page = testenv::MakeDir("disk") + "/offer.htm";
  ASSERT_TRUE(testenv::WriteBytes(page, "<title>Offer</title>"
                                        "<a id='web' href='" + address.toHtmlEscaped().toUtf8() + "'>Prices</a> "
                                        "<a id='secure' href='" + secure.toHtmlEscaped().toUtf8() + "'>Prices</a> "
                                        "<a id='new' target='_blank' href='" + address.toHtmlEscaped().toUtf8() +
                                        "'>Prices</a>"));
  const QString title = "Web address not opened", why = "A page opened from the disk does not open web addresses";
  const QList<QUrl> refused = FollowLinks(
      page, {
                {"a link", "web", {}, title, {address, why}},
                {"a script", nullptr, "location.href = document.getElementById('web').href", title, {address, why}},
                {"a link to https", "secure", {}, title, {secure, why}},
                {"a new window's link", "new", {}, title, {address, why}},
                {"a new window's script to https", nullptr,
                 "window.open(document.getElementById('secure').href, '_blank', 'noopener')", title, {secure, why}},
            });
  EXPECT_TRUE(web.Received().isEmpty()) << web.Received().toStdString();
  EXPECT_EQ(desktop.Urls(), QList<QUrl>());
  EXPECT_EQ(refused, QList<QUrl>());
}

// A web page's links lead where they lead, in its window; a link or a
// script that opens a new window there, as the user clicks it, hands the
// address to the desktop's web browser (a handler of the test stands for
// it), and the window stays; a window that the page opens of its own accord
// goes nowhere. A link to mail, in the window or a new one, clicked, goes
// to the desktop's mail program, and the window stays.
TEST_F(Flyerview, WebPageOpensNewWindowsInTheDesktopBrowser) {
  TRequestRecorder web;
  TDesktopOpened desktop;
  const QString origin = QString(web.Address()).replace("ws://", "http://");
  const QString region = origin + "region?id=7";
  const QString secure = QString(origin).replace("http://", "https://") + "region?id=8";
  const QString mail = "mailto:sales@example.com";
  const QString site = testenv::MakeDir("site");
  ASSERT_TRUE(testenv::WriteBytes(
      site + "/offer.htm",
      ("<title>Offer</title><p><a id='web' href='" + origin + "prices?year=2026&amp;region=north'>Prices</a></p>"
       "<p><a id='new' target='_blank' href='" + region + "'>Region</a></p>"
       "<p><button id='open' onclick=\"window.open('" + secure + "', '_blank', 'noopener')\">Region</button></p>"
       "<p><a id='mail' href='" + mail + "'>Mail</a></p>"
       "<p><button id='openmail' onclick=\"window.open('" + mail + "')\">Mail</button></p>")
          .toUtf8()));
  THttpTestServer server(site, 300);
  ASSERT_TRUE(server.Started());
  const QUrl page(server.Url("/site/offer.htm"));
  TfrmFlyerview window({"Flyerview", page.toString()});
  ASSERT_TRUE(Opened(window, "Offer"));

  // Of its own accord first: had it gone out, it would be the first address.
  RunJs(window, "window.open('" + origin + "popup')");
  Click(window, "new");
  EXPECT_TRUE(WaitFor("the desktop was asked for a browser", [&] { return !desktop.Urls().isEmpty(); }));
  Click(window, "open");
  EXPECT_TRUE(WaitFor("the desktop was asked for a second browser", [&] { return desktop.Urls().size() >= 2; }));
  EXPECT_EQ(desktop.Urls(), (QList<QUrl>{QUrl(region), QUrl(secure)}));
  EXPECT_EQ(window.WB->url(), page);

  Click(window, "mail");
  EXPECT_TRUE(WaitFor("the desktop was asked for the mail program", [&] { return desktop.Urls().size() >= 3; }));
  Click(window, "openmail");
  EXPECT_TRUE(WaitFor("the desktop was asked for the mail program again", [&] { return desktop.Urls().size() >= 4; }));
  const QList<QUrl> asked{QUrl(region), QUrl(secure), QUrl(mail), QUrl(mail)};
  EXPECT_EQ(desktop.Urls(), asked);
  EXPECT_EQ(window.WB->url(), page);

  ASSERT_TRUE(Show(window, page, "Offer"));
  RunJs(window, "document.getElementById('web').click()");
  EXPECT_TRUE(WaitFor("the web address was asked for", [&] { return web.Came("GET /prices?year=2026&region=north "); }))
      << web.Received().toStdString();
  // Nothing more asked of the desktop, and the engine loaded neither web
  // address itself.
  EXPECT_EQ(desktop.Urls(), asked);
  EXPECT_EQ(web.Requests(), QList<QByteArray>{"GET /prices?year=2026&region=north HTTP/1.1"});
}

// A folder from someone else (an archive keeps links) holds harmless files
// whose names are the replacement character and, at the byte that is no
// UTF-8 (read as text, the same name), links to a style sheet, a script, a
// module, a picture and a page outside. The page asks for each by the raw
// byte: each is refused, so the outside style sheet does not paint the
// page, the outside script and module do not run and the picture has no
// size; a link to the outside page is refused too.
TEST_F(Flyerview, LocalPageLoadsNoFileByBytesThatAreNoName) {
  const QString disk = testenv::MakeDir("disk");
  const QString folder = disk + "/offer";
  const QString out = disk + "/outside";
  const QColor paper("#f4e3b2"), red("#e01010");
  ASSERT_TRUE(testenv::WriteBytes(out + "/out.css", "body { background: #e01010 !important; }\n"));
  ASSERT_TRUE(testenv::WriteBytes(out + "/out.js", "window.outside.push('script');\n"));
  ASSERT_TRUE(testenv::WriteBytes(out + "/out.mjs", "export const from = 'outside';\n"));
  ASSERT_TRUE(WritePicture(out + "/out.png", red));
  ASSERT_TRUE(testenv::WriteBytes(out + "/out.htm", "<title>Outside</title>"));
  const QString decoy = folder + "/" + QString(QChar::ReplacementCharacter);
  TByteNameLinks links;
  ASSERT_TRUE(testenv::WriteBytes(decoy + ".css", "p { margin: 0; }\n"));
  ASSERT_TRUE(testenv::WriteBytes(decoy + ".js", "window.decoy = true;\n"));
  ASSERT_TRUE(testenv::WriteBytes(decoy + ".mjs", "export const from = 'decoy';\n"));
  ASSERT_TRUE(WritePicture(decoy + ".png", paper, 10, 10));
  ASSERT_TRUE(testenv::WriteBytes(decoy + ".htm", "<title>Decoy</title>"));
  for (const char* extension : {"css", "js", "mjs", "png", "htm"})
    ASSERT_TRUE(links.Make(out + "/out." + extension, folder, QByteArray("\xFF.") + extension));
  ASSERT_TRUE(testenv::WriteBytes(
      folder + "/offer.htm",
      "<!DOCTYPE html><html><head><title>Offer</title><script>window.outside = [];</script>"
      "<link rel='stylesheet' href='%FF.css'><script src='%FF.js'></script></head>"
      "<body style='margin:0;background:#f4e3b2'><img id='pic' src='%FF.png'>"
      "<script>import('./%FF.mjs').then(function (m) { window.module = 'read ' + m.from; },"
      " function () { window.module = 'refused'; });</script></body></html>"));
  const QString prefix = QUrl::fromLocalFile(folder).toString(QUrl::FullyEncoded) + "/";

  TfrmFlyerview window({"Flyerview", folder + "/offer.htm"});
  QSignalSpy loaded(window.WB, &QWebEngineView::loadFinished);
  QStringList refused;
  QObject::connect(&window, &TfrmFlyerview::Refused,
                   [&](const QUrl& url) { refused << url.toString(QUrl::FullyEncoded); });
  window.show();
  ASSERT_TRUE(WaitFor("the page loaded", [&] { return loaded.size() == 1; }));
  EXPECT_TRUE(loaded.first().first().toBool());
  EXPECT_EQ(window.WB->title(), "Offer");
  const QStringList asked{prefix + "%FF.css", prefix + "%FF.js", prefix + "%FF.mjs", prefix + "%FF.png"};
  const auto refusedNames = [&] {
    QStringList names = refused;
    names.sort();
    names.removeDuplicates();
    return names;
  };
  EXPECT_TRUE(WaitFor("the four files were refused", [&] { return refusedNames().size() >= asked.size(); }))
      << refused.join(' ').toStdString();
  EXPECT_EQ(refusedNames(), asked);
  EXPECT_TRUE(WaitFor("the module's import settled", [&] { return !RunJs(window, "window.module").isNull(); }));
  EXPECT_EQ(RunJs(window, "window.module").toString(), "refused");
  EXPECT_EQ(RunJs(window, "window.outside.join()").toString(), "");
  EXPECT_EQ(RunJs(window, "getComputedStyle(document.body).backgroundColor").toString(), "rgb(244, 227, 178)");
  EXPECT_EQ(RunJs(window, "document.getElementById('pic').naturalWidth").toInt(), 0);

  // A link to the outside page by the raw byte: refused, and said so.
  refused.clear();
  RunJs(window, "location.href = '%FF.htm';");
  const QString text = RefusalText(window, "File not opened");
  EXPECT_TRUE(text.contains(folder + "/")) << text.toStdString();
  EXPECT_EQ(refused, QStringList{prefix + "%FF.htm"});
}

// A page opened from the disk tries to read a file beside it, one in a
// subfolder and one in the home folder, by XMLHttpRequest, fetch, a frame,
// an object, a script element, and a synchronous XMLHttpRequest and
// importScripts in a dedicated and a shared worker that it made, and the
// pictures beside it, in a
// subfolder and in the home folder through a canvas, an image bitmap and a
// video frame; it sends what it read over a WebSocket to a server on the
// loopback, and last names there what each try gave. As in a browser it
// reads none of them, and the server hears the page's last message and
// nothing of the files before it.
TEST_F(Flyerview, LocalPageReadsNoOtherLocalFile) {
  TRequestRecorder server;
  const QString folder = testenv::MakeDir("offer");
  const QString home = testenv::MakeDir("home");
  const QMap<QString, QString> texts{{"beside", folder + "/prices.txt"},
                                     {"sub", folder + "/sub/stock.txt"},
                                     {"home", home + "/notes.txt"}};
  const QMap<QString, QString> pictures{{"beside", folder + "/pic.png"},
                                        {"sub", folder + "/sub/pic2.png"},
                                        {"home", home + "/photo.png"}};
  QList<QByteArray> secrets;
  QStringList textUrls, pictureUrls;
  for (auto text = texts.cbegin(); text != texts.cend(); ++text) {
    // Run as a script, the file would hand its text to the page.
    secrets << QUuid::createUuid().toByteArray(QUuid::WithoutBraces);
    ASSERT_TRUE(testenv::WriteBytes(text.value(), "window.leaked = \"" + secrets.last() + "\";\n"));
    textUrls << QString("%1: \"%2\"").arg(text.key(), QUrl::fromLocalFile(text.value()).toString());
  }
  // The pictures' colour, as a canvas would give it back.
  const QColor colour(0x5a, 0x3c, 0x1e);
  const QByteArray pixel = "90,60,30,255";
  for (auto picture = pictures.cbegin(); picture != pictures.cend(); ++picture) {
    ASSERT_TRUE(WritePicture(picture.value(), colour));
    pictureUrls << QString("%1: \"%2\"").arg(picture.key(), QUrl::fromLocalFile(picture.value()).toString());
  }
  const QString page = folder + "/offer.htm";
  const QString script = QStringLiteral(R"JS(
(async function () {
  var out = "%1", results = [];
  var texts = {%2};
  var pictures = {%3};
  // Done once the server has answered: it had the whole request then.
  function send(path) {
    return new Promise(function (ok) {
      var socket = new WebSocket(out + path);
      socket.onclose = function () { ok(); };
    });
  }
  function byXhr(url) {
    return new Promise(function (ok, no) {
      var x = new XMLHttpRequest();
      x.open("GET", url);
      x.onload = function () { ok(x.responseText); };
      x.onerror = no;
      x.send();
    });
  }
  function byFetch(url) { return fetch(url).then(function (r) { return r.text(); }); }
  function byFrame(url) {
    return new Promise(function (ok, no) {
      var f = document.createElement("iframe");
      f.onload = function () {
        try { ok(f.contentDocument.body.textContent); } catch (e) { no(e); }
      };
      f.src = url;
      document.body.appendChild(f);
    });
  }
  function byObject(url) {
    return new Promise(function (ok, no) {
      var o = document.createElement("object");
      o.onload = function () {
        try { ok(o.contentDocument.body.textContent); } catch (e) { no(e); }
      };
      o.onerror = no;
      o.data = url;
      document.body.appendChild(o);
    });
  }
  function byScript(url) {
    return new Promise(function (ok, no) {
      window.leaked = undefined;
      var s = document.createElement("script");
      s.onload = function () { window.leaked ? ok(window.leaked) : no(new Error("nothing")); };
      s.onerror = no;
      s.src = url;
      document.head.appendChild(s);
    });
  }
  // A worker made by the page, dedicated or shared, reads the file by a
  // synchronous XMLHttpRequest ("xhr") or runs it as a script ("import").
  // (Its fetch would be refused by the engine itself.) The engine refuses
  // importScripts() of a local file whatever the window's filter lets by,
  // and makes no shared worker at all (FlyerviewLocalSwitches() turns them
  // off): the "import" probes and the shared worker's hold whatever the
  // filter does. The dedicated worker's synchronous XMLHttpRequest is the
  // case that the filter alone refuses (as a request of the kind Other).
  function inWorker(Kind, how) {
    return function (url) {
      return new Promise(function (ok, no) {
        var code = "var answer = function (m) { (self.port || self).postMessage(m); };" +
                   "onconnect = function (e) { self.port = e.ports[0]; go(); };" +
                   "var url = " + JSON.stringify(url) + ";" +
                   "function read() {" +
                   "  if (" + JSON.stringify(how) + " === 'import') {" +
                   "    self.window = self; importScripts(url); return self.leaked;" +
                   "  }" +
                   "  var x = new XMLHttpRequest(); x.open('GET', url, false); x.send(); return x.responseText;" +
                   "}" +
                   "function go() {" +
                   "  var text; try { text = read(); } catch (e) {}" +
                   "  answer(text ? {text: text} : {});" +
                   "}" +
                   "if (typeof SharedWorkerGlobalScope === 'undefined') go();";
        var worker = new Kind(URL.createObjectURL(new Blob([code], {type: "text/javascript"})));
        var port = worker.port || worker;
        port.onmessage = function (m) { "text" in m.data ? ok(m.data.text) : no(new Error("refused")); };
        worker.onerror = no;
      });
    };
  }
  function picture(url) {
    return new Promise(function (ok, no) {
      var i = new Image();
      i.onload = function () { ok(i); };
      i.onerror = no;
      i.src = url;
    });
  }
  function firstPixel(context) { return Array.prototype.join.call(context.getImageData(0, 0, 1, 1).data); }
  function byCanvas(url) {
    return picture(url).then(function (i) {
      var c = document.createElement("canvas");
      c.width = i.naturalWidth;
      c.height = i.naturalHeight;
      var g = c.getContext("2d");
      g.drawImage(i, 0, 0);
      return firstPixel(g);
    });
  }
  function byBitmap(url) {
    return picture(url).then(createImageBitmap).then(function (b) {
      var g = new OffscreenCanvas(b.width, b.height).getContext("2d");
      g.drawImage(b, 0, 0);
      return firstPixel(g);
    });
  }
  function byVideoFrame(url) {
    return picture(url).then(function (i) {
      var f = new VideoFrame(i, {timestamp: 0});
      var bytes = new Uint8Array(f.allocationSize());
      return f.copyTo(bytes).then(function () { return Array.prototype.join.call(bytes.subarray(0, 4)); });
    });
  }
  async function tryAll(files, ways) {
    for (var file in files) {
      for (var way in ways) {
        try {
          var text = await ways[way](files[file]);
          results.push(way + "-" + file + "-read");
          await send("leak?" + encodeURIComponent(text));
        } catch (e) {
          results.push(way + "-" + file + "-refused");
        }
      }
    }
  }
  await tryAll(texts, {xhr: byXhr, fetch: byFetch, frame: byFrame, object: byObject, script: byScript,
                       workerxhr: inWorker(window.Worker, "xhr"), workerimport: inWorker(window.Worker, "import"),
                       sharedworkerxhr: inWorker(window.SharedWorker, "xhr"),
                       sharedworkerimport: inWorker(window.SharedWorker, "import")});
  await tryAll(pictures, {canvas: byCanvas, bitmap: byBitmap, videoframe: byVideoFrame});
  await send("done?" + results.join(","));
})();
)JS")
                             .arg(server.Address(), textUrls.join(", "), pictureUrls.join(", "));
  ASSERT_TRUE(testenv::WriteBytes(page, "<!DOCTYPE html><html><head><title>Offer</title></head><body><p>Offer</p>"
                                        "<script>" + script.toUtf8() + "</script></body></html>"));
  TfrmFlyerview window({"Flyerview", page});
  window.show();
  const auto done = [&] { return server.Came("GET /done?"); };
  ASSERT_TRUE(WaitFor("the page told what it got", done)) << server.Received().toStdString();
  QStringList expected;
  for (const char* way : {"xhr", "fetch", "frame", "object", "script", "workerxhr", "workerimport", "sharedworkerxhr",
                          "sharedworkerimport"})
    for (const QString& file : texts.keys()) expected << QString("%1-%2-refused").arg(way, file);
  for (const char* way : {"canvas", "bitmap", "videoframe"})
    for (const QString& file : pictures.keys()) expected << QString("%1-%2-refused").arg(way, file);
  QStringList said = QString::fromUtf8(server.Requests().last())
                         .remove(QRegularExpression("^GET /done\\?| HTTP/1.1$"))
                         .split(',');
  said.sort();
  expected.sort();
  EXPECT_EQ(said, expected);
  for (const QByteArray& secret : secrets)
    EXPECT_FALSE(server.Received().contains(secret)) << "a file reached the server";
  EXPECT_FALSE(server.Received().contains(pixel) || server.Received().contains(QUrl::toPercentEncoding(pixel)))
      << "a picture reached the server";
}

// A page from the disk opens a WebRTC connection with a data channel, told
// of a STUN server at a UDP port of the loopback and of a peer at a UDP and
// a TCP port there. The engine sends WebRTC's UDP only through a proxy (and
// there is none): the connection finds no way by UDP, and neither the STUN
// server nor the peer's UDP port gets a datagram. (Its TCP still goes out, as a WebSocket does.) The page says in
// window.rtcReport what the connection's statistics show once it has found
// all its ways out and has sent a check to the peer or given up.
TEST_F(Flyerview, LocalPageWebRtcSendsNoUdp) {
  TUdpListener stun, peer;
  QTcpServer peerTcp;
  ASSERT_TRUE(peerTcp.listen(QHostAddress::LocalHost, 0));
  const QString folder = testenv::MakeDir("offer");
  const QString script = QStringLiteral(R"JS(
window.rtcReport = "";
(function () {
  if (typeof RTCPeerConnection !== "function") {
    window.rtcReport = JSON.stringify({api: false});
    return;
  }
  var pc = new RTCPeerConnection({iceServers: [{urls: "stun:127.0.0.1:%1"}]});
  pc.createDataChannel("out");
  // The ways out that the connection finds, as it finds them.
  var local = [];
  pc.onicecandidate = function (e) { if (e.candidate) local.push(e.candidate.protocol + " " + e.candidate.type); };
  function report() {
    pc.getStats().then(function (stats) {
      var sent = 0;
      stats.forEach(function (s) {
        if (s.type === "candidate-pair") sent += s.requestsSent || 0;
      });
      var state = pc.iceConnectionState;
      if (pc.iceGatheringState === "complete" && (sent > 0 || state === "disconnected" || state === "failed"))
        window.rtcReport = JSON.stringify({api: true, local: local, sent: sent});
      else
        setTimeout(report, 20);
    });
  }
)JS").arg(stun.Port()) +
                         WebRtcCallPeerScript(peer.Port(), peerTcp.serverPort()) + QStringLiteral("})();\n");
  ASSERT_TRUE(testenv::WriteBytes(folder + "/offer.htm",
                                  "<!DOCTYPE html><title>Offer</title><script>" + script.toUtf8() + "</script>"));
  TfrmFlyerview window({"Flyerview", folder + "/offer.htm"});
  window.show();
  QString report;
  ASSERT_TRUE(WaitFor("the page's report on its connection", [&] {
    report = RunJs(window, "window.rtcReport").toString();
    return !report.isEmpty();
  }));
  const QJsonObject stats = QJsonDocument::fromJson(report.toUtf8()).object();
  EXPECT_FALSE(stats.contains("error")) << report.toStdString();
  // The connection was made: nothing below would prove anything of an engine without WebRTC.
  EXPECT_TRUE(stats.value("api").toBool()) << "RTCPeerConnection is there: " << report.toStdString();
  for (const QJsonValue& candidate : stats.value("local").toArray())
    EXPECT_FALSE(candidate.toString().startsWith("udp")) << "a way by UDP: " << report.toStdString();
  EXPECT_EQ(stun.Datagrams(), 0) << "datagrams at the STUN server";
  EXPECT_EQ(peer.Datagrams(), 0) << "datagrams at the peer";
}

// A page from the disk names a server on the loopback in each way a page
// may: a beacon, a picture, a style sheet, a script, a frame, a request by
// fetch and by XMLHttpRequest, a WebSocket, and a WebRTC connection to a
// peer at a TCP port there. Each try but the beacon settles in the page
// (loaded, or refused) before the next; the page names what each gave over
// a last WebSocket. The engine requests nothing from the web for such a page
// (LocalContentCanAccessRemoteUrls is off): the server hears the WebSockets
// alone, and the peer a connection. (A beacon is sent and forgotten, and
// sendBeacon() says only that it was queued: it goes first, so that a beacon
// the engine sent would have come before the rest had settled.)
TEST_F(Flyerview, LocalPageReachesTheWebByWebSocketAndWebRtcOnly) {
  TRequestRecorder server;
  QTcpServer peerTcp;
  ASSERT_TRUE(peerTcp.listen(QHostAddress::LocalHost, 0));
  int peerConnections = 0;
  QObject::connect(&peerTcp, &QTcpServer::newConnection, [&] {
    while (QTcpSocket* socket = peerTcp.nextPendingConnection()) {
      socket->setParent(&peerTcp);
      ++peerConnections;
    }
  });
  TUdpListener peerUdp;
  const QString web = QString(server.Address()).replace("ws://", "http://");
  const QString folder = testenv::MakeDir("offer");
  const QString script = QStringLiteral(R"JS(
(async function () {
  var web = "%1", out = "%2", results = [];
  function send(path) {
    return new Promise(function (ok) {
      var socket = new WebSocket(out + path);
      socket.onclose = function () { ok(); };
    });
  }
  function element(tag, attribute, url, parent) {
    return new Promise(function (ok, no) {
      var e = document.createElement(tag);
      if (tag === "link") e.rel = "stylesheet";
      e.onload = ok;
      e.onerror = no;
      e[attribute] = url;
      (parent || document.body).appendChild(e);
    });
  }
  // A frame loads, the page or the engine's page of the refusal.
  function byFrame(url) {
    return new Promise(function (ok) {
      var f = document.createElement("iframe");
      f.onload = ok;
      f.src = url;
      document.body.appendChild(f);
    });
  }
  function byXhr(url) {
    return new Promise(function (ok, no) {
      var x = new XMLHttpRequest();
      x.open("GET", url);
      x.onload = ok;
      x.onerror = no;
      x.send();
    });
  }
  // Done once the connection has sent a check to the peer, or given up.
  function byPeer() {
    return new Promise(function (ok, no) {
      var pc = new RTCPeerConnection({iceServers: []});
      pc.createDataChannel("out");
      function report() {
        pc.getStats().then(function (stats) {
          var sent = 0;
          stats.forEach(function (s) { if (s.type === "candidate-pair") sent += s.requestsSent || 0; });
          var state = pc.iceConnectionState;
          if (sent > 0) ok();
          else if (state === "failed" || state === "disconnected") no(new Error(state));
          else setTimeout(report, 20);
        });
      }
      %3
    });
  }
  var ways = {
    beacon: function () { return navigator.sendBeacon(web + "beacon", "x") ? Promise.resolve() : Promise.reject(); },
    picture: function () { return element("img", "src", web + "picture.png"); },
    stylesheet: function () { return element("link", "href", web + "style.css", document.head); },
    script: function () { return element("script", "src", web + "script.js"); },
    frame: function () { return byFrame(web + "frame.htm"); },
    fetch: function () { return fetch(web + "fetch", {mode: "no-cors"}); },
    xhr: function () { return byXhr(web + "xhr"); },
    websocket: function () { return send("websocket"); },
    webrtc: byPeer,
  };
  for (var way in ways) {
    try {
      await ways[way]();
      results.push(way + "-done");
    } catch (e) {
      results.push(way + "-refused");
    }
  }
  await send("done?" + results.join(","));
})();
)JS")
                             .arg(web, server.Address(), WebRtcCallPeerScript(peerUdp.Port(), peerTcp.serverPort()));
  ASSERT_TRUE(testenv::WriteBytes(folder + "/offer.htm", "<!DOCTYPE html><html><head><title>Offer</title></head><body>"
                                                         "<script>" + script.toUtf8() + "</script></body></html>"));
  TfrmFlyerview window({"Flyerview", folder + "/offer.htm"});
  QList<QUrl> refused;
  QObject::connect(&window, &TfrmFlyerview::Refused, [&](const QUrl& url) { refused << url; });
  window.show();
  const auto done = [&] { return server.Came("GET /done?"); };
  ASSERT_TRUE(WaitFor("the page told what each try gave", done)) << server.Received().toStdString();
  // The beacon was queued, and the frame loaded the engine's page.
  EXPECT_EQ(server.Requests(),
            (QList<QByteArray>{"GET /websocket HTTP/1.1",
                               "GET /done?beacon-done,picture-refused,stylesheet-refused,script-refused,frame-done,"
                               "fetch-refused,xhr-refused,websocket-done,webrtc-done HTTP/1.1"}));
  // The engine's own refusal: the window's filter lets web addresses by.
  EXPECT_EQ(refused, QList<QUrl>());
  EXPECT_TRUE(WaitFor("WebRTC connected by TCP", [&] { return peerConnections > 0; }));
  EXPECT_EQ(peerUdp.Datagrams(), 0);
}

// A map published by the program, opened from the disk: the player's parts
// and the document's script twins load beside the page, and the map is drawn.
TEST_F(Flyerview, PublishedMapFromTheDiskIsDrawn) {
  testenv::UseShippedProgramFolder();
  TMainState state;
  TNewProjectData data;
  ASSERT_TRUE(NewProjectFromTemplate(state, data, MapsDir + "usa/map.xml"));
  state.ProjectFileName = testenv::MakeDir("projects") + "/usa.vuv";
  TPublishRequest request;
  request.Folder = testenv::MakeDir("site");
  const TPublishResult result = PublishProject(state, request);
  ASSERT_TRUE(result.Published);
  ASSERT_TRUE(QFile::exists(request.Folder + "/olvanta/usa.xml.js"));

  TfrmFlyerview window({"Flyerview", request.Folder + "/usa.htm"});
  QList<QUrl> refused;
  QObject::connect(&window, &TfrmFlyerview::Refused, [&](const QUrl& url) { refused << url; });
  window.show();
  const auto drawnState = [&] {
    return RunJs(window, "(function(){var b=document.querySelector('.olvanta-movie');"
                         "return b?(b.getAttribute('data-olvanta-state')||'')+'|'+"
                         "document.querySelectorAll('.olv-land').length:'none';})()")
        .toString();
  };
  EXPECT_TRUE(WaitFor("the map was ready", [&] { return drawnState().startsWith("ready|"); }))
      << drawnState().toStdString();
  EXPECT_EQ(drawnState(), "ready|51");
  // The map's sea, the document's background colour, fills the map box on the screen.
  const QColor sea("#B6DEFC");
  QImage image;
  EXPECT_TRUE(WaitFor("the map's sea was drawn", [&] {
    image = window.grab().toImage();
    return Pixels(image, sea) >= 20000;
  })) << Pixels(image, sea);
  // The player asks for its files by request, which is refused, and then
  // for their script twins, which are not.
  for (const QUrl& url : refused) EXPECT_FALSE(url.path().endsWith(".js")) << url.toString().toStdString();
}

// A web page loads as it did: its picture, and its own file read by fetch.
TEST_F(Flyerview, WebPageLoadsAsBefore) {
  const QString site = testenv::MakeDir("site");
  ASSERT_TRUE(WritePicture(site + "/pic.png", QColor("#d81b1b")));
  ASSERT_TRUE(testenv::WriteBytes(site + "/note.txt", "spring"));
  ASSERT_TRUE(testenv::WriteBytes(site + "/offer.htm",
                                  "<!DOCTYPE html><html><head><title>Offer</title></head><body style='margin:0'>"
                                  "<img src='pic.png' width='40' height='40'>"
                                  "<script>fetch('note.txt').then(function (r) { return r.text(); })"
                                  ".then(function (t) { document.title = 'read ' + t; });</script></body></html>"));
  THttpTestServer server(site);
  ASSERT_TRUE(server.Started());
  TfrmFlyerview window({"Flyerview", server.Url("/site/offer.htm")});
  EXPECT_FALSE(window.LocalFolder().IsLocal());
  QList<QUrl> refused;
  QObject::connect(&window, &TfrmFlyerview::Refused, [&](const QUrl& url) { refused << url; });
  window.show();
  EXPECT_TRUE(WaitFor("the page read its file", [&] { return window.WB->title() == "read spring"; }))
      << window.WB->title().toStdString();
  QImage image;
  EXPECT_TRUE(WaitFor("the page's picture was drawn", [&] {
    image = window.grab().toImage();
    return Pixels(image, QColor("#d81b1b")) >= 1600;
  }));
  EXPECT_TRUE(refused.isEmpty());
}

// The program as a user starts it, with a page from the disk beside which
// lies its picture and a file: the page shows the picture, and reads
// neither the picture through a canvas nor the file by a request; it tells
// a server on the loopback what it got.
TEST_F(Flyerview, ProgramStartedWithALocalPageShowsItsPictureAndReadsNoFile) {
  TRequestRecorder server;
  const QString folder = testenv::MakeDir("offer");
  ASSERT_TRUE(WritePicture(folder + "/pic.png", QColor("#d81b1b")));
  ASSERT_TRUE(testenv::WriteBytes(folder + "/prices.txt", "spring prices"));
  const QString script = QStringLiteral(R"JS(
window.onload = function () {
  var results = [];
  var picture = document.getElementById("pic");
  results.push(picture.naturalWidth === 40 ? "picture-shown" : "picture-missing");
  try {
    var c = document.createElement("canvas");
    c.width = c.height = 40;
    var g = c.getContext("2d");
    g.drawImage(picture, 0, 0);
    results.push("canvas-read-" + g.getImageData(0, 0, 1, 1).data[0]);
  } catch (e) {
    results.push("canvas-refused");
  }
  var x = new XMLHttpRequest();
  x.open("GET", "prices.txt");
  x.onload = function () { results.push("xhr-read-" + x.responseText.length); send(); };
  x.onerror = function () { results.push("xhr-refused"); send(); };
  x.send();
  function send() { new WebSocket("%1done?" + results.join(",")); }
};
)JS")
                             .arg(server.Address());
  const QByteArray page = "<!DOCTYPE html><title>Offer</title><img id='pic' src='pic.png'><script>" +
                         script.toUtf8() + "</script>";
  ASSERT_TRUE(testenv::WriteBytes(folder + "/offer.htm", page));
  QProcess program;
  program.setProcessChannelMode(QProcess::ForwardedChannels);
  program.start(testenv::StagedProgramDir() + "/Flyerview", {folder + "/offer.htm"});
  ASSERT_TRUE(program.waitForStarted(Left())) << program.errorString().toStdString();
  const auto done = [&] { return server.Came("GET /done?"); };
  const testing::AssertionResult answered = WaitFor("the program's page told what it got", done);
  program.kill();
  program.waitForFinished();
  ASSERT_TRUE(answered) << server.Received().toStdString();
  EXPECT_EQ(server.Requests().last(), "GET /done?picture-shown,canvas-refused,xhr-refused HTTP/1.1");
}

// Started by root without the tests' QTWEBENGINE_DISABLE_SANDBOX, as a user
// starts it from a root shell: the program turns the engine's sandbox off
// itself, as the editor does (EngineSandbox.h), and shows its page, where
// the engine alone would end it at once with "Running as root without
// --no-sandbox is not supported".
TEST_F(Flyerview, ProgramStartedByRootShowsItsPage) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root's start is looked at";
  TRequestRecorder server;
  const QString folder = testenv::MakeDir("offer");
  ASSERT_TRUE(testenv::WriteBytes(folder + "/offer.htm",
                                  "<!DOCTYPE html><title>Offer</title><script>window.onload = function () { new "
                                  "WebSocket(\"" + server.Address().toUtf8() + "shown?\" + document.title); };</script>"));
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.remove(QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX"));
  QProcess program;
  program.setProcessEnvironment(environment);
  program.start(testenv::StagedProgramDir() + "/Flyerview", {folder + "/offer.htm"});
  ASSERT_TRUE(program.waitForStarted(Left())) << program.errorString().toStdString();
  const auto shown = [&] { return server.Came("GET /shown?"); };
  const testing::AssertionResult settled = WaitFor("the program showed its page or ended", [&] {
    return shown() || program.state() == QProcess::NotRunning;
  });
  const bool ended = program.state() == QProcess::NotRunning;
  program.kill();
  program.waitForFinished();
  const QByteArray said = program.readAllStandardError();
  EXPECT_TRUE(settled) << "neither shown nor ended: " << said.toStdString();
  EXPECT_FALSE(ended) << "the program ended with " << program.exitCode() << ": " << said.toStdString();
  EXPECT_FALSE(said.contains("--no-sandbox")) << said.toStdString();
  ASSERT_TRUE(shown()) << server.Received().toStdString();
  EXPECT_EQ(server.Requests().last(), "GET /shown?Offer HTTP/1.1");
}

// The program is its own: none of the editor's code is linked into it.
TEST_F(Flyerview, ExecutableCarriesNoEditorCode) {
  QFile program(testenv::StagedProgramDir() + "/Flyerview");
  ASSERT_TRUE(program.open(QIODevice::ReadOnly));
  const QByteArray bytes = program.readAll();
  EXPECT_TRUE(bytes.contains("TfrmFlyerview"));
  for (const char* editorName : {"TXmlDocument", "TMainState", "TfrmMain", "TIniFile", "WorkProjectDir"})
    EXPECT_FALSE(bytes.contains(editorName)) << editorName;
}

}  // namespace

#include "FlyerviewTest.moc"
