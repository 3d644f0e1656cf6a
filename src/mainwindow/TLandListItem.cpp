/*
 * Ties a region's name to its own copy of the record and sorts items through one shared collator.
 */
#include "mainwindow/TLandListItem.h"

#include <QLocale>

#include "core/editing/RegionList.h"

namespace {

// One collator for the default locale, made again when the locale changes.
const QCollator& NameCollator() {
  static QLocale locale(QLocale::C);
  static QCollator collator;
  static bool made = false;
  // The flag forces the first build even when the default locale is C, which equals the start
  // value.
  if (!made || QLocale() != locale) {
    made = true;
    locale = QLocale();
    collator = RegionNameCollator(locale);
  }
  return collator;
}

}  // namespace

TLandListItem::TLandListItem(const QString& name, const TLandInfo& info)
    : QListWidgetItem(name, nullptr, QListWidgetItem::UserType), info_(info) {}

bool TLandListItem::operator<(const QListWidgetItem& other) const {
  return NameCollator().compare(text(), other.text()) < 0;
}

const TLandInfo* TLandListItem::InfoOf(const QListWidgetItem* item) {
  // The cast below relies on this check, so other items given to InfoOf must not use UserType.
  if (!item || item->type() != QListWidgetItem::UserType) return nullptr;
  return &static_cast<const TLandListItem*>(item)->info_;
}
