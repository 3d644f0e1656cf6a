// Reading a project or a template into the controls: the project load, the
// module settings, the region list with its records, the selected region's
// settings, the publish size and the long/lat import commands. The values
// come from the core readers; this file only moves them into controls, with
// the controls' change handlers kept quiet.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QToolButton>

#include "core/base/ProgramFolder.h"
#include "core/base/uGlobal.h"
#include "core/base/uLibrary.h"
#include "core/localization/Trans.h"
#include "core/project/ProjectLoader.h"
#include "core/templates/MapCityCatalog.h"
#include "mainwindow/TLandListItem.h"
#include "mainwindow/uMain.h"
#include "platform/ui/ColorPickerButton.h"
#include "platform/ui/UpDown.h"

namespace {

// Sets an edit's text without running its change handler; an up-down bound
// to the edit follows without writing back.
void SetQuietText(QLineEdit* edit, const QString& text, TUpDown* upDown = nullptr) {
  {
    // The inner scope ends this block before the up-down is set, so each control is silenced just
    // for its own change.
    const QSignalBlocker block(edit);
    edit->setText(text);
  }
  // With the edit's signals blocked, a bound up-down does not hear of the new text and has to be
  // set by hand. " 50 " gives 50; an empty or non-numeric text stays in the edit and leaves the
  // up-down at its earlier value.
  bool number = false;
  const int value = text.trimmed().toInt(&number);
  if (upDown && number) {
    const QSignalBlocker block(upDown);
    upDown->setValue(value);
  }
}

// Checks one button and leaves the other alone, so the two must be mutually exclusive for the
// other one to come up.
void Press(QAbstractButton* on, QAbstractButton* off, bool down) { (down ? on : off)->setChecked(true); }

// The custom map page's size box shows a side of the map's own size; one that
// is no whole number in the box's range leaves the box as it is.
void ShowMapSideSize(QSpinBox* box, const QString& side) {
  bool number = false;
  const int value = side.trimmed().toInt(&number);
  // QSpinBox::setValue would clamp a value outside the range and show a size the map does not
  // have, hence the test first. "640.5" already fails in toInt.
  if (number && value >= box->minimum() && value <= box->maximum()) box->setValue(value);
}

}  // namespace

QString TfrmMain::LocalMessage(int index) const {
  const QString& local = LocalMessages.at(static_cast<std::size_t>(index));
  // The fallback table is shifted by three: message 0 falls back to TransMessages 3, message 12 to
  // 15.
  return local.isEmpty() ? TransMessages.at(static_cast<std::size_t>(index) + 3) : local;
}

// --- Module settings -------------------------------------------------------------

TModuleRecords TfrmMain::ModuleRecords() const {
  // These are the same four members that ShowMapOptionsView stores back after a read; a record
  // added here has to be added there too.
  TModuleRecords records;
  records.Zoom = Zoom;
  records.StandardTooltip = StandardTooltip;
  records.HeatMap = HeatMap;
  records.MapFX = MapFX;
  return records;
}

void TfrmMain::LoadModuleConfig(const QString& Path, bool FromTemplate) {
  const auto settings = LoadModuleConfigFile(*this, XmlDoc, Path, FromTemplate, ModuleRecords(), LocalMessage(0));
  // When nothing could be read, both the controls and the four records keep what they had.
  if (settings) ShowModuleSettings(*settings);
}

void TfrmMain::ShowModuleSettings(const TModuleSettings& settings) { ShowMapOptionsView(MapOptionsView(settings)); }

