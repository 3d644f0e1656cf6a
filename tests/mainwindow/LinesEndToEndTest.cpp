// Lines, curves and paths from end to end: drawn with the mouse in the
// overlay editor's edit panel (the map player in the web engine), applied,
// coloured together by the batch edit, the editor closed, the project saved
// and opened again: they are listed with their values and drawn in the new
// colour.
#include <gtest/gtest.h>

#include <QAction>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineView>

#include "mainwindow/ProjectWindowTestSupport.h"
#include "overlays/LineKindPage.h"
#include "overlays/PictureCombo.h"
#include "overlays/uAdvancedFunction.h"
#include "platform/ui/ColorPickerButton.h"
#include "platform/ui/ShockwaveEx.h"
#include "support/DrawnOverlays.h"
#include "support/PlayerPage.h"

using namespace project_window_test;

namespace {

using F = TEditPanelField;
using playerpage::kWait;
using playerpage::RunJs;

const QColor kGreen(0x2E, 0x9E, 0x44);

bool Near(const QColor& a, const QColor& b) {
  return std::abs(a.red() - b.red()) <= 6 && std::abs(a.green() - b.green()) <= 6 && std::abs(a.blue() - b.blue()) <= 6;
}

// The editor as the user works it, its panel at the map's own size.
struct TEditorHand {
  TfrmAdvancedFunction& e;

