#include "platform/ui/AltChordGuard.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

void TAltChordGuard::Install() {
  static QPointer<TAltChordGuard> installed;
  if (installed || !qApp) return;
  installed = new TAltChordGuard(qApp);
  qApp->installEventFilter(installed);
}

bool TAltChordGuard::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return false;
  auto* widget = qobject_cast<QWidget*>(watched);
  // Fields that take typed text say so by taking input method text.
  if (!widget || !widget->testAttribute(Qt::WA_InputMethodEnabled)) return false;
  const auto* key = static_cast<QKeyEvent*>(event);
  // Ctrl with Alt is AltGr on some keyboards, which types characters.
  const Qt::KeyboardModifiers modifiers = key->modifiers();
  if (!(modifiers & Qt::AltModifier) || (modifiers & Qt::ControlModifier)) return false;
  const QString text = key->text();
  return !text.isEmpty() && text.at(0).isPrint();
}
