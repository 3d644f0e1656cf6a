// Map options: the map title with its font, colour and alignment, the
// background (colour, opacity, picture), the region tooltips, the land
// highlight effect, the background pattern, the map transition effect and the
// page data tab. Each control writes through to the project document: by
// committing the "module" or "htmldata" section, or by a writer of its own.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QToolButton>

#include "core/base/uGlobal.h"
#include "core/base/UiSeam.h"
#include "core/base/uLibrary.h"
#include "core/document/TEffectSetting.h"
#include "core/editing/BackgroundImage.h"
#include "core/editing/FeatureSwitches.h"
#include "core/editing/MapOptionNames.h"
#include "core/editing/SectionEditor.h"
#include "core/localization/Trans.h"
#include "mainwindow/DialogParts.h"
#include "mainwindow/uMain.h"
#include "platform/ui/ColorPickerButton.h"

namespace {

const QString kModule = QStringLiteral("module");
const QString kHtmlData = QStringLiteral("htmldata");

}  // namespace

void TfrmMain::ApplyModuleSetting() {
  if (TSectionEditor* editor = SectionEditor()) editor->ApplySetting(TEditSection::Module);
}

void TfrmMain::CommitModuleOnExit() {
  if (TSectionEditor* editor = SectionEditor()) editor->CommitOnExit(TEditSection::Module);
}

// --- Title ------------------------------------------------------------------------

void TfrmMain::edTitleChange(QObject*) { MarkEditPending(kModule); }
void TfrmMain::edTitleExit(QObject*) { CommitModuleOnExit(); }

// Also the key handler of edBgImage; the key goes on to the control.
void TfrmMain::edTitleKeyPress(QObject*, QChar& Key) {
  if (TSectionEditor* editor = SectionEditor()) editor->CommitOnKey(TEditSection::Module, Key);
}

void TfrmMain::bbMapTitleFontClick(QObject*) {
  // Face, style and size only: the title colour has a button of its own.
  QFont font = FontDialog1Font;
  QColor noColor;
  if (!Ui().FontDialog(font, noColor)) return;
  FontDialog1Font = font;
  ApplyModuleSetting();
}

void TfrmMain::bbMapTitleColorClick(QObject*) {
  const QColor color = ChooseColor(FontcolorColor);
  if (!color.isValid()) return;
  FontcolorColor = color;
  ApplyModuleSetting();
}

void TfrmMain::UpdateTitleAlign(QObject* Sender) {
  if (!Sender) return;
  edTitleAlign->setText(TitleAlignWithTag(edTitleAlign->text(), Sender->property("Tag").toInt()));
  ApplyModuleSetting();
}

// --- Background -------------------------------------------------------------------

void TfrmMain::cpbBgColorClick(QObject*) {
  // Taking the colour raises the picker's change, which commits.
  ChoosePickerColor(cpbBgColor);
}

void TfrmMain::cpbBgColorChange(QObject*) { ApplyModuleSetting(); }
void TfrmMain::edBgAlphaChange(QObject*) { ApplyModuleSetting(); }

void TfrmMain::bbMapBgImageClick(QObject*) {
  if (!HasProject()) return;
  const TFileDialogResult chosen = Ui().FileDialog(OpenPictureDialog);
  if (!chosen.accepted || chosen.fileName().isEmpty()) return;
  OpenPictureDialog.filterIndex = chosen.filterIndex;
  const QString old = edBgImage->text();
  const TBgImageChange change = CopyBgImage(WorkProjectDir, old, chosen.fileName());
  if (change.result == TBgImageChange::NotAPicture) {
    ShowError(FormatText(LocalText(TMsg::NotAPicture), {chosen.fileName()}));
    return;
  }
  if (change.result == TBgImageChange::CopyFailed) {
    ShowInfo(LocalText(TMsg::ImageCopyFailed));
    return;
  }
  edBgImage->setText(change.value);
  ApplyModuleSetting();
  // The old picture goes only once the document names the new one.
  if (change.result == TBgImageChange::Copied && BgImageInFile(ProjectXmlPath) == change.value)
    DeleteBgImage(WorkProjectDir, old);
}

void TfrmMain::bbMapBgImageDeleteClick(QObject*) {
  const QString old = edBgImage->text();
  if (old.isEmpty()) return;
  edBgImage->clear();
  ApplyModuleSetting();
  if (BgImageInFile(ProjectXmlPath) == QString()) DeleteBgImage(WorkProjectDir, old);
}

