#pragma once
// Flyerview: one web page, whose address is the first command-line argument,
// in a fixed 612 x 600 tool window centred on the desktop. The program has no
// settings, files or state of its own; closing the window ends it. A page
// opened from the disk shows its own pictures, style sheets, fonts and
// scripts and reads no local file, as in a browser (rules in LocalPage.h;
// a hard link in its folder is a file of the folder); what it draws in a
// canvas cannot be read back. It can still send what it knows to the web,
// by WebSocket and by WebRTC over TCP. It opens no web address: a link
// there shows Flyerview's own page naming the address instead, as does a
// link to a file outside its folder. A link that asks for a new window is
// opened by the same rules in the one window (LinkRules.h); a web page's
// goes to the desktop's web browser. No page has the desktop start any
// other program for an address (mailto: and the like).

#include <QStringList>
#include <QUrl>
#include <QWidget>

#include "flyerview/LinkRules.h"
#include "flyerview/LocalPage.h"

class QWebEngineView;

// The page to show: the first argument after the program's name as a user
// would type it into an address bar (a web address, or a local file, relative
// ones from `workingDirectory`); an empty address when there is none.
QUrl FlyerviewAddress(const QStringList& arguments, const QString& workingDirectory);

// The web engine's switches for a page from the disk. Its pictures are its
// own, but what they show is the user's: no canvas gives back what was drawn
// in it, and the pictures cannot be read by the video frames of WebCodecs.
// (A browser keeps a page from the disk from reading its pictures by taking
// each file for another origin; the engine, told to let the page load the
// files beside it, takes them all for one.) Shared workers are off: the
// engine hands their requests to no filter, so one made by the page could
// read any local file. WebRTC sends UDP only through a proxy, and there is
// none: a peer connection sends no datagram, but its TCP goes out as a
// WebSocket's does (the engine has no switch that turns WebRTC off, and a
// proxy for all would keep the page from the web).
QStringList FlyerviewLocalSwitches();

// Starts the web engine for the page at `address`: for a page from the disk
// with FlyerviewLocalSwitches() besides the switches given to the program
// (QTWEBENGINE_CHROMIUM_FLAGS, which is put back afterwards, so that what
// the desktop starts for the page does not inherit them). The engine takes
// switches once, when it starts: only the first call counts, and only
// before anything else has started the engine.
void StartFlyerviewEngine(const QUrl& address);

class TfrmFlyerview : public QWidget {
  Q_OBJECT

 public:
  // Starts the web engine for the address of `arguments` (StartFlyerviewEngine)
  // when nothing has started it yet.
  explicit TfrmFlyerview(const QStringList& arguments, QWidget* parent = nullptr);

  // On the first showing: navigates to the address of the arguments.
  void TntFormShow();
  // Opens the address `url` that the page asked a new window for, by the
  // rules of LinkRules.h: in the window, where the same rules look at it
  // again as at a link; by the desktop's web browser or, for a mail address
  // the user clicked (`clicked`), its mail program; or not at all, as
  // ShowRefused() says.
  void OpenNewWindow(const QUrl& url, bool clicked);
  // Shows Flyerview's own short page in place of the address `url`, which
  // the rules refused the way `way`: it says what was refused and why, and
  // names the address. A refused file is told by Refused() as well.
  void ShowRefused(TLinkWay way, const QUrl& url);
  QUrl Address() const { return address_; }
  // The folder whose files a page from the disk may show; none for a web page.
  const TLocalFolder& LocalFolder() const { return folder_; }

  QWebEngineView* WB = nullptr;

 Q_SIGNALS:
  void Closed();
  // A local file that the page asked for and did not get, as it is refused
  // (a page as ShowRefused() shows its refusal).
  void Refused(const QUrl& url);

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  QUrl address_;
  TLocalFolder folder_;
  bool shown_ = false;
};
