/*
 * Runs a dialog in which map data is typed, pasted or read from a file, checked, and written into
 * the project. The constructor only collects settings; Build() makes the model and the widgets and
 * must run before the first showing, which already uses the grid. Paste and file import check
 * their text separately and meet in LoadLines, which fills the model. The Add button normalizes
 * and validates the same model's rows before WriteImport gets them, and the dialog closes by
 * itself only after a successful save.
 */
#include "import/LongLatImportDialog.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/base/UiSeam.h"
#include "core/base/uGlobal.h"
#include "core/base/uLibrary.h"
#include "core/grid/GridDataCommands.h"
#include "core/grid/LinesCheck.h"
#include "core/import/ImportCheck.h"
#include "core/import/RecentDataFiles.h"
#include "core/localization/Trans.h"
#include "import/GridRowModel.h"
#include "import/HeaderPanel.h"
#include "import/LoadProgress.h"
#include "import/TextGridView.h"
#include "import/uImportDataFile.h"
#include "mainwindow/uMain.h"
#include "platform/ui/Named.h"
#include "platform/ui/WidgetColors.h"

namespace {

QPushButton* Button(QWidget* parent, const char* name, const QString& caption) {
  return Named(new QPushButton(caption, parent), name);
}

// Disables the dialog while a load runs, so that no command starts a second one.
class TDisabled {
 public:
  explicit TDisabled(QWidget* widget) : widget_(widget) { widget_->setEnabled(false); }
  ~TDisabled() { widget_->setEnabled(true); }

 private:
  QWidget* widget_;
};

}  // namespace

QWidget* ImportDialogParent() { return frmMain; }

TLongLatImportDialog::TLongLatImportDialog(TImportKind kind, const char* name, QWidget* parent)
    : QDialog(parent), info_(ImportKindInfo(kind)) {
  setObjectName(QLatin1String(name));
  setWindowTitle(info_.Caption);
  setSizeGripEnabled(true);
  ProjectDir = WorkProjectDir;
  // Joined without a separator, so WorkProjectDir has to end with one.
  ProjectXmlPath = WorkProjectDir + QStringLiteral("project.xml");
  SampleFolder = DataFileDir;
  if (frmMain) {
    // Indexed by the number of the kind, so the order here must follow TImportKind: kind 1 takes
    // LineDataFiles. Without a main window neither the recent files nor the position are taken
    // from it.
    TRecentDataFile* lists[kImportKindCount] = {&frmMain->PlaceMarkDataFiles, &frmMain->LineDataFiles,
                                                &frmMain->CurveDataFiles, &frmMain->LabelDataFiles};
    RecentDataFiles = lists[int(kind)];
    Position = TemplatePosition(*frmMain);
  }
}