void TfrmMain::edBgImageChange(QObject*) { MarkEditPending(kModule); }
void TfrmMain::edBgImageExit(QObject*) { CommitModuleOnExit(); }

void TfrmMain::cbShowToolTipClick(QObject*) { ApplyModuleSetting(); }

// --- Land effect and background pattern -------------------------------------------

void TfrmMain::rbLandEffectDropShadowClick(QObject*) {
  cpbLandEffectColor->SetSelectedColor(Qt::black);
  edLandEffectColorOpacity->setText(QStringLiteral("50"));
}

void TfrmMain::rbLandEffectGlowClick(QObject*) {
  cpbLandEffectColor->SetSelectedColor(Qt::white);
  edLandEffectColorOpacity->setText(QStringLiteral("50"));
}

void TfrmMain::cpbLandEffectColorClick(QObject*) {
  ChoosePickerColor(cpbLandEffectColor);
}

void TfrmMain::cpbBgPatternColorClick(QObject*) {
  ChoosePickerColor(cpbBgPatternColor);
}

void TfrmMain::sbLandEffectApplyClick(QObject*) {
  const int index = rbLandEffectDropShadow->isChecked() ? 1 : rbLandEffectGlow->isChecked() ? 2 : 0;
  TEffectSetting effect;
  effect.On = index != 0;
  effect.Type = LandEffectName(index);
  ApplyEffect(effect, cpbLandEffectColor, edLandEffectColorOpacity, false);
}

void TfrmMain::cbBgPatternChange(QObject*) {
  imageBgPattern->setPixmap(QPixmap::fromImage(BgPatternTile(cbBgPattern->currentIndex())));
}

void TfrmMain::sbBgPatternApplyClick(QObject*) {
  const int index = cbBgPattern->currentIndex();
  TEffectSetting effect;
  effect.On = index > 0;
  effect.Type = BgPatternName(index);
  ApplyEffect(effect, cpbBgPatternColor, edBgPatternAlpha, true);
}

// The writers commit what is pending first, write at once, refresh when a
// refresh is pending and reload the page the browser shows.
void TfrmMain::ApplyEffect(TEffectSetting Effect, const TColorPickerButton* Color, const QLineEdit* Opacity,
                           bool Pattern) {
  TSectionEditor* editor = SectionEditor();
  if (!editor || !HasProject()) return;
  Effect.Color = PickerHex(Color);
  bool whole = false;
  Effect.Alpha = Opacity->text().trimmed().toInt(&whole);
  // Not a whole number: nothing is written.
  if (!whole) return;
  if (Pattern)
    editor->WriteBgPatternConfig(Effect);
  else
    editor->WriteLandOverEffectConfig(Effect);
  RefreshPreviewIfPending();
}

// --- Map transition effect --------------------------------------------------------

void TfrmMain::ResetMapFX() {
  MapFX = TMapFX();
  // Setting the boxes runs no handler (they follow the user's choices only);
  // the direction box follows the effect box.
  cbMapFXType->setCurrentIndex(MapFXTypeIndex(MapFX.EffectType));
  cbMapFXDirection->setCurrentIndex(MapFXDirectionIndex(MapFX.Direction));
  cbMapFXDirection->setEnabled(MapFXDirectionEnabled(cbMapFXType->currentIndex()));
  const QSignalBlocker block(cbMapFXEditDisable);
  cbMapFXEditDisable->setChecked(false);
}

void TfrmMain::cbMapFXTypeChange(QObject*) {
  const int index = cbMapFXType->currentIndex();
  MapFX.EffectType = MapFXTypeName(index);
  cbMapFXDirection->setEnabled(MapFXDirectionEnabled(index));
}

void TfrmMain::cbMapFXDirectionChange(QObject*) { MapFX.Direction = MapFXDirectionName(cbMapFXDirection->currentIndex()); }
void TfrmMain::cbMapFXEditDisableClick(QObject*) { MapFX.EditDisable = cbMapFXEditDisable->isChecked(); }

TDocStatus TfrmMain::WriteMapFXConfig(const QString& EffectType, const QString& Direction, bool EditDisable) {
  return WriteMapFXFile(*this, TMapFX{EditDisable, EffectType, Direction});
}

