// The placemark import: its style panel with the panels each kind shows, the
// icon preview, "Get Icon Path" and "Apply To All", the icon chooser, and the
// look that "Add" writes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include "core/import/ImportTestSupport.h"
#include "import/GridRowModel.h"
#include "import/TextGridView.h"
#include "import/uImportPointLongLat.h"
#include "overlays/MouseEventParts.h"
#include "overlays/PlacemarkIconGroup.h"
#include "overlays/uIconSelect.h"
#include "platform/ui/ColorPickerButton.h"
#include "platform/ui/ShockwaveEx.h"
#include "support/FakeUi.h"
#include "support/ModalScript.h"
#include "support/TestEnv.h"

namespace {

using namespace importfixture;
using namespace placemarkcol;

// The counterpart of the line import's fixture for placemarks: a fresh project and a shown dialog,
// with the icon group also tied to a preference object that the test can inspect.
class PlacemarkImportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testenv::UseShippedProgramFolder();
    FakeUi::Instance().Reset();
    project = MakeProject(QStringLiteral("placemarkimport"));
    dialog.ProjectDir = project;
    dialog.ProjectXmlPath = project + QStringLiteral("project.xml");
    dialog.Position = WorldPosition();
    // Set before show(), like the project folder. The icon group records the icons picked in the
    // chooser here.
    dialog.gbGeneralIcon->Preference = &preference;
    dialog.show();
  }
  const TTextGrid& Grid() const { return dialog.Rows()->Grid(); }
  // isVisibleTo() asks whether the widget would show along with the dialog. A panel hidden in
  // between makes it false, so a control inside a hidden panel counts as hidden too.
  bool Shown(const QWidget* w) const { return w->isVisibleTo(&dialog); }

  // Declared before the dialog so that it is destroyed after it, since the dialog's icon group
  // points to it.
  TIconSelectPreference preference;
  QString project;
  TfrmImportPointLongLat dialog;
};

TEST_F(PlacemarkImportTest, StartsWithTheDefaultIconInThePreview) {
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Bulk Input/Import Placemark using Latitude and Longitude"));
  EXPECT_EQ(dialog.SG->columnWidth(Latitude), 60);
  EXPECT_EQ(dialog.SG->columnWidth(Icon), 150);
  EXPECT_EQ(dialog.gbGeneralIcon->IconAngle, 0);
  EXPECT_EQ(dialog.gbGeneralIcon->IconScale, 100);
  EXPECT_EQ(dialog.gbGeneralIcon->Icon.Path, project + QStringLiteral("icons/standard/dot_red.swf"));
  TShockwaveFlashEx* preview = dialog.gbGeneralIcon->swfPreview;
  EXPECT_TRUE(preview->Movie().endsWith(QStringLiteral("Files/iconloader.swf")));
  // The preview gets angle, scale and icon as one query-like string. The icon is named by its full
  // path in the project, not by the short form used in the grid.
  EXPECT_EQ(preview->FlashVars(), QStringLiteral("iconrotate=0&iconscale=100&icontype=") + project +
                                      QStringLiteral("icons/standard/dot_red.swf"));
  EXPECT_EQ(preview->Scale(), QStringLiteral("noScale"));
  // Changing the box is enough to rebuild the string; no button has to be pressed.
  dialog.gbGeneralIcon->edRotationAngle->setValue(45);
  EXPECT_TRUE(preview->FlashVars().startsWith(QStringLiteral("iconrotate=45&iconscale=100&")));
  EXPECT_EQ(dialog.gbGeneralIcon->edRotationAngle->minimum(), -180);
  EXPECT_EQ(dialog.gbGeneralIcon->edPointScale->maximum(), 300);
}