void TLongLatImportDialog::Build() {
  // Comes before the grid view, which is built over this model.
  rows_ = new TGridRowModel(ImportColumnTitles(info_), this);
  const QColor darkGrey(0x55, 0x55, 0x55);
  rows_->SetColumnColor(0, darkGrey);
  rows_->SetColumnColor(1, darkGrey);

  pnlDefineStyleHeader = new THeaderPanel("pnlDefineStyleHeader", info_.StyleTitle, this);
  pnlInputImportHeader = new THeaderPanel(
      "pnlInputImportHeader", QStringLiteral("2. Input/Import Map Data using the following methods"), this);
  bbImport = Button(pnlInputImportHeader, "bbImport", QStringLiteral("Import Data File"));
  bbPaste = Button(pnlInputImportHeader, "bbPaste", QStringLiteral("Paste from clipboard"));
  pnlInputImportHeader->AddButton(bbImport);
  pnlInputImportHeader->AddButton(bbPaste);

  SG = Named(new TTextGridView(rows_, this), "SG");
  SG->SetColumnWidths(ImportColumnWidths(info_));

  pnlGridControl = Named(new QWidget(this), "pnlGridControl");
  bbNew = Button(pnlGridControl, "bbNew", QStringLiteral("New"));
  bbDelete = Button(pnlGridControl, "bbDelete", QStringLiteral("Delete"));
  bbDeleteAll = Button(pnlGridControl, "bbDeleteAll", QStringLiteral("Delete All"));
  bbCopy = Button(pnlGridControl, "bbCopy", QStringLiteral("Copy all to clipboard"));
  bbExport = Button(pnlGridControl, "bbExport", QStringLiteral("Export Data File"));
  ProgressBar = Named(new QProgressBar(pnlGridControl), "ProgressBar");
  ProgressBar->setTextVisible(false);
  // Hidden until a load: TLoadProgress shows the bar while it lives and hides it again.
  ProgressBar->hide();
  lbHint = Named(new QLabel(QStringLiteral("Note: Paste or Import should include the header title and contains the "
                                           "same number of columns"),
                            pnlGridControl),
                 "lbHint");
  SetTextColor(lbHint, Qt::red);
  bbOK = Button(pnlGridControl, "bbOK", QStringLiteral("Add"));
  // Makes the Enter key press Add when no other button has the focus.
  bbOK->setDefault(true);
  bbCancel = Button(pnlGridControl, "bbCancel", QStringLiteral("Cancel"));

  auto* control = new QGridLayout(pnlGridControl);
  control->setContentsMargins(0, 0, 0, 0);
  auto* commands = new QHBoxLayout;
  for (QPushButton* b : {bbNew, bbDelete, bbDeleteAll, bbCopy, bbExport}) commands->addWidget(b);
  commands->addWidget(ProgressBar, 1);
  // While the bar is hidden this spacer takes the free room and keeps the buttons at the left;
  // once shown, the bar takes it with its stretch of 1.
  commands->addStretch(0);
  control->addLayout(commands, 0, 0);
  control->addWidget(bbOK, 0, 1);
  control->addWidget(bbCancel, 0, 2);
  control->addWidget(lbHint, 1, 0, 1, 3);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(6, 6, 6, 6);
  layout->addWidget(pnlDefineStyleHeader);
  layout->addWidget(BuildStylePanel(this));
  layout->addWidget(pnlInputImportHeader);
  PlaceGrid(layout);
  layout->addWidget(pnlGridControl);

  connect(bbNew, &QPushButton::clicked, this, &TLongLatImportDialog::bbNewClick);
  connect(bbDelete, &QPushButton::clicked, this, &TLongLatImportDialog::bbDeleteClick);
  connect(bbDeleteAll, &QPushButton::clicked, this, &TLongLatImportDialog::bbDeleteAllClick);
  connect(bbCopy, &QPushButton::clicked, this, &TLongLatImportDialog::bbCopyClick);
  connect(bbExport, &QPushButton::clicked, this, &TLongLatImportDialog::bbExportClick);
  connect(bbPaste, &QPushButton::clicked, this, &TLongLatImportDialog::bbPasteClick);
  connect(bbImport, &QPushButton::clicked, this, &TLongLatImportDialog::bbImportClick);
  connect(bbOK, &QPushButton::clicked, this, &TLongLatImportDialog::bbOKClick);
  connect(bbCancel, &QPushButton::clicked, this, &QDialog::reject);
  // Comes last, so that the form is handed over with its style panel and all its buttons in place.
  TranslateForm(this, QStringLiteral("Application."));
}

void TLongLatImportDialog::PlaceGrid(QVBoxLayout* layout) { layout->addWidget(SG, 1); }

TImportCheckContext TLongLatImportDialog::CheckContext() const { return {ProjectDir}; }

void TLongLatImportDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Qt sends a show event each time the dialog is shown again; the flag keeps later ones from
  // resetting the column widths and the selected cell.
  if (shown_) return;
  shown_ = true;
  TntFormShow();
}

void TLongLatImportDialog::TntFormShow() { InitGrid(); }

void TLongLatImportDialog::InitGrid() {
  SG->SetColumnWidths(ImportColumnWidths(info_));
  // Grid row 1 is the first data row, row 0 being the titles.
  SG->SelectCell(1, 0);
}

void TLongLatImportDialog::bbNewClick() { rows_->AddRow(); }

// A current row outside the data rows is harmless here, as DeleteRow ignores numbers below 1 or
// past the end.
void TLongLatImportDialog::bbDeleteClick() { rows_->DeleteRow(SG->CurrentGridRow()); }

void TLongLatImportDialog::bbDeleteAllClick() {
  if (MessageDlg(QStringLiteral("Are you sure to delete all records?"), TMsgDlgType::mtConfirmation,
                 mbYes | mbNo) == mrYes)
    rows_->Clear();
}

void TLongLatImportDialog::bbCopyClick() {
  // Normalizing through the model updates the view too, so the table shows the same text that is
  // copied.
  rows_->NormalizeCells();
  GridCopyToClipboard(rows_->Grid().Rows());
}

void TLongLatImportDialog::bbExportClick() {
  rows_->NormalizeCells();
  GridExportToFile(rows_->Grid().Rows(), info_.ExportFileName);
}

