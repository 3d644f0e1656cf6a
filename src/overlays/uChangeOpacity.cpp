/*
 * Builds the opacity dialog and decides how it closes. The edit box and the up-down control both
 * start at 100 and are tied together. OK passes the typed text through ReadBatchOpacity and closes
 * only when that accepts it, while the other ways out end in reject().
 */
#include "overlays/uChangeOpacity.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/base/UiSeam.h"
#include "core/overlays/BatchEdit.h"
#include "platform/ui/Named.h"
#include "platform/ui/UpDown.h"

TfrmChangeOpacity::TfrmChangeOpacity(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmChangeOpacity"));
  setWindowTitle(QStringLiteral("Customize Opacity"));
  setFont(QFont(QStringLiteral("Arial"), 8));
  resize(260, 110);

  lbOpacity = Named(new QLabel(QStringLiteral("Opacity"), this), "lbOpacity");
  lbOpacityHint = Named(new QLabel(QStringLiteral("(0 - 100)"), this), "lbOpacityHint");
  lbOpacityHint->setStyleSheet(QStringLiteral("color: red;"));
  edOpacity = Named(new QLineEdit(QStringLiteral("100"), this), "edOpacity");
  edOpacity->setMaxLength(100);
  edOpacity->setFixedWidth(50);
  lbOpacity->setBuddy(edOpacity);
  updownOpacity = Named(new TUpDown(this), "updownOpacity");
  updownOpacity->setRange(0, 100);
  updownOpacity->setValue(100);
  // Ties the control to the edit box; its range of 0 to 100 matches the hint beside the box.
  updownOpacity->Associate(edOpacity);

  bbOK = Named(new QPushButton(QStringLiteral("OK"), this), "bbOK");
  bbOK->setDefault(true);
  bbCancel = Named(new QPushButton(QStringLiteral("Cancel"), this), "bbCancel");
  connect(bbOK, &QPushButton::clicked, this, &TfrmChangeOpacity::bbOKClick);
  connect(bbCancel, &QPushButton::clicked, this, &TfrmChangeOpacity::reject);

  auto* row = new QHBoxLayout;
  row->setSpacing(6);
  row->addWidget(lbOpacity);
  auto* spin = new QHBoxLayout;
  spin->setSpacing(0);
  spin->addWidget(edOpacity);
  spin->addWidget(updownOpacity);
  row->addLayout(spin);
  row->addWidget(lbOpacityHint);
  row->addStretch(1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(bbOK);
  buttons->addWidget(bbCancel);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(16, 16, 16, 12);
  layout->addLayout(row);
  layout->addStretch(1);
  layout->addLayout(buttons);
}

void TfrmChangeOpacity::bbOKClick() {
  QString value;
  // Typed text can lie outside the up-down control's range, so it is checked here. On refusal the
  // dialog stays open and opacity_ is untouched; on success it holds the text ReadBatchOpacity
  // gave back, not the raw input.
  if (!ReadBatchOpacity(edOpacity->text(), value)) {
    ShowInfo(QStringLiteral("The opacity value should be a decimal value between 0 to 100"));
    return;
  }
  opacity_ = value;
  done(mrOk);
}

// Qt calls this for Escape and for closing the window too, so these give the caller mrCancel just
// as the button does.
void TfrmChangeOpacity::reject() { done(mrCancel); }
