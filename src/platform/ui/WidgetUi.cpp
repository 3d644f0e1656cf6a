/*
 * Answers the program's requests for dialogs with modal Qt dialogs and turns their outcome back
 * into the program's own types. Each call builds its dialog over the active window, waits for the
 * user and returns; nothing is kept from one call to the next. Message boxes go through one table
 * that maps buttons both ways, and file dialogs first have their filter string rewritten in Qt's
 * form. The colour and font calls change the caller's values only for what the user confirmed.
 */
#include "platform/ui/WidgetUi.h"

#include <QApplication>
#include <QColorDialog>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QUrl>

#include "core/localization/Trans.h"

namespace {

struct TButtonMap {
  TMsgDlgBtn button;
  QMessageBox::StandardButton standard;
  TModalResult result;
};

// Read in both directions: from the requested button bits to Qt's buttons, and from the clicked
// button back to the result. A button without a row here would be neither shown nor reported.
constexpr TButtonMap kButtons[] = {
    {mbYes, QMessageBox::Yes, mrYes},          {mbNo, QMessageBox::No, mrNo},
    {mbOK, QMessageBox::Ok, mrOk},             {mbCancel, QMessageBox::Cancel, mrCancel},
    {mbAbort, QMessageBox::Abort, mrAbort},    {mbRetry, QMessageBox::Retry, mrRetry},
    {mbIgnore, QMessageBox::Ignore, mrIgnore},
};

QString DefaultCaption(TMsgDlgType type) {
  switch (type) {
    case TMsgDlgType::mtWarning: return LocalText(TStr::CaptionWarning);
    case TMsgDlgType::mtInformation: return LocalText(TStr::CaptionInformation);
    case TMsgDlgType::mtError: return LocalText(TStr::CaptionError);
    case TMsgDlgType::mtConfirmation: return LocalText(TStr::CaptionConfirm);
  }
  // Reached only by a value outside the four cases; the box then has an empty title unless the
  // caller gave one.
  return QString();
}

QMessageBox::Icon IconOf(TMsgDlgType type) {
  switch (type) {
    case TMsgDlgType::mtWarning: return QMessageBox::Warning;
    case TMsgDlgType::mtInformation: return QMessageBox::Information;
    case TMsgDlgType::mtError: return QMessageBox::Critical;
    case TMsgDlgType::mtConfirmation: return QMessageBox::Question;
  }
  return QMessageBox::NoIcon;
}

}  // namespace

QWidget* DialogParent() { return QApplication::activeWindow(); }

QStringList FileDialogFilters(const QString& filter) {
  QStringList filters;
  const QStringList parts = filter.split(QLatin1Char('|'));
  // The test on i + 1 drops a last description that has no masks: "A|*.a|B" gives one filter.
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    const QString masks = QString(parts.at(i + 1)).replace(QLatin1Char(';'), QLatin1Char(' '));
    QString description = parts.at(i);
    // Masks already written in the description give way to the real ones: "Maps (*.x)" with the
    // masks "*.a" becomes "Maps (*.a)".
    if (!description.contains(QLatin1Char('('))) description += QStringLiteral(" (") + masks + QLatin1Char(')');
    else description = description.left(description.indexOf(QLatin1Char('('))).trimmed() + QStringLiteral(" (") + masks + QLatin1Char(')');
    filters << description;
  }
  // A string without a bar, such as "*.a", forms no pair and is passed on as it stands. An empty
  // string gives an empty list.
  if (filters.isEmpty() && !filter.isEmpty()) filters << filter;
  return filters;
}

TModalResult TWidgetUi::MessageDlg(const QString& text, TMsgDlgType type, TMsgDlgButtons buttons,
                                   const QString& caption) {
  return MessageDlgWithDetails(text, QString(), type, buttons, caption);
}

TModalResult TWidgetUi::MessageDlgWithDetails(const QString& text, const QString& details, TMsgDlgType type,
                                              TMsgDlgButtons buttons, const QString& caption) {
  QMessageBox box(IconOf(type), caption.isEmpty() ? DefaultCaption(type) : caption, text,
                  QMessageBox::NoButton, DialogParent());
  // Messages are plain text: what they quote (a server's reply, a file name)
  // is never read as markup. So are the details, which Qt shows as such.
  box.setTextFormat(Qt::PlainText);
  if (!details.isEmpty()) box.setDetailedText(details);
  for (const TButtonMap& b : kButtons)
    if (buttons & b.button) box.addButton(b.standard);
  // An empty set still gets an OK button, and a click on it comes back through the table as mrOk.
  if (!buttons) box.addButton(QMessageBox::Ok);
  box.exec();
  // Without a clicked button this is NoButton, which matches no row, so the fallback below
  // decides: Cancel if it was offered, else No if that was offered, else mrCancel.
  const auto clicked = box.standardButton(box.clickedButton());
  for (const TButtonMap& b : kButtons)
    if (b.standard == clicked) return b.result;
  // Closed with Escape or the window's close box.
  return (buttons & mbCancel) ? mrCancel : (buttons & mbNo) ? mrNo : mrCancel;
}

