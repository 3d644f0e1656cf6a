#pragma once
// A scripted user: records every message box and dialog request, and answers
// them from queues that a test fills beforehand. Unscripted boxes answer OK,
// or Cancel/No when the box has no OK; unscripted dialogs are cancelled.

#include <QList>
#include <QQueue>

#include <functional>

#include "core/base/UiSeam.h"
#include "support/QtPrinters.h"

struct TShownMessage {
  QString text;
  TMsgDlgType type;
  TMsgDlgButtons buttons;
  QString caption;
  QString details;  // what the box's details area holds
};

class FakeUi : public TUiSeam {
 public:
  FakeUi();
  ~FakeUi() override;
  // The fake installed by the test program's entry.
  static FakeUi& Instance();

  TModalResult MessageDlg(const QString& text, TMsgDlgType type, TMsgDlgButtons buttons,
                          const QString& caption) override;
  TModalResult MessageDlgWithDetails(const QString& text, const QString& details, TMsgDlgType type,
                                     TMsgDlgButtons buttons, const QString& caption) override;
  TFileDialogResult FileDialog(const TFileDialogRequest& request) override;
  bool ColorDialog(QColor& color) override;
  bool FontDialog(QFont& font, QColor& color) override;
  bool OpenUrl(const QString& address) override;

  // Clears every record and every queued answer.
  void Reset();

  QList<TShownMessage> messages;
  QQueue<TModalResult> answers;
  // Called while a message box is "open" (before its answer is returned).
  std::function<void(const TShownMessage&)> onMessage;

  QList<TFileDialogRequest> fileRequests;
  QQueue<TFileDialogResult> fileAnswers;

  QQueue<QColor> colorAnswers;  // an invalid colour answers Cancel
  struct FontAnswer { QFont font; QColor color; };
  QQueue<FontAnswer> fontAnswers;

  QStringList openedUrls;
  // What OpenUrl answers: false stands in for a desktop without a browser.
  bool urlsOpen = true;

  // Texts of all messages shown so far.
  QStringList MessageTexts() const;
  // Answers queued and never asked for, of every kind.
  int UnusedAnswers() const;
};

// A file dialog answer in which the user chose `file`.
inline TFileDialogResult Chosen(const QString& file, int filterIndex = 1) { return {true, {file}, filterIndex}; }
