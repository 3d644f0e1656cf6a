/*
 * Builds the pieces of a theme page: numbered frames that each hold one picture, and the tab
 * control around them. AddThemeThumbs makes a frame and a picture per theme, tags both with the
 * theme's number and passes clicks to the caller's function. The choice shows here only as colour:
 * MarkThumb paints it on the frames and ThumbFrameColor reads it back.
 */
#include "mainwindow/ThemeThumbs.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPixmap>
#include <QTabWidget>
#include <QVariant>

#include "platform/ui/WidgetColors.h"

void TThumbPicture::mousePressEvent(QMouseEvent* event) {
  QLabel::mousePressEvent(event);
  if (event->button() == Qt::LeftButton) Q_EMIT Click();
}

// A null object and one without a tag both give 0, a number AddThemeThumbs does not use, as it
// counts from 1.
int TagOf(const QObject* object) { return object ? object->property("Tag").toInt() : 0; }
void SetTag(QObject* object, int tag) { object->setProperty("Tag", tag); }

QFrame* NewThumbFrame(QWidget* parent, const QString& name, int tag, const QRect& geometry) {
  auto* frame = new QFrame(parent);
  frame->setObjectName(name);
  frame->setGeometry(geometry);
  // Opaque, so that its own colour shows as the chosen theme's frame.
  frame->setAutoFillBackground(true);
  SetBackgroundColor(frame, QApplication::palette().color(QPalette::Button));
  SetTag(frame, tag);
  return frame;
}

TThumbPicture* NewThumbPicture(QFrame* frame, const QString& name, const QImage& image) {
  auto* picture = new TThumbPicture(frame);
  picture->setObjectName(name);
  // Leaves 4 pixels of the frame's colour on each side: a 108 by 88 frame gets a 100 by 80
  // picture. The frame needs its final size by now, and the image is not scaled.
  picture->setGeometry(4, 4, frame->width() - 8, frame->height() - 8);
  picture->setPixmap(QPixmap::fromImage(image));
  picture->setCursor(Qt::PointingHandCursor);
  SetTag(picture, TagOf(frame));
  return picture;
}

void MarkThumb(QWidget* panel, QWidget* chosen) {
  const QColor face = QApplication::palette().color(QPalette::Button);
  for (QFrame* frame : panel->findChildren<QFrame*>(Qt::FindDirectChildrenOnly)) {
    // QLabel derives from QFrame, so a label placed directly on the panel is found too and must
    // keep its own colour.
    if (qobject_cast<QLabel*>(frame)) continue;
    SetBackgroundColor(frame, frame == chosen ? QColor(Qt::blue) : face);
    frame->update();
  }
  panel->update();
}

QColor ThumbFrameColor(const QWidget* frame) { return frame->palette().color(QPalette::Window); }

TThemeTabs NewThemeTabs(QWidget* dialog, const char* name, const QString& customizeCaption) {
  TThemeTabs tabs;
  tabs.Pages = new QTabWidget(dialog);
  tabs.Pages->setObjectName(QLatin1String(name));
  tabs.ThemeSelect = new QWidget;
  tabs.ThemeSelect->setObjectName(QStringLiteral("tabThemeSelect"));
  tabs.Customize = new QWidget;
  tabs.Customize->setObjectName(QStringLiteral("tabCustomize"));
  tabs.Pages->addTab(tabs.ThemeSelect, QStringLiteral("Select Theme"));
  tabs.Pages->addTab(tabs.Customize, customizeCaption);
  return tabs;
}

void AddThemeThumbs(QFrame* panel, const std::function<QRect(int)>& geometry, const std::function<QImage(int)>& picture,
                    const std::function<void(TThumbPicture*)>& click, TThumbFrames& frames, TThumbPictures& pictures) {
  for (int n = 1; n <= int(frames.size()); ++n) {
    QFrame* frame = NewThumbFrame(panel, QStringLiteral("TntPanel%1").arg(n), n, geometry(n));
    TThumbPicture* thumb = NewThumbPicture(frame, QStringLiteral("TntImage%1").arg(n), picture(n));
    // The function is copied into the lambda, because the reference is good only during this call
    // while clicks come later.
    QObject::connect(thumb, &TThumbPicture::Click, panel, [click, thumb] { click(thumb); });
    frames[std::size_t(n - 1)] = frame;
    pictures[std::size_t(n - 1)] = thumb;
  }
}
