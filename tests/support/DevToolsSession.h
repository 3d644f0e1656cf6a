#pragma once
// Debian's chromium, headless, driven over its DevTools protocol on a pipe
// (the browser reads file descriptor 3 and writes 4): pages of a set size,
// scripts run in them, real mouse input and screenshots. Skips nothing by
// itself: check Started() (false when chromium is missing or did not start;
// Error() says which, with what a browser that ended wrote). A test that
// checks a map waits for it with WaitForMaps() before it looks.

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
  // Makes the browser refuse every download (a file it would not show
  // ends its navigation instead of being saved).
  bool DenyDownloads();
  // Waits until every map box of the page is drawn or has failed, its
  // pictures decoded and opening effects ended, and a frame is painted after
  // that (tests/support/maps_drawn.js). Returns the boxes' states ("ready",
  // "ready,ready", "failed"); when the time runs out, Error() says what the
  // boxes had reached and an empty text is returned.
  QString WaitForMaps(int timeoutMs = 120000);
  // The value of a script; a promise is awaited. Undefined on failure.
  QJsonValue Eval(const QString& expression, int timeoutMs = 60000);
  // Mouse input as a user gives it, at page pixels.
  bool MouseMove(QPointF at);
  bool Click(QPointF at);
  QImage Screenshot();
  // Uncaught exceptions and console errors of the pages so far.
  QStringList PageErrors() const { return pageErrors_; }
  // Every console message of the pages so far, whatever its level, the
  // uncaught exceptions and what the browser itself reported about the pages
  // (a file that could not be loaded; not its own look for /favicon.ico):
  // "LEVEL: TEXT" each.
  QStringList ConsoleLines() const { return consoleLines_; }

 private:
  QJsonObject Call(const QString& method, const QJsonObject& params, const QString& session, int timeoutMs);
  bool Read(int timeoutMs);
  QJsonObject WaitEvent(const QString& method, int timeoutMs);
  // Error() for a call that had no answer: the browser's end and its last words.
  QString NoAnswer(const QString& what) const;

  QProcess process_;
  QString profile_;
  QString log_;  // the browser's own output
  int toBrowser_ = -1;
  int fromBrowser_ = -1;
  int next_ = 1;
  QByteArray buffer_;
  std::deque<QJsonObject> messages_;
  QString session_;
  QString error_;
  QStringList pageErrors_;
  QStringList consoleLines_;
};

}  // namespace headless
