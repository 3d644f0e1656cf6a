/*
 * Builds the dialog that takes a link address, the window it opens in and whether to style the
 * linked text. The constructor creates the controls as children of the dialog, wires the two
 * buttons, then arranges everything in nested layouts. Both ways out go through done(), so exec()
 * returns mrOk or mrCancel instead of QDialog's own codes. OK ends the dialog whatever the fields
 * hold, so an empty address reaches the caller too.
 */
#include "overlays/uAddLink.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/base/UiSeam.h"
#include "platform/ui/Named.h"

TfrmAddLink::TfrmAddLink(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmAddLink"));
  setWindowTitle(QStringLiteral("Add Link"));
  setFont(QFont(QStringLiteral("Arial"), 8));
  resize(419, 187);

  lbLink = Named(new QLabel(QStringLiteral("Link"), this), "lbLink");
  edLink = Named(new QLineEdit(this), "edLink");
  lbLink->setBuddy(edLink);
  lbLinkExample =
      Named(new QLabel(QStringLiteral("(e.g. http://www.example.com/page.html or files/document.pdf)"), this),
            "lbLinkExample");
  rbSame = Named(new QRadioButton(QStringLiteral("Same Window"), this), "rbSame");
  // The three radio buttons share one parent, so Qt treats them as one exclusive group. Checking
  // one here means that there is a chosen target from the start.
  rbSame->setChecked(true);
  rbPopup = Named(new QRadioButton(QStringLiteral("Popup Window"), this), "rbPopup");
  rbOther = Named(new QRadioButton(QStringLiteral("Other"), this), "rbOther");
  edTargetOther = Named(new QLineEdit(this), "edTargetOther");
  cbApplyLinkStyle =
      Named(new QCheckBox(QStringLiteral("Apply Underline and Blue Color Text Style"), this), "cbApplyLinkStyle");
  bbOk = Named(new QPushButton(QStringLiteral("OK"), this), "bbOk");
  bbOk->setDefault(true);
  bbCancel = Named(new QPushButton(QStringLiteral("Cancel"), this), "bbCancel");
  connect(bbOk, &QPushButton::clicked, this, [this] { done(mrOk); });
  connect(bbCancel, &QPushButton::clicked, this, &TfrmAddLink::reject);

  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(8);
  grid->addWidget(lbLink, 0, 0);
  grid->addWidget(edLink, 0, 1);
  grid->addWidget(lbLinkExample, 1, 1);
  auto* targets = new QHBoxLayout;
  targets->addWidget(rbSame);
  targets->addWidget(rbPopup);
  targets->addWidget(rbOther);
  targets->addWidget(edTargetOther, 1);
  grid->addLayout(targets, 2, 1);
  grid->addWidget(cbApplyLinkStyle, 3, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(bbOk);
  buttons->addWidget(bbCancel);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(16, 16, 16, 12);
  layout->addLayout(grid);
  layout->addStretch(1);
  layout->addLayout(buttons);
}

// Escape and the window's close button arrive here as well as Cancel, so they give the caller the
// same mrCancel.
void TfrmAddLink::reject() { done(mrCancel); }
