/*
 * Builds the batch edit menu from the BatchMenu() table and carries out its commands. Each entry's
 * action takes the object name of its table item; a click goes through the handler that Dispatch
 * connected into Run, which finds the item again by that name, obtains a value for it and passes
 * both to Write. Write applies the value to the elements selected at that moment and reloads the
 * edit panel. The editor's type signal decides which groups are enabled.
 */
#include "overlays/BatchEditMenu.h"

#include <QAction>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QWidgetAction>

#include "core/base/UiSeam.h"
#include "core/overlays/BatchEdit.h"
#include "core/overlays/IconCatalog.h"
#include "core/overlays/PlacemarkForm.h"
#include "overlays/LinePictures.h"
#include "overlays/OverlayPageRegistry.h"
#include "overlays/uAdvancedFunction.h"
#include "overlays/uChangeOpacity.h"
#include "overlays/uIconSelect.h"
#include "mainwindow/uMain.h"

namespace {

// A menu row showing its number and its line picture; a click runs the
// action and closes the menu.
class TPictureRow : public QWidget {
 public:
  TPictureRow(QAction* action, const QPixmap& picture) : action_(action), picture_(picture) {
    setMouseTracking(true);
    // The picture starts at x = 28 and keeps 8 pixels free on its right, hence 36; the extra
    // height leaves 4 pixels above and below.
    setMinimumSize(picture.width() + 36, picture.height() + 8);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    const bool hot = underMouse() && isEnabled();
    p.fillRect(rect(), palette().brush(hot ? QPalette::Highlight : QPalette::Window));
    p.setPen(palette().color(hot ? QPalette::HighlightedText : QPalette::WindowText));
    p.drawText(QRect(6, 0, 20, height()), Qt::AlignVCenter | Qt::AlignLeft, action_->text());
    p.drawPixmap(28, (height() - picture_.height()) / 2, picture_);
  }
  // The highlight is worked out from underMouse() while painting, so entering and leaving must ask
  // for a repaint.
  void enterEvent(QEnterEvent*) override { update(); }
  void leaveEvent(QEvent*) override { update(); }
  void mouseReleaseEvent(QMouseEvent* event) override {
    if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint())) return;
    // Every open level of the menu closes first, as for a plain entry.
    for (QWidget* w = parentWidget(); w; w = w->parentWidget())
      if (auto* menu = qobject_cast<QMenu*>(w)) menu->close();
    // Emits triggered, which Dispatch has connected, so a picture row reaches its command by the
    // same path as a plain entry. A disabled action ignores the call.
    action_->trigger();
  }

 private:
  // Not owned: the action owns this row as its default widget and so outlives it.
  QAction* action_;
  QPixmap picture_;
};

using THandler = void (TBatchEdit::*)(QAction*);

// Pairs a handler's name, as the menu table spells it, with the method to call.
struct THandlerName {
  const char* name;
  THandler handler;
};

// Dispatch compares these names exactly with the Handler text of the menu items, so a spelling can
// be changed only in both places together. An item whose name is absent here gets no connection.
const THandlerName kHandlers[] = {
    {"miIconTypeClick", &TBatchEdit::miIconTypeClick},
    {"BatchUpdateLineStyle", &TBatchEdit::BatchUpdateLineStyle},
    {"BatchUpdateLineThickness", &TBatchEdit::BatchUpdateLineThickness},
    {"BatchUpdateLineColor", &TBatchEdit::BatchUpdateLineColor},
    {"BatchUpdateLineOpacity", &TBatchEdit::BatchUpdateLineOpacity},
    {"BatchUpdateCurveThickbness", &TBatchEdit::BatchUpdateCurveThickbness},
    {"BatchUpdateCurveColor", &TBatchEdit::BatchUpdateCurveColor},
    {"BatchUpdateCurveOpacity", &TBatchEdit::BatchUpdateCurveOpacity},
    {"BatchUpdatePathStyle", &TBatchEdit::BatchUpdatePathStyle},
    {"BatchUpdatePathThickness", &TBatchEdit::BatchUpdatePathThickness},
    {"BatchUpdatePathColor", &TBatchEdit::BatchUpdatePathColor},
    {"BatchUpdatePathOpacity", &TBatchEdit::BatchUpdatePathOpacity},
    {"BatchUpdateCustomRegionNormalColor", &TBatchEdit::BatchUpdateCustomRegionNormalColor},
    {"BatchUpdateCustomRegionNormalOpacity", &TBatchEdit::BatchUpdateCustomRegionNormalOpacity},
    {"BatchUpdateCustomRegionHighlightColor", &TBatchEdit::BatchUpdateCustomRegionHighlightColor},
    {"BatchUpdateCustomRegionHighlightOpacity", &TBatchEdit::BatchUpdateCustomRegionHighlightOpacity},
    {"BatchUpdateCustomRegionBorderColor", &TBatchEdit::BatchUpdateCustomRegionBorderColor},
    {"BatchUpdateCustomRegionBorderOpacity", &TBatchEdit::BatchUpdateCustomRegionBorderOpacity},
    {"BatchUpdateCustomRegionBorderThick", &TBatchEdit::BatchUpdateCustomRegionBorderThick},
};

