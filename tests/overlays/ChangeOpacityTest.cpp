// The opacity dialog of the batch edit: design defaults, accepted and refused texts.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "overlays/uChangeOpacity.h"
#include "platform/ui/UpDown.h"
#include "support/FakeUi.h"
#include "support/ModalScript.h"
#include "support/QtPrinters.h"

namespace {

using modalscript::WhenModal;

TEST(ChangeOpacityDialog, DesignDefaults) {
  TfrmChangeOpacity form;
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Customize Opacity"));
  EXPECT_EQ(form.lbOpacity->text(), QStringLiteral("Opacity"));
  EXPECT_EQ(form.lbOpacityHint->text(), QStringLiteral("(0 - 100)"));
  EXPECT_EQ(form.edOpacity->text(), QStringLiteral("100"));
  EXPECT_EQ(form.edOpacity->maxLength(), 100);
  EXPECT_EQ(form.updownOpacity->minimum(), 0);
  EXPECT_EQ(form.updownOpacity->maximum(), 100);
  EXPECT_EQ(form.updownOpacity->value(), 100);
  EXPECT_EQ(form.updownOpacity->Associated(), form.edOpacity);
  EXPECT_EQ(form.bbOK->text(), QStringLiteral("OK"));
  EXPECT_EQ(form.bbCancel->text(), QStringLiteral("Cancel"));
  for (const char* name : {"lbOpacity", "edOpacity", "updownOpacity", "bbOK", "bbCancel"})
    EXPECT_NE(form.findChild<QWidget*>(QLatin1String(name)), nullptr) << name;
  // The field already shows 100, but Opacity() gives the accepted value and stays empty until OK
  // has taken one.
  EXPECT_TRUE(form.Opacity().isEmpty());
}

TEST(ChangeOpacityDialog, OnlyAWholeNumberFromZeroToHundredCloses) {
  FakeUi& ui = FakeUi::Instance();
  // Both ends of the range are accepted, and the blank in front of 100 is dropped from the result.
  // A fraction is refused, even one that lies within the range.
  const struct {
    const char* typed;
    const char* taken;  // null: refused, the dialog stays open
  } cases[] = {{"55", "55"}, {"0", "0"}, {" 100", "100"}, {"101", nullptr}, {"-1", nullptr}, {"5.5", nullptr},
               {"", nullptr}, {"abc", nullptr}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    ui.Reset();
    TfrmChangeOpacity form;
    bool stayed = false;
    WhenModal<TfrmChangeOpacity>([&](TfrmChangeOpacity& d) {
      d.edOpacity->setText(QString::fromUtf8(c.typed));
      QTest::mouseClick(d.bbOK, Qt::LeftButton);
      // Noted inside the handler, because it runs while exec() is still waiting. Afterwards the
      // dialog is closed in every case and the difference could no longer be seen.
      stayed = d.isVisible();
      if (stayed) {
        EXPECT_EQ(d.edOpacity->text(), QString::fromUtf8(c.typed)) << "the text stays as typed";
        // Without this the refused dialog would stay open and exec() would not return.
        QTest::mouseClick(d.bbCancel, Qt::LeftButton);
      }
    });
    const int result = form.exec();
    if (c.taken) {
      EXPECT_EQ(result, mrOk);
      EXPECT_EQ(form.Opacity(), QLatin1String(c.taken));
      EXPECT_TRUE(ui.messages.isEmpty());
    } else {
      EXPECT_TRUE(stayed);
      EXPECT_EQ(result, mrCancel);
      // Cancel after a refused text must not leave that text behind as a result.
      EXPECT_TRUE(form.Opacity().isEmpty());
      ASSERT_EQ(ui.messages.size(), 1);
      EXPECT_EQ(ui.messages[0].text, QStringLiteral("The opacity value should be a decimal value between 0 to 100"));
      EXPECT_EQ(ui.messages[0].type, TMsgDlgType::mtInformation);
    }
  }
}

TEST(ChangeOpacityDialog, TheArrowsStepTheTextAndEscapeCancels) {
  TfrmChangeOpacity form;
  // Steps from the initial 100, and the linked edit field has to follow to 99.
  form.updownOpacity->stepDown();
  EXPECT_EQ(form.edOpacity->text(), QStringLiteral("99"));
  WhenModal<TfrmChangeOpacity>([](TfrmChangeOpacity& d) { QTest::keyClick(&d, Qt::Key_Escape); });
  EXPECT_EQ(form.exec(), mrCancel);
  // The field reads 99 by now, but Escape discards it, so there is no value to take.
  EXPECT_TRUE(form.Opacity().isEmpty());
}

}  // namespace
