/*
 * Ties a fresh set of folders and a reset scripted user to googletest's start and end events for
 * each test. At the end, missed steps and unused answers are counted before the reset, and the
 * folders go last.
 */
#include "support/TestIsolation.h"

#include <gtest/gtest.h>

#include "support/FakeUi.h"
#include "support/PendingSteps.h"
#include "support/TestEnv.h"

namespace testisolation {
namespace {

class TIsolation : public testing::EmptyTestEventListener {
  void OnTestStart(const testing::TestInfo&) override {
    testenv::StartTestFolders();
    FakeUi::Instance().Reset();
  }

  // Runs before the result printer's OnTestEnd, so these failures count for
  // the test that ends.
  void OnTestEnd(const testing::TestInfo&) override {
    if (const int missed = pendingsteps::EndAll())
      ADD_FAILURE() << missed << " scripted step(s) never ran: the dialog they wait for did not open in this test";
    if (const int unused = FakeUi::Instance().UnusedAnswers())
      ADD_FAILURE() << unused << " queued answer(s) were never asked for in this test";
    FakeUi::Instance().Reset();
    testenv::EndTestFolders();
  }
};

}  // namespace

// The listener list owns what is appended and deletes it. End events reach listeners in reverse
// order of appending, which puts this one ahead of the result printer.
void Install() { testing::UnitTest::GetInstance()->listeners().Append(new TIsolation); }

}  // namespace testisolation
