// The editing cycle of the overlay editor, the same for every kind: New,
// showing a stored item, editing it, Apply and Cancel. The kind's page moves
// the values; the document is read and written here.
#include <QListWidget>
#include <QPushButton>

#include "core/base/UiSeam.h"
#include "core/overlays/OverlayTypeTable.h"
#include "overlays/uAdvancedFunction.h"

// Carries one overlay item through its edit on state shared by all the steps. NewItem marks the
// type as not yet stored and BeginEditItem as stored; SaveItem reads that mark to choose between
// adding and replacing the element. EditMode says whether an edit is open, and SavePendingEdit
// uses it to settle that edit before another starts. ReloadEditPanel builds the panel's variables
// from CurrentType and ExtraFlashVars, so both have to be right before it runs. A finished or
// cancelled edit rebuilds the lists from the document.
void TfrmAdvancedFunction::NewButtonClick(const QString& typeWord) {
  const TOverlayTypeInfo* type = OverlayTypeOf(typeWord);
  if (!type || !PageOf(typeWord)) return;
  if (!SavePendingEdit()) return;
  RefreshItemLists();
  ShowPage(type->PageIndex);
  pnlStartupZoomControl->hide();
  pnlControlButton->show();
  AttachDescriptionEditor(typeWord);
  MoveButtonsToPage();
  SetApplyEnabled(true);
  // Set before NewItem, whose ReloadEditPanel passes CurrentType to the panel, and after
  // SavePendingEdit, which still needs the old type.
  CurrentType = typeWord;
  NewItem(typeWord);
}

void TfrmAdvancedFunction::NewItem(const QString& typeWord) {
  TOverlayPage* page = PageOf(typeWord);
  const TOverlayTypeInfo* type = OverlayTypeOf(typeWord);
  if (!page || !type) return;
  SetCancelEnabled(true);
  SetDeleteEnabled(false);
  SetItemExists(typeWord, false);
  EditMode = true;
  page->ClearForm(typeWord);
  ExtraFlashVars = page->NewKeys();
  ReloadEditPanel(true);
  page->NewStarted(typeWord);
  const int next = OverlayNextIdInFile(ProjectXmlPath, type->Kind, QLatin1String(type->RegionType));
  if (next == 0) ShowInfo(QStringLiteral("Xml Failed"));
  page->SetItemName(QLatin1String(type->NamePrefix) + QString::number(next));
}

void TfrmAdvancedFunction::ShowItem(const QString& typeWord) {
  TOverlayPage* page = PageOf(typeWord);
  if (!page) return;
  // Taken from the list's current row, so the row must be selected first. SaveItem later uses this
  // id to replace the element.
  EditedId = CurrentItem().ItemId;
  TOverlayRecord rec;
  const TOverlayFileResult result = OverlayReadRecord(ProjectXmlPath, typeWord, EditedId, rec);
  if (ReportFailure(result)) return;
  if (result == TOverlayFileResult::Ok) page->ShowItem(rec);
  // The page now holds the stored element: Apply replaces it.
  SetItemExists(typeWord, true);
}

void TfrmAdvancedFunction::BeginEditItem(const QString& typeWord) {
  TOverlayPage* page = PageOf(typeWord);
  if (!page) return;
  SetCancelEnabled(true);
  SetItemExists(typeWord, true);
  EditMode = true;
  ExtraFlashVars = page->EditKeys(CurrentItem().ItemId);
  ReloadEditPanel(true);
}

// Returns false while the edit is still open: a refused position, a refused form or a failed write
// leaves EditMode and the lists as they were. A type without a page has nothing to save and gives
// true.
bool TfrmAdvancedFunction::SaveItem(const QString& typeWord) {
  TOverlayPage* page = PageOf(typeWord);
  if (!page) return true;
  if (!page->CheckPosition()) return false;
  TOverlayRecord rec;
  if (!OverlayRecordOfType(typeWord, rec) || !page->FormToRecord(rec)) return false;
  const bool exists = ItemExists(typeWord);
  // A new item goes in with an empty id. After the write the id is read from rec again to find the
  // item's row.
  OverlayRecordId(rec) = exists ? EditedId : QString();
  if (ReportFailure(OverlayWriteRecord(ProjectXmlPath, rec, exists))) return false;
  page->RecordWritten(rec);

  SetCancelEnabled(false);
  // Read before RefreshItemLists, which leaves no row current.
  const int remembered = listboxAll->currentRow();
  RefreshItemLists();
  // The written item is selected again, wherever the list now has it.
  int row = FindItemIndex(OverlayRecordId(rec), typeWord);
  if (row < 0 && exists) row = remembered;
  if (row >= 0 && row < listboxAll->count()) {
    SelectRow(row);
    listboxAll->item(row)->setSelected(true);
  }
  ShowSelectedItemPage();
  SetItemExists(typeWord, true);
  EditMode = false;
  ExtraFlashVars.clear();
  ReloadEditPanel(false);
  return true;
}

void TfrmAdvancedFunction::CancelItem(const QString& typeWord) {
  int row = -1;
  // After New no row is current, so -1 becomes 0 and Cancel falls back to the first item; an empty
  // list keeps -1 and selects nothing.
  if (listboxAll->count() > 0) row = std::max(listboxAll->currentRow(), 0);
  SetCancelEnabled(false);
  SetItemExists(typeWord, true);
  EditMode = false;
  ExtraFlashVars.clear();
  ReloadEditPanel(false);
  RefreshItemLists();
  if (row >= 0 && row < listboxAll->count()) {
    SelectRow(row);
    listboxAll->item(row)->setSelected(true);
    ShowSelectedItemPage();
  }
}

bool TfrmAdvancedFunction::SaveCurrentItem() {
  if (CurrentType.isEmpty()) return true;
  return SaveItem(CurrentType);
}

void TfrmAdvancedFunction::CancelCurrentItem() {
  if (!CurrentType.isEmpty()) CancelItem(CurrentType);
}

bool TfrmAdvancedFunction::SavePendingEdit() {
  if (!EditMode) return true;
  // SaveItem also returns true for a type without a page, with EditMode still set, so success
  // alone does not prove that the edit is closed.
  return SaveCurrentItem() && !EditMode;
}

void TfrmAdvancedFunction::bbQuickSaveClick() {
  if (!SaveCurrentItem()) return;
  if (!EditMode && !CurrentType.isEmpty()) SetApplyEnabled(true);
}

void TfrmAdvancedFunction::bbQuickCancelClick() {
  CancelCurrentItem();
  if (listboxAll->count() == 0) {
    SetApplyEnabled(false);
    SetDeleteEnabled(false);
  }
}
