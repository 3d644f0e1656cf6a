/*
 * Edits three default folders and the recent project list of a preference record held by
 * reference. Showing the dialog copies the record into the controls, browsing and removing change
 * only the controls, and OK copies everything back before closing. Cancel therefore needs no undo:
 * the record was never touched, and the next show reloads from it.
 */
#include "mainwindow/uPreference.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include "core/base/Settings.h"
#include "core/base/UiSeam.h"
#include "core/base/uLibrary.h"
#include "core/localization/Trans.h"
#include "core/project/RecentProjects.h"
#include "mainwindow/DialogParts.h"
#include "platform/ui/Named.h"

namespace {

// The box only displays a path. The user cannot type in it, so its text changes only through
// setText, on show or after a folder has been browsed.
QLineEdit* PathEdit(QWidget* parent, const char* name) {
  auto* edit = Named(new QLineEdit(parent), name);
  edit->setReadOnly(true);
  edit->setEnabled(false);
  return edit;
}

}  // namespace

TfrmPreference::TfrmPreference(TPreference& preference, QWidget* parent) : QDialog(parent), preference_(preference) {
  setObjectName(QStringLiteral("frmPreference"));
  setWindowTitle(QStringLiteral("General Settings"));
  // This call replaces all the default dialog flags, so the title, system menu and close button
  // must be named here. The fixed size below holds even on platforms where the Windows hint has no
  // effect.
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowCloseButtonHint);
  setFixedSize(413, 379);

  edDefaultOpenPath = PathEdit(this, "edDefaultOpenPath");
  edDefaultSavePath = PathEdit(this, "edDefaultSavePath");
  edDefaultPublishPath = PathEdit(this, "edDefaultPublishPath");
  bbDefaultOpenPath = Named(new QPushButton(QStringLiteral("Browse..."), this), "bbDefaultOpenPath");
  bbDefaultSavePath = Named(new QPushButton(QStringLiteral("Browse..."), this), "bbDefaultSavePath");
  bbDefaultPublishPath = Named(new QPushButton(QStringLiteral("Browse..."), this), "bbDefaultPublishPath");
  listboxRecentProjectList = Named(new QListWidget(this), "listboxRecentProjectList");
  sbDelRecentProjectItem = Named(new QPushButton(QStringLiteral("Remove from List"), this), "sbDelRecentProjectItem");
  sbDelRecentProjectItem->setToolTip(QStringLiteral("Delete Recent Project Item"));
  sbDelRecentProjectItem->setEnabled(false);
  bbOk = Named(new QPushButton(QStringLiteral("OK"), this), "bbOk");
  bbCancel = Named(new QPushButton(QStringLiteral("Cancel"), this), "bbCancel");
  bbOk->setDefault(true);
  // Push buttons in a dialog are auto-default unless told otherwise, and a focused one would take
  // Enter. Switched off, Enter on these four goes to OK.
  for (QPushButton* button : {bbDefaultOpenPath, bbDefaultSavePath, bbDefaultPublishPath, sbDelRecentProjectItem})
    button->setAutoDefault(false);

  connect(bbDefaultOpenPath, &QPushButton::clicked, this, &TfrmPreference::bbDefaultOpenPathClick);
  connect(bbDefaultSavePath, &QPushButton::clicked, this, &TfrmPreference::bbDefaultSavePathClick);
  connect(bbDefaultPublishPath, &QPushButton::clicked, this, &TfrmPreference::bbDefaultPublishPathClick);
  // Bound to the selection instead of to mouse clicks, so moving with the keyboard updates the
  // remove button too.
  connect(listboxRecentProjectList, &QListWidget::itemSelectionChanged, this,
          &TfrmPreference::listboxRecentProjectListClick);
  connect(sbDelRecentProjectItem, &QPushButton::clicked, this, &TfrmPreference::sbDelRecentProjectItemClick);
  connect(bbOk, &QPushButton::clicked, this, &TfrmPreference::bbOkClick);
  connect(bbCancel, &QPushButton::clicked, this, [this] { done(mrCancel); });

  auto* grid = new QGridLayout;
  int row = 0;
  // Each call uses two grid rows, the caption and then the box with its button, and advances the
  // shared counter. After three calls row is 6, where the list's caption goes.
  const auto pathRow = [&](const char* name, const QString& caption, QLineEdit* edit, QPushButton* browse) {
    grid->addWidget(Named(new QLabel(caption, this), name), row++, 0, 1, 2);
    grid->addWidget(edit, row, 0);
    grid->addWidget(browse, row++, 1);
  };
  pathRow("TntLabel2", QStringLiteral("Default Open Project Location:"), edDefaultOpenPath, bbDefaultOpenPath);
  pathRow("TntLabel3", QStringLiteral("Default Save Project Location:"), edDefaultSavePath, bbDefaultSavePath);
  pathRow("TntLabel4", QStringLiteral("Default Publish Location:"), edDefaultPublishPath, bbDefaultPublishPath);
  grid->addWidget(Named(new QLabel(QStringLiteral("Manage Recent Project List:"), this), "TntLabel5"), row++, 0, 1, 2);
  grid->addWidget(listboxRecentProjectList, row++, 0, 1, 2);
  auto* removeRow = new QHBoxLayout;
  removeRow->addWidget(sbDelRecentProjectItem);
  removeRow->addStretch(1);
  grid->addLayout(removeRow, row++, 0, 1, 2);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Heading(this, "TntLabel1", QStringLiteral("Edit your software preference here")));
  layout->addLayout(grid, 1);
  layout->addLayout(ButtonStrip(bbOk, bbCancel));
}

