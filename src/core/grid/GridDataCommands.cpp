#include "core/grid/GridDataCommands.h"

#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>

#include "core/base/AtomicFile.h"
#include "core/base/UiSeam.h"
#include "core/base/uLibrary.h"
#include "core/localization/Trans.h"

namespace {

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
  const QString path = QFileInfo(GridFileNameWithExtension(answer.fileName())).absoluteFilePath();
  QString error;
  if (!WriteFileAtomically(path, GridFileBytes(rows), &error)) {
    ShowError(FormatText(LocalText(TMsg::DataFileWriteFailed), {path + QStringLiteral(" (") + error + QLatin1Char(')')}));
    return QString();
  }
  ShowInfo(QStringLiteral("Export successfully to ") + path);
  return path;
}

std::optional<TGridRows> GridPasteFromClipboard(int rows, int columns) {
  QClipboard* clipboard = Clipboard();
  const TGridText text = ReadGridClipboard(clipboard ? clipboard->text() : QString(), rows, columns);
  if (text.Shape != TGridShape::Ok) {
    ShowInfo(GridShapeMessage(text.Shape, TGridSource::Clipboard));
    return std::nullopt;
  }
  return text.Lines;
}

std::optional<QByteArray> GridReadFile(const QString& path) {
  QFile file(path);
  QByteArray bytes;
  if (file.open(QIODevice::ReadOnly)) bytes = file.readAll();
  if (!file.isOpen() || file.error() != QFileDevice::NoError) {
    ShowError(FormatText(LocalText(TMsg::DataFileReadFailed), {path}));
    return std::nullopt;
  }
  return bytes;
}

std::optional<TGridRows> GridImportFromFile(int rows, int columns, const QString& initialDir, bool* chosen) {
  TFileDialogRequest request;
  request.kind = TFileDialogRequest::Open;
  request.filter = GridFileFilter();
  request.defaultExt = QStringLiteral("txt");
  request.initialDir = initialDir;
  const TFileDialogResult answer = Ui().FileDialog(request);
  const bool accepted = answer.accepted && !answer.fileName().isEmpty();
  if (chosen) *chosen = accepted;
  if (!accepted) return std::nullopt;
  const std::optional<QByteArray> bytes = GridReadFile(answer.fileName());
  if (!bytes) return std::nullopt;
  const TGridText text = ReadGridFile(*bytes, rows, columns);
  if (text.Shape != TGridShape::Ok) {
    ShowInfo(GridShapeMessage(text.Shape, TGridSource::File));
    return std::nullopt;
  }
  return text.Lines;
}

QString GridUpdatedText() { return QStringLiteral("The data is updated successfully!"); }
