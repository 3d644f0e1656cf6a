// The settings dialogs of the main window and the Help menu: colour themes,
// the tooltip and zoom control styles, preferences, the About box and the
// product's web pages.
#include <QAction>
#include <QLineEdit>
#include <QListWidget>

#include "core/base/HelpLinks.h"
#include "core/base/IniFile.h"
#include "core/base/Settings.h"
#include "core/base/UiSeam.h"
#include "core/base/Version.h"
#include "core/base/uLibrary.h"
#include "core/editing/SectionEditor.h"
#include "core/xml/ReindentXml.h"
#include "mainwindow/DialogParts.h"
#include "mainwindow/uAbout.h"
#include "mainwindow/uMain.h"
#include "mainwindow/uMapColorSetting.h"
#include "mainwindow/uPreference.h"
#include "mainwindow/uStandardTooltip.h"
#include "mainwindow/uZoomSetting.h"
#include "platform/ui/ColorPickerButton.h"

// --- Colour themes ------------------------------------------------------------------

void TfrmMain::bbMapColorSettingClick(QObject*) {
  MapColorSetting.BgColor = PickerHex(cpbBgColor);
  MapColorSetting.BgAlpha = OpacityOfText(edBgAlpha->text(), MapColorSetting.BgAlpha);
  TfrmMapColorSetting dialog(MapColorSetting, this);
  if (dialog.exec() != mrOk) return;
  TSectionEditor* editor = SectionEditor();
  if (!editor || !HasProject()) return;
  // The regions keep their own colours unless a theme or new region colours
  // were chosen.
  if (dialog.RewritesRegionColors()) {
    editor->SetAllLandsData(MapColorSetting.Color, QStringLiteral("color"));
    editor->SetAllLandsData(MapColorSetting.ColorOver, QStringLiteral("colorover"));
  }
  // The background's controls commit the module settings when they change;
  // the commit below writes the border (and all of it) in any case.
  generalMapBorderColor->SetSelectedColor(PickerColor(MapColorSetting.BorderColor));
  cpbBgColor->SetSelectedColor(PickerColor(MapColorSetting.BgColor));
  edBgAlpha->setText(QString::number(MapColorSetting.BgAlpha));
  editor->MarkEditPending(TEditSection::Module);
  editor->CommitSection(TEditSection::Module);
  ListBoxLandClick(ListBoxLand);
  // Nothing is left pending unless a write failed; such an edit stays pending
  // for the next commit rather than being dropped.
  ReindentXmlFile(ProjectXmlPath);
  RefreshPreviewIfPending();
  ReloadPreview();
}

// --- Tooltip style -----------------------------------------------------------------

void TfrmMain::bbStandardTooltipSettingClick(QObject*) {
  TfrmStandardToolTip dialog(StandardTooltip, this);
  if (dialog.exec() != mrOk) return;
  TSectionEditor* editor = SectionEditor();
  if (!editor || !HasProject()) return;
  // The writer marks the project modified, so a changed style is saved or
  // asked about like every other edit.
  if (editor->WriteTooltipConfig(StandardTooltip) != TDocStatus::Ok) return;
  ReindentXmlFile(ProjectXmlPath);
  RefreshPreviewIfPending();
  ReloadPreview();
}

// --- Zoom control -------------------------------------------------------------------

void TfrmMain::sbZoomSettingClick(QObject*) {
  TfrmZoomSetting dialog(this);
  dialog.ShowZoom(Zoom);
  if (dialog.exec() != mrOk) return;
  // Whether the control is shown is the switches' business, never the dialog's.
  Zoom = dialog.ShownZoom(Zoom);
  TSectionEditor* editor = SectionEditor();
  if (!editor || !HasProject()) return;
  editor->WriteZoomingConfig(Zoom);
  // The preview reloads whatever Auto-Refresh says.
  RefreshPending = true;
  RefreshPreviewIfPending();
}

// --- Preferences --------------------------------------------------------------------

void TfrmMain::miOptionsPreferenceClick(QObject*) {
  {
    TfrmPreference dialog(Preference, this);
    dialog.exec();
  }
  // OK or Cancel: the section is written afresh, numbered from 0.
  SaveRecentProjects();
}

void TfrmMain::SaveRecentProjects() {
  if (IniFile && !WriteRecentProjects(*IniFile, Preference) && !IniFile->LastError().isEmpty())
    ShowError(IniFile->LastError());
  UpdateRecentMenu();
}

// --- About box and Help -------------------------------------------------------------

void TfrmMain::miAboutClick(QObject*) {
  TfrmAbout box(this);
  frmAbout = &box;
  box.exec();
  frmAbout = nullptr;
}

void TfrmMain::miUserGuideClick(QObject*) { OpenUserGuidePage(CurrentVersion); }
void TfrmMain::miSupportClick(QObject*) { OpenSupportPage(CurrentVersion); }
void TfrmMain::miTemplatesGalleryClick(QObject*) { OpenTemplatesGallery(CurrentVersion); }

// The forum item; the menu carries no advertisement items.
void TfrmMain::HelpAdClick(QObject* Sender) {
  if (Sender == miForum) OpenForumPage(CurrentVersion);
}
