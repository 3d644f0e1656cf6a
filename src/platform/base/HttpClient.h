#pragma once
// A small HTTP client over libcurl for downloads that the user starts: HEAD
// and GET, redirects followed, http and https only (for the link and for
// every redirect; file:// and other schemes are refused by libcurl), cookies
// kept between the requests of one client, an error status (400 and above)
// taken as a failure. A transfer slower than 1 KiB a second for half a minute
// has stalled and fails.
//
// Requests run on the calling thread. The progress callback is called about
// every 50 ms and whenever data arrives, so a caller can keep its window
// responsive and cancel by returning false.

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QIODevice;

// Bytes of the body received so far and the expected total (-1 while unknown).
// Returning false cancels the request.
using THttpProgress = std::function<bool(qint64 received, qint64 total)>;

struct THttpResponse {
  bool Ok = false;  // the whole response arrived with a status below 400
  bool Cancelled = false;
  QString Error;  // libcurl's description of a failure, in English
  long Status = 0;
  QByteArray ContentType;  // as sent, empty when missing
  std::optional<QByteArray> ContentDisposition;
  qint64 ContentLength = -1;  // as declared, -1 when missing
  qint64 Received = 0;        // body bytes taken by the sink
  bool TooLarge = false;      // the body was, or was declared, larger than allowed
};

class THttpClient {
 public:
  // `userAgent` names the program; `accept` is sent as the Accept header.
  explicit THttpClient(const QByteArray& userAgent, const QByteArray& accept = "text/html, */*");
  ~THttpClient();
  THttpClient(const THttpClient&) = delete;
  THttpClient& operator=(const THttpClient&) = delete;

  THttpResponse Head(const QString& url, const THttpProgress& progress = {});
  // The body goes to `sink` as it arrives; a sink that takes less than it is
  // given stops the request as a failure. A body larger than `maxBody` bytes
  // (when it is not negative) is refused as soon as its declared length or
  // the bytes received show it: TooLarge, and the sink gets no more than
  // `maxBody` bytes.
  THttpResponse Get(const QString& url, QIODevice& sink, const THttpProgress& progress = {}, qint64 maxBody = -1);

 private:
  struct TImpl;
  std::unique_ptr<TImpl> d_;
};
