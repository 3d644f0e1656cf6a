// The text label page in the overlay editor: new labels, the values that a
// new label carries over, the width switch and its caption, Apply and the
// keys of the edit panel, driven by objectName and the player's messages.
#include <QCheckBox>
#include <QComboBox>
#include <QSpinBox>

#include "overlays/OverlayEditorTestSupport.h"
#include "overlays/MouseEventParts.h"
#include "overlays/PageParts.h"
#include "overlays/TextLabelPage.h"
#include "platform/ui/ColorPickerButton.h"
#include "support/TextLabelWriteCases.h"

namespace overlayeditor_test {
namespace {

// Builds one stored label. The default width "0" means automatic width, and the extra text goes in
// right after the width element. No centring element is written unless a caller passes one there,
// which gives the tests a label without it.
QByteArray LabelElement(const char* id, const char* name, const char* width = "0", const char* extra = "") {
  return QByteArray("    <ctxtlabel id=\"") + id + "\" x=\"10.00\" y=\"20.00\" categoryid=\"0\">\r\n"
         "      <data id=\"name\"><![CDATA[" + name + "]]></data>\r\n"
         "      <data id=\"labeltxt\"><![CDATA[Text " + name + "]]></data>\r\n"
         "      <data id=\"txtlabelbgcolor\" value=\"FFFFFF\" bgalpha=\"100\" enable=\"no\"/>\r\n"
         "      <data id=\"txtlabelwidth\" value=\"" + width + "\"/>" + extra + "\r\n"
         "    </ctxtlabel>\r\n";
}

// Drives the label page through its object names, so the names are part of what is tested.
class TextLabelPageTest : public OverlayEditorTest {
 protected:
  // Adds the label page to the registry of the base fixture, which therefore has to be set up
  // first.
  void SetUp() override {
    OverlayEditorTest::SetUp();
    pages_.Add([](TfrmAdvancedFunction& e) -> TOverlayPage* { return new TTextLabelPage(e); });
  }
  TTextLabelPage* P() const { return Page<TTextLabelPage>("txtlabel"); }
  // Finds a control by object name and type together. A miss is reported with the name, but the
  // test goes on and the returned pointer is null.
  template <class W>
  W* Get(const char* name) const {
    W* w = P()->findChild<W*>(name);
    EXPECT_TRUE(w) << name;
    return w;
  }
  // A click of the user on a check box or its caption.
  void ClickCheck(const char* name) { Get<QCheckBox>(name)->click(); }
  // The captions are clickable pictures, not part of the check boxes, so their own signal is
  // raised instead of a click on the box.
  void ClickCaption(const char* name) { Q_EMIT Get<TClickablePicture>(name)->Clicked(); }
};

// Follows one label from the new window through a refused Apply and a written element to editing
// it again.
TEST_F(TextLabelPageTest, NewLabelPlacedAndApplied) {
  WriteProject("");
  TfrmAdvancedFunction& w = Open(4);
  EXPECT_EQ(w.pageControlFunction->currentWidget()->objectName(), "tsTxtLabel");
  EXPECT_EQ(w.CurrentType, "txtlabel");
  EXPECT_EQ(Var("editmodetype"), "txtlabel");
  EXPECT_TRUE(w.ExtraFlashVars.isEmpty());
  EXPECT_EQ(Get<QLineEdit>("edTxtLabelName")->text(), "TxtLabel1");
  // What a new label starts with when the window has just opened.
  EXPECT_EQ(Get<QComboBox>("cbTxtLabelCategory")->currentText(), "0");
  EXPECT_EQ(Get<TColorPickerButton>("cpbTxtLabelBgColor")->SelectedColor(), QColor(Qt::white));
  EXPECT_EQ(Get<QSpinBox>("edTxtLabelAlpha")->text(), "100");
  // The field shows 240 although automatic width is on. The element written below still gets width
  // 0, because the switch decides.
  EXPECT_EQ(Get<QSpinBox>("edTxtLabelWidth")->text(), "240");
  EXPECT_FALSE(Get<QCheckBox>("chkTxtLabelCenterText")->isChecked());
  EXPECT_TRUE(Get<QCheckBox>("chkboxTxtLabelWidthAuto")->isChecked());
  EXPECT_FALSE(Get<QCheckBox>("chkboxTxtLabelBgColor")->isChecked());
  EXPECT_EQ(w.ActiveRichEdit, Get<QPlainTextEdit>("mmoTxtLabelText")) << "the tag tool bar serves the text";
  EXPECT_TRUE(Get<QWidget>("bbTxtLabelClose"));

  // Apply without a position.
  w.bbQuickApply->click();
  EXPECT_EQ(Messages(), QStringList{"Please define the position of the text label before save!"});
  EXPECT_EQ(FakeUi::Instance().messages.value(0).type, TMsgDlgType::mtWarning);
  EXPECT_EQ(Document(), ProjectText(""));
  // A refused Apply keeps the edit open, so the position can still be sent and Apply pressed
  // again.
  EXPECT_TRUE(w.EditMode);

  // Coordinates are written with two decimals: 120.5 becomes 120.50 and 80 becomes 80.00.
  Send("txtlabel", "120.5,80");
  Get<QPlainTextEdit>("mmoTxtLabelText")->setPlainText("<b>Atlantic</b>");
  ClickCheck("chkboxTxtLabelBgColor");
  Get<TColorPickerButton>("cpbTxtLabelBgColor")->SetSelectedColor(QColor(0x10, 0x20, 0x30));
  Get<QComboBox>("cbTxtLabelCategory")->setCurrentIndex(5);
  w.bbQuickApply->click();
  // The count is still 1 from the refused Apply, so the second Apply raised no message.
  EXPECT_EQ(Messages().size(), 1);
  // The new element stands after the last land and directly before the closing root tag. The
  // colour 0x10, 0x20, 0x30 is written as 102030.
  EXPECT_TRUE(Document().endsWith("</land>\r\n"
                                  "    <ctxtlabel id=\"1\" x=\"120.50\" y=\"80.00\" categoryid=\"5\">\r\n"
                                    "      <data id=\"name\"><![CDATA[TxtLabel1]]></data>\r\n"
                                    "      <data id=\"labeltxt\"><![CDATA[<b>Atlantic</b>]]></data>\r\n"
                                    "      <data id=\"txtlabelbgcolor\" value=\"102030\" bgalpha=\"100\" enable=\"yes\"/>\r\n"
                                    "      <data id=\"txtlabelwidth\" value=\"0\"/>\r\n"
                                    "      <data id=\"centeredtext\" enable=\"no\"/>\r\n"
                                    "    </ctxtlabel>\r\n</zariroviz>"))
      << Document().toStdString();
  EXPECT_EQ(Listed(), QStringList{"txtlabel#1=TxtLabel1"});
  EXPECT_EQ(w.CurrentItem(), (TMapItem{"1", "txtlabel"}));
  // A successful Apply ends the edit, while the new label stays selected.
  EXPECT_FALSE(w.EditMode);
  EXPECT_EQ(Var("editmode"), "<none>");

  // Clicking it edits it at its position.
  MouseClick(0);
  // The player gets the position as stored, with two decimals. Unlike a region, a label passes no
  // object id.
  EXPECT_EQ(w.ExtraFlashVars, (TFlashVarList{{"txtlabelCoord", "120.50,80.00"}}));
  // Compares the whole string, so the order counts as well: the label's own variable comes after
  // the editing ones.
  EXPECT_EQ(w.swfEditPanel->FlashVars(),
            "datasource=project.xml&posmode=true&editmode=true&editmodetype=txtlabel&txtlabelCoord=120.50,80.00");
}

// Unticking automatic width puts 100 into the field, while ticking leaves the number alone. The
// box and its caption must behave the same.
TEST_F(TextLabelPageTest, WidthSwitchOnTheBoxAndOnItsCaption) {
  WriteProject("");
  Open(4);
  // The field's minimum is 1, so it cannot hold the 0 that stands for automatic width in the file.
  auto* width = Get<QSpinBox>("edTxtLabelWidth");
  auto* box = Get<QCheckBox>("chkboxTxtLabelWidthAuto");
  const struct {
    const char* what;
    bool caption;
  } cases[] = {{"the box", false}, {"its caption", true}};
  for (const auto& c : cases) {
    // 333 differs from 100, so the reset on unticking can be seen. The box is ticked at this point
    // in both passes: a new label starts that way, and the first pass ends by ticking it.
    width->setValue(333);
    c.caption ? ClickCaption("lbTxtLabelWidth") : ClickCheck("chkboxTxtLabelWidthAuto");
    EXPECT_FALSE(box->isChecked()) << c.what;
    EXPECT_EQ(width->value(), 100) << "unticked on " << c.what;
    // 150 is neither the reset value 100 nor the earlier 333, so a change made by ticking would
    // show.
    width->setValue(150);
    c.caption ? ClickCaption("lbTxtLabelWidth") : ClickCheck("chkboxTxtLabelWidthAuto");
    EXPECT_TRUE(box->isChecked()) << c.what;
    EXPECT_EQ(width->value(), 150) << "ticking leaves the field alone: " << c.what;
  }
  // The other captions toggle their boxes.
  ClickCaption("lbTxtLabelBgColor");
  EXPECT_TRUE(Get<QCheckBox>("chkboxTxtLabelBgColor")->isChecked());
  ClickCaption("lbTxtLabelCenterText");
  EXPECT_TRUE(Get<QCheckBox>("chkTxtLabelCenterText")->isChecked());
  // The spin boxes hold whole numbers in their ranges.
  EXPECT_EQ(width->minimum(), 1);
  EXPECT_EQ(Get<QSpinBox>("edTxtLabelAlpha")->minimum(), 0);
  EXPECT_EQ(Get<QSpinBox>("edTxtLabelAlpha")->maximum(), 100);
}

// Saves one new label for each row of the shared case table and looks for the three elements that
// depend on the switches.
TEST_F(TextLabelPageTest, WrittenWidthBackgroundAndCentring) {
  for (const auto& c : textlabel_cases::kWriteCases) {
    WriteProject("");
    Open(4);
    Send("txtlabel", "1,2");
    // A click toggles, so it is made just when the box does not yet match the row.
    if (Get<QCheckBox>("chkboxTxtLabelWidthAuto")->isChecked() != c.autoWidth) ClickCheck("chkboxTxtLabelWidthAuto");
    // Has to follow the switch, because unticking automatic width would overwrite the number with
    // 100.
    Get<QSpinBox>("edTxtLabelWidth")->setValue(c.width);
    // This click and the next turn their boxes on, which relies on a newly opened label starting
    // with both off.
    if (c.bg) ClickCheck("chkboxTxtLabelBgColor");
    if (c.centred) ClickCheck("chkTxtLabelCenterText");
    w_->bbQuickSave->click();
    // The closing quote is part of the searched text, so a width of 15 would not be found in 150.
    EXPECT_TRUE(Document().contains(QByteArray(QByteArray("<data id=\"txtlabelwidth\" value=\"") + c.widthText + "\"")))
        << c.what << Document().toStdString();
    EXPECT_TRUE(Document().contains(
        QByteArray(QByteArray("<data id=\"txtlabelbgcolor\" value=\"FFFFFF\" bgalpha=\"100\" enable=\"") + c.enable + "\"")))
        << c.what;
    EXPECT_TRUE(Document().contains(QByteArray(QByteArray("<data id=\"centeredtext\" enable=\"") + c.centredText + "\"")))
        << c.what;
  }
}

// Label 7 differs from the defaults in its category, colour, opacity, width and centring, so
// carried values can be told from fresh ones.
TEST_F(TextLabelPageTest, StoredLabelsAndWhatANewOneCarriesOver) {
  // The ids stand in the file as 3, 7, 5, so a list in file order would fail. The replace calls
  // apply to label 7 alone: they give it category 6 and remove its default background element,
  // leaving the one passed as extra text.
  WriteProject(LabelElement("3", "Three", "0") +
               LabelElement("7", "Seven", "150",
                            "<data id=\"txtlabelbgcolor\" value=\"00FF00\" bgalpha=\"40\" enable=\"yes\"/>"
                            "<data id=\"centeredtext\" enable=\"yes\"/>")
                   .replace("categoryid=\"0\"", "categoryid=\"6\"")
                   .replace("<data id=\"txtlabelbgcolor\" value=\"FFFFFF\" bgalpha=\"100\" enable=\"no\"/>\r\n", "") +
               LabelElement("5", "Alpha"));
  TfrmAdvancedFunction& w = Open();
  // By id, also with "Sort Items" on.
  EXPECT_EQ(Listed(), QStringList({"txtlabel#3=Three", "txtlabel#5=Alpha", "txtlabel#7=Seven"}));
  // By name the order would be Alpha, Seven, Three. The unchanged list shows that sorting does not
  // touch labels.
  w.cbABCSort->click();
  EXPECT_EQ(Listed(), QStringList({"txtlabel#3=Three", "txtlabel#5=Alpha", "txtlabel#7=Seven"}));

  Click(2);
  EXPECT_EQ(Get<QLineEdit>("edTxtLabelName")->text(), "Seven");
  EXPECT_FALSE(Get<QCheckBox>("chkboxTxtLabelWidthAuto")->isChecked());
  EXPECT_EQ(Get<QSpinBox>("edTxtLabelWidth")->value(), 150);
  EXPECT_TRUE(Get<QCheckBox>("chkTxtLabelCenterText")->isChecked());
  EXPECT_EQ(Get<QSpinBox>("edTxtLabelAlpha")->value(), 40);
  Click(0);
  EXPECT_TRUE(Get<QCheckBox>("chkboxTxtLabelWidthAuto")->isChecked()) << "stored 0 is automatic";
  // The 150 is left from label 7, which was shown just before.
  EXPECT_EQ(Get<QSpinBox>("edTxtLabelWidth")->value(), 150) << "the field is left as it was";
  EXPECT_FALSE(Get<QCheckBox>("chkTxtLabelCenterText")->isChecked()) << "no centring child is off";
  Click(2);

  // New: the category, colour, opacity, width and centring of the label
  // shown last; the next id after 7.
  w.NewButtons[3]->click();
  // One more than the highest id, 7. The number of labels, three, plays no part.
  EXPECT_EQ(Get<QLineEdit>("edTxtLabelName")->text(), "TxtLabel8");
  EXPECT_EQ(Get<QComboBox>("cbTxtLabelCategory")->currentIndex(), 6);
  EXPECT_EQ(Get<TColorPickerButton>("cpbTxtLabelBgColor")->SelectedColor(), QColor(0, 255, 0));
  EXPECT_EQ(Get<QSpinBox>("edTxtLabelAlpha")->value(), 40);
  // The carried width stays in the field although automatic width is ticked again below, so
  // unticked state is not carried with it.
  EXPECT_EQ(Get<QSpinBox>("edTxtLabelWidth")->value(), 150);
  EXPECT_TRUE(Get<QCheckBox>("chkTxtLabelCenterText")->isChecked());
  EXPECT_TRUE(Get<QCheckBox>("chkboxTxtLabelWidthAuto")->isChecked());
  // Label 7 has its background switched on. The colour and opacity carry over, but the switch does
  // not.
  EXPECT_FALSE(Get<QCheckBox>("chkboxTxtLabelBgColor")->isChecked());
  EXPECT_TRUE(Get<QPlainTextEdit>("mmoTxtLabelText")->toPlainText().isEmpty());
  // The position starts out unset, so the new label has to be placed before it can be saved.
  EXPECT_TRUE(Field(F::TxtLabelX).isEmpty());
  EXPECT_TRUE(Messages().isEmpty());
}

// A saved change takes the old element out and writes the new one last, under the same id. File
// order and list order therefore differ afterwards.
TEST_F(TextLabelPageTest, ChangedLabelKeepsItsIdAndMovesToTheEnd) {
  WriteProject(LabelElement("1", "One") + LabelElement("2", "Two"));
  TfrmAdvancedFunction& w = Open();
  Click(0);
  Send("txtlabel", "33,44");
  Get<QLineEdit>("edTxtLabelName")->setText("Uno");
  w.bbQuickSave->click();
  const QByteArray doc = Document();
  // If label 2 were missing, its index would be -1 and this comparison would still hold. The count
  // below rules that out.
  EXPECT_LT(doc.indexOf("<ctxtlabel id=\"2\""), doc.indexOf("<ctxtlabel id=\"1\" x=\"33.00\" y=\"44.00\""))
      << doc.toStdString();
  EXPECT_EQ(doc.count("<ctxtlabel "), 2);
  EXPECT_EQ(Listed(), QStringList({"txtlabel#1=Uno", "txtlabel#2=Two"})) << "the list stays by id";
  EXPECT_EQ(w.CurrentItem(), (TMapItem{"1", "txtlabel"}));

  // Cancel with an empty list selects nothing.
  w.lbQuickDeleteAll->setEnabled(true);
  FakeUi::Instance().answers.enqueue(mrYes);
  w.lbQuickDeleteAllClick();
  // The buttons count from 0, so index 3 starts a new text label, the same kind that Open(4)
  // starts.
  w.NewButtons[3]->click();
  w.bbQuickCancel->click();
  EXPECT_EQ(w.listboxAll->count(), 0);
  // Row -1 means no selection. With the list empty, Cancel has no earlier row to go back to.
  EXPECT_EQ(w.listboxAll->currentRow(), -1);
  EXPECT_FALSE(w.EditMode);
}

}  // namespace
}  // namespace overlayeditor_test
