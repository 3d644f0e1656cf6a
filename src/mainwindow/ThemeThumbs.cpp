#include "mainwindow/ThemeThumbs.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPixmap>
#include <QVariant>

#include "platform/ui/WidgetColors.h"

void TThumbPicture::mousePressEvent(QMouseEvent* event) {
  QLabel::mousePressEvent(event);
  if (event->button() == Qt::LeftButton) Q_EMIT Click();
}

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
  picture->setGeometry(4, 4, frame->width() - 8, frame->height() - 8);
  picture->setPixmap(QPixmap::fromImage(image));
  picture->setCursor(Qt::PointingHandCursor);
  SetTag(picture, TagOf(frame));
  return picture;
}

void MarkThumb(QWidget* panel, QWidget* chosen) {
  const QColor face = QApplication::palette().color(QPalette::Button);
  for (QFrame* frame : panel->findChildren<QFrame*>(Qt::FindDirectChildrenOnly)) {
    if (qobject_cast<QLabel*>(frame)) continue;
    SetBackgroundColor(frame, frame == chosen ? QColor(Qt::blue) : face);
    frame->update();
  }
  panel->update();
}

QColor ThumbFrameColor(const QWidget* frame) { return frame->palette().color(QPalette::Window); }
