// The mouse-over and click editors of placemarks and regions: their names,
// what each kind shows, the values they move, the anchor grids, the link
// target combos, the colour buttons and the picture buttons.
#include <gtest/gtest.h>

#include <QStyle>
#include <QStyleOption>

#include <QAbstractItemView>
#include <QCheckBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

#include "core/localization/Trans.h"
#include "core/overlays/InfoBoxPictures.h"
#include "overlays/AnchorGrid.h"
#include "overlays/InfoBoxGroup.h"
#include "overlays/LinkTargetCombo.h"
#include "overlays/MouseClickEditor.h"
#include "overlays/MouseEventParts.h"
#include "overlays/MouseOverEditor.h"
#include "overlays/uRemoteImageLink.h"
#include "platform/ui/ColorPickerButton.h"
#include "support/FakeUi.h"
#include "support/ModalScript.h"
#include "support/PictureFiles.h"
#include "support/TestEnv.h"

namespace {

using modalscript::WhenModal;

// A fixture that loads the global strings first, because several tests compare captions and hints
// as literal text. The interface double is one shared instance, so it is reset before each test;
// otherwise answers queued or requests recorded by one test could reach the next.
class MouseEventEditors : public ::testing::Test {
 protected:
  void SetUp() override {
    InitGlobalStrings();
    ui.Reset();
  }
  FakeUi& ui = FakeUi::Instance();
};

TEST_F(MouseEventEditors, ControlsCarryTheOwnersNames) {
  // The names are spelled out instead of being derived from a pattern, because the two sets do not
  // follow one: the click box's round corner control is cbPointClickInfoBoxRoundCorner for
  // placemarks but cpbRegionPointClickInfoBoxRoundCorner for regions, and the picture numbers run
  // on from one owner to the next.
  const struct {
    TMouseEventNames names;
    QStringList expected;
  } owners[] = {
      {TMouseEventNames::Placemark(),
       {"rdMouseOverInfoBoxH", "rdMouseOverInfoBoxV", "rdStyleTooltips1", "rdStyleTooltips2", "rdStandardTooltips",
        "gbToolTipsSetting", "panelMouseOverDescription", "mmoMouseOverDescription", "cpbMouseOverBgColor",
        "edMouseOverBoxOpacity", "edMouseOverBoxWidth", "cpbMouseOverBorderColor", "cbMouseOverBoxRoundCorner",
        "gbMouseOverInfoBox", "edMouseOverInfoBoxImage", "bbMouseOverInfoBoxImageLoad",
        "bbMouseOverInfoBoxImageDelete", "bbMouseOverInfoBoxImageRemote", "edMouseOverInfoBoxImageLink",
        "cbMouseOverInfoBoxImageLinkTarget", "edMouseOverInfoBoxImageSizeW", "edMouseOverInfoBoxImageSizeH",
        "edMouseOverInfoBoxTextW", "edMouseOverInfoBoxTextH", "cpbMouseOverInfoBoxBgColor",
        "edMouseOverInfoBoxBgOpacity", "cpbMouseOverInfoBoxBorderColor", "cpbMouseOverInfoBoxSymbolColor",
        "cbMouseOverInfoBoxRoundCorner", "sbMouseOverInfoBox0", "sbMouseOverInfoBox9", "TntImage1", "TntImage5",
        "rdPointClickUrlAddress", "rdPointClickInfoBoxH", "rdPointClickInfoBoxV", "gbPointClickUrl",
        "edMouseClickUrl", "rbMouseClickUrlSame", "rbMouseClickUrlPopup", "rbMouseClickUrlOthers",
        "edMouseClickUrlOthers", "gbPointClickInfoBox", "panelPointClickInfoBoxDescription",
        "mmoPointClickInfoBoxDescription", "edPointClickInfoBoxImage", "cbPointClickInfoBoxImageLinkTarget",
        "cbPointClickInfoBoxRoundCorner", "sbPointClickInfoBox0", "sbPointClickInfoBox9", "TntImage6", "TntImage7"}},
      {TMouseEventNames::Region(),
       {"rdRegionStandardTooltips", "rdRegionStyleTooltips1", "rdRegionStyleTooltips2", "rdRegionMouseOverInfoBoxH",
        "rdRegionMouseOverInfoBoxV", "gbRegionToolTipsSetting", "gbRegionMouseOverInfoBox",
        "mmoRegionMouseOverDescription", "panelRegionMouseOverDescription", "edRegionMouseOverInfoBoxImage",
        "cbRegionMouseOverInfoBoxImageLinkTarget", "cbRegionMouseOverBoxRoundCorner",
        "cbRegionMouseOverInfoBoxRoundCorner", "sbRegionMouseOverInfoBox0", "rdRegionPointClickUrlAddress",
        "rdRegionPointClickInfoBoxH", "rdRegionPointClickInfoBoxV", "gbRegionPointClickUrl", "edRegionMouseClickUrl",
        "rbRegionMouseClickUrlSame", "rbRegionMouseClickUrlPopup", "rbRegionMouseClickUrlOthers",
        "edRegionMouseClickUrlOthers", "gbRegionPointClickInfoBox", "mmoRegionPointClickInfoBoxDescription",
        "panelRegionPointClickInfoBoxDescription", "edRegionPointClickInfoBoxImage",
        "cbRegionPointClickInfoBoxImageLinkTarget", "cpbRegionPointClickInfoBoxRoundCorner",
        "sbRegionPointClickInfoBox9", "TntImage8", "TntImage12", "TntImage13", "TntImage14"}},
  };
  for (const auto& owner : owners) {
    // Both editors of an owner hang under one host, so a single recursive search covers them. The
    // host also owns them and deletes them at the end of each round, before the other owner's
    // editors are built.
    QWidget host;
    new TMouseOverEditor(owner.names, &host);
    new TMouseClickEditor(owner.names, &host);
    for (const QString& name : owner.expected)
      EXPECT_NE(host.findChild<QWidget*>(name), nullptr) << name.toStdString();
    // The flag picks the event: false asks for the mouse-over grid's kind, true for the click
    // grid's.
    EXPECT_NE(FindAnchorGrid(&host, owner.names.AnchorKind(false)), nullptr);
    EXPECT_NE(FindAnchorGrid(&host, owner.names.AnchorKind(true)), nullptr);
  }
  EXPECT_EQ(TMouseEventNames::Region().AnchorKind(true), QStringLiteral("regionmouseclick"));
}

TEST_F(MouseEventEditors, EachMouseOverKindShowsItsFieldsAndKeepsTheDescription) {
  TMouseOverEditor editor(TMouseEventNames::Placemark());
  editor.resize(900, 400);
  // isVisible() is true just for a widget whose ancestors are shown as well, so the editor has to
  // be on screen before the checks below mean anything.
  editor.show();
  editor.DescriptionEdit()->setPlainText(QStringLiteral("<b>kept</b>"));
  editor.edBoxWidth->setValue(300);
  // Style tooltip 1 comes twice, the second time straight after the info boxes. That last round
  // proves that the tooltip group and its fields come back after the group has been hidden.
  const struct {
    QRadioButton* radio;
    bool tooltipGroup;
    bool styleFields;
    bool border;
  } cases[] = {
      {editor.rdStandardTooltips, true, false, false},
      {editor.rdStyleTooltips1, true, true, false},
      {editor.rdStyleTooltips2, true, true, true},
      {editor.rdInfoBoxH, false, false, false},
      {editor.rdInfoBoxV, false, false, false},
      {editor.rdStyleTooltips1, true, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.radio->objectName().toStdString());
    // On the round mark: a wide button whose caption ends before its middle
    // takes no click there.
    QStyleOptionButton option;
    // The style computes the mark's place from the option's rectangle and state, so these are
    // copied from the radio button first. The result is in the button's own coordinates, which is
    // what mouseClick expects.
    option.initFrom(c.radio);
    const QRect mark = c.radio->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &option, c.radio);
    QTest::mouseClick(c.radio, Qt::LeftButton, Qt::NoModifier, mark.center());
    // The round stops here if the click missed, since the visibility checks below would then
    // describe the kind chosen before.
    ASSERT_TRUE(c.radio->isChecked());
    EXPECT_EQ(editor.gbToolTipsSetting->isVisible(), c.tooltipGroup);
    EXPECT_EQ(editor.gbInfoBox->isVisible(), !c.tooltipGroup);
    // Every child of a hidden group reports itself as not visible, so the style fields are
    // compared just while their group is shown.
    if (c.tooltipGroup) {
      EXPECT_EQ(editor.edBoxOpacity->isVisible(), c.styleFields);
      EXPECT_EQ(editor.lbOpacityNote->isVisible(), c.styleFields);
      EXPECT_EQ(editor.edBoxWidth->isVisible(), c.styleFields);
      EXPECT_EQ(editor.cbBoxRoundCorner->isVisible(), c.styleFields);
      // The border colour belongs to style 2 alone; style 1 shows the other style fields without
      // it.
      EXPECT_EQ(editor.cpbBorderColor->isVisible(), c.border);
    }
    // The description stands in the group shown, with its text.
    EXPECT_TRUE(editor.DescriptionPanel()->isVisible());
    EXPECT_EQ(editor.DescriptionEdit()->toPlainText(), QStringLiteral("<b>kept</b>"));
  }
  EXPECT_EQ(editor.edBoxWidth->value(), 300);  // the style fields keep their values meanwhile
}

