/*
 * Runs HTTP and HTTPS requests one at a time on a libcurl easy handle that lives as long as the
 * client. Head and Get each reset the handle through Configure, add their own options and hand a
 * TTransfer to Perform. Perform drives the request on a temporary multi handle, while WriteBody
 * passes the body to the caller's device and records in the TTransfer why it stopped. Perform then
 * turns libcurl's result and those flags into a THttpResponse.
 */
#include "platform/base/HttpClient.h"

#include <QIODevice>
#include <QUrl>

#include <curl/curl.h>

#include <mutex>

namespace {

constexpr long kMaxRedirects = 10;
// The longest wait between two progress calls while the network is idle, and so roughly how long a
// cancel may take to be noticed.
constexpr int kPollMs = 50;
constexpr long kConnectTimeoutS = 30;
// A transfer that brings less than 1 KiB a second for half a minute has stalled.
constexpr long kStallBytesPerSecond = 1024;
constexpr long kStallSeconds = 30;

// Runs before the first easy handle is made; call_once makes clients constructed at the same time
// on several threads wait for one initialisation.
void InitCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Lives on the stack of Head or Get for one request. A negative MaxBody means no limit.
struct TTransfer {
  QIODevice* Sink = nullptr;
  qint64 Received = 0;
  qint64 MaxBody = -1;
  bool SinkFailed = false;
  bool TooLarge = false;
};

// The limit is checked before writing, so a block that would cross it is dropped whole: with
// MaxBody 1000 and Received 900, a block of 200 is refused and Received stays 900, while a block
// of 100 still passes. Without a sink the data is accepted but not counted.
size_t WriteBody(char* data, size_t size, size_t count, void* user) {
  auto* transfer = static_cast<TTransfer*>(user);
  const size_t bytes = size * count;
  if (!transfer->Sink) return bytes;
  if (transfer->MaxBody >= 0 && transfer->Received + qint64(bytes) > transfer->MaxBody) {
    transfer->TooLarge = true;
    return 0;  // libcurl stops with a write error
  }
  if (transfer->Sink->write(data, qint64(bytes)) != qint64(bytes)) {
    transfer->SinkFailed = true;
    return 0;  // libcurl stops with a write error
  }
  transfer->Received += qint64(bytes);
  return bytes;
}

THttpResponse NotStarted() {
  THttpResponse response;
  response.Error = QStringLiteral("The HTTP client could not be started.");
  return response;
}

QByteArray EncodedUrl(const QString& url) { return QUrl(url.trimmed(), QUrl::TolerantMode).toEncoded(); }

}  // namespace

struct THttpClient::TImpl {
  CURL* Easy = nullptr;
  curl_slist* Headers = nullptr;
  QByteArray UserAgent;
  char ErrorBuffer[CURL_ERROR_SIZE] = {};

