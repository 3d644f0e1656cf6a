#pragma once
// "General Settings": the default folders for opening, saving and publishing
// projects, and the list of recent projects to prune. The dialog edits a copy
// in its controls; the record handed over changes only on OK.

#include <QDialog>

struct TPreference;
class QLineEdit;
class QListWidget;
class QPushButton;

class TfrmPreference : public QDialog {
  Q_OBJECT
 public:
  explicit TfrmPreference(TPreference& preference, QWidget* parent = nullptr);

  QLineEdit* edDefaultOpenPath = nullptr;
  QLineEdit* edDefaultSavePath = nullptr;
  QLineEdit* edDefaultPublishPath = nullptr;
  QPushButton* bbDefaultOpenPath = nullptr;
  QPushButton* bbDefaultSavePath = nullptr;
  QPushButton* bbDefaultPublishPath = nullptr;
  QListWidget* listboxRecentProjectList = nullptr;
  QPushButton* sbDelRecentProjectItem = nullptr;
  QPushButton* bbOk = nullptr;
  QPushButton* bbCancel = nullptr;

  void TntFormShow();
  void FillRecentList();
  void StoreRecentList();
  void bbOkClick();
  void bbDefaultOpenPathClick();
  void bbDefaultSavePathClick();
  void bbDefaultPublishPathClick();
  void listboxRecentProjectListClick();
  void sbDelRecentProjectItemClick();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void BrowseFolder(QLineEdit* edit, const QString& caption);

  TPreference& preference_;
};