TEST_F(MouseEventEditors, PicturesCheckTheirRadioButtons) {
  QWidget host;
  auto* over = new TMouseOverEditor(TMouseEventNames::Placemark(), &host);
  auto* click = new TMouseClickEditor(TMouseEventNames::Placemark(), &host);
  // Shown so that the two visibility checks after the loop can tell a shown group from a hidden
  // one.
  host.show();
  // Five pictures belong to the mouse-over editor and two to the click editor, whose URL kind has
  // no picture in this table.
  const struct {
    const char* picture;
    QRadioButton* radio;
  } cases[] = {{"TntImage1", over->rdInfoBoxH},        {"TntImage2", over->rdInfoBoxV},
               {"TntImage3", over->rdStyleTooltips1},  {"TntImage4", over->rdStyleTooltips2},
               {"TntImage5", over->rdStandardTooltips}, {"TntImage6", click->rdInfoBoxH},
               {"TntImage7", click->rdInfoBoxV}};
  for (const auto& c : cases) {
    auto* picture = host.findChild<TClickablePicture*>(QLatin1String(c.picture));
    ASSERT_NE(picture, nullptr) << c.picture;
    QTest::mouseClick(picture, Qt::LeftButton);
    EXPECT_TRUE(c.radio->isChecked()) << c.picture;
  }
  // The last picture clicked was TntImage7, so the click editor now stands on its vertical info
  // box and must have swapped the URL group for it.
  EXPECT_TRUE(click->gbInfoBox->isVisible());
  EXPECT_FALSE(click->gbUrl->isVisible());
}

