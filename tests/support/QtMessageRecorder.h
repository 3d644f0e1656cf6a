#pragma once
// Records the warnings Qt prints while it lives (and still lets them through
// to the previous handler), so that a test can fail on one.

#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

class TQtMessageRecorder {
 public:
  TQtMessageRecorder() {
    current_ = this;
    previous_ = qInstallMessageHandler(&Handle);
  }
  ~TQtMessageRecorder() {
    qInstallMessageHandler(previous_);
    current_ = nullptr;
  }
  TQtMessageRecorder(const TQtMessageRecorder&) = delete;
  TQtMessageRecorder& operator=(const TQtMessageRecorder&) = delete;

  // Warnings and worse, in order.
  const QStringList& Warnings() const { return warnings_; }
  // The recorded warnings that contain `text`.
  QStringList WarningsWith(const QString& text) const { return warnings_.filter(text); }

 private:
  static void Handle(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (current_ && type != QtDebugMsg && type != QtInfoMsg) current_->warnings_ << message;
    if (current_ && current_->previous_) current_->previous_(type, context, message);
  }

  static inline TQtMessageRecorder* current_ = nullptr;
  QtMessageHandler previous_ = nullptr;
  QStringList warnings_;
};
