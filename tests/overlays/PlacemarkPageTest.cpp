// The placemark page in the overlay editor: placing by "point" messages,
// Apply, editing, the icon group, info-box pictures applied or abandoned,
// the tag tool bar on the sub-pages, and the major-city command.
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "core/base/FolderOps.h"
#include "core/localization/Trans.h"
#include "mainwindow/TextTagToolBar.h"
#include "overlays/InfoBoxGroup.h"
#include "overlays/MajorCitiesCommand.h"
#include "overlays/MouseClickEditor.h"
#include "overlays/MouseEventParts.h"
#include "overlays/MouseOverEditor.h"
#include "overlays/OverlayEditorTestSupport.h"
#include "overlays/PlacemarkPage.h"
#include "overlays/uIconSelect.h"
#include "overlays/PlacemarkIconGroup.h"
#include "overlays/uMapCity.h"
#include "overlays/uRemoteImageLink.h"
#include "support/FileSizeLimit.h"
#include "support/ModalScript.h"

namespace overlayeditor_test {
namespace {

using modalscript::WhenModal;

// Every element gets the position 1.5, 2.5 and category 2. The single decimal is deliberate input:
// a position sent by the panel gets two decimals, so tests can tell stored text from a newly
// placed point.
QByteArray PointElement(const char* id, const char* name, const char* icon, const char* angle, const char* scale) {
  return QByteArray("    <point id=\"") + id + "\" x=\"1.5\" y=\"2.5\" categoryid=\"2\">\r\n" +
         "      <data id=\"name\"><![CDATA[" + name + "]]></data><data id=\"labeltxt\" position=\"0\"><![CDATA[L]]></data>" +
         "<data id=\"pointtype\" value=\"" + icon + "\"/><data id=\"angle\" value=\"" + angle + "\"/>" +
         "<data id=\"scale\" value=\"" + scale + "\"/>" +
         "<data id=\"pointover\" type=\"tooltip\"><tooltip><![CDATA[tip]]></tooltip></data>" +
         "<data id=\"pointclick\" type=\"url\"><url src=\"http://a\" target=\"_blank\"/></data>\r\n    </point>\r\n";
}

// Puts the real placemark page into the editor of the base fixture and gives the project its own
// icons folder; no map player runs, so positions come from Send.
class PlacemarkPageTest : public OverlayEditorTest {
 protected:
  void SetUp() override {
    // The base comes first: it creates the work folder that the icons are copied into and clears
    // the faked answers and messages.
    OverlayEditorTest::SetUp();
    InitGlobalStrings();
    pages_ = TOverlayPageRegistry();
    pages_.Add([](TfrmAdvancedFunction& e) -> TOverlayPage* { return new TPlacemarkPage(e); });
    pages_.MajorCities = RunMajorCities;
    const QString staged = testenv::StagedProgramDir() + QStringLiteral("/icons");
    // Icon values are relative to the project, so the files have to lie there for the preview and
    // the chooser to find them. A failure here keeps the test body from running.
    ASSERT_TRUE(CopyFolderTree(staged, WorkProjectDir + QStringLiteral("icons")));
  }
  TPlacemarkPage* P() const { return Page<TPlacemarkPage>("point"); }
  // Reads the record back from the file, so a check on it proves what was written and not what the
  // form shows. On failure the test is marked and the record returned may be incomplete.
  TOverlayPoint Stored(const QString& id) const {
    TOverlayPoint rec;
    EXPECT_EQ(OverlayLoadFromFile(path_, id, rec), TOverlayFileResult::Ok) << id.toStdString();
    return rec;
  }
  // Hides the base fixture's Picture, which takes a size and a colour; here a 10 by 10 picture is
  // enough, as only its file name matters.
  QString Picture(const char* name) {
    const QString file = testenv::MakeDir(QStringLiteral("pictures")) + QLatin1Char('/') + QLatin1String(name);
    QImage image(10, 10, QImage::Format_RGB32);
    image.fill(Qt::cyan);
    EXPECT_TRUE(image.save(file));
    return file;
  }
  // Queue the answer before the click that opens the file dialog.
  void ChooseFile(const QString& file) { FakeUi::Instance().fileAnswers << Chosen(file); }
};

// Follows one placemark from an empty form through a refused Apply to the stored record, then
// starts another to see what carries over.
TEST_F(PlacemarkPageTest, ANewPlacemarkIsPlacedByTheEditPanelAndApplied) {
  // The line already has id 1, and the new placemark is expected to get id 1 too: ids are counted
  // for each type by itself.
  WriteProject(LineElement("1", "A line"));
  TfrmAdvancedFunction& w = Open(1);
  TPlacemarkPage* page = P();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(w.pageControlFunction->currentWidget(), page);
  EXPECT_EQ(page->objectName(), "tsPoints");
  EXPECT_EQ(page->pageControlPoints->currentWidget(), page->tsGeneral);
  EXPECT_EQ(page->edPointName->text(), "Point1");
  EXPECT_EQ(Var("editmodetype"), "point");
  // Without a position the key is left out altogether, not sent empty.
  EXPECT_EQ(Var("pointCoord"), "<none>");
  EXPECT_EQ(w.ActiveRichEdit, page->mmoPointLabelText());
  EXPECT_EQ(page->IconGroup->Icon.Value, "icons/standard/dot_red.swf");
  // The preview is given the full path while the icon's value stays relative to the project.
  EXPECT_EQ(page->IconGroup->swfPreview->FlashVars(),
            "iconrotate=0&iconscale=100&icontype=" + WorkProjectDir + "icons/standard/dot_red.swf");
  EXPECT_TRUE(page->IconGroup->edRotationAngle->isEnabled());

  w.bbQuickApply->click();  // no position yet
  EXPECT_EQ(Messages(), QStringList{"Please define the position of the placemark before save!"});
  EXPECT_EQ(FakeUi::Instance().messages[0].type, TMsgDlgType::mtWarning);
  // A refused Apply must cost the user nothing: editing goes on, and the document is still byte
  // for byte the one written above.
  EXPECT_TRUE(w.EditMode);
  EXPECT_EQ(Document(), ProjectText(LineElement("1", "A line")));

  // The fields hold two decimals: 12.3456 is rounded to 12.35 and 67.8 is filled up to 67.80.
  Send("point", "12.3456,67.8");
  EXPECT_EQ(Field(F::PointX), "12.35");
  EXPECT_EQ(Field(F::PointY), "67.80");
  // The name holds the sequence that ends a CDATA section, an ampersand and a tag, so a writer
  // that put it in unescaped would break the document or lose text on the way back.
  page->edPointName->setText("Harbour ]]> & <b>");
  page->cbPointCategory->setCurrentIndex(7);
  page->mmoPointLabelText()->setPlainText("<i>Label</i>");
  page->cbPointTextPosition->setCurrentIndex(1);
  page->IconGroup->edRotationAngle->setValue(45);
  page->IconGroup->edPointScale->setValue(150);
  // The preview follows the spin boxes at once, before anything is applied.
  EXPECT_EQ(page->IconGroup->swfPreview->FlashVars(),
            "iconrotate=45&iconscale=150&icontype=" + WorkProjectDir + "icons/standard/dot_red.swf");
  page->tsMouseOverEvent->rdStandardTooltips->click();
  page->tsMouseOverEvent->DescriptionEdit()->setPlainText("Tip <b>&</b>");
  page->tsMouseClickEvent->edUrl->setText("http://example.org/?a=1&b=2");
  page->tsMouseClickEvent->rbUrlSame->click();
  w.bbQuickApply->click();

  EXPECT_FALSE(w.EditMode);
  // The new placemark is listed ahead of the line that was in the document before it.
  EXPECT_EQ(Listed(), QStringList({"point#1=Harbour ]]> & <b>", "line#1=A line"}));
  EXPECT_EQ(w.CurrentItem().ItemId, "1");
  const TOverlayPoint stored = Stored("1");
  EXPECT_EQ(stored.X, "12.35");
  EXPECT_EQ(stored.Y, "67.80");
  EXPECT_EQ(stored.CategoryId, 7);
  EXPECT_EQ(stored.Name, "Harbour ]]> & <b>");
  EXPECT_EQ(stored.LabelText, "<i>Label</i>");
  EXPECT_EQ(stored.LabelPosition, "1");
  EXPECT_EQ(stored.PointType, "icons/standard/dot_red.swf");
  EXPECT_EQ(stored.Angle, "45");
  EXPECT_EQ(stored.Scale, "150");
  EXPECT_EQ(stored.Over.Type, "tooltip");
  EXPECT_EQ(stored.Over.Tooltip, "Tip <b>&</b>");
  EXPECT_EQ(stored.Click.Url, (TOverlayUrl{"http://example.org/?a=1&b=2", "_self"}));

  // The next new placemark keeps the icon and the category.
  page->cbPointCategory->setCurrentIndex(4);
  // The category was changed to 4 after Apply stored 7, so finding 4 on the new form shows that it
  // is kept from the form and not from the last record. The angle of 45, by contrast, goes back to
  // 0.
  w.NewButtonClick("point");
  EXPECT_EQ(page->edPointName->text(), "Point2");
  EXPECT_EQ(page->cbPointCategory->currentIndex(), 4);
  EXPECT_EQ(page->IconGroup->edRotationAngle->value(), 0);
  EXPECT_EQ(page->tsMouseOverEvent->Kind(), TMouseOverKind::StyleTooltip1);
  EXPECT_TRUE(page->tsMouseClickEvent->rbUrlPopup->isChecked());
}

// Saving an edited item takes its element out and writes it again behind the others, while the
// list keeps its order.
TEST_F(PlacemarkPageTest, EditingSendsThePositionAndApplyMovesTheElementLast) {
  // The ids have a gap and a line stands between the placemarks, so document order, list order and
  // the next number can be told apart.
  WriteProject(PointElement("3", "Three", "icons/standard/dot_red.swf", "0", "100") + LineElement("1", "L") +
               PointElement("7", "Seven", "icons/standard/dot_red.swf", "0", "100"));
  TfrmAdvancedFunction& w = Open();
  Click(0);
  EXPECT_TRUE(w.EditMode);
  EXPECT_EQ(P()->edPointName->text(), "Three");
  // Stored text goes to the panel unchanged; it gains its second decimal only when the panel sends
  // a position back.
  EXPECT_EQ(Var("pointCoord"), "1.5,2.5");
  Send("point", "20,30");
  EXPECT_EQ(Field(F::PointX), "20.00");
  EXPECT_FALSE(Document().contains("20.00")) << "nothing is written before Apply";
  w.bbQuickSave->click();
  const QByteArray doc = Document();
  // Element 3 stood first and now follows 7, yet the list below still shows 3 before 7.
  EXPECT_GT(doc.indexOf("<point id=\"3\""), doc.indexOf("<point id=\"7\""));
  EXPECT_EQ(Stored("3").X, "20.00");
  EXPECT_EQ(Listed(), QStringList({"point#3=Three", "point#7=Seven", "line#1=L"}));
  w.NewButtonClick("point");
  // The next name comes from the highest id, 7, and not from the number of placemarks or the gap
  // between 3 and 7.
  EXPECT_EQ(P()->edPointName->text(), "Point8");
}

// Angle and size can be set for a Flash icon only; a picture icon shows its stored numbers greyed
// out.
TEST_F(PlacemarkPageTest, AngleAndSizeFollowTheIconsKind) {
  // The second icon ends in upper-case SWF, so the kind has to be found without regard to case.
  // The third points outside the project.
  WriteProject(PointElement("1", "Png", "icons/standard/pin_red.png", "30", "75") +
               PointElement("2", "Swf", "icons/standard/dot_red.SWF", "45", "150") +
               PointElement("3", "Foreign", "../../etc/x.png", "0", "100"));
  TfrmAdvancedFunction& w = Open();
  TPlacemarkPage* page = P();
  const struct {
    int row;
    bool enabled;
    int angle;
    int scale;
  } cases[] = {{0, false, 30, 75}, {1, true, 45, 150}, {0, false, 30, 75}};
  // Row 0 comes twice: the second visit follows the Flash icon and shows that the boxes are
  // switched off again and do not keep 45 and 150.
  for (const auto& c : cases) {
    Click(c.row);
    EXPECT_EQ(page->IconGroup->edRotationAngle->isEnabled(), c.enabled) << c.row;
    EXPECT_EQ(page->IconGroup->edPointScale->isEnabled(), c.enabled) << c.row;
    EXPECT_EQ(page->IconGroup->edRotationAngle->value(), c.angle) << c.row;
    EXPECT_EQ(page->IconGroup->edPointScale->value(), c.scale) << c.row;
  }
  // The last case left row 0 selected, so this saves the picture icon: its 30 and 75 were still
  // shown, but 0 and 100 are written.
  w.bbQuickSave->click();
  EXPECT_EQ(Stored("1").Angle, "0");  // a picture is written without angle or size
  EXPECT_EQ(Stored("1").Scale, "100");

  // A foreign value is kept as it stands and never opened.
  Click(2);
  // Path is what would be opened and is empty here, while the value itself is kept so that saving
  // can write it back.
  EXPECT_EQ(page->IconGroup->Icon.Path, "");
  EXPECT_FALSE(page->IconGroup->swfPreview->FlashVars().contains("etc"));
  w.bbQuickSave->click();
  EXPECT_EQ(Stored("3").PointType, "../../etc/x.png");

  // Ranges of the spin boxes.
  EXPECT_EQ(page->IconGroup->edRotationAngle->minimum(), -180);
  EXPECT_EQ(page->IconGroup->edRotationAngle->maximum(), 180);
  EXPECT_EQ(page->IconGroup->edRotationAngle->singleStep(), 15);
  EXPECT_EQ(page->IconGroup->edPointScale->minimum(), 25);
  EXPECT_EQ(page->IconGroup->edPointScale->maximum(), 300);
  EXPECT_EQ(page->IconGroup->edPointScale->singleStep(), 25);
}

TEST_F(PlacemarkPageTest, TheIconChosenIsWrittenRelativeAndRemembered) {
  WriteProject("");
  TfrmAdvancedFunction& w = Open(1);
  TPlacemarkPage* page = P();
  TIconSelectPreference preference;
  page->IconGroup->Preference = &preference;
  // A value other than the default, so that the return to 0 after a picture is chosen can be seen.
  page->IconGroup->edRotationAngle->setValue(90);
  // Has to be set up before the click below, because the click does not return until the dialog is
  // closed.
  WhenModal<TfrmIconSelect>([](TfrmIconSelect& chooser) {
    for (TIconThumb* thumb : chooser.PageThumbs())
      if (thumb->Path().endsWith("pin_red.png")) chooser.ThumbClick(thumb);
    chooser.bbOk->click();
  });
  page->IconGroup->bbPointIconSelect->click();
  // The same icon appears in two forms: relative to the project in the record, as a full path in
  // the recent list.
  EXPECT_EQ(page->IconGroup->Icon.Value, "icons/standard/pin_red.png");
  EXPECT_FALSE(page->IconGroup->edRotationAngle->isEnabled());
  EXPECT_EQ(page->IconGroup->edRotationAngle->value(), 0);
  EXPECT_EQ(page->IconGroup->edPointScale->value(), 100);
  EXPECT_EQ(preference.RecentUsedIcon[0], WorkProjectDir + "icons/standard/pin_red.png");
  // Opened on an empty category and answered with OK: neither the icon nor
  // the recent list changes.
  preference.DefaultType = 2;
  WhenModal<TfrmIconSelect>([](TfrmIconSelect& chooser) {
    EXPECT_TRUE(chooser.PageThumbs().isEmpty());
    chooser.bbOk->click();
  });
  page->IconGroup->bbPointIconSelect->click();
  EXPECT_EQ(page->IconGroup->Icon.Value, "icons/standard/pin_red.png");
  // The second place is still empty, so OK without a choice did not enter the current icon again.
  EXPECT_EQ(preference.RecentUsedIcon[1], "");
  Send("point", "1,2");
  w.bbQuickApply->click();
  EXPECT_EQ(Stored("1").PointType, "icons/standard/pin_red.png");
}

// Follows one picture file through three edits: it is copied in when chosen, survives a cancelled
// delete, and goes only once a saved record has stopped naming it.
TEST_F(PlacemarkPageTest, InfoBoxPicturesAreDeletedOnlyAfterApplyWhenNothingNamesThem) {
  WriteProject("");
  TfrmAdvancedFunction& w = Open(1);
  TPlacemarkPage* page = P();
  Send("point", "5,5");
  page->tsMouseOverEvent->rdInfoBoxH->click();
  ChooseFile(Picture("photo.png"));
  page->tsMouseOverEvent->gbInfoBox->bbImageLoad->click();
  EXPECT_EQ(page->tsMouseOverEvent->gbInfoBox->edImage->text(), "files/photo.png");
  w.bbQuickApply->click();
  const QString copied = WorkProjectDir + "files/photo.png";
  // Fatal, since the later checks on whether the file is still there mean nothing if it was never
  // copied.
  ASSERT_TRUE(QFileInfo::exists(copied));
  EXPECT_EQ(Stored("1").Over.InfoBox.ImgSrc, "files/photo.png");

  // Deleted and cancelled: the picture stays.
  MouseClick(0);
  // Changes the form only. The file has to outlast this click, or Cancel would bring back a record
  // that names a missing picture.
  page->tsMouseOverEvent->gbInfoBox->bbImageDelete->click();
  w.bbQuickCancel->click();
  EXPECT_TRUE(QFileInfo::exists(copied));
  // The form is filled again from the stored record, so the name of the picture is back.
  EXPECT_EQ(page->tsMouseOverEvent->gbInfoBox->edImage->text(), "files/photo.png");

  // Replaced by a web address and applied: no item names it any more.
  MouseClick(0);
  WhenModal<TfrmRemoteImageLink>([](TfrmRemoteImageLink& d) {
    // The scheme in capitals must be accepted as a web address and stored as typed.
    d.edImageLink->setText("HTTPS://example.org/p.png");
    d.bbOk->click();
  });
  page->tsMouseOverEvent->gbInfoBox->bbImageRemote->click();
  // The record on disk still names the file until Save, so it must not go yet.
  EXPECT_TRUE(QFileInfo::exists(copied));
  w.bbQuickSave->click();
  EXPECT_FALSE(QFileInfo::exists(copied));
  EXPECT_EQ(Stored("1").Over.InfoBox.ImgSrc, "HTTPS://example.org/p.png");
}

TEST_F(PlacemarkPageTest, AnUpdateThatCannotBeSavedKeepsTheDocumentAndEditing) {
  QByteArray many;
  // Forty elements give the document some bulk, and row 4 lies among them, so a write cut short
  // would lose the placemarks after it.
  for (int i = 1; i <= 40; ++i)
    many += PointElement(QByteArray::number(i).constData(), "P", "icons/standard/dot_red.swf", "0", "100");
  WriteProject(many);
  TfrmAdvancedFunction& w = Open();
  Click(4);
  // Replaces a name of one letter, so the new document is larger than the old by 2999 characters
  // and cannot fit under the limit set below.
  P()->edPointName->setText(QString(3000, 'x'));
  const QByteArray before = Document();
  {
    // The limit equals the present size of the document and ends with the block, before the checks
    // read the file again.
    const TFileSizeLimit disk(before.size());
    ASSERT_TRUE(disk.Applied());
    w.bbQuickSave->click();
  }
  EXPECT_EQ(Messages(), QStringList{"Xml Failed"});
  EXPECT_EQ(Document(), before);
  // The long name is still in the form, so the user can try again without typing it anew.
  EXPECT_TRUE(w.EditMode);
  EXPECT_EQ(P()->edPointName->text(), QString(3000, 'x'));
}

// There is one tag tool bar for all sub-pages: it moves into the panel of the one shown, and its
// buttons act on that panel's text.
TEST_F(PlacemarkPageTest, TheTagToolBarFollowsTheSubPage) {
  WriteProject("");
  TfrmAdvancedFunction& w = Open(1);
  TPlacemarkPage* page = P();
  const struct {
    QWidget* subPage;
    QWidget* panel;
    QWidget* edit;
  } cases[] = {
      {page->tsMouseOverEvent, page->tsMouseOverEvent->DescriptionPanel(), page->tsMouseOverEvent->DescriptionEdit()},
      {page->tsMouseClickEvent, page->tsMouseClickEvent->DescriptionPanel(), page->tsMouseClickEvent->DescriptionEdit()},
      {page->tsGeneral, page->panelPointLabelText, page->mmoPointLabelText()},
  };
  // The general sub-page is the one a new placemark opens on, so it stands last in the table;
  // taken first it would be no change and prove nothing.
  for (const auto& c : cases) {
    page->pageControlPoints->setCurrentWidget(c.subPage);
    EXPECT_EQ(w.panelTextStyle->parentWidget(), c.panel) << c.subPage->objectName().toStdString();
    EXPECT_EQ(w.ActiveRichEdit, c.edit);
  }
  page->pageControlPoints->setCurrentWidget(page->tsMouseClickEvent);
  page->tsMouseClickEvent->DescriptionEdit()->setPlainText("x");
  page->tsMouseClickEvent->DescriptionEdit()->selectAll();
  // Proves that the button reaches the editor of the sub-page shown: the selected x comes back
  // between bold tags.
  w.panelTextStyle->sbBold->click();
  EXPECT_EQ(page->tsMouseClickEvent->DescriptionEdit()->toPlainText(), "<b>x</b>");
  w.bbQuickCancel->click();  // the placemark without a position is abandoned
  w.NewButtonClick("point");
  // The click sub-page was showing when the first placemark was abandoned; a new one must start on
  // the general page with the tool bar moved back.
  EXPECT_EQ(page->pageControlPoints->currentWidget(), page->tsGeneral);
  EXPECT_EQ(w.ActiveRichEdit, page->mmoPointLabelText());
}

// Records each dialog together with the state of the editor at that moment, so that opening too
// early, inside show(), or twice shows up in the list.
TEST_F(PlacemarkPageTest, OpenModeTenShowsTheMajorCityDialogOnceTheEditorIsShown) {
  WriteProject("");
  // Built by hand and not through Open, because the city count has to be set before show() and the
  // watch has to run by then.
  w_ = std::make_unique<TfrmAdvancedFunction>(nullptr, pages_);
  w_->OpenMode = kOpenModeMajorCities;
  w_->MajorCityCount = 3;
  bool showReturned = false;
  QStringList seen;
  // Watches for the dialog wherever it opens, also inside show(), and cancels it.
  QTimer watch;
  // Timers go on firing inside a modal dialog's own event loop, so the watch can close a dialog
  // even while the code that opened it is waiting.
  watch.setInterval(10);
  QObject::connect(&watch, &QTimer::timeout, [&] {
    if (auto* dialog = qobject_cast<TfrmMapCity*>(QApplication::activeModalWidget())) {
      seen << QStringLiteral("dialog, show %1, editor %2")
                  .arg(showReturned ? "returned" : "running", w_->isVisible() ? "visible" : "hidden");
      dialog->bbCancel->click();
    }
  });
  watch.start();
  w_->show();
  showReturned = true;
  const auto noDialog = [] { return !qobject_cast<TfrmMapCity*>(QApplication::activeModalWidget()); };
  // Waits for two things, that a dialog was seen and that it has closed, as the watch notes it
  // just before pressing Cancel.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !seen.isEmpty() && noDialog(); }, 60000));
  // Whatever the editor has set going by now runs before this marker; a
  // second dialog would open first (the watch cancels it too).
  bool marked = false;
  QTimer::singleShot(0, &watch, [&] { marked = true; });
  ASSERT_TRUE(QTest::qWaitFor([&] { return marked && noDialog(); }, 60000));
  // The whole list is compared, so a second dialog fails the test as well as one with the wrong
  // state.
  EXPECT_EQ(seen, QStringList{"dialog, show returned, editor visible"});
  EXPECT_TRUE(w_->isVisible()) << "Cancel leaves the editor open";
  EXPECT_EQ(Document().count("<point "), 0);
}

// Checks that only ticked cities are added, that their ids go on from the highest one, and that a
// dialog without a result adds nothing.
TEST_F(PlacemarkPageTest, MajorCitiesBecomePlacemarksWithTheNextIds) {
  QByteArray four;
  // Ids 1 to 4 are taken, so the first city has to become 5.
  for (const char* id : {"1", "2", "3", "4"}) four += PointElement(id, "Old", "icons/standard/dot_red.swf", "0", "100");
  WriteProject(four);
  TfrmAdvancedFunction& w = Open();
  w.MajorCityCount = 3;
  WhenModal<TfrmMapCity>([](TfrmMapCity& d) {
    // The first column is the tick, then come the name, the local name and the position. Bern has
    // "0" and is left out.
    d.SetRows({{"1", "Accra", "Accra", "10.00", "20.00"},
               {"0", "Bern", "Bern", "11.00", "21.00"},
               {"1", "Cairo", "Al-Qahira", "12.00", "22.00"},
               {"1", "Dakar", "Dakar", "13.00", "23.00"}});
    d.cbEnablePlacemarkTooltips->setChecked(true);
    d.bbOK->click();
  });
  w.bbMapCityClick();
  // Skips the four old placemarks. Bern uses up no id: Accra, Cairo and Dakar get 5, 6 and 7
  // without a gap.
  EXPECT_EQ(Listed().mid(4), QStringList({"point#5=Accra", "point#6=Cairo", "point#7=Dakar"}));
  EXPECT_EQ(w.CurrentItem().ItemId, "7");
  EXPECT_FALSE(w.EditMode);
  const TOverlayPoint cairo = Stored("6");
  EXPECT_FALSE(cairo.HasCategoryId);
  // Cairo is the one city here whose two names differ: the list shows the first, while the label
  // and the tooltip take the second.
  EXPECT_EQ(cairo.LabelText, "Al-Qahira");
  EXPECT_EQ(cairo.Over.Tooltip, "Al-Qahira");
  EXPECT_EQ(cairo.PointType, "icons/standard/star.swf");
  EXPECT_EQ(cairo.Scale, "25");

  // Cancel adds nothing; Add with nothing ticked saves the document unchanged.
  const QByteArray before = Document();
  WhenModal<TfrmMapCity>([](TfrmMapCity& d) { d.bbCancel->click(); });
  w.bbMapCityClick();
  EXPECT_EQ(Document(), before);
  WhenModal<TfrmMapCity>([](TfrmMapCity& d) {
    d.SetRows({{"0", "Accra", "Accra", "10.00", "20.00"}});
    d.bbOK->click();
  });
  w.bbMapCityClick();
  // Four old placemarks and three cities; the unticked Accra of the last run adds none.
  EXPECT_EQ(Document().count("<point "), 7);
}

}  // namespace
}  // namespace overlayeditor_test