TEST_F(PlacemarkImportTest, EachKindShowsItsPanels) {
  // The tooltip styles show the tooltip panel and the info boxes show theirs, while the caption
  // goes with either. The standard tooltip has nothing to set and hides them all.
  const struct {
    QRadioButton* radio;
    bool tooltip, border, caption, infoBox;
  } over[] = {
      {dialog.rdStyleTooltips2, true, true, true, false},
      {dialog.rdStyleTooltips1, true, false, true, false},
      {dialog.rdMOInfoBoxH, false, false, true, true},
      {dialog.rdStandardTooltips, false, false, false, false},
      {dialog.rdMOInfoBoxV, false, false, true, true},
  };
  // The first tooltip style is the default, so the table starts with the second one to make its
  // first click a real change.
  EXPECT_TRUE(dialog.rdStyleTooltips1->isChecked());
  EXPECT_FALSE(Shown(dialog.cpbMouseOverBorderColor));
  for (const auto& c : over) {
    c.radio->click();
    SCOPED_TRACE(c.radio->objectName().toStdString());
    EXPECT_EQ(Shown(dialog.pnlTooltipConfig), c.tooltip);
    EXPECT_EQ(Shown(dialog.lbTooltipConfig), c.caption);
    EXPECT_EQ(Shown(dialog.pnlMOInfoboxConfig), c.infoBox);
    // The border colour is looked at only while the tooltip panel is shown; it is what sets the
    // second style apart from the first.
    if (c.tooltip) {
      EXPECT_EQ(Shown(dialog.cpbMouseOverBorderColor), c.border);
    }
  }
  EXPECT_FALSE(Shown(dialog.pnlMCInfoboxConfig));
  dialog.rdMCInfoBoxV->click();
  EXPECT_TRUE(Shown(dialog.pnlMCInfoboxConfig));
  EXPECT_TRUE(Shown(dialog.lbMCConfig));
  dialog.rdMCUrlAddress->click();
  EXPECT_FALSE(Shown(dialog.lbMCConfig));

  // A kind's picture chooses its radio button.
  auto* picture = dialog.findChild<TClickablePicture*>(QStringLiteral("TntImage11"));
  ASSERT_NE(picture, nullptr);
  // The signal is emitted directly in place of a mouse click. The radio button must change and the
  // panels must follow, just as if the button itself had been clicked.
  emit picture->Clicked();
  EXPECT_TRUE(dialog.rdMOInfoBoxH->isChecked());
  EXPECT_TRUE(Shown(dialog.pnlMOInfoboxConfig));
  emit dialog.findChild<TClickablePicture*>(QStringLiteral("TntImage5"))->Clicked();
  EXPECT_TRUE(dialog.rdMCInfoBoxV->isChecked());
}

TEST_F(PlacemarkImportTest, GetIconPathAndApplyToAllFillTheIconColumns) {
  dialog.bbGetIconPath->click();
  // The path is relative to the project folder, as the icon column expects it, although Icon.Path
  // holds the full one.
  EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("icons/standard/dot_red.swf"));
  EXPECT_EQ(FakeUi::Instance().MessageTexts(), QStringList{QStringLiteral("Path copied, simply paste to the icon field")});

  // With the blank row the grid starts with, two clicks make the three rows checked below.
  dialog.bbNew->click();
  dialog.bbNew->click();
  dialog.gbGeneralIcon->edRotationAngle->setValue(-45);
  dialog.gbGeneralIcon->edPointScale->setValue(150);
  dialog.bbApplyAll->click();
  for (int row = 1; row <= 3; ++row) {
    EXPECT_EQ(Grid().Cell(row, Icon), QStringLiteral("icons/standard/dot_red.swf"));
    EXPECT_EQ(Grid().Cell(row, Scale), QStringLiteral("150"));
    EXPECT_EQ(Grid().Cell(row, Angle), QStringLiteral("-45"));
  }
}

// Choosing a PNG disables the angle and size boxes and puts both values back to their defaults, 0
// and 100.
TEST_F(PlacemarkImportTest, APictureIconTakesNoAngleOrSize) {
  // Moves the angle off its default, so that the 0 expected later shows a reset and not an
  // untouched value.
  dialog.gbGeneralIcon->edRotationAngle->setValue(90);
  const QString pin = project + QStringLiteral("icons/standard/pin.png");
  // Registered before the preview is clicked, because that click opens the chooser and waits for
  // it.
  modalscript::WhenModal<TfrmIconSelect>([pin](TfrmIconSelect& chooser) {
    chooser.SelectedIcon = pin;
    chooser.accept();
  });
  emit dialog.gbGeneralIcon->swfPreview->OnClick();
  EXPECT_EQ(dialog.gbGeneralIcon->Icon.Path, pin);
  EXPECT_FALSE(dialog.gbGeneralIcon->edRotationAngle->isEnabled());
  EXPECT_FALSE(dialog.gbGeneralIcon->edPointScale->isEnabled());
  EXPECT_EQ(dialog.gbGeneralIcon->IconAngle, 0);
  EXPECT_EQ(dialog.gbGeneralIcon->IconScale, 100);
  EXPECT_EQ(preference.RecentUsedIcon[0], pin);
  dialog.bbApplyAll->click();
  EXPECT_EQ(Grid().Cell(1, Icon), QStringLiteral("icons/standard/pin.png"));
  // Apply To All writes the reset angle, not the 90 that was entered before the picture was
  // chosen.
  EXPECT_EQ(Grid().Cell(1, Angle), QStringLiteral("0"));
}

