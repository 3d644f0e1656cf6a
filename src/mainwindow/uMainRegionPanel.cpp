// Operations of the region panel that other windows call: the palette mark,
// the colours of a region group, the regions' heat values, and the values
// of the shown region as a commit of the "land" section writes them.
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

#include "core/base/UiSeam.h"
#include "core/base/uLibrary.h"
#include "core/editing/RegionPanel.h"
#include "mainwindow/uMain.h"
#include "platform/ui/ColorPickerButton.h"
#include "platform/ui/OfficeColorPanel.h"
#include "platform/ui/UpDown.h"
#include "platform/ui/WidgetColors.h"

QColor TfrmMain::SwatchColor(const QWidget* swatch) { return swatch->palette().color(QPalette::Window); }

// Going through rgb() drops any transparency, so a swatch is always opaque.
void TfrmMain::SetSwatchColor(QWidget* swatch, const QColor& color) {
  SetBackgroundColor(swatch, QColor::fromRgb(color.rgb()));
}

// A cancelled dialog gives an invalid QColor, so callers can tell it from a choice by isValid().
QColor TfrmMain::ChooseColor(const QColor& color) {
  QColor chosen = color;
  return Ui().ColorDialog(chosen) ? chosen : QColor();
}

void TfrmMain::ShowColorInPalette(TOfficeColorPanel* Palette, const QColor& Color) {
  Palette->ShowColor(QColor::fromRgb(Color.rgb()));
}

// Empties the panel without the blocked controls reporting a change, so that clearing does not
// pass for typing by the user. RegionShown has to come last, because it copies the texts set here.
void TfrmMain::ClearRegionPanel() {
  for (QLineEdit* edit : {edRegionName, edRegionUrl, edRegionUrlTarget, edLinkTargetSpecific, edDataSet}) {
    const QSignalBlocker block(edit);
    edit->clear();
  }
  {
    // Both are blocked because either of the pair could report the reset to 0.
    const QSignalBlocker blockEdit(edLandGroup);
    const QSignalBlocker blockUpDown(updownLandGroup);
    edLandGroup->setText(QStringLiteral("0"));
    updownLandGroup->setValue(0);
  }
  lblLandCurrent->clear();
  googlemapsearch->clear();
  const QColor face = palette().color(QPalette::Button);
  SetSwatchColor(pnlColor, face);
  SetSwatchColor(pnlColorOver, face);
  {
    const QSignalBlocker block(lblNC);
    lblNC->setChecked(true);
  }
  lblColorOptionsCurrent->clear();
  JvOfficeColorPanel1->ShowColor(QColor());
  bbDeleteLandLink->setEnabled(false);
  bbApplyGroupColor->setEnabled(false);
  RegionShown(QString());
}

// Takes the two texts as the accepted values, so the edits must already hold the region's data
// when this is called. After ClearRegionPanel the accepted heat value is empty and the accepted
// group is "0".
void TfrmMain::RegionShown(const QString& Id) {
  shownLandId_ = Id;
  acceptedDataSet_ = edDataSet->text();
  acceptedGroup_ = edLandGroup->text();
}

// Without a shown region the answer is false and Land stays untouched.
bool TfrmMain::ShownLand(TLandData& Land) const {
  if (shownLandId_.isEmpty()) return false;
  Land.Id = shownLandId_;
  Land.Name = edRegionName->text();
  Land.Url = edRegionUrl->text();
  Land.Color = ColorToHex(SwatchColor(pnlColor).rgb());
  Land.ColorOver = ColorToHex(SwatchColor(pnlColorOver).rgb());
  Land.UrlTarget = edRegionUrlTarget->text();
  // What the region stored, or the last number typed: text that is not a
  // number is not written, and an untouched value is not rewritten in
  // another form ("05" stays "05").
  Land.DataSet = acceptedDataSet_;
  Land.Group = acceptedGroup_;
  return true;
}

// A document that loads but is not a project still counts as loaded in XmlLoaded, though it ends
// with the same message as a failed load. Unchanged goes on like Ok, and the preview reloads.
void TfrmMain::ApplyGroupColors(int GroupNumber, const QString& NormalColor, const QString& HighlightColor) {
  const TDocStatus status = ApplyGroupColorsInFile(ProjectXmlPath, XmlDoc, GroupNumber, NormalColor, HighlightColor);
  XmlLoaded = status != TDocStatus::LoadFailed;
  switch (status) {
    case TDocStatus::LoadFailed:
    case TDocStatus::NotAProject:
      ShowInfo(LocalMessage(0));
      return;
    case TDocStatus::SaveFailed:
      ShowInfo(LocalMessage(2));
      return;
    case TDocStatus::Ok:
    case TDocStatus::Unchanged:
      break;
  }
  Modified = true;
  RefreshPreviewIfPending();
  ReloadPreview();
}

// An empty result can mean a failed load, which also shows a message, or a document with another
// status than Ok, which shows none.
QString TfrmMain::ReadLandDataSet(const QString& RegionId) {
  const TDocStatus status = LoadProjectDocument(ProjectXmlPath, XmlDoc);
  XmlLoaded = status != TDocStatus::LoadFailed;
  if (!XmlLoaded) {
    ShowInfo(LocalMessage(0));
    return QString();
  }
  return status == TDocStatus::Ok ? LandDataSetOf(XmlDoc.Root(), RegionId) : QString();
}

QHash<QString, QString> TfrmMain::ReadLandDataSets() {
  QHash<QString, QString> values;
  // The leading :: picks the free function; the bare name would find this method instead.
  const TDocStatus status = ::ReadLandDataSets(ProjectXmlPath, XmlDoc, values);
  XmlLoaded = status != TDocStatus::LoadFailed;
  if (!XmlLoaded) ShowInfo(LocalMessage(0));
  return values;
}
