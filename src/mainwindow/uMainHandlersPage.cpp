// The preview page and the page layout: the eight layout buttons, the publish
// size commands and edits, the embedded browser, Refresh and Preview in
// Browser.
#include <QFont>
#include <QLineEdit>
#include <QToolButton>

#include "core/base/UiSeam.h"
#include "core/base/uGlobal.h"
#include "core/document/PublishSize.h"
#include "core/page/PageLayout.h"
#include "core/page/PageWriter.h"
#include "core/page/PlayerFiles.h"
#include "core/page/ScriptTwin.h"
#include "mainwindow/uMain.h"
#include "mainwindow/unitSecureReminder.h"

namespace {

// The section writers drive the window's browser through this.
class TWindowPreview : public ISectionPreview {
 public:
  explicit TWindowPreview(const TfrmMain& window) : window_(window) {}
  void NavigatePreview(const QUrl& url) override { window_.PreviewBrowser().Navigate(url); }
  void RefreshPreview() override { window_.PreviewBrowser().Refresh(); }

 private:
  const TfrmMain& window_;
};

QToolButton* ToolbarButton(const TfrmMain& w, TPageLayout layout) {
  switch (layout) {
    case TPageLayout::Left: return w.btnToolbarLayoutLeft;
    case TPageLayout::Center: return w.btnToolbarLayoutCenter;
    case TPageLayout::Right: return w.btnToolbarLayoutRight;
    case TPageLayout::Full: break;
  }
  return w.btnToolbarLayoutFull;
}

QToolButton* PanelButton(const TfrmMain& w, TPageLayout layout) {
  switch (layout) {
    case TPageLayout::Left: return w.btnLayoutLeft;
    case TPageLayout::Center: return w.btnLayoutCenter;
    case TPageLayout::Right: return w.btnLayoutRight;
    case TPageLayout::Full: break;
  }
  return w.btnLayoutFull;
}

// Presses both buttons of `layout`; the four panel buttons are plain, and the
// pressed one bold when asked.
void PressLayoutButtons(const TfrmMain& w, TPageLayout layout, bool bold) {
  for (QToolButton* button : {w.btnLayoutLeft, w.btnLayoutCenter, w.btnLayoutRight, w.btnLayoutFull}) {
    QFont font = button->font();
    font.setBold(false);
    button->setFont(font);
  }
  ToolbarButton(w, layout)->setChecked(true);
  QToolButton* panel = PanelButton(w, layout);
  panel->setChecked(true);
  if (bold) {
    QFont font = panel->font();
    font.setBold(true);
    panel->setFont(font);
  }
}

void ShowPublishSize(TfrmMain& w) {
  w.edPublishWidth->setText(w.PublishWidth);
  w.edPublishHeight->setText(w.PublishHeight);
}

}  // namespace

// --- Browser and section editor ------------------------------------------------

IPreviewBrowser& TfrmMain::PreviewBrowser() const { return previewBrowser_ ? *previewBrowser_ : *webPreview_; }

void TfrmMain::SetPreviewBrowser(IPreviewBrowser* browser) { previewBrowser_ = browser; }

TSectionEditor* TfrmMain::SectionEditor() {
  if (!sectionEditor_) {
    sectionPreview_ = std::make_unique<TWindowPreview>(*this);
    sectionEditor_ = std::make_unique<TSectionEditor>(*this, *this, *sectionPreview_);
  }
  return sectionEditor_.get();
}

bool TfrmMain::PreviewLoaded() const { return PreviewBrowser().IsLoaded(); }

void TfrmMain::ReloadPreview() { PreviewBrowser().Refresh(); }

void TfrmMain::RefreshPreviewIfPending() { NavigatePreviewIfPending(RefreshPending, PreviewBrowser(), PreviewPagePath()); }

// --- Page layout -----------------------------------------------------------------

