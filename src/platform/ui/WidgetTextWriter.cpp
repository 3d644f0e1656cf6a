/*
 * Routes a text to the Qt setter that fits the object it is meant for. WriteWidgetText reads the
 * property path and picks the caption, hint, text or item setter, which then tries widget classes
 * in turn with qobject_cast until one fits. A false result is passed straight back, so the caller
 * learns that nothing was set. No state is kept here between calls; InstallWidgetTextWriter hands
 * the function to Localizer, which has to happen before texts can arrive by that way.
 */
#include "platform/ui/WidgetTextWriter.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QDockWidget>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolBox>

#include "core/localization/dsLocalization.h"

namespace {

// Letter case is ignored, so "caption" and "Caption" name the same property.
bool Is(const QString& name, const char* property) {
  return name.compare(QLatin1String(property), Qt::CaseInsensitive) == 0;
}

// A page of a tab widget or tool box shows its caption on the tab.
bool SetPageCaption(QWidget* page, const QString& text) {
  // QTabWidget keeps its pages in an inner QStackedWidget, so the tab widget is the page's
  // grandparent. A page of a plain QStackedWidget fails the second cast and is left to the other
  // caption rules.
  auto* stack = qobject_cast<QStackedWidget*>(page->parentWidget());
  if (!stack) return false;
  if (auto* tabs = qobject_cast<QTabWidget*>(stack->parentWidget())) {
    const int index = tabs->indexOf(page);
    if (index < 0) return false;
    tabs->setTabText(index, text);
    return true;
  }
  return false;
}

bool SetToolBoxCaption(QWidget* page, const QString& text) {
  // QToolBox keeps its pages inside scroll areas; look upwards for the box.
  for (QWidget* up = page->parentWidget(); up; up = up->parentWidget()) {
    if (auto* box = qobject_cast<QToolBox*>(up)) {
      // The index is found only for the page itself. A widget deeper inside a page gives -1, and
      // the search ends at this nearest box instead of going on to an outer one.
      const int index = box->indexOf(page);
      if (index < 0) return false;
      box->setItemText(index, text);
      return true;
    }
  }
  return false;
}

bool SetCaption(QObject* obj, const QString& text) {
  if (auto* action = qobject_cast<QAction*>(obj)) {
    action->setText(text);
    return true;
  }
  // A QMenu is also a QWidget and counts as a window, so it has to be caught here; further down
  // its text would become a window title.
  if (auto* menu = qobject_cast<QMenu*>(obj)) {
    menu->setTitle(text);
    return true;
  }
  if (auto* button = qobject_cast<QAbstractButton*>(obj)) {
    button->setText(text);
    return true;
  }
  if (auto* label = qobject_cast<QLabel*>(obj)) {
    label->setText(text);
    return true;
  }
  // Tested before the page captions: a group box that is itself a tab page gets its own title, and
  // the tab keeps its text.
  if (auto* group = qobject_cast<QGroupBox*>(obj)) {
    group->setTitle(text);
    return true;
  }
  auto* widget = qobject_cast<QWidget*>(obj);
  if (!widget) return false;
  if (SetPageCaption(widget, text) || SetToolBoxCaption(widget, text)) return true;
  // A docked QDockWidget is not a window, yet its title bar shows the window title, hence the
  // separate test.
  if (widget->isWindow() || qobject_cast<QDockWidget*>(widget)) {
    widget->setWindowTitle(text);
    return true;
  }
  return false;
}

// A hint "short|long" gives the tool tip before the bar and the status text after it.
bool SetHint(QObject* obj, const QString& text) {
  // Only the first bar splits: "Open|Opens a map" gives the tip "Open" and the status "Opens a
  // map". Without a bar both get the whole text.
  const qsizetype bar = text.indexOf(QLatin1Char('|'));
  const QString tip = bar < 0 ? text : text.left(bar);
  const QString status = bar < 0 ? text : text.mid(bar + 1);
  if (auto* action = qobject_cast<QAction*>(obj)) {
    action->setToolTip(tip);
    action->setStatusTip(status);
    return true;
  }
  if (auto* widget = qobject_cast<QWidget*>(obj)) {
    widget->setToolTip(tip);
    widget->setStatusTip(status);
    return true;
  }
  return false;
}

bool SetText(QObject* obj, const QString& text) {
  if (auto* edit = qobject_cast<QLineEdit*>(obj)) {
    edit->setText(text);
    return true;
  }
  if (auto* edit = qobject_cast<QTextEdit*>(obj)) {
    edit->setPlainText(text);
    return true;
  }
  if (auto* edit = qobject_cast<QPlainTextEdit*>(obj)) {
    edit->setPlainText(text);
    return true;
  }
  if (auto* label = qobject_cast<QLabel*>(obj)) {
    label->setText(text);
    return true;
  }
  // A combo box that is not editable falls through to false; its texts are changed through its
  // items.
  if (auto* combo = qobject_cast<QComboBox*>(obj); combo && combo->isEditable()) {
    combo->setEditText(text);
    return true;
  }
  return false;
}

// "Items" "String<n>": one item; the selection stays where it was.
bool SetItem(QObject* obj, const QString& part, bool recurse, const QString& text) {
  if (auto* combo = qobject_cast<QComboBox*>(obj)) {
    const int n = TdsLocalization::StringItemIndex(part, combo->count());
    if (n < 0) return false;
    combo->setItemText(n, text);
    return true;
  }
  // A list box's items are a sub-object, reached only when recursing.
  if (auto* list = qobject_cast<QListWidget*>(obj); list && recurse) {
    const int n = TdsLocalization::StringItemIndex(part, list->count());
    if (n < 0) return false;
    list->item(n)->setText(text);
    return true;
  }
  return false;
}

}  // namespace

bool WriteWidgetText(QObject* obj, const QStringList& path, bool recurse, const QString& text) {
  if (!obj || path.isEmpty()) return false;
  const QString& property = path.first();
  // Unlike the properties below, "Items" is matched with exact case, and only in a path of two
  // parts.
  if (path.size() == 2 && property == QLatin1String("Items"))
    return SetItem(obj, path.at(1), recurse, text);
  if (path.size() != 1) return false;
  if (Is(property, "Caption")) return SetCaption(obj, text);
  if (Is(property, "Hint")) return SetHint(obj, text);
  if (Is(property, "Text")) return SetText(obj, text);
  return false;
}

void InstallWidgetTextWriter() { Localizer.SetPropertyWriter(&WriteWidgetText); }
