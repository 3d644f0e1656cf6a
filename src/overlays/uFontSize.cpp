/*
 * Builds a small dialog around one edit box with an up-down control, both starting at 12. OK
 * closes with mrOk and leaves the size as text in edFontSize; Cancel, Escape and closing the
 * window pass through reject() and give mrCancel.
 */
#include "overlays/uFontSize.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/base/UiSeam.h"
#include "platform/ui/UpDown.h"

TfrmFontSize::TfrmFontSize(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmFontSize"));
  setWindowTitle(QStringLiteral("Change Font Size"));
  setFont(QFont(QStringLiteral("Arial"), 8));
  resize(332, 118);

  lbFontSize = new QLabel(QStringLiteral("Size"), this);
  lbFontSize->setObjectName(QStringLiteral("lbFontSize"));
  edFontSize = new QLineEdit(QStringLiteral("12"), this);
  edFontSize->setObjectName(QStringLiteral("edFontSize"));
  edFontSize->setFixedWidth(60);
  lbFontSize->setBuddy(edFontSize);
  updownFontSize = new TUpDown(this);
  updownFontSize->setObjectName(QStringLiteral("updownFontSize"));
  // Limits the up-down control's own value; the edit box is given no validator, so the caller
  // receives text and turns it into a number itself.
  updownFontSize->setRange(0, 100);
  updownFontSize->setValue(12);
  updownFontSize->Associate(edFontSize);

  bbOk = new QPushButton(QStringLiteral("OK"), this);
  bbOk->setObjectName(QStringLiteral("bbOk"));
  bbOk->setDefault(true);
  bbCancel = new QPushButton(QStringLiteral("Cancel"), this);
  bbCancel->setObjectName(QStringLiteral("bbCancel"));
  // A lambda, because clicked carries a bool: connected straight to done(int), that bool would
  // become the dialog's result instead of mrOk.
  connect(bbOk, &QPushButton::clicked, this, [this] { done(mrOk); });
  connect(bbCancel, &QPushButton::clicked, this, &TfrmFontSize::reject);

  auto* sizeRow = new QHBoxLayout;
  sizeRow->setSpacing(6);
  sizeRow->addWidget(lbFontSize);
  auto* sizeBox = new QHBoxLayout;
  sizeBox->setSpacing(0);
  sizeBox->addWidget(edFontSize);
  sizeBox->addWidget(updownFontSize);
  sizeRow->addLayout(sizeBox);
  sizeRow->addStretch(1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(bbOk);
  buttons->addWidget(bbCancel);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(16, 16, 16, 12);
  layout->addLayout(sizeRow);
  layout->addStretch(1);
  layout->addLayout(buttons);
}

// Overridden so that Escape and the window's close button also return mrCancel.
void TfrmFontSize::reject() { done(mrCancel); }
