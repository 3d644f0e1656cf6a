// The overlay editor's edit panel: restarting it in view or edit mode, its
// messages, and the drag and wheel scrolling of a panel larger than its box.
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>

#include "overlays/uAdvancedFunction.h"
#include "platform/ui/ShockwaveEx.h"

void TfrmAdvancedFunction::ReloadEditPanel(bool editMode) {
  // The old panel goes with its connections: what it still sends is dropped.
  if (swfEditPanel) {
    TShockwaveFlashEx* old = swfEditPanel;
    disconnect(old, nullptr, this, nullptr);
    if (sbEditPanel->widget() == old) sbEditPanel->takeWidget();
    old->hide();
    old->deleteLater();
  }
  auto* panel = new TShockwaveFlashEx(this);
  panel->setObjectName(QStringLiteral("swfEditPanel"));
  swfEditPanel = panel;
  connect(panel, &TShockwaveFlashEx::OnMouseDown, this,
          [this](Qt::MouseButton, Qt::KeyboardModifiers, int x, int y) { swfEditPanelMouseDown(x, y); });
  connect(panel, &TShockwaveFlashEx::OnMouseUp, this,
          [this](Qt::MouseButton, Qt::KeyboardModifiers, int x, int y) { swfEditPanelMouseUp(x, y); });
  connect(panel, &TShockwaveFlashEx::OnMouseMove, this,
          [this](Qt::KeyboardModifiers, int x, int y) { swfEditPanelMouseMove(x, y); });
  connect(panel, &TShockwaveFlashEx::OnFSCommand, this, &TfrmAdvancedFunction::swfEditPanelFSCommand);

  panelSize_ = EditPanelSizeOf(PublishWidth, PublishHeight);
  sbEditPanel->setWidgetResizable(panelSize_.Fill);
  if (!panelSize_.Fill) panel->resize(panelSize_.Width, panelSize_.Height);
  sbEditPanel->setWidget(panel);

  panel->SetFlashVars(JoinFlashVars(EditPanelFlashVars(editMode, CurrentType, ExtraFlashVars, CurrentZoom)));
  panel->SetMovie(LoaderPath);
  panel->setFocus();

  // A new curve starts in view: a third into the map both ways, as far as the
  // scroll bars reach (again when the box places them anew, until the user
  // takes the panel in hand).
  curveInView_ = CurrentType == QLatin1String("curve") && !panelSize_.Fill;
  KeepCurveInView();
}

void TfrmAdvancedFunction::KeepCurveInView() {
  if (!curveInView_) return;
  sbEditPanel->horizontalScrollBar()->setValue(panelSize_.Width / 3);
  sbEditPanel->verticalScrollBar()->setValue(panelSize_.Height / 3);
}

void TfrmAdvancedFunction::swfEditPanelFSCommand(const QString& command, const QString& args) {
  const std::optional<TEditPanelUpdate> update = ReadEditPanelMessage(command, args);
  if (!update) return;
  for (const auto& [field, text] : update->Fields) PositionField(field)->setText(text);
  if (update->Zoom) CurrentZoom = *update->Zoom;
}

bool TfrmAdvancedFunction::IsDragType() const {
  for (const char* type : {"line", "curve", "region_rect", "region_circle", "region_poly"})
    if (CurrentType == QLatin1String(type)) return true;
  return false;
}

void TfrmAdvancedFunction::swfEditPanelMouseDown(int, int) {
  curveInView_ = false;
  Dragging = EditMode && IsDragType() && !panelSize_.Fill;
}

void TfrmAdvancedFunction::swfEditPanelMouseUp(int, int) {
  if (EditMode && IsDragType()) Dragging = false;
}

void TfrmAdvancedFunction::swfEditPanelMouseMove(int x, int y) {
  if (!Dragging || !IsDragType()) return;
  // One step per move, so the view follows a drag beyond its edge.
  QScrollBar* h = sbEditPanel->horizontalScrollBar();
  QScrollBar* v = sbEditPanel->verticalScrollBar();
  const QWidget* box = sbEditPanel->viewport();
  if (x < h->value())
    h->setValue(h->value() - h->singleStep());
  else if (h->value() + box->width() < x)
    h->setValue(h->value() + h->singleStep());
  if (y < v->value())
    v->setValue(v->value() - v->singleStep());
  else if (v->value() + box->height() < y)
    v->setValue(v->value() + v->singleStep());
}

void TfrmAdvancedFunction::sbEditPanelMouseWheel(int delta) {
  curveInView_ = false;
  QScrollBar* v = sbEditPanel->verticalScrollBar();
  if (delta < 0) {
    if (v->value() < v->maximum()) v->setValue(v->value() + v->singleStep());
  } else if (v->value() > 0) {
    v->setValue(v->value() - v->singleStep());
  }
}
