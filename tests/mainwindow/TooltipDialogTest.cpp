// The tooltip style dialog: twelve themes as live tooltips and the customise
// page with its live tooltip. Its command is tested with the other styles.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>

#include "core/base/uGlobal.h"
#include "core/base/uLibrary.h"
#include "core/styles/TooltipThemes.h"
#include "mainwindow/ThemeThumbs.h"
#include "mainwindow/uStandardTooltip.h"
#include "platform/ui/ColorPickerButton.h"
#include "platform/ui/ShockwaveEx.h"
#include "support/FakeUi.h"
#include "support/TestEnv.h"

namespace {

// Turns the picker's colour into the same six-digit text that the record holds, for example
// "FFFFEE", so that the two can be compared directly.
QString Hex(const TColorPickerButton* picker) { return ColorToHex(picker->SelectedColor().rgb()); }

// Fills the record by position, so the argument order has to match the order of its fields. Alpha,
// thickness, margin, corner and width are all int, and swapping two of them would still compile.
TStandardTooltip Tooltip(const char* txt, const char* bg, int alpha, int thick, const char* border, int margin,
                         int corner, int width) {
  return {QLatin1String(txt), QLatin1String(bg), alpha, thick, QLatin1String(border), margin, corner, width};
}

class TooltipDialog : public testing::Test {
 protected:
  // FakeUi is one shared instance, so answers and messages left by an earlier test have to be
  // cleared before the next one starts.
  void SetUp() override {
    testenv::UseShippedProgramFolder();
    FakeUi::Instance().Reset();
  }
};

TEST_F(TooltipDialog, OpensOnTheThemesWithTheRecordOnTheCustomisePage) {
  TStandardTooltip tooltip;
  TfrmStandardToolTip d(tooltip);
  d.show();
  EXPECT_EQ(d.windowTitle(), QStringLiteral("Standard Tooltip Setting"));
  EXPECT_EQ(d.pageStandardTooltip->currentWidget(), d.tabThemeSelect);
  EXPECT_EQ(d.Shown(), TStandardTooltip());
  EXPECT_EQ(Hex(d.cpbStdTooltipTxtColor), QStringLiteral("000000"));
  EXPECT_EQ(Hex(d.cpbStdTooltipBgColor), QStringLiteral("FFFFEE"));
  EXPECT_EQ(Hex(d.cpbStdTooltipBorderColor), QStringLiteral("000000"));
  EXPECT_EQ(d.edStdTooltipBgAlpha->value(), 100);
  EXPECT_EQ(d.edStdTooltipBorderThick->value(), 1);
  EXPECT_EQ(d.edStdTooltipMargin->value(), 0);
  EXPECT_EQ(d.edStdTooltipRoundCorner->value(), 0);
  EXPECT_EQ(d.edCustomWidth->value(), 0);
  // The expected text comes from the same function that the dialog's data feeds, so this checks
  // that the preview matches the record and says nothing about the format of the text itself.
  EXPECT_EQ(d.swCustomize->FlashVars(), TooltipFlashVars(TStandardTooltip()));
  EXPECT_EQ(d.swCustomize->Movie(), FilesDir + QStringLiteral("tooltiploader.swf"));
  EXPECT_EQ(d.swCustomize->BGColor(), QStringLiteral("DDDDDD"));
  EXPECT_EQ(d.swCustomize->size(), QSize(104, 50));
  // The shipped preview movie plays: a sample tooltip is drawn.
  d.swCustomize->StartPendingMovie();
  EXPECT_EQ(d.swCustomize->MovieKind(), TMovieKind::Tooltip);
}

TEST_F(TooltipDialog, NumberBoxesHoldTheirRanges) {
  TStandardTooltip tooltip;
  TfrmStandardToolTip d(tooltip);
  const struct {
    QSpinBox* box;
    int min;
    int max;
  } cases[] = {{d.edStdTooltipBgAlpha, 0, 100}, {d.edStdTooltipBorderThick, 0, 3}, {d.edStdTooltipMargin, 0, 10},
               {d.edStdTooltipRoundCorner, 0, 10}, {d.edCustomWidth, 0, 9999}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.box->objectName().toStdString());
    EXPECT_EQ(c.box->minimum(), c.min);
    EXPECT_EQ(c.box->maximum(), c.max);
    // Typed text that is no number within the range never becomes a value.
    c.box->setValue(c.min);
    // Selecting everything makes the typed keys replace the old number instead of being appended
    // to it.
    c.box->selectAll();
    QTest::keyClicks(c.box, QStringLiteral("x-,."));
    EXPECT_EQ(c.box->value(), c.min);
    c.box->selectAll();
    // One digit more than the maximum allows: 1005 for a limit of 100, 35 for a limit of 3. Which
    // of the digits the box accepts is left open, and the two checks below need only a value
    // within the range.
    QTest::keyClicks(c.box, QString::number(c.max * 10 + 5));
    EXPECT_GE(c.box->value(), c.min);
    EXPECT_LE(c.box->value(), c.max);
  }
}