void TLongLatImportDialog::bbPasteClick() {
  // Lasts until the method returns, so the dialog is enabled again after a failed check as well as
  // after the load.
  TDisabled disabled(this);
  TLinesCheck check = ValidateClipboard(QApplication::clipboard()->text(), info_.Columns.size());
  if (check.Code != 0) {
    ShowInfo(ClipboardCheckMessage(check.Code));
    return;
  }
  // Pasted cells are cleaned with Trim, those of a file with TrimRight; keep the two apart when
  // changing either path.
  LoadLines(std::move(check.Lines), TCellClean::Trim);
}

void TLongLatImportDialog::bbImportClick() {
  QString path;
  {
    TfrmImportDataFile chooser(this);
    chooser.DataKind = int(info_.Kind);
    chooser.RecentDataFiles = RecentDataFiles;
    chooser.SampleFolder = SampleFolder;
    if (chooser.exec() != QDialog::Accepted) return;
    path = chooser.SelectedFile;
  }
  std::optional<QByteArray> bytes = GridReadFile(path);
  // Without bytes nothing has changed yet: the table and the list of recent files stay as they
  // were.
  if (!bytes) return;
  TDisabled disabled(this);
  TLinesCheck check = ValidateDataFile(*bytes, info_.Columns.size());
  if (check.Code != 0) {
    // Code 3 has a message made from the file's bytes, which is why they are kept until the check
    // is over.
    ShowInfo(check.Code == 3 ? NotUnicodeFileMessage(*bytes) : DataFileCheckMessage(check.Code));
    return;
  }
  bytes.reset();  // the lines hold every value now
  // Only a file that passed the check is remembered.
  if (RecentDataFiles) AddRecentDataFile(*RecentDataFiles, path);
  // Has to look at the lines before the next call moves them away.
  WarnIfQuoted(check.Lines);
  LoadLines(std::move(check.Lines), TCellClean::TrimRight);
}

void TLongLatImportDialog::LoadLines(QList<QStringList> lines, TCellClean clean) {
  TLoadMode mode = TLoadMode::Overwrite;
  // An empty grid is filled without a question. Otherwise only Yes overwrites; No, or any other
  // answer, appends and so loses no rows.
  if (!rows_->Grid().IsEmpty() &&
      MessageDlg(QStringLiteral("Do you want to overwrite the existing data? Choose No if you want to append as new."),
                 TMsgDlgType::mtConfirmation, mbYes | mbNo) != mrYes)
    mode = TLoadMode::Append;
  {
    // The title line is not counted. The size is taken before the lines are moved into
    // RowsOfLines.
    TLoadProgress progress(ProgressBar, int(lines.size()) - 1);
    // The rows are made apart from the table, which stays unchanged while the progress bar lets
    // events through; the model then takes them in one batch. The bar therefore counts converted
    // lines, not inserted rows.
    QList<QStringList> loaded = rows_->Grid().RowsOfLines(std::move(lines), clean, [&](int done) { progress.Step(done); });
    rows_->Load(std::move(loaded), mode);
  }
  // Shown after the block, when the bar is already hidden.
  ShowInfo(GridUpdatedText());
}

void TLongLatImportDialog::bbOKClick() {
  rows_->NormalizeCells();
  TGridFault fault;
  // ValidateGrid gets the grid itself, not a copy, so it runs inside ChangeCells, which has the
  // views read all data rows again, whether or not a fault was found.
  rows_->ChangeCells([&](TTextGrid& grid) { fault = ValidateGrid(grid, info_, CheckContext()); });
  if (fault.Code != 0) {
    ShowInfo(ImportFaultMessage(info_, fault.Code));
    // The cell is selected after the message is closed, leaving the user at the place to correct.
    SG->SelectCell(fault.Row, fault.Column);
    return;
  }
  TImportJob job{info_.Kind, ProjectXmlPath, ProjectDir, Position, PlacemarkStyle()};
  const TImportResult result = WriteImport(rows_->Grid(), job);
  // Only Saved closes the dialog. Each other result shows its message and returns with the rows
  // still in the table, so the user can correct them or try again.
  switch (result.Status) {
    case TImportStatus::Saved:
      accept();
      return;
    case TImportStatus::NoPosition:
      ShowInfo(LocalText(TMsg::ImportNoPosition));
      // The result names only a row, so the selection goes to column 1 of it.
      SG->SelectCell(result.Row, 1);
      return;
    case TImportStatus::LoadFailed:
      ShowInfo(QStringLiteral("Xml Failed"));
      return;
    case TImportStatus::PictureFailed:
      ShowError(FormatText(LocalText(TMsg::PictureCopyFailed), {result.Error}));
      return;
    case TImportStatus::SaveFailed:
      ShowError(FormatText(LocalText(TMsg::ImportSaveFailed), {QStringLiteral("\n"), result.Error}));
      return;
  }
}
