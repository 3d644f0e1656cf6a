// The HTTP client against a local test server: headers of HEAD, the body of
// GET with progress, redirects within http and none to other schemes, error
// statuses, the user agent, and cancelling.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QUrl>

#include "platform/base/HttpClient.h"
#include "support/HttpTestServer.h"
#include "support/TestEnv.h"

namespace {

// Runs the client against a server started afresh for each test over a folder with one file of
// 50000 bytes. The first part of a requested path picks how the server behaves, such as /files,
// /redirect, /short or /slow, while a few requests go to addresses outside it. A GET writes its
// body into a QBuffer, and the tests compare that buffer and the response's fields with the
// fixture's body. SetUp must finish before Url is used, since Url asks the running server for the
// address.
class HttpClient : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = testenv::MakeDir(QStringLiteral("served"));
    // BodiesBeyondTheBoundAreRefused spells this length out as 50000 and 49999, so a change here
    // must be made there too.
    body_ = QByteArray(50000, 'p');
    // A fatal failure in SetUp keeps the test body from running, so no test goes on without its
    // file or server.
    ASSERT_TRUE(testenv::WriteBytes(folder_ + QStringLiteral("/pkg.fmt"), body_));
    server_ = std::make_unique<THttpTestServer>(folder_);
    ASSERT_TRUE(server_->Started());
  }

  QString Url(const QString& path) const { return server_->Url(path); }

  QString folder_;
  QByteArray body_;
  std::unique_ptr<THttpTestServer> server_;
  // SendsItsUserAgent compares against this same text.
  THttpClient http_{"Olvanta/7.00 (test)"};
};

}  // namespace

TEST_F(HttpClient, HeadGivesTheHeadersAndNoBody) {
  const THttpResponse head = http_.Head(Url(QStringLiteral("/files/pkg.fmt")));
  ASSERT_TRUE(head.Ok) << head.Error.toStdString();
  EXPECT_EQ(head.Status, 200);
  EXPECT_EQ(head.ContentType, QByteArray("application/octet-stream"));
  // Fatal, because the value is dereferenced below.
  ASSERT_TRUE(head.ContentDisposition.has_value());
  EXPECT_EQ(*head.ContentDisposition, QByteArray("attachment; filename=\"pkg.fmt\""));
  EXPECT_EQ(head.ContentLength, body_.size());
  // Received counts body bytes, so it stays 0 although ContentLength tells 50000.
  EXPECT_EQ(head.Received, 0);

  const THttpResponse bare = http_.Head(Url(QStringLiteral("/nodisposition/pkg.fmt")));
  ASSERT_TRUE(bare.Ok);
  EXPECT_FALSE(bare.ContentDisposition.has_value());
}

TEST_F(HttpClient, GetWritesTheBodyWithProgressToItsLength) {
  QBuffer sink;
  sink.open(QIODevice::WriteOnly);
  // Starts below zero so that a first report of 0 bytes passes the check in the callback.
  qint64 lastReceived = -1;
  qint64 lastTotal = -2;
  int calls = 0;
  const THttpResponse get = http_.Get(Url(QStringLiteral("/files/pkg.fmt")), sink, [&](qint64 received, qint64 total) {
    // Equal counts may follow each other; only a falling count fails.
    EXPECT_GE(received, lastReceived);
    lastReceived = received;
    lastTotal = total;
    ++calls;
    // True lets the transfer go on; CancelStopsASlowBody returns false to end it.
    return true;
  });
  ASSERT_TRUE(get.Ok) << get.Error.toStdString();
  EXPECT_EQ(sink.data(), body_);
  EXPECT_EQ(get.Received, body_.size());
  EXPECT_GT(calls, 0);
  EXPECT_EQ(lastReceived, body_.size());
  EXPECT_EQ(lastTotal, body_.size());
}

