/*
 * Checks, mostly from case tables, which cell texts are read as decimals, integers, choices or
 * color codes, and how cell text is trimmed. The two number readers run once for each locale named
 * at the instantiation; German and French write a decimal comma, so a reader that followed the
 * locale would take "45,5" and fail here. The remaining tests do not vary the locale.
 */
#include <gtest/gtest.h>

#include "core/grid/CellRules.h"
#include "core/grid/GridDataText.h"
#include "support/InLocale.h"
#include "support/QtPrinters.h"

namespace {

// The rules hold in every user's locale: "." separates decimals, "," never does.
class CellRulesInLocale : public InLocale {};

TEST_P(CellRulesInLocale, DecimalsTakeAPointASignAndAnExponent) {
  const struct {
    const char* text;
    bool ok;
    double value;
  } cases[] = {
      {"45.12", true, 45.12}, {"1e1", true, 10},      {" 3 ", true, 3},      {"+5", true, 5},
      {"-90", true, -90},     {"\t2.5E-1\r\n", true, 0.25}, {".5", true, 0.5}, {"+.5", true, 0.5},
      {"45,5", false, 0},     {"1,000", false, 0},    {"nan", false, 0},     {"inf", false, 0},
      {"-inf", false, 0},     {"", false, 0},         {"   ", false, 0},     {"0x10", false, 0},
      {"+-5", false, 0},      {"++5", false, 0},      {"+", false, 0},       {"+ 5", false, 0},
      {"1e400", false, 0},    {"1.2.3", false, 0},    {"5 5", false, 0},     {"١٢", false, 0},
  };
  for (const auto& c : cases) {
    // -99 is no expected value in the table, so this also proves that a refused text leaves the
    // output alone: "45,5" must return false with value still -99.
    double value = -99;
    EXPECT_EQ(ReadCellDecimal(QString::fromUtf8(c.text), value), c.ok) << c.text;
    EXPECT_DOUBLE_EQ(value, c.ok ? c.value : -99) << c.text;
  }
}

// Both ends of int are tried: 2147483647 is read, 2147483648 is refused rather than wrapped or
// clamped. "1e1" is refused here although the decimal reader takes it as 10.
TEST_P(CellRulesInLocale, IntegersTakeASignAndDigitsOnly) {
  const struct {
    const char* text;
    bool ok;
    int value;
  } cases[] = {
      {"050", true, 50},      {" -1 ", true, -1},     {"+5", true, 5},       {"0", true, 0},
      {"2147483647", true, 2147483647},               {"-2147483648", true, -2147483647 - 1},
      {"2147483648", false, 0}, {"3.0", false, 0},    {"1e1", false, 0},     {"12.5", false, 0},
      {"", false, 0},         {"abc", false, 0},      {"1,000", false, 0},   {"--1", false, 0},
      {"+-1", false, 0},      {"0x10", false, 0},     {"5-", false, 0},      {"-", false, 0},
  };
  for (const auto& c : cases) {
    int value = -99;
    EXPECT_EQ(ReadCellInteger(QString::fromUtf8(c.text), value), c.ok) << c.text;
    EXPECT_EQ(value, c.ok ? c.value : -99) << c.text;
  }
}

INSTANTIATE_TEST_SUITE_P(Locales, CellRulesInLocale, ::testing::Values("C", "de_DE", "fr_FR"));

TEST(CellRules, RangesIncludeTheirBoundsAndChoicesCompareExactTexts) {
  const struct {
    const char* text;
    bool inRange;   // 0 to 100
    bool isChoice;  // "0" to "20"
  } cases[] = {
      {"0", true, true},     {"100", true, false}, {" 20 ", true, true}, {"050", true, false},
      {"101", false, false}, {"-1", false, false}, {"05", true, false},  {"+5", true, false},
      {"21", true, false},   {"", false, false},   {"x", false, false},  {"7", true, true},
  };
  // "050" shows the difference: it reads as 50 and so lies in 0 to 100, but as a text it equals
  // none of "0" to "20". Blanks around a text do not count, so " 20 " passes both.
  for (const auto& c : cases) {
    EXPECT_EQ(IsCellIntegerIn(QString::fromUtf8(c.text), 0, 100), c.inRange) << c.text;
    EXPECT_EQ(IsCellChoice(QString::fromUtf8(c.text), 0, 20), c.isChoice) << c.text;
  }
}

TEST(CellRules, ColorCodesAreAHashAndSixHexDigits) {
  const struct {
    const char* text;
    bool ok;
  } cases[] = {
      {"#00ff00", true}, {"#FFCC00", true}, {"#aBc123", true}, {"00FF00", false}, {"#0f0", false},
      {"#GGGGGG", false}, {"#00ff001", false}, {" #00ff00", false}, {"", false}, {"##00ff0", false},
  };
  // The code is matched untrimmed: " #00ff00" fails for its leading blank alone.
  for (const auto& c : cases) EXPECT_EQ(IsColorCode(QString::fromUtf8(c.text)), c.ok) << c.text;
}

TEST(CellRules, TrimmingRemovesEveryCodeUpToBlank) {
  const QString controls = QString(QChar(0)) + QChar(1) + QChar(0x0B) + QStringLiteral("\t \r\n");
  EXPECT_EQ(CellTrim(controls + QStringLiteral("a b") + controls), QStringLiteral("a b"));
  // The same text with only its right end cut: the controls in front must survive.
  EXPECT_EQ(GridRightTrim(controls + QStringLiteral("a b") + controls), controls + QStringLiteral("a b"));
  // A no-break space is text, not trimming.
  EXPECT_EQ(CellTrim(QStringLiteral("\u00A0x")), QStringLiteral("\u00A0x"));
  // QString equality treats null and empty alike, so this asks only that nothing is left.
  EXPECT_EQ(CellTrim(controls), QString());
}

}  // namespace
