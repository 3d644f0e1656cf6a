// The window's side of writing edits through to the project document: the
// change, commit and view calls that the handlers make on the section editor.
#include <QAction>

#include "core/editing/SectionEditor.h"
#include "mainwindow/uMain.h"

void TfrmMain::MarkEditPending(const QString& Section) {
  TSectionEditor* editor = SectionEditor();
  if (!editor) return;
  if (const std::optional<TEditSection> section = SectionOfName(Section)) {
    editor->MarkEditPending(*section);
    return;
  }
  for (TEditSection section : {TEditSection::Land, TEditSection::Module, TEditSection::HtmlData})
    editor->MarkEditPending(section);
}

TDocStatus TfrmMain::CommitSection(const QString& Section) {
  TSectionEditor* editor = SectionEditor();
  return editor ? editor->CommitSection(Section) : TDocStatus::Unchanged;
}

bool TfrmMain::CurrentLand(TLandData& Land) const { return ShownLand(Land); }
TMapOptions TfrmMain::CurrentMapOptions() const { return ShownMapOptions(); }
TZoomSetting TfrmMain::CurrentZoom() const { return Zoom; }
TStandardTooltip TfrmMain::CurrentTooltip() const { return StandardTooltip; }
THtmlData TfrmMain::CurrentHtmlData() const { return ShownHtmlData(); }
bool TfrmMain::AutoRefreshOn() const { return miAutoRefresh->isChecked(); }

// The item is checkable, so choosing it has already flipped its tick; a call
// from code flips it here.
void TfrmMain::miAutoRefreshClick(QObject* Sender) {
  if (Sender != miAutoRefresh) miAutoRefresh->setChecked(!miAutoRefresh->isChecked());
}
