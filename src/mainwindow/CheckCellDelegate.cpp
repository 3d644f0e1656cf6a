/*
 * Paints the whole cell without calling the base class, so neither the cell's text nor a selection
 * highlight shows around the tick.
 */
#include "mainwindow/CheckCellDelegate.h"

#include <QApplication>
#include <QPainter>

void TCheckCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  painter->fillRect(option.rect, option.palette.base());
  QStyleOptionButton box;
  const QStyle* style = option.widget ? option.widget->style() : QApplication::style();
  const QRect indicator = style->subElementRect(QStyle::SE_CheckBoxIndicator, &box, option.widget);
  box.rect = QRect(option.rect.center() - QPoint(indicator.width() / 2, indicator.height() / 2), indicator.size());
  // Only the exact text "1" ticks the box; "true" or an empty cell draws it unticked.
  box.state = QStyle::State_Enabled | (index.data().toString() == QLatin1String("1") ? QStyle::State_On : QStyle::State_Off);
  style->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, painter, option.widget);
}
