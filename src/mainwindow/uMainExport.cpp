// The map image export: the whole preview page as a JPEG, BMP or TIFF file.
#include <QFileInfo>
#include <QTabWidget>

#include "core/base/UiSeam.h"
#include "core/base/uLibrary.h"
#include "core/localization/Trans.h"
#include "core/page/MapImageFile.h"
#include "core/page/PageLayout.h"
#include "core/project/ProjectFile.h"
#include "mainwindow/uMain.h"
#include "mainwindow/uScreenCaptureUtils.h"
#include "platform/ui/WebPreview.h"

IPageCapture& TfrmMain::PageCapture() {
  if (pageCapture_) return *pageCapture_;
  if (!webCapture_) webCapture_ = std::make_unique<TWebPageCapture>(qobject_cast<TWebPreview*>(WebBrowser));
  return *webCapture_;
}

void TfrmMain::SetPageCapture(IPageCapture* capture) { pageCapture_ = capture; }

void TfrmMain::btExportMapToJpegClick(QObject*) {
  if (PageLayoutOfName(LayoutName) != TPageLayout::Full) {
    ShowInfo(LocalMessage(19));
    return;
  }
  SaveDialog2.kind = TFileDialogRequest::Save;
  SaveDialog2.defaultExt = QStringLiteral("jpg");
  SaveDialog2.overwritePrompt = true;
  // The folder of the previous picture while it is there, else where Save As
  // opens. Never no folder: the file dialog would open in the one it showed
  // last, often the publish folder, and a picture saved there would go out
  // with the next upload.
  SaveDialog2.initialDir = !lastExportFolder_.isEmpty() && QFileInfo(lastExportFolder_).isDir()
                               ? lastExportFolder_
                               : SaveAsStartFolder(Preference.SavePath);
  const TFileDialogResult chosen = Ui().FileDialog(SaveDialog2);
  if (!chosen.accepted || chosen.fileName().isEmpty()) return;
  SaveDialog2.filterIndex = chosen.filterIndex;
  const QString fileName = chosen.fileName();
  // Only what the view shows can be grabbed.
  pcMain->setCurrentWidget(tabPreview);
  QString error;
  switch (ExportMapImage(PageCapture(), PublishWidth, fileName, ImageKindOfFilterIndex(chosen.filterIndex), &error)) {
    case TMapExportResult::Ok:
      lastExportFolder_ = QFileInfo(fileName).absolutePath();
      ShowInfo(FormatText(LocalMessage(18), {fileName}));
      break;
    case TMapExportResult::NoPage:
      ShowInfo(NoPageToExportText());
      break;
    case TMapExportResult::Failed:
      ShowError(FormatText(ImageSaveErrorText(), {fileName, QStringLiteral("\n"), error}));
      break;
  }
}

void TfrmMain::tbExportMapToJpegClick(QObject* Sender) { btExportMapToJpegClick(Sender); }
