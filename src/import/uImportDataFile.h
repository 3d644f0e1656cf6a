#pragma once
// "Import map data from data file": the chooser of the data file that an
// import reads. It offers a file chosen on disk, one of the recent data files
// of the kind, or one of the samples shipped for it. The caller sets
// DataKind (and the lists' sources), runs exec() and after OK reads
// SelectedFile, a path that existed when OK was pressed.

#include <QDialog>

#include "core/base/Settings.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

class TfrmImportDataFile : public QDialog {
  Q_OBJECT

 public:
  explicit TfrmImportDataFile(QWidget* parent = nullptr);

  int DataKind = 0;  // 0 placemarks, 1 lines, 2 curves, 3 text labels
  QString SelectedFile;
  // The main window's recent list of the kind, and the samples' folder.
  TRecentDataFile* RecentDataFiles = nullptr;
  QString SampleFolder;

  QRadioButton* rbImportDataFile = nullptr;
  QRadioButton* rbRecentDataFile = nullptr;
  QRadioButton* rbSampleDataFile = nullptr;
  QLabel* lbImportDataFile = nullptr;
  QLabel* lbRecentDataFile = nullptr;
  QLabel* lbSampleDataFile = nullptr;
  QLineEdit* edImportDataFile = nullptr;
  QPushButton* bbBrowse = nullptr;
  QPlainTextEdit* mmoFormat = nullptr;
  QListWidget* listboxRecentDataFile = nullptr;
  QListWidget* listboxSampleDataFile = nullptr;
  QPushButton* bbOk = nullptr;
  QPushButton* bbCancel = nullptr;

  void TntFormShow();
  void bbBrowseClick();
  void bbOkClick();

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QString ChosenPath() const;
};
