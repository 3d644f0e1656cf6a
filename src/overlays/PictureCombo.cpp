/*
 * Lets a callback draw the entries of a combo box. The open list goes through a delegate and the
 * closed box through paintEvent; both fill the background and then call the combo's OnDrawItem.
 * The handler is looked up at each paint, so it can be set after construction, and without one
 * only the background appears.
 */
#include "overlays/PictureCombo.h"

#include <QAbstractItemView>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QStylePainter>

namespace {

class TPictureDelegate : public QStyledItemDelegate {
 public:
  // The combo is also the delegate's QObject parent, so the delegate is deleted with it.
  TPictureDelegate(TPictureCombo* combo, int rowHeight) : QStyledItemDelegate(combo), combo_(combo), height_(rowHeight) {}

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const bool selected = option.state & QStyle::State_Selected;
    painter->fillRect(option.rect, option.palette.brush(selected ? QPalette::Highlight : QPalette::Base));
    if (combo_->OnDrawItem) {
      // Saving and restoring keeps the handler's pen, brush and font from leaking into the next
      // row.
      painter->save();
      combo_->OnDrawItem(*painter, option.rect, index.row());
      painter->restore();
    }
  }
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    // The width still follows the item's text, although paint never draws that text; only the
    // height is fixed.
    return QSize(QStyledItemDelegate::sizeHint(option, index).width(), height_);
  }

 private:
  TPictureCombo* combo_;
  int height_;
};

}  // namespace

TPictureCombo::TPictureCombo(QWidget* parent, const char* name, const QStringList& items, int rowHeight)
    : QComboBox(parent) {
  setObjectName(QLatin1String(name));
  addItems(items);
  setItemDelegate(new TPictureDelegate(this, rowHeight));
}

void TPictureCombo::paintEvent(QPaintEvent*) {
  QStylePainter painter(this);
  QStyleOptionComboBox option;
  initStyleOption(&option);
  // Text and icon are emptied so that the style draws just the frame and arrow, leaving the field
  // to the handler.
  option.currentText.clear();
  option.currentIcon = QIcon();
  painter.drawComplexControl(QStyle::CC_ComboBox, option);
  const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
  painter.fillRect(field, palette().brush(QPalette::Base));
  // With no current entry (index -1) the field stays blank. The clip keeps the handler's drawing
  // off the frame and arrow.
  if (currentIndex() >= 0 && OnDrawItem) {
    painter.save();
    painter.setClipRect(field);
    OnDrawItem(painter, field, currentIndex());
    painter.restore();
  }
}
