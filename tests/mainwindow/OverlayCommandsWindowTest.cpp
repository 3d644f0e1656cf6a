// The main window's commands that open the overlay editor and the imports:
// which mode the editor is opened with, the major-city notices, the import
// chooser's dispatch, the long/lat imports and what the main window does after
// each.
#include <gtest/gtest.h>

#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

#include "core/overlays/OverlayCommands.h"
#include "import/uHeatMap.h"
#include "mainwindow/ImportDialogs.h"
#include "mainwindow/ProjectWindowTestSupport.h"
#include "mainwindow/uLandEdit.h"
#include "overlays/uAdvancedFunction.h"
#include "overlays/uMapCity.h"
#include "platform/ui/ShockwaveEx.h"

using namespace project_window_test;

namespace {

// Fixture for tests that start commands on the real main window. A command that opens the editor
// blocks in the editor's modal loop, so whatever has to happen inside it is registered beforehand.
class OverlayCommandsWindowTest : public ProjectWindowTest {
 protected:
  // The import dialogs are a shared table, and the tests fill it with lambdas that capture their
  // own locals by reference. It is emptied here so no later test can call into a finished one.
  void TearDown() override {
    ImportDialogs() = TImportDialogs();
    ProjectWindowTest::TearDown();
  }

  // Runs `command`; the editor, when it opens, is closed at once and its
  // open mode noted. -1 when it did not open.
  template <class Command>
  int OpenedMode(Command command) {
    int mode = -1;
    // A pending timeout could otherwise fire while the editor's loop or the event processing below
    // runs, and disturb the refresh counts callers compare.
    w_->PreviewResizeTimer->stop();
    const auto closeEditor = [&mode, this](TfrmAdvancedFunction* editor) {
      mode = editor->OpenMode;
      // The baseline is taken while the editor is still open, so a later count of this value plus
      // one proves that the reload came after closing.
      refreshesWhileOpen_ = browser_.refreshes;
      editor->reject();
    };
    // Both hooks must be in place before the command runs, because control returns from it only
    // once the dialogs are closed.
    modalscript::OnModal<TfrmAdvancedFunction>(closeEditor);
    // Open mode 10 shows the major-city dialog once the editor is up; should
    // it open, it is cancelled and the editor closed once its own loop runs.
    modalscript::OnModal<TfrmMapCity>([closeEditor](TfrmMapCity* cities) {
      cities->reject();
      // The editor, once it is the active modal window again.
      WhenShown<TfrmAdvancedFunction>(closeEditor, /*required=*/false);
    });
    command();
    QCoreApplication::processEvents();
    return mode;
  }
  // Set by the last editor that opened and not reset between runs, so it is meaningful only when
  // OpenedMode returned something other than -1.
  int refreshesWhileOpen_ = -1;
};

TEST_F(OverlayCommandsWindowTest, EachSenderOpensTheEditorInItsMode) {
  NewProject("worldcountries");
  // The mode 10 rows need at least one city; without any, the command shows a notice and no
  // editor.
  ASSERT_GT(w_->MapCities.Count, 0);
  // Buttons and menu actions share only QObject as a base, hence the pointer type. Each mode is
  // listed once per way of reaching it.
  const struct {
    QObject* sender;
    int mode;
  } cases[] = {
      {w_->bbMapPoints, 1},       {w_->miEditPoints, 1},        {w_->bbMapLines, 2},
      {w_->miEditLines, 2},       {w_->bbMapCurves, 3},         {w_->miEditCurves, 3},
      {w_->bbMapLabel, 4},        {w_->miEditTexts, 4},         {w_->bbMapLogo, 5},
      {w_->miEditLogos, 5},       {w_->bbMapLegend, 6},         {w_->miEditLegends, 6},
      {w_->bbMapRegionRect, 7},   {w_->miEditRegionsRect, 7},   {w_->bbMapRegionCircle, 8},
      {w_->miEditRegionsCircle, 8}, {w_->bbMapRegionPoly, 9},   {w_->miEditRegionsPoly, 9},
      {w_->bbMapCity, 10},        {w_->miEditMapCity, 10},      {w_->bbMapPaths, 15},
      {w_->miEditPaths, 15},      {w_->bbStartupZoom, 16},      {w_->miEditStartupZoom, 16},
      {w_->tbAdvancedFunction, 0}, {w_->btAdvancedFunction, 0},
  };
  for (const auto& c : cases) {
    w_->Modified = false;
    const int mode = OpenedMode([&] {
      // The cast gives null for a menu action, which then takes the static_cast branch. A new row
      // must therefore be a button or a QAction.
      if (auto* button = qobject_cast<QAbstractButton*>(c.sender))
        button->click();
      else
        static_cast<QAction*>(c.sender)->trigger();
    });
    EXPECT_EQ(mode, c.mode) << c.sender->objectName().toStdString();
    EXPECT_EQ(browser_.refreshes, refreshesWhileOpen_ + 1) << "the preview reloads after the editor closed";
    EXPECT_TRUE(w_->Modified) << "modified whatever the editor did";
  }
  EXPECT_TRUE(FakeUi::Instance().messages.isEmpty());
}

TEST_F(OverlayCommandsWindowTest, MajorCitiesNeedCities) {
  NewProject("usa");
  // A null notice means the editor must open. The first row has both a custom map and no cities,
  // and expects the custom map notice, so that check has to win over the city count.
  const struct {
    const char* mapId;
    int cities;
    const char* notice;
  } cases[] = {
      {"custom", 0, "This feature is not avilable for custom map."},
      {"usa", 0,
       "No major cities available for this map, please pinpoint manually or import by lat/long using lat/long "
       "supported map."},
      {"usa", 3, nullptr},
  };
  for (const auto& c : cases) {
    // Clears the previous row's messages, so the list compared below holds this row's notice
    // alone.
    FakeUi::Instance().Reset();
    w_->MapId = c.mapId;
    w_->MapCities.Count = c.cities;
    w_->Modified = false;
    const int refreshes = browser_.refreshes;
    const int mode = OpenedMode([&] { w_->bbMapCity->click(); });
    if (c.notice) {
      EXPECT_EQ(mode, -1) << c.mapId;
      EXPECT_EQ(FakeUi::Instance().MessageTexts(), QStringList{c.notice});
      EXPECT_EQ(FakeUi::Instance().messages.first().type, TMsgDlgType::mtInformation);
      EXPECT_FALSE(w_->Modified);
      EXPECT_EQ(browser_.refreshes, refreshes);
    } else {
      EXPECT_EQ(mode, 10);
      EXPECT_TRUE(FakeUi::Instance().messages.isEmpty());
    }
  }
}

TEST_F(OverlayCommandsWindowTest, ImportChooserStartsTheChosenCommand) {
  NewProject("worldcountries");
  QStringList opened;
  TModalResult longLatResult = mrOk;
  // The name is captured by value since the parameter is gone once opener returns; the list and
  // the result are captured by reference and outlive the dialogs' use.
  const auto opener = [&](const char* name) {
    return [&, name] {
      opened << name;
      return longLatResult;
    };
  };
  ImportDialogs().PlacemarkLongLat = opener("placemarks");
  ImportDialogs().LineLongLat = opener("lines");
  ImportDialogs().CurveLongLat = opener("curves");
  ImportDialogs().LabelLongLat = opener("labels");
  TModalResult wizardResult = mrOk;
  int wizardType = 0;
  QList<std::pair<bool, bool>> wizardInputs;
  // Stands in for the wizard: it records what the chooser passes in and writes the type even when
  // the result is mrCancel. The cancelled rows with types 21 and 31 thus prove that the result is
  // checked, not just the type.
  ImportDialogs().ImportWizard = [&](bool custom, bool geo, int& type) {
    wizardInputs << std::make_pair(custom, geo);
    type = wizardType;
    return wizardResult;
  };
  // Types 0 and 25 are accepted with mrOk yet start nothing, so an unlisted type must be ignored
  // quietly.
  const struct {
    TModalResult result;
    int type;
    const char* opens;  // the long/lat import started, "url" for the web editor
    const char* dialog;  // the region table or the heat map dialog, cancelled here
  } cases[] = {
      {mrOk, 21, "placemarks", ""}, {mrOk, 22, "lines", ""}, {mrOk, 23, "curves", ""}, {mrOk, 24, "labels", ""},
      {mrOk, 31, "url", ""},        {mrOk, 0, "", ""},       {mrOk, 25, "", ""},       {mrCancel, 21, "", ""},
      {mrCancel, 31, "", ""},       {mrOk, 1, "", "table"},  {mrOk, 11, "", "heat map"},
  };
  for (const auto& c : cases) {
    opened.clear();
    FakeUi::Instance().Reset();
    wizardResult = c.result;
    wizardType = c.type;
    w_->Modified = false;
    QString dialog;
    // Both hooks are set for each row, so a wrong dialog is noted and closed too instead of
    // blocking the test.
    modalscript::OnModal<TfrmLandEdit>([&](TfrmLandEdit* d) {
      dialog = QStringLiteral("table");
      d->reject();
    });
    modalscript::OnModal<TfrmHeatMap>([&](TfrmHeatMap* d) {
      dialog = QStringLiteral("heat map");
      d->reject();
    });
    w_->tbImport->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(dialog, QString::fromLatin1(c.dialog)) << c.type;
    const QString expected = QString::fromLatin1(c.opens);
    EXPECT_EQ(opened, expected.isEmpty() || expected == "url" ? QStringList() : QStringList{expected}) << c.type;
    EXPECT_EQ(FakeUi::Instance().openedUrls,
              expected == "url" ? QStringList{WebMapEditorAddress()} : QStringList())
        << c.type;
    // Only a long/lat import that returned mrOk marks the project. Type 31 opens an address and
    // types 1 and 11 end in a cancelled dialog, so all three leave it unmodified.
    EXPECT_EQ(w_->Modified, !opened.isEmpty()) << c.type;
  }
  EXPECT_EQ(wizardInputs.first(), std::make_pair(false, true)) << "a world map: not custom, long/lat";
  w_->MapId = "custom";
  w_->IsGeoSupport = false;
  wizardResult = mrCancel;  // only what the chooser is told counts here
  w_->tbImport->click();
  EXPECT_EQ(wizardInputs.last(), std::make_pair(true, false));
}

TEST_F(OverlayCommandsWindowTest, LongLatImportsRefreshOnlyAfterOk) {
  NewProject("worldcountries");
  TModalResult result = mrOk;
  int runs = 0;
  const auto open = [&] {
    ++runs;
    return result;
  };
  ImportDialogs().PlacemarkLongLat = open;
  ImportDialogs().LineLongLat = open;
  ImportDialogs().CurveLongLat = open;
  ImportDialogs().LabelLongLat = open;
  // Two menu entries lead to each of the four dialogs, and every entry is tried with both results.
  for (QAction* item : {w_->miEditPointsImport, w_->miEditLinesImport, w_->miEditCurvesImport, w_->miEditLabelsImport,
                        w_->miPlacemarkImport, w_->miLineImport, w_->miCurveImport, w_->miLabelImport}) {
    for (TModalResult r : {mrOk, mrCancel}) {
      result = r;
      runs = 0;
      w_->Modified = false;
      const int refreshes = browser_.refreshes;
      item->trigger();
      EXPECT_EQ(runs, 1) << item->objectName().toStdString();
      EXPECT_EQ(w_->Modified, r == mrOk) << item->objectName().toStdString();
      EXPECT_EQ(browser_.refreshes, refreshes + (r == mrOk ? 1 : 0)) << item->objectName().toStdString();
    }
  }
  // Without its dialog the command opens nothing and changes nothing.
  ImportDialogs() = TImportDialogs();
  w_->Modified = false;
  w_->miPlacemarkImport->trigger();
  w_->tbImport->click();
  EXPECT_FALSE(w_->Modified);
}

TEST_F(OverlayCommandsWindowTest, BulkImportMenuOpensBelowItsButton) {
  NewProject("worldcountries");
  ASSERT_TRUE(w_->bbImportDataFile->isVisible());
  // Moved off the screen origin so that window and global coordinates differ and a missing mapping
  // would show.
  w_->move(300, 100);
  QCoreApplication::processEvents();
  w_->bbImportDataFile->click();
  // Reached while the menu is still open, so the click must show it without waiting for a choice.
  EXPECT_TRUE(w_->PopupMenuImport->isVisible());
  EXPECT_EQ(w_->PopupMenuImport->pos(), w_->bbImportDataFile->mapToGlobal(QPoint(0, w_->bbImportDataFile->height())));
  w_->PopupMenuImport->close();
}

// The whole run: a list entry selected and deleted, the startup view stored,
// and afterwards the preview reloads and the project counts as modified.
TEST_F(OverlayCommandsWindowTest, EditorRunChangesTheWorkDocument) {
  NewProject("worldcountries");
  QByteArray doc = testenv::ReadBytes(WorkProjectXml());
  // The new line goes just before the closing root tag to stay inside the document; lastIndexOf
  // gives -1 when the tag is absent.
  const int end = doc.lastIndexOf("</zariroviz>");
  ASSERT_GT(end, 0);
  doc.insert(end, "  <line id=\"1\"><data id=\"name\"><![CDATA[Old line]]></data></line>\r\n");
  ASSERT_TRUE(testenv::WriteBytes(WorkProjectXml(), doc));
  w_->Modified = false;
  w_->PreviewResizeTimer->stop();
  int refreshes = -1;
  bool ran = false;
  modalscript::WhenModal<TfrmAdvancedFunction>([&ran, &refreshes, this](TfrmAdvancedFunction& editor) {
    ran = true;
    refreshes = browser_.refreshes;
    EXPECT_EQ(editor.OpenMode, 16);
    EXPECT_EQ(editor.pageControlFunction->currentWidget()->objectName(), "tsPredefinedZoom");
    ASSERT_EQ(editor.listboxAll->count(), 1);
    // The delete button works on the selected entry, so the row is selected first.
    editor.listboxAll->setCurrentRow(0, QItemSelectionModel::ClearAndSelect);
    editor.bbQuickDelete->click();
    EXPECT_EQ(editor.listboxAll->count(), 0);
    // Plays the panel's report of its current view, which must arrive before the button stores it.
    // Its first three numbers come back below as x 400, y 193 and zoomlevel 250.
    Q_EMIT editor.swfEditPanel->OnFSCommand("currentzoom", "400,193,250,0,0");
    editor.bbSetStartupZoom->click();
    // Rejecting does not undo the deletion or the stored view; both are expected in the file
    // afterwards.
    editor.reject();
  });
  w_->bbStartupZoom->click();
  // Without this, an editor that never opened would skip the checks inside the lambda unnoticed.
  EXPECT_TRUE(ran);
  const QByteArray after = testenv::ReadBytes(WorkProjectXml());
  EXPECT_FALSE(after.contains("Old line"));
  EXPECT_TRUE(after.contains("id=\"startupzoom\" value=\"on\" x=\"400\" y=\"193\" zoomlevel=\"250\""));
  EXPECT_EQ(browser_.refreshes, refreshes + 1);
  EXPECT_TRUE(w_->Modified);
}

}  // namespace
