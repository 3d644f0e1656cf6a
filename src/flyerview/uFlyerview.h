#pragma once
// Flyerview: one web page, whose address is the first command-line argument,
// in a fixed 612 x 600 tool window centred on the desktop. The program has no
// settings, files or state of its own; closing the window ends it. A page
// opened from the disk reads no other local file, as in a browser (nor
// shows one: its pictures beside it stay out).

#include <QUrl>
#include <QWidget>

class QWebEngineView;

// The page to show: the first argument after the program's name as a user
// would type it into an address bar (a web address, or a local file, relative
// ones from `workingDirectory`); an empty address when there is none.
QUrl FlyerviewAddress(const QStringList& arguments, const QString& workingDirectory);

class TfrmFlyerview : public QWidget {
  Q_OBJECT

 public:
  explicit TfrmFlyerview(const QStringList& arguments, QWidget* parent = nullptr);

  // On the first showing: navigates to the address of the arguments.
  void TntFormShow();
  QUrl Address() const { return address_; }

  QWebEngineView* WB = nullptr;

 Q_SIGNALS:
  void Closed();

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  QUrl address_;
  bool shown_ = false;
};
