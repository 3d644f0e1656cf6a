/*
 * Lets the user name one data file in three ways: a typed or browsed path, a recent file or a
 * sample file. The checked radio button alone decides which source counts; an event filter checks
 * the right one as soon as the user clicks or enters the widgets beside it. Each showing clears
 * SelectedFile and refills the two lists, and OK takes the path of the checked source and closes
 * only if that path exists.
 */
#include "import/uImportDataFile.h"

#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/base/UiSeam.h"
#include "core/grid/GridDataCommands.h"
#include "core/import/ImportKinds.h"
#include "core/import/RecentDataFiles.h"
#include "core/localization/Trans.h"
#include "mainwindow/DialogParts.h"
#include "platform/ui/Named.h"

namespace {

const char* const kFormatLines[] = {
    "Unicode text format (.txt)",
    "- UCS-2 Little Endian (known as UTF16 LE)",
    "- Each record is one line of the text file",
    "- Each field value of a record is separated by a TAB",
    "",
    "Data File",
    "- Must include the column header",
    "- Must contain same number of columns",
    "- No TAB is allowed within text in a field text, use space(s) to replace it.",
    "- No Carriage Return (CRLF) is allowed within text in a field, use <br> to replace it.",
};

}  // namespace

TfrmImportDataFile::TfrmImportDataFile(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmImportDataFile"));
  setWindowTitle(QStringLiteral("Import map data from data file"));

  // The three buttons share the dialog as parent, so Qt makes them exclusive: checking one
  // unchecks the others. The event filter, bbBrowseClick and ChosenPath rely on that.
  rbImportDataFile = Named(new QRadioButton(this), "rbImportDataFile");
  rbRecentDataFile = Named(new QRadioButton(this), "rbRecentDataFile");
  rbSampleDataFile = Named(new QRadioButton(this), "rbSampleDataFile");
  lbImportDataFile = Heading(this, "lbImportDataFile", QStringLiteral("Load a data file"));
  lbRecentDataFile = Heading(this, "lbRecentDataFile", QStringLiteral("Select a recent data file"));
  lbSampleDataFile = Heading(this, "lbSampleDataFile", QStringLiteral("Select a sample data file"));
  edImportDataFile = Named(new QLineEdit(this), "edImportDataFile");
  bbBrowse = Named(new QPushButton(QStringLiteral("Browse"), this), "bbBrowse");
  mmoFormat = Named(new QPlainTextEdit(this), "mmoFormat");
  mmoFormat->setReadOnly(true);
  QStringList lines;
  for (const char* line : kFormatLines) lines << QString::fromLatin1(line);
  mmoFormat->setPlainText(lines.join(QLatin1Char('\n')));
  mmoFormat->setFixedHeight(150);
  listboxRecentDataFile = Named(new QListWidget(this), "listboxRecentDataFile");
  listboxSampleDataFile = Named(new QListWidget(this), "listboxSampleDataFile");
  for (QListWidget* list : {listboxRecentDataFile, listboxSampleDataFile}) list->setFixedHeight(90);
  bbOk = Named(new QPushButton(QStringLiteral("OK"), this), "bbOk");
  bbOk->setDefault(true);
  bbCancel = Named(new QPushButton(QStringLiteral("Cancel"), this), "bbCancel");

  auto* grid = new QGridLayout;
  grid->setColumnStretch(1, 1);
  grid->addWidget(rbImportDataFile, 0, 0);
  grid->addWidget(lbImportDataFile, 0, 1, 1, 2);
  grid->addWidget(edImportDataFile, 1, 1);
  grid->addWidget(bbBrowse, 1, 2);
  grid->addWidget(mmoFormat, 2, 1, 1, 2);
  grid->addWidget(rbRecentDataFile, 3, 0);
  grid->addWidget(lbRecentDataFile, 3, 1, 1, 2);
  grid->addWidget(listboxRecentDataFile, 4, 1, 1, 2);
  grid->addWidget(rbSampleDataFile, 5, 0);
  grid->addWidget(lbSampleDataFile, 5, 1, 1, 2);
  grid->addWidget(listboxSampleDataFile, 6, 1, 1, 2);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(bbOk);
  buttons->addWidget(bbCancel);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addLayout(buttons);
  setFixedSize(560, 520);
  rbImportDataFile->setChecked(true);

  // A click on a label or a list, or entering the edit, chooses its radio button.
  for (QWidget* w : std::initializer_list<QWidget*>{lbImportDataFile, lbRecentDataFile, lbSampleDataFile,
                                                    edImportDataFile, listboxRecentDataFile->viewport(),
                                                    listboxSampleDataFile->viewport(), listboxRecentDataFile,
                                                    listboxSampleDataFile})
    w->installEventFilter(this);
  connect(bbBrowse, &QPushButton::clicked, this, &TfrmImportDataFile::bbBrowseClick);
  connect(bbOk, &QPushButton::clicked, this, &TfrmImportDataFile::bbOkClick);
  connect(bbCancel, &QPushButton::clicked, this, &QDialog::reject);
  // Runs after all widgets exist and only once per dialog, not at each showing.
  TranslateForm(this, QStringLiteral("Application."));
}

