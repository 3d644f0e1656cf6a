/*
 * Drives a headless chromium by DevTools messages, JSON texts that each end in a zero byte, over
 * two socket pairs. The constructor starts the browser, opens a page and attaches to it; Send then
 * addresses that page's session. Call numbers a message and waits for the reply of that number,
 * while Read sorts whatever arrives: errors and console lines into their lists, replies and load
 * events into messages_, where Call and WaitEvent look. Nothing is read between calls, so the
 * lists grow only while one of these waits. Failures land in error_, which the next Call clears,
 * so it must be checked first.
 */
#include "support/DevToolsSession.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QStandardPaths>
#include <QUrl>

#include "support/TestEnv.h"

namespace headless {
namespace {

// A channel whose two ends lie above the descriptors the child gets, closed on
// exec. A pair of sockets rather than a pipe: a write to a browser that has
// ended then fails (MSG_NOSIGNAL) instead of ending the test program by
// SIGPIPE.
bool HighChannel(int fds[2]) {
  int raw[2];
  if (socketpair(AF_UNIX, SOCK_STREAM, 0, raw) != 0) return false;
  // Takes the lowest free descriptor from 64 up. Were an end itself 3 or 4, the dup2 calls in the
  // child could overwrite it, or leave it marked to close on exec.
  fds[0] = fcntl(raw[0], F_DUPFD_CLOEXEC, 64);
  fds[1] = fcntl(raw[1], F_DUPFD_CLOEXEC, 64);
  close(raw[0]);
  close(raw[1]);
  return fds[0] >= 0 && fds[1] >= 0;
}

// The text of a console message's arguments: values as they are, objects by
// their description.
QString ArgumentsText(const QJsonArray& args) {
  QStringList parts;
  for (const QJsonValue& a : args) {
    const QJsonObject o = a.toObject();
    // A number or text carries a value, a function or object just a description: console.log("n",
    // 3) gives "n 3".
    parts << (o.contains("value") ? o.value("value").toVariant().toString() : o.value("description").toString());
  }
  return parts.join(' ');
}

}  // namespace

TDevToolsSession::TDevToolsSession() {
  const QString chromium = QStandardPaths::findExecutable(QStringLiteral("chromium"));
  if (chromium.isEmpty()) {
    error_ = QStringLiteral("chromium is not installed (not found on PATH)");
    return;
  }
  int commands[2];   // we write, the browser reads as 3
  int responses[2];  // the browser writes as 4, we read
  if (!HighChannel(commands) || !HighChannel(responses)) {
    error_ = QStringLiteral("no channel to the browser");
    return;
  }
  // Process id and object address keep sessions that live at the same time apart. A folder left
  // under the same name is removed first, so the browser starts with a fresh profile.
  profile_ = QDir::tempPath() + "/olvanta-devtools-" + QString::number(getpid()) + "-" +
             QString::number(reinterpret_cast<quintptr>(this), 16);
  QDir(profile_).removeRecursively();
  QDir().mkpath(profile_);
  const int childIn = commands[0];
  const int childOut = responses[1];
  // Runs in the child between fork and exec, so it keeps to plain system calls. The copies made by
  // dup2 do not close on exec; the originals do, which leaves the browser just 3 and 4.
  process_.setChildProcessModifier([childIn, childOut] {
    dup2(childIn, 3);
    dup2(childOut, 4);
  });
  // What the browser writes goes to a file beside its profile, for the
  // message when it ends early.
  log_ = profile_ + ".log";
  process_.setProcessChannelMode(QProcess::MergedChannels);
  process_.setStandardOutputFile(log_);
  // (A fresh chromium builds the drop-down of its address bar at start, in
  // pages of its own that take a core for a second or more; no page here
  // shows that bar.)
  process_.start(chromium, {"--headless=new", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
                            "--disable-background-networking", "--disable-component-update", "--disable-sync",
                            "--hide-scrollbars", "--disable-features=WebUIOmniboxPopup,WebUIOmniboxAimPopup",
                            "--user-data-dir=" + profile_, "--remote-debugging-pipe", "about:blank"});
  // The parent must give up its copies of the browser's ends: with them open, reading would never
  // report the end of a browser that has died.
  close(commands[0]);
  close(responses[1]);
  toBrowser_ = commands[1];
  fromBrowser_ = responses[0];
  if (!process_.waitForStarted(30000)) {
    error_ = QStringLiteral("chromium did not start: ") + process_.errorString();
    return;
  }
  const QJsonObject target = Call("Target.createTarget", {{"url", "about:blank"}}, {}, 60000);
  const QString id = target.value("targetId").toString();
  if (id.isEmpty()) return;
  // With "flatten", the page's messages travel on this same channel and are told apart by a
  // sessionId field at the top level, which Call adds and WaitEvent compares.
  const QJsonObject attached = Call("Target.attachToTarget", {{"targetId", id}, {"flatten", true}}, {}, 60000);
  session_ = attached.value("sessionId").toString();
  if (session_.isEmpty()) return;
  // The browser reports load events, exceptions and log entries only for domains that are enabled,
  // so this comes before the first page is opened.
  Send("Page.enable");
  Send("Runtime.enable");
  Send("Log.enable");
  SetSize(900, 520);
}

TDevToolsSession::~TDevToolsSession() {
  if (process_.state() != QProcess::NotRunning) {
    // Asks the browser to end by itself; the reply is not looked at, since the exit is what
    // counts. The channel stays open until then, and the profile is removed after the process that
    // writes to it has gone.
    Call("Browser.close", {}, {}, 5000);
    if (!process_.waitForFinished(10000)) {
      process_.kill();
      process_.waitForFinished(5000);
    }
  }
  if (toBrowser_ >= 0) close(toBrowser_);
  if (fromBrowser_ >= 0) close(fromBrowser_);
  if (!profile_.isEmpty()) QDir(profile_).removeRecursively();
  if (!log_.isEmpty()) QFile::remove(log_);
}

QString TDevToolsSession::NoAnswer(const QString& what) const {
  // The state decides between a browser that is slow and one that has ended. Callers that find the
  // channel broken therefore wait for the process first, or a dying browser would pass as a silent
  // one.
  if (process_.state() != QProcess::NotRunning) return what + ": chromium gave no answer";
  QFile log(log_);
  const QByteArray words = log.open(QIODevice::ReadOnly) ? log.readAll().right(2000).trimmed() : QByteArray();
  return what + QStringLiteral(": chromium ended (%1 %2)%3")
                    .arg(process_.exitStatus() == QProcess::CrashExit ? QStringLiteral("crashed, signal")
                                                                      : QStringLiteral("exit code"))
                    .arg(process_.exitCode())
                    .arg(words.isEmpty() ? QString() : QStringLiteral(", writing:\n") + QString::fromUtf8(words));
}

// Takes in one chunk, waiting at most the given time. True says that bytes came, not that a
// message is complete, so callers look into messages_ and call again. False is a timeout, a closed
// channel or a failure.
bool TDevToolsSession::Read(int timeoutMs) {
  pollfd p{fromBrowser_, POLLIN, 0};
  if (poll(&p, 1, timeoutMs) <= 0) return false;
  char chunk[65536];
  const ssize_t n = read(fromBrowser_, chunk, sizeof chunk);
  if (n <= 0) return false;
  buffer_.append(chunk, n);
  // A chunk may hold several messages or part of one: after two whole messages and half a third,
  // two are handled and the half stays in buffer_ for the next read. JSON escapes a zero byte
  // inside a text, so the separator cannot occur within a message.
  for (qsizetype end; (end = buffer_.indexOf('\0')) >= 0;) {
    const QJsonObject m = QJsonDocument::fromJson(buffer_.left(end)).object();
    buffer_.remove(0, end + 1);
    const QString method = m.value("method").toString();
    const QJsonObject params = m.value("params").toObject();
    if (method == QLatin1String("Runtime.exceptionThrown")) {
      const QJsonObject d = params.value("exceptionDetails").toObject();
      pageErrors_ << d.value("text").toString() + " " + d.value("exception").toObject().value("description").toString();
      consoleLines_ << "exception: " + pageErrors_.last();
    } else if (method == QLatin1String("Runtime.consoleAPICalled")) {
      const QString type = params.value("type").toString();
      const QString text = ArgumentsText(params.value("args").toArray());
      // console.error counts as a page error as well as a console line, like an uncaught
      // exception; other console calls and log entries are lines only.
      if (type == QLatin1String("error")) pageErrors_ << text;
      consoleLines_ << type + ": " + text;
    } else if (method == QLatin1String("Log.entryAdded")) {
      // The browser's own look for the site's icon is no request of the page.
      const QJsonObject e = params.value("entry").toObject();
      const QString url = e.value("url").toString();
      if (!QUrl(url).path().endsWith(QLatin1String("/favicon.ico")))
        consoleLines_ << e.value("level").toString() + ": " + e.value("text").toString() + " " + url;
    }
    // Replies, and the one event waited for; other events are not kept.
    if (method.isEmpty() || method == QLatin1String("Page.loadEventFired")) messages_.push_back(m);
  }
  return true;
}

QJsonObject TDevToolsSession::Call(const QString& method, const QJsonObject& params, const QString& session,
                                   int timeoutMs) {
  // Cleared at the start, so that afterwards error_ speaks of this call alone. Send and the
  // methods that return error_.isEmpty() rest on this.
  error_.clear();
  if (toBrowser_ < 0) {
    error_ = QStringLiteral("chromium is not running");
    return {};
  }
  const int id = next_++;
  QJsonObject message{{"id", id}, {"method", method}, {"params", params}};
  if (!session.isEmpty()) message.insert("sessionId", session);
  const QByteArray bytes = QJsonDocument(message).toJson(QJsonDocument::Compact) + '\0';
  for (qsizetype done = 0; done < bytes.size();) {
    const ssize_t n = send(toBrowser_, bytes.constData() + done, size_t(bytes.size() - done), MSG_NOSIGNAL);
    if (n <= 0) {
      // A failed send means the browser is ending; waiting lets NoAnswer name its exit code and
      // last output.
      process_.waitForFinished(5000);
      error_ = NoAnswer(method);
      return {};
    }
    done += n;
  }
  QDeadlineTimer deadline(timeoutMs);
  for (;;) {
    for (auto it = messages_.begin(); it != messages_.end(); ++it) {
      // The list is searched before anything is read, since the reply may have come in the same
      // chunk as an event. A reply that arrives after its call gave up keeps its old number and
      // matches no later call.
      if (it->value("id").toInt() != id) continue;
      const QJsonObject reply = *it;
      messages_.erase(it);
      if (reply.contains("error")) {
        error_ = method + ": " + reply.value("error").toObject().value("message").toString();
        // An empty object is also the proper result of many commands, so callers tell failure by
        // error_, not by the result.
        return {};
      }
      return reply.value("result").toObject();
    }
    // At least 1 ms is given, as the remaining time may round down to 0. A Read that fails before
    // the deadline points to the channel rather than to the time.
    if (deadline.hasExpired() || !Read(int(qMax<qint64>(1, deadline.remainingTime())))) {
      // A closed pipe: the browser has ended, or is about to.
      if (!deadline.hasExpired()) process_.waitForFinished(5000);
      error_ = NoAnswer(method);
      return {};
    }
  }
}

QJsonObject TDevToolsSession::Send(const QString& method, const QJsonObject& params) {
  return Call(method, params, session_, 60000);
}

QJsonObject TDevToolsSession::WaitEvent(const QString& method, int timeoutMs) {
  QDeadlineTimer deadline(timeoutMs);
  for (;;) {
    for (auto it = messages_.begin(); it != messages_.end(); ++it) {
      // An event is taken out when found, so it answers one wait only. Unlike Call, this leaves
      // error_ untouched on success.
      if (it->value("method").toString() != method || it->value("sessionId").toString() != session_) continue;
      const QJsonObject event = it->value("params").toObject();
      messages_.erase(it);
      return event;
    }
    if (deadline.hasExpired() || !Read(int(qMax<qint64>(1, deadline.remainingTime())))) {
      error_ = NoAnswer("no " + method);
      return {};
    }
  }
}

bool TDevToolsSession::SetSize(int width, int height) {
  // A scale factor of 1 makes one CSS pixel one pixel of the screenshot, so mouse positions and
  // image positions agree.
  Send("Emulation.setDeviceMetricsOverride",
       {{"width", width}, {"height", height}, {"deviceScaleFactor", 1}, {"mobile", false}});
  return error_.isEmpty();
}

bool TDevToolsSession::Go(const QString& url, int timeoutMs) {
  // Events of an earlier page do not count.
  std::erase_if(messages_, [](const QJsonObject& m) { return m.value("method") == "Page.loadEventFired"; });
  const QJsonObject r = Send("Page.navigate", {{"url", url}});
  if (!error_.isEmpty()) return false;
  // A page that cannot be reached, such as one on a refused port, is no protocol error: the reply
  // succeeds and carries errorText, so error_ is set here.
  if (r.contains("errorText")) {
    error_ = url + ": " + r.value("errorText").toString();
    return false;
  }
  // The load event may have arrived before the reply to the navigation; messages_ has kept it, and
  // the wait then ends at once.
  WaitEvent("Page.loadEventFired", timeoutMs);
  return error_.isEmpty();
}

bool TDevToolsSession::DenyDownloads() {
  // Sent without a session, as the setting belongs to the browser and not to one page.
  Call("Browser.setDownloadBehavior", {{"behavior", "deny"}}, {}, 60000);
  return error_.isEmpty();
}

QString TDevToolsSession::WaitForMaps(int timeoutMs) {
  QFile script(testenv::SourceDir() + QStringLiteral("/tests/support/maps_drawn.js"));
  if (!script.open(QIODevice::ReadOnly)) {
    error_ = script.fileName() + ": " + script.errorString();
    return {};
  }
  // The page's own deadline comes first, so that its answer says how far the maps got.
  const QString states =
      Eval(QString::fromUtf8(script.readAll()) + QStringLiteral("(%1)").arg(timeoutMs), timeoutMs + 30000).toString();
  // Checked before the text, because a failed Eval turns into an empty string here, which would
  // look like an answer.
  if (!error_.isEmpty()) return {};
  if (states.startsWith(QLatin1String("not drawn"))) {
    // What follows the colon and its blank goes into the message: "not drawn: 1 of 2" leaves "1 of
    // 2". Seconds are cut to whole ones, 4500 ms giving 4.
    error_ = QStringLiteral("the page's maps were not drawn within %1 s (%2)")
                 .arg(timeoutMs / 1000)
                 .arg(states.mid(states.indexOf(QLatin1Char(':')) + 2));
    return {};
  }
  return states;
}

QJsonValue TDevToolsSession::Eval(const QString& expression, int timeoutMs) {
  // A promise is awaited and its outcome returned, within the same time limit. The result comes as
  // plain JSON data instead of a handle to an object in the page.
  const QJsonObject r = Call("Runtime.evaluate",
                             {{"expression", expression}, {"awaitPromise", true}, {"returnByValue", true}}, session_,
                             timeoutMs);
  // An exception in the expression arrives in a successful reply, so it is moved to error_. An
  // expression may itself yield undefined; only error_ tells the two apart.
  if (r.contains("exceptionDetails")) {
    const QJsonObject d = r.value("exceptionDetails").toObject();
    error_ = d.value("text").toString() + " " + d.value("exception").toObject().value("description").toString();
    return QJsonValue(QJsonValue::Undefined);
  }
  return r.value("result").toObject().value("value");
}

bool TDevToolsSession::MouseMove(QPointF at) {
  Send("Input.dispatchMouseEvent", {{"type", "mouseMoved"}, {"x", at.x()}, {"y", at.y()}, {"button", "none"}});
  return error_.isEmpty();
}

bool TDevToolsSession::Click(QPointF at) {
  // The pointer moves there first, so the page sees the hover before the press, as with a real
  // mouse.
  if (!MouseMove(at)) return false;
  for (const char* type : {"mousePressed", "mouseReleased"}) {
    // "buttons" is the set of buttons held after the event: 1, the left one, at the press and 0 at
    // the release.
    const bool down = QLatin1String(type) == QLatin1String("mousePressed");
    Send("Input.dispatchMouseEvent", {{"type", type},
                                      {"x", at.x()},
                                      {"y", at.y()},
                                      {"button", "left"},
                                      {"buttons", down ? 1 : 0},
                                      {"clickCount", 1}});
    if (!error_.isEmpty()) return false;
  }
  return true;
}

QImage TDevToolsSession::Screenshot() {
  const QJsonObject r = Send("Page.captureScreenshot", {{"format", "png"}});
  // When the capture fails, the data is empty and the image is null; error_ holds the reason.
  return QImage::fromData(QByteArray::fromBase64(r.value("data").toString().toLatin1()), "PNG");
}

}  // namespace headless
