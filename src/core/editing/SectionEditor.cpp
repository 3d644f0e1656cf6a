/*
 * Tracks unsaved edits of the three sections as pending bits and writes a section to the project
 * document when it is committed. Two pieces of state work together: the flag in TMainState says
 * whether anything is pending, the editor's own mask says which sections, and both are read
 * through PendingMask so that outside code may set or clear the flag alone. A commit writes the
 * section, updates both and, once the save succeeded, marks the project modified and may request a
 * refresh. Reloading the preview is a separate step that callers run after the commit.
 */
#include "core/editing/SectionEditor.h"

#include <QFileInfo>

#include "core/document/MainState.h"
#include "core/editing/SectionPreview.h"
#include "core/editing/SectionView.h"
#include "core/page/PageLayout.h"
#include "core/page/PageWriter.h"
#include "core/page/ScriptTwin.h"

namespace {

constexpr TEditSection kSections[] = {TEditSection::Land, TEditSection::Module,
                                      TEditSection::HtmlData};
// One bit for each entry of kSections; a new section needs a wider mask here as well as its entry
// in the array.
constexpr unsigned kAllSections = 0b111;

// The enumerator's position is the bit number: Land is 1, Module 2, HtmlData 4, so Module and
// HtmlData pending together give 6.
unsigned Bit(TEditSection section) { return 1u << unsigned(section); }

// Unchanged is not a failure: a section with nothing to write must not stop the sections after it.
bool IsFailure(TDocStatus status) {
  return status == TDocStatus::LoadFailed || status == TDocStatus::NotAProject ||
         status == TDocStatus::SaveFailed;
}

}  // namespace

QString SectionName(TEditSection section) {
  switch (section) {
    case TEditSection::Land: return QStringLiteral("land");
    case TEditSection::Module: return QStringLiteral("module");
    case TEditSection::HtmlData: return QStringLiteral("htmldata");
  }
  return QString();
}

// The comparison is exact and case-sensitive: "Land" finds nothing, and CommitSection by name then
// returns Unchanged.
std::optional<TEditSection> SectionOfName(const QString& name) {
  for (TEditSection section : kSections)
    if (SectionName(section) == name) return section;
  return std::nullopt;
}

void SetDefaultTooltip(TStandardTooltip& tooltip) { tooltip = TStandardTooltip(); }

TSectionEditor::TSectionEditor(TMainState& state, ISectionView& view, ISectionPreview& preview)
    : state_(state), view_(view), preview_(preview) {}

// The shared flag outranks the mask: once outside code has cleared it, bits left in pending_ count
// for nothing.
unsigned TSectionEditor::PendingMask() const {
  if (!state_.EditPending) return 0;
  // Set from outside without a section: every section counts as pending.
  return pending_ ? pending_ : kAllSections;
}

void TSectionEditor::MarkEditPending(TEditSection section) {
  if (!state_.HasProject() || !QFileInfo::exists(state_.ProjectXmlPath)) return;
  // Builds on PendingMask, not on pending_, so bits from before the flag was cleared do not come
  // back: with a leftover 1 and the flag off, marking Module stores 0 | 2 = 2.
  pending_ = PendingMask() | Bit(section);
  state_.EditPending = true;
}

bool TSectionEditor::IsEditPending(TEditSection section) const {
  return (PendingMask() & Bit(section)) != 0;
}

void TSectionEditor::ClearEditPending() {
  pending_ = 0;
  state_.EditPending = false;
}

TDocStatus TSectionEditor::CommitSection(TEditSection section) {
  unsigned mask = PendingMask();
  if (!(mask & Bit(section)) || !state_.HasProject()) return TDocStatus::Unchanged;
  const TDocStatus status = WriteSection(section);
  // A document that cannot be saved keeps the edit pending for the next try;
  // one that cannot be read would only fail again.
  if (status != TDocStatus::SaveFailed) mask &= ~Bit(section);
  // When the flag was set from outside without bits, the mask began as 7; committing Land then
  // stores 6, and the other two sections stay pending.
  pending_ = mask;
  state_.EditPending = mask != 0;
  // Unchanged leaves here too: the section is no longer pending, but the project is not marked
  // modified and no refresh is requested.
  if (status != TDocStatus::Ok) return status;
  state_.Modified = true;
  if (section == TEditSection::HtmlData && !state_.Loading) RewritePreviewPage();
  if (view_.AutoRefreshOn()) state_.RefreshPending = true;
  return status;
}

TDocStatus TSectionEditor::CommitSection(const QString& section) {
  const std::optional<TEditSection> known = SectionOfName(section);
  return known ? CommitSection(*known) : TDocStatus::Unchanged;
}

TDocStatus TSectionEditor::CommitPendingSections() {
  for (TEditSection section : kSections) {
    if (!IsEditPending(section)) continue;
    const TDocStatus status = CommitSection(section);
    // The next section would fail on the same file: one message is enough,
    // and what is still pending stays so.
    if (IsFailure(status)) return status;
  }
  // Also reached when nothing was pending or a section came back Unchanged, so WriteDirect, which
  // goes on only after Ok, is not held up by an empty commit.
  return TDocStatus::Ok;
}

bool TSectionEditor::CommitAllPending() { return CommitPendingSections() == TDocStatus::Ok; }

TDocStatus TSectionEditor::WriteSection(TEditSection section) {
  switch (section) {
    case TEditSection::Land: return SaveLandData(state_.ProjectXmlPath);
    case TEditSection::Module: return SaveModuleConfig(state_.ProjectXmlPath);
    case TEditSection::HtmlData: return SaveHtmlData(state_.ProjectXmlPath, false);
  }
  return TDocStatus::Unchanged;
}

void TSectionEditor::RewritePreviewPage() {
  // The layout buttons are kept in step with LayoutName.
  const bool fullLayout = PageLayoutOfName(state_.LayoutName) == TPageLayout::Full;
  // A failure has been shown; the old page stays.
  if (WriteHtmlPage(LayoutTemplatePath(state_.LayoutName), PreviewPagePath(),
                    PreviewProjectVuvId(state_.ProjectXmlPath),
                    PageContentOf(state_, view_.CurrentHtmlData(), fullLayout)))
    WritePageTwins(PreviewPagePath(), PreviewProjectVuvId(state_.ProjectXmlPath));
}

void TSectionEditor::RefreshPreviewIfPending() {
  if (!state_.RefreshPending) return;
  preview_.NavigatePreview(PreviewPageUrl());
  state_.RefreshPending = false;
}

void TSectionEditor::CommitOnExit(TEditSection section) {
  // The status is not looked at: a refresh left over from an earlier commit is still carried out
  // for land and module when this one wrote nothing.
  CommitSection(section);
  // The page data only rewrite the preview page; the browser keeps its page.
  if (section == TEditSection::HtmlData) state_.RefreshPending = false;
  RefreshPreviewIfPending();
}

void TSectionEditor::CommitOnKey(TEditSection section, QChar key) {
  if (key != QChar(13) || !IsEditPending(section)) return;
  CommitOnExit(section);
}

// Marking comes first because CommitSection skips a section that is not pending.
void TSectionEditor::ApplySetting(TEditSection section) {
  MarkEditPending(section);
  CommitSection(section);
  RefreshPreviewIfPending();
}

void TSectionEditor::RequestPreviewRefresh() {
  state_.RefreshPending = true;
  RefreshPreviewIfPending();
}
