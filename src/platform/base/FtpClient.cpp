#include "platform/base/FtpClient.h"

#include <curl/curl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include <algorithm>

namespace {

void InitCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// One request: what to send besides the login and the path.
struct TRequest {
  QString path;  // absolute remote path; a folder ends in "/"
  QStringList quote;      // commands before the transfer
  QStringList postQuote;  // commands after a successful transfer
  bool noBody = true;
  // The open file to store (-1 for none) and how many bytes of it, from its start.
  int upload = -1;
  qint64 uploadSize = 0;
  QByteArray* download = nullptr;
  bool listing = false;    // the download is a folder listing, held to the listing limits
  QByteArray listCommand;  // "MLSD"; empty for LIST
  // A stop or a set abort flag ends it; an unabortable request is a clean-up
  // after a stop, held to the short clean-up time instead.
  bool abortable = true;
};

// "/a/b" + "c" -> "/a/b/c"; an absolute `name` stands alone.
QString JoinPath(const QString& dir, const QString& name) {
  if (name.startsWith(QLatin1Char('/'))) return name;
  return dir.endsWith(QLatin1Char('/')) ? QString(dir + name) : QString(dir + QLatin1Char('/') + name);
}

QString ParentPath(const QString& dir) {
  const qsizetype cut = dir.lastIndexOf(QLatin1Char('/'));
  return cut <= 0 ? QStringLiteral("/") : dir.left(cut);
}

QString WithoutTrailingSlash(QString dir) {
  while (dir.size() > 1 && dir.endsWith(QLatin1Char('/'))) dir.chop(1);
  return dir.isEmpty() ? QStringLiteral("/") : dir;
}

bool HoldsLineBreak(QStringView text) {
  return std::any_of(text.begin(), text.end(), [](QChar c) {
    return c == QLatin1Char('\r') || c == QLatin1Char('\n') || c.unicode() == 0;
  });
}

// A text with its line breaks written as \r and \n, so that it shows on one line.
QString Visible(QString text) {
  return text.replace(QLatin1Char('\r'), QStringLiteral("\\r")).replace(QLatin1Char('\n'), QStringLiteral("\\n"));
}

// "%s" in `format` replaced by `args` in order.
QString Format(const QString& format, const QStringList& args) {
  QString out;
  qsizetype next = 0;
  for (qsizetype i = 0; i < format.size(); ++i) {
    if (format.at(i) == QLatin1Char('%') && i + 1 < format.size() && format.at(i + 1) == QLatin1Char('s')) {
      if (next < args.size()) out += args.at(next);
      ++next;
      ++i;
      continue;
    }
    out += format.at(i);
  }
  return out;
}

QString SizeText(qint64 bytes) {
  if (bytes >= 1024 * 1024 && bytes % (1024 * 1024) == 0) return QStringLiteral("%1 MiB").arg(bytes / (1024 * 1024));
  if (bytes >= 1024 && bytes % 1024 == 0) return QStringLiteral("%1 KiB").arg(bytes / 1024);
  return QStringLiteral("%1 bytes").arg(bytes);
}

int ReplyCode(const QByteArray& line) {
  if (line.size() < 3) return 0;
  bool ok = false;
  const int code = line.left(3).toInt(&ok);
  return ok ? code : 0;
}

// The folder of a "257" reply: the text between the first quote and its
// closing quote, with doubled quotes read as one. Broken when the name holds
// a line break or its quote is not closed on the line (the name ran into a
// line end).
struct TPwdReply {
  bool Found = false;
  bool Broken = false;
  QString Folder;
  QString Shown;  // the reply as the server sent it
};

TPwdReply ParsePwd(const QList<QByteArray>& replies, qsizetype at) {
  TPwdReply pwd;
  pwd.Found = true;
  const QByteArray& reply = replies.at(at);
  QByteArrayList rest;
  for (qsizetype i = at; i < replies.size(); ++i) rest << replies.at(i);
  pwd.Shown = QString::fromUtf8(rest.join('\n'));
  const qsizetype open = reply.indexOf('"');
  if (open < 0) return pwd;  // no quoted name: the folder asked for stands
  QByteArray dir;
  for (qsizetype i = open + 1; i < reply.size(); ++i) {
    if (reply.at(i) != '"') {
      dir += reply.at(i);
      continue;
    }
    if (i + 1 < reply.size() && reply.at(i + 1) == '"') {
      dir += '"';
      ++i;
      continue;
    }
    pwd.Folder = QString::fromUtf8(dir);
    pwd.Broken = HoldsLineBreak(pwd.Folder);
    return pwd;
  }
  pwd.Broken = true;
  return pwd;
}

}  // namespace

