#pragma once
// The overlay editor "Points & Lines": the list of every overlay of the open
// project on the left, the edit panel (the map player over the work project
// document) at the top right with the New buttons above it and Apply, Cancel
// and Delete below it, and the page of the item's kind at the bottom.
//
// Every operation reads and writes the work project document itself; there
// is no cached model. The kinds' pages are plug-ins (OverlayPage.h); the
// editor runs the editing cycle for all of them:
//   New       a pending edit is saved first; the page is cleared and the
//             edit panel runs in edit mode for the type, without coordinates
//   selection one entry: its page shows it and the panel edits it; several:
//             nothing is edited (Delete and the batch edit serve them)
//   Apply     the page's record replaces the stored element (one load, one
//             save) or is appended with the next id; a refused or failed
//             Apply changes nothing and editing goes on
//   Cancel    the stored element is shown again
//   Delete    the selected elements go in one load and one save
// The startup zoom page stores the view that the panel last reported.
//
// The caller sets OpenMode (and the publish size and city count when there
// is no main window), runs exec() and frees the window; afterwards it
// refreshes the preview and marks the project modified.

#include <QColor>
#include <QDialog>
#include <QPointer>

#include <array>
#include <vector>

#include "core/overlays/EditPanel.h"
#include "core/overlays/OverlayItemList.h"
#include "core/overlays/OverlayTypeTable.h"
#include "overlays/OverlayPage.h"
#include "overlays/OverlayPageRegistry.h"

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class QScrollArea;
class QTabWidget;
class QTimer;
class TShockwaveFlashEx;
class TTextTagToolBar;

// Item id and type word of one list entry.
struct TMapItem {
  QString ItemId;
  QString ItemType;
  bool operator==(const TMapItem&) const = default;
};

class TfrmAdvancedFunction : public QDialog {
  Q_OBJECT

 public:
  explicit TfrmAdvancedFunction(QWidget* parent = nullptr, const TOverlayPageRegistry& pages = OverlayPages());
  ~TfrmAdvancedFunction() override;

  // The edit panel restarts at the new size once the window's size has not
  // changed for this long (ms): once for a whole drag of its border.
  static constexpr int kResizeSettleMs = 300;

  // --- Input ----------------------------------------------------------------------
  // 0 lists only; 1-9 and 15 a new item of that kind; 10 major cities; 16 the
  // startup zoom page. A kind that is not built, and any other value, act as 0.
  int OpenMode = 0;
  // Taken from the main window when there is one.
  QString PublishWidth = QStringLiteral("100%");
  QString PublishHeight = QStringLiteral("100%");
  int MajorCityCount = 0;
  // The map is the user's own picture (map id "custom"): it has no regions.
  bool IsCustomMap = false;
  // The work project document and the player beside it.
  QString ProjectXmlPath;
  // The folder of the work document, ending in "/".
  QString ProjectDir() const;
  QString LoaderPath;

  // --- State ------------------------------------------------------------------------
  bool EditMode = false;
  QString CurrentType;           // type word of the item on the page; empty when none
  TFlashVarList ExtraFlashVars;  // coordinate keys of the item being edited
  QString EditedId;              // id of the element last shown on a page
  TCurrentZoom CurrentZoom;      // the view the edit panel last reported
  bool Dragging = false;
  bool SortByName = false;
  QWidget* ActiveRichEdit = nullptr;
  // The common type of the selected entries for the batch edit: empty when
  // nothing is offered, "False" for a mixed selection.
  QString MultipleEditType;
  // Set while the page holds an element already in the document (Apply
  // replaces it); clear after New (Apply appends). One per kind.
  bool ItemExists(const QString& typeWord) const;
  void SetItemExists(const QString& typeWord, bool exists);

  // The colour the editor's colour dialog last held: the pages' colour
  // buttons preset it, the batch edit's "Color..." opens with it.
  QColor ColorDialogColor = Qt::black;

  // --- For the kinds' pages ---------------------------------------------------------
  QLineEdit* PositionField(TEditPanelField field) const { return positionFields_[std::size_t(field)]; }
  // The page of a type word, or null while its kind is not built.
  TOverlayPage* PageOf(const QString& typeWord) const;
  // The entry of listboxAll at `row` (empty outside the list) and the current one.
  TMapItem ItemAt(int row) const;
  TMapItem CurrentItem() const;
  // Moves the tag tool bar onto `panel` (first in its box layout); it serves `edit`.
  void AttachTextToolbar(QWidget* panel, QWidget* edit);

