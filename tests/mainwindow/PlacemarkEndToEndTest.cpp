// Placemarks from the main window to the project file and back: three are
// placed by the edit panel's "point" messages (one with an info-box
// picture), applied, the editor closed, the project saved, closed and opened
// again; the editor then lists them, the elements are the same and the
// picture is in the project's files folder.
#include <gtest/gtest.h>

#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include "core/document/OverlayStore.h"
#include "mainwindow/ProjectWindowTestSupport.h"
#include "overlays/InfoBoxGroup.h"
#include "overlays/MouseOverEditor.h"
#include "overlays/PlacemarkPage.h"
#include "overlays/uAdvancedFunction.h"
#include "platform/ui/ShockwaveEx.h"

using namespace project_window_test;

namespace {

// Places three placemarks in one session of the modal editor and checks that a save, a close and
// an open bring back the same records, picture and list. The editor script loops over a small
// table, sending a position, filling the page and applying; the stored placemarks are then read
// from the project and kept for comparison. After reopening, a second session just reads the list.
// The close has to empty the files folder in between, so that the picture found later can have
// come from the project file alone.
class PlacemarkEndToEndTest : public ProjectWindowTest {};

TEST_F(PlacemarkEndToEndTest, PlacemarksSurviveSaveCloseAndOpen) {
  NewProject(QStringLiteral("worldcountries"));
  const QString picture = testenv::MakeDir(QStringLiteral("pictures")) + QStringLiteral("/harbour.png");
  QImage image(12, 8, QImage::Format_RGB32);
  image.fill(Qt::darkCyan);
  ASSERT_TRUE(image.save(picture));

  // Set at the end of the script, so a script that stops early or does not run fails the test.
  bool placed = false;
  OnModal<TfrmAdvancedFunction>([&](TfrmAdvancedFunction* editor) {
    auto* page = dynamic_cast<TPlacemarkPage*>(editor->PageOf(QStringLiteral("point")));
    ASSERT_NE(page, nullptr);
    // The positions exercise the two-decimal form: 90.5 is stored as 90.50 and 230.999 is rounded
    // to 231.00.
    const struct {
      const char* name;
      const char* position;
      bool picture;
    } places[] = {{"Oslo", "410.25,90.5", false}, {"Cairo", "470,160.125", true}, {"Lima", "230.999,300", false}};
    for (const auto& p : places) {
      // Applying ends edit mode, so later passes must start a new placemark. The first pass does
      // so only if the editor did not open with one already begun.
      if (editor->CurrentType.isEmpty() || !editor->EditMode) editor->NewButtonClick(QStringLiteral("point"));
      Q_EMIT editor->swfEditPanel->OnFSCommand(QStringLiteral("point"), QLatin1String(p.position));
      page->edPointName->setText(QLatin1String(p.name));
      if (p.picture) {
        page->tsMouseOverEvent->rdInfoBoxV->click();
        // Queued before the click, because the click asks for the file at once.
        FakeUi::Instance().fileAnswers.enqueue(Chosen(picture));
        page->tsMouseOverEvent->gbInfoBox->bbImageLoad->click();
        page->tsMouseOverEvent->DescriptionEdit()->setPlainText(QStringLiteral("The <b>harbour</b>"));
      }
      editor->bbQuickApply->click();
      EXPECT_FALSE(editor->EditMode) << p.name;
    }
    placed = editor->listboxAll->count() == 3;
    editor->CloseClick();
  });
  w_->bbMapPoints->click();
  ASSERT_TRUE(placed);
  EXPECT_TRUE(w_->Modified);
  // Keyed by id, which follows the order of placing: 1 is Oslo, 2 is Cairo, 3 is Lima.
  const std::map<QString, TOverlayPoint> before = StoredPlacemarks();
  ASSERT_EQ(before.size(), 3u);
  EXPECT_EQ(before.at(QStringLiteral("1")).X, QStringLiteral("410.25"));
  EXPECT_EQ(before.at(QStringLiteral("1")).Y, QStringLiteral("90.50"));
  EXPECT_EQ(before.at(QStringLiteral("3")).X, QStringLiteral("231.00"));
  // The path is stored relative to the project, not as the place the picture was chosen from, so
  // it still fits after the folder is filled again.
  EXPECT_EQ(before.at(QStringLiteral("2")).Over.InfoBox.ImgSrc, QStringLiteral("files/harbour.png"));
  EXPECT_EQ(before.at(QStringLiteral("2")).Over.InfoBox.IboxType, QStringLiteral("1"));

  const QString file = Project(QStringLiteral("placemarks"));
  SaveAs(file);
  ASSERT_TRUE(QFileInfo::exists(file));
  w_->miClose->trigger();
  ASSERT_TRUE(w_->ProjectXmlPath.isEmpty());
  EXPECT_FALSE(QFileInfo::exists(WorkProjectDir + QStringLiteral("files/harbour.png")));
  Open(file);
  ASSERT_FALSE(w_->ProjectXmlPath.isEmpty());

  EXPECT_EQ(StoredPlacemarks(), before);
  EXPECT_EQ(testenv::ReadBytes(WorkProjectDir + QStringLiteral("files/harbour.png")), testenv::ReadBytes(picture));
  QStringList listed;
  OnModal<TfrmAdvancedFunction>([&](TfrmAdvancedFunction* editor) {
    // The texts are copied out while the editor is open, for the check after it has closed.
    for (int row = 0; row < editor->listboxAll->count(); ++row) listed << editor->listboxAll->item(row)->text();
    editor->CloseClick();
  });
  w_->tbAdvancedFunction->click();
  EXPECT_EQ(listed, (QStringList{"Oslo", "Cairo", "Lima"}));
  // The picture was chosen once, so no overwrite question is due, and neither saving nor opening
  // may report anything.
  EXPECT_TRUE(FakeUi::Instance().messages.isEmpty()) << FakeUi::Instance().MessageTexts().join(" | ").toStdString();
}

}  // namespace