void TFtpStop::Stop() { ShutDown(false); }

void TFtpStop::StopAll() { ShutDown(true); }

void TFtpStop::ShutDown(bool cleanUpToo) {
  stopped_ = true;
  const std::lock_guard<std::mutex> lock(mutex_);
  const auto stops = [&](int socket) { return cleanUpToo || !cleanUp_.count(socket); };
  // A goodbye the server may read; nobody waits for its answer.
  if (control_ >= 0 && sockets_.count(control_) && stops(control_))
    ::send(control_, "QUIT\r\n", 6, MSG_NOSIGNAL | MSG_DONTWAIT);
  for (const int socket : sockets_)
    if (stops(socket)) ::shutdown(socket, SHUT_RDWR);
}

void TFtpStop::Opened(int socket, bool cleanUp) {
  const std::lock_guard<std::mutex> lock(mutex_);
  sockets_.insert(socket);
  if (cleanUp) cleanUp_.insert(socket);
}

int TFtpStop::Close(int socket) {
  // Under the lock, so that Stop never shuts down a number the system has
  // already given to another file.
  const std::lock_guard<std::mutex> lock(mutex_);
  sockets_.erase(socket);
  cleanUp_.erase(socket);
  if (control_ == socket) control_ = -1;
  return ::close(socket);
}

void TFtpStop::SetControl(int socket) {
  const std::lock_guard<std::mutex> lock(mutex_);
  control_ = sockets_.count(socket) ? socket : -1;
}

struct TFtpClient::TImpl {
  CURL* curl = nullptr;
  TFtpLogin login;
  TFtpLimits limits;
  TFtpTexts texts;
  QString current;
  QString loginDir;
  int mlsd = -1;  // -1 not tried yet, 1 accepted, 0 refused
  QList<QByteArray> replies;
  char errorBuffer[CURL_ERROR_SIZE] = {};
  const std::atomic<bool>* abortFlag = nullptr;
  std::shared_ptr<TFtpStop> stop = std::make_shared<TFtpStop>();
  std::function<void(qint64, qint64)> progress;
  // The request running now.
  const TRequest* request = nullptr;
  qint64 uploaded = 0;
  int readError = 0;  // why the file to store could not be read; 0 when it could
  qint64 listedBytes = 0;
  qint64 listedLines = 0;
  bool listingTooLarge = false;

  bool Cancelled() const { return stop->Stopped() || (abortFlag && abortFlag->load()); }

  static size_t OnHeader(char* data, size_t size, size_t count, void* self) {
    auto* d = static_cast<TImpl*>(self);
    QByteArray line(data, qsizetype(size * count));
    while (line.endsWith('\n') || line.endsWith('\r')) line.chop(1);
    if (!line.isEmpty()) d->replies.append(line);
    return size * count;
  }

  static size_t OnWrite(char* data, size_t size, size_t count, void* self) {
    auto* d = static_cast<TImpl*>(self);
    const size_t bytes = size * count;
    if (!d->request || !d->request->download) return bytes;
    if (d->request->listing) {
      d->listedBytes += qint64(bytes);
      d->listedLines += std::count(data, data + bytes, '\n');
      if (d->listedBytes > d->limits.MaxListingBytes || d->listedLines > d->limits.MaxListingLines) {
        d->listingTooLarge = true;
        return 0;  // libcurl stops with a write error
      }
    }
    d->request->download->append(data, qsizetype(bytes));
    return bytes;
  }

