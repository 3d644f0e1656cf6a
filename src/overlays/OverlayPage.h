#pragma once
// A page of the overlay editor: the fields of one kind of overlay. Each kind
// (placemarks, lines, curves, text labels, images, legends, regions, paths)
// is one subclass of TOverlayPage in files of its own, registered once with
// OLVANTA_OVERLAY_PAGE (OverlayPageRegistry.h). The editor window creates it,
// puts it at its place in the page control (named after the type table:
// "tsPoints", "tsLines", ...), enables the kind's New button(s) and runs the
// whole editing cycle through the hooks below: the list, next id, write,
// update, delete, selection, New, Apply and Cancel are the editor's, over the
// work project document. A page only moves values between its controls and
// a record, and says what the edit panel needs to show the item.
//
// The calls, as the editor makes them:
//   New button      ClearForm(type), NewKeys(), NewStarted(type), then
//                   SetItemName(prefix + next id)
//   selecting it    ShowItem(stored record), then EditKeys(item id)
//   Apply           CheckPosition(), then FormToRecord(record); the editor
//                   writes the record (new: next id; stored: same id) and,
//                   once it is saved, calls RecordWritten(record)
//   after Apply, Cancel, Delete, sorting: ShowItem(stored record)
//   tag tool bar    DescriptionEditor() when the page is shown by a New
//                   button, by selection and when the page changes
// The hidden position fields that the edit panel fills (edPointX, edLineAX,
// ..., edRegionCoords, edPathCoords) belong to the editor: read them with
// Editor().PositionField(...), fill them in ShowItem and ClearForm.
//
// Kinds with one record type derive from TOverlayPageOf<TOverlayLine> etc.
// (below), which hands them their own record instead of the variant.

#include <QStringList>
#include <QWidget>

#include <variant>

#include "core/overlays/EditPanel.h"
#include "core/overlays/OverlayRecord.h"

class QHBoxLayout;
class QPushButton;
class QVBoxLayout;
class TColorPickerButton;
class TfrmAdvancedFunction;

// The panel that the HTML tag tool bar goes onto (it is put first in the
// panel's box layout) and the edit that it then serves.
struct TDescriptionEditor {
  QWidget* Panel = nullptr;
  QWidget* Edit = nullptr;
};

class TOverlayPage : public QWidget {
  Q_OBJECT

 public:
  explicit TOverlayPage(TfrmAdvancedFunction& editor);

  // The type words the page edits: one ("point"), or the three region words
  // for the region page. They must share one page of the type table.
  virtual QStringList TypeWords() const = 0;

  // The page at its defaults for a new item of `typeWord` (what a kind keeps
  // from the item shown last, it keeps). Position fields of the kind empty.
  virtual void ClearForm(const QString& typeWord) = 0;
  // The name field.
  virtual void SetItemName(const QString& name) = 0;
  // A stored item onto the page: the kind first resets what it resets, then
  // takes the record's values. `rec` holds the page's kind.
  virtual void ShowItem(const TOverlayRecord& rec) = 0;
  // Apply, first step: when a required position (or anything else the kind
  // needs before writing) is missing, the kind's warning is shown and false
  // returned; nothing is written and editing goes on.
  virtual bool CheckPosition() = 0;
  // Apply, second step: the page into `rec`, a record of the current type at
  // its defaults (the editor sets Id and a region's type). False when the
  // page cannot be written; the page has said why.
  virtual bool FormToRecord(TOverlayRecord& rec) = 0;

  // The edit panel's coordinate keys while the stored item `itemId` is edited
  // ("pointCoord" = x,y; regions and paths with "em_objectid" = itemId), from
  // the page's position fields as they stand. None by default.
  virtual TFlashVarList EditKeys(const QString& itemId) const;
  // The record is in the saved document: what waited for a successful Apply
  // (deleting pictures no item names any more) may happen now. Nothing by
  // default.
  virtual void RecordWritten(const TOverlayRecord& rec);
  // The keys a new item starts with (images: "logoSize"). None by default.
  virtual TFlashVarList NewKeys() const;
  // The end of New, after ClearForm: e.g. the first sub-page shown and the
  // tag tool bar moved (Editor().AttachTextToolbar). Nothing by default.
  virtual void NewStarted(const QString& typeWord);
  // The description editor of the page as it is shown now; none leaves the
  // tag tool bar where it is.
  virtual TDescriptionEditor DescriptionEditor() const;

  TfrmAdvancedFunction& Editor() const { return editor_; }
  // The row at the bottom of the page: the editor puts Apply and Cancel first
  // in it while the page is shown; the page adds its Close button after them.
  QHBoxLayout* ButtonRow() const { return buttonRow_; }
  // The area above the row, with a vertical box layout, for the kind's fields.
  QWidget* Body() const { return body_; }
  QVBoxLayout* BodyLayout() const;
  // A "Close" button named `name` at the end of the row; it closes the editor
  // without saving.
  QPushButton* AddCloseButton(const char* name);
  // The colour choice of the page that holds `button`, for colour buttons
  // made by shared parts (the info boxes); false when no page holds it.
  static bool ChooseColorInPage(TColorPickerButton* button);

 protected:
  // The folder of the work document, ending in "/".
  QString ProjectDir() const;
  // The editor's colour dialog preset with the button's colour, which the
  // editor keeps as the colour its dialog last held; on OK the button and the
  // editor take the chosen colour, on Cancel the button keeps its own.
  void ChooseColor(TColorPickerButton* button);
  // The same for a colour held elsewhere; true and `color` changed on OK.
  bool ChooseDialogColor(QColor& color);
  // A colour button showing the colour 0xRRGGBB; a click runs ChooseColor.
  TColorPickerButton* NewEditorColorButton(QWidget* parent, const char* name, quint32 rgb);

 private:
  TfrmAdvancedFunction& editor_;
  QWidget* body_ = nullptr;
  QHBoxLayout* buttonRow_ = nullptr;
};

// A page of one record type: the variant is checked and unwrapped here.
template <class TRecord>
class TOverlayPageOf : public TOverlayPage {
 public:
  using TOverlayPage::TOverlayPage;

 protected:
  virtual void ShowRecord(const TRecord& rec) = 0;
  virtual bool RecordFromForm(TRecord& rec) = 0;

 private:
  void ShowItem(const TOverlayRecord& rec) final {
    if (const TRecord* r = std::get_if<TRecord>(&rec)) ShowRecord(*r);
  }
  bool FormToRecord(TOverlayRecord& rec) final {
    TRecord* r = std::get_if<TRecord>(&rec);
    return r && RecordFromForm(*r);
  }
};
