/*
 * Checks SplitCommaText against a table of texts and the items expected, covering separators,
 * blanks and quotes.
 */
#include <gtest/gtest.h>

#include "core/base/CommaText.h"
#include "support/QtPrinters.h"

namespace {

TEST(CommaText, SplitsAsTheStringListsRead) {
  // A final comma adds an empty item only when nothing follows: "a," gives two items, "a, " one.
  const struct {
    const char* text;
    QStringList items;
  } cases[] = {
      {"", {}},
      {"   ", {}},
      {"12.5,67.8", {"12.5", "67.8"}},
      {" 12.5 , 67.8 ", {"12.5", "67.8"}},
      {"1 2\t3", {"1", "2", "3"}},
      {"a,,b", {"a", "", "b"}},
      {",a", {"", "a"}},
      {"a,", {"a", ""}},
      {"a, ", {"a"}},
      {"\"a b\",c", {"a b", "c"}},
      {"\"say \"\"hi\"\"\",x", {"say \"hi\"", "x"}},
      {"\"open", {"open"}},
      {"\"ab\"cd", {"ab", "cd"}},
  };
  for (const auto& c : cases) EXPECT_EQ(SplitCommaText(QString::fromUtf8(c.text)), c.items) << c.text;
}

}  // namespace