  static size_t OnRead(char* buffer, size_t size, size_t count, void* self) {
    auto* d = static_cast<TImpl*>(self);
    const TRequest& r = *d->request;
    const qint64 wanted = std::min(qint64(size * count), r.uploadSize - d->uploaded);
    if (wanted <= 0) return 0;
    // By offset: the descriptor's own position is the caller's.
    ssize_t n;
    do {
      n = ::pread(r.upload, buffer, size_t(wanted), off_t(d->uploaded));
    } while (n < 0 && errno == EINTR);
    // A file that got shorter since its size was taken is no complete copy.
    if (n <= 0) {
      d->readError = n < 0 ? errno : EIO;
      return CURL_READFUNC_ABORT;
    }
    d->uploaded += n;
    return size_t(n);
  }

  static int OnProgress(void* self, curl_off_t, curl_off_t, curl_off_t total, curl_off_t sent) {
    auto* d = static_cast<TImpl*>(self);
    if (d->request && d->request->abortable && d->Cancelled()) return 1;
    if (d->request && d->request->upload >= 0 && d->progress) d->progress(qint64(sent), qint64(total));
    return 0;
  }

  static curl_socket_t OnOpenSocket(void* self, curlsocktype, curl_sockaddr* address) {
    auto* d = static_cast<TImpl*>(self);
    const int socket = ::socket(address->family, address->socktype | SOCK_CLOEXEC, address->protocol);
    // A clean-up's connection is its own: a stop that arrives once it has
    // begun does not cut it short.
    if (socket >= 0) d->stop->Opened(socket, d->request && !d->request->abortable);
    return socket >= 0 ? socket : CURL_SOCKET_BAD;
  }

  static int OnCloseSocket(void* stop, curl_socket_t socket) { return static_cast<TFtpStop*>(stop)->Close(socket); }

  // The URL of an absolute path: "/%2F" and the percent-encoded names, so
  // that the server reads the path from its root whatever folder it is in.
  bool SetUrl(const QString& path, QString& error) {
    QByteArray encoded = "/%2F";
    const QStringList parts = path.split(QLatin1Char('/'));
    for (qsizetype i = 1; i < parts.size(); ++i) {
      const QByteArray name = parts.at(i).toUtf8();
      char* escaped = curl_easy_escape(curl, name.constData(), int(name.size()));
      if (!escaped) return false;
      if (i > 1) encoded += '/';
      encoded += escaped;
      curl_free(escaped);
    }
    CURLU* url = curl_url();
    const QByteArray host = login.Host.toUtf8();
    const QByteArray port = QByteArray::number(login.Port);
    CURLUcode rc = curl_url_set(url, CURLUPART_SCHEME, "ftp", 0);
    if (!rc) rc = curl_url_set(url, CURLUPART_HOST, host.constData(), 0);
    if (!rc) rc = curl_url_set(url, CURLUPART_PORT, port.constData(), 0);
    if (!rc) rc = curl_url_set(url, CURLUPART_PATH, encoded.constData(), 0);
    char* text = nullptr;
    if (!rc) rc = curl_url_get(url, CURLUPART_URL, &text, 0);
    curl_url_cleanup(url);
    if (rc) {
      error = QString::fromUtf8(curl_url_strerror(rc)) + QStringLiteral(": ") + login.Host;
      return false;
    }
    curl_easy_setopt(curl, CURLOPT_URL, text);
    curl_free(text);
    return true;
  }

