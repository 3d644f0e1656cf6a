// The font size and add-link dialogs of the tag tool bar: design defaults and results.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "core/base/UiSeam.h"
#include "overlays/uAddLink.h"
#include "overlays/uFontSize.h"
#include "platform/ui/UpDown.h"
#include "support/ModalScript.h"
#include "support/QtPrinters.h"

namespace {

using modalscript::WhenModal;

// Constructs the dialog without running it, so these are the values it holds before any input.
TEST(FontSizeDialog, DesignDefaults) {
  TfrmFontSize form;
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Change Font Size"));
  EXPECT_EQ(form.font().family(), QStringLiteral("Arial"));
  EXPECT_EQ(form.lbFontSize->text(), QStringLiteral("Size"));
  EXPECT_EQ(form.edFontSize->text(), QStringLiteral("12"));
  // The edit and the up-down control must start at the same number, or the first step would jump
  // away from the size on show.
  EXPECT_EQ(form.updownFontSize->value(), 12);
  EXPECT_EQ(form.updownFontSize->minimum(), 0);
  EXPECT_EQ(form.updownFontSize->maximum(), 100);
  // This link is what lets a step of the up-down control change the text of the edit.
  EXPECT_EQ(form.updownFontSize->Associated(), form.edFontSize);
  EXPECT_EQ(form.bbOk->text(), QStringLiteral("OK"));
  EXPECT_EQ(form.bbCancel->text(), QStringLiteral("Cancel"));
  // Looks the controls up by object name, which the member pointers used above do not prove to be
  // set.
  for (const char* name : {"lbFontSize", "edFontSize", "updownFontSize", "bbOk", "bbCancel"})
    EXPECT_NE(form.findChild<QWidget*>(QLatin1String(name)), nullptr) << name;
}

// The range 0 to 100 belongs to the up-down control and does not limit typing.
TEST(FontSizeDialog, UpDownStepsTheEditAndTypedSizesStayAsTyped) {
  TfrmFontSize form;
  form.updownFontSize->stepUp();
  EXPECT_EQ(form.edFontSize->text(), QStringLiteral("13"));
  // 250 lies above the maximum of 100, so a clamp on typing or on closing would show in the text
  // read after OK.
  form.edFontSize->setText(QStringLiteral("250"));
  // Has to be set up before exec, which does not return until the dialog closes. The script does
  // its clicking while the dialog is modal.
  WhenModal<TfrmFontSize>([](TfrmFontSize& dialog) { QTest::mouseClick(dialog.bbOk, Qt::LeftButton); });
  EXPECT_EQ(form.exec(), mrOk);
  EXPECT_EQ(form.edFontSize->text(), QStringLiteral("250"));
}

// Covers the four ways of closing the dialog. Escape must count as Cancel, and Enter pressed
// inside the edit must count as OK.
TEST(FontSizeDialog, ResultsOfTheButtonsAndEscape) {
  const struct {
    const char* name;
    // One function type lets the table hold a different lambda in each row.
    std::function<void(TfrmFontSize&)> act;
    int result;
  } cases[] = {
      {"OK", [](TfrmFontSize& d) { QTest::mouseClick(d.bbOk, Qt::LeftButton); }, mrOk},
      {"Cancel", [](TfrmFontSize& d) { QTest::mouseClick(d.bbCancel, Qt::LeftButton); }, mrCancel},
      {"Escape", [](TfrmFontSize& d) { QTest::keyClick(&d, Qt::Key_Escape); }, mrCancel},
      {"Enter", [](TfrmFontSize& d) { QTest::keyClick(d.edFontSize, Qt::Key_Return); }, mrOk},
  };
  for (const auto& c : cases) {
    // Adds the row's name to a failure, since the rows share the same expectation.
    SCOPED_TRACE(c.name);
    // A new dialog for each row, so no result or text is left from the row before.
    TfrmFontSize form;
    WhenModal<TfrmFontSize>(c.act);
    EXPECT_EQ(form.exec(), c.result);
  }
}

// The dialog starts with "Same Window" as the target and with the link style off, so pressing OK
// at once gives these answers.
TEST(AddLinkDialog, DesignDefaults) {
  TfrmAddLink form;
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Add Link"));
  EXPECT_EQ(form.lbLink->text(), QStringLiteral("Link"));
  // Checks just the brackets around the example and leaves the wording between them open.
  EXPECT_TRUE(form.lbLinkExample->text().startsWith(QLatin1Char('(')));
  EXPECT_TRUE(form.lbLinkExample->text().endsWith(QLatin1Char(')')));
  EXPECT_EQ(form.edLink->text(), QString());
  EXPECT_EQ(form.rbSame->text(), QStringLiteral("Same Window"));
  EXPECT_EQ(form.rbPopup->text(), QStringLiteral("Popup Window"));
  EXPECT_EQ(form.rbOther->text(), QStringLiteral("Other"));
  EXPECT_TRUE(form.rbSame->isChecked());
  EXPECT_FALSE(form.rbPopup->isChecked());
  EXPECT_FALSE(form.rbOther->isChecked());
  EXPECT_EQ(form.edTargetOther->text(), QString());
  EXPECT_EQ(form.cbApplyLinkStyle->text(), QStringLiteral("Apply Underline and Blue Color Text Style"));
  EXPECT_FALSE(form.cbApplyLinkStyle->isChecked());
  for (const char* name : {"lbLink", "edLink", "lbLinkExample", "rbSame", "rbPopup", "rbOther", "edTargetOther",
                           "cbApplyLinkStyle", "bbOk", "bbCancel"})
    EXPECT_NE(form.findChild<QWidget*>(QLatin1String(name)), nullptr) << name;
}

// Clicks two radios in turn. "Same Window" starts checked, so the first click already has to clear
// another button.
TEST(AddLinkDialog, TheTargetRadiosExcludeEachOther) {
  TfrmAddLink form;
  // Shown without exec, so no modal loop runs and the clicks can come straight from the test.
  form.show();
  QTest::mouseClick(form.rbOther, Qt::LeftButton);
  EXPECT_TRUE(form.rbOther->isChecked());
  EXPECT_FALSE(form.rbSame->isChecked());
  QTest::mouseClick(form.rbPopup, Qt::LeftButton);
  EXPECT_TRUE(form.rbPopup->isChecked());
  EXPECT_FALSE(form.rbOther->isChecked());
}

// The dialog has no separate result object: the caller reads the answers from its controls once
// exec has returned.
TEST(AddLinkDialog, OkKeepsTheAnswersAndCancelEndsWithCancel) {
  TfrmAddLink form;
  // Runs inside exec below. OK must be the last click, because it ends the dialog and the answers
  // have to be in place by then.
  WhenModal<TfrmAddLink>([](TfrmAddLink& d) {
    QTest::keyClicks(d.edLink, QStringLiteral("http://example.com"));
    QTest::mouseClick(d.rbOther, Qt::LeftButton);
    QTest::keyClicks(d.edTargetOther, QStringLiteral("frame2"));
    QTest::mouseClick(d.cbApplyLinkStyle, Qt::LeftButton);
    QTest::mouseClick(d.bbOk, Qt::LeftButton);
  });
  EXPECT_EQ(form.exec(), mrOk);
  // The form is a local object that outlives exec, so its controls still hold what was entered.
  EXPECT_EQ(form.edLink->text(), QStringLiteral("http://example.com"));
  EXPECT_TRUE(form.rbOther->isChecked());
  EXPECT_EQ(form.edTargetOther->text(), QStringLiteral("frame2"));
  EXPECT_TRUE(form.cbApplyLinkStyle->isChecked());

  // A second dialog keeps the answers above out of the Cancel case, where just the result is
  // checked.
  TfrmAddLink second;
  WhenModal<TfrmAddLink>([](TfrmAddLink& d) { QTest::mouseClick(d.bbCancel, Qt::LeftButton); });
  EXPECT_EQ(second.exec(), mrCancel);
}

}  // namespace
