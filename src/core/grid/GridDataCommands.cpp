/*
 * Carries rows between a grid and the clipboard or a file, with the dialogs on the way. Going out,
 * the functions of GridDataText turn the rows into text or bytes, which are then handed over.
 * Coming in, the text is read and checked against the grid's row and column counts, and the caller
 * gets either the lines or std::nullopt; the grid itself is not changed here.
 */
#include "core/grid/GridDataCommands.h"

#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>

#include "core/base/AtomicFile.h"
#include "core/base/UiSeam.h"
#include "core/base/uLibrary.h"
#include "core/localization/Trans.h"
#include "platform/base/PickedFile.h"

namespace {

// QGuiApplication::clipboard() needs a GUI application object, so a run with a plain core
// application or none gets null.
QClipboard* Clipboard() { return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::clipboard() : nullptr; }

}  // namespace

QString GridFileFilter() { return QStringLiteral("Unicode Text Format (*.txt)|*.txt"); }

void GridCopyToClipboard(const TGridRows& rows) {
  if (QClipboard* clipboard = Clipboard()) clipboard->setText(GridClipboardText(rows));
  ShowInfo(QStringLiteral("Copy successfully to clipboard!"));
}

QString GridExportToFile(const TGridRows& rows, const QString& defaultName, const QString& initialDir) {
  TFileDialogRequest request;
  request.kind = TFileDialogRequest::Save;
  request.filter = GridFileFilter();
  request.defaultExt = QStringLiteral("txt");
  request.fileName = defaultName;
  request.initialDir = initialDir;
  request.overwritePrompt = true;
  const TFileDialogResult answer = Ui().FileDialog(request);
  if (!answer.accepted || answer.fileName().isEmpty()) return QString();
  // The extension is completed before the path is used, so the file written, the messages and the
  // returned path agree.
  const QString path = QFileInfo(GridFileNameWithExtension(answer.fileName())).absoluteFilePath();
  QString error;
  if (!WriteFileAtomically(path, GridFileBytes(rows), TLinkAtName::WriteThrough, &error)) {
    ShowError(FormatText(LocalText(TMsg::DataFileWriteFailed), {path + QStringLiteral(" (") + error + QLatin1Char(')')}));
    return QString();
  }
  ShowInfo(QStringLiteral("Export successfully to ") + path);
  return path;
}

std::optional<TGridRows> GridPasteFromClipboard(const TGridKeys& table, int columns) {
  QClipboard* clipboard = Clipboard();
  // Without a clipboard an empty text is read and goes through the same checks.
  const TGridText text = ReadGridClipboard(clipboard ? clipboard->text() : QString(), table.RowCount(), columns);
  // This shape comes with the cut lines still in place, which the message needs to point at the
  // first difference.
  if (text.Shape == TGridShape::RowCount) {
    ShowInfo(RowCountMessage(TGridSource::Clipboard, text.Lines, table));
    return std::nullopt;
  }
  if (text.Shape != TGridShape::Ok) {
    ShowInfo(GridShapeMessage(text.Shape, TGridSource::Clipboard));
    return std::nullopt;
  }
  return text.Lines;
}

namespace {

// Bytes in MB (MiB) with one decimal, rounded up, so a file just over the
// limit does not read as the limit.
QString Megabytes(qint64 bytes) {
  // Counts tenths of a MiB, and adding one less than the divisor rounds up: one byte over 1 MiB
  // gives 11 tenths, shown as 1.1, while exactly 384 MiB gives 3840 and is shown as 384.
  const qint64 tenths = (bytes * 10 + (qint64(1) << 20) - 1) >> 20;
  return tenths % 10 == 0 ? QString::number(tenths / 10) : QString::number(tenths / 10.0, 'f', 1);
}

}  // namespace

std::optional<QByteArray> GridReadFile(const QString& path, qint64 limit) {
  TPickedFile file = ReadPickedFile(path, limit);
  switch (file.Status) {
    case TPickedRead::Read:
      // The bytes are moved out of the local result, which spares a copy of a large file.
      return std::move(file.Bytes);
    case TPickedRead::NotAFile:
      ShowError(FormatText(LocalText(TMsg::DataFileNotAFile), {path}));
      break;
    case TPickedRead::TooLarge:
      ShowError(FormatText(LocalText(TMsg::DataFileTooLarge), {path, Megabytes(file.Size), Megabytes(limit)}));
      break;
    case TPickedRead::Failed:
      ShowError(FormatText(LocalText(TMsg::DataFileReadFailed), {path}));
      break;
  }
  return std::nullopt;
}

std::optional<TGridRows> GridImportFromFile(const TGridKeys& table, int columns, const QString& initialDir,
                                            bool* chosen) {
  TFileDialogRequest request;
  request.kind = TFileDialogRequest::Open;
  request.filter = GridFileFilter();
  request.defaultExt = QStringLiteral("txt");
  request.initialDir = initialDir;
  const TFileDialogResult answer = Ui().FileDialog(request);
  const bool accepted = answer.accepted && !answer.fileName().isEmpty();
  // Set before the first return after the dialog, so a caller can tell a cancelled dialog from a
  // file that was refused.
  if (chosen) *chosen = accepted;
  if (!accepted) return std::nullopt;
  const std::optional<QByteArray> bytes = GridReadFile(answer.fileName());
  if (!bytes) return std::nullopt;
  const TGridText text = ReadGridFile(*bytes, table.RowCount(), columns);
  switch (text.Shape) {
    case TGridShape::Ok:
      WarnIfQuoted(text.Lines);
      return text.Lines;
    case TGridShape::NotUnicode:
      // The raw bytes are passed on, as no lines were decoded from them.
      ShowInfo(NotUnicodeFileMessage(*bytes));
      break;
    case TGridShape::RowCount:
      ShowInfo(RowCountMessage(TGridSource::File, text.Lines, table));
      break;
    case TGridShape::ColumnCount:
      ShowInfo(GridShapeMessage(text.Shape, TGridSource::File));
      break;
  }
  return std::nullopt;
}

void WarnIfQuoted(const TGridRows& lines) {
  const TGridCellAt quoted = FirstQuotedCell(lines);
  if (quoted.Found()) ShowWarning(QuotedCellWarning(quoted));
}

QString GridUpdatedText() { return QStringLiteral("The data is updated successfully!"); }
