#pragma once
// Colours of a widget set through its palette, as the forms and the colour
// swatches do.

#include <QColor>
#include <QPalette>
#include <QWidget>

inline void SetBackgroundColor(QWidget* widget, const QColor& color) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::Window, color);
  widget->setPalette(palette);
}

// The text colour while the widget is on; off, it keeps the grey of every
// control that is off.
inline void SetTextColor(QWidget* widget, const QColor& color) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::Active, QPalette::WindowText, color);
  palette.setColor(QPalette::Inactive, QPalette::WindowText, color);
  widget->setPalette(palette);
}
