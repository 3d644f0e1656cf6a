// The overlay editor's lists: rebuilding them from the document, selection,
// Delete, Delete All and the sort switch.
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>

#include <array>
#include <vector>

#include "core/base/UiSeam.h"
#include "core/overlays/OverlayTypeTable.h"
#include "overlays/OverlayListRoles.h"
#include "overlays/uAdvancedFunction.h"

namespace {

// The type words of the lists' entries, made once and shared by every entry.
const std::array<QString, kOverlayTypeCount>& TypeWords() {
  static const std::array<QString, kOverlayTypeCount> words = [] {
    std::array<QString, kOverlayTypeCount> w;
    for (std::size_t i = 0; i < w.size(); ++i) w[i] = QLatin1String(OverlayTypeTable()[i].Word);
    return w;
  }();
  return words;
}

// An entry of the editor's lists. It reads its name and id from the editor's
// entry it stands for (the editor keeps the entries its lists show) rather
// than holding copies: a rebuild then points each item at its new entry and
// touches no strings, where copies would take and drop a reference to every
// name and id of the list, the old ones long out of the processor's cache on
// a large list. A value set on the item itself stands instead of its entry's.
class TOverlayListItem final : public QListWidgetItem {
 public:
  TOverlayListItem() : QListWidgetItem(nullptr, QListWidgetItem::UserType) {}

  QVariant data(int role) const override {
    switch (role) {
      case Qt::DisplayRole:
      case Qt::EditRole:
        if (ownName_ || !Entry) return ownName_ ? name_ : QString();
        return Entry->Name;
      case kItemIdRole:
        if (ownId_ || !Entry) return ownId_ ? id_ : QString();
        return Entry->Id;
      case kItemTypeRole: return TypeWords()[Type];
      default: return QListWidgetItem::data(role);
    }
  }
  void setData(int role, const QVariant& value) override {
    if (role == Qt::DisplayRole || role == Qt::EditRole) {
      name_ = value.toString();
      ownName_ = true;
    }
    if (role == kItemIdRole) {
      id_ = value.toString();
      ownId_ = true;
    }
    if (role == kItemTypeRole) {
      const TOverlayTypeInfo* type = OverlayTypeOf(value.toString());
      if (!type) return;
      Type = std::size_t(type - OverlayTypeTable().data());
    }
    QListWidgetItem::setData(role, value);  // tells the list
  }
  // Stands for `entry` from now on, forgetting any value set on the item.
  void Show(const TOverlayListEntry* entry, std::size_t type) {
    Entry = entry;
    Type = type;
    if (ownName_ || ownId_) {
      name_.clear();
      id_.clear();
      ownName_ = ownId_ = false;
    }
  }

  const TOverlayListEntry* Entry = nullptr;
  std::size_t Type = 0;

 private:
  QString name_;
  QString id_;
  bool ownName_ = false;
  bool ownId_ = false;
};

struct TListed {
  const TOverlayListEntry* entry;
  std::size_t type;
};

// Makes `list` hold `items`, in order, with nothing selected and no current
// entry, as after emptying and filling it. The entries it has are reused and
// the missing ones added or the extra ones removed in one go: the list's
// model says nothing while it changes (a signal per row would cost more than
// the row), and the view is reset once afterwards.
void FillList(QListWidget* list, const std::vector<TListed>& items) {
  const int wanted = int(items.size());
  // Few entries left of many: emptying is quicker than removing one by one.
  if (wanted == 0 || list->count() > 2 * wanted) list->clear();
  list->selectionModel()->clear();
  {
    const QSignalBlocker quiet(list->model());
    for (int row = list->count() - 1; row >= wanted; --row) delete list->takeItem(row);
    for (int row = 0; row < wanted; ++row) {
      QListWidgetItem* existing = list->item(row);
      auto* item = existing && existing->type() == QListWidgetItem::UserType ? static_cast<TOverlayListItem*>(existing)
                                                                             : nullptr;
      if (!item) {
        item = new TOverlayListItem;
        if (existing) delete list->takeItem(row);
        list->insertItem(row, item);
      }
      const TListed& e = items[std::size_t(row)];
      item->Show(e.entry, e.type);
    }
  }
  list->reset();
}

}  // namespace

