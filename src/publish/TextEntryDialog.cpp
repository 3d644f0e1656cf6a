/*
 * Builds a modal box of fixed size around one line edit and ends it with the program's own result
 * codes. The constructor creates and names the widgets with the texts it is given, and showing the
 * box runs the translation over them. Every way out goes through done(), after which the caller
 * reads the entry from Edit.
 */
#include "publish/TextEntryDialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include "core/base/UiSeam.h"
#include "core/localization/Trans.h"
#include "platform/ui/Named.h"

TTextEntryDialog::TTextEntryDialog(QWidget* parent, const char* name, const QString& caption, const char* promptName,
                                   const QString& prompt, const char* editName, QSize size)
    : QDialog(parent) {
  setObjectName(QLatin1String(name));
  setWindowTitle(caption);
  Prompt = Named(new QLabel(prompt, this), promptName);
  Prompt->setWordWrap(true);
  Edit = Named(new QLineEdit(this), editName);
  btnOk = Named(new QPushButton(QStringLiteral("OK"), this), "btnOk");
  // Enter in the edit presses this button.
  btnOk->setDefault(true);
  btnCancel = Named(new QPushButton(QStringLiteral("Cancel"), this), "btnCancel");
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(btnOk);
  buttons->addWidget(btnCancel);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Prompt);
  layout->addWidget(Edit);
  layout->addLayout(buttons);
  setFixedSize(size);
  connect(btnOk, &QPushButton::clicked, this, &TTextEntryDialog::btnOkClick);
  connect(btnCancel, &QPushButton::clicked, this, &TTextEntryDialog::btnCancelClick);
}

void TTextEntryDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Spontaneous show events come from the window system, for example on restoring a minimised
  // window; they need no new translation.
  if (!event->spontaneous()) TranslateForm(this, QStringLiteral("Application."));
}

void TTextEntryDialog::btnOkClick() { done(mrOk); }
void TTextEntryDialog::btnCancelClick() { done(mrCancel); }
// QDialog calls this for Esc and for the close box. Its own version would end with
// QDialog::Rejected instead of mrCancel.
void TTextEntryDialog::reject() { btnCancelClick(); }
