#pragma once
// What the four latitude/longitude imports share: the grid `SG` with its
// commands (New, Delete, Delete All, copy, export, paste, data-file import),
// the check of every row on "Add" and the writer. Each dialog gives its kind
// and builds its own style or reference panel.
//
// The dialog reaches the open project through its public fields, which the
// constructor fills from the main window and tests may set before exec().
// It closes with OK only after the rows were written and saved; a failed
// check, an unreadable project document or a failed save keep it open with
// its grid.

#include <QDialog>

#include "core/base/Settings.h"
#include "core/base/UiSeam.h"
#include "core/import/ImportCheck.h"
#include "core/import/ImportKinds.h"
#include "core/import/ImportWriter.h"

class QLabel;
class QProgressBar;
class QPushButton;
class QVBoxLayout;
class TGridRowModel;
class THeaderPanel;
class TTextGridView;

class TLongLatImportDialog : public QDialog {
  Q_OBJECT

 public:
  // The open project and the main window's state for this kind.
  QString ProjectDir;      // the work project folder, ending in "/"
  QString ProjectXmlPath;  // its project document
  QString SampleFolder;    // the shipped sample data files
  TRecentDataFile* RecentDataFiles = nullptr;
  TImportPosition Position;

  THeaderPanel* pnlDefineStyleHeader = nullptr;
  THeaderPanel* pnlInputImportHeader = nullptr;
  QPushButton* bbImport = nullptr;
  QPushButton* bbPaste = nullptr;
  TTextGridView* SG = nullptr;
  QWidget* pnlGridControl = nullptr;
  QPushButton* bbNew = nullptr;
  QPushButton* bbDelete = nullptr;
  QPushButton* bbDeleteAll = nullptr;
  QPushButton* bbCopy = nullptr;
  QPushButton* bbExport = nullptr;
  QProgressBar* ProgressBar = nullptr;
  QLabel* lbHint = nullptr;
  QPushButton* bbOK = nullptr;
  QPushButton* bbCancel = nullptr;

  const TImportKindInfo& Info() const { return info_; }
  TGridRowModel* Rows() const { return rows_; }

  virtual void TntFormShow();
  void bbNewClick();
  void bbDeleteClick();
  void bbDeleteAllClick();
  void bbCopyClick();
  void bbPasteClick();
  void bbImportClick();
  void bbExportClick();
  void bbOKClick();

 protected:
  TLongLatImportDialog(TImportKind kind, const char* name, QWidget* parent);
  // Builds the dialog; subclasses call it from their constructor once their
  // own members can be built. The style or reference panel goes under the
  // first header.
  void Build();
  virtual QWidget* BuildStylePanel(QWidget* parent) = 0;
  // The grid is placed into `layout`; the placemark import puts it on a page.
  virtual void PlaceGrid(QVBoxLayout* layout);
  virtual TImportCheckContext CheckContext() const;
  virtual TPlacemarkImportStyle PlacemarkStyle() const { return {}; }
  void showEvent(QShowEvent* event) override;

 private:
  void InitGrid();
  // Asks overwrite or append unless the grid is empty; then loads the lines
  // (titles first) cleaned as given, with progress.
  void LoadLines(QList<QStringList> lines, TCellClean clean);

  const TImportKindInfo& info_;
  TGridRowModel* rows_ = nullptr;
  bool shown_ = false;
};

// The main window that import dialogs are centred on (none in tests).
QWidget* ImportDialogParent();

// Runs an import dialog of type `Dialog` modally: mrOk when it wrote its rows.
template <class Dialog>
TModalResult RunImportDialog() {
  Dialog dialog(ImportDialogParent());
  return dialog.exec() == QDialog::Accepted ? mrOk : mrCancel;
}
