/*
 * Lets the user edit a piece of text with tag buttons and turns it into HTML on OK. The combined
 * editor widget supplies the toolbar and the text box, and the tag methods here only pass their
 * calls on to that toolbar. Each showing makes the text box the toolbar's target. The result stays
 * in the text box, where the caller reads it after the dialog has closed.
 */
#include "mainwindow/uTextEditor.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include "core/base/UiSeam.h"
#include "core/editing/TextTagOps.h"
#include "mainwindow/TextTagEditor.h"
#include "mainwindow/TextTagToolBar.h"

TfrmTextEditor::TfrmTextEditor(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmTextEditor"));
  setWindowTitle(QStringLiteral("Edit"));
  resize(524, 330);

  // The two pointers below are shortcuts into this widget, so it must exist before they are set.
  TextTagEditor = new TTextTagEditor(QStringLiteral("mmoPointLabelText"), this);
  panelTextStyle = TextTagEditor->panelTextStyle;
  mmoPointLabelText = TextTagEditor->Memo;
  bbOk = new QPushButton(QStringLiteral("OK"), this);
  bbOk->setObjectName(QStringLiteral("bbOk"));
  bbCancel = new QPushButton(QStringLiteral("Cancel"), this);
  bbCancel->setObjectName(QStringLiteral("bbCancel"));
  // Enter in the editor is a line break, never OK.
  bbOk->setAutoDefault(false);
  bbCancel->setAutoDefault(false);
  connect(bbOk, &QPushButton::clicked, this, &TfrmTextEditor::bbOkClick);
  connect(bbCancel, &QPushButton::clicked, this, &TfrmTextEditor::bbCancelClick);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(bbOk);
  buttons->addWidget(bbCancel);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(8, 8, 8, 8);
  layout->addWidget(TextTagEditor, 1);
  layout->addLayout(buttons);
}

QWidget* TfrmTextEditor::TargetEdit() const { return panelTextStyle->TargetEdit; }

void TfrmTextEditor::WrapSelection(QWidget* target, const QString& open, const QString& close) {
  panelTextStyle->WrapSelection(target, open, close);
}

void TfrmTextEditor::MakeBulletList(QWidget* target) { panelTextStyle->MakeBulletList(target); }

void TfrmTextEditor::RemoveNearestTag(QWidget* target) { panelTextStyle->RemoveNearestTag(target); }

// The leading colons select the free function; without them the method would call itself without
// end.
QString TfrmTextEditor::ColorToHtmlHex(const QColor& color) { return ::ColorToHtmlHex(color); }

void TfrmTextEditor::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // A restore by the window system is skipped, so it does not move the focus or change the
  // toolbar's target.
  if (!event->spontaneous()) TntFormShow();
}

void TfrmTextEditor::TntFormShow() {
  panelTextStyle->TargetEdit = mmoPointLabelText;
  mmoPointLabelText->setFocus();
}

void TfrmTextEditor::bbOkClick() {
  // The conversion replaces the text in place and must come before done, since the text box is the
  // only place the result is kept.
  mmoPointLabelText->setPlainText(EditorTextToHtml(mmoPointLabelText->toPlainText()));
  done(mrOk);
}

void TfrmTextEditor::bbCancelClick() { done(mrCancel); }

// QDialog sends Escape and the window's close button here, so they end with the same result as
// Cancel. As done does not call reject, this cannot loop.
void TfrmTextEditor::reject() { bbCancelClick(); }
