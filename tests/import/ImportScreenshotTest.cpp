// The import windows drawn as a user sees them. With OLVANTA_SCREENSHOT_DIR
// set, the pictures are saved as import-wizard.png and placemark-import.png
// (docs/ holds the ones made so).
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QRadioButton>

#include "core/base/FolderOps.h"
#include "core/base/uGlobal.h"
#include "core/grid/LinesCheck.h"
#include "core/import/ImportTestSupport.h"
#include "import/GridRowModel.h"
#include "import/HeaderPanel.h"
#include "import/TextGridView.h"
#include "import/uImportLineLongLat.h"
#include "import/uImportPointLongLat.h"
#include "import/uImportWizard.h"
#include "overlays/PlacemarkIconGroup.h"
#include "platform/ui/ShockwaveEx.h"
#include "mainwindow/ScreenshotSupport.h"
#include "platform/ui/WidgetTextWriter.h"
#include "support/TestEnv.h"

using screenshot::PixelAt;
using screenshot::SaveShot;
using screenshot::Shot;

namespace {

TEST(ImportScreenshot, ImportWizard) {
  testenv::UseShippedProgramFolder();
  InstallWidgetTextWriter();
  TfrmImportWizard wizard;
  wizard.IsGeoSupport = true;
  wizard.show();
  wizard.rbCurves->setChecked(true);
  const QImage image = Shot(wizard);
  // The picture's sea at its top right, its land at the bottom left.
  EXPECT_EQ(PixelAt(image, &wizard, wizard.imgGoogleMap, QPoint(110, 4)), 0xAAD3F0u);
  EXPECT_EQ(PixelAt(image, &wizard, wizard.imgGoogleMap, QPoint(4, 76)), 0xE8E4D8u);
  SaveShot(image, "import-wizard.png");
}

TEST(ImportScreenshot, PlacemarkImportWithTheSampleCities) {
  testenv::UseShippedProgramFolder();
  InstallWidgetTextWriter();
  const QString project = importfixture::MakeProject(QStringLiteral("shot"));
  ASSERT_TRUE(CopyFolderTree(IconsDir, project + QStringLiteral("icons")));
  TfrmImportPointLongLat dialog;
  dialog.ProjectDir = project;
  dialog.resize(1100, 820);
  dialog.show();
  const TLinesCheck cities =
      ValidateDataFile(testenv::ReadBytes(DataFileDir + QStringLiteral("world_cities_point.txt")), 17);
  ASSERT_EQ(cities.Code, 0);
  dialog.Rows()->Load(dialog.Rows()->Grid().RowsOfLines(cities.Lines, TCellClean::TrimRight), TLoadMode::Overwrite);
  dialog.SG->SelectCell(3, 1);
  dialog.gbGeneralIcon->swfPreview->StartPendingMovie();
  const QImage image = Shot(dialog);
  // Column 1 of the data rows in dark grey: the selected cell aside, the grid is white behind it.
  EXPECT_EQ(PixelAt(image, &dialog, dialog.SG->viewport(), dialog.SG->visualRect(dialog.Rows()->CellIndex(1, 4)).topLeft() + QPoint(60, 2)),
            0xFFFFFFu);
  // The header's gradient starts dark blue at its left.
  EXPECT_EQ(PixelAt(image, &dialog, dialog.pnlDefineStyleHeader, QPoint(3, 3)) >> 16, 0x5Au);
  SaveShot(image, "placemark-import.png");
}

TEST(ImportScreenshot, LineImportShowsWhatTheNumbersDraw) {
  testenv::UseShippedProgramFolder();
  InstallWidgetTextWriter();
  TfrmImportLineLongLat dialog;
  dialog.show();
  const QImage image = Shot(dialog);
  const QWidget* styles = dialog.findChild<QLabel*>(QStringLiteral("imgLineStyle"));
  ASSERT_NE(styles, nullptr);
  EXPECT_EQ(PixelAt(image, &dialog, styles, QPoint(2, 2)), 0xFFFFFFu);
  SaveShot(image, "line-import.png");
}

}  // namespace
