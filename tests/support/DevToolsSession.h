#pragma once
// Debian's chromium, headless, driven over its DevTools protocol on a pipe
// (the browser reads file descriptor 3 and writes 4): pages of a set size,
// scripts run in them, real mouse input and screenshots. Skips nothing by
// itself: check Started() (false when chromium is missing or did not start).

#include <QImage>
#include <QJsonObject>
#include <QJsonValue>
#include <QPointF>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <deque>

namespace headless {

class TDevToolsSession {
 public:
  TDevToolsSession();
  ~TDevToolsSession();
  TDevToolsSession(const TDevToolsSession&) = delete;
  TDevToolsSession& operator=(const TDevToolsSession&) = delete;

  bool Started() const { return !session_.isEmpty(); }
  // The last failure (a protocol error, a time-out, a script's exception).
  QString Error() const { return error_; }

  // One command to the page; its result, or an empty object with Error() set.
  QJsonObject Send(const QString& method, const QJsonObject& params = {});
  // The page's viewport in CSS pixels.
  bool SetSize(int width, int height);
  // Navigates and waits for the page's load event.
  bool Go(const QString& url, int timeoutMs = 60000);
  // The value of a script; a promise is awaited. Undefined on failure.
  QJsonValue Eval(const QString& expression, int timeoutMs = 60000);
  // Mouse input as a user gives it, at page pixels.
  bool MouseMove(QPointF at);
  bool Click(QPointF at);
  QImage Screenshot();
  // Uncaught exceptions and console errors of the pages so far.
  QStringList PageErrors() const { return pageErrors_; }

 private:
  QJsonObject Call(const QString& method, const QJsonObject& params, const QString& session, int timeoutMs);
  bool Read(int timeoutMs);
  QJsonObject WaitEvent(const QString& method, int timeoutMs);

  QProcess process_;
  QString profile_;
  int toBrowser_ = -1;
  int fromBrowser_ = -1;
  int next_ = 1;
  QByteArray buffer_;
  std::deque<QJsonObject> messages_;
  QString session_;
  QString error_;
  QStringList pageErrors_;
};

}  // namespace headless