  bool PanelReady() const {
    TShockwaveFlashEx* panel = e.swfEditPanel;
    return panel && QTest::qWaitFor([&] {
      return panel == e.swfEditPanel && panel->WebView() &&
             playerpage::PlayerState(panel->WebView()->page()) == "ready";
    }, kWait);
  }
  QWidget* Input() const { return e.swfEditPanel->WebView()->focusProxy(); }
  void Drag(const QPoint& from, const QPoint& to) const {
    QTest::mousePress(Input(), Qt::LeftButton, Qt::NoModifier, from);
    QTest::mouseMove(Input(), (from + to) / 2);
    QTest::mouseMove(Input(), to);
    QTest::mouseRelease(Input(), Qt::LeftButton, Qt::NoModifier, to);
  }
  bool Filled(F field) const {
    return QTest::qWaitFor([&] { return !e.PositionField(field)->text().isEmpty(); }, kWait);
  }
  // Thick and opaque, so that a pixel of it shows its colour.
  void Apply(const char* word) const {
    auto* page = dynamic_cast<TLineKindPage*>(e.PageOf(word));
    page->cbThick->setCurrentIndex(5);
    page->edOpacity->setValue(100);
    e.bbQuickSave->click();
  }
  int Row(const QString& type, const QString& id) const { return e.FindItemIndex(id, type); }
  void Select(std::initializer_list<int> rows) const {
    bool first = true;
    for (int row : rows) {
      e.listboxAll->setCurrentRow(row, first ? QItemSelectionModel::ClearAndSelect : QItemSelectionModel::Select);
      first = false;
    }
  }
  QColor MapPixel(const QPoint& at) const {
    QWidget* view = e.swfEditPanel->WebView();
    return view->grab().toImage().pixelColor(at * view->devicePixelRatio());
  }
};

class LinesEndToEndTest : public ProjectWindowTest {};

TEST_F(LinesEndToEndTest, DrawnAppliedColouredSavedAndOpenedAgain) {
  NewProject("worldcountries");
  // A second item of each kind is there already, so that each kind can be
  // coloured as a selection.
  ASSERT_TRUE(drawn::WriteAll(
      WorkProjectXml(),
      {drawn::Line("Sea route", {"560.00", "320.00", "none", "0"}, {"700.00", "330.00", "none", "0"},
                   drawn::Solid("000000")),
       drawn::Curve("Air route", {"560.00", "60.00", "none", "0"}, {"700.00", "60.00", "none", "0"}, "630.00", "40.00",
                    drawn::Solid("000000")),
       drawn::Path("River walk", "100.00,330.00,160.00,340.00", drawn::Solid("000000"))}));
  w_->PublishWidth = "800";
  w_->PublishHeight = "386";
  w_->PreviewResizeTimer->stop();

  bool ran = false;
  modalscript::WhenModal<TfrmAdvancedFunction>([&](TfrmAdvancedFunction& editor) {
    ran = true;
    const TEditorHand hand{editor};
    EXPECT_EQ(editor.CurrentType, "line") << "opened on a new line";
    ASSERT_TRUE(hand.PanelReady());
    hand.Drag({100, 100}, {300, 150});
    ASSERT_TRUE(hand.Filled(F::LineBY));
    hand.Apply("line");
    editor.NewButtonClick("curve");
    ASSERT_TRUE(hand.PanelReady());
    hand.Drag({400, 220}, {600, 220});
    ASSERT_TRUE(hand.Filled(F::CurvePY));
    hand.Apply("curve");
    editor.NewButtonClick("path");
    ASSERT_TRUE(hand.PanelReady());
    for (const QPoint p : {QPoint(150, 250), QPoint(250, 300), QPoint(350, 260)})
      QTest::mouseClick(hand.Input(), Qt::LeftButton, Qt::NoModifier, p);
    // Ended by a double click once the page has taken the clicks (the engine
    // counts none from synthetic presses, so the page gets the event itself).
    ASSERT_TRUE(QTest::qWaitFor([&] {
      return RunJs(editor.swfEditPanel->WebView()->page(),
                   "(function(){var e=document.querySelector('.olv-editing');"
                   "return e?(e.getAttribute('d').match(/[ML]/g)||[]).length:0;})()")
                 .toInt() == 3;
    }, kWait));
    RunJs(editor.swfEditPanel->WebView()->page(),
          "document.querySelector('.olvanta-movie svg').dispatchEvent(new MouseEvent('dblclick',{bubbles:true}))");
    ASSERT_TRUE(hand.Filled(F::PathCoords));
    hand.Apply("path");
    EXPECT_TRUE(FakeUi::Instance().messages.isEmpty());

    // Each kind coloured as one selection.
    for (const auto& [type, command] : {std::pair{"line", "miLineColor"}, std::pair{"curve", "miCurveColor"},
                                        std::pair{"path", "miPathColor"}}) {
      hand.Select({hand.Row(type, "1"), hand.Row(type, "2")});
      EXPECT_EQ(editor.MultipleEditType, type);
      FakeUi::Instance().colorAnswers.enqueue(kGreen);
      editor.popupMultipleEdit->findChild<QAction*>(command)->trigger();
    }
    editor.reject();
  });
  w_->bbMapLines->click();
  ASSERT_TRUE(ran);
  EXPECT_TRUE(w_->Modified);
  const QString saved = Project("lines");
  SaveAs(saved);
  ASSERT_TRUE(QFileInfo(saved).isFile());

  ASSERT_TRUE(w_->OpenProject(saved));
  w_->PublishWidth = "800";
  w_->PublishHeight = "386";
  w_->PreviewResizeTimer->stop();
  ran = false;
  modalscript::WhenModal<TfrmAdvancedFunction>([&](TfrmAdvancedFunction& editor) {
    ran = true;
    const TEditorHand hand{editor};
    QStringList listed;
    for (int row = 0; row < editor.listboxAll->count(); ++row)
      listed << editor.ItemAt(row).ItemType + '#' + editor.ItemAt(row).ItemId + '=' + editor.listboxAll->item(row)->text();
    EXPECT_EQ(listed, QStringList({"line#1=Sea route", "line#2=Line2", "curve#1=Air route", "curve#2=Curve2",
                                   "path#1=River walk", "path#2=Path2"}));
    // Their values on their pages.
    hand.Select({hand.Row("line", "2")});
    auto* linePage = dynamic_cast<TLineKindPage*>(editor.PageOf("line"));
    EXPECT_EQ(linePage->cpbColor->SelectedColor(), kGreen);
    EXPECT_EQ(linePage->cbThick->currentIndex(), 5);
    EXPECT_EQ(linePage->edOpacity->value(), 100);
    EXPECT_EQ(editor.PositionField(F::LineAX)->text() + ',' + editor.PositionField(F::LineBY)->text(),
              "100.00,150.00");
    hand.Select({hand.Row("curve", "2")});
    EXPECT_EQ(editor.PositionField(F::CurvePX)->text() + ',' + editor.PositionField(F::CurvePY)->text(),
              "500.00,220.00");
    hand.Select({hand.Row("path", "2")});
    EXPECT_EQ(editor.PositionField(F::PathCoords)->text(), "150.00,250.00,250.00,300.00,350.00,260.00");
    EXPECT_EQ(dynamic_cast<TLineKindPage*>(editor.PageOf("path"))->cpbColor->SelectedColor(), kGreen);

    // Drawn in the new colour: each drawn item, and the one coloured with it.
    // The overlays' layer may be painted a frame after the page is ready: each point is looked at until it shows.
    editor.bbQuickCancel->click();
    ASSERT_TRUE(hand.PanelReady());
    for (const QPoint at : {QPoint(200, 125), QPoint(500, 220), QPoint(200, 275), QPoint(630, 325),
                            QPoint(130, 335)}) {
      QColor seen;
      EXPECT_TRUE(QTest::qWaitFor([&] { return Near(seen = hand.MapPixel(at), kGreen); }, kWait))
          << at.x() << "," << at.y() << " " << seen.name().toStdString();
    }
    editor.reject();
  });
  w_->tbAdvancedFunction->click();
  EXPECT_TRUE(ran);
}

}  // namespace
