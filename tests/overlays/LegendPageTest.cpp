// The legend page in the overlay editor: new and stored legends, the entry
// list and its commands, the dialog "Add Legend Item" and the three imports,
// answered through the UI seam.
#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>

#include "overlays/LegendPage.h"
#include "overlays/OverlayEditorTestSupport.h"
#include "overlays/PageParts.h"
#include "overlays/uAddLegendItem.h"
#include "support/ModalScript.h"

namespace overlayeditor_test {
namespace {

using modalscript::WhenModal;

// The lands are numbered from L1 in the order given, and each colour is written exactly as passed,
// letter case included, which the import test needs.
QByteArray Lands(std::initializer_list<const char*> colors) {
  QByteArray out;
  int n = 0;
  for (const char* c : colors)
    out += "    <land id=\"L" + QByteArray::number(++n) + "\"><data id=\"color\" value=\"" + c + "\"/></land>\r\n";
  return out;
}

// The id also goes into the name, so id "1" is called "Legend 1". The category is always 3, and
// without items the items element is left empty.
QByteArray LegendElement(const char* id, const char* orientation, const char* items = "") {
  return QByteArray("    <legend id=\"") + id + "\" categoryid=\"3\">\r\n"
         "      <data id=\"name\"><![CDATA[Legend " + id + "]]></data>\r\n"
         "      <data id=\"layout\" color=\"FFFFFF\" alpha=\"50\" border=\"yes\" bordercolor=\"CCCCCC\"/>\r\n"
         "      <data id=\"orientation\" value=\"" + orientation + "\"/>\r\n"
         "      <data id=\"items\">" + items + "</data>\r\n"
         "    </legend>\r\n";
}

// The tests work the legend page as a user would and compare two forms of the same entries: the
// page's list, with colours as BBGGRR, and the project document, with colours as RRGGBB. Dialogs
// are answered in advance, by a callback or a queued reply.
class LegendPageTest : public OverlayEditorTest {
 protected:
  void SetUp() override {
    OverlayEditorTest::SetUp();
    pages_.Add([](TfrmAdvancedFunction& e) -> TOverlayPage* { return new TLegendPage(e); });
  }
  // The page is looked up on each call and not kept, because tests open further editors and a
  // stored pointer would belong to an old one.
  TLegendPage* P() const { return Page<TLegendPage>("legend"); }
  QStringList Entries() const {
    QStringList out;
    // This reads the entries the page holds and not the text of its list widget, and gives
    // "description=colour".
    for (const TLegendKey& k : P()->Items().Keys) out << k.Description + '=' + k.Color;
    return out;
  }
  // "Add", with `act` on the dialog (which must close it).
  void Add(std::function<void(TfrmAddLegendItem&)> act) {
    // The callback is armed before the click, since the click opens the modal dialog and does not
    // return until it is closed.
    WhenModal<TfrmAddLegendItem>(std::move(act));
    P()->bbLegendItemPopup->click();
  }
  // The choice is a pointer to a member because the dialog, and so its radio button, does not
  // exist until Add has opened it.
  void Import(QRadioButton* TfrmAddLegendItem::*choice) {
    Add([choice](TfrmAddLegendItem& d) {
      (d.*choice)->setChecked(true);
      d.bbOk->click();
    });
  }
};

TEST_F(LegendPageTest, NewLegendWithoutItemsIsWritten) {
  WriteProject("");
  TfrmAdvancedFunction& w = Open(6);
  EXPECT_EQ(w.pageControlFunction->currentWidget()->objectName(), "tsLegend");
  EXPECT_EQ(Var("editmodetype"), "legend");
  EXPECT_TRUE(w.ExtraFlashVars.isEmpty());
  EXPECT_EQ(P()->edLegendName->text(), "Legend1");
  EXPECT_FALSE(P()->bbLegendItemUpdate->isEnabled());
  EXPECT_FALSE(P()->bbLegendItemDelete->isEnabled());
  EXPECT_FALSE(P()->sbLegendItemsUp->isEnabled());
  EXPECT_FALSE(P()->sbLegendItemsDown->isEnabled());
  // The spin boxes step within their ranges.
  const struct {
    QSpinBox* box;
    int min, max, value;
  } spins[] = {{P()->edLegendBgAlpha, 0, 100, 50},  {P()->edLegendMargin, 0, 100, 5},
               {P()->edLegendSpacing, 0, 100, 10},  {P()->edLegendMaxCol, 1, 10, 1},
               {P()->edLegendKeySize, 1, 100, 12},  {P()->edLegendTextSize, 8, 100, 10}};
  for (const auto& s : spins) {
    EXPECT_EQ(s.box->minimum(), s.min) << s.box->objectName().toStdString();
    EXPECT_EQ(s.box->maximum(), s.max) << s.box->objectName().toStdString();
    EXPECT_EQ(s.box->value(), s.value) << s.box->objectName().toStdString();
  }
  w.bbQuickApply->click();
  EXPECT_TRUE(Messages().isEmpty());
  EXPECT_TRUE(Document().contains("<legend id=\"1\" categoryid=\"0\">\r\n"
                                  "      <data id=\"name\"><![CDATA[Legend1]]></data>\r\n"
                                  "      <data id=\"layout\" color=\"FFFFFF\" alpha=\"50\" border=\"yes\" "
                                  "bordercolor=\"CCCCCC\"/>\r\n"))
      << Document().toStdString();
  // A new legend is given cell 9, the same one that unusable stored cells fall back to.
  EXPECT_TRUE(Document().contains("<data id=\"orientation\" value=\"9\"/>"));
  EXPECT_TRUE(Document().contains("<data id=\"items\"/>")) << Document().toStdString();
  EXPECT_EQ(Listed(), QStringList{"legend#1=Legend1"});
  EXPECT_FALSE(w.EditMode);
}

TEST_F(LegendPageTest, AddDialogRowsAndEntryCommands) {
  WriteProject("");
  Open(6);
  // The answer is queued out here because the colour dialog is opened from within the modal dialog
  // further down.
  FakeUi::Instance().colorAnswers.enqueue(QColor());  // the colour dialog cancelled
  Add([](TfrmAddLegendItem& d) {
    EXPECT_EQ(d.windowTitle(), "Add Legend Item");
    EXPECT_TRUE(d.rbAddNewLegendItem->isChecked());
    EXPECT_TRUE(d.rbImportRegionColorList->isEnabled());
    EXPECT_EQ(d.pnlLegendColor[0]->Color(), QColor(255, 0, 0));
    EXPECT_EQ(d.pnlLegendColor[4]->Color(), QColor(255, 0, 255));
    Q_EMIT d.pnlLegendColor[0]->Clicked();  // cancelled, the row counts all the same
    EXPECT_TRUE(d.cbItem[0]->isChecked());
    // Setting the focus stands for the user entering the field; the events have to be processed
    // for the row's box to react before it is checked.
    d.edLegendDescription[2]->setFocus();
    QCoreApplication::processEvents();
    EXPECT_TRUE(d.cbItem[2]->isChecked()) << "entering a description checks its row";
    d.edLegendDescription[2]->setText("Blue zone");
    d.bbOk->click();
  });
  // The two checked rows are added in row order. The first has no description but keeps its red,
  // which is FF0000 as RRGGBB and 0000FF as held here; the third row's blue becomes FF0000.
  EXPECT_EQ(Entries(), QStringList({"=0000FF", "Blue zone=FF0000"})) << "keys are BBGGRR";
  // The last entry added becomes the current one, so its values fill the fields, and it can move
  // up but not down.
  EXPECT_EQ(P()->listboxLegendItems->currentRow(), 1);
  EXPECT_EQ(P()->edLegendDescription->text(), "Blue zone");
  EXPECT_EQ(P()->pnlLegendColor->Color(), QColor(0, 0, 255));
  EXPECT_TRUE(P()->sbLegendItemsUp->isEnabled());
  EXPECT_FALSE(P()->sbLegendItemsDown->isEnabled());

  // Cancel adds nothing.
  Add([](TfrmAddLegendItem& d) {
    d.cbItem[1]->setChecked(true);
    d.bbCancel->click();
  });
  EXPECT_EQ(Entries().size(), 2);

  // Update, up, down and delete.
  P()->edLegendDescription->setText("Deep water");
  FakeUi::Instance().colorAnswers.enqueue(QColor(0x11, 0x22, 0x33));
  Q_EMIT P()->pnlLegendColor->Clicked();
  // Update puts the description and the panel's colour into the current entry together; the colour
  // 112233 is held as 332211.
  P()->bbLegendItemUpdate->click();
  EXPECT_EQ(Entries(), QStringList({"=0000FF", "Deep water=332211"}));
  EXPECT_EQ(P()->listboxLegendItems->item(1)->text(), "Deep water");
  // Moving up swaps the entry with the one above and the selection goes along, so it is now first
  // and just the down button stays enabled.
  P()->sbLegendItemsUp->click();
  EXPECT_EQ(Entries(), QStringList({"Deep water=332211", "=0000FF"}));
  EXPECT_EQ(P()->listboxLegendItems->currentRow(), 0);
  EXPECT_FALSE(P()->sbLegendItemsUp->isEnabled());
  EXPECT_TRUE(P()->sbLegendItemsDown->isEnabled());
  P()->listboxLegendItems->setCurrentRow(1);
  EXPECT_EQ(P()->edLegendDescription->text(), "") << "a click shows the entry";
  P()->bbLegendItemDelete->click();
  EXPECT_EQ(Entries(), QStringList{"Deep water=332211"});
  EXPECT_EQ(P()->listboxLegendItems->currentRow(), 0) << "the first entry after a delete";
  // Deleting the last remaining entry leaves nothing to show: the fields go back to black and an
  // empty text, and the update and delete buttons are disabled.
  P()->bbLegendItemDelete->click();
  EXPECT_TRUE(Entries().isEmpty());
  EXPECT_EQ(P()->pnlLegendColor->Color(), QColor(Qt::black));
  EXPECT_TRUE(P()->edLegendDescription->text().isEmpty());
  EXPECT_FALSE(P()->bbLegendItemUpdate->isEnabled());
  EXPECT_FALSE(P()->bbLegendItemDelete->isEnabled());
}

TEST_F(LegendPageTest, ImportsAskBeforeReplacing) {
  // With the fixture's region in B6DEFC: two colours, letter case aside.
  WriteProject(Lands({"b6defc", "00FF00", "B6DEFC"}) +
               "    <line id=\"1\"><data id=\"linepara\" color=\"123456\"/></line>\r\n");
  Open(6);
  Import(&TfrmAddLegendItem::rbImportRegionColorList);
  EXPECT_TRUE(Messages().isEmpty()) << "an empty list is filled without a question";
  // The colours b6defc and B6DEFC count as one and the first one found sets the order. Each is
  // turned round for the list, B6DEFC to FCDEB6, and described by a running number.
  EXPECT_EQ(Entries(), QStringList({"Legend Item 1=FCDEB6", "Legend Item 2=00FF00"}));
  Add([](TfrmAddLegendItem& d) {
    d.cbItem[3]->setChecked(true);
    d.bbOk->click();
  });
  ASSERT_EQ(Entries().size(), 3);

  // No means append: the three entries stay and two more make five. Their numbering starts again
  // at 1, and the last one added becomes the current entry.
  FakeUi::Instance().answers.enqueue(mrNo);
  Import(&TfrmAddLegendItem::rbImportRegionColorList);
  EXPECT_EQ(Messages(), QStringList{"The legend already consist of items, choose [Yes] to replace legend item list,"
                                    "\r\n[No] to append the region color list."});
  EXPECT_EQ(FakeUi::Instance().messages.last().type, TMsgDlgType::mtInformation);
  EXPECT_EQ(FakeUi::Instance().messages.last().buttons, mbYes | mbNo);
  EXPECT_EQ(Entries().size(), 5);
  EXPECT_EQ(Entries().mid(3), QStringList({"Legend Item 1=FCDEB6", "Legend Item 2=00FF00"}));
  EXPECT_EQ(P()->listboxLegendItems->currentRow(), 4);

  // Yes drops all five entries for the single line colour, 123456 held as 563412.
  FakeUi::Instance().answers.enqueue(mrYes);
  Import(&TfrmAddLegendItem::rbImportLineColorList);
  EXPECT_TRUE(Messages().last().endsWith("[No] to append the lines color list."));
  EXPECT_EQ(Entries(), QStringList{"Legend Item 1=563412"});

  // No heat map setting: nothing happens. Three limits with three colours:
  // the message, the list unchanged.
  const qsizetype shown = Messages().size();
  // Without a heat map setting the import ends without a message, so the message count must stay
  // as it was.
  Import(&TfrmAddLegendItem::rbImportDiscreteHeatMapColorList);
  EXPECT_EQ(Messages().size(), shown);
  // Three limits divide the values into four bands, so three colours do not match them. The file
  // is rewritten while the editor is open, and the import sees the new content because it reads
  // the document when it runs.
  WriteProject("    <module><config id=\"heatmap\" value=\"on\" type=\"discrete\"><rangevalue><![CDATA[10,20,30]]>"
               "</rangevalue><colorvalue><![CDATA[FF0000,00FF00,0000FF]]></colorvalue></config></module>\r\n");
  Import(&TfrmAddLegendItem::rbImportDiscreteHeatMapColorList);
  EXPECT_EQ(Messages().last(), "No data found in heat map (discrete range color type) setting!");
  EXPECT_EQ(FakeUi::Instance().messages.last().type, TMsgDlgType::mtInformation);
  EXPECT_EQ(Entries(), QStringList{"Legend Item 1=563412"});

  // A damaged document.
  ASSERT_TRUE(testenv::WriteBytes(path_, "<zariroviz><land"));
  Import(&TfrmAddLegendItem::rbImportRegionColorList);
  EXPECT_EQ(Messages().last(), "Xml Failed");
  EXPECT_EQ(Entries(), QStringList{"Legend Item 1=563412"});
}

TEST_F(LegendPageTest, HeatMapBandsAndCustomMaps) {
  WriteProject("    <module><config id=\"heatmap\" value=\"on\" type=\"discrete\"><rangevalue><![CDATA[10,20,30]]>"
               "</rangevalue><colorvalue><![CDATA[FF0000,00FF00,0000FF,FFFF00]]></colorvalue></config></module>\r\n");
  TfrmAdvancedFunction& w = Open(6);
  Import(&TfrmAddLegendItem::rbImportDiscreteHeatMapColorList);
  // The limits 10, 20 and 30 give a band below the first, two between neighbours and one from the
  // last upwards, each with the colour at its own place in the list. The comparison signs are held
  // as entities.
  EXPECT_EQ(Entries(), QStringList({"&lt; 10=0000FF", "10 - 20=00FF00", "20 - 30=FF0000", "&gt;= 30=00FFFF"}));
  w.bbQuickApply->click();
  // Writing turns the colours back: the entry held as 0000FF is stored as FF0000, the colour the
  // heat map gave.
  EXPECT_TRUE(Document().contains("<item id=\"1\" color=\"FF0000\"><![CDATA[&lt; 10]]></item>")) << Document().toStdString();
  EXPECT_TRUE(Document().contains("<item id=\"4\" color=\"FFFF00\"><![CDATA[&gt;= 30]]></item>"));

  // The first editor is destroyed before the next is made. This one is built by hand because the
  // custom map flag has to be set between construction and show(); handing it to the fixture lets
  // P() and Add() work on it.
  w_.reset();
  auto editor = std::make_unique<TfrmAdvancedFunction>(nullptr, pages_);
  editor->IsCustomMap = true;
  editor->OpenMode = 6;
  w_ = std::move(editor);
  w_->show();
  QCoreApplication::processEvents();
  Add([](TfrmAddLegendItem& d) {
    EXPECT_FALSE(d.rbImportRegionColorList->isEnabled()) << "a custom map has no region colours";
    EXPECT_TRUE(d.rbImportLineColorList->isEnabled());
    d.bbCancel->click();
  });
}

TEST_F(LegendPageTest, StoredLegendsRenumberedAndAtTheirCell) {
  const struct {
    const char* stored;
    // A usable cell such as 4 is written back as it was; 0 and 12 are out of range and "x" is not
    // a number, so all three become 9.
    const char* written;
  } cells[] = {{"4", "4"}, {"0", "9"}, {"12", "9"}, {"x", "9"}};
  for (const auto& c : cells) {
    // The project is written anew for each row, since applying the legend in the row before has
    // changed its entries and its place.
    WriteProject(LegendElement("1", c.stored,
                               "<item id=\"7\" color=\"FF0000\"><![CDATA[a]]></item>"
                               "<item id=\"9\" color=\"00FF00\"><![CDATA[b]]></item>") +
                 LegendElement("2", "1"));
    TfrmAdvancedFunction& w = Open();
    Click(0);
    EXPECT_EQ(P()->edLegendName->text(), "Legend 1");
    EXPECT_EQ(P()->cbLegendCategory->currentIndex(), 3);
    EXPECT_EQ(Entries(), QStringList({"a=0000FF", "b=00FF00"}));
    EXPECT_EQ(P()->listboxLegendItems->currentRow(), 0);
    EXPECT_EQ(P()->edLegendDescription->text(), "a");
    // The first entry moves down, so the order becomes b, a. The document then numbers them 1 and
    // 2 by position, and the stored ids 7 and 9 are gone.
    P()->sbLegendItemsDown->click();
    w.bbQuickApply->click();
    const QByteArray doc = Document();
    EXPECT_LT(doc.indexOf("<legend id=\"2\""), doc.indexOf("<legend id=\"1\"")) << "moved to the end";
    EXPECT_TRUE(doc.contains(QByteArray(QByteArray("<data id=\"orientation\" value=\"") + c.written + "\"/>"))) << c.stored;
    EXPECT_TRUE(doc.contains("<item id=\"1\" color=\"00FF00\"><![CDATA[b]]></item>")) << doc.toStdString();
    EXPECT_TRUE(doc.contains("<item id=\"2\" color=\"FF0000\"><![CDATA[a]]></item>"));
    // The legend keeps its id although it now stands after the other one, so the selection has to
    // follow the item and not its old row.
    EXPECT_EQ(w.CurrentItem(), (TMapItem{"1", "legend"}));
  }
}

TEST_F(LegendPageTest, KeyHeldAs0000FFIsDrawnRed) {
  WriteProject(LegendElement("1", "9", "<item id=\"1\" color=\"FF0000\"><![CDATA[Red]]></item>"));
  TfrmAdvancedFunction& w = Open();
  w.resize(870, 730);
  Click(0);
  QCoreApplication::processEvents();
  ASSERT_EQ(Entries(), QStringList{"Red=0000FF"});
  QListWidget* list = P()->listboxLegendItems;
  const QRect entry = list->visualItemRect(list->item(0));
  EXPECT_EQ(entry.height(), 21);
  // The selection is cleared so that its highlight cannot colour the pixel read below.
  list->clearSelection();
  const QImage shot = list->viewport()->grab().toImage();
  // The entry is 21 pixels high, so y = 10 is its middle row, and x = 9 lies in the colour key. If
  // the held 0000FF were taken for RRGGBB, the key would be blue.
  EXPECT_EQ(shot.pixelColor(entry.topLeft() + QPoint(9, 10)), QColor(255, 0, 0));
  // The record made from the form has the colour as RRGGBB again, the same text that was stored.
  EXPECT_EQ(LegendRecord(P()->Form()).Items.at(0).Color, "FF0000");
}

}  // namespace
}  // namespace overlayeditor_test
