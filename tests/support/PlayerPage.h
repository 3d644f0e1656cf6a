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

// Each placemark as drawn, in map pixels and in the order of the document:
// "WxH@x,y" for a picture of W x H whose middle is at x,y, "mark@x,y" for
// the mark of an icon that is no picture. The same facts whether a
// placemark is one picture or a group placed by a transform.
inline QString Placemarks(QWebEnginePage* page) {
  return RunJs(page,
               "Array.prototype.map.call(document.querySelectorAll('.olv-point'),function(p){"
               "var t=p.transform.baseVal.consolidate(),e=t?t.matrix.e:0,f=t?t.matrix.f:0;"
               "var i=p.tagName==='image'?p:p.querySelector('image');"
               "if(!i){var c=p.querySelector('circle');"
               "return c?'mark@'+(e+c.cx.baseVal.value)+','+(f+c.cy.baseVal.value):'nothing';}"
               "var w=+i.getAttribute('width'),h=+i.getAttribute('height');"
               "return w+'x'+h+'@'+(e+ +i.getAttribute('x')+w/2)+','+(f+ +i.getAttribute('y')+h/2);}).join(' ')")
      .toString();
}

}  // namespace playerpage
