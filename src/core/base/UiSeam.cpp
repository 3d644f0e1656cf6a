/*
 * Passes the program's modal questions to the installed seam, or to a silent one that answers at
 * once while none is installed.
 */
#include "core/base/UiSeam.h"

namespace {

class TSilentUi final : public TUiSeam {
 public:
  TModalResult MessageDlg(const QString&, TMsgDlgType, TMsgDlgButtons buttons,
                          const QString&) override {
    // The order matters: Yes, No and Cancel together give mrCancel, Yes and No give mrNo. With
    // neither Cancel nor No the answer is mrOk, even if the box offers only Yes.
    if (buttons & mbCancel) return mrCancel;
    if (buttons & mbNo) return mrNo;
    return mrOk;
  }
  TFileDialogResult FileDialog(const TFileDialogRequest&) override { return {}; }
  bool ColorDialog(QColor&) override { return false; }
  bool FontDialog(QFont&, QColor&) override { return false; }
  bool OpenUrl(const QString&) override { return false; }
};

TSilentUi g_silent;
TUiSeam* g_current = nullptr;

}  // namespace

TUiSeam& Ui() { return g_current ? *g_current : g_silent; }

// Only the pointer is kept, so the seam must be replaced or reset with nullptr before it is
// destroyed.
void SetUi(TUiSeam* seam) { g_current = seam; }

TModalResult MessageDlg(const QString& text, TMsgDlgType type, TMsgDlgButtons buttons,
                        const QString& caption) {
  return Ui().MessageDlg(text, type, buttons, caption);
}

void ShowInfo(const QString& text) { MessageDlg(text, TMsgDlgType::mtInformation, mbOK); }
void ShowWarning(const QString& text) { MessageDlg(text, TMsgDlgType::mtWarning, mbOK); }
void ShowError(const QString& text) { MessageDlg(text, TMsgDlgType::mtError, mbOK); }
void ShowErrorWithDetails(const QString& text, const QString& details) {
  Ui().MessageDlgWithDetails(text, details, TMsgDlgType::mtError, mbOK, QString());
}