void TfrmAdvancedFunction::RefreshItemLists() {
  std::vector<TOverlayListEntry> entries;
  const TOverlayFileResult result = OverlayItemsOfFile(ProjectXmlPath, SortByName, entries);
  if (result == TOverlayFileResult::LoadFailed || result == TOverlayFileResult::NoRoot) ReportFailure(result);

  fillingList_ = true;
  listboxAll->setUpdatesEnabled(false);
  // The entries come grouped by type: a group's type is looked up once.
  std::array<std::vector<TListed>, kOverlayTypeCount> byType;
  std::vector<TListed> all;
  all.reserve(entries.size());
  const TOverlayListEntry* group = nullptr;
  const TOverlayTypeInfo* type = nullptr;
  for (const TOverlayListEntry& entry : entries) {
    if (!group || entry.Kind != group->Kind || entry.RegionType != group->RegionType) {
      group = &entry;
      type = OverlayTypeOf(entry.TypeWord());
    }
    if (!type) continue;
    const std::size_t index = std::size_t(type - OverlayTypeTable().data());
    byType[index].push_back({&entry, index});
    all.push_back({&entry, index});
  }
  for (std::size_t i = 0; i < byType.size(); ++i) FillList(HiddenLists[i], byType[i]);
  FillList(listboxAll, all);
  // The items now stand for the new entries (a vector keeps its elements
  // where they are when it is moved); the old ones go with `entries`.
  listedEntries_.swap(entries);
  listboxAll->setUpdatesEnabled(true);
  fillingList_ = false;

  if (listboxAll->count() == 0)
    ShowPage(kInitialPageIndex);
  else
    lbQuickDeleteAll->setEnabled(true);
}

TMapItem TfrmAdvancedFunction::ItemAt(int row) const {
  const QListWidgetItem* item = listboxAll->item(row);
  if (!item) return {};
  return {item->data(kItemIdRole).toString(), item->data(kItemTypeRole).toString()};
}

TMapItem TfrmAdvancedFunction::CurrentItem() const { return ItemAt(listboxAll->currentRow()); }

int TfrmAdvancedFunction::FindItemIndex(const QString& id, const QString& typeWord) const {
  for (int row = 0; row < listboxAll->count(); ++row) {
    const TMapItem item = ItemAt(row);
    if (item.ItemType == typeWord && item.ItemId == id) return row;
  }
  return -1;
}

void TfrmAdvancedFunction::SelectRow(int row) {
  fillingList_ = true;
  listboxAll->clearSelection();
  listboxAll->setCurrentRow(row);
  fillingList_ = false;
}

QString TfrmAdvancedFunction::SelectionItemType() const {
  QString common;
  for (int row = 0; row < listboxAll->count(); ++row) {
    if (!listboxAll->item(row)->isSelected()) continue;
    const QString type = ItemAt(row).ItemType;
    if (common.isEmpty())
      common = type;
    else if (common != type)
      return QStringLiteral("False");
  }
  return common;
}

bool TfrmAdvancedFunction::popupMultipleEditPopup() const { return listboxAll->selectedItems().size() >= 2; }

void TfrmAdvancedFunction::EnableMultipleEditMenu(const QString& itemType) {
  MultipleEditType = itemType;
  Q_EMIT MultipleEditTypeChanged(itemType);
}