// A list needs two watched objects: mouse presses arrive at its viewport, while keyboard focus
// goes to the list itself. The event is passed on to the base class, so the same click that checks
// the radio button also selects the item under it.
bool TfrmImportDataFile::eventFilter(QObject* watched, QEvent* event) {
  const bool click = event->type() == QEvent::MouseButtonPress;
  const bool focus = event->type() == QEvent::FocusIn;
  if (click || focus) {
    if (watched == lbImportDataFile || watched == edImportDataFile)
      rbImportDataFile->setChecked(true);
    else if (watched == lbRecentDataFile || watched == listboxRecentDataFile ||
             watched == listboxRecentDataFile->viewport())
      rbRecentDataFile->setChecked(true);
    else if (watched == lbSampleDataFile || watched == listboxSampleDataFile ||
             watched == listboxSampleDataFile->viewport())
      rbSampleDataFile->setChecked(true);
  }
  return QDialog::eventFilter(watched, event);
}

void TfrmImportDataFile::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  TntFormShow();
}

void TfrmImportDataFile::TntFormShow() {
  // Emptied at each showing, so after Cancel the caller finds no path left over from an earlier
  // OK. The typed path and the checked radio button are not reset.
  SelectedFile.clear();
  listboxRecentDataFile->clear();
  listboxSampleDataFile->clear();
  // Without a recent list from the caller this box just stays empty.
  if (RecentDataFiles) listboxRecentDataFile->addItems(RecentDataFilesShown(*RecentDataFiles));
  // Keeps the cast below inside the known kinds: a DataKind of -1, for example, is treated as 0.
  const int kind = std::clamp(DataKind, 0, kImportKindCount - 1);
  listboxSampleDataFile->addItems(SampleDataFiles(SampleFolder, ImportKindInfo(TImportKind(kind)).SampleSuffix));
}

// Opens the file dialog through Ui(). A cancelled dialog or an empty name leaves both the field
// and the choice of source as they were; an accepted one also checks the first radio button, since
// setText alone brings no focus or click for the event filter to see.
void TfrmImportDataFile::bbBrowseClick() {
  TFileDialogRequest request;
  request.kind = TFileDialogRequest::Open;
  request.filter = GridFileFilter();
  request.defaultExt = QStringLiteral("txt");
  const TFileDialogResult answer = Ui().FileDialog(request);
  if (answer.accepted && !answer.fileName().isEmpty()) {
    edImportDataFile->setText(answer.fileName());
    rbImportDataFile->setChecked(true);
  }
}

// Returns an empty text when the checked list has no selection. The lambda tests both conditions
// because currentItem() may be null, and a current item need not be a selected one. A path typed
// in the field is ignored while another source is checked.
QString TfrmImportDataFile::ChosenPath() const {
  auto selected = [](const QListWidget* list) {
    const QListWidgetItem* item = list->currentItem();
    return item && item->isSelected() ? item->text() : QString();
  };
  if (rbRecentDataFile->isChecked()) return selected(listboxRecentDataFile);
  if (rbSampleDataFile->isChecked()) return selected(listboxSampleDataFile);
  return edImportDataFile->text();
}

// Refuses an empty path and one that no longer exists, such as a recent file deleted since it was
// listed. The dialog then stays open and SelectedFile remains empty; it is set only just before
// accept().
void TfrmImportDataFile::bbOkClick() {
  const QString path = ChosenPath();
  if (path.isEmpty() || !QFileInfo::exists(path)) {
    ShowInfo(QStringLiteral("Please select a data file to import!"));
    return;
  }
  SelectedFile = path;
  accept();
}
