#pragma once
// The batch edit of the overlay editor: the pop-up menu of the item list
// (popupMultipleEdit) with one group per item type that has common
// attributes, enabled when two or more entries of that type are selected,
// and its nineteen commands. Each command takes its value (from the entry,
// the colour dialog, the opacity dialog or the icon chooser), writes it into
// every selected element in one load and one save, and shows the map again;
// the lists and the selection stay.

#include <QObject>

#include <vector>

#include "core/base/Settings.h"
#include "core/document/OverlayStore.h"

class QAction;
class QMenu;
class TfrmAdvancedFunction;
struct TBatchMenuItem;

class TBatchEdit : public QObject {
  Q_OBJECT
 public:
  // Fills the editor's popupMultipleEdit and follows its selection.
  explicit TBatchEdit(TfrmAdvancedFunction& editor);

  // The recently used icons that "Icon Type" puts its icon in front of: the
  // main window's, or the command's own without one.
  TIconSelectPreference* Preference = nullptr;

  // Enables the group of that item type and disables the others.
  void EnableGroups(const QString& itemType);

  // The command handlers; `sender` is the menu entry.
  void miIconTypeClick(QAction* sender);
  void BatchUpdateLineStyle(QAction* sender);
  void BatchUpdateLineThickness(QAction* sender);
  void BatchUpdateLineColor(QAction* sender);
  void BatchUpdateLineOpacity(QAction* sender);
  void BatchUpdateCurveThickbness(QAction* sender);
  void BatchUpdateCurveColor(QAction* sender);
  void BatchUpdateCurveOpacity(QAction* sender);
  void BatchUpdatePathStyle(QAction* sender);
  void BatchUpdatePathThickness(QAction* sender);
  void BatchUpdatePathColor(QAction* sender);
  void BatchUpdatePathOpacity(QAction* sender);
  void BatchUpdateCustomRegionNormalColor(QAction* sender);
  void BatchUpdateCustomRegionNormalOpacity(QAction* sender);
  void BatchUpdateCustomRegionHighlightColor(QAction* sender);
  void BatchUpdateCustomRegionHighlightOpacity(QAction* sender);
  void BatchUpdateCustomRegionBorderColor(QAction* sender);
  void BatchUpdateCustomRegionBorderOpacity(QAction* sender);
  void BatchUpdateCustomRegionBorderThick(QAction* sender);

 private:
  void AddItems(QMenu* menu, const std::vector<TBatchMenuItem>& items);
  void Dispatch(QAction* action, const TBatchMenuItem& item);
  // Obtains the value, then writes it; nothing happens when the user cancels.
  void Run(QAction* sender);
  void Write(const TBatchMenuItem& item, const QString& value);
  std::vector<TOverlayRef> SelectedRefs() const;

  TfrmAdvancedFunction& editor_;
  std::vector<QMenu*> groups_;
  TIconSelectPreference ownPreference_;  // without a main window
};
