/*
 * Checks the reminder window as built and the preview command that shows it before opening a page.
 * The first test makes the form directly and looks at its texts, geometry and pixels. The second
 * runs the command over a table of cases: a step queued beforehand acts on the form from inside
 * its modal loop, and the outcome is then read from the reminder flag and from the URLs that
 * FakeUi recorded.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include <functional>

#include "mainwindow/unitSecureReminder.h"
#include "support/FakeUi.h"

namespace {

const QString kPage = QStringLiteral("/work/olvanta.htm");

// Runs `act` on the reminder once its modal loop is running.
void WhenShown(std::function<void(TfrmSecureReminder&)> act) {
  // The zero timer fires only when an event loop runs, so this must be queued before the call that
  // blocks in the modal loop. `act` is captured by copy because WhenShown has returned by then.
  QTimer::singleShot(0, [act] {
    ASSERT_NE(frmSecureReminder, nullptr);
    ASSERT_TRUE(frmSecureReminder->isVisible());
    act(*frmSecureReminder);
  });
}

TEST(SecureReminder, DesignState) {
  TfrmSecureReminder form;
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Preview in Browser"));
  EXPECT_EQ(form.size(), QSize(482, 160));
  EXPECT_EQ(form.lbHeader->text(), QStringLiteral("Reminder: About previewing website in browser locally"));
  EXPECT_TRUE(form.lbHeader->font().bold());
  EXPECT_EQ(form.lbContent->text(),
            QStringLiteral("When preview website in browser locally, all hyperlinks to remote websites are "
                           "blocked by the browser and you will see a security warning. "));
  EXPECT_EQ(form.TntLabel1->text(),
            QStringLiteral("This is perfectly normal and all hyperlink will work correctly when viewing online."));
  EXPECT_EQ(form.cbDisable->text(), QStringLiteral("Do not show this reminder next time"));
  EXPECT_FALSE(form.cbDisable->isChecked());
  EXPECT_EQ(form.bbClose->text(), QStringLiteral("Close"));
  EXPECT_EQ(form.bbClose->pos(), QPoint(400, 124));
  EXPECT_EQ(form.pnlHeader->height(), 33);
  EXPECT_FALSE(form.pnlHeader->autoFillBackground());
  form.show();
  EXPECT_TRUE(form.pnlHeader->autoFillBackground());
  // The header strip is drawn white under the window's own background.
  const QImage image = form.grab().toImage();
  const qreal ratio = form.devicePixelRatio();
  // Both points are in the form's logical pixels, scaled to the grabbed picture. Row 2 lies in the
  // 33-pixel header, row 40 below it.
  EXPECT_EQ(image.pixelColor(QPoint(470, 2) * ratio).rgb() & 0xFFFFFF, 0xFFFFFFu);
  EXPECT_NE(image.pixelColor(QPoint(470, 40) * ratio).rgb() & 0xFFFFFF, 0xFFFFFFu);
  const QString folder = qEnvironmentVariable("OLVANTA_SCREENSHOT_DIR");
  if (!folder.isEmpty()) {
    EXPECT_TRUE(image.save(folder + QStringLiteral("/secure-reminder.png")));
  }
}

TEST(SecureReminder, PreviewCommand) {
  const struct {
    const char* name;
    bool reminderOn;
    bool tick;
    bool byCloseButton;  // otherwise the title bar's close
    bool reminderAfter;
  } cases[] = {
      {"reminder off", false, false, true, false},
      {"closed, not ticked", true, false, true, true},
      {"closed by title bar, not ticked", true, false, false, true},
      {"ticked, Close", true, true, true, false},
      {"ticked, title bar", true, true, false, false},
  };
  for (const auto& c : cases) {
    FakeUi::Instance().Reset();
    bool shown = false;
    // With the reminder off no step is queued; it would stay pending and fail on the null form in
    // some later event loop.
    if (c.reminderOn)
      WhenShown([&](TfrmSecureReminder& form) {
        shown = true;
        EXPECT_TRUE(FakeUi::Instance().openedUrls.isEmpty());  // the page opens after the reminder
        if (c.tick) form.cbDisable->click();
        if (c.byCloseButton)
          form.bbClose->click();
        else
          form.close();
      });
    bool reminder = c.reminderOn;
    // The command changes `reminder` in place: a ticked box turns it off however the form is
    // closed.
    PreviewInBrowser(nullptr, reminder, kPage);
    EXPECT_EQ(shown, c.reminderOn) << c.name;
    EXPECT_EQ(reminder, c.reminderAfter) << c.name;
    EXPECT_EQ(frmSecureReminder, nullptr) << c.name;
    EXPECT_EQ(FakeUi::Instance().openedUrls, QStringList{kPage}) << c.name;
  }
}

}  // namespace