TEST_F(MouseEventEditors, FormsGoInAndComeOutUnchanged) {
  // The numbers and texts differ from field to field, for example 10, 20, 30 and 40 for the sizes,
  // so that two fields swapped on the way in or out make the comparison fail.
  TMouseOverForm over;
  over.Kind = TMouseOverKind::InfoBoxV;
  // Markup and a line break must come back as typed, so the description has to be handled as plain
  // text.
  over.Description = QStringLiteral("a <i>b</i>\nc");
  over.Style = {0x112233, 12, 480, 0x445566, false};
  over.InfoBox = {0x010203, 55, 0x0A0B0C, 0xFF8800, 7, false, 10, 20, 30, 40,
                  QStringLiteral("files/p.png"), QStringLiteral("http://x/?a&b"), QStringLiteral("frameA")};
  TMouseOverEditor overEditor(TMouseEventNames::Placemark());
  overEditor.SetForm(over);
  EXPECT_EQ(overEditor.Form(), over);
  overEditor.ResetTooltipStyle();
  overEditor.ResetInfoBox();
  // After both resets the style, the info box and the description are at their defaults, while the
  // kind stays InfoBoxV: a reset clears values but does not choose another kind.
  TMouseOverForm reset = over;
  reset.Style = TStyleTooltipForm();
  reset.InfoBox = TInfoBoxForm();
  reset.Description.clear();
  EXPECT_EQ(overEditor.Form(), reset);

  TMouseClickForm click;
  click.Kind = TMouseClickKind::UrlAddress;
  click.Link = {QStringLiteral("http://example.org/"), TOverlayLinkTarget::Others, QStringLiteral("side")};
  click.Description = QStringLiteral("info");
  // The kind is UrlAddress, yet the info box is filled too. Values of the group that is not shown
  // must survive the round trip, or switching the kind and saving would lose them.
  click.InfoBox = over.InfoBox;
  TMouseClickEditor clickEditor(TMouseEventNames::Region());
  clickEditor.SetForm(click);
  EXPECT_EQ(clickEditor.Form(), click);
  // Editors that were never given a form must read as a default form, so the widgets' starting
  // values and the form types' defaults have to be changed together.
  EXPECT_EQ(TMouseClickEditor(TMouseEventNames::Placemark()).Form(), TMouseClickForm());
  EXPECT_EQ(TMouseOverEditor(TMouseEventNames::Placemark()).Form(), TMouseOverForm());
}

