#pragma once
// The one seam between the program and the user's modal choices: message boxes,
// file and folder dialogs, colour and font dialogs, and opening addresses in the
// desktop's browser. The editor installs the widget implementation at start;
// tests install a scripted one that answers and records.

#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>

enum class TMsgDlgType { mtWarning, mtInformation, mtError, mtConfirmation };

enum TMsgDlgBtn : unsigned {
  mbYes = 1u << 0,
  mbNo = 1u << 1,
  mbOK = 1u << 2,
  mbCancel = 1u << 3,
  mbAbort = 1u << 4,
  mbRetry = 1u << 5,
  mbIgnore = 1u << 6,
};
using TMsgDlgButtons = unsigned;

// Modal results, with the numbers the dialogs of the system use.
enum TModalResult : int {
  mrNone = 0,
  mrOk = 1,
  mrCancel = 2,
  mrAbort = 3,
  mrRetry = 4,
  mrIgnore = 5,
  mrYes = 6,
  mrNo = 7,
};

struct TFileDialogRequest {
  enum Kind { Open, OpenMultiple, Save, Folder };
  Kind kind = Open;
  QString title;
  // Filters in the system's own form: "Description|*.a;*.b|Other|*.c".
  QString filter;
  int filterIndex = 1;  // 1-based, as the filters are numbered
  QString initialDir;
  QString fileName;
  QString defaultExt;  // without the dot
  bool overwritePrompt = false;
};

struct TFileDialogResult {
  bool accepted = false;
  QStringList files;  // one entry unless OpenMultiple; the folder for Folder
  int filterIndex = 1;
  QString fileName() const { return files.value(0); }
};

class TUiSeam {
 public:
  virtual ~TUiSeam() = default;
  virtual TModalResult MessageDlg(const QString& text, TMsgDlgType type, TMsgDlgButtons buttons,
                                  const QString& caption) = 0;
  // A message box with a details area below the text, which the user opens
  // to read a long list (`details`, one item a line). A seam that has no
  // such area shows the text alone.
  virtual TModalResult MessageDlgWithDetails(const QString& text, const QString& details, TMsgDlgType type,
                                             TMsgDlgButtons buttons, const QString& caption) {
    (void)details;
    return MessageDlg(text, type, buttons, caption);
  }
  virtual TFileDialogResult FileDialog(const TFileDialogRequest& request) = 0;
  // Returns false when the user cancels; `color` is left unchanged then.
  virtual bool ColorDialog(QColor& color) = 0;
  // An invalid `color` asks for face, style and size only; it stays invalid.
  virtual bool FontDialog(QFont& font, QColor& color) = 0;
  // False when the address could not be handed to a program that shows it.
  virtual bool OpenUrl(const QString& address) = 0;
};

// The seam in use. Without an installed one, every box answers as if cancelled
// and nothing is opened, so code running without a user never blocks.
TUiSeam& Ui();
// Installs `seam` (not owned); nullptr restores the silent default.
void SetUi(TUiSeam* seam);

// Shorthands used everywhere.
TModalResult MessageDlg(const QString& text, TMsgDlgType type, TMsgDlgButtons buttons,
                        const QString& caption = QString());
void ShowInfo(const QString& text);     // information box, OK
void ShowWarning(const QString& text);  // warning box, OK
void ShowError(const QString& text);    // error box, OK
// An error box, OK, with `details` in its details area.
void ShowErrorWithDetails(const QString& text, const QString& details);
