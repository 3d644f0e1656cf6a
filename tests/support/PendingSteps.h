#pragma once
// Scripted steps that wait for something the code under test should bring
// about (a modal dialog opening): each test must see its own steps run. The
// test programs end, after every test, the steps it left waiting, so none of
// them acts in a later test, and a required step that never ran fails the
// test that queued it.

#include <memory>
#include <vector>

namespace pendingsteps {

struct TStep {
  std::shared_ptr<bool> live;  // true while the step still waits
  bool required;               // a step that must run in its test
};

inline std::vector<TStep>& Steps() {
  static std::vector<TStep> steps;
  return steps;
}

// A new waiting step; the step sets the flag false once it has run, and does
// nothing when it finds it false.
inline std::shared_ptr<bool> Track(bool required) {
  auto live = std::make_shared<bool>(true);
  Steps().push_back({live, required});
  return live;
}

// Ends every waiting step; returns how many of them were required.
inline int EndAll() {
  int missed = 0;
  for (TStep& step : Steps()) {
    if (*step.live && step.required) ++missed;
    *step.live = false;
  }
  Steps().clear();
  return missed;
}

}  // namespace pendingsteps
