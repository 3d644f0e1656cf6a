#pragma once
// The progress of a long load into a table: the bar is shown (from 0, its
// maximum the number of steps) for the object's life and hidden after. The
// window is kept responsive, but it is repainted at most every 50 ms, so a
// load of a hundred thousand rows spends its time loading.

#include <QElapsedTimer>

class QProgressBar;

class TLoadProgress {
 public:
  TLoadProgress(QProgressBar* bar, int steps);
  ~TLoadProgress();
  TLoadProgress(const TLoadProgress&) = delete;
  TLoadProgress& operator=(const TLoadProgress&) = delete;

  // `done` steps are done; the last one is always shown.
  void Step(int done);
  // How often the bar was brought up to date (for tests of the throttle).
  int Updates() const { return updates_; }

 private:
  QProgressBar* bar_;
  int steps_;
  int updates_ = 0;
  QElapsedTimer sinceUpdate_;
};
