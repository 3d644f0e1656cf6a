#pragma once
// Keeps Alt chords out of text fields. A key pressed with Alt is a chord for
// a menu or a command, never text; when no mnemonic or shortcut takes it, Qt
// hands it to the focus widget, and a text field would type its letter (a
// stray "f" saved into a title after an Alt+F that missed its menu).

#include <QObject>

class TAltChordGuard : public QObject {
 public:
  using QObject::QObject;
  // Installs one guard on the application; further calls do nothing.
  static void Install();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};
