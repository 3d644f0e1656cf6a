/*
 * Asks for one or more range limits in a single text field and hands them back as a list. OK goes
 * through a parse: if it succeeds, RangeLimits is filled and the dialog closes with mrOk,
 * otherwise a message appears and the dialog stays open.
 */
#include "import/uHeatMapDiscreteInput.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include "core/base/UiSeam.h"
#include "core/heatmap/DiscreteRanges.h"
#include "core/localization/Trans.h"
#include "mainwindow/DialogParts.h"
#include "platform/ui/Named.h"
#include "platform/ui/WidgetColors.h"

TfrmHeatMapDiscreteInput::TfrmHeatMapDiscreteInput(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmHeatMapDiscreteInput"));
  setWindowTitle(QStringLiteral("Heat Map Setting - Discrete Range Limit"));
  setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);

  auto* caption = Named(new QLabel(QStringLiteral("Range Limit:"), this), "lblRangeLimit");
  auto* example = Named(new QLabel(QStringLiteral("(e.g. -10.25)"), this), "lblExample");
  SetTextColor(example, QColor(0x00, 0x80, 0x00));
  edNewValue = Named(new QLineEdit(this), "edNewValue");
  auto* help1 = Named(
      new QLabel(QStringLiteral(" You can add multiple range limits using comma \",\" as the separator"), this),
      "lblHelp1");
  auto* help2 = Named(new QLabel(QStringLiteral("e.g. 0, 10, 20, 30, 40"), this), "lblHelp2");
  for (QLabel* help : {help1, help2}) SetTextColor(help, Qt::blue);
  bbOK = Named(new QPushButton(QStringLiteral("OK"), this), "bbOK");
  bbCancel = Named(new QPushButton(QStringLiteral("Cancel"), this), "bbCancel");
  bbOK->setDefault(true);
  // OK goes to a handler instead of straight to done(), since the text may be refused; Cancel
  // closes without parsing.
  connect(bbOK, &QPushButton::clicked, this, &TfrmHeatMapDiscreteInput::bbOKClick);
  connect(bbCancel, &QPushButton::clicked, this, [this] { done(mrCancel); });

  auto* top = new QHBoxLayout;
  top->addWidget(caption);
  top->addWidget(example);
  top->addStretch(1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(edNewValue);
  layout->addWidget(help1);
  layout->addWidget(help2);
  layout->addLayout(ButtonStrip(bbOK, bbCancel));
  setFixedSize(sizeHint());
}

void TfrmHeatMapDiscreteInput::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Skips shows that come from the window system, so restoring a minimized window does not
  // translate again.
  if (!event->spontaneous()) TranslateForm(this, QStringLiteral("Application."));
}

// An entry such as the x in "0, 10, x" makes the whole text fail; the valid entries are not kept.
// RangeLimits is then emptied so that no result of an earlier OK remains, and the typed text is
// left in the field for correction.
void TfrmHeatMapDiscreteInput::bbOKClick() {
  const std::optional<QStringList> limits = ParseRangeLimits(edNewValue->text());
  if (!limits) {
    RangeLimits.clear();
    ShowInfo(QStringLiteral("Please ensure all are numeric and use comma as the separator for multiple range limits!"));
    edNewValue->setFocus();
    return;
  }
  RangeLimits = *limits;
  done(mrOk);
}
