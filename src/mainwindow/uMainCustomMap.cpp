// The picture of a custom map: loaded from a file or made from a shapefile,
// its size written into the map file, and the New command started again when
// a new custom map is left without a picture.
#include <QSpinBox>
#include <QTabWidget>

#include "core/base/UiSeam.h"
#include "core/base/uGlobal.h"
#include "core/base/uLibrary.h"
#include "core/localization/Trans.h"
#include "core/project/CustomMapImage.h"
#include "import/uShapeFileImport.h"
#include "mainwindow/uMain.h"

namespace {

TCustomMapTexts CustomMapTexts(const TfrmMain& w) {
  TCustomMapTexts texts;
  texts.CannotOpenXml = w.LocalMessage(0);
  texts.CopyFailed = MapImageCopyFailedText();
  return texts;
}

void ShowMapSize(TfrmMain& w, int width, int height) {
  w.edCustomMapOriginalWidth->setValue(width);
  w.edCustomMapOriginalHeight->setValue(height);
}

// What follows a picture put in place: the size into map.xml, the publish
// size to it, the preview shown again.
void AfterPicturePlaced(TfrmMain& w) {
  w.bbCustomMapApplyClick(&w);
  w.bbPublishOriginalSizeClick(&w);
  w.EditPending = false;
  w.RefreshPending = true;
  w.RefreshPreviewIfPending();
  w.CustomMapImagePending = false;
}

}  // namespace

bool TfrmMain::WriteMapSrc(const QString& FileName) {
  return WriteProjectMapSrc(*this, XmlDoc, FileName, LocalMessage(0));
}

bool TfrmMain::ReadCustomMapFile(QString& FileName) {
  FileName = ::ReadCustomMapFile(*this, XmlDoc, LocalMessage(0));
  return !FileName.isEmpty();
}

void TfrmMain::bbCustomMapImageClick(QObject*) {
  TFileDialogRequest request = OpenPictureDialog;
  request.kind = TFileDialogRequest::Open;
  request.filter = FilterPicture;
  request.filterIndex = 4;
  request.initialDir = SamplesDir;
  const TFileDialogResult chosen = Ui().FileDialog(request);
  if (chosen.accepted && !chosen.fileName().isEmpty()) {
    const QString picture = chosen.fileName();
    const TPictureCheck check = CheckMapPicture(picture);
    if (check.Result == TPictureCheck::TooLarge) {
      ShowInfo(LocalMessage(17));
    } else if (check.Result == TPictureCheck::Unreadable) {
      ShowError(FormatText(PictureUnreadableText(), {check.Reason}));
    } else if (PlaceCustomMapPicture(*this, XmlDoc, picture, CustomMapFileName(picture), CustomMapTexts(*this))) {
      ShowMapSize(*this, check.Size.width(), check.Size.height());
      AfterPicturePlaced(*this);
    }
  }
  if (CustomMapImagePending) miNewClick(this);
}

void TfrmMain::bbCustomShapefileMapImageClick(QObject*) {
  {
    TfrmShapeFileImport dialog(this);
    if (dialog.exec() == QDialog::Accepted && !dialog.OutputFile.isEmpty() &&
        PlaceShapefileMapPicture(*this, XmlDoc, dialog.OutputFile, CustomMapTexts(*this))) {
      ShowMapSize(*this, dialog.ImageWidth, dialog.ImageHeight);
      AfterPicturePlaced(*this);
    }
  }
  if (CustomMapImagePending) miNewClick(this);
}

void TfrmMain::bbCustomMapApplyClick(QObject*) {
  // The map file changed: the project file holds the old size until saved.
  if (UpdateMapSize(*this, edCustomMapOriginalWidth->value(), edCustomMapOriginalHeight->value())) Modified = true;
  EditPending = false;
  RefreshPending = true;
  RefreshPreviewIfPending();
}

void TfrmMain::bbLoadMapImageClick(QObject*) {
  ShowEditorPage(tabCustomMapOptions);
  bbCustomMapImageClick(this);
}

void TfrmMain::bbLoadShapeFileMapImageClick(QObject*) {
  ShowEditorPage(tabCustomMapOptions);
  bbCustomShapefileMapImageClick(this);
}