  void SetTimeouts(const TRequest& r) {
    if (!r.abortable) {
      const long ms = std::max(1L, limits.CleanupMilliseconds);
      curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, ms);
      curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, ms);
      curl_easy_setopt(curl, CURLOPT_ACCEPTTIMEOUT_MS, ms);
      // Also the wait for the answer to the QUIT that ends the session.
      curl_easy_setopt(curl, CURLOPT_SERVER_RESPONSE_TIMEOUT, (ms + 999) / 1000);
      // The stopped connection may still look reusable (a stop during the
      // rename after a complete transfer leaves it in the cache).
      curl_easy_setopt(curl, CURLOPT_FRESH_CONNECT, 1L);
      return;
    }
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, limits.ConnectSeconds);
    curl_easy_setopt(curl, CURLOPT_ACCEPTTIMEOUT_MS, limits.ConnectSeconds * 1000);
    curl_easy_setopt(curl, CURLOPT_SERVER_RESPONSE_TIMEOUT, limits.ResponseSeconds);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, limits.LowSpeedBytes);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, limits.LowSpeedSeconds);
  }

  // Runs one request on the kept connection; false with `error` and
  // `failure` set.
  bool Perform(const TRequest& r, QString& error, TFailure& failure, CURLcode* code = nullptr) {
    if (code) *code = CURLE_OK;
    if (!curl) {
      error = QStringLiteral("Not connected");
      failure = TFailure::Other;
      return false;
    }
    if (r.abortable && Cancelled()) {
      error = texts.Cancelled;
      failure = TFailure::Cancelled;
      return false;
    }
    curl_easy_reset(curl);
    replies.clear();
    errorBuffer[0] = '\0';
    uploaded = 0;
    readError = 0;
    listedBytes = 0;
    listedLines = 0;
    listingTooLarge = false;
    if (!SetUrl(r.path, error)) {
      failure = TFailure::Other;
      return false;
    }
    const QByteArray user = login.User.toUtf8();
    const QByteArray password = login.Password.toUtf8();
    curl_easy_setopt(curl, CURLOPT_USERNAME, user.constData());
    curl_easy_setopt(curl, CURLOPT_PASSWORD, password.constData());
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_FTP_FILEMETHOD, long(CURLFTPMETHOD_NOCWD));
    // The data connection goes to the server's own address, whatever address
    // its PASV reply names.
    curl_easy_setopt(curl, CURLOPT_FTP_SKIP_PASV_IP, 1L);
    SetTimeouts(r);
    if (!login.Passive) {
      curl_easy_setopt(curl, CURLOPT_FTPPORT, "-");
      curl_easy_setopt(curl, CURLOPT_FTP_USE_EPRT, 0L);
    }
    curl_easy_setopt(curl, CURLOPT_OPENSOCKETFUNCTION, &TImpl::OnOpenSocket);
    curl_easy_setopt(curl, CURLOPT_OPENSOCKETDATA, this);
    curl_easy_setopt(curl, CURLOPT_CLOSESOCKETFUNCTION, &TImpl::OnCloseSocket);
    curl_easy_setopt(curl, CURLOPT_CLOSESOCKETDATA, stop.get());
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, &TImpl::OnHeader);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, this);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &TImpl::OnWrite);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &TImpl::OnProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, this);

    curl_slist* quote = nullptr;
    curl_slist* postQuote = nullptr;
    QList<QByteArray> keep;
    for (const QString& command : r.quote) {
      keep.append(command.toUtf8());
      quote = curl_slist_append(quote, keep.last().constData());
    }
    for (const QString& command : r.postQuote) {
      keep.append(command.toUtf8());
      postQuote = curl_slist_append(postQuote, keep.last().constData());
    }
    if (quote) curl_easy_setopt(curl, CURLOPT_QUOTE, quote);
    if (postQuote) curl_easy_setopt(curl, CURLOPT_POSTQUOTE, postQuote);
    if (!r.listCommand.isEmpty()) curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, r.listCommand.constData());
    if (r.upload >= 0) {
      curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
      curl_easy_setopt(curl, CURLOPT_READFUNCTION, &TImpl::OnRead);
      curl_easy_setopt(curl, CURLOPT_READDATA, this);
      curl_easy_setopt(curl, CURLOPT_INFILESIZE_LARGE, curl_off_t(r.uploadSize));
    } else if (r.noBody) {
      curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
    }

    request = &r;
    const CURLcode rc = curl_easy_perform(curl);
    request = nullptr;
    curl_slist_free_all(quote);
    curl_slist_free_all(postQuote);
    curl_socket_t control = CURL_SOCKET_BAD;
    if (curl_easy_getinfo(curl, CURLINFO_ACTIVESOCKET, &control) == CURLE_OK) stop->SetControl(int(control));
    if (code) *code = rc;
    if (rc == CURLE_OK) return true;
    if (listingTooLarge) {
      failure = TFailure::ListingTooLarge;
      error = Format(texts.ListingTooLarge, {r.path, SizeText(limits.MaxListingBytes),
                                             QString::number(limits.MaxListingLines)});
    } else if (r.abortable && Cancelled()) {
      failure = TFailure::Cancelled;
      error = texts.Cancelled;
    } else if (rc == CURLE_OPERATION_TIMEDOUT) {
      failure = TFailure::TimedOut;
      error = FailureText(rc);
    } else {
      failure = TFailure::Other;
      error = FailureText(rc);
    }
    return false;
  }

  // libcurl's error text with the server's reply that caused it.
  QString FailureText(CURLcode rc) const {
    QString text = QString::fromUtf8(errorBuffer);
    if (text.isEmpty()) text = QString::fromUtf8(curl_easy_strerror(rc));
    const QByteArray reply = FailedReply();
    if (!reply.isEmpty()) text += QStringLiteral(" (") + QString::fromUtf8(reply) + QLatin1Char(')');
    return text;
  }

  QByteArray FailedReply() const {
    QByteArray reply;
    for (const QByteArray& line : replies)
      if (ReplyCode(line) >= 400) reply = line;
    return reply;
  }

  int LastReplyCode() const {
    for (auto it = replies.crbegin(); it != replies.crend(); ++it)
      if (const int code = ReplyCode(*it)) return code;
    return 0;
  }

  bool HasReply(int code) const {
    return std::any_of(replies.cbegin(), replies.cend(), [code](const QByteArray& line) { return ReplyCode(line) == code; });
  }

  TPwdReply LastPwd() const {
    for (qsizetype i = replies.size() - 1; i >= 0; --i)
      if (ReplyCode(replies.at(i)) == 257) return ParsePwd(replies, i);
    return {};
  }

  // Commands whose failures do not count; after a stop they run within the
  // short clean-up time.
  void Quietly(const QStringList& commands) {
    TRequest r;
    r.path = QStringLiteral("/");
    for (const QString& command : commands) r.quote << QLatin1Char('*') + command;
    r.abortable = !Cancelled();
    QString ignored;
    TFailure ignoredFailure = TFailure::None;
    Perform(r, ignored, ignoredFailure);
  }

  // The reply code of the last of `commands`, each sent with its failure
  // ignored; 0 when the request itself failed.
  int ReplyTo(const QStringList& commands) {
    TRequest r;
    r.path = QStringLiteral("/");
    for (const QString& command : commands) r.quote << QLatin1Char('*') + command;
    QString ignored;
    TFailure failure = TFailure::None;
    return Perform(r, ignored, failure) ? LastReplyCode() : 0;
  }

  enum class TExists { Yes, No, Unknown };
  // Whether a file of that path is on the server: MLST, or SIZE where the
  // server does not know MLST.
  TExists FileExists(const QString& path) {
    int code = ReplyTo({QStringLiteral("MLST ") + path});
    if (code == 250) return TExists::Yes;
    if (code == 550) return TExists::No;
    code = ReplyTo({QStringLiteral("TYPE I"), QStringLiteral("SIZE ") + path});
    if (code == 213) return TExists::Yes;
    if (code == 550) return TExists::No;
    return TExists::Unknown;
  }
};

