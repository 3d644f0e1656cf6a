#pragma once
// "Edit": the text shown when the mouse is over a region, as HTML source with
// the tag tool bar. The caller creates it, puts the text into
// mmoPointLabelText, runs exec() (mrOk or mrCancel), reads mmoPointLabelText
// back after OK (one line: breaks turned into "<br>") and frees it.

#include <QColor>
#include <QDialog>

class QPlainTextEdit;
class QPushButton;
class TTextTagEditor;
class TTextTagToolBar;

class TfrmTextEditor : public QDialog {
  Q_OBJECT
 public:
  explicit TfrmTextEditor(QWidget* parent = nullptr);

  TTextTagEditor* TextTagEditor = nullptr;
  TTextTagToolBar* panelTextStyle = nullptr;
  QPlainTextEdit* mmoPointLabelText = nullptr;
  QPushButton* bbOk = nullptr;
  QPushButton* bbCancel = nullptr;

  // The edit the tool bar works on (panelTextStyle->TargetEdit).
  QWidget* TargetEdit() const;

  void WrapSelection(QWidget* target, const QString& open, const QString& close);
  void MakeBulletList(QWidget* target);
  void RemoveNearestTag(QWidget* target);
  static QString ColorToHtmlHex(const QColor& color);

  void TntFormShow();
  void bbOkClick();
  void bbCancelClick();

 public Q_SLOTS:
  void reject() override;

 protected:
  void showEvent(QShowEvent* event) override;
};