TEST_F(MouseEventEditors, EnteringTheOthersFieldChecksOthersForPlacemarksOnly) {
  for (const bool placemark : {true, false}) {
    TMouseClickEditor editor(placemark ? TMouseEventNames::Placemark() : TMouseEventNames::Region());
    editor.show();
    // Qt gives keyboard focus to a widget just in the active window, so without this the focus
    // change that the test relies on would not arrive.
    QApplication::setActiveWindow(&editor);
    // The focus starts on the URL field so that moving to the other one is a real focus change
    // with its own focus-in event.
    editor.edUrl->setFocus();
    editor.edUrlOthers->setFocus();
    QCoreApplication::processEvents();
    // Placemarks expect the radio button to follow the focus; for regions it must stay unchecked.
    EXPECT_EQ(editor.rbUrlOthers->isChecked(), placemark);
  }
}

// The region's info boxes differ from the placemark's in the click grid's
// caption, the hint of cell 0 and the hints of the mouse-over picture buttons.
TEST_F(MouseEventEditors, InfoBoxCaptionsAndHintsOfEachOwner) {
  const struct {
    TMouseEventNames names;
    bool click;
    const char* caption;  // the label named lb<set>InfoBoxAnchor
    const char* cell0;
    const char* load;
    const char* remove;
    const char* remote;
  } cases[] = {
      {TMouseEventNames::Placemark(), false, "Anchor the infobox to", "", "Browse...", "", ""},
      {TMouseEventNames::Placemark(), true, "Anchor the infobox to", "", "Browse...", "", ""},
      {TMouseEventNames::Region(), false, "Anchor the infobox to", "Top Left", "Browse image", "Delete image",
       "Use Remote Image"},
      {TMouseEventNames::Region(), true, "Anchor the position to", "Top Left", "Browse...", "", ""},
  };
  // The group is built alone, without an editor around it, so these texts have to come from the
  // owner's names and the click flag.
  for (const auto& c : cases) {
    const TInfoBoxGroup group(c.names, c.click);
    const QString set = c.click ? QStringLiteral("PointClick") : QStringLiteral("MouseOver");
    SCOPED_TRACE(group.objectName().toStdString());
    const auto* caption = group.findChild<QLabel*>(c.names.Name("lb", set + QStringLiteral("InfoBoxAnchor")));
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->text(), QLatin1String(c.caption));
    EXPECT_EQ(group.AnchorGrid->Cell(0)->toolTip(), QLatin1String(c.cell0));
    // Cell 1 has the same hint for both owners. In a region's grid cells 0 and 1 therefore both
    // read "Top Left", and that is expected.
    EXPECT_EQ(group.AnchorGrid->Cell(1)->toolTip(), QStringLiteral("Top Left"));
    // A region's own button hints apply to the mouse-over box; its click box has the same hints as
    // a placemark's.
    EXPECT_EQ(group.bbImageLoad->toolTip(), QLatin1String(c.load));
    EXPECT_EQ(group.bbImageDelete->toolTip(), QLatin1String(c.remove));
    EXPECT_EQ(group.bbImageRemote->toolTip(), QLatin1String(c.remote));
  }
}

TEST_F(MouseEventEditors, AnchorGridsMarkOneCell) {
  // The third argument is the number of the first cell: 0 here gives the grid a cell 0, while the
  // legend grid below starts at 1 and has none.
  TAnchorGrid grid(QStringLiteral("mouseover"), QStringLiteral("sbMouseOverInfoBox"), 0, QStringLiteral("(Placemark)"));
  grid.show();
  EXPECT_EQ(grid.GetAnchorCell(), 0);
  EXPECT_TRUE(grid.Cell(0)->Marked());
  // A cell's object name is the grid's prefix followed by its number, so this is the cell that
  // must then be reported as 6.
  QTest::mouseClick(grid.findChild<TAnchorCell*>(QStringLiteral("sbMouseOverInfoBox6")), Qt::LeftButton);
  EXPECT_EQ(grid.GetAnchorCell(), 6);
  EXPECT_FALSE(grid.Cell(0)->Marked());
  EXPECT_EQ(grid.Cell(6)->palette().color(QPalette::Window), QColor(Qt::blue));
  EXPECT_EQ(grid.Cell(3)->toolTip(), QStringLiteral("Top Right"));
  // The grid stands on cell 6 when 12 arrives, so reading 0 afterwards shows that a number outside
  // the grid falls back to 0 and does not leave the earlier choice in place.
  for (const int outside : {12, -1}) {
    grid.SetAnchorCell(outside);  // a number from a document, outside the grid
    EXPECT_EQ(grid.GetAnchorCell(), 0);
  }
  grid.ClearAnchorGrid();
  EXPECT_EQ(grid.GetAnchorCell(), 0);  // none marked reads as 0 too

  TAnchorGrid legend(QStringLiteral("legend"), QStringLiteral("sbLegend"), 1, QString());
  // In a grid without a cell 0 the lookup returns null, so callers that walk the numbers from 0
  // have to check the result.
  EXPECT_EQ(legend.Cell(0), nullptr);
  EXPECT_EQ(legend.GetAnchorCell(), 0);
  legend.SetAnchorCell(9);
  EXPECT_EQ(legend.GetAnchorCell(), 9);
  // Here 0 means that no cell is chosen: it takes the mark off 9, although there is no cell 0 to
  // mark.
  legend.SetAnchorCell(0);
  EXPECT_EQ(legend.GetAnchorCell(), 0);
}

