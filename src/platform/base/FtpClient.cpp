#include "platform/base/FtpClient.h"

#include <QFile>

#include <curl/curl.h>

#include <mutex>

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
  QFile* upload = nullptr;
  QByteArray* download = nullptr;
  QByteArray listCommand;  // "MLSD"; empty for LIST
  bool abortable = false;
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

// The folder of a "257" reply: the text between the first quote and its
// closing quote, with doubled quotes read as one.
QString PwdFolder(const QByteArray& reply) {
  const qsizetype open = reply.indexOf('"');
  if (open < 0) return QString();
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
    return QString::fromUtf8(dir);
  }
  return QString();
}

int ReplyCode(const QByteArray& line) {
  if (line.size() < 3) return 0;
  bool ok = false;
  const int code = line.left(3).toInt(&ok);
  return ok ? code : 0;
}

}  // namespace

struct TFtpClient::TImpl {
  CURL* curl = nullptr;
  TFtpLogin login;
  QString current;
  QString loginDir;
  int mlsd = -1;  // -1 not tried yet, 1 accepted, 0 refused
  QList<QByteArray> replies;
  char errorBuffer[CURL_ERROR_SIZE] = {};
  const std::atomic<bool>* abortFlag = nullptr;
  std::function<void(qint64, qint64)> progress;
  // The request running now.
  const TRequest* request = nullptr;
  qint64 uploaded = 0;

  static size_t OnHeader(char* data, size_t size, size_t count, void* self) {
    auto* d = static_cast<TImpl*>(self);
    QByteArray line(data, qsizetype(size * count));
    while (line.endsWith('\n') || line.endsWith('\r')) line.chop(1);
    if (!line.isEmpty()) d->replies.append(line);
    return size * count;
  }

  static size_t OnWrite(char* data, size_t size, size_t count, void* self) {
    auto* d = static_cast<TImpl*>(self);
    if (d->request && d->request->download) d->request->download->append(data, qsizetype(size * count));
    return size * count;
  }

  static size_t OnRead(char* buffer, size_t size, size_t count, void* self) {
    auto* d = static_cast<TImpl*>(self);
    const qint64 n = d->request->upload->read(buffer, qint64(size * count));
    if (n < 0) return CURL_READFUNC_ABORT;
    d->uploaded += n;
    return size_t(n);
  }

  static int OnProgress(void* self, curl_off_t, curl_off_t, curl_off_t total, curl_off_t sent) {
    auto* d = static_cast<TImpl*>(self);
    if (d->request && d->request->abortable && d->abortFlag && d->abortFlag->load()) return 1;
    if (d->request && d->request->upload && d->progress) d->progress(qint64(sent), qint64(total));
    return 0;
  }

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

