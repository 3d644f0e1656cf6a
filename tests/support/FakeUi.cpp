/*
 * Stands in for the user behind the dialogs. A request is first recorded, where its kind keeps a
 * record, and then takes the oldest answer from the queue of its kind, or a default once that
 * queue is empty. The object built last is the one Instance() returns, so one must be alive by
 * then.
 */
#include "support/FakeUi.h"

namespace {
FakeUi* g_instance = nullptr;
}

FakeUi::FakeUi() { g_instance = this; }

FakeUi::~FakeUi() {
  // Only the current instance clears the pointer; destroying an older one leaves its successor in
  // place.
  if (g_instance == this) g_instance = nullptr;
}

FakeUi& FakeUi::Instance() { return *g_instance; }

TModalResult FakeUi::MessageDlg(const QString& text, TMsgDlgType type, TMsgDlgButtons buttons,
                                const QString& caption) {
  return MessageDlgWithDetails(text, QString(), type, buttons, caption);
}

TModalResult FakeUi::MessageDlgWithDetails(const QString& text, const QString& details, TMsgDlgType type,
                                           TMsgDlgButtons buttons, const QString& caption) {
  const TShownMessage shown{text, type, buttons, caption, details};
  messages << shown;
  // Runs before the queue is looked at, so the handler can still queue the answer to this very
  // box.
  if (onMessage) onMessage(shown);
  if (!answers.isEmpty()) return answers.dequeue();
  if (buttons & mbOK) return mrOk;
  if (buttons & mbCancel) return mrCancel;
  if (buttons & mbNo) return mrNo;
  return mrOk;
}

TFileDialogResult FakeUi::FileDialog(const TFileDialogRequest& request) {
  fileRequests << request;
  return fileAnswers.isEmpty() ? TFileDialogResult{} : fileAnswers.dequeue();
}

bool FakeUi::ColorDialog(QColor& color) {
  if (colorAnswers.isEmpty()) return false;
  const QColor answer = colorAnswers.dequeue();
  // The invalid colour has already left the queue, and the caller's colour stays as it was.
  if (!answer.isValid()) return false;
  color = answer;
  return true;
}

bool FakeUi::FontDialog(QFont& font, QColor& color) {
  if (fontAnswers.isEmpty()) return false;
  const FontAnswer answer = fontAnswers.dequeue();
  font = answer.font;
  color = answer.color;
  return true;
}

bool FakeUi::OpenUrl(const QString& address) {
  openedUrls << address;
  return urlsOpen;
}

void FakeUi::Reset() {
  messages.clear();
  answers.clear();
  onMessage = nullptr;
  fileRequests.clear();
  fileAnswers.clear();
  colorAnswers.clear();
  fontAnswers.clear();
  openedUrls.clear();
  urlsOpen = true;
}

QStringList FakeUi::MessageTexts() const {
  QStringList texts;
  for (const TShownMessage& m : messages) texts << m.text;
  return texts;
}

int FakeUi::UnusedAnswers() const {
  return int(answers.size() + fileAnswers.size() + colorAnswers.size() + fontAnswers.size());
}
