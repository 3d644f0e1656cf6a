#pragma once
// The overlay editor over a new world project with the map player running in
// the web engine (offscreen), for the browser tests of the editing loop:
// open the editor at the map's own size (Open(mode, "800", "386")) so that
// panel pixels are map pixels, wait for PanelReady(), then click the map.

#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineView>

#include "mainwindow/MainWindowTestSupport.h"
#include "overlays/OverlayEditorTestSupport.h"
#include "support/PlayerPage.h"

namespace overlayeditor_test {

class OverlayEditorBrowserTest : public OverlayEditorTest {
 protected:
  void SetUp() override {
    testenv::UseShippedProgramFolder();
    auto main = mainwindow_test::ShowMainWindow();
    ASSERT_TRUE(main->NewProjectFromTemplateFile(MapsDir + "worldcountries/map.xml"));
    main.reset();
    path_ = WorkProjectDir + "project.xml";
    FakeUi::Instance().Reset();
  }

  // Waits until the panel that runs now has drawn the map.
  bool PanelReady() {
    TShockwaveFlashEx* panel = w_->swfEditPanel;
    if (!panel) return false;
    return QTest::qWaitFor([&] { return panel == w_->swfEditPanel && panel->WebView() &&
                                        playerpage::PlayerState(panel->WebView()->page()) == "ready"; },
                           playerpage::kWait);
  }
  QWebEnginePage* Page() const { return w_->swfEditPanel->WebView()->page(); }
  QWidget* Input() const { return w_->swfEditPanel->WebView()->focusProxy(); }
  void ClickMap(const QPoint& at) { QTest::mouseClick(Input(), Qt::LeftButton, Qt::NoModifier, at); }
};

}  // namespace overlayeditor_test
