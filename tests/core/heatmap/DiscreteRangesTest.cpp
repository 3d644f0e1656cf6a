// The discrete heat-map lists edited as the two dialogs edit them, without
// any window: splitting, entering and adding limits, sorting, deleting, band
// captions, moving colours and the generated gradient.
#include <gtest/gtest.h>

#include "core/heatmap/DiscreteRanges.h"
#include "support/InLocale.h"
#include "support/QtPrinters.h"

namespace {

QStringList Blacks(int n) { return QStringList(n, QStringLiteral("000000")); }

// Commas and blanks both split, unless they stand inside quotes: "\"a b\",c" gives "a b" and "c".
// An empty text gives an empty list, but "1," keeps the empty entry after its comma. The two texts
// are split independently, so their lengths need not fit each other.
TEST(DiscreteRanges, ListsSplitAsTheyStandAndJoinBack) {
  struct Case {
    const char* range;
    const char* color;
    QStringList ranges;
    QStringList colors;
  };
  const Case cases[] = {
      {"", "", {}, {}},
      {"-10,0,10", "A,B,C,D", {"-10", "0", "10"}, {"A", "B", "C", "D"}},
      // Neither sorted nor checked against each other.
      {"20,10", "FF0000", {"20", "10"}, {"FF0000"}},
      {"1 2", "\"a b\",c", {"1", "2"}, {"a b", "c"}},
      {"1,", "", {"1", ""}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.range);
    const TDiscreteRanges lists = SplitDiscreteRanges(c.range, c.color);
    EXPECT_EQ(lists.Ranges, c.ranges);
    EXPECT_EQ(lists.Colors, c.colors);
  }
  EXPECT_EQ(JoinDiscreteList({"-10", "0", "10"}), "-10,0,10");
  EXPECT_EQ(JoinDiscreteList({}), "");
}

TEST(DiscreteRanges, EnteredLimitsMustAllBeNumbersWithAPoint) {
  struct Case {
    const char* text;
    // nullopt means refused, an empty list means that a blank text was accepted.
    std::optional<QStringList> limits;
  };
  const Case cases[] = {
      {"", QStringList()},
      {"   ", QStringList()},
      {"10", QStringList{"10"}},
      {"5, 5", QStringList{"5", "5"}},
      {"0 10 20", QStringList{"0", "10", "20"}},
      {"-10.25", QStringList{"-10.25"}},
      {"1,5", QStringList{"1", "5"}},
      {" 0, 10, 20, 30, 40 ", QStringList{"0", "10", "20", "30", "40"}},
      {"1e1", QStringList{"1e1"}},
      {"+5, -2E-1", QStringList{"+5", "-2E-1"}},
      {"1,,2", std::nullopt},
      {"1,", std::nullopt},
      {"abc", std::nullopt},
      {"nan", std::nullopt},
      {"inf", std::nullopt},
      {"-inf", std::nullopt},
      {"\"1,000\"", std::nullopt},
      {"1.2.3", std::nullopt},
      {"0x10", std::nullopt},
  };
  // One bad entry refuses the whole text. Accepted entries keep their spelling, so "1e1" does not
  // become "10". "1,5" is two limits because the comma splits before numbers are read, while the
  // quoted "1,000" is one entry and no number.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ParseRangeLimits(c.text), c.limits);
  }
}

class DiscreteLimits : public InLocale {};

// German writes the decimal sign as a comma, so a conversion that followed the locale would take
// "1,5" for a number. Here the quoted "1,5" is refused, and "2,5" is sorted behind the numbers as
// plain text.
TEST_P(DiscreteLimits, ReadWithAPointWhateverTheLocale) {
  EXPECT_EQ(ParseRangeLimits("-10.25"), QStringList{"-10.25"});
  EXPECT_EQ(ParseRangeLimits("\"1,5\""), std::nullopt);
  QStringList limits{"2,5", "1.5", "10"};
  SortRangeLimits(limits);
  EXPECT_EQ(limits, (QStringList{"1.5", "10", "2,5"}));
}

INSTANTIATE_TEST_SUITE_P(Locales, DiscreteLimits, testing::Values("C", "de_DE"));

