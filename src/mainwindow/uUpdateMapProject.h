#pragma once
// "Update Map in Project": the outcome of the map update, one group for the
// map template and one for the map module, each with its status and a line
// of result. The caller fills the four fields, runs exec() and frees it.

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;

class TfrmUpdateMapProject : public QDialog {
  Q_OBJECT
 public:
  explicit TfrmUpdateMapProject(QWidget* parent = nullptr);

  QString MapId;
  bool MapUpdated = false;
  bool ModuleUpdated = false;
  bool IsCustomMap = false;

  QLabel* lbMapTemplate = nullptr;
  QLabel* lbMapStatusSuccess = nullptr;
  QLabel* lbMapStatusFail = nullptr;
  QLabel* lbMapStatusNA = nullptr;
  QPlainTextEdit* mmoMapResult = nullptr;
  QLabel* lbMapModule = nullptr;
  QLabel* lbModuleStatusSuccess = nullptr;
  QLabel* lbModuleStatusFail = nullptr;
  QPlainTextEdit* mmoModuleResult = nullptr;
  QPushButton* bbClose = nullptr;

  // Shows the fields: the status labels and the result lines.
  void TntFormShow();

 protected:
  void showEvent(QShowEvent* event) override;
};
