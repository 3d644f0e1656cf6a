/*
 * Lays out the frame shared by the overlay pages, a body for the fields above a row of buttons,
 * and gives the optional hooks their empty defaults. Colour choices from a page's own buttons and
 * from shared parts all end in ChooseDialogColor, which runs the dialog and keeps the editor's
 * ColorDialogColor in step. Closing and the project folder are passed on to the editor, which a
 * page holds by reference and which must therefore outlive it.
 */
#include "overlays/OverlayPage.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/base/UiSeam.h"
#include "mainwindow/DialogParts.h"
#include "overlays/MouseEventParts.h"
#include "overlays/uAdvancedFunction.h"
#include "platform/ui/ColorPickerButton.h"

TOverlayPage::TOverlayPage(TfrmAdvancedFunction& editor) : editor_(editor) {
  body_ = new QWidget(this);
  auto* bodyLayout = new QVBoxLayout(body_);
  bodyLayout->setContentsMargins(0, 0, 0, 0);
  buttonRow_ = new QHBoxLayout;
  buttonRow_->setSpacing(6);
  // The leading stretch pushes the buttons added after it to the right edge.
  buttonRow_->addStretch(1);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(8, 6, 8, 6);
  layout->addWidget(body_, 1);
  layout->addLayout(buttonRow_);
}

TFlashVarList TOverlayPage::EditKeys(const QString&) const { return {}; }
TFlashVarList TOverlayPage::NewKeys() const { return {}; }
void TOverlayPage::NewStarted(const QString&) {}
void TOverlayPage::RecordWritten(const TOverlayRecord&) {}
TDescriptionEditor TOverlayPage::DescriptionEditor() const { return {}; }

// The cast holds because the constructor gives body_ a QVBoxLayout; a page must not replace that
// layout with another type.
QVBoxLayout* TOverlayPage::BodyLayout() const { return static_cast<QVBoxLayout*>(body_->layout()); }

QPushButton* TOverlayPage::AddCloseButton(const char* name) {
  auto* button = new QPushButton(QStringLiteral("Close"), this);
  button->setObjectName(QLatin1String(name));
  buttonRow_->addWidget(button);
  connect(button, &QPushButton::clicked, &editor_, [this] { editor_.CloseClick(); });
  return button;
}

QString TOverlayPage::ProjectDir() const { return editor_.ProjectDir(); }

bool TOverlayPage::ChooseDialogColor(QColor& color) {
  QColor chosen = color;
  // The preset is recorded before the dialog opens and therefore stays after Cancel. The caller's
  // colour is written only once a valid choice is confirmed.
  editor_.ColorDialogColor = chosen;
  if (!Ui().ColorDialog(chosen) || !chosen.isValid()) return false;
  editor_.ColorDialogColor = chosen;
  color = chosen;
  return true;
}

void TOverlayPage::ChooseColor(TColorPickerButton* button) {
  QColor color = button->SelectedColor();
  if (ChooseDialogColor(color)) button->SetSelectedColor(color);
}

bool TOverlayPage::ChooseColorInPage(TColorPickerButton* button) {
  // Searches upwards from the button's parent and stops at the nearest page. The result says that
  // a page was found, not that a colour was chosen.
  for (QWidget* w = button->parentWidget(); w; w = w->parentWidget()) {
    if (auto* page = qobject_cast<TOverlayPage*>(w)) {
      page->ChooseColor(button);
      return true;
    }
  }
  return false;
}

TColorPickerButton* TOverlayPage::NewEditorColorButton(QWidget* parent, const char* name, quint32 rgb) {
  TColorPickerButton* button = NewPicker(parent, name, ColorOfRgb(rgb));
  connect(button, &QToolButton::clicked, this, [this, button] { ChooseColor(button); });
  return button;
}
