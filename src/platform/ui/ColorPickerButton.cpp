/*
 * Draws the held colour as the button's icon, a swatch redrawn at construction and whenever
 * SetSelectedColor brings a different colour.
 */
#include "platform/ui/ColorPickerButton.h"

#include <QPainter>
#include <QPixmap>

TColorPickerButton::TColorPickerButton(QWidget* parent) : QToolButton(parent) {
  setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  setIconSize(QSize(28, 14));
  UpdateSwatch();
}

void TColorPickerButton::SetSelectedColor(const QColor& color) {
  if (color == color_) return;
  color_ = color;
  UpdateSwatch();
  Q_EMIT Change();
}

void TColorPickerButton::UpdateSwatch() {
  QPixmap swatch(iconSize());
  swatch.fill(color_);
  QPainter painter(&swatch);
  painter.setPen(QColor(0x80, 0x80, 0x80));
  // A one-pixel outline reaches past its rectangle's right and bottom edges, so 28 by 14 is drawn
  // as 27 by 13.
  painter.drawRect(swatch.rect().adjusted(0, 0, -1, -1));
  painter.end();
  setIcon(QIcon(swatch));
}
