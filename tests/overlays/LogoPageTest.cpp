// The image page in the overlay editor: a picture chosen outside the project
// is copied into its files folder under a free name, its size shown; the
// edit panel hears the size at once; an old picture goes only after Apply
// and only when nothing names it; failures leave everything as it was.
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

#include "core/localization/Trans.h"
#include "overlays/LogoPage.h"
#include "overlays/OverlayEditorTestSupport.h"
#include "support/FileSizeLimit.h"
#include "support/PictureFiles.h"

namespace overlayeditor_test {
namespace {

// Builds one stored image element. The id also forms the name, so id "2" is listed as "Logo2". The
// values go in unescaped, and extra lands inside the opening tag, so it has to begin with a space.
QByteArray LogoElement(const char* id, const char* src, const char* extra = "") {
  return QByteArray("    <maplogo id=\"") + id + "\" x=\"10.00\" y=\"20.00\" maxw=\"80\" maxh=\"40\" src=\"" + src +
         "\" categoryid=\"0\"" + extra + ">\r\n      <data id=\"name\"><![CDATA[Logo" + id +
         "]]></data>\r\n      <data id=\"maplogoclick\" type=\"url\"><url src=\"http://x\" target=\"frame2\"/></data>\r\n"
         "    </maplogo>\r\n";
}

class LogoPageTest : public OverlayEditorTest {
 protected:
  void SetUp() override {
    OverlayEditorTest::SetUp();
    InitGlobalStrings();
    // Pictures left from another test would make a name taken and turn an expected
    // "files/flag.png" into a numbered one.
    QDir(WorkProjectDir + "files").removeRecursively();
    // Starting from an empty registry leaves the image page as the only one registered when a test
    // opens the editor.
    pages_ = TOverlayPageRegistry();
    pages_.Add([](TfrmAdvancedFunction& e) -> TOverlayPage* { return new TLogoPage(e); });
  }
  TLogoPage* P() const { return Page<TLogoPage>("logo"); }
  QString InFiles(const char* name) const { return WorkProjectDir + "files/" + name; }
  bool Exists(const char* name) const { return QFileInfo::exists(InFiles(name)); }
  void Choose(const QString& file) {
    // The file has to be queued before the click, because the click opens the file dialog that
    // takes it.
    ChooseNext(file);
    P()->bbLogoImageBrowse->click();
  }
  void Enter(QSpinBox* box) { QTest::keyClick(box, Qt::Key_Return); }
  QString Caption() const { return P()->lbLogoOriginalSize->text(); }
};

TEST_F(LogoPageTest, NewImageFromAPictureOutsideTheProject) {
  WriteProject("");
  TfrmAdvancedFunction& w = Open(5);
  EXPECT_EQ(w.pageControlFunction->currentWidget()->objectName(), "tsLogo");
  EXPECT_EQ(P()->edLogoName->text(), "Logo1");
  // The preset size is sent at once. There is no logoCoord yet, because no position has been
  // given.
  EXPECT_EQ(w.ExtraFlashVars, (TFlashVarList{{"logoSize", "50,50"}}));
  EXPECT_EQ(Var("logoSize"), "50,50");
  EXPECT_EQ(Var("editmodetype"), "logo");
  EXPECT_TRUE(P()->rbLogoUrlPopup->isChecked());
  EXPECT_FALSE(P()->edLogoImage->isEnabled());
  EXPECT_TRUE(Caption().isEmpty());

  // Apply with neither picture nor position: the picture's message alone.
  w.bbQuickApply->click();
  EXPECT_EQ(Messages(), QStringList{"Please load an image for this logo"});
  EXPECT_EQ(FakeUi::Instance().messages.last().type, TMsgDlgType::mtInformation);

  Choose(Picture("flag.png", 120, 80));
  const TFileDialogRequest request = FakeUi::Instance().fileRequests.last();
  EXPECT_EQ(request.filterIndex, 4);
  EXPECT_TRUE(request.filter.startsWith("GIF Image (*.gif)|*.gif|"));
  EXPECT_EQ(P()->edLogoImage->text(), "files/flag.png");
  EXPECT_TRUE(Exists("flag.png"));
  EXPECT_EQ(Caption(), "Original Size: 120 x 80px");

  // Enter in a size field before the image is placed: the size alone, however often.
  P()->edLogoMaxW->setValue(80);
  P()->edLogoMaxH->setValue(40);
  Enter(P()->edLogoMaxW);
  Enter(P()->edLogoMaxH);
  // The whole list is compared, so a second Enter that appended a pair instead of replacing the
  // old one would fail here.
  EXPECT_EQ(w.ExtraFlashVars, (TFlashVarList{{"logoSize", "80,40"}}));
  EXPECT_EQ(Var("logoSize"), "80,40");
  EXPECT_TRUE(w.EditMode);

  w.bbQuickApply->click();
  EXPECT_EQ(Messages().last(), "Please define the position of the logo before save!");
  // Stands for the position coming back from the map. It arrives as "10,20" and is held with two
  // decimals, as "10.00,20.00", ahead of the size.
  Send("logo", "10,20");
  Enter(P()->edLogoMaxH);
  EXPECT_EQ(w.ExtraFlashVars, (TFlashVarList{{"logoCoord", "10.00,20.00"}, {"logoSize", "80,40"}}));
  P()->rbLogoUrlSame->setChecked(true);
  P()->edLogoUrl->setText("http://example.com");
  w.bbQuickApply->click();
  EXPECT_TRUE(Document().contains("<maplogo id=\"1\" x=\"10.00\" y=\"20.00\" maxw=\"80\" maxh=\"40\" "
                                  "src=\"files/flag.png\" categoryid=\"0\">"))
      << Document().toStdString();
  TOverlayLogo rec;
  // Reading the element back through the loader checks the link, which the text comparison above
  // leaves out: the "same window" choice has to come back as the target "_self".
  ASSERT_EQ(OverlayLoadFromFile(path_, "1", rec), TOverlayFileResult::Ok);
  EXPECT_EQ(rec.Click, (TOverlayUrl{"http://example.com", "_self"}));
  EXPECT_EQ(Listed(), QStringList{"logo#1=Logo1"});

  // Selected again: its keys, its caption, its link.
  MouseClick(0);
  EXPECT_EQ(w.ExtraFlashVars, (TFlashVarList{{"logoCoord", "10.00,20.00"}, {"logoSize", "80,40"}}));
  EXPECT_EQ(Caption(), "Original Size: 120 x 80px");
  EXPECT_TRUE(P()->rbLogoUrlSame->isChecked());
}

TEST_F(LogoPageTest, PictureNamesInTheFilesFolder) {
  WriteProject("");
  Open(5);
  // A small blue picture takes the name first. The chosen one is red and larger, so colour and
  // width tell later which of the two the file holds.
  Picture(InFiles("flag.png"), 5, 5, qRgb(0, 0, 255));
  const QString red = Picture("flag.png", 120, 80);
  const struct {
    const char* what;
    QString chosen;
    TModalResult answer;
    const char* value;
  } cases[] = {
      {"No: numbered", red, mrNo, "files/flag001.png"},
      {"No again: the next number", red, mrNo, "files/flag002.png"},
      {"letter case aside, the name is taken", Picture("FLAG.PNG", 120, 80), mrNo, "files/FLAG003.PNG"},
      {"Yes: replaced", red, mrYes, "files/flag.png"},
  };
  // The cases share one folder and depend on their order. The first No creates flag001.png, so the
  // second No has to move on to 002, and FLAG.PNG goes on to 003 while keeping its own letter
  // case. Only Yes writes over flag.png.
  for (const auto& c : cases) {
    // An empty field names no picture, so the taken name leads to the question. If the field
    // already named flag.png, the copy would be made unasked, as in the full-disk step below.
    P()->edLogoImage->clear();
    // Clearing the recorded messages for each case lets the count of 1 below mean this case's
    // question alone.
    FakeUi::Instance().Reset();
    FakeUi::Instance().answers << c.answer;
    Choose(c.chosen);
    EXPECT_EQ(P()->edLogoImage->text(), c.value) << c.what;
    EXPECT_EQ(Messages().size(), 1) << c.what;
  }
  EXPECT_EQ(QImage(InFiles("flag.png")).pixelColor(0, 0), QColor(255, 0, 0)) << "replaced for every item";
  EXPECT_EQ(QImage(InFiles("flag.png")).width(), 120);
  // Relies on a file system that tells letter case apart, where flag.png does not answer to this
  // name.
  EXPECT_FALSE(Exists("FLAG.PNG"));

  // Not a picture, and a copy onto a full disk: said, the field unchanged.
  const QString text = testenv::MakeDir("chosen") + "/notes.png";
  // The name ends in .png but the bytes are text, so the refusal has to come from the content.
  ASSERT_TRUE(testenv::WriteBytes(text, "not a picture"));
  FakeUi::Instance().Reset();
  Choose(text);
  EXPECT_EQ(P()->edLogoImage->text(), "files/flag.png");
  EXPECT_EQ(Messages().size(), 1);
  const QByteArray old = testenv::ReadBytes(InFiles("flag.png"));
  // A picture too large for the disk that is left.
  QImage noise(300, 300, QImage::Format_RGB32);
  // The pattern compresses poorly, which keeps the saved PNG above the 8192 bytes allowed below. A
  // plain colour would shrink under the limit and the copy would succeed.
  for (int y = 0; y < noise.height(); ++y)
    for (int x = 0; x < noise.width(); ++x) noise.setPixel(x, y, qRgb((x * 37 + y * 11) % 251, (x * y) % 253, (x ^ y) & 255));
  const QString big = testenv::MakeDir("large") + "/flag.png";
  ASSERT_TRUE(noise.save(big, "PNG"));
  ASSERT_GT(QFileInfo(big).size(), 8192);
  FakeUi::Instance().Reset();
  {
    // The limit lasts only for this block, so it covers the copy and nothing after it.
    const TFileSizeLimit full(8192);
    ASSERT_TRUE(full.Applied());
    Choose(big);
  }
  // The field's own name: the new picture would go beside it, unasked.
  ASSERT_EQ(Messages().size(), 1);
  // Only the beginning is compared, since the reason that follows can vary.
  EXPECT_TRUE(Messages()[0].startsWith("The picture could not be copied into the project: ")) << Messages()[0].toStdString();
  EXPECT_EQ(P()->edLogoImage->text(), "files/flag.png");
  EXPECT_EQ(testenv::ReadBytes(InFiles("flag.png")), old) << "the old picture stays whole";
}

// The image's picture is stored as a picture that publishing publishes: a
// WebP picture named ".jpg" becomes a JPEG picture.
TEST_F(LogoPageTest, AWebPPictureIsStoredAsTheJpegItsNameSays) {
  // Qt reads WebP through an image plugin that an installation may lack.
  OLVANTA_REQUIRE_PICTURE_FORMAT("webp");
  WriteProject("");
  Open(5);
  // The bytes are WebP while the name says JPEG, so a plain byte copy would fail the
  // published-picture check below.
  Choose(picturefiles::Write(testenv::MakeDir("chosen") + "/overlay.jpg", "webp", QSize(40, 30)));
  EXPECT_EQ(P()->edLogoImage->text(), "files/overlay.jpg");
  EXPECT_TRUE(Messages().isEmpty());
  EXPECT_TRUE(picturefiles::IsPublishedPicture(InFiles("overlay.jpg")));
  EXPECT_EQ(Caption(), "Original Size: 40 x 30px");
}

TEST_F(LogoPageTest, OldPicturesGoOnlyAtApplyWhenNothingNamesThem) {
  // In each case image 1 gives up old.png. The file may go only in the first case; in the others a
  // second image, an info box or the background setting still names it.
  const struct {
    const char* what;
    QByteArray others;  // besides image 1 naming files/old.png
    QByteArray bgimage;
    bool kept;
  } cases[] = {
      {"its last name", "", "", false},
      {"named by a second image", LogoElement("2", "files/old.png"), "", true},
      {"named by an info box",
       "<point id=\"1\" x=\"1\" y=\"1\"><data id=\"pointover\" type=\"infobox\"><infobox><iboxtxt/>"
       "<iboximg src=\"files/old.png\"/></infobox></data></point>",
       "", true},
      {"the background picture", "", "files/old.png", true},
  };
  for (const auto& c : cases) {
    QDir(WorkProjectDir + "files").removeRecursively();
    Picture(InFiles("old.png"), 5, 5);
    WriteProject(LogoElement("1", "files/old.png") + c.others);
    if (!c.bgimage.isEmpty()) {
      QByteArray doc = Document();
      // The setting is inserted behind the testmode entry. If that text were not found, nothing
      // would be replaced and old.png would have no other user in this case.
      doc.replace("<config id=\"testmode\" value=\"on\"/>",
                  QByteArray("<config id=\"testmode\" value=\"on\"/><config id=\"bgimage\" value=\"" + c.bgimage + "\"/>"));
      ASSERT_TRUE(testenv::WriteBytes(path_, doc));
    }
    // Opened only after the document is complete on disk, so that the editor reads the added
    // setting too.
    TfrmAdvancedFunction& w = Open();
    Click(0);
    Choose(Picture("new.png", 120, 80));
    EXPECT_TRUE(Exists("old.png")) << c.what << ": not before Apply";
    w.bbQuickCancel->click();
    EXPECT_TRUE(Exists("old.png")) << c.what << ": Cancel";
    // Cancel dropped the first choice, so the image is selected again and the second choice starts
    // from the stored old.png.
    Click(0);
    Choose(Picture("new.png", 120, 80));
    w.bbQuickSave->click();
    EXPECT_EQ(Exists("old.png"), c.kept) << c.what;
    EXPECT_TRUE(Exists("new.png")) << c.what;
  }

  // The image element deleted: its picture stays. The same file chosen
  // again, a foreign value and a web address delete nothing either.
  QDir(WorkProjectDir + "files").removeRecursively();
  Picture(InFiles("keep.png"), 5, 5);
  const QString outside = testenv::MakeDir("elsewhere") + "/x.png";
  Picture(outside, 5, 5);
  // Image 2 begins with "files/" but climbs out of the folder through "..", and image 3 is a web
  // address. Both test that a value is judged by where it leads, not by how it begins.
  WriteProject(LogoElement("1", "files/keep.png") + LogoElement("2", "files/../../elsewhere/x.png") +
               LogoElement("3", "http://example.com/x.png"));
  TfrmAdvancedFunction& w = Open();
  Click(0);
  // A picture already in the files folder is used where it is, with no numbered copy. Old and new
  // value are then the same file, which saving must not delete.
  Choose(InFiles("keep.png"));
  EXPECT_EQ(P()->edLogoImage->text(), "files/keep.png");
  w.bbQuickSave->click();
  // Rows 1 and 2 hold images 2 and 3, the two values from outside the folder.
  for (int row : {1, 2}) {
    Click(row);
    EXPECT_EQ(Caption(), "Image does not exist!") << "a value outside the files folder is never opened";
    Choose(Picture("new.png", 120, 80));
    w.bbQuickSave->click();
  }
  // Saving replaced the value that led outside the folder, yet no file there may be removed
  // because of it.
  EXPECT_TRUE(QFileInfo::exists(outside));
  Click(0);
  w.bbQuickDelete->click();  // one item: deleted without a question
  EXPECT_TRUE(Exists("keep.png"));
  EXPECT_FALSE(Document().contains("files/keep.png"));
}

TEST_F(LogoPageTest, RemovedPictureAndAnApplyOnAFullDisk) {
  Picture(InFiles("flag.png"), 5, 5);
  WriteProject(LogoElement("1", "files/flag.png") + LogoElement("2", ""));
  TfrmAdvancedFunction& w = Open();
  Click(1);
  // An image stored without a picture and one whose picture was just removed have different
  // captions; the second is checked further down.
  EXPECT_EQ(Caption(), "No image seleceted!");
  Click(0);
  EXPECT_EQ(Caption(), "Original Size: 5 x 5px");
  // The stored target "frame2" is a window name of its own, so the page selects the "others"
  // choice and shows the name in its field.
  EXPECT_EQ(P()->edLogoUrlOthers->text(), "frame2");
  EXPECT_TRUE(P()->rbLogoUrlOthers->isChecked());
  P()->bbLogoImageDelete->click();
  EXPECT_TRUE(P()->edLogoImage->text().isEmpty());
  EXPECT_EQ(Caption(), "No image selected");
  // The button only empties the field. The file is a matter for a successful save, and the save
  // below is refused for want of a picture.
  EXPECT_TRUE(Exists("flag.png"));
  w.bbQuickSave->click();
  EXPECT_EQ(Messages(), QStringList{"Please load an image for this logo"});

  // Chosen before the limit is set, so the picture's copy succeeds and only the writing of the
  // document can fail.
  Choose(Picture("other.png", 120, 80));
  const QByteArray before = Document();
  {
    // 64 bytes are fewer than the document needs, so its write cannot be completed.
    const TFileSizeLimit full(64);
    ASSERT_TRUE(full.Applied());
    w.bbQuickSave->click();
  }
  EXPECT_EQ(Messages().last(), "Xml Failed");
  // A failed save leaves the document byte for byte as it was. It still names flag.png, so that
  // picture has to stay, and the editor remains in edit mode with the change still open.
  EXPECT_EQ(Document(), before);
  EXPECT_TRUE(Exists("flag.png")) << "nothing applied, nothing deleted";
  EXPECT_TRUE(w.EditMode);
}

}  // namespace
}  // namespace overlayeditor_test
