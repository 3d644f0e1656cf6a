#pragma once
// Widgets built in code carry the object names by which the window's code,
// its tests and its settings find them.

#include <QLatin1String>

template <typename W>
W* Named(W* widget, const char* name) {
  widget->setObjectName(QLatin1String(name));
  return widget;
}
