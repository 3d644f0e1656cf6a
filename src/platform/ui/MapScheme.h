#pragma once
// The one web engine profile of the editor's map views (the Preview Map tab
// and the map control of the overlay editor) and the page they show in it.
// A project or template package comes from someone else, so its pages are
// shown confined: they are read through the editor's own scheme
// (olvanta://work/, rules in core/page/MapRequest.h), with the program's map
// player only, and may not reach any other address, the disk or the network:
// - the profile is off the record, keeps no HTTP cache and answers the
//   scheme from the work folder;
// - every request that is not of the scheme is refused (WebSockets too),
//   but data:, blob: and about:blank, which the engine makes itself; a script
//   is only a player file, a frame only a page of the work folder;
// - local pages may not read files or remote addresses, plugins, clipboard
//   access and windows opened by script are off;
// - WebRTC reaches no address: the engine sends no UDP of its own
//   (MapEngineSwitches) and its TCP goes through a proxy that takes no
//   connection, so a peer connection finds no way to any peer;
// - the page follows no link out: a web or mail link that the user clicks
//   (the player opens a region's or placemark's link) goes to the desktop's
//   browser through OpenURL, any other navigation and every new window is
//   refused.

#include <QElapsedTimer>
#include <QStringList>
#include <QWebEnginePage>
#include <QWebEngineUrlScheme>

#include "core/page/MapRequest.h"

class QWebEngineNewWindowRequest;
class QWebEngineProfile;
class QWebEngineView;

// The web engine's switches for the process that makes the editor's map
// views (the engine is one per process): WebRTC sends UDP only through a
// proxy, and every connection of the engine's own network goes to a proxy
// that takes none (port 0 of the loopback, the loopback not excepted). The
// map views need no network: their pages come through the scheme.
QStringList MapEngineSwitches();

// Registers the scheme with the web engine and hands the engine
// MapEngineSwitches() through QTWEBENGINE_CHROMIUM_FLAGS, after what the
// variable held. Every program that makes the editor's map views calls it
// before its application object exists; MapProfile() puts the variable back
// once the engine has read it, so that programs started from the editor
// (the desktop's browser) do not inherit the switches.
void RegisterMapScheme();

// The profile of the editor's map views, made on first use (the application
// object must exist) and kept until the application ends.
QWebEngineProfile* MapProfile();

// Tells of each request of the map views that the profile refused, and of
// each navigation and new window that a map page refused (the address asked
// for), as it is refused: what a page tried and did not get. (A link that
// the user clicked is refused in the page too, and goes to the desktop's
// browser.)
class TMapRefusals : public QObject {
  Q_OBJECT

 Q_SIGNALS:
  void Refused(const QUrl& url);
};
// The one record of the application, made on first use.
TMapRefusals& MapRefusals();

// The page of an editor's map view, in MapProfile().
class TMapPage : public QWebEnginePage {
  Q_OBJECT

 public:
  // `view`: the view that shows the page (its parent); the user's clicks and
  // keys in it are what let a link go to the desktop's browser.
  explicit TMapPage(QWebEngineView* view);

  // A web or mail address (http, https, mailto) that a click in the page may
  // hand to the desktop's browser.
  static bool IsOutsideLink(const QUrl& url);

 protected:
  bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;
  void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString& message, int line,
                                const QString& source) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void WatchInput(QObject* widget);
  void NewWindowRequested(QWebEngineNewWindowRequest& request);
  // A link out goes to the desktop's browser only just after the user's input.
  bool UserJustActed() const;

  QWebEngineView* view_;
  QElapsedTimer lastInput_;
};
