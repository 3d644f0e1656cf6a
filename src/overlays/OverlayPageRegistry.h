#pragma once
// The one place where the kinds of the overlay editor are made known. A kind
// registers its page class in its own source file:
//
//   OLVANTA_OVERLAY_PAGE(TLinePage)
//
// (TLinePage has a constructor taking TfrmAdvancedFunction&.) The editor
// creates one page of every registered class each time it opens. Until a
// kind is registered, its New button stays disabled and its open mode opens
// the editor on its lists. The major-city placemarks and the batch edit of a
// selection, which are commands rather than pages, register a function each.
//
// Tests build a registry of their own with the pages they need and hand it to
// the editor's constructor.

#include <functional>
#include <vector>

class TfrmAdvancedFunction;
class TOverlayPage;

class TOverlayPageRegistry {
 public:
  using TFactory = std::function<TOverlayPage*(TfrmAdvancedFunction&)>;
  using TCommand = std::function<void(TfrmAdvancedFunction&)>;

  void Add(TFactory factory) { factories_.push_back(std::move(factory)); }
  const std::vector<TFactory>& Factories() const { return factories_; }

  // "Add placemark for Major City(s)" (bbMapCity, open mode 10).
  TCommand MajorCities;
  // Called once when the editor is built: fills the selection's pop-up menu
  // popupMultipleEdit (the editor's MultipleEditType says what is selected).
  TCommand BatchEditMenu;

 private:
  std::vector<TFactory> factories_;
};

// The program's registry, filled before main() runs.
TOverlayPageRegistry& OverlayPages();

namespace overlaypage_detail {
template <class TPage>
bool Register() {
  OverlayPages().Add([](TfrmAdvancedFunction& editor) -> TOverlayPage* { return new TPage(editor); });
  return true;
}
}  // namespace overlaypage_detail

#define OLVANTA_OVERLAY_PAGE_JOIN2(a, b) a##b
#define OLVANTA_OVERLAY_PAGE_JOIN(a, b) OLVANTA_OVERLAY_PAGE_JOIN2(a, b)
#define OLVANTA_OVERLAY_PAGE(TPage)                                                        \
  namespace {                                                                              \
  [[maybe_unused]] const bool OLVANTA_OVERLAY_PAGE_JOIN(registered_, __LINE__) =           \
      overlaypage_detail::Register<TPage>();                                               \
  }
