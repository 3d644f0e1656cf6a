// The commands of the main window that open the overlay editor and the
// imports.
#include <QAction>
#include <QMenu>
#include <QPushButton>

#include "core/base/uLibrary.h"
#include "core/overlays/OverlayCommands.h"
#include "core/overlays/OverlayTypeTable.h"
#include "mainwindow/ImportDialogs.h"
#include "mainwindow/uMain.h"
#include "overlays/uAdvancedFunction.h"

// Opens the overlay editor and the import dialogs, then reloads the preview and marks the project
// modified. The dialogs are callables in one shared object, built on the first call and kept until
// the program ends. The import wizard yields a type number, which is turned into a command and
// passed to the handler that also serves that import directly.
TImportDialogs& ImportDialogs() {
  static TImportDialogs dialogs;
  return dialogs;
}

namespace {

// A sender that is neither class, a QToolButton for instance, counts as Other.
TCommandSender SenderKind(const QObject* sender) {
  if (qobject_cast<const QPushButton*>(sender)) return TCommandSender::Button;
  if (qobject_cast<const QAction*>(sender)) return TCommandSender::MenuItem;
  return TCommandSender::Other;
}

}  // namespace

void TfrmMain::btAdvancedFunctionClick(QObject* Sender) {
  const int mode = Sender ? OverlayOpenModeOf(Sender->objectName(), SenderKind(Sender)) : 0;
  // Tested before the editor is built, so a map without cities leaves the preview and Modified
  // untouched.
  if (mode == kOpenModeMajorCities && MapCities.Count <= 0) {
    ShowInfo(IsCustomMap() ? QStringLiteral("This feature is not avilable for custom map.")
                           : QStringLiteral("No major cities available for this map, please pinpoint manually or "
                                            "import by lat/long using lat/long supported map."));
    return;
  }
  {
    TfrmAdvancedFunction editor(this);
    editor.OpenMode = mode;
    editor.exec();
    // The editor has written the document itself, whatever it returned.
    tbRefreshClick(nullptr);
  }
  // Set even after a cancel, because the result of exec is not looked at.
  Modified = true;
}

void TfrmMain::tbImportClick(QObject*) {
  int type = 0;
  // A wizard that is not set, or not closed with OK, puts the type back to 0, dropping any choice
  // it had already stored.
  if (!ImportDialogs().ImportWizard || ImportDialogs().ImportWizard(IsCustomMap(), IsGeoSupport, type) != mrOk)
    type = 0;
  switch (ImportCommandOf(type)) {
    case TImportCommand::RegionTable: bbLandEditClick(nullptr); break;
    case TImportCommand::HeatMap: tbHeatMapClick(nullptr); break;
    case TImportCommand::PlacemarkLongLat: miPlacemarkImportClick(nullptr); break;
    case TImportCommand::LineLongLat: miLineImportClick(nullptr); break;
    case TImportCommand::CurveLongLat: miCurveImportClick(nullptr); break;
    case TImportCommand::LabelLongLat: miLabelImportClick(nullptr); break;
    case TImportCommand::WebMapEditor: OpenURL(WebMapEditorAddress()); break;
    case TImportCommand::None: break;
  }
}

namespace {

// A long/lat import: after OK the preview shows what it wrote.
void RunLongLatImport(TfrmMain& window, const std::function<TModalResult()>& open) {
  // The empty test must come first: calling an empty std::function throws.
  if (!open || open() != mrOk) return;
  window.tbRefreshClick(nullptr);
  window.Modified = true;
}

}  // namespace

void TfrmMain::miPlacemarkImportClick(QObject*) { RunLongLatImport(*this, ImportDialogs().PlacemarkLongLat); }
void TfrmMain::miLineImportClick(QObject*) { RunLongLatImport(*this, ImportDialogs().LineLongLat); }
void TfrmMain::miCurveImportClick(QObject*) { RunLongLatImport(*this, ImportDialogs().CurveLongLat); }
void TfrmMain::miLabelImportClick(QObject*) { RunLongLatImport(*this, ImportDialogs().LabelLongLat); }

void TfrmMain::bbImportDataFileClick(QObject*) {
  // The menu opens at the button's lower left corner: for a button 24 pixels high, local point (0,
  // 24) mapped to the screen.
  PopupMenuImport->popup(bbImportDataFile->mapToGlobal(QPoint(0, bbImportDataFile->height())));
}
