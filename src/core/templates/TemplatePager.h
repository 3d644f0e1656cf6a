#pragma once
// The template chooser's pages of thumbnails: which of the offered templates
// the current page shows, the state of the page buttons, the selected
// thumbnail, the page label and what the arrow keys and Enter do.
//
// PageEnd counts the offered templates up to the end of the current page, so
// the page shows templates PageEnd - PageThumbCount + 1 to PageEnd (1-based).

#include <QString>

constexpr int kThumbsPerPage = 10;
constexpr int kThumbsPerRow = 5;

enum class TThumbKey { Enter, Left, Right, Up, Down };

struct TThumbKeyAction {
  enum Kind {
    None,          // the key changes nothing
    Select,        // select thumbnail Target (1-based) of the page
    NextPage,      // as the Next Page button
    PreviousPage,  // as the Prev Page button
    Accept,        // as OK
  };
  Kind kind = None;
  int Target = 0;
  bool operator==(const TThumbKeyAction&) const = default;
};

class TTemplatePager {
 public:
  // Starts over on the first page of `count` offered templates, both page
  // buttons disabled until the page shows that another one follows.
  void Reset(int count);
  // The Next Page and Prev Page buttons; each does nothing while disabled.
  void NextPage();
  void PreviousPage();

  int Count() const { return count_; }
  int PageEnd() const { return pageEnd_; }
  int PageThumbCount() const { return pageThumbCount_; }
  // 0-based index of the page's first template among the offered ones.
  int PageFirst() const { return pageEnd_ - pageThumbCount_; }
  int CurrentPage() const { return (pageEnd_ + kThumbsPerPage - 1) / kThumbsPerPage; }
  int PageCount() const { return (count_ + kThumbsPerPage - 1) / kThumbsPerPage; }
  bool PreviousEnabled() const { return previousEnabled_; }
  bool NextEnabled() const { return nextEnabled_; }

  // 1-based number of the selected thumbnail of the page, 0 = none.
  int SelectedIndex() const { return selectedIndex_; }
  // 0-based index of the selected template among the offered ones, or -1.
  int SelectedTemplate() const { return selectedIndex_ > 0 ? PageFirst() + selectedIndex_ - 1 : -1; }
  // Selects thumbnail `index` of the page; out of range selects none.
  void Select(int index);

  // textPage + current page + textOf + page count, nothing in between
  // ("Page1 of 3"; "Page0 of 0" without templates).
  QString PageLabel(const QString& textPage, const QString& textOf) const;

  // What a key does on the current page with the current selection.
  TThumbKeyAction KeyAction(TThumbKey key) const;

 private:
  void FillPage();

  int count_ = 0;
  int pageEnd_ = 0;
  int pageThumbCount_ = 0;
  int selectedIndex_ = 0;
  bool previousEnabled_ = false;
  bool nextEnabled_ = false;
};