void TfrmPreference::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // A spontaneous show, such as restoring a minimised window, must not reload the record over
  // browsed paths and removed entries.
  if (!event->spontaneous()) TntFormShow();
}

void TfrmPreference::TntFormShow() {
  TranslateForm(this, QStringLiteral("Application."));
  edDefaultOpenPath->setText(preference_.OpenPath);
  edDefaultSavePath->setText(preference_.SavePath);
  edDefaultPublishPath->setText(preference_.PublishPath);
  FillRecentList();
}

void TfrmPreference::FillRecentList() {
  listboxRecentProjectList->clear();
  listboxRecentProjectList->addItems(RecentListNewestFirst(preference_));
  // Called directly so that the remove button is right even if refilling signals no selection
  // change, as with a list that was already empty.
  listboxRecentProjectListClick();
}

// The mirror of FillRecentList: row 0 is the newest project, so reading from top to bottom
// rebuilds the same order. Sorting the list box would change what is stored. The leading :: below
// selects the free function, which this method's name would otherwise hide.
void TfrmPreference::StoreRecentList() {
  QStringList newestFirst;
  for (int i = 0; i < listboxRecentProjectList->count(); ++i) newestFirst << listboxRecentProjectList->item(i)->text();
  ::StoreRecentList(preference_, newestFirst);
}

void TfrmPreference::bbOkClick() {
  preference_.OpenPath = edDefaultOpenPath->text();
  preference_.SavePath = edDefaultSavePath->text();
  preference_.PublishPath = edDefaultPublishPath->text();
  // Removed entries leave the record only at this point.
  StoreRecentList();
  done(mrOk);
}

// Shared by the three Browse buttons. The result goes into the given box and reaches the record
// only through OK.
void TfrmPreference::BrowseFolder(QLineEdit* edit, const QString& caption) {
  // Lets pending events, such as the repaint of the pressed button, run before the folder dialog
  // takes over.
  QCoreApplication::processEvents();
  TFileDialogRequest request;
  request.kind = TFileDialogRequest::Folder;
  request.title = caption;
  request.initialDir = edit->text();
  const TFileDialogResult chosen = Ui().FileDialog(request);
  // A cancelled dialog or an empty name keeps the path already shown.
  if (!chosen.accepted || chosen.fileName().isEmpty()) return;
  edit->setText(AddTrailingBackslash(chosen.fileName()));
}

void TfrmPreference::bbDefaultOpenPathClick() {
  BrowseFolder(edDefaultOpenPath, QStringLiteral("Please select the default open path"));
}

void TfrmPreference::bbDefaultSavePathClick() {
  BrowseFolder(edDefaultSavePath, QStringLiteral("Please select the default save path"));
}

void TfrmPreference::bbDefaultPublishPathClick() {
  BrowseFolder(edDefaultPublishPath, QStringLiteral("Please select the default publish path"));
}

void TfrmPreference::listboxRecentProjectListClick() {
  // The current row and the selection are separate in Qt: a row can stay current after it has been
  // deselected. Both are required, so that Remove never acts on a row that isn't highlighted.
  sbDelRecentProjectItem->setEnabled(listboxRecentProjectList->currentRow() >= 0 &&
                                     !listboxRecentProjectList->selectedItems().isEmpty());
}

void TfrmPreference::sbDelRecentProjectItemClick() {
  const int row = listboxRecentProjectList->currentRow();
  if (row < 0 || listboxRecentProjectList->selectedItems().isEmpty()) return;
  // takeItem hands ownership to the caller, so the item must be deleted here or it would leak.
  delete listboxRecentProjectList->takeItem(row);
  if (listboxRecentProjectList->count() == 0) {
    sbDelRecentProjectItem->setEnabled(false);
    return;
  }
  // The selection returns to the newest entry: removing row 2 of four leaves three rows with row 0
  // selected, so repeated clicks then remove from the top.
  listboxRecentProjectList->setCurrentRow(0);
  // Set explicitly, because row 0 may already be selected after the removal, and then no selection
  // change is signalled.
  sbDelRecentProjectItem->setEnabled(true);
}