TEST(DiscreteRanges, SortIsNumericStableAndPutsOtherTextsLast) {
  struct Case {
    QStringList in;
    QStringList out;
  };
  const Case cases[] = {
      {{"2", "10", "1.5"}, {"1.5", "2", "10"}},
      {{"10", "-10", "0", "-10.5"}, {"-10.5", "-10", "0", "10"}},
      // Equal values keep their order.
      {{"10.0", "1e1", "10", "5"}, {"5", "10.0", "1e1", "10"}},
      // Texts that are no finite numbers stand after all numbers, in their order.
      {{"x", "3", "nan", "1", "", "inf"}, {"1", "3", "x", "nan", "", "inf"}},
      {{}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in.join(' ').toStdString());
    QStringList sorted = c.in;
    SortRangeLimits(sorted);
    EXPECT_EQ(sorted, c.out);
  }
  // A strict weak order: irreflexive, texts that are no numbers all
  // equivalent, and never before a number.
  for (const char* a : {"1", "x", "nan", ""}) EXPECT_FALSE(RangeLimitLess(a, a)) << a;
  // False both ways against "y" makes the two texts equivalent. "nan" has to count as text for
  // this: as a number it would compare false with every other number, and sorting needs a
  // consistent order.
  for (const char* a : {"x", "nan", "", "inf"}) {
    EXPECT_FALSE(RangeLimitLess(a, "y")) << a;
    EXPECT_FALSE(RangeLimitLess("y", a)) << a;
    EXPECT_FALSE(RangeLimitLess(a, "-1e9")) << a;
    EXPECT_TRUE(RangeLimitLess("1e9", a)) << a;
  }
}

// Limits divide the numbers into one band more than there are limits, and the colours are kept in
// step with the bands. The first limit therefore brings two colours and a further one brings one.
// The result is the number of limits really added.
TEST(DiscreteRanges, AddingKeepsOneColourMoreThanLimits) {
  TDiscreteRanges lists;
  EXPECT_EQ(AddRangeLimits(lists, {"10"}), 1);
  EXPECT_EQ(lists, (TDiscreteRanges{{"10"}, Blacks(2)}));
  EXPECT_EQ(AddRangeLimits(lists, {"0", "20"}), 2);
  EXPECT_EQ(lists, (TDiscreteRanges{{"0", "10", "20"}, Blacks(4)}));

  // Repeated and case-twin entries are added once; 10.0 is another limit.
  TDiscreteRanges fives;
  EXPECT_EQ(AddRangeLimits(fives, {"5", "5"}), 1);
  EXPECT_EQ(fives, (TDiscreteRanges{{"5"}, Blacks(2)}));
  // Entries are compared as trimmed text without regard to case, not by value: " 5 " is already
  // there as "5" and "1e3" as "1E3", but "5.0" is new.
  EXPECT_EQ(AddRangeLimits(fives, {" 5 "}), 0);
  EXPECT_EQ(AddRangeLimits(fives, {"5.0"}), 1);
  EXPECT_EQ(fives.Ranges, (QStringList{"5", "5.0"}));
  TDiscreteRanges exps{{"1E3"}, Blacks(2)};
  EXPECT_EQ(AddRangeLimits(exps, {"1e3"}), 0);

  // New colours go to the end: a limit sorted into the middle leaves the
  // colours where they were.
  TDiscreteRanges colored{{"0", "20"}, {"AAAAAA", "BBBBBB", "CCCCCC"}};
  AddRangeLimits(colored, {"10"});
  EXPECT_EQ(colored, (TDiscreteRanges{{"0", "10", "20"}, {"AAAAAA", "BBBBBB", "CCCCCC", "000000"}}));

  // Lists handed in out of step stay out of step by the same amount.
  TDiscreteRanges odd{{}, {"FF0000"}};
  AddRangeLimits(odd, {"1"});
  EXPECT_EQ(odd.Colors, (QStringList{"FF0000", "000000", "000000"}));
}

