// The kinds' pages together in the editor at its design size: the colour
// buttons share the editor's one colour dialog, which opens with the
// button's colour and is then held by the editor as the colour its dialog
// last held (the batch edit's "Color..." opens with it); the info boxes of the
// mouse events keep their natural heights on the low page below the map.
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabWidget>

#include "overlays/InfoBoxGroup.h"
#include "overlays/MouseClickEditor.h"
#include "overlays/MouseOverEditor.h"
#include "overlays/OverlayEditorTestSupport.h"
#include "overlays/PageParts.h"
#include "overlays/PlacemarkPage.h"
#include "overlays/RegionPage.h"
#include "platform/ui/ColorPickerButton.h"

namespace overlayeditor_test {
namespace {

// The pages are set in the constructor, which gtest runs before SetUp and the test body, so they
// are there by the time a test opens the editor.
class KindPagesTest : public OverlayEditorTest {
 protected:
  KindPagesTest() { pages_ = OverlayPages(); }
};

TEST_F(KindPagesTest, EachButtonPresetsTheEditorsDialogAndKeepsWhatItChose) {
  // A type may come up more than once, as each row is about one button. The three region shapes
  // are spread over the region buttons instead of pairing every shape with every button.
  const struct {
    const char* type;
    const char* button;
  } cases[] = {
      {"line", "cpbLineColor"},
      {"curve", "cpbCurveColor"},
      {"path", "cpbPathColor"},
      {"txtlabel", "cpbTxtLabelBgColor"},
      {"legend", "cpbLegendBgColor"},
      {"legend", "cpbLegendBorderColor"},
      {"legend", "cpbLegendTextColor"},
      {"region_rect", "cpbRegionNormalColor"},
      {"region_circle", "cpbRegionHighlightColor"},
      {"region_poly", "cpbRegionBorderColor"},
      // The pickers of the mouse-event tabs and their info boxes.
      {"point", "cpbMouseOverBgColor"},
      {"point", "cpbMouseOverInfoBoxBgColor"},
      {"point", "cpbPointClickInfoBoxSymbolColor"},
      {"region_rect", "cpbRegionMouseOverBorderColor"},
      {"region_circle", "cpbRegionMouseOverInfoBoxBorderColor"},
      {"region_poly", "cpbRegionPointClickInfoBoxBgColor"},
  };
  // Black, this colour and the chosen one all differ, so each check can tell which step set the
  // value it reads.
  const QColor shown(0x10, 0x20, 0x30);
  const QColor chosen(0xA0, 0xB0, 0xC0);
  // One editor serves all the rows, so its dialog colour carries over from row to row and is put
  // back to black in each.
  WriteProject("");
  TfrmAdvancedFunction& w = Open();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    w.NewButtonClick(c.type);
    // The button is looked up by object name, so renaming a widget makes the ASSERT below fail for
    // its row.
    auto* button = w.findChild<TColorPickerButton*>(QLatin1String(c.button));
    ASSERT_NE(button, nullptr);
    button->SetSelectedColor(shown);
    w.ColorDialogColor = Qt::black;

    // QColorDialog returns an invalid colour when cancelled, and the fake's answer does the same.
    // The dialog colour still changes from black, because the preset happens before the answer.
    FakeUi::Instance().colorAnswers.enqueue(QColor());  // Cancel
    button->click();
    EXPECT_EQ(w.ColorDialogColor, shown) << "the dialog was preset with the button's colour";
    EXPECT_EQ(button->SelectedColor(), shown) << "Cancel keeps the colour";

    FakeUi::Instance().colorAnswers.enqueue(chosen);
    button->click();
    EXPECT_EQ(button->SelectedColor(), chosen);
    EXPECT_EQ(w.ColorDialogColor, chosen) << "the editor holds the chosen colour";
    EXPECT_TRUE(FakeUi::Instance().colorAnswers.isEmpty()) << "one dialog a click";
    // The check above does not stop the test, so an answer left over is dropped here; otherwise
    // the next row would take it as its own.
    FakeUi::Instance().colorAnswers.clear();
  }
}

TEST_F(KindPagesTest, TheLegendEntryColourSharesTheEditorsDialog) {
  const QColor chosen(0x0A, 0x0B, 0x0C);
  WriteProject("");
  TfrmAdvancedFunction& w = Open();
  w.NewButtonClick("legend");
  // The legend entry's colour is a TColorPanel and not a picker button, so it is driven through
  // its Clicked signal. The expected order is the same: preset, then keep on Cancel or take the
  // answer.
  auto* panel = w.findChild<TColorPanel*>(QStringLiteral("pnlLegendColor"));
  ASSERT_NE(panel, nullptr);
  panel->SetColor(Qt::red);
  w.ColorDialogColor = Qt::black;
  FakeUi::Instance().colorAnswers.enqueue(QColor());  // Cancel
  Q_EMIT panel->Clicked();
  EXPECT_EQ(w.ColorDialogColor, QColor(Qt::red)) << "preset with the entry's colour";
  EXPECT_EQ(panel->Color(), QColor(Qt::red)) << "Cancel keeps the colour";
  FakeUi::Instance().colorAnswers.enqueue(chosen);
  Q_EMIT panel->Clicked();
  EXPECT_EQ(panel->Color(), chosen);
  EXPECT_EQ(w.ColorDialogColor, chosen);
  EXPECT_TRUE(FakeUi::Instance().colorAnswers.isEmpty());
}

// The fields of an info box that are lower than they need to be drawn whole.
QStringList Squeezed(const QWidget* group) {
  QStringList squeezed;
  // findChildren() goes down through all levels, so it also finds the line edits that live inside
  // spin boxes and combo boxes; they are sorted out below.
  for (const QWidget* field : group->findChildren<QWidget*>()) {
    const bool typed = qobject_cast<const QLineEdit*>(field) || qobject_cast<const QAbstractSpinBox*>(field) ||
                       qobject_cast<const QComboBox*>(field) || qobject_cast<const QPlainTextEdit*>(field);
    // The edit inside a spin box or combo box is the box's own business.
    const QWidget* owner = field->parentWidget();
    const bool inner = qobject_cast<const QAbstractSpinBox*>(owner) || qobject_cast<const QComboBox*>(owner);
    // A minimum height set on the field wins over the one its size hint asks for. A field 18 high
    // that needs 22 is listed as its name followed by "18 < 22".
    const int needed = field->minimumHeight() > 0 ? field->minimumHeight() : field->minimumSizeHint().height();
    // Hidden fields are passed over, as a layout need not have given them a real height.
    if (typed && !inner && field->isVisible() && field->height() < needed)
      squeezed << field->objectName() + QStringLiteral(" %1 < %2").arg(field->height()).arg(needed);
  }
  return squeezed;
}

TEST_F(KindPagesTest, InfoBoxesOfTheMouseEventsKeepTheirNaturalHeights) {
  WriteProject("");
  // The two pages are different classes with different member names, so each row brings accessors
  // that find the tabs and the two editors. The dynamic_cast relies on the row's type naming the
  // page of that class.
  const struct {
    const char* type;
    QTabWidget* (*tabs)(TOverlayPage*);
    TMouseOverEditor* (*over)(TOverlayPage*);
    TMouseClickEditor* (*click)(TOverlayPage*);
  } cases[] = {
      {"point", [](TOverlayPage* p) { return dynamic_cast<TPlacemarkPage*>(p)->pageControlPoints; },
       [](TOverlayPage* p) { return dynamic_cast<TPlacemarkPage*>(p)->tsMouseOverEvent; },
       [](TOverlayPage* p) { return dynamic_cast<TPlacemarkPage*>(p)->tsMouseClickEvent; }},
      {"region_poly", [](TOverlayPage* p) { return dynamic_cast<TRegionPage*>(p)->pageControlRegions; },
       [](TOverlayPage* p) { return dynamic_cast<TRegionPage*>(p)->tsRegionMouseOverEvent; },
       [](TOverlayPage* p) { return dynamic_cast<TRegionPage*>(p)->tsRegionMouseClickEvent; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    TfrmAdvancedFunction& w = Open();
    // The size is set before anything is measured, since the heights given to the fields depend on
    // it.
    w.resize(870, 730);  // the design size
    w.NewButtonClick(c.type);
    TOverlayPage* page = w.PageOf(c.type);
    ASSERT_NE(page, nullptr);
    // The info box has to be chosen and its tab brought to the front before the group is visible,
    // and the events processed before its heights are final. The ASSERT leaves just this lambda,
    // so the second call still runs when the first fails.
    const auto check = [&](QRadioButton* infoBox, QWidget* sub, TInfoBoxGroup* group, const char* what) {
      infoBox->setChecked(true);
      c.tabs(page)->setCurrentWidget(sub);
      QCoreApplication::processEvents();
      ASSERT_TRUE(group->isVisible()) << what;
      EXPECT_EQ(Squeezed(group), QStringList()) << what;
    };
    TMouseOverEditor* over = c.over(page);
    // The mouse-over tab is measured with rdInfoBoxV and the click tab with rdInfoBoxH, so both
    // choices are covered for each kind.
    check(over->rdInfoBoxV, over, over->gbInfoBox, "mouse over");
    TMouseClickEditor* click = c.click(page);
    check(click->rdInfoBoxH, click, click->gbInfoBox, "mouse click");
  }
}

}  // namespace
}  // namespace overlayeditor_test
