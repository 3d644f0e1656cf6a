/*
 * Runs the two conversions between coordinates and their texts under each locale of the suite.
 * CoordText writes a number with two decimals, and ReadDecimal reads a text into a number and
 * tells whether it could. Both tests take the locale as their parameter, so the same tables must
 * hold under German and French rules, which write a decimal comma.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/overlays/CoordText.h"
#include "support/InLocale.h"
#include "support/QtPrinters.h"

namespace {

// Every user's locale: the separator stays "." and nothing groups thousands.
class CoordTextInLocale : public InLocale {};

// 2.675 and 1.005 have no exact double: the nearest ones lie just below the tie, so plain printf
// rounding would give 2.67 and 1.00, yet 2.68 and 1.01 are expected. 0.125 is an exact tie and
// goes up, not to the even 0.12. A result that rounds to zero loses its minus sign.
TEST_P(CoordTextInLocale, TwoDecimalsTiesAwayFromZero) {
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {12.3456, "12.35"}, {67.8, "67.80"},    {0.625, "0.63"},       {-0.625, "-0.63"},  {2.675, "2.68"},
      {1.005, "1.01"},    {0.004999, "0.00"}, {0.005, "0.01"},       {99.995, "100.00"}, {9.999, "10.00"},
      {-0.001, "0.00"},   {-0.0, "0.00"},     {0, "0.00"},           {400, "400.00"},    {-12.344, "-12.34"},
      {1234567.891, "1234567.89"},            {1e20, "100000000000000000000.00"},        {0.125, "0.13"},
  };
  for (const auto& c : cases) EXPECT_EQ(CoordText(c.value), QLatin1String(c.text)) << c.value;
}

TEST_P(CoordTextInLocale, ReadsDecimalsWithAPointOnly) {
  const struct {
    const char* text;
    bool ok;
    double value;
  } cases[] = {
      {"12.3456", true, 12.3456}, {" 67.8 ", true, 67.8}, {"-3", true, -3},    {"1e2", true, 100},
      {".5", true, 0.5},          {"12,5", false, 0},     {"1,234.5", false, 0}, {"", false, 0},
      {"  ", false, 0},           {"nan", false, 0},      {"NaN", false, 0},   {"inf", false, 0},
      {"-infinity", false, 0},    {"1e400", false, 0},    {"+1", false, 0},    {"1.2.3", false, 0},
      {"12px", false, 0},         {"0x10", false, 0},     {"١٢", false, 0},    {"-", false, 0},
  };
  for (const auto& c : cases) {
    // A start value that no case reads shows whether a refused text left the caller's variable
    // alone.
    double value = -99;
    EXPECT_EQ(ReadDecimal(QString::fromUtf8(c.text), value), c.ok) << c.text;
    if (c.ok) {
      EXPECT_DOUBLE_EQ(value, c.value) << c.text;
    } else {
      EXPECT_EQ(value, -99) << c.text << " leaves the value";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Locales, CoordTextInLocale, ::testing::Values("C", "de_DE", "fr_FR"));

}  // namespace
