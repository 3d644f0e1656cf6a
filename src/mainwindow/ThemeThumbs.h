#pragma once
// The theme pages of the colour, tooltip and zoom dialogs: pictures in frames
// on one panel; the frame of the chosen theme turns blue.

#include <QFrame>
#include <QLabel>

class QMouseEvent;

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