TEST_F(HttpClient, RedirectsStayWithinHttp) {
  struct Case {
    const char* target;
    bool ok;
  };
  const Case cases[] = {
      {"/files/pkg.fmt", true},
      {"file:///etc/passwd", false},
      {"ftp://127.0.0.1:9/pkg.fmt", false},
      {"dict://127.0.0.1:9/x", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target);
    QString target = QString::fromUtf8(c.target);
    // Only a bare path gets the test server's address; targets with a scheme of their own go out
    // as written.
    if (target.startsWith(QLatin1Char('/'))) target = Url(target);
    QBuffer sink;
    sink.open(QIODevice::WriteOnly);
    const THttpResponse get =
        http_.Get(Url(QStringLiteral("/redirect?to=") + QString::fromUtf8(QUrl::toPercentEncoding(target))), sink);
    EXPECT_EQ(get.Ok, c.ok) << get.Error.toStdString();
    if (c.ok) {
      EXPECT_EQ(sink.data(), body_);
    } else {
      // Neither the target's content nor a body of the redirect itself may reach the sink.
      EXPECT_TRUE(sink.data().isEmpty());
      EXPECT_FALSE(get.Error.isEmpty());
    }
  }
  // A link of another scheme is refused before anything is read.
  QBuffer sink;
  sink.open(QIODevice::WriteOnly);
  const THttpResponse local = http_.Get(QStringLiteral("file:///etc/hostname"), sink);
  EXPECT_FALSE(local.Ok);
  EXPECT_TRUE(sink.data().isEmpty());
}

TEST_F(HttpClient, ErrorStatusesAndShortBodiesFail) {
  QBuffer sink;
  sink.open(QIODevice::WriteOnly);
  const THttpResponse missing = http_.Get(Url(QStringLiteral("/files/none.fmt")), sink);
  EXPECT_FALSE(missing.Ok);
  EXPECT_TRUE(missing.Error.contains(QStringLiteral("404"))) << missing.Error.toStdString();
  const THttpResponse shortBody = http_.Get(Url(QStringLiteral("/short/pkg.fmt")), sink);
  EXPECT_FALSE(shortBody.Ok);
  EXPECT_FALSE(shortBody.Error.isEmpty());
  // A failed connection also comes back as a response with Ok false and an Error text, here with
  // no HTTP status to report.
  const THttpResponse refused = http_.Head(QStringLiteral("http://127.0.0.1:1/x"));
  EXPECT_FALSE(refused.Ok);
  EXPECT_FALSE(refused.Error.isEmpty());
}

TEST_F(HttpClient, SendsItsUserAgent) {
  QBuffer sink;
  sink.open(QIODevice::WriteOnly);
  ASSERT_TRUE(http_.Get(Url(QStringLiteral("/agent")), sink).Ok);
  EXPECT_EQ(sink.data(), QByteArray("Olvanta/7.00 (test)"));
}

TEST_F(HttpClient, CancelStopsASlowBody) {
  QBuffer sink;
  sink.open(QIODevice::WriteOnly);
  // The callback goes on while the count is 0 and asks to stop at the first report of any bytes.
  const THttpResponse get =
      http_.Get(Url(QStringLiteral("/slow/pkg.fmt")), sink, [](qint64 received, qint64) { return received == 0; });
  EXPECT_FALSE(get.Ok);
  EXPECT_TRUE(get.Cancelled);
  // Fewer than 50000 bytes shows that the transfer ended early, not merely that it was marked as
  // cancelled afterwards.
  EXPECT_LT(get.Received, body_.size());
}

// A body larger than allowed is refused: before it comes when its declared
// length says so, else once the bytes received pass the bound; the sink never
// gets more than the bound.
TEST_F(HttpClient, BodiesBeyondTheBoundAreRefused) {
  struct Case {
    const char* path;
    qint64 bound;
    bool ok;
    qint64 received;  // -1: anything up to the bound
  };
  // The bound is inclusive: a body of 50000 bytes passes at 50000 and is refused at 49999 with
  // nothing received.
  const Case cases[] = {
      {"/files/pkg.fmt", 50000, true, 50000},
      {"/files/pkg.fmt", 49999, false, 0},    // declared too long
      {"/endless/pkg.fmt", 200000, false, -1},  // no length declared, never ends
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.path) + " within " + std::to_string(c.bound));
    QBuffer sink;
    sink.open(QIODevice::WriteOnly);
    // The empty braces stand for no progress callback, so that the bound can be given after it.
    const THttpResponse get = http_.Get(Url(QString::fromUtf8(c.path)), sink, {}, c.bound);
    EXPECT_EQ(get.Ok, c.ok) << get.Error.toStdString();
    // Going over the bound has its own flag, which tells it apart from a cancel and from other
    // failures.
    EXPECT_EQ(get.TooLarge, !c.ok);
    EXPECT_FALSE(get.Cancelled);
    EXPECT_LE(sink.data().size(), c.bound);
    EXPECT_EQ(get.Received, sink.data().size());
    // For the endless body the exact count is left open; the checks above still hold it to at most
    // 200000 and equal to what the sink got.
    if (c.received >= 0) {
      EXPECT_EQ(get.Received, c.received);
    }
  }
}
