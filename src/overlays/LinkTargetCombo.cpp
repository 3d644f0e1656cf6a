/*
 * Shows captions in the list but keeps the bare target in the edit. A choice goes through
 * ItemChosen, which sets the text at once and again from a one-shot timer. The list is measured
 * anew before each opening, so it fits the items and font of that moment.
 */
#include "overlays/LinkTargetCombo.h"

#include <QAbstractItemView>
#include <QFontMetrics>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>

#include "core/overlays/MouseEventForms.h"

TLinkTargetCombo::TLinkTargetCombo(QWidget* parent) : QComboBox(parent) {
  setEditable(true);
  // Without this, Enter would add a typed frame name to the list.
  setInsertPolicy(QComboBox::NoInsert);
  for (const TLinkTargetItem& item : LinkTargetItems()) addItem(item.Caption, item.Target);
  SetTarget(QStringLiteral("_blank"));
  timerLinkTarget_ = new QTimer(this);
  timerLinkTarget_->setObjectName(QStringLiteral("TimerLinkTarget"));
  timerLinkTarget_->setSingleShot(true);
  timerLinkTarget_->setInterval(1);
  connect(timerLinkTarget_, &QTimer::timeout, this, [this] { setEditText(PendingLinkTarget); });
  connect(this, &QComboBox::activated, this, &TLinkTargetCombo::ItemChosen);
}

void TLinkTargetCombo::SetTarget(const QString& target) {
  // Dropping the index also empties the edit, so it must come before the text is set.
  setCurrentIndex(-1);
  setEditText(target);
}

void TLinkTargetCombo::ItemChosen(int index) {
  if (index < 0) return;
  PendingLinkTarget = itemData(index).toString();
  setEditText(PendingLinkTarget);
  // The combo puts the item's caption into the edit after this signal.
  timerLinkTarget_->start();
}

void TLinkTargetCombo::showPopup() {
  FitComboDropDownWidth();
  QComboBox::showPopup();
}

void TLinkTargetCombo::FitComboDropDownWidth() {
  const QFontMetrics metrics(font());
  int widest = 0;
  for (int i = 0; i < count(); ++i) widest = std::max(widest, metrics.horizontalAdvance(itemText(i)));
  int width = widest + 8;
  if (width <= this->width()) return;
  // The scroll bar takes its width from the rows, but appears only when there are more than fit at
  // once.
  if (count() > maxVisibleItems()) width += style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  view()->setMinimumWidth(width);
}