TFtpClient::TFtpClient() : d_(std::make_unique<TImpl>()) { InitCurlOnce(); }

TFtpClient::~TFtpClient() { Disconnect(); }

void TFtpClient::SetLimits(const TFtpLimits& limits) { d_->limits = limits; }

void TFtpClient::SetTexts(const TFtpTexts& texts) { d_->texts = texts; }

bool TFtpClient::IsSendableName(const QString& name) { return !name.isEmpty() && !HoldsLineBreak(name); }

QString TFtpClient::TemporaryName(const QString& remoteName) {
  return QStringLiteral(".") + remoteName + QStringLiteral(".olvanta-part");
}

bool TFtpClient::Fail(TFailure failure, const QString& text) {
  failure_ = failure;
  error_ = text;
  return false;
}

namespace {

QString RefusalText(const QString& name) {
  return QStringLiteral("The name \"%1\" cannot be sent: it is empty or holds a line break.").arg(Visible(name));
}

}  // namespace

bool TFtpClient::Connect(const TFtpLogin& login) {
  Disconnect();
  error_.clear();
  failure_ = TFailure::None;
  for (const QString& text : {login.Host, login.User, login.Password}) {
    if (HoldsLineBreak(text)) return Fail(TFailure::Refused, QStringLiteral("The host, user name or password holds a line break."));
  }
  d_->curl = curl_easy_init();
  d_->login = login;
  d_->mlsd = -1;
  TRequest r;
  r.path = QStringLiteral("/");
  // NOOP makes sure the login has happened before this returns.
  r.quote = {QStringLiteral("NOOP")};
  if (!d_->Perform(r, error_, failure_)) {
    Disconnect();
    return false;
  }
  char* entry = nullptr;
  curl_easy_getinfo(d_->curl, CURLINFO_FTP_ENTRY_PATH, &entry);
  const QString loginDir = entry ? QString::fromUtf8(entry) : QString();
  if (HoldsLineBreak(loginDir)) {
    const QString text = Format(d_->texts.PwdRefused, {Visible(loginDir)});
    Disconnect();
    return Fail(TFailure::Refused, text);
  }
  d_->loginDir = WithoutTrailingSlash(loginDir.startsWith(QLatin1Char('/')) ? loginDir : QStringLiteral("/"));
  d_->current = d_->loginDir;
  return true;
}

