// The template chooser's pages: page contents, page buttons, the page label
// and what the arrow keys and Enter do.
#include <gtest/gtest.h>

#include <vector>

#include "core/templates/TemplatePager.h"

namespace {

// The rows are written by position, so the order of these fields matters: {20, 5, true, false,
// "Page3 of 3"} is a page that starts at the 21st template, shows five, and can only turn back.
struct PageState {
  int first;  // 0-based index of the page's first template
  int thumbs;
  bool previous;
  bool next;
  // The pager puts no space of its own between the word and the number. With "Page" and " of "
  // passed in, the label reads "Page1 of 3".
  const char* label;
};

// Uses EXPECT throughout, so one run shows every value that is off at a step.
void ExpectPage(const TTemplatePager& pager, const PageState& want, const char* step) {
  SCOPED_TRACE(step);
  EXPECT_EQ(pager.PageFirst(), want.first);
  EXPECT_EQ(pager.PageThumbCount(), want.thumbs);
  EXPECT_EQ(pager.PreviousEnabled(), want.previous);
  EXPECT_EQ(pager.NextEnabled(), want.next);
  EXPECT_EQ(pager.PageLabel(QStringLiteral("Page"), QStringLiteral(" of ")), QString::fromLatin1(want.label));
  // Selected indexes count from 1 within the page, and 0 means nothing is selected. A reset or
  // page turn selects the first thumbnail, so this helper fits only after those and not after a
  // Select of another one.
  EXPECT_EQ(pager.SelectedIndex(), want.thumbs > 0 ? 1 : 0);
}

// 25 templates split into 10, 10 and 5, so the pages start at 0, 10 and 20. The walk goes past
// both ends, because a disabled button's method may still be called and must then change nothing.
TEST(TemplatePager, TwentyFiveTemplatesMakePagesOfTenTenAndFive) {
  TTemplatePager pager;
  pager.Reset(25);
  ExpectPage(pager, {0, 10, false, true, "Page1 of 3"}, "first page");
  pager.NextPage();
  ExpectPage(pager, {10, 10, true, true, "Page2 of 3"}, "second page");
  pager.NextPage();
  ExpectPage(pager, {20, 5, true, false, "Page3 of 3"}, "third page");
  pager.NextPage();  // disabled: nothing changes
  ExpectPage(pager, {20, 5, true, false, "Page3 of 3"}, "next on the last page");
  // Back from the short last page: templates 11-20, Prev still enabled.
  pager.PreviousPage();
  ExpectPage(pager, {10, 10, true, true, "Page2 of 3"}, "back to the second page");
  pager.PreviousPage();
  ExpectPage(pager, {0, 10, false, true, "Page1 of 3"}, "back to the first page");
  pager.PreviousPage();  // disabled
  ExpectPage(pager, {0, 10, false, true, "Page1 of 3"}, "prev on the first page");
}

TEST(TemplatePager, FirstPageByCount) {
  struct Case {
    int count;
    PageState page;
  };
  // The number of pages is the count divided by ten, rounded up: 10 gives one page, 11 and 20 give
  // two. With no templates the label counts from zero, and a negative count is treated like zero.
  const std::vector<Case> cases = {
      {0, {0, 0, false, false, "Page0 of 0"}},
      {1, {0, 1, false, false, "Page1 of 1"}},
      {9, {0, 9, false, false, "Page1 of 1"}},
      {10, {0, 10, false, false, "Page1 of 1"}},
      {11, {0, 10, false, true, "Page1 of 2"}},
      {20, {0, 10, false, true, "Page1 of 2"}},
      {-3, {0, 0, false, false, "Page0 of 0"}},
  };
  for (const Case& c : cases) {
    TTemplatePager pager;
    pager.Reset(c.count);
    ExpectPage(pager, c.page, qPrintable(QStringLiteral("count %1").arg(c.count)));
  }
}

TEST(TemplatePager, ResetStartsOverAfterPaging) {
  TTemplatePager pager;
  pager.Reset(25);
  pager.NextPage();
  pager.NextPage();
  // The pager stands on the third page, which starts at index 20. If Reset kept that position, it
  // would point past the end of a list of ten.
  pager.Reset(10);
  ExpectPage(pager, {0, 10, false, false, "Page1 of 1"}, "exactly ten after a reset");
  pager.NextPage();
  ExpectPage(pager, {0, 10, false, false, "Page1 of 1"}, "next stays disabled");
}

TEST(TemplatePager, SelectionStaysOnThePage) {
  TTemplatePager pager;
  // 13 templates leave indexes 10, 11 and 12 for the second page.
  pager.Reset(13);
  pager.NextPage();  // three thumbnails
  pager.Select(3);
  EXPECT_EQ(pager.SelectedIndex(), 3);
  // The page starts at index 10 and thumbnail 3 is the third on it: 10 + 3 - 1 = 12.
  EXPECT_EQ(pager.SelectedTemplate(), 12);
  // There is no fourth thumbnail. The selection is cleared rather than kept at 3, and
  // SelectedTemplate then answers -1.
  pager.Select(4);
  EXPECT_EQ(pager.SelectedIndex(), 0);
  EXPECT_EQ(pager.SelectedTemplate(), -1);
}

TEST(TemplatePager, KeysOnAPage) {
  using A = TThumbKeyAction;
  struct Case {
    const char* name;
    int count;
    int nextPages;  // pages turned before the key
    int selected;
    TThumbKey key;
    // An empty pair of braces stands for the default action, meaning the key does nothing. The
    // number after Select or Accept is a thumbnail of the page, counted from 1.
    A want;
  };
  // Up and down move by five, as a page has two rows of five: 8 goes up to 3, and 3 goes down to
  // 8. Where the target is missing the selection goes to the end of the page: on a page of six, 3
  // + 5 = 8 is too far and 6 is selected. From the second row, down turns the page if there is a
  // next one.
  const std::vector<Case> cases = {
      {"enter on a selection accepts", 25, 0, 4, TThumbKey::Enter, {A::Accept, 4}},
      {"enter on an empty page", 0, 0, 0, TThumbKey::Enter, {}},
      {"right moves on", 25, 0, 5, TThumbKey::Right, {A::Select, 6}},
      {"right from the tenth turns the page", 25, 0, 10, TThumbKey::Right, {A::NextPage}},
      {"right from the tenth without a next page stays", 10, 0, 10, TThumbKey::Right, {}},
      {"right from the last of a short page stays", 6, 0, 6, TThumbKey::Right, {}},
      {"left moves back", 25, 0, 4, TThumbKey::Left, {A::Select, 3}},
      {"left from the first without a previous page", 25, 0, 1, TThumbKey::Left, {A::Select, 1}},
      {"left from the first turns back", 25, 1, 1, TThumbKey::Left, {A::PreviousPage}},
      {"up one row", 25, 0, 8, TThumbKey::Up, {A::Select, 3}},
      {"up from the first row without a previous page", 25, 0, 3, TThumbKey::Up, {A::Select, 1}},
      {"up from the first row turns back", 25, 1, 3, TThumbKey::Up, {A::PreviousPage}},
      {"down one row", 25, 0, 3, TThumbKey::Down, {A::Select, 8}},
      {"down from the second row turns the page", 25, 0, 7, TThumbKey::Down, {A::NextPage}},
      {"down from 3 on a page of 6 selects the last", 6, 0, 3, TThumbKey::Down, {A::Select, 6}},
      {"down from the second row without a next page", 10, 0, 8, TThumbKey::Down, {A::Select, 10}},
      {"down on a short last page", 15, 1, 2, TThumbKey::Down, {A::Select, 5}},
      {"down on an empty page", 0, 0, 0, TThumbKey::Down, {}},
      {"left on an empty page", 0, 0, 0, TThumbKey::Left, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TTemplatePager pager;
    pager.Reset(c.count);
    for (int i = 0; i < c.nextPages; ++i) pager.NextPage();
    // Comes after the page turns, since each turn puts the selection back on the first thumbnail.
    pager.Select(c.selected);
    EXPECT_EQ(pager.KeyAction(c.key), c.want);
  }
}

}  // namespace