  // Runs one request on the kept connection; false with `error` set.
  bool Perform(const TRequest& r, QString& error, CURLcode* code = nullptr) {
    if (!curl) {
      error = QStringLiteral("Not connected");
      return false;
    }
    curl_easy_reset(curl);
    replies.clear();
    errorBuffer[0] = '\0';
    uploaded = 0;
    if (!SetUrl(r.path, error)) return false;
    const QByteArray user = login.User.toUtf8();
    const QByteArray password = login.Password.toUtf8();
    curl_easy_setopt(curl, CURLOPT_USERNAME, user.constData());
    curl_easy_setopt(curl, CURLOPT_PASSWORD, password.constData());
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_FTP_FILEMETHOD, long(CURLFTPMETHOD_NOCWD));
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 30L);
    curl_easy_setopt(curl, CURLOPT_SERVER_RESPONSE_TIMEOUT, 60L);
    // A transfer that moves nothing for two minutes has stalled.
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, 120L);
    if (!login.Passive) {
      curl_easy_setopt(curl, CURLOPT_FTPPORT, "-");
      curl_easy_setopt(curl, CURLOPT_FTP_USE_EPRT, 0L);
    }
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
    if (r.upload) {
      curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
      curl_easy_setopt(curl, CURLOPT_READFUNCTION, &TImpl::OnRead);
      curl_easy_setopt(curl, CURLOPT_READDATA, this);
      curl_easy_setopt(curl, CURLOPT_INFILESIZE_LARGE, curl_off_t(r.upload->size()));
    } else if (r.noBody) {
      curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
    }

    request = &r;
    const CURLcode rc = curl_easy_perform(curl);
    request = nullptr;
    curl_slist_free_all(quote);
    curl_slist_free_all(postQuote);
    if (code) *code = rc;
    if (rc == CURLE_OK) return true;
    error = FailureText(rc);
    return false;
  }

  // libcurl's error text with the server's reply that caused it.
  QString FailureText(CURLcode rc) const {
    QString text = QString::fromUtf8(errorBuffer);
    if (text.isEmpty()) text = QString::fromUtf8(curl_easy_strerror(rc));
    QByteArray reply;
    for (const QByteArray& line : replies)
      if (ReplyCode(line) >= 400) reply = line;
    if (reply.isEmpty() && !replies.isEmpty() && ReplyCode(replies.last()) >= 400) reply = replies.last();
    if (!reply.isEmpty()) text += QStringLiteral(" (") + QString::fromUtf8(reply) + QLatin1Char(')');
    return text;
  }

  int LastReplyCode() const {
    for (auto it = replies.crbegin(); it != replies.crend(); ++it)
      if (const int code = ReplyCode(*it)) return code;
    return 0;
  }

  QString LastPwd() const {
    for (auto it = replies.crbegin(); it != replies.crend(); ++it)
      if (ReplyCode(*it) == 257) return PwdFolder(*it);
    return QString();
  }
};

TFtpClient::TFtpClient() : d_(std::make_unique<TImpl>()) { InitCurlOnce(); }

TFtpClient::~TFtpClient() { Disconnect(); }

bool TFtpClient::IsSendableName(const QString& name) {
  if (name.isEmpty()) return false;
  for (const QChar c : name)
    if (c == QLatin1Char('\r') || c == QLatin1Char('\n') || c.unicode() == 0) return false;
  return true;
}

QString TFtpClient::TemporaryName(const QString& remoteName) {
  return QStringLiteral(".") + remoteName + QStringLiteral(".olvanta-part");
}

namespace {

bool Refuse(QString& error, const QString& name) {
  error = QStringLiteral("The name \"%1\" cannot be sent: it is empty or holds a line break.")
              .arg(QString(name).replace(QLatin1Char('\r'), QStringLiteral("\\r"))
                       .replace(QLatin1Char('\n'), QStringLiteral("\\n")));
  return false;
}

}  // namespace

bool TFtpClient::Connect(const TFtpLogin& login) {
  Disconnect();
  error_.clear();
  for (const QString& text : {login.Host, login.User, login.Password}) {
    if (text.contains(QLatin1Char('\r')) || text.contains(QLatin1Char('\n'))) {
      error_ = QStringLiteral("The host, user name or password holds a line break.");
      return false;
    }
  }
  d_->curl = curl_easy_init();
  d_->login = login;
  d_->mlsd = -1;
  TRequest r;
  r.path = QStringLiteral("/");
  // NOOP makes sure the login has happened before this returns.
  r.quote = {QStringLiteral("NOOP")};
  if (!d_->Perform(r, error_)) {
    Disconnect();
    return false;
  }
  char* entry = nullptr;
  curl_easy_getinfo(d_->curl, CURLINFO_FTP_ENTRY_PATH, &entry);
  d_->loginDir = WithoutTrailingSlash(entry && *entry == '/' ? QString::fromUtf8(entry) : QStringLiteral("/"));
  d_->current = d_->loginDir;
  return true;
}

void TFtpClient::Disconnect() {
  if (d_->curl) {
    curl_easy_cleanup(d_->curl);  // sends QUIT on the kept connection
    d_->curl = nullptr;
  }
}

bool TFtpClient::IsConnected() const { return d_->curl != nullptr; }

QString TFtpClient::CurrentDir() const { return d_->current; }

QString TFtpClient::LoginDir() const { return d_->loginDir; }

