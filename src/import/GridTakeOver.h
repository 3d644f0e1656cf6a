#pragma once
// Taking checked grid text over into a table with one row per item: the
// window is disabled and its progress bar shown while `work` runs, then
// "The data is updated successfully!" is shown.

#include <functional>

class QProgressBar;
class QWidget;

// `work` gets the step callback (lines done) of a bar counting `steps` lines.
void TakeOverWithProgress(QWidget* window, QProgressBar* bar, int steps,
                          const std::function<void(const std::function<void(int)>&)>& work);
