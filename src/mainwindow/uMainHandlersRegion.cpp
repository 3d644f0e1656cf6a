// Region panel and the "General Map Color" box: selecting and searching
// regions, the name, link, colours, heat value and group of the selected
// region, and the colour commands for a group or for every region.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QToolButton>

#include "core/base/uLibrary.h"
#include "core/editing/LinkSetup.h"
#include "core/editing/RegionPanel.h"
#include "core/editing/SectionEditor.h"
#include "core/localization/Trans.h"
#include "mainwindow/DialogParts.h"
#include "mainwindow/uLinkSetup.h"
#include "mainwindow/uMain.h"
#include "mainwindow/uTextEditor.h"
#include "platform/ui/ColorPickerButton.h"
#include "platform/ui/OfficeColorPanel.h"
#include "platform/ui/UpDown.h"

namespace {

const QString kLand = QStringLiteral("land");

void SetQuietText(QLineEdit* edit, const QString& text) {
  if (edit->text() == text) return;
  const QSignalBlocker block(edit);
  edit->setText(text);
}

}  // namespace

// --- Selecting and searching --------------------------------------------------------

void TfrmMain::ListBoxLandClick(QObject*) {
  QListWidgetItem* item = ListBoxLand->currentItem();
  const TLandInfo* info = SelectedLandInfo();
  if (!item || !info) return;
  const TLandInfo region = *info;
  lblLandCurrent->setText(item->text());
  googlemapsearch->setText(region.SearchText);
  sbHeatMapHint->hide();
  edDataSet->setEnabled(true);
  edLandGroup->setEnabled(true);
  LoadLandSettings(ProjectXmlPath);
  // When the document could not be read the panel still holds the values of
  // the region shown before; no commit may write them into this one.
  const bool read = XmlLoaded && XmlDoc.RootNamed("zariroviz");
  RegionShown(read ? region.Id : QString());
  ShowColorInPalette(JvOfficeColorPanel1, SwatchColor(lblNC->isChecked() ? pnlColor : pnlColorOver));
  // Showing a region is no edit: pending sections are written before the
  // save question, so a selection left pending would mark every opened
  // project modified.
  RefreshPreviewIfPending();
}

void TfrmMain::LandListCurrentChanged(QListWidgetItem* current) {
  if (!current || fillingLandList_) return;
  // The region shown so far keeps what was typed for it.
  CommitSection(kLand);
  // Ctrl with an arrow key moves the current item alone; the selection goes along.
  if (!current->isSelected()) current->setSelected(true);
  ListBoxLandClick(ListBoxLand);
}

void TfrmMain::SelectLandRow(int Row) {
  const QListWidgetItem* before = ListBoxLand->currentItem();
  ListBoxLand->setCurrentRow(Row);
  // Making the current item current again raises no change: show it here.
  if (ListBoxLand->currentItem() == before) ListBoxLandClick(ListBoxLand);
  if (QListWidgetItem* item = ListBoxLand->currentItem()) ListBoxLand->scrollToItem(item);
}

void TfrmMain::spRegionSearchClick(QObject*) {
  QStringList names;
  names.reserve(ListBoxLand->count());
  for (int i = 0; i < ListBoxLand->count(); ++i) names << ListBoxLand->item(i)->text();
  const int row = FindRegionName(names, cbLandFilter->currentText());
  if (row >= 0) SelectLandRow(row);
}

void TfrmMain::cbLandFilterKeyPress(QObject*, QChar& Key) {
  if (Key == QChar(13)) spRegionSearchClick(cbLandFilter);
}

// --- Name and link --------------------------------------------------------------------

void TfrmMain::edRegionNameChange(QObject*) {
  MarkEditPending(kLand);
  bbDeleteLandLink->setEnabled(!edRegionUrl->text().isEmpty());
}

void TfrmMain::edRegionNameExit(QObject*) {
  CommitSection(kLand);
  RefreshPreviewIfPending();
}

void TfrmMain::edRegionUrlExit(QObject*) {
  CommitSection(kLand);
  RefreshPreviewIfPending();
}

void TfrmMain::edRegionNameKeyPress(QObject*, QChar& Key) { RegionKeyPress(TRegionEdit::Text, Key); }

void TfrmMain::edRegionNameClick(QObject* Sender) { sbMouseOverTextEditorClick(Sender); }

void TfrmMain::sbMouseOverTextEditorClick(QObject*) {
  TfrmTextEditor editor(this);
  editor.mmoPointLabelText->setPlainText(edRegionName->text());
  if (editor.exec() != mrOk) return;
  edRegionName->setText(editor.mmoPointLabelText->toPlainText());
  edRegionNameExit(edRegionName);
}