  // The reset drops the options of the previous request, such as NOBODY from a Head or the size
  // limit of a Get, and the pointer to its finished TTransfer. Anything a request needs must
  // therefore be set again here or after this call.
  void Configure(const QByteArray& url) {
    curl_easy_reset(Easy);  // keeps the cookies and the connections
    ErrorBuffer[0] = '\0';
    curl_easy_setopt(Easy, CURLOPT_URL, url.constData());
    curl_easy_setopt(Easy, CURLOPT_ERRORBUFFER, ErrorBuffer);
    curl_easy_setopt(Easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // Redirects are held to the same schemes, so a server cannot send the client on to a file or
    // FTP address.
    curl_easy_setopt(Easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(Easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(Easy, CURLOPT_MAXREDIRS, kMaxRedirects);
    curl_easy_setopt(Easy, CURLOPT_USERAGENT, UserAgent.constData());
    // libcurl keeps only the pointer to this list, so the list must outlive the transfer.
    curl_easy_setopt(Easy, CURLOPT_HTTPHEADER, Headers);
    curl_easy_setopt(Easy, CURLOPT_COOKIEFILE, "");
    // A status of 400 or above ends as an error, so Ok stays false, yet Status still carries the
    // code.
    curl_easy_setopt(Easy, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(Easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(Easy, CURLOPT_CONNECTTIMEOUT, kConnectTimeoutS);
    curl_easy_setopt(Easy, CURLOPT_LOW_SPEED_LIMIT, kStallBytesPerSecond);
    curl_easy_setopt(Easy, CURLOPT_LOW_SPEED_TIME, kStallSeconds);
  }

  THttpResponse Perform(TTransfer& transfer, const THttpProgress& progress) {
    curl_easy_setopt(Easy, CURLOPT_WRITEFUNCTION, &WriteBody);
    curl_easy_setopt(Easy, CURLOPT_WRITEDATA, &transfer);
    THttpResponse response;
    CURLM* multi = curl_multi_init();
    curl_multi_add_handle(multi, Easy);
    CURLcode code = CURLE_OK;
    int running = 1;
    while (running > 0) {
      if (curl_multi_perform(multi, &running) != CURLM_OK) {
        code = CURLE_FAILED_INIT;
        break;
      }
      // Also asked after the last step, so a false there marks even a finished transfer as
      // cancelled. The total is -1 while the length is unknown.
      if (progress && !progress(transfer.Received, ContentLength())) {
        response.Cancelled = true;
        break;
      }
      if (running > 0) curl_multi_poll(multi, nullptr, 0, kPollMs, nullptr);
    }
    int left = 0;
    // The multi interface reports a transfer's own result only through this queue; a successful
    // curl_multi_perform says nothing about it.
    while (CURLMsg* message = curl_multi_info_read(multi, &left))
      if (message->msg == CURLMSG_DONE && message->easy_handle == Easy) code = message->data.result;
    curl_multi_remove_handle(multi, Easy);
    curl_multi_cleanup(multi);

    curl_easy_getinfo(Easy, CURLINFO_RESPONSE_CODE, &response.Status);
    char* type = nullptr;
    if (curl_easy_getinfo(Easy, CURLINFO_CONTENT_TYPE, &type) == CURLE_OK && type) response.ContentType = type;
    curl_header* disposition = nullptr;
    // Request -1 picks the last response, the one after any redirects. The value is copied because
    // libcurl owns the header.
    if (curl_easy_header(Easy, "Content-Disposition", 0, CURLH_HEADER, -1, &disposition) == CURLHE_OK)
      response.ContentDisposition = QByteArray(disposition->value);
    response.ContentLength = ContentLength();
    response.Received = transfer.Received;
    // Covers both ways to exceed the limit: WriteBody counting the bytes, or libcurl refusing the
    // declared length.
    response.TooLarge = transfer.TooLarge || code == CURLE_FILESIZE_EXCEEDED;
    if (response.Cancelled) return response;
    if (code != CURLE_OK) {
      response.Error = QString::fromUtf8(ErrorBuffer[0] ? ErrorBuffer : curl_easy_strerror(code));
      // libcurl would only report a write error here; the device knows the actual reason.
      if (transfer.SinkFailed && transfer.Sink) response.Error = transfer.Sink->errorString();
      return response;
    }
    response.Ok = true;
    return response;
  }

  qint64 ContentLength() const {
    curl_off_t length = -1;
    if (curl_easy_getinfo(Easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) != CURLE_OK) return -1;
    return length < 0 ? -1 : qint64(length);
  }
};

THttpClient::THttpClient(const QByteArray& userAgent, const QByteArray& accept) : d_(std::make_unique<TImpl>()) {
  InitCurlOnce();
  d_->Easy = curl_easy_init();
  d_->UserAgent = userAgent;
  const QByteArray header = QByteArray("Accept: ") + accept;
  d_->Headers = curl_slist_append(nullptr, header.constData());
}

THttpClient::~THttpClient() {
  // The handle goes first, as its options still point to the header list.
  if (d_->Easy) curl_easy_cleanup(d_->Easy);
  curl_slist_free_all(d_->Headers);
}

THttpResponse THttpClient::Head(const QString& url, const THttpProgress& progress) {
  if (!d_->Easy) return NotStarted();
  d_->Configure(EncodedUrl(url));
  curl_easy_setopt(d_->Easy, CURLOPT_NOBODY, 1L);
  TTransfer transfer;
  return d_->Perform(transfer, progress);
}

THttpResponse THttpClient::Get(const QString& url, QIODevice& sink, const THttpProgress& progress, qint64 maxBody) {
  if (!d_->Easy) return NotStarted();
  d_->Configure(EncodedUrl(url));
  curl_easy_setopt(d_->Easy, CURLOPT_HTTPGET, 1L);
  // A declared length beyond the limit is refused before the body comes.
  if (maxBody >= 0) curl_easy_setopt(d_->Easy, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(maxBody));
  TTransfer transfer;
  transfer.Sink = &sink;
  transfer.MaxBody = maxBody;
  return d_->Perform(transfer, progress);
}
