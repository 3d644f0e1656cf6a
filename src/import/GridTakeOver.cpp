/*
 * Runs a caller's take-over routine with the window disabled and the progress bar shown, then
 * reports success.
 */
#include "import/GridTakeOver.h"

#include <QWidget>

#include "core/base/UiSeam.h"
#include "core/grid/GridDataCommands.h"
#include "import/LoadProgress.h"

void TakeOverWithProgress(QWidget* window, QProgressBar* bar, int steps,
                          const std::function<void(const std::function<void(int)>&)>& work) {
  {
    // Undone on every path; the message comes after, in a usable window.
    struct TDisabled {
      QWidget* w;
      explicit TDisabled(QWidget* widget) : w(widget) { w->setEnabled(false); }
      ~TDisabled() { w->setEnabled(true); }
    } disabled(window);
    TLoadProgress progress(bar, steps);
    // The callback refers to the local `progress`, so `work` must not keep it for use after
    // returning.
    work([&](int done) { progress.Step(done); });
  }
  ShowInfo(GridUpdatedText());
}
