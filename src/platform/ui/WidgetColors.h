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

inline void SetTextColor(QWidget* widget, const QColor& color) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::WindowText, color);
  widget->setPalette(palette);
}
