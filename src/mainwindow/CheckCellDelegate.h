#pragma once
// A grid column of ticks: "1" drawn as the style's ticked check box, anything
// else unticked, centred in the cell.

#include <QStyledItemDelegate>

class TCheckCellDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
