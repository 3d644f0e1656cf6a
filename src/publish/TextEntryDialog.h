#pragma once
// A small dialog that asks for one line of text: a prompt, an edit, OK and
// Cancel. exec() gives mrOk after OK and mrCancel after Cancel or Esc.

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

class TTextEntryDialog : public QDialog {
  Q_OBJECT

 public:
  // The object names of the dialog, its prompt label and its edit.
  TTextEntryDialog(QWidget* parent, const char* name, const QString& caption, const char* promptName,
                   const QString& prompt, const char* editName, QSize size);

  void btnOkClick();
  void btnCancelClick();

  QLabel* Prompt = nullptr;
  QLineEdit* Edit = nullptr;
  QPushButton* btnOk = nullptr;
  QPushButton* btnCancel = nullptr;

 public Q_SLOTS:
  void reject() override;

 protected:
  void showEvent(QShowEvent* event) override;
};
