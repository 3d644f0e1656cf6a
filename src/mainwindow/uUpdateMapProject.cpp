/*
 * Shows the outcome of a map update in two groups, one for the template and one for the module.
 * The constructor builds the status labels hidden and lays those of a group on top of each other.
 * On a showing by the program, showEvent runs TntFormShow, which turns the outcome fields into one
 * visible status and one result line per group. The fields must be set before that, since a later
 * change appears only when TntFormShow runs again.
 */
#include "mainwindow/uUpdateMapProject.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include "core/base/uLibrary.h"
#include "core/localization/Trans.h"
#include "platform/ui/Named.h"

namespace {

// Font and palette are edited as copies and must be set back to take effect. The label starts
// hidden, so a group shows no status until ShowOnly picks one.
QLabel* StatusLabel(QWidget* parent, const char* name, const QString& text, const QColor& color) {
  auto* label = Named(new QLabel(text, parent), name);
  QFont font = label->font();
  font.setBold(true);
  label->setFont(font);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, color);
  label->setPalette(palette);
  label->setVisible(false);
  return label;
}

QLabel* GroupHeading(QWidget* parent, const char* name, const QString& text) {
  auto* label = Named(new QLabel(text, parent), name);
  QFont font = label->font();
  font.setBold(true);
  font.setUnderline(true);
  label->setFont(font);
  return label;
}

QPlainTextEdit* ResultMemo(QWidget* parent, const char* name) {
  auto* memo = Named(new QPlainTextEdit(parent), name);
  memo->setReadOnly(true);
  return memo;
}

// "Status:" with the status labels on top of each other, "Result:" with the memo.
void AddGroup(QVBoxLayout* layout, QWidget* parent, QLabel* heading, std::initializer_list<QLabel*> statuses,
              QPlainTextEdit* memo) {
  layout->addWidget(heading);
  auto* grid = new QGridLayout;
  grid->addWidget(new QLabel(QStringLiteral("Status:"), parent), 0, 0);
  // The labels of a group share cell (0, 1), so the status stays in one place whichever is shown.
  // Two visible at once would be drawn over each other.
  for (QLabel* status : statuses) grid->addWidget(status, 0, 1);
  grid->addWidget(new QLabel(QStringLiteral("Result:"), parent), 1, 0, Qt::AlignTop);
  grid->addWidget(memo, 1, 1);
  grid->setColumnStretch(1, 1);
  layout->addLayout(grid);
}

// The shown label must be in the list, otherwise the whole group ends up hidden.
void ShowOnly(QLabel* shown, std::initializer_list<QLabel*> all) {
  for (QLabel* label : all) label->setVisible(label == shown);
}

// Clearing first keeps a second showing from adding its line below the old one, because
// appendPlainText adds a paragraph.
void SetResult(QPlainTextEdit* memo, const QString& line) {
  memo->clear();
  memo->appendPlainText(line);
}

}  // namespace

TfrmUpdateMapProject::TfrmUpdateMapProject(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmUpdateMapProject"));
  setWindowTitle(QStringLiteral("Update Map in Project"));
  resize(518, 286);
  const QColor green(0x00, 0x80, 0x00);
  const QColor red(0xFF, 0x00, 0x00);
  lbMapTemplate = GroupHeading(this, "lbMapTemplate", QStringLiteral("Map Template"));
  lbMapStatusSuccess = StatusLabel(this, "lbMapStatusSuccess", QStringLiteral("Success"), green);
  lbMapStatusFail = StatusLabel(this, "lbMapStatusFail", QStringLiteral("Fail"), red);
  lbMapStatusNA = StatusLabel(this, "lbMapStatusNA", QStringLiteral("Not Applicable"), green);
  mmoMapResult = ResultMemo(this, "mmoMapResult");
  lbMapModule = GroupHeading(this, "lbMapModule", QStringLiteral("Map Module"));
  lbModuleStatusSuccess = StatusLabel(this, "lbModuleStatusSuccess", QStringLiteral("Success"), green);
  lbModuleStatusFail = StatusLabel(this, "lbModuleStatusFail", QStringLiteral("Fail"), red);
  mmoModuleResult = ResultMemo(this, "mmoModuleResult");
  bbClose = Named(new QPushButton(QStringLiteral("Close"), this), "bbClose");

  auto* layout = new QVBoxLayout(this);
  AddGroup(layout, this, lbMapTemplate, {lbMapStatusSuccess, lbMapStatusFail, lbMapStatusNA}, mmoMapResult);
  layout->addSpacing(8);
  AddGroup(layout, this, lbMapModule, {lbModuleStatusSuccess, lbModuleStatusFail}, mmoModuleResult);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(bbClose);
  layout->addLayout(buttons);
  // QDialog::close ends in reject(), so exec() returns Rejected whether the update worked or not.
  connect(bbClose, &QPushButton::clicked, this, &QDialog::close);
}

void TfrmUpdateMapProject::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Spontaneous show events come from the window system, for example when a minimized window is
  // restored, and need no refill.
  if (!event->spontaneous()) TntFormShow();
}

void TfrmUpdateMapProject::TntFormShow() {
  const auto mapLabels = {lbMapStatusSuccess, lbMapStatusFail, lbMapStatusNA};
  // Tested first, so a custom map shows "Not Applicable" even when MapUpdated is true.
  if (IsCustomMap) {
    ShowOnly(lbMapStatusNA, mapLabels);
    SetResult(mmoMapResult, QStringLiteral("This feature is not available for custom map project."));
  } else if (MapUpdated) {
    ShowOnly(lbMapStatusSuccess, mapLabels);
    SetResult(mmoMapResult, FormatText(QStringLiteral("Map template (id: %s) had updated successfully."), {MapId}));
  } else {
    ShowOnly(lbMapStatusFail, mapLabels);
    SetResult(mmoMapResult, FormatText(MapTemplateMissingText(), {MapId}));
  }
  // This group has no "Not Applicable" label: a custom map with ModuleUpdated false still shows
  // "Fail" here.
  const auto moduleLabels = {lbModuleStatusSuccess, lbModuleStatusFail};
  ShowOnly(ModuleUpdated ? lbModuleStatusSuccess : lbModuleStatusFail, moduleLabels);
  SetResult(mmoModuleResult, ModuleUpdated ? QStringLiteral("Map module had updated successfully.")
                                           : QStringLiteral("Fail to update the map module."));
  // The labels were hidden when the layout was made: place them now.
  layout()->activate();
}