TEST_F(TooltipDialog, ThumbnailsStandThreeToARowAsLiveTooltips) {
  TStandardTooltip tooltip;
  TfrmStandardToolTip d(tooltip);
  d.show();
  ASSERT_EQ(d.pnlThumbs->width(), 392);
  ASSERT_EQ(d.ThumbPanels.size(), 12u);
  ASSERT_EQ(d.ThumbPreviews.size(), 12u);
  const auto themes = tooltipstyle::InitThemes();
  const int xs[] = {16, 142, 268};
  const int ys[] = {8, 68, 128, 188};
  // Index to place: i % 3 picks the column and i / 3 the row, so i = 7 gives column 1, row 2 and
  // the position (142, 128). Columns are 126 apart (110 wide plus a gap of 16), rows 60 apart (56
  // high plus a gap of 4).
  for (std::size_t i = 0; i < 12; ++i) {
    SCOPED_TRACE(i + 1);
    EXPECT_EQ(d.ThumbPanels[i]->geometry(), QRect(xs[i % 3], ys[i / 3], 110, 56));
    EXPECT_EQ(d.ThumbPanels[i]->parentWidget(), d.pnlThumbs);
    // Tags count from 1 while the vectors count from 0.
    EXPECT_EQ(TagOf(d.ThumbPanels[i]), int(i) + 1);
    TShockwaveFlashEx* preview = d.ThumbPreviews[i];
    EXPECT_EQ(preview->parentWidget(), d.ThumbPanels[i]);
    // The panel's 110 x 56 less a 3 pixel frame on each side leaves 104 x 50, the same size as the
    // preview on the customise page.
    EXPECT_EQ(preview->geometry(), QRect(3, 3, 104, 50));
    EXPECT_EQ(preview->FlashVars(), TooltipFlashVars(tooltipstyle::WithTheme(TStandardTooltip(), themes[i])));
    EXPECT_EQ(preview->Movie(), TooltipPreviewMovie());
    EXPECT_EQ(preview->BGColor(), QStringLiteral("DDDDDD"));
  }
  // A second showing builds them anew, not beside the old ones.
  d.hide();
  d.show();
  EXPECT_EQ(d.ThumbPanels.size(), 12u);
  // The search goes down through the panels, so previews of the first showing that were still in
  // the widget tree would be counted here and give 24.
  EXPECT_EQ(d.pnlThumbs->findChildren<TShockwaveFlashEx*>().size(), 12);
}

