#pragma once
// Acting on a modal dialog while its exec() runs: the scripted step is queued
// before the code under test calls exec(), and runs once the dialog is the
// active modal window. A missing or unexpected dialog fails the test and is
// closed, so the test never hangs in the modal loop. OnModal is the lenient
// form for tests in which the dialog may rightly stay away. A step whose
// dialog never opened is ended with its test, and WhenModal's then fails it.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QTimer>

#include <functional>

#include "support/PendingSteps.h"

namespace modalscript {

template <typename Dialog>
void WhenModal(std::function<void(Dialog&)> act) {
  QTimer::singleShot(0, [act, live = pendingsteps::Track(true)] {
    if (!*live) return;
    *live = false;
    QWidget* modal = QApplication::activeModalWidget();
    auto* dialog = qobject_cast<Dialog*>(modal);
    if (!dialog) {
      ADD_FAILURE() << "the expected modal dialog is not open";
      if (auto* other = qobject_cast<QDialog*>(modal)) other->reject();
      return;
    }
    act(*dialog);
    // A step that forgot to close the dialog must not leave the loop running.
    if (dialog->isVisible()) {
      ADD_FAILURE() << "the scripted step left the dialog open";
      dialog->reject();
    }
  });
}

// Runs `act` on the modal dialog of type T once it is up. A missing dialog is
// no failure: it counts in `missed` when given, for tests that expect none.
template <typename T>
void OnModal(std::function<void(T*)> act, int* missed = nullptr) {
  QTimer::singleShot(0, [act, missed, live = pendingsteps::Track(false)] {
    if (!*live) return;
    *live = false;
    if (auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget())) act(dialog);
    else if (missed) ++*missed;
  });
}

}  // namespace modalscript