void TfrmMain::UpdateLayoutButtons() {
  const std::optional<TPageLayout> layout = PageLayoutOfName(LayoutName);
  if (!layout) {
    for (QToolButton* button : {btnLayoutLeft, btnLayoutCenter, btnLayoutRight, btnLayoutFull}) {
      QFont font = button->font();
      font.setBold(false);
      button->setFont(font);
    }
    return;
  }
  PressLayoutButtons(*this, *layout, true);
}

void TfrmMain::LayoutClick(QObject* Sender) {
  auto* button = qobject_cast<QToolButton*>(Sender);
  if (!button) return;
  const std::optional<TPageLayout> layout = PageLayoutOfButton(button->objectName());
  if (!layout) return;
  PressLayoutButtons(*this, *layout, false);
  if (ChoosePageLayout(*this, *layout)) ShowPublishSize(*this);
  RefreshPreviewPage();
}

// --- Publish size ----------------------------------------------------------------

void TfrmMain::RefreshPreviewPage() {
  // Without a project there is no document to write and no page to show.
  if (!HasProject()) return;
  if (SectionEditor()->WritePublishSize() != TDocStatus::Ok) return;
  if (WriteHtmlPage(LayoutTemplatePath(LayoutName), PreviewPagePath(), PreviewProjectXmlId(ProjectXmlPath),
                    PageContentOf(*this, ShownHtmlData(), btnToolbarLayoutFull->isChecked())))
    WritePageTwins(PreviewPagePath(), PreviewProjectXmlId(ProjectXmlPath));
  RefreshPending = true;
  RefreshPreviewIfPending();
}

void TfrmMain::ApplyPublishSize() {
  SetPublishSize(*this, CheckedPublishSize(*this));
  ShowPublishSize(*this);
  RefreshPreviewPage();
}

void TfrmMain::bbPublishFullSizeClick(QObject*) {
  SetPublishSize(*this, FullPublishSize());
  ShowPublishSize(*this);
  RefreshPreviewPage();
}

void TfrmMain::bbPublishOriginalSizeClick(QObject*) {
  SetPublishSize(*this, OriginalPublishSize(*this));
  ShowPublishSize(*this);
  RefreshPreviewPage();
}

void TfrmMain::edPublishWidthExit(QObject*) {
  SetPublishSize(*this, TypedPublishSize(*this, edPublishWidth->text(), edPublishHeight->text()));
  // A refused text gives way to the value kept.
  ShowPublishSize(*this);
  RefreshPreviewPage();
}

void TfrmMain::edPublishHeightExit(QObject* Sender) { edPublishWidthExit(Sender); }

// Only Enter commits; every key, Enter too, goes on to the edit.
void TfrmMain::edPublishWidthKeyPress(QObject* Sender, QChar& Key) {
  if (IsPublishSizeCommitKey(Key)) edPublishWidthExit(Sender);
}

void TfrmMain::edPublishHeightKeyPress(QObject* Sender, QChar& Key) {
  if (IsPublishSizeCommitKey(Key)) edPublishHeightExit(Sender);
}

// --- Refresh and preview in the user's browser --------------------------------------

void TfrmMain::tbRefreshClick(QObject*) { PreviewBrowser().Refresh(); }

void TfrmMain::tbPreviewClick(QObject*) {
  // The browser reads the files as they are now: the edits still pending are
  // written first, the player it runs is the program's (a browser that runs
  // scripts from the disk runs no other), then the twins that a page opened
  // from the disk reads.
  if (HasProject()) {
    if (!SectionEditor()->CommitAllPending()) return;
    QString playerError;
    if (!ReplaceMapPlayer(WorkProjectDir, &playerError)) {
      ShowError(playerError);
      return;
    }
    const TScriptTwins twins = WritePageTwins(PreviewPagePath(), PreviewProjectXmlId(ProjectXmlPath));
    if (!twins.Ok()) ShowError(twins.Error);
  }
  PreviewInBrowser(this, ShowSecureReminder, PreviewPagePath());
}
