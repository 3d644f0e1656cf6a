// Flyerview: the address of its arguments, its window, the page it shows, and
// what a page from the disk may read.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QHash>
#include <QHostAddress>
#include <QIcon>
#include <QImage>
#include <QScreen>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QUuid>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineView>

#include "flyerview/uFlyerview.h"
#include "support/TestEnv.h"

namespace {

constexpr int kWait = 60000;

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

TEST(Flyerview, AddressFromTheFirstArgument) {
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

TEST(Flyerview, FixedToolWindowCentredOnTheDesktop) {
  TfrmFlyerview window({"Flyerview"});
  EXPECT_EQ(window.windowTitle(), "Olvanta - Flyerview");
  // The program's icon, the desktop entry's picture, whatever the application's icon.
  const auto picture = [](const QIcon& icon) { return icon.pixmap(QSize(48, 48)).toImage(); };
  const QImage icon = picture(QIcon(QStringLiteral(OLVANTA_SOURCE_DIR "/packaging/olvanta-256.png")));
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

TEST(Flyerview, ShowsTheLocalPageOnFirstShow) {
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
  ASSERT_TRUE(loaded.wait(kWait) || !loaded.isEmpty());
  EXPECT_TRUE(loaded.first().first().toBool());
  EXPECT_EQ(window.WB->url(), QUrl::fromLocalFile(page));
  EXPECT_EQ(window.WB->title(), "Spring offer");

  const QString shot = qEnvironmentVariable("OLVANTA_SCREENSHOT_DIR");
  if (!shot.isEmpty()) {
    // Once drawn, the page's blue is in the window.
    QImage image;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
          image = window.grab().toImage();
          return image.pixelColor(image.rect().center()) == QColor("#2266aa");
        },
        kWait));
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
  EXPECT_TRUE(QTest::qWaitFor([&] { return loaded.size() == 2 && window.WB->url() == blank; }, kWait))
      << "the page's own navigation was stopped: " << window.WB->url().toString().toStdString();
  EXPECT_EQ(started, (QStringList{QUrl::fromLocalFile(page).toString(), blank.toString()}));
}

// A page opened from the disk tries to read a file beside it and one in the
// home folder, by XMLHttpRequest, fetch and a frame, and to send what it
// read over a WebSocket to a server on the loopback; last it names there
// what each try gave. As in a browser it reads neither file, and the server
// hears the page's last message and nothing of the files before it.
TEST(Flyerview, LocalPageReadsNoOtherLocalFile) {
  TRequestRecorder server;
  const QString folder = testenv::MakeDir("offer");
  const QString home = testenv::MakeDir("home");
  const QByteArray beside = QUuid::createUuid().toByteArray(QUuid::WithoutBraces);
  const QByteArray secret = QUuid::createUuid().toByteArray(QUuid::WithoutBraces);
  ASSERT_TRUE(testenv::WriteBytes(folder + "/prices.txt", beside));
  ASSERT_TRUE(testenv::WriteBytes(home + "/notes.txt", secret));
  const QString page = folder + "/offer.htm";
  const QString script = QStringLiteral(R"JS(
(async function () {
  var out = "%1", results = [];
  var files = {beside: "%2", home: "%3"};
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
  var ways = {xhr: byXhr, fetch: byFetch, frame: byFrame};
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
  await send("done?" + results.join(","));
})();
)JS")
                             .arg(server.Address(), QUrl::fromLocalFile(folder + "/prices.txt").toString(),
                                  QUrl::fromLocalFile(home + "/notes.txt").toString());
  ASSERT_TRUE(testenv::WriteBytes(page, "<!DOCTYPE html><html><head><title>Offer</title></head><body><p>Offer</p>"
                                        "<script>" + script.toUtf8() + "</script></body></html>"));
  TfrmFlyerview window({"Flyerview", page});
  window.show();
  const auto done = [&] {
    for (const QByteArray& request : server.Requests())
      if (request.startsWith("GET /done?")) return true;
    return false;
  };
  ASSERT_TRUE(QTest::qWaitFor(done, kWait)) << server.Received().toStdString();
  EXPECT_EQ(server.Requests().last(),
            "GET /done?xhr-beside-refused,fetch-beside-refused,frame-beside-refused,"
            "xhr-home-refused,fetch-home-refused,frame-home-refused HTTP/1.1");
  EXPECT_FALSE(server.Received().contains(beside)) << "the file beside the page reached the server";
  EXPECT_FALSE(server.Received().contains(secret)) << "the file in the home folder reached the server";
}

// The program is its own: none of the editor's code is linked into it.
TEST(Flyerview, ExecutableCarriesNoEditorCode) {
  QFile program(testenv::StagedProgramDir() + "/Flyerview");
  ASSERT_TRUE(program.open(QIODevice::ReadOnly));
  const QByteArray bytes = program.readAll();
  EXPECT_TRUE(bytes.contains("TfrmFlyerview"));
  for (const char* editorName : {"TXmlDocument", "TMainState", "TfrmMain", "TIniFile", "WorkProjectDir"})
    EXPECT_FALSE(bytes.contains(editorName)) << editorName;
}

}  // namespace