// The initializer runs during static start-up and installs the factory; the bool exists only to
// make that happen. The object made with new is freed by the editor, which the constructor makes
// its parent.
const bool kRegistered = [] {
  OverlayPages().BatchEditMenu = [](TfrmAdvancedFunction& editor) { new TBatchEdit(editor); };
  return true;
}();

}  // namespace

TBatchEdit::TBatchEdit(TfrmAdvancedFunction& editor) : QObject(&editor), editor_(editor) {
  setObjectName(QStringLiteral("BatchEdit"));
  // Chosen once, here: the shared list is used only if the main window already exists when the
  // editor's menu is built.
  Preference = frmMain ? &frmMain->IconSelectPreference : &ownPreference_;
  QMenu* popup = editor_.popupMultipleEdit;
  for (const TBatchGroup& g : BatchMenu()) {
    QMenu* group = popup->addMenu(g.Caption);
    group->setObjectName(g.Name);
    group->menuAction()->setObjectName(g.Name);
    // EnableGroups compares this word with the selected item type.
    group->setProperty("itemType", g.TypeWord);
    AddItems(group, g.Items);
    groups_.push_back(group);
  }
  // Sets the starting state for "no type", since the signal only reports later changes.
  EnableGroups(QString());
  connect(&editor_, &TfrmAdvancedFunction::MultipleEditTypeChanged, this, &TBatchEdit::EnableGroups);
}

// Walks the item tree depth first, in table order. An item that is not a command becomes a submenu
// and its own items are added by recursion; a command becomes an action.
void TBatchEdit::AddItems(QMenu* menu, const std::vector<TBatchMenuItem>& items) {
  for (const TBatchMenuItem& item : items) {
    if (!item.IsCommand()) {
      QMenu* sub = menu->addMenu(item.Caption);
      sub->setObjectName(item.Name);
      sub->menuAction()->setObjectName(item.Name);
      AddItems(sub, item.Items);
      continue;
    }
    QAction* action = nullptr;
    if (item.Image == TBatchImage::None) {
      action = menu->addAction(item.Caption);
    } else {
      auto* pictured = new QWidgetAction(menu);
      // The text is needed although a widget stands in for the entry: TPictureRow draws it beside
      // the picture.
      pictured->setText(item.Caption);
      pictured->setDefaultWidget(new TPictureRow(pictured, item.Image == TBatchImage::LineStyle
                                                               ? LineStylePicture(item.Number)
                                                               : LineThicknessPicture(item.Number)));
      menu->addAction(pictured);
      action = pictured;
    }
    // Run looks the command up by this name, so an action without it would do nothing when
    // clicked.
    action->setObjectName(item.Name);
    Dispatch(action, item);
  }
}

void TBatchEdit::Dispatch(QAction* action, const TBatchMenuItem& item) {
  for (const THandlerName& h : kHandlers) {
    if (item.Handler != QLatin1String(h.name)) continue;
    const THandler handler = h.handler;
    // The handler gets the action itself as sender, because the name on it identifies the command.
    // With `this` as context, the connection ends when this object is destroyed.
    connect(action, &QAction::triggered, this, [this, action, handler] { (this->*handler)(action); });
    return;
  }
}

void TBatchEdit::EnableGroups(const QString& itemType) {
  for (QMenu* group : groups_) group->menuAction()->setEnabled(group->property("itemType").toString() == itemType);
}

// Goes through the list by row and asks the editor for the item at the same row, so the list box
// and the editor's items must stay in step. Entries that OverlayRefOf turns down are left out
// without a message.
std::vector<TOverlayRef> TBatchEdit::SelectedRefs() const {
  std::vector<TOverlayRef> refs;
  for (int row = 0; row < editor_.listboxAll->count(); ++row) {
    if (!editor_.listboxAll->item(row)->isSelected()) continue;
    const TMapItem item = editor_.ItemAt(row);
    TOverlayRef ref;
    if (OverlayRefOf(item.ItemType, item.ItemId, ref)) refs.push_back(ref);
  }
  return refs;
}

