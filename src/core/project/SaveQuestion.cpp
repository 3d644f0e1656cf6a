/*
 * Judges a save by `modified` alone, so Yes with an empty `save` leaves it set and stops the
 * caller.
 */
#include "core/base/UiSeam.h"
#include "core/project/SaveQuestion.h"

bool ConfirmSaveChanges(bool& modified, const std::function<void()>& save, const QString& question) {
  if (!modified) return true;
  switch (MessageDlg(question, TMsgDlgType::mtConfirmation, mbYes | mbNo | mbCancel)) {
    case mrYes:
      if (save) save();
      return !modified;
    case mrNo:
      return true;
    default:
      return false;
  }
}