void TFtpClient::Disconnect() {
  if (!d_->curl) return;
  // After a stop the goodbye is not waited for, not even on a clean-up's
  // connection.
  if (d_->Cancelled()) d_->stop->StopAll();
  curl_easy_cleanup(d_->curl);  // sends QUIT on the kept connection
  d_->curl = nullptr;
}

bool TFtpClient::IsConnected() const { return d_->curl != nullptr; }

QString TFtpClient::CurrentDir() const { return d_->current; }

QString TFtpClient::LoginDir() const { return d_->loginDir; }

bool TFtpClient::ChangeDir(const QString& dir) {
  if (!IsSendableName(dir)) return Fail(TFailure::Refused, RefusalText(dir));
  const QString target = WithoutTrailingSlash(JoinPath(d_->current, dir));
  TRequest r;
  r.path = QStringLiteral("/");
  r.quote = {QStringLiteral("CWD ") + target, QStringLiteral("PWD")};
  if (!d_->Perform(r, error_, failure_)) return false;
  const TPwdReply pwd = d_->LastPwd();
  if (pwd.Broken) return Fail(TFailure::Refused, Format(d_->texts.PwdRefused, {Visible(pwd.Shown)}));
  d_->current = pwd.Folder.startsWith(QLatin1Char('/')) ? WithoutTrailingSlash(pwd.Folder) : target;
  return true;
}

bool TFtpClient::ChangeDirUp() { return ChangeDir(ParentPath(d_->current)); }

bool TFtpClient::PathCommand(const char* verb, const QString& name) {
  if (!IsSendableName(name)) return Fail(TFailure::Refused, RefusalText(name));
  TRequest r;
  r.path = QStringLiteral("/");
  r.quote = {QLatin1String(verb) + QLatin1Char(' ') + JoinPath(d_->current, name)};
  return d_->Perform(r, error_, failure_);
}

bool TFtpClient::MakeDir(const QString& dir) { return PathCommand("MKD", dir); }

bool TFtpClient::Delete(const QString& name) { return PathCommand("DELE", name); }

namespace {

QStringList ListingLines(const QByteArray& body) {
  QStringList lines = QString::fromUtf8(body).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  for (QString& line : lines)
    if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
  return lines;
}

}  // namespace

bool TFtpClient::List(TFtpListing& listing) {
  listing = {};
  const QString folder = d_->current.endsWith(QLatin1Char('/')) ? d_->current : d_->current + QLatin1Char('/');
  QByteArray body;
  TRequest r;
  r.path = folder;
  r.noBody = false;
  r.download = &body;
  r.listing = true;
  if (d_->mlsd != 0) {
    r.listCommand = "MLSD";
    if (d_->Perform(r, error_, failure_)) {
      d_->mlsd = 1;
      listing.MachineFormat = true;
      listing.Lines = ListingLines(body);
      return true;
    }
    // Only a server that does not know the command gets LIST instead.
    const int code = d_->LastReplyCode();
    if (d_->mlsd == 1 || failure_ != TFailure::Other || (code != 500 && code != 501 && code != 502 && code != 504))
      return false;
    d_->mlsd = 0;
    body.clear();
  }
  r.listCommand.clear();
  if (!d_->Perform(r, error_, failure_)) return false;
  listing.Lines = ListingLines(body);
  return true;
}

