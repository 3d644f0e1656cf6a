#pragma once
// An item of the region list: the region's name, and the region record that
// the item owns. Items sort by name as the user reads names (the language's
// rules, letter case ignored), the order in which the loaders add them.

#include <QListWidgetItem>

#include "core/document/TLandInfo.h"

class TLandListItem : public QListWidgetItem {
 public:
  TLandListItem(const QString& name, const TLandInfo& info);

  const TLandInfo& Info() const { return info_; }
  bool operator<(const QListWidgetItem& other) const override;

  // The record of a region list item, or null for any other item.
  static const TLandInfo* InfoOf(const QListWidgetItem* item);

 private:
  TLandInfo info_;
};