// What is pending is committed first, so nothing typed is lost; the preview
// is always reloaded.
void TfrmMain::sbMapFXApplyClick(QObject*) {
  TSectionEditor* editor = SectionEditor();
  if (!editor || !HasProject()) return;
  if (!editor->CommitAllPending()) return;
  WriteMapFXConfig(MapFX.EffectType, MapFX.Direction, MapFX.EditDisable);
  RefreshPending = true;
  RefreshPreviewIfPending();
  RefreshPending = false;
}

void TfrmMain::sbMapFxEditDisableHintClick(QObject*) {
  ShowInfo(FormatText(LocalMessage(22), {QStringLiteral("\r\n")}));
}

// --- Page data --------------------------------------------------------------------

void TfrmMain::edHtmlTitleChange(QObject*) { MarkEditPending(kHtmlData); }

// The page settings and the regenerated preview page are written; the
// browser keeps its page.
void TfrmMain::edHtmlTitleExit(QObject*) {
  if (TSectionEditor* editor = SectionEditor()) editor->CommitOnExit(TEditSection::HtmlData);
}

// Enter while the page data are pending commits them; the key still goes on
// to the control (a new line in the description).
void TfrmMain::edHtmlTitleKeyPress(QObject*, QChar& Key) {
  if (TSectionEditor* editor = SectionEditor()) editor->CommitOnKey(TEditSection::HtmlData, Key);
}

void TfrmMain::btnHtmlBgcolorClick(QObject*) {
  const QColor color = ChooseColor(SwatchColor(cpHtmlBgcolor));
  if (!color.isValid()) return;
  edHtmlBgcolor->setText(ColorToHex(color.rgb()));
  SetSwatchColor(cpHtmlBgcolor, color);
  if (TSectionEditor* editor = SectionEditor()) editor->ApplySetting(TEditSection::HtmlData);
}

// Asks "Do you want to use these setting as default?"; on Yes the page data
// become the defaults for new projects.
void TfrmMain::cbDefValClick(QObject*) {
  if (TSectionEditor* editor = SectionEditor()) editor->SaveHtmlDataAsDefault();
}

// --- What the controls hold, for the section writers ----------------------------

TMapOptions TfrmMain::ShownMapOptions() const {
  TMapOptions options;
  options.TitleAlign = edTitleAlign->text();
  options.Title = edTitle->text();
  options.TitleFont.Face = FontDialog1Font.family();
  if (FontDialog1Font.pointSize() > 0) options.TitleFont.Size = FontDialog1Font.pointSize();
  options.TitleFont.Color = ColorToHex(FontcolorColor.rgb());
  options.TitleFont.Bold = FontDialog1Font.bold();
  options.TitleFont.Italic = FontDialog1Font.italic();
  options.TitleFont.Underline = FontDialog1Font.underline();
  options.BgColor = PickerHex(cpbBgColor);
  options.BgImage = edBgImage->text();
  options.BgAlpha = edBgAlpha->text();
  options.Tooltips = cbShowToolTip->isChecked();
  options.BorderColor = PickerHex(generalMapBorderColor);
  return options;
}

THtmlData TfrmMain::ShownHtmlData() const {
  THtmlData data;
  data.Title = edHtmlTitle->text();
  data.Description = edHtmlDescription->toPlainText();
  for (std::size_t i = 0; i < data.Keywords.size(); ++i) data.Keywords[i] = edHtmlKeyword[i]->text();
  data.BgColor = edHtmlBgcolor->text();
  return data;
}

void TfrmMain::ShowHtmlData(const THtmlData& Data) {
  const auto quiet = [](QLineEdit* edit, const QString& text) {
    const QSignalBlocker block(edit);
    edit->setText(text);
  };
  quiet(edHtmlTitle, Data.Title);
  {
    const QSignalBlocker block(edHtmlDescription);
    edHtmlDescription->setPlainText(Data.Description);
  }
  for (std::size_t i = 0; i < Data.Keywords.size(); ++i) quiet(edHtmlKeyword[i], Data.Keywords[i]);
  quiet(edHtmlBgcolor, Data.BgColor);
  SetSwatchColor(cpHtmlBgcolor, QColor::fromRgb(HexToColor(Data.BgColor)));
}