// The colour removed is the last one, whichever limit goes: deleting "10" from the middle drops
// "D" and keeps "A", "B" and "C". When the only limit goes, both remaining colours go with it.
TEST(DiscreteRanges, DeletingRemovesTheLastColourOnlyWhenThereIsOne) {
  struct Case {
    const char* name;
    TDiscreteRanges before;
    int index;
    TDiscreteRanges after;
    // The index to select next: the limit that moved up into the gap, or the new last one if the
    // last was deleted. It is -1 when no limit is left or the index was out of range.
    int selected;
  };
  const Case cases[] = {
      {"middle", {{"0", "10", "20"}, {"A", "B", "C", "D"}}, 1, {{"0", "20"}, {"A", "B", "C"}}, 1},
      {"last", {{"0", "10", "20"}, {"A", "B", "C", "D"}}, 2, {{"0", "10"}, {"A", "B", "C"}}, 1},
      {"first", {{"0", "10"}, {"A", "B", "C"}}, 0, {{"10"}, {"A", "B"}}, 0},
      {"only", {{"5"}, {"A", "B"}}, 0, {{}, {}}, -1},
      {"no colours handed in", {{"0", "10"}, {}}, 0, {{"10"}, {}}, 0},
      {"out of range", {{"0"}, {"A", "B"}}, 3, {{"0"}, {"A", "B"}}, -1},
      {"none selected", {{"0"}, {"A", "B"}}, -1, {{"0"}, {"A", "B"}}, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TDiscreteRanges lists = c.before;
    EXPECT_EQ(DeleteRangeLimit(lists, c.index), c.selected);
    EXPECT_EQ(lists, c.after);
  }
}

// A band includes its lower limit but not its upper one. Three limits give the bands 0 to 3, so
// index 4 is "N/A", as is index 0 when there are no limits.
TEST(DiscreteRanges, BandCaptions) {
  const QStringList limits{"0", "10", "20"};
  const char* expected[] = {"< 0", "0 to 10", "10 to 20", ">= 20", "N/A"};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(BandCaption(limits, i), expected[i]) << i;
  EXPECT_EQ(BandCaption({}, 0), "N/A");
  EXPECT_EQ(BandCaption({"10", "20"}, 0), "< 10");
  EXPECT_EQ(BandCaption({"7"}, 1), ">= 7");
  EXPECT_EQ(BandCaption({"7"}, -1), "N/A");
}

// MoveUp needs a colour above the selected one and MoveDown one below it, so a single colour can
// be picked but not moved. An index outside the list, such as 3 of 3, allows nothing.
TEST(DiscreteRanges, SelectingAndMovingColours) {
  struct Case {
    int selected, count;
    TColorSelection s;
  };
  const Case cases[] = {
      {-1, 3, {false, false, false}}, {0, 3, {false, true, true}}, {1, 3, {true, true, true}},
      {2, 3, {true, false, true}},    {0, 1, {false, false, true}}, {3, 3, {false, false, false}},
  };
  for (const Case& c : cases) {
    const TColorSelection s = ColorSelectionOf(c.selected, c.count);
    EXPECT_EQ(s.MoveUp, c.s.MoveUp) << c.selected;
    EXPECT_EQ(s.MoveDown, c.s.MoveDown) << c.selected;
    EXPECT_EQ(s.PickerShown, c.s.PickerShown) << c.selected;
  }
  QStringList colors{"A", "B", "C"};
  // The result is the new index of the moved colour, so that a selection can follow it. At either
  // end, or with -1, the list stays as it is and the index comes back unchanged.
  EXPECT_EQ(MoveColor(colors, 2, true), 1);
  EXPECT_EQ(colors, (QStringList{"A", "C", "B"}));
  EXPECT_EQ(MoveColor(colors, 0, false), 1);
  EXPECT_EQ(colors, (QStringList{"C", "A", "B"}));
  EXPECT_EQ(MoveColor(colors, 0, true), 0);
  EXPECT_EQ(MoveColor(colors, 2, false), 2);
  EXPECT_EQ(MoveColor(colors, -1, false), -1);
  EXPECT_EQ(colors, (QStringList{"C", "A", "B"}));
}

// What is truncated is the distance from the start colour, not the finished value. Half of the way
// between 00 and FF is 127.5, cut to 127: upwards this gives 7F, downwards 255 - 127 = 128, which
// is 80. A count of 1 has no steps and gives the start colour alone.
TEST(DiscreteRanges, GradientSteps) {
  struct Case {
    const char* start;
    const char* end;
    int count;
    QStringList colors;
  };
  const Case cases[] = {
      {"000000", "FF0000", 4, {"000000", "550000", "AA0000", "FF0000"}},
      {"FF0000", "000000", 4, {"FF0000", "AA0000", "550000", "000000"}},
      // Truncated toward zero, both ways; the last is the end colour exactly.
      {"000000", "0000FF", 3, {"000000", "00007F", "0000FF"}},
      {"0000FF", "000000", 3, {"0000FF", "000080", "000000"}},
      {"C0C0C0", "800000", 3, {"C0C0C0", "A06060", "800000"}},
      {"102030", "405060", 5, {"102030", "1C2C3C", "283848", "344454", "405060"}},
      {"abcdef", "123456", 2, {"ABCDEF", "123456"}},
      {"C0C0C0", "800000", 1, {"C0C0C0"}},
      {"C0C0C0", "800000", 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.start) + " " + c.end + " " + std::to_string(c.count));
    EXPECT_EQ(GradientColors(c.start, c.end, c.count), c.colors);
  }
}

}  // namespace
