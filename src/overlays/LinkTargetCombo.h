#pragma once
// The link target of an info-box picture: an editable combo with the items
// "New Window ( _blank )", "Same Window ( _self )", "Parent Frame ( _parent )"
// and "Root Frame ( _top )". Choosing an item leaves the bare target
// ("_blank" ...) in the edit a moment later, which is what is written; a
// frame name typed by hand stays as typed. The drop-down list is as wide as
// its widest item.

#include <QComboBox>

class QTimer;

class TLinkTargetCombo : public QComboBox {
  Q_OBJECT
 public:
  explicit TLinkTargetCombo(QWidget* parent = nullptr);

  // The target as written: the text of the edit.
  QString Target() const { return currentText(); }
  void SetTarget(const QString& target);

  // The target the timer puts into the edit after a choice.
  QString PendingLinkTarget;

  void showPopup() override;
  // Widens the drop-down list to the widest item (+ 8, and the scroll bar
  // when the list scrolls) when the combo is narrower than that.
  void FitComboDropDownWidth();

 private:
  void ItemChosen(int index);
  QTimer* timerLinkTarget_ = nullptr;
};