TEST_F(MouseEventEditors, ChoosingALinkTargetLeavesTheBareTarget) {
  TLinkTargetCombo combo;
  // Much narrower than the longest caption, so the width check at the end cannot pass merely
  // because the combo itself is wide.
  combo.resize(60, 22);
  combo.show();
  EXPECT_EQ(combo.Target(), QStringLiteral("_blank"));
  const QString targets[] = {QStringLiteral("_blank"), QStringLiteral("_self"), QStringLiteral("_parent"),
                             QStringLiteral("_top")};
  // Counts down because the combo starts at "_blank", the first target. Beginning with "_top"
  // makes each step a real change, and "_blank" is then reached from "_self".
  for (int i = 3; i >= 0; --i) {
    combo.setCurrentIndex(i);
    // setCurrentIndex() does not emit activated(), which Qt keeps for a choice made by the user,
    // so the test emits it itself.
    Q_EMIT combo.activated(i);
    // The list shows captions such as "Parent Frame ( _parent )" while the target must be the bare
    // "_parent". The bare text may appear after the signal has returned, so it is waited for.
    ASSERT_TRUE(QTest::qWaitFor([&] { return combo.Target() == targets[i]; }, 60000)) << i;
  }
  combo.setEditText(QStringLiteral("myframe"));
  EXPECT_EQ(combo.Target(), QStringLiteral("myframe"));
  combo.FitComboDropDownWidth();
  EXPECT_GE(combo.view()->minimumWidth(), combo.fontMetrics().horizontalAdvance(QStringLiteral("Parent Frame ( _parent )")));
}

TEST_F(MouseEventEditors, ColourButtonsOpenTheColourDialog) {
  TMouseOverEditor editor(TMouseEventNames::Placemark());
  // The answers are used in order, one for each dialog. The second is an invalid QColor, which is
  // how Qt's colour dialog reports that it was cancelled.
  ui.colorAnswers << QColor(0x12, 0x34, 0x56) << QColor();
  editor.cpbBgColor->click();
  // The form holds the colour with red in the highest byte: red 0x12, green 0x34 and blue 0x56
  // give 0x123456.
  EXPECT_EQ(editor.Form().Style.BgColor, 0x123456u);
  editor.cpbBgColor->click();  // cancelled: unchanged
  EXPECT_EQ(editor.Form().Style.BgColor, 0x123456u);
}

