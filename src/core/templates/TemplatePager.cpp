/*
 * Walks a count of templates page by page by moving an end position; it holds no templates itself.
 * Reset supplies the count, and each page move ends in the same fill step. KeyAction changes
 * nothing and only names an action for the caller to carry out.
 */
#include "core/templates/TemplatePager.h"

#include <algorithm>

void TTemplatePager::Reset(int count) {
  count_ = std::max(0, count);
  pageEnd_ = 0;
  pageThumbCount_ = 0;
  previousEnabled_ = false;
  nextEnabled_ = false;
  FillPage();
}

void TTemplatePager::FillPage() {
  // With 23 templates the end moves to 10, 20 and 23, and the last page holds 3.
  pageThumbCount_ = std::clamp(count_ - pageEnd_, 0, kThumbsPerPage);
  pageEnd_ += pageThumbCount_;
  // The page fill only ever enables Next: when a template follows the full page.
  if (pageEnd_ < count_) nextEnabled_ = true;
  selectedIndex_ = pageThumbCount_ > 0 ? 1 : 0;
}

void TTemplatePager::NextPage() {
  if (!nextEnabled_) return;
  selectedIndex_ = 0;
  previousEnabled_ = true;
  nextEnabled_ = false;
  FillPage();
}

void TTemplatePager::PreviousPage() {
  if (!previousEnabled_) return;
  // Steps back over this page and the one before, since FillPage adds the latter again: from 23
  // with 3 shown, 23 - 13 = 10 and the fill ends at 20. From 20 the result is 0, so the first page
  // comes up and Prev is disabled.
  if (pageEnd_ - pageThumbCount_ - kThumbsPerPage <= 0) previousEnabled_ = false;
  nextEnabled_ = true;
  pageEnd_ = std::max(0, pageEnd_ - (pageThumbCount_ + kThumbsPerPage));
  selectedIndex_ = 0;
  FillPage();
}

void TTemplatePager::Select(int index) {
  selectedIndex_ = index >= 1 && index <= pageThumbCount_ ? index : 0;
}

QString TTemplatePager::PageLabel(const QString& textPage, const QString& textOf) const {
  return textPage + QString::number(CurrentPage()) + textOf + QString::number(PageCount());
}

TThumbKeyAction TTemplatePager::KeyAction(TThumbKey key) const {
  const int s = selectedIndex_;
  const int n = pageThumbCount_;
  auto select = [n](int target) {
    return n > 0 ? TThumbKeyAction{TThumbKeyAction::Select, std::clamp(target, 1, n)} : TThumbKeyAction{};
  };
  switch (key) {
    case TThumbKey::Enter:
      return s >= 1 && s <= n ? TThumbKeyAction{TThumbKeyAction::Accept, s} : TThumbKeyAction{};
    case TThumbKey::Left:
      if (s - 1 < 1) return previousEnabled_ ? TThumbKeyAction{TThumbKeyAction::PreviousPage} : select(1);
      return select(s - 1);
    case TThumbKey::Right:
      if (s + 1 > kThumbsPerPage) return nextEnabled_ ? TThumbKeyAction{TThumbKeyAction::NextPage} : TThumbKeyAction{};
      if (s + 1 > n) return TThumbKeyAction{};
      return select(s + 1);
    case TThumbKey::Up:
      if (s - kThumbsPerRow < 1) return previousEnabled_ ? TThumbKeyAction{TThumbKeyAction::PreviousPage} : select(1);
      return select(s - kThumbsPerRow);
    case TThumbKey::Down:
      // Thumbnail 7 would go to 12, past the page, so the next one opens; without a next page the
      // target stops at n, as 3 of 6 goes to 6.
      if (s + kThumbsPerRow > kThumbsPerPage && nextEnabled_) return TThumbKeyAction{TThumbKeyAction::NextPage};
      return select(std::min(s + kThumbsPerRow, n));
  }
  return {};
}