// Fields that may be empty leave their control untouched when they are. The plain ones, such as
// ZoomOn or LandFadeOut, set their button pair on every call.
void TfrmMain::ShowMapOptionsView(const TMapOptionsView& v) {
  if (v.Title) SetQuietText(edTitle, *v.Title);
  if (v.TitleFont) {
    const QSignalBlocker block(edTitle);
    FontDialog1Font.setFamily(v.TitleFont->Face);
    // QFont takes no point size of zero or less, so the earlier size stays in that case.
    if (v.TitleFont->Size > 0) FontDialog1Font.setPointSize(v.TitleFont->Size);
    FontDialog1Font.setBold(v.TitleFont->Bold);
    FontDialog1Font.setItalic(v.TitleFont->Italic);
    FontDialog1Font.setUnderline(v.TitleFont->Underline);
    FontcolorColor = QColor::fromRgb(HexToColor(v.TitleFont->Color));
  }
  if (v.TitleAlign) edTitleAlign->setText(*v.TitleAlign);
  // The position in these arrays is the meaning of the index: 0 is left or top, 1 the middle, 2
  // right or bottom. Horizontal 2 with Vertical 0 checks the right and top buttons. The index is
  // not checked here and must lie in 0 to 2.
  QToolButton* const horizontal[] = {sbTitleAlignLeft, sbTitleAlignCenter, sbTitleAlignRight};
  QToolButton* const vertical[] = {sbTitleAlignTop, sbTitleAlignMiddle, sbTitleAlignBottom};
  // The test asks whether an index is present, not whether it is non-zero, so index 0 still checks
  // the left button.
  if (const auto h = v.TitleAlignButtons.Horizontal) horizontal[*h]->setChecked(true);
  if (const auto vv = v.TitleAlignButtons.Vertical) vertical[*vv]->setChecked(true);
  if (v.ShowToolTip) {
    const QSignalBlocker block(cbShowToolTip);
    cbShowToolTip->setChecked(*v.ShowToolTip);
  }
  if (v.BgColor) {
    const QSignalBlocker block(cpbBgColor);
    cpbBgColor->SetSelectedColor(QColor::fromRgb(*v.BgColor));
  }
  if (v.BgAlpha) SetQuietText(edBgAlpha, *v.BgAlpha, updownBgAlpha);
  if (v.BgImage) SetQuietText(edBgImage, *v.BgImage);
  if (v.BorderColor) {
    const QSignalBlocker block(generalMapBorderColor);
    generalMapBorderColor->SetSelectedColor(QColor::fromRgb(*v.BorderColor));
  }

  // Setting a button's down state raises no click.
  Press(sbZoomOn, sbZoomOff, v.ZoomOn);
  if (v.HeatMapOn) Press(sbHeatMapOn, sbHeatMapOff, *v.HeatMapOn);
  Press(sbGroupHighlightOn, sbGroupHighlightOff, v.GroupHighlight);
  Press(sbLandFadeOutOn, sbLandFadeOutOff, v.LandFadeOut);
  Press(sbCustomRegionFadeOutOn, sbCustomRegionFadeOutOff, v.CustomRegionFadeOut);
  Press(sbClickToZoomOn, sbClickToZoomOff, v.ClickToZoom);
  if (v.MapFXEditDisable) {
    const QSignalBlocker block(cbMapFXEditDisable);
    cbMapFXEditDisable->setChecked(*v.MapFXEditDisable);
  }
  if (v.MapFXTypeIndex) cbMapFXType->setCurrentIndex(*v.MapFXTypeIndex);
  if (v.MapFXDirectionIndex) cbMapFXDirection->setCurrentIndex(*v.MapFXDirectionIndex);

  // The records are replaced whole, and ModuleRecords hands them to the next read.
  Zoom = v.Zoom;
  StandardTooltip = v.StandardTooltip;
  HeatMap = v.HeatMap;
  MapFX = v.MapFX;
}

// --- Region list -------------------------------------------------------------------

void TfrmMain::ClearLandList() {
  {
    // Clearing the list changes its current row and selection; the flag marks those changes as not
    // made by the user. The rollback restores the earlier value, so a caller that had already set
    // the flag keeps it.
    const QScopedValueRollback<bool> filling(fillingLandList_, true);
    ListBoxLand->clear();
  }
  // No region of the list is shown any more: nothing may be written into one.
  RegionShown(QString());
  const QSignalBlocker block(cbLandFilter);
  cbLandFilter->clear();
}

void TfrmMain::FillLandList(const std::vector<TRegionListItem>& regions) {
  ClearLandList();
  // The flag ClearLandList raised has been rolled back by now, so it is raised again for the
  // filling.
  const QScopedValueRollback<bool> filling(fillingLandList_, true);
  // Added in their sorted order; sorting again afterwards keeps regions of
  // equal names in that order.
  ListBoxLand->setSortingEnabled(false);
  // The list takes ownership of each item. The region's id and search text travel with it, so a
  // row can be traced to its region even when names repeat or rows move.
  for (const TRegionListItem& region : regions)
    ListBoxLand->addItem(new TLandListItem(region.Name, TLandInfo{region.Id, region.SearchText}));
  // Turning sorting on sorts the rows at once.
  ListBoxLand->setSortingEnabled(true);
  const QSignalBlocker block(cbLandFilter);
  for (const TRegionListItem& region : regions) cbLandFilter->addItem(region.Name);
  // A combo box selects its first entry as soon as one is added; -1 takes that back, so no region
  // is preselected in the filter.
  cbLandFilter->setCurrentIndex(-1);
}

const TLandInfo* TfrmMain::LandInfoOf(const QListWidgetItem* item) { return TLandListItem::InfoOf(item); }

const TLandInfo* TfrmMain::LandInfoAt(int row) const { return LandInfoOf(ListBoxLand->item(row)); }

const TLandInfo* TfrmMain::SelectedLandInfo() const {
  const int row = ListBoxLand->currentRow();
  // In Qt the current row and the selection are separate things: a row can be current without
  // being selected, and that counts as no region here. An empty list has the current row -1.
  if (row < 0 || !ListBoxLand->item(row)->isSelected()) return nullptr;
  return LandInfoAt(row);
}

void TfrmMain::ShowCustomLinkTarget(const QString& Target) { edLinkTargetSpecific->setText(CustomLinkTarget(Target)); }

