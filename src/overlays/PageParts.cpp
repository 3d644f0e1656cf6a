/*
 * Builds small widgets that overlay pages share and moves link data between controls and a form
 * struct. The factory functions give each widget its parent and object name, and the parent owns
 * it. A captioned check box is made in two steps: NewCaptionedCheck creates box and caption and
 * stores the caption in a property of the box, and CheckRow later reads that property to lay both
 * out in one row.
 */
#include "overlays/PageParts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRadioButton>

#include "core/base/UiSeam.h"
#include "overlays/MouseEventParts.h"
#include "platform/ui/Named.h"
#include "platform/ui/WidgetColors.h"

namespace {

const char* const kCaptionProperty = "olvantaCaption";

}  // namespace

TColorPanel::TColorPanel(QWidget* parent) : QFrame(parent) {
  setFrameShape(QFrame::Box);
  // Without this the frame would not paint its Window colour, which is how SetColor shows the
  // colour.
  setAutoFillBackground(true);
  setCursor(Qt::PointingHandCursor);
  SetColor(color_);
}

void TColorPanel::SetColor(const QColor& color) {
  color_ = color;
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, color);
  setPalette(palette);
  update();
}

// Edits a copy, so a cancelled dialog or an invalid colour leaves the panel as it was. No signal
// reports the change; the caller acts on the return value.
bool TColorPanel::ChooseColor() {
  QColor chosen = color_;
  if (!Ui().ColorDialog(chosen) || !chosen.isValid()) return false;
  SetColor(chosen);
  return true;
}

void TColorPanel::mouseReleaseEvent(QMouseEvent* event) {
  // Counts as a click only when the left button is released inside the panel, so dragging out
  // before the release cancels it.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) Q_EMIT Clicked();
  QFrame::mouseReleaseEvent(event);
}

QLabel* PageHeading(QWidget* parent, const char* name, const QString& text) {
  auto* label = Named(new QLabel(text, parent), name);
  QFont font = label->font();
  font.setBold(true);
  font.setPointSize(font.pointSize() + 2);
  label->setFont(font);
  return label;
}

QComboBox* NewCategoryCombo(QWidget* parent, const char* name) {
  auto* combo = Named(new QComboBox(parent), name);
  // Each entry's index equals its number, so an index can be used directly as the category.
  for (int i = 0; i <= 20; ++i) combo->addItem(QString::number(i));
  combo->setCurrentIndex(0);
  return combo;
}

QLabel* Caption(QWidget* parent, const char* name, const QString& text) {
  return Named(new QLabel(text, parent), name);
}

QLabel* Note(QWidget* parent, const char* name, const QString& text) {
  auto* label = Named(new QLabel(text, parent), name);
  SetTextColor(label, Qt::darkGray);
  return label;
}

QCheckBox* NewCaptionedCheck(QWidget* parent, const char* name, const char* captionName, const QString& caption,
                             TClickablePicture** captionLabel) {
  auto* check = Named(new QCheckBox(parent), name);
  auto* label = Named(new TClickablePicture(caption, parent), captionName);
  label->setCursor(Qt::PointingHandCursor);
  QObject::connect(label, &TClickablePicture::Clicked, check, [check] {
    if (!check->isEnabled()) return;
    check->setChecked(!check->isChecked());
    // setChecked emits toggled() but not clicked(), so clicked() is emitted by hand for handlers
    // that listen to user clicks.
    Q_EMIT check->clicked(check->isChecked());
  });
  check->setProperty(kCaptionProperty, QVariant::fromValue(static_cast<QObject*>(label)));
  if (captionLabel) *captionLabel = label;
  return check;
}

QWidget* CheckRow(QCheckBox* check) {
  // The row takes the box's current parent, so this must run before the box is moved into the row.
  auto* row = new QWidget(check->parentWidget());
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(2);
  check->setParent(row);
  layout->addWidget(check);
  // A box made without NewCaptionedCheck has no such property; the cast then gives null and the
  // row holds the box alone.
  if (auto* caption = qobject_cast<QWidget*>(check->property(kCaptionProperty).value<QObject*>())) {
    caption->setParent(row);
    layout->addWidget(caption);
  }
  layout->addStretch(1);
  return row;
}

// Others is the fallback: it is also the result when no button is checked. The other target's name
// is copied whatever the target, so SetForm can restore it. The control pointers are used
// unchecked and must be set by the page first.
TOverlayLinkForm TLinkControls::Form() const {
  TOverlayLinkForm form;
  form.Url = Url->text();
  form.Target = Same->isChecked()    ? TOverlayLinkTarget::Same
                : Popup->isChecked() ? TOverlayLinkTarget::Popup
                                     : TOverlayLinkTarget::Others;
  form.OthersText = OthersText->text();
  return form;
}

void TLinkControls::SetForm(const TOverlayLinkForm& form) const {
  Url->setText(form.Url);
  switch (form.Target) {
    case TOverlayLinkTarget::Same: Same->setChecked(true); break;
    case TOverlayLinkTarget::Popup: Popup->setChecked(true); break;
    case TOverlayLinkTarget::Others: Others->setChecked(true); break;
  }
  OthersText->setText(form.OthersText);
}
