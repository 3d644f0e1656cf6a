#pragma once
// The theme pages of the colour, tooltip and zoom dialogs: pictures in frames
// on one panel; the frame of the chosen theme turns blue.

#include <QFrame>
#include <QLabel>

#include <array>
#include <functional>

class QMouseEvent;
class QTabWidget;

// A picture that reports a click with the left button.
class TThumbPicture : public QLabel {
  Q_OBJECT
 public:
  using QLabel::QLabel;

 Q_SIGNALS:
  void Click();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
};

// The number a frame and its picture carry (the theme's number).
int TagOf(const QObject* object);
void SetTag(QObject* object, int tag);

// An opaque frame `geometry` on `parent` with the tag `tag`.
QFrame* NewThumbFrame(QWidget* parent, const QString& name, int tag, const QRect& geometry);
// A picture at 4, 4 inside `frame`, with the frame's tag.
TThumbPicture* NewThumbPicture(QFrame* frame, const QString& name, const QImage& image);

// Every frame directly on `panel` gets the button face colour; `chosen`
// (one of them) turns blue.
void MarkThumb(QWidget* panel, QWidget* chosen);
// The colour of a frame as MarkThumb left it.
QColor ThumbFrameColor(const QWidget* frame);

// The page control of a theme dialog named `name`: "Select Theme"
// (`tabThemeSelect`) first, then the customizing page (`tabCustomize`)
// under `customizeCaption`.
struct TThemeTabs {
  QTabWidget* Pages = nullptr;
  QWidget* ThemeSelect = nullptr;
  QWidget* Customize = nullptr;
};
TThemeTabs NewThemeTabs(QWidget* dialog, const char* name, const QString& customizeCaption);

// The six theme frames "TntPanel1" to "TntPanel6" on `panel`, frame n at
// `geometry(n)` showing `picture(n)` as "TntImage<n>"; a click on a picture
// runs `click` with it.
using TThumbFrames = std::array<QFrame*, 6>;
using TThumbPictures = std::array<TThumbPicture*, 6>;
void AddThemeThumbs(QFrame* panel, const std::function<QRect(int)>& geometry, const std::function<QImage(int)>& picture,
                    const std::function<void(TThumbPicture*)>& click, TThumbFrames& frames, TThumbPictures& pictures);
