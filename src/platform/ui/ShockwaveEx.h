#pragma once
// The Flash control of every map view of the editor. It plays our movies:
// the map player ("loader.swf", JavaScript and SVG in a web engine view) and
// the icon and tooltip previews ("iconloader.swf", "tooltiploader.swf",
// painted natively, since dialogs show a dozen of them at once).
//
// Use as the Flash control: set FlashVars, then Movie (setting Movie always
// restarts the movie, with the variables set at that moment; a movie file
// that does not exist leaves the control empty), then Scale and BGColor; the
// movie starts when control returns to the event loop, with all four.
//
// A loader movie plays only from inside the work folder (WorkDir), always
// with the program's map player, whatever player the movie file names: the
// page reads the work folder through the editor's map scheme in the confined
// profile of MapScheme.h. A loader elsewhere leaves the control empty and
// reports MovieReady(false).
//
// Messages of the movie arrive as OnFSCommand(command, args), both texts as
// the movie sent them; only the loader's messages below, with the arguments
// each takes, are passed on (IsLoaderMessage). The signal is public: window
// tests emit it on the control themselves to stand for the movie, and need
// no browser.
//
// Mouse rules (as the Flash control's window procedure): OnMouseMove on every
// move; the left button gives OnMouseDown and OnMouseUp, and OnClick after
// the release when the left or right button went down on the control and the
// mouse has not left it since; a left double click gives OnDBLClick after
// the events of its second press (Qt reports that press too); the right button gives no event, but its release opens the
// pop-up menu when one is set. The events carry no modifier keys. The movie
// still receives every mouse message, except the right press while Menu is
// false and every button release while LockMouseClick is set.
//
// FlashVars of the movies (values percent-encoded where they hold "%", "&"
// or "="):
//   loader.swf (map player): datasource (the project document, relative to
//     the movie's folder), posmode, editmode ("true" for edit mode),
//     editmodetype ("point", "line", "curve", "txtlabel", "logo", "legend",
//     "region_rect", "region_circle", "region_poly", "path"), the item being
//     edited: pointCoord, curveCoord, txtlabelCoord, logoCoord, logoSize,
//     regionCoord, pathCoord, em_objectid; the view: ccx, ccy, ccz, cax, cay.
//     Its messages: "point", "txtlabel", "logo", "legend" (x,y); "line"
//     (ax,ay,bx,by); "curve" (ax,ay,bx,by,px,py); "region_rect" (x1,y1,x2,y2);
//     "region_circle" (cx,cy,r); "region_poly", "path" (x1,y1,...,xn,yn);
//     "currentzoom" (ccx,ccy,ccz,cax,cay: view centre, zoom percent with
//     100 the whole map, top-left). Map pixels, "." decimals, comma-joined.
//   iconloader.swf: iconrotate (degrees), iconscale (percent), icontype (full
//     path of the icon picture).
//   tooltiploader.swf: bgcolor, bgalpha (0-100), bordercolor, borderthick
//     (pixels), txtcolor, margin (pixels), roundcorner (radius in pixels);
//     colours RRGGBB. A sample tooltip in that style.

#include <QMenu>
#include <QPointer>
#include <QString>
#include <QWidget>

#include "core/page/MovieFile.h"
#include "platform/ui/FlashMouseRules.h"


class QWebEngineView;
class TMoviePainter;
class TFlashBridge;

class TShockwaveFlashEx : public QWidget {
  Q_OBJECT

 public:
  explicit TShockwaveFlashEx(QWidget* parent = nullptr);
  ~TShockwaveFlashEx() override;

  QString Movie() const { return movie_; }
  void SetMovie(const QString& movie);
  QString FlashVars() const { return flashVars_; }
  void SetFlashVars(const QString& flashVars);
  // "noScale" shows the movie at its own size; anything else fits it in.
  QString Scale() const { return scale_; }
  void SetScale(const QString& scale);
  // Background colour, six hexadecimal digits RRGGBB.
  QString BGColor() const { return bgColor_; }
  void SetBGColor(const QString& color);
  // The movie's own menu; when false the right press does not reach the movie.
  bool Menu() const { return settings_.Menu; }
  void SetMenu(bool menu);
  bool LockMouseClick() const { return settings_.LockMouseClick; }
  void SetLockMouseClick(bool lock);
  QMenu* PopupMenu() const { return popupMenu_; }
  void SetPopupMenu(QMenu* menu);

  // What plays now (None until the movie has started).
  TMovieKind MovieKind() const { return playing_.Kind; }
  // The web engine view of the map player, or nullptr while none plays.
  QWebEngineView* WebView() const;
  // Starts a pending movie at once instead of on the next event-loop turn.
  void StartPendingMovie();
  // A web view made as the control makes the one it plays the map player in
  // (its confined page and profile, web channel and page script), answering
  // the page through `bridge`: benchmarks load other pages of the work folder
  // in the same kind of view.
  static QWebEngineView* NewWebView(QWidget* parent, TFlashBridge* bridge);

 Q_SIGNALS:
  void OnMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
  void OnMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
  void OnMouseMove(Qt::KeyboardModifiers shift, int x, int y);
  void OnClick();
  void OnDBLClick();
  void OnFSCommand(const QString& command, const QString& args);
  // The map player has read its files and drawn the map (ok), or shows why
  // it could not (not ok). Previews report ok when painted.
  void MovieReady(bool ok);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void ScheduleStart();
  void Start();
  void StartWebMovie();
  void StartPainter();
  void ClearMovie();
  void WatchMouse(QWidget* widget);
  bool HandleMouse(QObject* watched, QEvent* event);

  QString movie_;
  QString flashVars_;
  QString scale_;
  QString bgColor_;
  TFlashMouseSettings settings_;
  TFlashMouseRules rules_;
  QPointer<QMenu> popupMenu_;
  TMovieFile playing_;
  bool startPending_ = false;
  QWebEngineView* view_ = nullptr;
  TMoviePainter* painter_ = nullptr;
  TFlashBridge* bridge_ = nullptr;
};
