// Text labels, images, custom regions and legends from the main window to
// the project file and back: placed through the edit panel's messages,
// applied, the editor closed, the project saved, closed and opened again;
// the editor then shows them with their values, the image's picture is in
// the project file and back in the files folder, and replacing a picture
// deletes the old file only once nothing names it.
#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include "core/document/OverlayStore.h"
#include "mainwindow/ProjectWindowTestSupport.h"
#include "overlays/LegendPage.h"
#include "overlays/LogoPage.h"
#include "overlays/MouseOverEditor.h"
#include "overlays/PictureCombo.h"
#include "overlays/RegionPage.h"
#include "overlays/TextLabelPage.h"
#include "overlays/uAddLegendItem.h"
#include "overlays/uAdvancedFunction.h"
#include "platform/ui/ShockwaveEx.h"
#include "support/ZipFixture.h"

using namespace project_window_test;

namespace {

// Takes one project through two sessions of the modal overlay editor, with a save, a close and an
// open between them. The first session sends the edit panel's messages, fills the pages and
// applies every overlay; the work document is then read for its list, its legend and its whole
// text, which serve as the reference after reopening. The second session selects rows, reads the
// pages back and then swaps the pictures of the two images. A script for a modal window is set up
// before the click that opens it, and file choices and message answers are queued in FakeUi before
// the click that needs them.
class OverlayKindsEndToEndTest : public ProjectWindowTest {};

// Emits the panel's own signal, so the editor reacts as it does to a real placement. The arguments
// are numbers as text, and how many depends on the command: two for a label or an image, three for
// the circle, four for the rectangle, six for the three-cornered polygon.
void Send(TfrmAdvancedFunction* editor, const char* command, const char* args) {
  Q_EMIT editor->swfEditPanel->OnFSCommand(QLatin1String(command), QLatin1String(args));
}

template <class TPage>
TPage* PageOf(TfrmAdvancedFunction* editor, const char* word) {
  // The cast gives null when the word leads to a page of another type, so TPage must match the
  // word.
  return dynamic_cast<TPage*>(editor->PageOf(QLatin1String(word)));
}

// Every overlay of the work document as "kind#id", in document order.
QStringList Stored() {
  // Loads the file afresh, so the list shows what was written to the work document and not what
  // the editor holds in memory.
  TXmlDocument doc;
  EXPECT_TRUE(doc.Load(WorkProjectXml()));
  QStringList out;
  // The name follows the id, as in logo#2=Logo2, so a lost name shows in the comparison as well as
  // a lost overlay.
  for (const TOverlayListEntry& e : OverlayListAll(doc)) out << e.TypeWord() + '#' + e.Id + '=' + e.Name;
  return out;
}

TEST_F(OverlayKindsEndToEndTest, KindsSurviveSaveCloseAndOpen) {
  NewProject(QStringLiteral("worldcountries"));
  const QString flag = testenv::MakeDir(QStringLiteral("pictures")) + QStringLiteral("/flag.png");
  // The size matters: the image page must show 120 x 80px as the original size after reopening.
  QImage image(120, 80, QImage::Format_RGB32);
  image.fill(Qt::darkGreen);
  ASSERT_TRUE(image.save(flag));

  // A failed ASSERT inside the script leaves only the lambda, so this flag carries its success to
  // the test. It also stays false when the script does not run to its end.
  bool placed = false;
  OnModal<TfrmAdvancedFunction>([&](TfrmAdvancedFunction* editor) {
    // A label (the editor opened for one).
    auto* label = PageOf<TTextLabelPage>(editor, "txtlabel");
    // The label button opens the editor already in edit mode, so no NewButtonClick comes first as
    // it does for the other kinds.
    ASSERT_TRUE(label && editor->EditMode);
    Send(editor, "txtlabel", "300.5,150");
    label->mmoTxtLabelText->setPlainText(QStringLiteral("<b>Atlantic</b>"));
    editor->bbQuickApply->click();

    // Two images of one picture from outside the project ("Yes": the same file).
    auto* logo = PageOf<TLogoPage>(editor, "logo");
    // A Yes is queued in both passes, but the single message expected below comes from the second
    // one, when flag.png is already in the project.
    for (const char* at : {"100,100", "120,300"}) {
      editor->NewButtonClick(QStringLiteral("logo"));
      FakeUi::Instance().answers.enqueue(mrYes);
      FakeUi::Instance().fileAnswers.enqueue(Chosen(flag));
      logo->bbLogoImageBrowse->click();
      Send(editor, "logo", at);
      editor->bbQuickApply->click();
    }

    // Three regions, the circle with an info box.
    auto* region = PageOf<TRegionPage>(editor, "region_rect");
    // The page fetched for region_rect serves the circle and the polygon too, so one pointer is
    // enough for the loop.
    const struct {
      const char* word;
      const char* coords;
    } regions[] = {{"region_rect", "10,10,60,40"}, {"region_circle", "400,200,30"}, {"region_poly", "500,50,560,60,530,110"}};
    for (const auto& r : regions) {
      editor->NewButtonClick(QLatin1String(r.word));
      Send(editor, r.word, r.coords);
      if (QLatin1String(r.word) == QLatin1String("region_circle")) {
        region->tsRegionMouseOverEvent->rdInfoBoxH->click();
        // The angle brackets must come back as plain characters after the trip through XML.
        region->tsRegionMouseOverEvent->DescriptionEdit()->setPlainText(QStringLiteral("Sales <i>area</i>"));
      }
      editor->bbQuickApply->click();
    }

    // A legend of the region colours.
    auto* legend = PageOf<TLegendPage>(editor, "legend");
    editor->NewButtonClick(QStringLiteral("legend"));
    // This window opens on top of the editor, so its script is set up inside the editor's script.
    // The regions come first because their colours are what the legend imports.
    OnModal<TfrmAddLegendItem>([](TfrmAddLegendItem* d) {
      d->rbImportRegionColorList->setChecked(true);
      d->bbOk->click();
    });
    legend->bbLegendItemPopup->click();
    EXPECT_FALSE(legend->Items().Keys.empty());
    editor->bbQuickApply->click();
    // Seven rows: one label, two images, three regions and one legend.
    placed = editor->listboxAll->count() == 7;
    editor->CloseClick();
  });
  w_->bbMapLabel->click();
  ASSERT_TRUE(placed);
  EXPECT_TRUE(FakeUi::Instance().MessageTexts() == QStringList{"flag.png already exist, overwrite the existing one?"})
      << FakeUi::Instance().MessageTexts().join(" | ").toStdString();
  const QStringList stored = Stored();
  // Ids start at 1 for every kind. The legend was applied last yet stands before the regions, so
  // document order is not the order of placing.
  EXPECT_EQ(stored, QStringList({"txtlabel#1=TxtLabel1", "logo#1=Logo1", "logo#2=Logo2", "legend#1=Legend1",
                                 "region_rect#1=Rectangle Region1", "region_circle#1=Circle Region1",
                                 "region_poly#1=Polygon Region1"}));
  TXmlDocument doc;
  ASSERT_TRUE(doc.Load(WorkProjectXml()));
  TOverlayLegend legendBefore;
  ASSERT_TRUE(OverlayLoad(doc, "1", legendBefore));
  const QByteArray documentBefore = doc.ToText();

  const QString file = Project(QStringLiteral("kinds"));
  SaveAs(file);
  EXPECT_TRUE(zipfixture::CentralMethods(file).contains(QStringLiteral("olvanta/files/flag.png")));
  w_->miClose->trigger();
  // The picture must be gone after closing, or the check after Open could pass on a leftover copy
  // instead of the one from the project file.
  ASSERT_FALSE(QFileInfo::exists(WorkProjectDir + QStringLiteral("files/flag.png")));
  Open(file);
  ASSERT_FALSE(w_->ProjectXmlPath.isEmpty());
  EXPECT_EQ(Stored(), stored);
  EXPECT_EQ(testenv::ReadBytes(WorkProjectDir + QStringLiteral("files/flag.png")), testenv::ReadBytes(flag));
  ASSERT_TRUE(doc.Load(WorkProjectXml()));
  EXPECT_EQ(doc.ToText(), documentBefore);

  // Drops the first session's messages, so the last check counts those of the second session
  // alone.
  FakeUi::Instance().Reset();
  const QString other = testenv::MakeDir(QStringLiteral("pictures")) + QStringLiteral("/other.png");
  ASSERT_TRUE(image.save(other));
  OnModal<TfrmAdvancedFunction>([&](TfrmAdvancedFunction* editor) {
    // An id is unique within its kind only, so a row is looked up by id and word together.
    const auto row = [&](const char* id, const char* word) { return editor->FindItemIndex(id, QLatin1String(word)); };
    const auto select = [&](int r) {
      editor->SelectRow(r);
      editor->listboxAll->item(r)->setSelected(true);
      // Selecting a row in code sends no click, so the handler that loads the overlay is called
      // directly.
      editor->listboxAllClick();
    };
    select(row("1", "txtlabel"));
    auto* label = PageOf<TTextLabelPage>(editor, "txtlabel");
    EXPECT_EQ(label->mmoTxtLabelText->toPlainText(), QStringLiteral("<b>Atlantic</b>"));
    // Coordinates come back with two decimals: 300.5,150 was sent and 300.50,150.00 is returned.
    EXPECT_EQ(editor->ExtraFlashVars, (TFlashVarList{{"txtlabelCoord", "300.50,150.00"}}));
    select(row("1", "region_circle"));
    auto* region = PageOf<TRegionPage>(editor, "region_circle");
    EXPECT_TRUE(region->tsRegionMouseOverEvent->rdInfoBoxH->isChecked());
    EXPECT_EQ(region->tsRegionMouseOverEvent->DescriptionEdit()->toPlainText(), QStringLiteral("Sales <i>area</i>"));
    select(row("1", "legend"));
    EXPECT_EQ(LegendRecord(PageOf<TLegendPage>(editor, "legend")->Form()).Items, legendBefore.Items);

    // Replacing the picture of one image: the other still names it.
    auto* logo = PageOf<TLogoPage>(editor, "logo");
    select(row("1", "logo"));
    EXPECT_EQ(logo->lbLogoOriginalSize->text(), QStringLiteral("Original Size: 120 x 80px"));
    // No answer is queued, since other.png is not in the project yet and nothing has to be
    // overwritten.
    FakeUi::Instance().fileAnswers.enqueue(Chosen(other));
    logo->bbLogoImageBrowse->click();
    editor->bbQuickApply->click();
    EXPECT_TRUE(QFileInfo::exists(WorkProjectDir + QStringLiteral("files/flag.png")));
    // And of the other: now nothing names it.
    select(row("2", "logo"));
    // The first replacement has already brought in other.png, so this one asks before overwriting.
    FakeUi::Instance().answers.enqueue(mrYes);
    FakeUi::Instance().fileAnswers.enqueue(Chosen(other));
    logo->bbLogoImageBrowse->click();
    editor->bbQuickApply->click();
    EXPECT_FALSE(QFileInfo::exists(WorkProjectDir + QStringLiteral("files/flag.png")));
    EXPECT_TRUE(QFileInfo::exists(WorkProjectDir + QStringLiteral("files/other.png")));
    editor->CloseClick();
  });
  w_->tbAdvancedFunction->click();
  EXPECT_EQ(FakeUi::Instance().MessageTexts(), QStringList{"other.png already exist, overwrite the existing one?"});
}

}  // namespace