bool TFtpClient::ChangeDir(const QString& dir) {
  if (!IsSendableName(dir)) return Refuse(error_, dir);
  const QString target = WithoutTrailingSlash(JoinPath(d_->current, dir));
  TRequest r;
  r.path = QStringLiteral("/");
  r.quote = {QStringLiteral("CWD ") + target, QStringLiteral("PWD")};
  if (!d_->Perform(r, error_)) return false;
  const QString reported = d_->LastPwd();
  d_->current = reported.startsWith(QLatin1Char('/')) ? WithoutTrailingSlash(reported) : target;
  return true;
}

bool TFtpClient::ChangeDirUp() { return ChangeDir(ParentPath(d_->current)); }

bool TFtpClient::PathCommand(const char* verb, const QString& name) {
  if (!IsSendableName(name)) return Refuse(error_, name);
  TRequest r;
  r.path = QStringLiteral("/");
  r.quote = {QLatin1String(verb) + QLatin1Char(' ') + JoinPath(d_->current, name)};
  return d_->Perform(r, error_);
}

bool TFtpClient::MakeDir(const QString& dir) { return PathCommand("MKD", dir); }

bool TFtpClient::Delete(const QString& name) { return PathCommand("DELE", name); }

bool TFtpClient::List(TFtpListing& listing) {
  listing = {};
  const QString folder = d_->current.endsWith(QLatin1Char('/')) ? d_->current : d_->current + QLatin1Char('/');
  QByteArray body;
  TRequest r;
  r.path = folder;
  r.noBody = false;
  r.download = &body;
  if (d_->mlsd != 0) {
    r.listCommand = "MLSD";
    if (d_->Perform(r, error_)) {
      d_->mlsd = 1;
      listing.MachineFormat = true;
      listing.Lines = QString::fromUtf8(body).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
      for (QString& line : listing.Lines)
        if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
      return true;
    }
    // Only a server that does not know the command gets LIST instead.
    const int code = d_->LastReplyCode();
    if (d_->mlsd == 1 || (code != 500 && code != 501 && code != 502 && code != 504)) return false;
    d_->mlsd = 0;
    body.clear();
  }
  r.listCommand.clear();
  if (!d_->Perform(r, error_)) return false;
  listing.Lines = QString::fromUtf8(body).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  for (QString& line : listing.Lines)
    if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
  return true;
}

bool TFtpClient::Put(const QString& localFile, const QString& remoteName) {
  if (!IsSendableName(remoteName) || remoteName.contains(QLatin1Char('/'))) return Refuse(error_, remoteName);
  if (d_->abortFlag && d_->abortFlag->load()) {
    error_ = QStringLiteral("Upload cancelled");
    return false;
  }
  QFile file(localFile);
  if (!file.open(QIODevice::ReadOnly)) {
    error_ = QStringLiteral("Cannot open file \"%1\". %2").arg(localFile, file.errorString());
    return false;
  }
  const QString temporary = JoinPath(d_->current, TemporaryName(remoteName));
  const QString target = JoinPath(d_->current, remoteName);
  TRequest r;
  r.path = temporary;
  r.noBody = false;
  r.upload = &file;
  r.abortable = true;
  r.postQuote = {QStringLiteral("RNFR ") + temporary, QStringLiteral("RNTO ") + target};
  CURLcode code = CURLE_OK;
  if (d_->Perform(r, error_, &code)) return true;

  const bool stored = code == CURLE_QUOTE_ERROR && d_->uploaded == file.size();
  const QString failure = error_;
  TRequest cleanup;
  cleanup.path = QStringLiteral("/");
  if (stored) {
    // A server that will not rename over an existing file: delete it first.
    cleanup.quote = {QStringLiteral("*DELE ") + target, QStringLiteral("RNFR ") + temporary,
                     QStringLiteral("RNTO ") + target};
    if (d_->Perform(cleanup, error_)) return true;
  }
  cleanup.quote = {QStringLiteral("*DELE ") + temporary};
  QString ignored;
  d_->Perform(cleanup, ignored);
  error_ = stored ? error_ : failure;
  return false;
}

void TFtpClient::SetAbortFlag(const std::atomic<bool>* flag) { d_->abortFlag = flag; }

void TFtpClient::SetUploadProgress(std::function<void(qint64, qint64)> progress) {
  d_->progress = std::move(progress);
}