TFileDialogResult TWidgetUi::FileDialog(const TFileDialogRequest& request) {
  QFileDialog dialog(DialogParent(), request.title);
  const QStringList filters = FileDialogFilters(request.filter);
  if (!filters.isEmpty()) {
    dialog.setNameFilters(filters);
    // The request counts filters from 1, the list from 0. With three filters, 0 is raised to 1 and
    // 7 lowered to 3. The bounds are valid only because the list is known not to be empty here.
    const int index = qBound(1, request.filterIndex, int(filters.size()));
    dialog.selectNameFilter(filters.at(index - 1));
  }
  if (!request.initialDir.isEmpty()) dialog.setDirectory(request.initialDir);
  if (!request.fileName.isEmpty()) dialog.selectFile(request.fileName);
  if (!request.defaultExt.isEmpty()) dialog.setDefaultSuffix(request.defaultExt);
  switch (request.kind) {
    case TFileDialogRequest::Open:
      dialog.setAcceptMode(QFileDialog::AcceptOpen);
      dialog.setFileMode(QFileDialog::ExistingFile);
      break;
    case TFileDialogRequest::OpenMultiple:
      dialog.setAcceptMode(QFileDialog::AcceptOpen);
      dialog.setFileMode(QFileDialog::ExistingFiles);
      break;
    case TFileDialogRequest::Save:
      dialog.setAcceptMode(QFileDialog::AcceptSave);
      dialog.setFileMode(QFileDialog::AnyFile);
      // Qt's option is the negative one, so the caller's wish for a prompt is inverted.
      dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.overwritePrompt);
      break;
    case TFileDialogRequest::Folder:
      dialog.setFileMode(QFileDialog::Directory);
      dialog.setOption(QFileDialog::ShowDirsOnly, true);
      break;
  }
  TFileDialogResult result;
  // After a cancel the result goes back as it was constructed, with no files filled in.
  if (dialog.exec() != QDialog::Accepted) return result;
  result.accepted = true;
  result.files = dialog.selectedFiles();
  // Back to counting from 1: the second filter has index 1 and gives 2. A filter that is not found
  // gives -1 + 1 = 0, which the next line raises to 1, as happens when no filters were set.
  result.filterIndex = int(filters.indexOf(dialog.selectedNameFilter())) + 1;
  if (result.filterIndex < 1) result.filterIndex = 1;
  return result;
}

bool TWidgetUi::ColorDialog(QColor& color) {
  const QColor chosen = QColorDialog::getColor(color, DialogParent());
  // An invalid colour means the dialog was cancelled; the caller's colour is left alone.
  if (!chosen.isValid()) return false;
  color = chosen;
  return true;
}

bool TWidgetUi::FontDialog(QFont& font, QColor& color) {
  bool ok = false;
  const QFont chosen = QFontDialog::getFont(&ok, font, DialogParent());
  if (!ok) return false;
  font = chosen;
  // The font dialog of this platform has no colour; the colour dialog follows
  // unless the caller asked for face, style and size only.
  if (!color.isValid()) return true;
  QColor c = QColorDialog::getColor(color, DialogParent(), LocalText(TStr::FontColorTitle));
  // Cancelling the colour dialog keeps the old colour, but the font chosen before it stands and
  // the call still returns true.
  if (c.isValid()) color = c;
  return true;
}

bool TWidgetUi::OpenUrl(const QString& address) {
  const QString trimmed = address.trimmed();
  // An absolute path becomes a file URL, so that characters such as # and % stay part of the file
  // name. Other text is read as an address typed by a user, which may lack its scheme.
  const QUrl url = QFileInfo(trimmed).isAbsolute() ? QUrl::fromLocalFile(trimmed)
                                                   : QUrl::fromUserInput(trimmed);
  return QDesktopServices::openUrl(url);
}
