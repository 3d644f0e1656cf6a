/*
 * Supplies the widgets and conversions that the mouse-over and mouse-click editors are assembled
 * from. The kind pictures are painted in code at a fixed size and report a left click by signal,
 * which the editors connect to a radio button. Colours pass between forms and buttons as 0xRRGGBB
 * numbers, and a colour button decides at click time which dialog serves it. ScrolledContent gives
 * an editor its outer layout and returns the widget on which the groups are then laid out.
 */
#include "overlays/MouseEventParts.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QSpinBox>
#include <QVBoxLayout>

#include "mainwindow/DialogParts.h"
#include "overlays/OverlayPage.h"
#include "platform/ui/ColorPickerButton.h"

TDescriptionPanel::TDescriptionPanel(const QString& panelName, const QString& memoName, QWidget* parent,
                                     const QString& caption)
    : QWidget(parent) {
  setObjectName(panelName);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(2);
  layout->addWidget(new QLabel(caption, this));
  memo_ = new QPlainTextEdit(this);
  memo_->setObjectName(memoName);
  memo_->setMinimumHeight(60);
  layout->addWidget(memo_, 1);
}

void TClickablePicture::mouseReleaseEvent(QMouseEvent* event) {
  // The release has to land inside the picture, so pressing, dragging off and letting go cancels
  // the click.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) Q_EMIT Clicked();
  QLabel::mouseReleaseEvent(event);
}

QPixmap KindPicture(TKindPicture kind) {
  QPixmap pixmap(64, 40);
  pixmap.fill(QColor(0xF4, 0xF4, 0xF4));
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  const QColor border(0x88, 0x88, 0x88);
  const QColor photo(0x7A, 0xA6, 0xD6);
  const QColor text(0x55, 0x55, 0x55);
  const auto lines = [&](QRectF area) {
    p.setPen(QPen(text, 1.5));
    // Lines start 3 below the top and repeat every 5 while more than 1 above the bottom: an area
    // from y 9 to 31 gets lines at 12, 17, 22 and 27.
    for (double y = area.top() + 3; y < area.bottom() - 1; y += 5) p.drawLine(QPointF(area.left() + 2, y), QPointF(area.right() - 2, y));
  };
  // A box with a picture area and lines of text.
  const auto infoBox = [&](const QRectF& box, const QRectF& picture, const QRectF& text) {
    // The border pen is set for each box because lines() leaves its own pen behind. The parameter
    // text is a rectangle here and hides the colour of that name, which lines() still uses.
    p.setPen(border);
    p.setBrush(Qt::white);
    p.drawRoundedRect(box, 4, 4);
    p.fillRect(picture, photo);
    lines(text);
  };
  switch (kind) {
    case TKindPicture::InfoBoxH:
      infoBox(QRectF(3, 5, 58, 30), QRectF(7, 9, 20, 22), QRectF(30, 9, 28, 22));
      break;
    case TKindPicture::InfoBoxV:
      infoBox(QRectF(17, 2, 30, 36), QRectF(21, 6, 22, 14), QRectF(21, 21, 22, 15));
      break;
    case TKindPicture::StyleTooltip1:
    case TKindPicture::StyleTooltip2: {
      QPainterPath path;
      path.addRoundedRect(QRectF(6, 8, 52, 24), 6, 6);
      // The two style tooltips share one shape and differ only in the outline: style 2 gets an
      // orange pen 2 wide, style 1 none.
      p.setPen(kind == TKindPicture::StyleTooltip2 ? QPen(QColor(0xCC, 0x66, 0x00), 2) : Qt::NoPen);
      p.setBrush(QColor(0xFF, 0xFF, 0xFF, 235));
      p.drawPath(path);
      lines(QRectF(10, 12, 44, 16));
      break;
    }
    case TKindPicture::StandardTooltip:
      p.setPen(Qt::black);
      p.setBrush(QColor(0xFF, 0xFF, 0xE1));
      p.drawRect(QRectF(10, 13, 44, 14));
      lines(QRectF(12, 15, 40, 10));
      break;
  }
  return pixmap;
}

TClickablePicture* NewKindPicture(TKindPicture kind, int number, QWidget* parent) {
  auto* picture = new TClickablePicture(parent);
  // The number becomes part of the object name, so callers must keep their ranges apart for a
  // picture to be found by name.
  picture->setObjectName(QStringLiteral("TntImage") + QString::number(number));
  picture->setPixmap(KindPicture(kind));
  picture->setCursor(Qt::PointingHandCursor);
  return picture;
}

// The mask and QColor::fromRgb drop any alpha, so the colour is opaque; RgbOfColor strips the 0xFF
// alpha again, turning 0xFFCC6600 into 0xCC6600.
QColor ColorOfRgb(quint32 rgb) { return QColor::fromRgb(QRgb(rgb & 0xFFFFFF)); }
quint32 RgbOfColor(const QColor& color) { return color.rgb() & 0xFFFFFF; }

TColorPickerButton* NewColorButton(const QString& name, QWidget* parent) {
  TColorPickerButton* button = NewPicker(parent, name.toLatin1().constData(), Qt::black);
  // Inside the overlay editor the editor's one colour dialog serves it.
  QObject::connect(button, &QToolButton::clicked, button, [button] {
    // ChooseColorInPage returns true even when its dialog is cancelled, so the fallback dialog
    // opens only for a button outside any overlay page.
    if (!TOverlayPage::ChooseColorInPage(button)) ChoosePickerColor(button);
  });
  return button;
}

QSpinBox* NewNumberSpin(const QString& name, int min, int max, QWidget* parent) {
  return NewNumberBox(parent, name.toLatin1().constData(), min, max, min);
}

// The owner must already have its object name and must not have a layout yet, since one is
// installed on it here.
QWidget* ScrolledContent(QWidget* owner) {
  auto* scroll = new QScrollArea(owner);
  scroll->setObjectName(owner->objectName() + QStringLiteral("Scroll"));
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  // Created without a parent because setWidget makes the scroll area its owner.
  auto* content = new QWidget;
  scroll->setWidget(content);
  // The page's own background shows through.
  scroll->viewport()->setAutoFillBackground(false);
  // Must come after setWidget, which switches background filling on for the widget it is given.
  content->setAutoFillBackground(false);
  auto* layout = new QVBoxLayout(owner);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(scroll);
  return content;
}