TEST_F(MouseEventEditors, PictureButtonsWorkThroughTheProjectsPictures) {
  // The path ends in a slash because stored names such as "files/photo.png" are appended to it
  // directly.
  const QString project = testenv::MakeDir(QStringLiteral("olvanta")) + QLatin1Char('/');
  const QString source = testenv::MakeDir(QStringLiteral("chosen")) + QStringLiteral("/photo.png");
  QImage image(6, 6, QImage::Format_RGB32);
  image.fill(Qt::green);
  ASSERT_TRUE(image.save(source));
  // Declared before the editor, which is handed its address, so that it is destroyed after the
  // editor.
  TInfoBoxPictures pictures(project);
  TMouseClickEditor editor(TMouseEventNames::Placemark());
  editor.SetPictures(&pictures);
  TInfoBoxGroup* box = editor.gbInfoBox;

  // The answer has to be queued before the click, because the file request is made and answered
  // within it.
  ui.fileAnswers << Chosen(source);
  box->bbImageLoad->click();
  // The field holds the name relative to the project folder, not the path of the chosen file.
  EXPECT_EQ(box->edImage->text(), QStringLiteral("files/photo.png"));
  ASSERT_EQ(ui.fileRequests.size(), 1);
  EXPECT_EQ(ui.fileRequests[0].filterIndex, 4);

  // The script is set up before the click, since the click returns after the dialog has been
  // closed. The dialog must open with the picture in use.
  WhenModal<TfrmRemoteImageLink>([](TfrmRemoteImageLink& dialog) {
    EXPECT_EQ(dialog.edImageLink->text(), QStringLiteral("files/photo.png"));
    dialog.edImageLink->setText(QStringLiteral("https://example.org/p.png"));
    dialog.bbOk->click();
  });
  box->bbImageRemote->click();
  EXPECT_EQ(box->edImage->text(), QStringLiteral("https://example.org/p.png"));
  // A changed text followed by Cancel must not reach the field, so the link accepted before is
  // still expected.
  WhenModal<TfrmRemoteImageLink>([](TfrmRemoteImageLink& dialog) {
    dialog.edImageLink->setText(QStringLiteral("ignored"));
    dialog.bbCancel->click();
  });
  box->bbImageRemote->click();
  EXPECT_EQ(box->edImage->text(), QStringLiteral("https://example.org/p.png"));
  box->bbImageDelete->click();
  EXPECT_EQ(box->edImage->text(), QString());
  // The field held a web link when Delete was clicked, yet the dropped list names just the file
  // copied into the project: a remote link leaves nothing there to remove.
  EXPECT_EQ(pictures.Dropped(), QStringList{"files/photo.png"});
  EXPECT_TRUE(QFileInfo::exists(project + QStringLiteral("files/photo.png")));  // until Apply
}

// The info box's picture is stored as a picture that publishing publishes: a
// WebP picture named ".png" becomes a PNG picture.
TEST_F(MouseEventEditors, AWebPPictureIsStoredAsThePngItsNameSays) {
  OLVANTA_REQUIRE_PICTURE_FORMAT("webp");
  const QString project = testenv::MakeDir(QStringLiteral("olvanta")) + QLatin1Char('/');
  // The file has WebP content under a ".png" name, so its format can be told from the bytes alone
  // and not from the extension.
  const QString source =
      picturefiles::Write(testenv::MakeDir(QStringLiteral("chosen")) + QStringLiteral("/photo.png"), "webp");
  TInfoBoxPictures pictures(project);
  TMouseOverEditor editor(TMouseEventNames::Placemark());
  editor.SetPictures(&pictures);
  ui.fileAnswers << Chosen(source);
  editor.gbInfoBox->bbImageLoad->click();
  EXPECT_EQ(editor.gbInfoBox->edImage->text(), QStringLiteral("files/photo.png"));
  // The conversion happens silently: the user is neither warned nor asked.
  EXPECT_TRUE(ui.MessageTexts().isEmpty());
  EXPECT_TRUE(picturefiles::IsPublishedPicture(project + QStringLiteral("files/photo.png")));
}

TEST_F(MouseEventEditors, RemoteImageLinkDialog) {
  TfrmRemoteImageLink dialog;
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Add remote image link"));
  EXPECT_EQ(dialog.lbImageLink->text(), QStringLiteral("Image Link:"));
  // ImageLink carries the text both ways: it fills the edit field when the dialog runs and takes
  // the field's text when the dialog is accepted.
  dialog.ImageLink = QStringLiteral("http://a/b.png");
  WhenModal<TfrmRemoteImageLink>([](TfrmRemoteImageLink& d) {
    EXPECT_EQ(d.edImageLink->text(), QStringLiteral("http://a/b.png"));
    // The link is not checked for form; text that is no address at all is accepted as it stands.
    d.edImageLink->setText(QStringLiteral("anything at all"));
    // Return in the edit field has to accept the dialog just as its OK button does.
    QTest::keyClick(d.edImageLink, Qt::Key_Return);
  });
  EXPECT_EQ(dialog.exec(), mrOk);
  EXPECT_EQ(dialog.ImageLink, QStringLiteral("anything at all"));
  WhenModal<TfrmRemoteImageLink>([](TfrmRemoteImageLink& d) { QTest::keyClick(&d, Qt::Key_Escape); });
  EXPECT_EQ(dialog.exec(), mrCancel);
}

}  // namespace
