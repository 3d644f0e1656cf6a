#pragma once
// The preview reminder: before the preview page is opened in the user's
// browser it tells that links to remote sites are blocked on a page opened
// from the local disk, and lets the user switch the reminder off. Its texts
// are not translated.

#include <QDialog>

class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;

class TfrmSecureReminder : public QDialog {
  Q_OBJECT

 public:
  explicit TfrmSecureReminder(QWidget* parent = nullptr);

  void bbCloseClick(QObject* Sender = nullptr);
  // On every show: the header panel paints its own white background.
  void TntFormShow();

  QFrame* pnlHeader = nullptr;
  QLabel* TntImage1 = nullptr;
  QLabel* lbHeader = nullptr;
  QLabel* lbContent = nullptr;
  QLabel* TntLabel1 = nullptr;
  QCheckBox* cbDisable = nullptr;
  QPushButton* bbClose = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;
};

extern TfrmSecureReminder* frmSecureReminder;

// The preview command: while `ShowSecureReminder` is set the reminder is shown
// modally over `owner`, and a ticked "Do not show this reminder next time"
// clears the flag however the window was closed; then the page at `pagePath`
// is opened in the user's browser through the seam; when it cannot be, a
// message box says so.
void PreviewInBrowser(QWidget* owner, bool& ShowSecureReminder, const QString& pagePath);