void TfrmMain::bbEditLandLinkClick(QObject*) {
  TfrmLinkSetup dialog(this);
  dialog.MapSearchText = googlemapsearch->text();
  dialog.LoadLink(LinkDialogInputFor(edRegionUrl->text(), edRegionUrlTarget->text(), edLinkTargetSpecific->text(),
                                     googlemapsearch->text()));
  dialog.exec();
  if (!dialog.Accepted) return;
  const TStoredLink link = dialog.StoredLink();
  edRegionUrl->setText(link.url);
  edLinkTargetSpecific->setText(link.lastCustomTarget);
  edRegionUrlTarget->setText(link.target);
  MarkEditPending(kLand);
  CommitSection(kLand);
  RefreshPreviewIfPending();
}

void TfrmMain::bbDeleteLandLinkClick(QObject*) {
  // The target stays, so a later link opens where this one did.
  edRegionUrl->clear();
  MarkEditPending(kLand);
  CommitSection(kLand);
  RefreshPreviewIfPending();
}

// --- Colours of the selected region --------------------------------------------------

void TfrmMain::lblNCClick(QObject*) {
  {
    const QSignalBlocker block(lblNC);
    lblNC->setChecked(true);
  }
  lblColorOptionsCurrent->setText(lblNC->text());
  ShowColorInPalette(JvOfficeColorPanel1, SwatchColor(pnlColor));
}

void TfrmMain::lblACClick(QObject*) {
  {
    const QSignalBlocker block(lblAC);
    lblAC->setChecked(true);
  }
  lblColorOptionsCurrent->setText(lblAC->text());
  ShowColorInPalette(JvOfficeColorPanel1, SwatchColor(pnlColorOver));
}

void TfrmMain::JvOfficeColorPanel1ColorChange(QObject*) {
  const QColor color = JvOfficeColorPanel1->SelectedColor();
  if (!color.isValid()) return;
  const bool highlight = lblAC->isChecked() && !lblNC->isChecked();
  QFrame* swatch = highlight ? pnlColorOver : pnlColor;
  if (SwatchColor(swatch).rgb() == color.rgb()) return;
  SetSwatchColor(swatch, color);
  if (highlight) {
    pnlColorOver1Change(pnlColorOver);
    lblACClick(lblAC);
  } else {
    pnlColor1Change(pnlColor);
    lblNCClick(lblNC);
  }
}

void TfrmMain::pnlColorClick(QObject*) {
  const QColor chosen = ChooseColor(SwatchColor(pnlColor));
  if (!chosen.isValid()) return;
  SetSwatchColor(pnlColor, chosen);
  lblNCClick(lblNC);
  MarkEditPending(kLand);
  CommitSection(kLand);
  RefreshPreviewIfPending();
}

void TfrmMain::pnlColorOverClick(QObject*) {
  const QColor chosen = ChooseColor(SwatchColor(pnlColorOver));
  if (!chosen.isValid()) return;
  SetSwatchColor(pnlColorOver, chosen);
  lblACClick(lblAC);
  MarkEditPending(kLand);
  CommitSection(kLand);
  RefreshPreviewIfPending();
}

void TfrmMain::pnlColor1Change(QObject*) {
  MarkEditPending(kLand);
  CommitSection(kLand);
  RefreshPreviewIfPending();
}

void TfrmMain::pnlColorOver1Change(QObject*) {
  MarkEditPending(kLand);
  CommitSection(kLand);
  RefreshPreviewIfPending();
}

// --- Colours of several regions ------------------------------------------------------

void TfrmMain::bbApplyGroupColorClick(QObject*) {
  const std::optional<int> group = GroupNumberOf(edLandGroup->text());
  if (!group) {
    ShowWarning(FormatText(LocalText(TMsg::GroupNumberRange), {QString::number(MaxGroupNumber)}));
    return;
  }
  ApplyGroupColors(*group, ColorToHex(SwatchColor(pnlColor).rgb()), ColorToHex(SwatchColor(pnlColorOver).rgb()));
}

void TfrmMain::bbApplyAllColorClick(QObject*) {
  MarkEditPending(kLand);
  SetAllLandsColor(SwatchColor(pnlColor), QStringLiteral("color"));
  SetAllLandsColor(SwatchColor(pnlColorOver), QStringLiteral("colorover"));
  AfterAllLandsColor();
}

void TfrmMain::sbGeneralNormalColorClick(QObject*) {
  if (MessageDlg(QStringLiteral("This will override existing [Region Normal] color setting, are you sure to proceed?"),
                 TMsgDlgType::mtConfirmation, mbYes | mbNo) != mrYes)
    return;
  MarkEditPending(kLand);
  SetAllLandsColor(generalNormalColor->SelectedColor(), QStringLiteral("color"));
  AfterAllLandsColor();
}