  // --- Shell operations --------------------------------------------------------------
  void TntFormShow();
  void TntFormResize();
  void ReloadEditPanel(bool editMode);
  void RefreshItemLists();
  int FindItemIndex(const QString& id, const QString& typeWord) const;
  void ShowSelectedItemPage();
  bool SaveCurrentItem();
  void CancelCurrentItem();
  bool SavePendingEdit();
  void MoveButtonsToPage();
  void EnableMultipleEditMenu(const QString& itemType);
  // Whether popupMultipleEdit may open: two or more entries selected.
  bool popupMultipleEditPopup() const;
  // "Xml Failed" for a result that is a failure; true when it is one.
  static bool ReportFailure(TOverlayFileResult result);
  QString SelectionItemType() const;
  // The steps of one kind, by type word.
  void NewItem(const QString& typeWord);
  void ShowItem(const QString& typeWord);
  void BeginEditItem(const QString& typeWord);
  bool SaveItem(const QString& typeWord);
  void CancelItem(const QString& typeWord);
  // Makes `row` the only selected entry and the current one, as code does
  // (the selection handler does not run).
  void SelectRow(int row);

  // --- Handlers -------------------------------------------------------------------------
  void NewButtonClick(const QString& typeWord);  // bbNewPointsClick ... bbNewPathsClick
  void bbQuickSaveClick();
  void bbQuickCancelClick();
  void bbQuickDeleteClick();
  void lbQuickDeleteAllClick();
  void cbABCSortClick();
  void listboxAllClick();
  void listboxAllMouseUp();
  void pageControlFunctionChange();
  void CloseClick();
  void bbMapCityClick();
  void bbStartupZoomClick();
  void bbSetStartupZoomClick();
  void bbStartupZoomDefaultClick();
  void bbLoadStartupZoomClick();
  void swfEditPanelFSCommand(const QString& command, const QString& args);
  void swfEditPanelMouseDown(int x, int y);
  void swfEditPanelMouseUp(int x, int y);
  void swfEditPanelMouseMove(int x, int y);
  void sbEditPanelMouseWheel(int delta);

  // --- Controls -----------------------------------------------------------------------------
  QListWidget* listboxAll = nullptr;
  QLabel* lbListCaption = nullptr;
  QLabel* lbListNote = nullptr;
  QLabel* lbQuickDelete = nullptr;
  QLabel* lbQuickDeleteAll = nullptr;
  QCheckBox* cbABCSort = nullptr;
  QMenu* popupMultipleEdit = nullptr;
  std::array<QListWidget*, kOverlayTypeCount> HiddenLists{};  // listboxPoints ... listboxPaths

  QFrame* pnlNewButtons = nullptr;
  std::array<QPushButton*, kOverlayTypeCount> NewButtons{};  // bbNewPoints ... bbNewPaths
  QPushButton* bbMapCity = nullptr;
  QPushButton* bbStartupZoom = nullptr;

  QScrollArea* sbEditPanel = nullptr;
  QPointer<TShockwaveFlashEx> swfEditPanel;

  QFrame* pnlControl = nullptr;
  QFrame* pnlControlButton = nullptr;
  QPushButton* bbQuickSave = nullptr;
  QPushButton* bbQuickCancel = nullptr;
  QPushButton* bbQuickDelete = nullptr;
  QFrame* pnlStartupZoomControl = nullptr;
  QPushButton* bbLoadStartupZoom = nullptr;
  QPushButton* bbSetStartupZoom = nullptr;
  QPushButton* bbStartupZoomDefault = nullptr;
  QPushButton* bbQuickApply = nullptr;
  QPushButton* bbQuickCancelLower = nullptr;

  QTabWidget* pageControlFunction = nullptr;
  QWidget* tsInitial = nullptr;
  QLabel* lbNoItemSelected = nullptr;
  QWidget* tsPredefinedZoom = nullptr;
  TTextTagToolBar* panelTextStyle = nullptr;

 Q_SIGNALS:
  // EnableMultipleEditMenu ran with this type.
  void MultipleEditTypeChanged(const QString& itemType);

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildLeft(QWidget* parent);
  void BuildTop(QWidget* parent);
  void BuildPages(QWidget* parent);
  void BuildPositionFields();
  void InstallPages(const TOverlayPageRegistry& pages);
  void ConnectEditPanel();
  void CenterControlPanels();
  void ShowPage(int index);
  void AttachDescriptionEditor(const QString& typeWord);
  void SetCancelEnabled(bool on);
  void SetApplyEnabled(bool on);
  void SetDeleteEnabled(bool on);
  // After Delete, Delete All and a sort change: the first entry shown, or
  // the delete and apply commands off on an empty list.
  void ShowFirstEntry();
  void DeleteEntries(const std::vector<int>& rows);
  bool IsDragType() const;
  void KeepCurveInView();

  std::array<QLineEdit*, kEditPanelFieldCount> positionFields_{};
  std::array<TOverlayPage*, kOverlayTypeCount> pages_{};
  std::array<bool, 8> itemExists_{};
  TOverlayPageRegistry::TCommand majorCities_;
  QTimer* resizeTimer_ = nullptr;
  bool shown_ = false;
  bool fillingList_ = false;
  // The entries the lists show: their items read names and ids from here.
  std::vector<TOverlayListEntry> listedEntries_;
  bool listPressed_ = false;
  TEditPanelSize panelSize_;
  bool curveInView_ = false;
};

// The editor while the main window runs it modally; null otherwise.
extern TfrmAdvancedFunction* frmAdvancedFunction;
