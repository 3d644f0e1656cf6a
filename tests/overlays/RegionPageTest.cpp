// The custom region page in the overlay editor: the three kinds with their
// own ids, the new region's values and what it carries over, "Set as
// Transparent Region", the coordinates passed through byte for byte, the
// mouse-over and click contents with the region's names and anchor grids,
// and info-box pictures deleted only after Apply.
#include <QComboBox>
#include <QImage>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>

#include "core/localization/Trans.h"
#include "mainwindow/TextTagToolBar.h"
#include "overlays/AnchorGrid.h"
#include "overlays/InfoBoxGroup.h"
#include "overlays/MouseClickEditor.h"
#include "overlays/MouseOverEditor.h"
#include "overlays/OverlayEditorTestSupport.h"
#include "overlays/PictureCombo.h"
#include "overlays/RegionPage.h"
#include "platform/ui/ColorPickerButton.h"

namespace overlayeditor_test {
namespace {

// Builds one stored region in the project's XML, with CRLF line ends, for the tests to load.
// Category 4, border thickness 3, border opacity 70, the plain tooltip and the _self target are
// fixed here, and they differ from what a new window starts with (0, 1, 100, style tooltip,
// popup), so a test can tell a loaded or carried value from a default. The coordinates go into the
// attribute as given, so a caller has to write an ampersand as an entity itself.
QByteArray RegionElement(const char* id, const char* type, const char* coords, const char* name,
                         const char* fill = "color=\"FF0000\" colorover=\"00FF00\" alpha=\"30\" alphaover=\"40\"") {
  return QByteArray("    <region id=\"") + id + "\" type=\"" + type + "\" coords=\"" + coords +
         "\" categoryid=\"4\">\r\n      <data id=\"name\"><![CDATA[" + name + "]]></data>\r\n      <data id=\"fill\" " +
         fill + "/>\r\n      <data id=\"border\" color=\"0000FF\" alpha=\"70\" thickness=\"3\"/>\r\n"
         "      <data id=\"pointover\" type=\"tooltip\">\r\n        <tooltip><![CDATA[Tip " + name +
         "]]></tooltip>\r\n      </data>\r\n      <data id=\"pointclick\" type=\"url\"><url src=\"http://a\" "
         "target=\"_self\"/></data>\r\n    </region>\r\n";
}

// Opens the editor on a registry that holds just the region page and reads results back from the
// project file.
class RegionPageTest : public OverlayEditorTest {
 protected:
  // The base fixture goes first. The registry is then replaced rather than extended, so whatever
  // was registered before is gone and the region page is the one page the editor can build.
  void SetUp() override {
    OverlayEditorTest::SetUp();
    InitGlobalStrings();
    pages_ = TOverlayPageRegistry();
    pages_.Add([](TfrmAdvancedFunction& e) -> TOverlayPage* { return new TRegionPage(e); });
  }
  // The lookup uses the rectangle's word, yet the tests use the result for circles and polygons
  // too: one page serves the three kinds.
  TRegionPage* P() const { return Page<TRegionPage>("region_rect"); }
  // Reads the region back from the file, so the tests check what was written and not what the
  // controls show. The type is needed beside the id because a rectangle and a circle may both have
  // id 1. A failed load is reported but does not end the test, since a fatal assertion cannot be
  // used in a function that returns a value.
  TOverlayRegion Stored(const QString& id, const QString& type) const {
    TOverlayRegion rec;
    EXPECT_EQ(OverlayLoadFromFile(path_, id, rec, type), TOverlayFileResult::Ok) << id.toStdString();
    return rec;
  }
};

// Runs the same path for the three kinds: open a new region, check its starting values, be refused
// without coordinates, then place it and compare the written element.
TEST_F(RegionPageTest, NewRegionsOfEachKind) {
  // A kind has two spellings: the editor and the player use the word, such as region_circle, while
  // the file holds the shorter type, such as circle.
  const struct {
    int mode;
    const char* word;
    const char* type;
    const char* name;
    const char* coords;
  } cases[] = {{7, "region_rect", "rect", "Rectangle Region1", "10,20,30,40"},
               {8, "region_circle", "circle", "Circle Region1", "5.5,6.5,7"},
               {9, "region_poly", "poly", "Polygon Region1", "1,1,9,1,5,8"}};
  for (const auto& c : cases) {
    // The loop shares one fixture, so the warning recorded in the previous pass has to be cleared
    // for the exact message list below to match. The rewritten empty project makes the next id 1
    // again.
    FakeUi::Instance().Reset();
    WriteProject("");
    TfrmAdvancedFunction& w = Open(c.mode);
    EXPECT_EQ(w.pageControlFunction->currentWidget()->objectName(), "tsRegions");
    EXPECT_EQ(P()->pageControlRegions->currentWidget()->objectName(), "tsRegionGeneral");
    EXPECT_EQ(Var("editmodetype"), c.word);
    EXPECT_TRUE(w.ExtraFlashVars.isEmpty());
    EXPECT_EQ(P()->edRegionName->text(), c.name);
    // The tag tool bar already points at the mouse-over text, although the general sub-page is the
    // one on show.
    EXPECT_EQ(w.ActiveRichEdit, P()->tsRegionMouseOverEvent->DescriptionEdit()) << "the tag tool bar";
    // The values a new window starts from.
    EXPECT_EQ(P()->cpbRegionNormalColor->SelectedColor(), QColor(0xC0, 0xC0, 0xC0));
    EXPECT_EQ(P()->cpbRegionHighlightColor->SelectedColor(), QColor(Qt::white));
    EXPECT_EQ(P()->cpbRegionBorderColor->SelectedColor(), QColor(0x80, 0x80, 0x80));
    EXPECT_EQ(P()->edRegionBgOpacity->value(), 50);
    EXPECT_EQ(P()->edRegionBgOverOpacity->value(), 50);
    EXPECT_EQ(P()->edRegionBorderOpacity->value(), 100);
    EXPECT_EQ(P()->cbRegionBorderThickness->currentText(), "1");
    EXPECT_EQ(P()->cbRegionCategory->currentText(), "0");
    EXPECT_TRUE(P()->tsRegionMouseOverEvent->rdStyleTooltips1->isChecked());
    EXPECT_TRUE(P()->tsRegionMouseClickEvent->rdUrlAddress->isChecked());
    EXPECT_TRUE(P()->tsRegionMouseClickEvent->rbUrlPopup->isChecked());

    w.bbQuickApply->click();
    // The refused Apply leaves the file untouched and the region still open, so the messages below
    // can place it.
    EXPECT_EQ(Messages(), QStringList{"Please define the coordinates of the region before save!"});
    EXPECT_EQ(Document(), ProjectText(""));
    // Any region message fills the coordinates, as it comes.
    Send("region_rect", "1,2,3,4");
    // The later message replaces the earlier one: the circle is written with 5.5,6.5,7 and not
    // with 1,2,3,4.
    Send(c.word, c.coords);
    w.bbQuickApply->click();
    const QByteArray doc = Document();
    // The written text mirrors the controls checked above: grey 0xC0 becomes C0C0C0, white FFFFFF,
    // and the opacities 50, 50 and 100 are written as plain numbers. The comparison stops at the
    // opening tag of the style tooltip.
    EXPECT_TRUE(doc.contains(QByteArray(QByteArray("<region id=\"1\" type=\"") + c.type + "\" coords=\"" + c.coords +
                             "\" categoryid=\"0\">\r\n      <data id=\"name\"><![CDATA[" + c.name + "]]></data>\r\n"
                             "      <data id=\"fill\" color=\"C0C0C0\" colorover=\"FFFFFF\" alpha=\"50\" alphaover=\"50\"/>\r\n"
                             "      <data id=\"border\" color=\"808080\" alpha=\"100\" thickness=\"1\"/>\r\n"
                             "      <data id=\"pointover\" type=\"styletooltip\">\r\n"
                             "        <styletooltip boxtype=\"1\" boxbgcolor=\"FFFFFF\" boxalpha=\"95\" boxwidth=\"240\" "
                             "boxbordercolor=\"CCCCCC\" disableroundcorner=\"no\">")))
        << c.type << doc.toStdString();
    // The click part lies beyond the compared text, so it is checked through a load. The popup
    // radio is stored as target _blank.
    const TOverlayRegion rec = Stored("1", c.type);
    EXPECT_EQ(rec.Click.Type, "url") << c.type;
    EXPECT_EQ(rec.Click.Url, (TOverlayUrl{"", "_blank"})) << c.type;
    // The new region stays selected, identified by its id together with the editor's word, not the
    // file's type.
    EXPECT_EQ(w.CurrentItem(), (TMapItem{"1", c.word}));
  }
}

// Ids are counted per kind, so selecting, saving and deleting must match on id and type together.
// With the id alone, saving the ring would overwrite the box.
TEST_F(RegionPageTest, RectangleOneAndCircleOneStayApart) {
  WriteProject(RegionElement("1", "rect", "10,10,50,50", "Box") + RegionElement("1", "circle", "100,100,20", "Ring"));
  TfrmAdvancedFunction& w = Open();
  ASSERT_EQ(Listed(), QStringList({"region_rect#1=Box", "region_circle#1=Ring"}));

  // Each is shown and written as itself.
  Click(1);
  EXPECT_EQ(P()->edRegionName->text(), "Ring");
  // A stored region hands its coordinates and its id to the player, in this order, whereas a new
  // one passes no extra variables.
  EXPECT_EQ(w.ExtraFlashVars, (TFlashVarList{{"regionCoord", "100,100,20"}, {"em_objectid", "1"}}));
  P()->edRegionName->setText("Ring 2");
  w.bbQuickSave->click();
  EXPECT_EQ(Stored("1", "circle").Name, "Ring 2");
  // The rectangle shares id 1 with the saved circle and must keep its own name.
  EXPECT_EQ(Stored("1", "rect").Name, "Box");
  EXPECT_EQ(Listed(), QStringList({"region_rect#1=Box", "region_circle#1=Ring 2"}));

  // Deleting one leaves the other.
  Click(0);
  w.bbQuickDelete->click();
  EXPECT_EQ(Listed(), QStringList{"region_circle#1=Ring 2"});
  EXPECT_EQ(Stored("1", "circle").Coords, "100,100,20");

  // Both selected and deleted together, and Delete All.
  WriteProject(RegionElement("1", "rect", "1,1,2,2", "A") + RegionElement("1", "poly", "1,1,2,2,3,1", "B") +
               RegionElement("1", "circle", "5,5,1", "C"));
  // The file was replaced while the window was open, so the lists have to be read again before
  // rows are selected.
  w.RefreshItemLists();
  // The list runs rectangle, circle, polygon although the polygon comes second in the file. Rows 0
  // and 2 are therefore A and B, and C remains.
  SelectRows({0, 2});
  // The answer must be waiting before the click, because the question is asked while the click is
  // handled. One answer covers both rows.
  FakeUi::Instance().answers.enqueue(mrYes);
  w.bbQuickDelete->click();
  EXPECT_EQ(Listed(), QStringList{"region_circle#1=C"});
  FakeUi::Instance().answers.enqueue(mrYes);
  w.lbQuickDeleteAllClick();
  EXPECT_TRUE(Listed().isEmpty());
  // Looks in the file as well, since an empty list alone would not show that the elements are
  // gone.
  EXPECT_FALSE(Document().contains("<region"));
}

// Loads an oddly written polygon, saves it unchanged, then starts a rectangle from it to see which
// values carry over and which start anew.
TEST_F(RegionPageTest, CoordinatesPassThroughByteForByteAndANewRegionCarriesOver) {
  // Blanks, quotes and signs as a foreign document may hold them.
  WriteProject(RegionElement("5", "poly", " 1, 2 ,3,4 ,-5,6&amp;", "Odd"));
  TfrmAdvancedFunction& w = Open();
  // Selecting: the click event is the sub-page shown until a new region starts.
  EXPECT_EQ(P()->pageControlRegions->currentWidget()->objectName(), "tsRegionMouseClickEvent");
  Click(0);
  // The entity in the file arrives as a plain ampersand, while the blanks and the minus sign stay
  // as they are.
  EXPECT_EQ(w.ExtraFlashVars, (TFlashVarList{{"regionCoord", " 1, 2 ,3,4 ,-5,6&"}, {"em_objectid", "5"}}));
  EXPECT_EQ(Var("regionCoord"), " 1, 2 ,3,4 ,-5,6&") << "encoded for the panel, decoded the same";
  EXPECT_EQ(P()->cbRegionBorderThickness->currentText(), "3");
  // The category id from the file is the index in the combo box: categoryid 4 selects entry 4.
  EXPECT_EQ(P()->cbRegionCategory->currentIndex(), 4);
  EXPECT_TRUE(P()->tsRegionMouseOverEvent->rdStandardTooltips->isChecked());
  EXPECT_TRUE(P()->tsRegionMouseClickEvent->rbUrlSame->isChecked());
  w.bbQuickSave->click();
  // Stored decodes the attribute again, so equality here means that writing and reading cancel
  // out.
  EXPECT_EQ(Stored("5", "poly").Coords, " 1, 2 ,3,4 ,-5,6&");

  // A new rectangle: its name and id, the rest of the region shown last.
  w.NewButtons[6]->click();
  // The polygon's id 5 does not count for rectangles, so the first rectangle gets number 1.
  EXPECT_EQ(P()->edRegionName->text(), "Rectangle Region1");
  // These values come from the polygon built by RegionElement. A freshly opened window would show
  // C0C0C0, 50, 50, thickness 1 and category 0.
  EXPECT_EQ(P()->cpbRegionNormalColor->SelectedColor(), QColor(255, 0, 0));
  EXPECT_EQ(P()->edRegionBgOpacity->value(), 30);
  EXPECT_EQ(P()->edRegionBgOverOpacity->value(), 40);
  EXPECT_EQ(P()->cbRegionBorderThickness->currentText(), "3");
  EXPECT_EQ(P()->cbRegionCategory->currentIndex(), 4);
  // The position is not carried over, so the new region has to be placed before it can be saved.
  EXPECT_TRUE(Field(F::RegionCoords).isEmpty());
  EXPECT_TRUE(P()->tsRegionMouseOverEvent->rdStyleTooltips1->isChecked()) << "contents start anew";
  EXPECT_TRUE(P()->tsRegionMouseOverEvent->DescriptionEdit()->toPlainText().isEmpty());
  EXPECT_TRUE(P()->tsRegionMouseClickEvent->rbUrlPopup->isChecked());

  // "Set as Transparent Region" writes 0 three times and keeps the rest.
  P()->bbRegionSetTransparent->click();
  // Without coordinates the save below would be refused.
  Send("region_rect", "0,0,9,9");
  w.bbQuickSave->click();
  const TOverlayRegion rect = Stored("1", "rect");
  // The zeros replace the carried opacities 30 and 40 and the border's 70. Colours and thickness
  // keep the polygon's values.
  EXPECT_EQ(rect.FillAlpha, "0");
  EXPECT_EQ(rect.FillAlphaOver, "0");
  EXPECT_EQ(rect.BorderAlpha, "0");
  EXPECT_EQ(rect.FillColor, "FF0000");
  EXPECT_EQ(rect.BorderColor, "0000FF");
  EXPECT_EQ(rect.BorderThickness, "3");
}

// Finds the controls by object name, because the mouse-over and the click contents have the same
// kinds of control and differ in their names. The two sides get different box types and cells, so
// a mix-up would show in the file.
TEST_F(RegionPageTest, ContentsWithTheRegionsNamesAndGrids) {
  WriteProject("");
  TfrmAdvancedFunction& w = Open(7);
  Send("region_rect", "1,1,5,5");
  TRegionPage* page = P();
  auto* over = page->findChild<QRadioButton*>("rdRegionMouseOverInfoBoxV");
  ASSERT_TRUE(over);
  over->click();
  page->findChild<QPlainTextEdit*>("mmoRegionMouseOverDescription")->setPlainText("<b>Over</b>");
  TAnchorGrid* overGrid = FindAnchorGrid(page, "regionmouseover");
  ASSERT_TRUE(overGrid);
  // Emitting the signal stands in for a click on the cell. The cell's index is what is stored: 5
  // becomes orientation "5".
  Q_EMIT overGrid->Cell(5)->Clicked();
  auto* click = page->findChild<QRadioButton*>("rdRegionPointClickInfoBoxH");
  ASSERT_TRUE(click);
  click->click();
  TAnchorGrid* clickGrid = FindAnchorGrid(page, "regionmouseclick");
  ASSERT_TRUE(clickGrid);
  ASSERT_TRUE(page->findChild<QWidget*>("sbRegionPointClickInfoBox0"));
  Q_EMIT clickGrid->Cell(8)->Clicked();
  // The later mark wins over cell 8. Cell 0 is a real choice and must be stored as "0", not taken
  // for nothing chosen.
  Q_EMIT clickGrid->Cell(0)->Clicked();  // cell 0 marked again
  w.bbQuickSave->click();
  const TOverlayRegion rec = Stored("1", "rect");
  EXPECT_EQ(rec.Over.Type, "infobox");
  // The vertical box is stored as type 1, the horizontal one below as type 2.
  EXPECT_EQ(rec.Over.InfoBox.IboxType, "1");
  EXPECT_EQ(rec.Over.InfoBox.IboxOrientation, "5");
  EXPECT_EQ(rec.Over.InfoBox.Text, "<b>Over</b>");
  EXPECT_EQ(rec.Click.Type, "infobox");
  EXPECT_EQ(rec.Click.InfoBox.IboxType, "2");
  EXPECT_EQ(rec.Click.InfoBox.IboxOrientation, "0");

  // Read back into the region's controls.
  Click(0);
  EXPECT_TRUE(over->isChecked());
  EXPECT_EQ(overGrid->GetAnchorCell(), 5);
  EXPECT_TRUE(click->isChecked());
  EXPECT_EQ(clickGrid->GetAnchorCell(), 0);

  // The tag tool bar follows the sub-page; "Region Setting" leaves it where it is.
  page->pageControlRegions->setCurrentWidget(page->tsRegionMouseClickEvent);
  EXPECT_EQ(w.ActiveRichEdit, page->tsRegionMouseClickEvent->DescriptionEdit());
  page->pageControlRegions->setCurrentWidget(page->tsRegionGeneral);
  EXPECT_EQ(w.ActiveRichEdit, page->tsRegionMouseClickEvent->DescriptionEdit());
}

// Deleting a picture in the page is just a request until the edit is applied. The test makes the
// request twice, first cancelled and then saved.
TEST_F(RegionPageTest, InfoBoxPicturesOfRegionsGoOnlyAfterApply) {
  WriteProject("");
  TfrmAdvancedFunction& w = Open(8);
  Send("region_circle", "50,50,10");
  TInfoBoxGroup* box = P()->tsRegionMouseClickEvent->gbInfoBox;
  P()->tsRegionMouseClickEvent->rdInfoBoxV->click();
  // Sets the file that the next file dialog returns, so it has to come before the load button is
  // clicked.
  ChooseNext(Picture("photo.png", 10, 10));
  box->bbImageLoad->click();
  EXPECT_EQ(box->edImage->objectName(), "edRegionPointClickInfoBoxImage");
  // The field holds a path relative to the project folder, not the place the picture was chosen
  // from.
  EXPECT_EQ(box->edImage->text(), "files/photo.png");
  w.bbQuickSave->click();
  const QString copied = WorkProjectDir + "files/photo.png";
  // Stops the test here if the copy is missing, as the last check would otherwise pass without
  // anything having been deleted.
  ASSERT_TRUE(QFileInfo::exists(copied));

  Click(0);
  box->bbImageDelete->click();
  w.bbQuickCancel->click();
  EXPECT_TRUE(QFileInfo::exists(copied)) << "Cancel deletes nothing";
  // Cancel dropped the request, so the region is selected again and the picture deleted anew
  // before saving.
  Click(0);
  box->bbImageDelete->click();
  w.bbQuickSave->click();
  EXPECT_FALSE(QFileInfo::exists(copied)) << "its last name dropped at Apply";
}

}  // namespace
}  // namespace overlayeditor_test