// The mouse-over and click info boxes are given different settings, so a value that ended up in
// the wrong element would show. A refused first try also checks that the dialog can be corrected
// and used again.
TEST_F(PlacemarkImportTest, AddWritesTheChosenLook) {
  dialog.rdMOInfoBoxV->click();
  dialog.rdMCInfoBoxH->click();
  dialog.pnlMOInfoboxConfig->edBgOpacity->setValue(70);
  dialog.pnlMOInfoboxConfig->cbRoundCorner->setChecked(false);
  // The colour is queued first, as the picker asks for it during the click.
  FakeUi::Instance().colorAnswers.enqueue(QColor(0x11, 0x22, 0x33));
  dialog.pnlMCInfoboxConfig->cpbBorderColor->click();
  QStringList row = GoodPlacemark();
  // Outside the allowed 0 to 9, so the first Add must stop at this cell.
  row[OverAnchor] = QStringLiteral("12");
  dialog.Rows()->Load({row}, TLoadMode::Overwrite);

  dialog.bbOK->click();
  EXPECT_EQ(FakeUi::Instance().MessageTexts(),
            QStringList{QStringLiteral("The anchor value is invalid, the anchor should be in between 0-9!")});
  EXPECT_EQ(dialog.SG->CurrentColumn(), OverAnchor);
  EXPECT_NE(dialog.result(), QDialog::Accepted);

  // Clears the refusal, so that the empty message list expected after the second Add speaks for
  // that try alone.
  FakeUi::Instance().Reset();
  dialog.Rows()->SetCell(1, OverAnchor, QStringLiteral("1"));
  dialog.Rows()->SetCell(1, ClickAnchor, QStringLiteral("9"));
  dialog.bbOK->click();
  EXPECT_EQ(FakeUi::Instance().MessageTexts(), QStringList());
  ASSERT_EQ(dialog.result(), QDialog::Accepted);
  const QByteArray doc = testenv::ReadBytes(dialog.ProjectXmlPath);
  // The vertical box is written as type 1 and the anchor "1" as its orientation. The corner
  // setting is inverted on the way: unchecking the round corner gives disableroundcorner="yes".
  EXPECT_TRUE(doc.contains("<infobox iboxtype=\"1\" iboxbgcolor=\"FFFFFF\" iboxbgalpha=\"70\" iboxbordercolor=\"CCCCCC\" "
                           "iboxsymbolcolor=\"000000\" iboxorientation=\"1\" disableroundcorner=\"yes\">"))
      << doc.constData();
  // The horizontal box is type 2 with anchor 9. Its opacity of 100 and its round corners show that
  // the changes to the mouse-over panel did not spill over.
  EXPECT_TRUE(doc.contains("<infobox iboxtype=\"2\" iboxbgcolor=\"FFFFFF\" iboxbgalpha=\"100\" iboxbordercolor=\"112233\" "
                           "iboxsymbolcolor=\"000000\" iboxorientation=\"9\" disableroundcorner=\"no\">"));
}

TEST_F(PlacemarkImportTest, MoreColorsOpensTheColourDialogWithThePickersColour) {
  // The second tooltip style is chosen first because the border colour is offered for that style
  // and not for the default one.
  dialog.rdStyleTooltips2->click();
  FakeUi::Instance().colorAnswers.enqueue(QColor(0xAB, 0xCD, 0xEF));
  dialog.bbMouseOverBorderColor->click();
  EXPECT_EQ(dialog.cpbMouseOverBorderColor->SelectedColor(), QColor(0xAB, 0xCD, 0xEF));
  // The style keeps the colour as six hex digits without the "#", the same form the infobox
  // attributes have in the document.
  EXPECT_EQ(dialog.PlacemarkStyle().TooltipBorderColor, QStringLiteral("ABCDEF"));
  EXPECT_EQ(dialog.PlacemarkStyle().Over, TMouseOverLook::StyleTooltip2);
}

}  // namespace