void TfrmMain::LoadLandSettings(const QString& ProjectPath) {
  const TLandInfo* info = SelectedLandInfo();
  if (!info) return;
  // A copy, so nothing below depends on the list item staying in place while the settings are read
  // and shown.
  const TLandInfo region = *info;
  const auto settings = ReadLandSettings(*this, XmlDoc, ProjectPath, region.Id, LocalMessage(0));
  if (!settings) return;
  const TLandData& land = settings->Data;
  SetQuietText(edRegionName, land.Name);
  // The search text comes from the list entry, not from the settings just read.
  googlemapsearch->setText(region.SearchText);
  SetSwatchColor(pnlColor, QColor::fromRgb(HexToColor(land.Color)));
  SetSwatchColor(pnlColorOver, QColor::fromRgb(HexToColor(land.ColorOver)));
  SetQuietText(edRegionUrl, land.Url);
  // Asks the edit, which has just been filled, so the button matches the link on screen.
  bbDeleteLandLink->setEnabled(!edRegionUrl->text().isEmpty());
  edRegionUrlTarget->setText(land.UrlTarget);
  ShowCustomLinkTarget(land.UrlTarget);
  // Without a data set or a group in what was read, these edits keep what they showed before.
  if (settings->HasDataSet) SetQuietText(edDataSet, land.DataSet);
  if (settings->HasGroup) SetQuietText(edLandGroup, land.Group, updownLandGroup);
  // Compares the edit's text rather than land.Group, so the button also fits a group left over
  // from before.
  bbApplyGroupColor->setEnabled(edLandGroup->text() != QLatin1String("0"));
  // Cleared last, so that filling the controls does not leave the region marked as edited.
  EditPending = false;
}

// --- Publish size, map size and long/lat import ------------------------------------

void TfrmMain::ShowCustomMapSize() {
  // Width and height are judged separately; one box can change while the other keeps its number.
  ShowMapSideSize(edCustomMapOriginalWidth, MapWidth);
  ShowMapSideSize(edCustomMapOriginalHeight, MapHeight);
}

void TfrmMain::ReadPublishSize() {
  QString width, height;
  // On failure the edits and the two members keep their earlier size.
  if (!ReadPublishSizeFile(*this, XmlDoc, ProjectXmlPath, width, height, LocalMessage(0))) return;
  edPublishWidth->setText(width);
  edPublishHeight->setText(height);
  PublishWidth = width;
  PublishHeight = height;
}

void TfrmMain::UpdateLongLatImport(const QString& MapId) {
  IsGeoSupport = IsLongLatMapId(MapId);
  ShowLongLatImport(IsGeoSupport);
}

void TfrmMain::ShowLongLatImport(bool geoSupport) {
  bbImportDataFile->setVisible(geoSupport);
  for (QAction* item : {miEditPointsImport, miEditLinesImport, miEditCurvesImport, miEditLabelsImport})
    item->setEnabled(geoSupport);
  // A submenu is hidden through the action that stands for it in its parent menu.
  miImportLongLat->menuAction()->setVisible(geoSupport);
  sbPanelLeft->widget()->adjustSize();
}

// --- The whole load ----------------------------------------------------------------

void TfrmMain::LoadProjectIntoEditor(const QString& ProjectPath) {
  // Lives until the function returns, so the selection of the first region at the end also falls
  // within it.
  const TLoadingScope loading(*this);
  // Emptied before the read, so a load that fails does not leave the previous project's regions on
  // screen.
  ClearLandList();
  tbSave->setEnabled(true);
  tbSaveAs->setEnabled(true);

  TProjectLoadTexts texts;
  texts.CannotOpenXml = LocalMessage(0);
  texts.NotAProject = LocalMessage(12);
  // The leading :: is needed: inside the class the plain name finds this member function instead
  // of the free one.
  const TProjectLoad load = ::LoadProjectIntoEditor(*this, XmlDoc, ProjectPath, ModuleRecords(), texts);

  LoadMapCities(ProgramFolderFor(QStringLiteral("mapcity.xml")), MapId, MapCities);
  miEditMapCity->setEnabled(true);
  // The map id decided the long/lat imports first, then the map file could add them.
  ShowLongLatImport(IsGeoSupport);
  LoadCategoryLegend();
  // Each part that was read is shown, even when the load as a whole is not Ok; the Ok test comes
  // only after these.
  if (load.MapTitle) lblMapName->setText(*load.MapTitle);
  if (load.MapIdLabel) lblCurAct->setText(*load.MapIdLabel);
  if (load.Module) {
    ShowModuleSettings(*load.Module);
    LoadHtmlData(ProjectPath);
  }
  if (load.RegionsRead) {
    FillLandList(load.Regions);
    lblTotal->setText(QString::number(load.Regions.size()));
    EditPending = false;
  }
  LayoutInfoBar();
  ShowCustomMapSize();
  if (!load.Ok()) return;

  {
    // The button is checked silently and its click handler called directly, so the handler does
    // not depend on a signal from the button.
    const QSignalBlocker block(lblNC);
    lblNC->setChecked(true);
  }
  lblNCClick(lblNC);
  // An empty region list has no row 0 to select.
  if (ListBoxLand->count() > 0) SelectLandRow(0);
}