bool TFtpClient::Put(int file, const QString& remoteName) {
  if (!IsSendableName(remoteName) || remoteName.contains(QLatin1Char('/')))
    return Fail(TFailure::Refused, RefusalText(remoteName));
  if (d_->Cancelled()) return Fail(TFailure::Cancelled, d_->texts.Cancelled);
  const QString temporary = JoinPath(d_->current, TemporaryName(remoteName));
  const QString target = JoinPath(d_->current, remoteName);
  // Only a regular file has a size to send: a pipe or a device would be read
  // for as long as it gives bytes.
  struct stat st {};
  int unreadable = 0;
  if (file < 0) unreadable = EBADF;
  else if (::fstat(file, &st) != 0) unreadable = errno;
  else if (!S_ISREG(st.st_mode)) unreadable = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
  if (unreadable) return Fail(TFailure::Other, Format(d_->texts.FileUnreadable, {target, qt_error_string(unreadable)}));
  TRequest r;
  r.path = temporary;
  r.noBody = false;
  r.upload = file;
  r.uploadSize = st.st_size;
  r.postQuote = {QStringLiteral("RNFR ") + temporary, QStringLiteral("RNTO ") + target};
  CURLcode code = CURLE_OK;
  if (d_->Perform(r, error_, failure_, &code)) return true;
  if (d_->readError && failure_ != TFailure::Cancelled) {
    failure_ = TFailure::Other;
    error_ = Format(d_->texts.FileUnreadable, {target, qt_error_string(d_->readError)});
  }

  const bool stored = code == CURLE_QUOTE_ERROR && d_->uploaded == r.uploadSize && failure_ == TFailure::Other;
  // The rename from the temporary name was refused (a "350" reply means RNFR
  // was accepted and RNTO refused).
  const bool fromRefused = stored && !d_->HasReply(350);
  if (!stored || fromRefused) {
    // The target is as it was: the temporary file goes.
    d_->Quietly({QStringLiteral("DELE ") + temporary});
    return false;
  }
  const QByteArray refusal = d_->FailedReply();
  const QString reply = QString::fromUtf8(refusal);
  if (ReplyCode(refusal) >= 500 && d_->FileExists(target) == TImpl::TExists::Yes) {
    // A server that will not rename over an existing file: the target goes
    // first. Should it stay, so does the old page, and the temporary file goes.
    TRequest remove;
    remove.path = QStringLiteral("/");
    remove.quote = {QStringLiteral("DELE ") + target};
    if (!d_->Perform(remove, error_, failure_)) {
      d_->Quietly({QStringLiteral("DELE ") + temporary});
      return false;
    }
    TRequest rename;
    rename.path = QStringLiteral("/");
    rename.quote = {QStringLiteral("RNFR ") + temporary, QStringLiteral("RNTO ") + target};
    if (d_->Perform(rename, error_, failure_)) return true;
    // The old page is gone: the new one stays under its temporary name.
    const QByteArray again = d_->FailedReply();
    return Fail(TFailure::Other, Format(d_->texts.RenameRefusedOldDeleted,
                                        {target, temporary, again.isEmpty() ? error_ : QString::fromUtf8(again), temporary}));
  }
  // Refused for another reason: the target is left as it is and the new file
  // stays under its temporary name.
  return Fail(TFailure::Other, Format(d_->texts.RenameRefused, {temporary, target, reply.isEmpty() ? error_ : reply}));
}

void TFtpClient::SetAbortFlag(const std::atomic<bool>* flag) { d_->abortFlag = flag; }

std::shared_ptr<TFtpStop> TFtpClient::StopHandle() const { return d_->stop; }

void TFtpClient::SetUploadProgress(std::function<void(qint64, qint64)> progress) {
  d_->progress = std::move(progress);
}