void TBatchEdit::Run(QAction* sender) {
  const TBatchMenuItem* item = sender ? BatchCommandNamed(sender->objectName()) : nullptr;
  // A null sender or a name that is not a batch command ends here with nothing changed.
  if (!item) return;
  switch (item->Value) {
    case TBatchValue::Style:
    case TBatchValue::Thickness:
      // Style and thickness come from the menu entry itself, so no dialog is needed.
      Write(*item, BatchNumberValue(*item));
      return;
    case TBatchValue::Color: {
      // Works on a copy, so cancelling leaves the editor's remembered colour alone; an accepted
      // colour becomes the next starting colour.
      QColor color = editor_.ColorDialogColor;
      if (!Ui().ColorDialog(color) || !color.isValid()) return;
      editor_.ColorDialogColor = color;
      Write(*item, BatchColorValue(color));
      return;
    }
    case TBatchValue::Opacity: {
      TfrmChangeOpacity dialog(&editor_);
      if (dialog.exec() != mrOk) return;
      Write(*item, dialog.Opacity());
      return;
    }
    case TBatchValue::Icon: {
      TfrmIconSelect chooser(&editor_, Preference);
      chooser.IconsDir = editor_.ProjectDir() + QStringLiteral("icons/");
      // Only an icon of the project's icons folder is written, as the
      // placemark page writes it; no choice writes nothing.
      const QString value =
          chooser.exec() == mrOk ? IconValueOfPath(editor_.ProjectDir(), chooser.SelectedIcon) : QString();
      // Reached both by cancelling and by choosing an icon that yields no value. Unlike a
      // cancelled colour or opacity, this still reloads the edit panel.
      if (value.isEmpty()) {
        editor_.ReloadEditPanel(false);
        return;
      }
      // The recent list takes the path from the chooser, while the elements get the value derived
      // from it.
      AddRecentIcon(*Preference, chooser.SelectedIcon);
      Write(*item, value);
      return;
    }
  }
}

// The single place where a batch command writes. The selection is collected only now, after any
// dialog has closed, and goes to the file in one call. After a reported failure the panel is not
// reloaded.
void TBatchEdit::Write(const TBatchMenuItem& item, const QString& value) {
  const TOverlayFileResult result = OverlayBatchSetInFile(editor_.ProjectXmlPath, SelectedRefs(), item.Field, value);
  if (TfrmAdvancedFunction::ReportFailure(result)) return;
  editor_.ReloadEditPanel(false);
}

// All nineteen handlers forward to Run, which goes by the sender's object name and not by the
// handler that was called. They differ only as targets for the names in kHandlers, so a new
// command needs a method, a row there and a menu item.
void TBatchEdit::miIconTypeClick(QAction* sender) { Run(sender); }
void TBatchEdit::BatchUpdateLineStyle(QAction* sender) { Run(sender); }
void TBatchEdit::BatchUpdateLineThickness(QAction* sender) { Run(sender); }
void TBatchEdit::BatchUpdateLineColor(QAction* sender) { Run(sender); }
void TBatchEdit::BatchUpdateLineOpacity(QAction* sender) { Run(sender); }
void TBatchEdit::BatchUpdateCurveThickbness(QAction* sender) { Run(sender); }
void TBatchEdit::BatchUpdateCurveColor(QAction* sender) { Run(sender); }
void TBatchEdit::BatchUpdateCurveOpacity(QAction* sender) { Run(sender); }
void TBatchEdit::BatchUpdatePathStyle(QAction* sender) { Run(sender); }
void TBatchEdit::BatchUpdatePathThickness(QAction* sender) { Run(sender); }
void TBatchEdit::BatchUpdatePathColor(QAction* sender) { Run(sender); }
void TBatchEdit::BatchUpdatePathOpacity(QAction* sender) { Run(sender); }
void TBatchEdit::BatchUpdateCustomRegionNormalColor(QAction* sender) { Run(sender); }
void TBatchEdit::BatchUpdateCustomRegionNormalOpacity(QAction* sender) { Run(sender); }
void TBatchEdit::BatchUpdateCustomRegionHighlightColor(QAction* sender) { Run(sender); }
void TBatchEdit::BatchUpdateCustomRegionHighlightOpacity(QAction* sender) { Run(sender); }
void TBatchEdit::BatchUpdateCustomRegionBorderColor(QAction* sender) { Run(sender); }
void TBatchEdit::BatchUpdateCustomRegionBorderOpacity(QAction* sender) { Run(sender); }
void TBatchEdit::BatchUpdateCustomRegionBorderThick(QAction* sender) { Run(sender); }
