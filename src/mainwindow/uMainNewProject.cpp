// A new project from a template, as the New command and the start wizard make
// it: the editor is reset, the core builds the project in the work folder, and
// the window shows what was read (map, regions, map options, region
// defaults), writes the preview page and points the browser at it.
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QSignalBlocker>

#include "core/base/uLibrary.h"
#include "core/page/PageWriter.h"
#include "core/project/NewProject.h"
#include "mainwindow/uMain.h"

namespace {

void ShowRegionDefaults(TfrmMain& w, const TMapLandDefaults& defaults) {
  if (!defaults.Present) return;
  if (!defaults.Color.isEmpty()) TfrmMain::SetSwatchColor(w.pnlColor, QColor::fromRgb(HexToColor(defaults.Color)));
  if (!defaults.ColorOver.isEmpty())
    TfrmMain::SetSwatchColor(w.pnlColorOver, QColor::fromRgb(HexToColor(defaults.ColorOver)));
  {
    const QSignalBlocker block(w.edRegionUrl);
    w.edRegionUrl->setText(defaults.Url);
  }
  w.bbDeleteLandLink->setEnabled(!defaults.Url.isEmpty());
  {
    const QSignalBlocker block(w.edRegionUrlTarget);
    w.edRegionUrlTarget->setText(defaults.UrlTarget);
  }
  w.ShowCustomLinkTarget(defaults.UrlTarget);
}

}  // namespace

bool TfrmMain::NewProjectFromTemplateFile(const QString& TemplateFile) {
  // Nothing of the project before stays: controls, region list, page data
  // (back to the defaults) and the work folder.
  ResetEditor();
  ResetHeatMapSetting();

  TNewProjectData data;
  data.Html = ShownHtmlData();
  TNewProjectContext context;
  context.RecentMaps = &RecentMaps;
  context.MapCities = &MapCities;
  context.Texts.CannotOpenXml = LocalMessage(0);
  context.Texts.NotMapFile = LocalMessage(3);
  if (!::NewProjectFromTemplate(*this, data, TemplateFile, context)) {
    // The core left no project; the window shows none either.
    ResetEditor();
    return false;
  }

  lblMapName->setText(data.MapTitle);
  lblCurAct->setText(MapId);
  FillLandList(data.Regions);
  lblTotal->setText(QString::number(data.Regions.size()));
  ShowModuleSettings(data.Module);
  LoadCategoryLegend();
  ShowLongLatImport(IsGeoSupport);
  ShowCustomMapSize();
  if (ListBoxLand->count() > 0) {
    // Marked only: the region is shown once the document is complete.
    const QScopedValueRollback<bool> filling(fillingLandList_, true);
    ListBoxLand->setCurrentRow(0);
  }
  ShowRegionDefaults(*this, data.RegionDefaults);
  LayoutInfoBar();
  EditPending = false;

  UpdateLayoutButtons();
  ApplyPublishSize();
  EnableProjectUI();

  if (CustomMapImagePending) {
    // Still a new project: leaving it without a picture starts New without the save question.
    Modified = false;
    if (CustomMapKind != QLatin1String("Custom")) bbCustomShapefileMapImageClick(this);
    else bbCustomMapImageClick(this);
  }
  NavigateToPreviewPage(PreviewBrowser(), PreviewPagePath());
  if (ListBoxLand->count() > 0) SelectLandRow(0);
  {
    const QSignalBlocker block(lblNC);
    lblNC->setChecked(true);
  }
  lblNCClick(lblNC);

  SectionEditor()->ClearEditPending();
  Modified = false;
  return true;
}
