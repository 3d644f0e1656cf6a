#pragma once
// Scripts run in a page of the map player (offscreen web engine) for the
// browser tests: a script's result, and the player's state.

#include <gtest/gtest.h>

#include <QTest>
#include <QVariant>
#include <QWebEnginePage>

namespace playerpage {

// Long enough for a busy machine to start a browser and draw the world map.
constexpr int kWait = 60000;

// Runs `script` in the page and waits for its result.
inline QVariant RunJs(QWebEnginePage* page, const QString& script) {
  QVariant result;
  bool done = false;
  page->runJavaScript(script, [&](const QVariant& v) {
    result = v;
    done = true;
  });
  EXPECT_TRUE(QTest::qWaitFor([&] { return done; }, kWait)) << script.toStdString();
  return result;
}

// "ready" once the player has drawn the map; "none" before it has a box.
inline QString PlayerState(QWebEnginePage* page) {
  return RunJs(page, "(function(){var b=document.querySelector('.olvanta-movie');"
                     "return b?b.getAttribute('data-olvanta-state')||'':'none';})()")
      .toString();
}

inline bool WaitReady(QWebEnginePage* page) {
  return QTest::qWaitFor([&] { return PlayerState(page) == QLatin1String("ready"); }, kWait);
}

}  // namespace playerpage
