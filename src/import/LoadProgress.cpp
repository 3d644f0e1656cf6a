/*
 * Drives a progress bar from inside a running loop, handling pending events at each update. User
 * input gets through as well, so callers disable the window first.
 */
#include "import/LoadProgress.h"

#include <QCoreApplication>
#include <QProgressBar>

namespace {
constexpr int kIntervalMs = 50;
}

TLoadProgress::TLoadProgress(QProgressBar* bar, int steps) : bar_(bar), steps_(steps) {
  // A range of 0 to 0 would turn the bar into a busy indicator, so no steps count as one.
  bar_->setRange(0, steps_ > 0 ? steps_ : 1);
  bar_->setValue(0);
  bar_->setTextVisible(false);
  bar_->show();
  QCoreApplication::processEvents();
  sinceUpdate_.start();
}

TLoadProgress::~TLoadProgress() { bar_->hide(); }

void TLoadProgress::Step(int done) {
  if (done < steps_ && sinceUpdate_.elapsed() < kIntervalMs) return;
  bar_->setValue(done);
  ++updates_;
  QCoreApplication::processEvents();
  sinceUpdate_.restart();
}
