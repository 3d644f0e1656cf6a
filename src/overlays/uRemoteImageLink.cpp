/*
 * Shows a single edit field whose text travels through ImageLink in both directions. Showing the
 * dialog loads the field from ImageLink, and OK stores the field there before closing. Cancel,
 * Escape and the close button all go through reject(), which leaves ImageLink as it was.
 */
#include "overlays/uRemoteImageLink.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/base/UiSeam.h"
#include "mainwindow/DialogParts.h"
#include "platform/ui/Named.h"

TfrmRemoteImageLink::TfrmRemoteImageLink(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmRemoteImageLink"));
  setWindowTitle(QStringLiteral("Add remote image link"));
  setFont(QFont(QStringLiteral("Arial"), 8));
  resize(419, 106);

  lbImageLink = Named(new QLabel(QStringLiteral("Image Link:"), this), "lbImageLink");
  edImageLink = Named(new QLineEdit(this), "edImageLink");
  lbImageLink->setBuddy(edImageLink);
  bbOk = Named(new QPushButton(QStringLiteral("OK"), this), "bbOk");
  bbOk->setDefault(true);
  bbCancel = Named(new QPushButton(QStringLiteral("Cancel"), this), "bbCancel");
  connect(bbOk, &QPushButton::clicked, this, &TfrmRemoteImageLink::bbOkClick);
  connect(bbCancel, &QPushButton::clicked, this, &TfrmRemoteImageLink::reject);

  auto* row = new QHBoxLayout;
  row->addWidget(lbImageLink);
  row->addWidget(edImageLink, 1);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(16, 16, 16, 12);
  layout->addLayout(row);
  layout->addStretch(1);
  layout->addLayout(ButtonStrip(bbOk, bbCancel));
}

void TfrmRemoteImageLink::showEvent(QShowEvent* event) {
  // The field is filled before the base class handles the event, so it holds the current link by
  // the time the dialog appears.
  TntFormShow();
  QDialog::showEvent(event);
}

void TfrmRemoteImageLink::TntFormShow() { edImageLink->setText(ImageLink); }

void TfrmRemoteImageLink::bbOkClick() {
  // Stored before done(), so the caller finds the new text when exec() returns. An empty field is
  // accepted too.
  ImageLink = edImageLink->text();
  done(mrOk);
}

void TfrmRemoteImageLink::reject() { done(mrCancel); }