void TfrmAdvancedFunction::listboxAllClick() {
  EnableMultipleEditMenu(QString());
  const int current = listboxAll->currentRow();
  if (current < 0) return;
  const int selected = int(listboxAll->selectedItems().size());
  if (selected > 1) EnableMultipleEditMenu(SelectionItemType());
  if (selected < 2) {
    const TMapItem item = ItemAt(current);
    if (PageOf(item.ItemType)) {
      ShowPage(OverlayTypeOf(item.ItemType)->PageIndex);
      MoveButtonsToPage();
      AttachDescriptionEditor(item.ItemType);
      CurrentType = item.ItemType;
      ShowItem(item.ItemType);
      BeginEditItem(item.ItemType);
      SetApplyEnabled(true);
    } else {
      // A kind without its page can be listed and deleted, not edited.
      CurrentType.clear();
      EditMode = false;
      ExtraFlashVars.clear();
      SetApplyEnabled(false);
      SetCancelEnabled(false);
      ReloadEditPanel(false);
      ShowPage(kInitialPageIndex);
    }
  } else {
    EditMode = false;
    SetApplyEnabled(false);
    SetCancelEnabled(false);
    ReloadEditPanel(false);
    ShowPage(kInitialPageIndex);
  }
  SetDeleteEnabled(true);
}

void TfrmAdvancedFunction::listboxAllMouseUp() {
  if (EditMode && listboxAll->count() == 0) bbQuickCancelClick();
}

void TfrmAdvancedFunction::ShowSelectedItemPage() {
  const int current = listboxAll->currentRow();
  if (current < 0) {
    SetDeleteEnabled(false);
    return;
  }
  const TMapItem item = ItemAt(current);
  CurrentType = item.ItemType;
  if (PageOf(item.ItemType)) {
    ShowPage(OverlayTypeOf(item.ItemType)->PageIndex);
    MoveButtonsToPage();
    ShowItem(item.ItemType);
    SetApplyEnabled(true);
  } else {
    CurrentType.clear();
    ShowPage(kInitialPageIndex);
    SetApplyEnabled(false);
  }
  SetDeleteEnabled(true);
}

void TfrmAdvancedFunction::ShowFirstEntry() {
  if (listboxAll->count() == 0) {
    SetDeleteEnabled(false);
    SetApplyEnabled(false);
    return;
  }
  SelectRow(0);
  listboxAll->item(0)->setSelected(true);
  ShowSelectedItemPage();
}

void TfrmAdvancedFunction::DeleteEntries(const std::vector<int>& rows) {
  std::vector<TOverlayRef> refs;
  for (int row : rows) {
    const TMapItem item = ItemAt(row);
    TOverlayRef ref;
    if (OverlayRefOf(item.ItemType, item.ItemId, ref)) refs.push_back(ref);
  }
  if (!refs.empty() && ReportFailure(OverlayDeleteFromFile(ProjectXmlPath, refs))) return;
  if (EditMode) {
    EditMode = false;
    SetCancelEnabled(false);
  }
  RefreshItemLists();
  ReloadEditPanel(false);
  ShowFirstEntry();
  EnableMultipleEditMenu(QStringLiteral("False"));
}

void TfrmAdvancedFunction::bbQuickDeleteClick() {
  std::vector<int> rows;
  for (int row = 0; row < listboxAll->count(); ++row)
    if (listboxAll->item(row)->isSelected()) rows.push_back(row);
  if (rows.size() >= 2 && MessageDlg(QStringLiteral("Are you sure to delete multiple items?"),
                                     TMsgDlgType::mtConfirmation, mbYes | mbNo) != mrYes)
    return;
  DeleteEntries(rows);
}

void TfrmAdvancedFunction::lbQuickDeleteAllClick() {
  if (MessageDlg(QStringLiteral("Are you sure to delete all items?"), TMsgDlgType::mtConfirmation, mbYes | mbNo) !=
      mrYes)
    return;
  std::vector<int> rows(std::size_t(listboxAll->count()));
  for (int row = 0; row < listboxAll->count(); ++row) rows[std::size_t(row)] = row;
  DeleteEntries(rows);
}

void TfrmAdvancedFunction::cbABCSortClick() {
  SortByName = cbABCSort->isChecked();
  if (EditMode) {
    EditMode = false;
    SetCancelEnabled(false);
  }
  RefreshItemLists();
  ReloadEditPanel(false);
  listboxAll->viewport()->update();
  ShowFirstEntry();
  EnableMultipleEditMenu(QStringLiteral("False"));
}
