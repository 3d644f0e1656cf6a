#pragma once
// Small parts of the mouse-event editors: the description panel that the
// tag tool bar goes onto, the clickable pictures of the kinds, colour
// buttons that open the colour dialog, whole-number spin boxes and the
// scrolling area of an editor.

#include <QLabel>
#include <QWidget>

class QPlainTextEdit;
class QSpinBox;
class QVBoxLayout;
class TColorPickerButton;

// A caption ("Description") above an HTML source editor, in a panel of its own: the tag
// tool bar is put first in the panel's box layout when it serves the editor.
class TDescriptionPanel : public QWidget {
  Q_OBJECT
 public:
  TDescriptionPanel(const QString& panelName, const QString& memoName, QWidget* parent = nullptr,
                    const QString& caption = QStringLiteral("Description"));
  QPlainTextEdit* Memo() const { return memo_; }

 private:
  QPlainTextEdit* memo_ = nullptr;
};

// A picture that does what clicking its radio button does.
class TClickablePicture : public QLabel {
  Q_OBJECT
 public:
  using QLabel::QLabel;
 Q_SIGNALS:
  void Clicked();

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
};

enum class TKindPicture { InfoBoxH, InfoBoxV, StyleTooltip1, StyleTooltip2, StandardTooltip };
// A small drawing of what the kind looks like on the map.
QPixmap KindPicture(TKindPicture kind);
// A picture named "TntImage<number>".
TClickablePicture* NewKindPicture(TKindPicture kind, int number, QWidget* parent);

// A colour button that opens the colour dialog, preset with its colour, on a click.
TColorPickerButton* NewColorButton(const QString& name, QWidget* parent);
QColor ColorOfRgb(quint32 rgb);
quint32 RgbOfColor(const QColor& color);
// The area of `owner` that scrolls when the page is lower (or narrower) than
// its content needs, so that the groups keep their natural sizes; the
// content is laid out on the widget returned.
QWidget* ScrolledContent(QWidget* owner);
// A spin box for a whole number within [min, max].
QSpinBox* NewNumberSpin(const QString& name, int min, int max, QWidget* parent);