void TfrmMain::sbGeneralHighLightColorClick(QObject*) {
  if (MessageDlg(QStringLiteral("This will override existing [Region Highlight] color setting, are you sure to proceed?"),
                 TMsgDlgType::mtConfirmation, mbYes | mbNo) != mrYes)
    return;
  MarkEditPending(kLand);
  SetAllLandsColor(generalHighLightColor->SelectedColor(), QStringLiteral("colorover"));
  AfterAllLandsColor();
}

void TfrmMain::sbGeneralMapBorderColorClick(QObject*) {
  MarkEditPending(kLand);
  if (TSectionEditor* editor = SectionEditor()) {
    editor->WriteBorderColorConfig(PickerHex(generalMapBorderColor));
    editor->ClearEditPending();
  }
  RefreshPreviewIfPending();
}

void TfrmMain::SetAllLandsColor(const QColor& Color, const QString& Key) {
  if (TSectionEditor* editor = SectionEditor()) editor->SetAllLandsData(ColorToHex(Color.rgb()), Key);
}

// The selected region shows its new colours; nothing is left pending.
void TfrmMain::AfterAllLandsColor() {
  ListBoxLandClick(ListBoxLand);
  if (TSectionEditor* editor = SectionEditor()) editor->ClearEditPending();
  RefreshPreviewIfPending();
}

void TfrmMain::generalNormalColorClick(QObject*) {
  ChoosePickerColor(generalNormalColor);
}

void TfrmMain::generalHighLightColorClick(QObject*) {
  ChoosePickerColor(generalHighLightColor);
}

void TfrmMain::generalMapBorderColorClick(QObject*) {
  ChoosePickerColor(generalMapBorderColor);
}

// --- Heat value and group --------------------------------------------------------------

void TfrmMain::edDataSetChange(QObject*) {
  MarkEditPending(kLand);
  bbDeleteLandLink->setEnabled(!edRegionUrl->text().isEmpty());
  if (IsDataSetText(edDataSet->text())) acceptedDataSet_ = edDataSet->text();
}

void TfrmMain::edDataSetExit(QObject*) {
  // A text that is not a number was never taken; the field shows what was.
  if (!IsDataSetText(edDataSet->text())) SetQuietText(edDataSet, acceptedDataSet_);
  CommitSection(kLand);
  RefreshPreviewIfPending();
}

void TfrmMain::edDataSetKeyPress(QObject*, QChar& Key) { RegionKeyPress(TRegionEdit::DataSet, Key); }

void TfrmMain::edLandGroupChange(QObject*) {
  MarkEditPending(kLand);
  bbDeleteLandLink->setEnabled(!edRegionUrl->text().isEmpty());
  // Only a group number is written; any other text waits for a correction.
  if (const std::optional<int> group = GroupNumberOf(edLandGroup->text())) {
    acceptedGroup_ = QString::number(*group);
    CommitSection(kLand);
  }
  bbApplyGroupColor->setEnabled(edLandGroup->text() != QLatin1String("0"));
  RefreshPreviewIfPending();
}

void TfrmMain::edLandGroupExit(QObject*) {
  // The field shows the number as written ("7" for "007"), or the last one
  // taken when the text is not a group number.
  if (edLandGroup->text() != acceptedGroup_) {
    SetQuietText(edLandGroup, acceptedGroup_);
    bool number = false;
    const int value = acceptedGroup_.toInt(&number);
    if (number) {
      const QSignalBlocker block(updownLandGroup);
      updownLandGroup->setValue(value);
    }
    bbApplyGroupColor->setEnabled(edLandGroup->text() != QLatin1String("0"));
  }
  CommitSection(kLand);
  RefreshPreviewIfPending();
}

void TfrmMain::edLandGroupKeyPress(QObject*, QChar& Key) { RegionKeyPress(TRegionEdit::Group, Key); }

// Enter commits while an edit is pending and goes on to the edit; a key the
// edit does not take is dropped.
void TfrmMain::RegionKeyPress(TRegionEdit Edit, QChar& Key) {
  switch (FilterRegionKey(Edit, Key)) {
    case TRegionKey::Drop:
      Key = QChar();
      break;
    case TRegionKey::Enter:
      if (EditPending) {
        CommitSection(kLand);
        RefreshPreviewIfPending();
      }
      break;
    case TRegionKey::Pass:
      break;
  }
}

void TfrmMain::sbLandGroupHintClick(QObject*) {
  const QString lineBreak = QStringLiteral("\r\n");
  ShowInfo(FormatText(LocalMessage(23), {lineBreak, lineBreak}));
}