TEST_F(TooltipDialog, ThemesReachTheControlsThroughTheirPreviews) {
  // One row for each theme, in thumbnail order. The themes set everything but the width: 250 comes
  // from the record below and has to survive each choice. A thickness of 0 still carries a border
  // colour.
  const TStandardTooltip expected[] = {
      Tooltip("333333", "F6F6F6", 90, 2, "666666", 4, 0, 250), Tooltip("000000", "FFFFFF", 90, 2, "C40000", 3, 6, 250),
      Tooltip("333333", "FF9900", 90, 2, "666666", 3, 6, 250), Tooltip("FFFFFF", "CA0B0B", 90, 2, "F6F6F6", 4, 0, 250),
      Tooltip("FFCC00", "333333", 90, 2, "FF9900", 3, 6, 250), Tooltip("BBE600", "333333", 90, 2, "BBE600", 4, 0, 250),
      Tooltip("0946A2", "E2EEFA", 90, 0, "666666", 3, 6, 250), Tooltip("333333", "FFCC00", 90, 0, "666666", 3, 6, 250),
      Tooltip("FFFFFF", "056D05", 90, 0, "666666", 3, 6, 250), Tooltip("FFFFFF", "0946A2", 90, 0, "666666", 4, 0, 250),
      Tooltip("FFECA2", "630303", 90, 0, "666666", 4, 0, 250), Tooltip("F6F6F6", "333333", 90, 0, "666666", 4, 0, 250),
  };
  TStandardTooltip tooltip;
  // Differs from the default 0, so a theme that reset the width would be noticed.
  tooltip.CustomWidth = 250;
  TfrmStandardToolTip d(tooltip);
  d.show();
  // The same dialog is used for all twelve clicks. A field that a theme failed to set would keep
  // the value of the theme before it and fail the comparison.
  for (std::size_t n = 0; n < 12; ++n) {
    SCOPED_TRACE(n + 1);
    // The movie's click, as the control reports it.
    Q_EMIT d.ThumbPreviews[n]->OnClick();
    EXPECT_EQ(d.Shown(), expected[n]);
    EXPECT_EQ(d.swCustomize->FlashVars(), TooltipFlashVars(expected[n]));
    // Checks both directions: the chosen frame is blue, and every other one is not, including the
    // one chosen in the round before.
    for (std::size_t i = 0; i < 12; ++i)
      EXPECT_EQ(ThumbFrameColor(d.ThumbPanels[i]) == QColor(Qt::blue), i == n) << "frame " << i + 1;
  }
  // Only OK writes the record.
  EXPECT_EQ(tooltip.BgColor, QStringLiteral("FFFFEE"));
}

TEST_F(TooltipDialog, EveryPreviewedChangeUpdatesThePreviewButTheWidth) {
  TStandardTooltip tooltip;
  TfrmStandardToolTip d(tooltip);
  d.show();
  d.pageStandardTooltip->setCurrentWidget(d.tabCustomize);
  // Answers are handed out in the order of the clicks: background, border, text. The last one, an
  // invalid QColor, stands for Cancel, so the text colour has to stay at 010203.
  FakeUi::Instance().colorAnswers << QColor(0x12, 0x34, 0x56) << QColor(0xAB, 0xCD, 0xEF) << QColor(0x01, 0x02, 0x03)
                                  << QColor();
  QTest::mouseClick(d.bbStdTooltipBgColor, Qt::LeftButton);
  QTest::mouseClick(d.bbStdTooltipBorderColor, Qt::LeftButton);
  QTest::mouseClick(d.bbStdTooltipTxtColor, Qt::LeftButton);
  QTest::mouseClick(d.cpbStdTooltipTxtColor, Qt::LeftButton);  // cancelled
  d.edStdTooltipBgAlpha->setValue(35);
  d.edStdTooltipBorderThick->setValue(3);
  d.edStdTooltipMargin->setValue(7);
  d.edStdTooltipRoundCorner->setValue(9);
  const TStandardTooltip previewed = Tooltip("010203", "123456", 35, 3, "ABCDEF", 7, 9, 0);
  EXPECT_EQ(d.swCustomize->FlashVars(), TooltipFlashVars(previewed));
  EXPECT_EQ(d.bbStdTooltipBgColor->toolTip(), QStringLiteral("More colors..."));
  const QString before = d.swCustomize->FlashVars();
  // The width is the one field that leaves the preview alone, yet OK has to store it: the record
  // ends with 300 although the preview was last built with 0.
  d.edCustomWidth->setValue(300);
  EXPECT_EQ(d.swCustomize->FlashVars(), before);
  QTest::mouseClick(d.bbOk, Qt::LeftButton);
  EXPECT_EQ(d.result(), int(mrOk));
  EXPECT_EQ(tooltip, Tooltip("010203", "123456", 35, 3, "ABCDEF", 7, 9, 300));
}

}  // namespace
