// The write-through protocol: pending sections, commits on leaving a field,
// on Enter and on applying a setting, and the preview requests they make.

#include <gtest/gtest.h>

#include "core/document/THtmlData.h"
#include "core/document/TLandData.h"
#include "core/editing/SectionTestSupport.h"

namespace {

using sectionfixture::SectionTest;

// Parses the bytes afresh, so a check sees what was stored and not what the editor holds in
// memory. Text that does not parse gives a marker that matches none of the expected names.
QString LandName(const QByteArray& text, const char* id) {
  TXmlDocument doc;
  if (!doc.LoadText(text)) return QStringLiteral("<unreadable>");
  return ReadLand(FindLand(doc.Root(), QLatin1String(id))).Name;
}

QString PageTitle(const QByteArray& text) {
  TXmlDocument doc;
  THtmlData data;
  if (!doc.LoadText(text) || !ReadHtmlData(doc, data)) return QStringLiteral("<unreadable>");
  return data.Title;
}

// The preview page as written, or empty when there is none.
QString PreviewPageText() {
  return QString::fromUtf8(testenv::ReadBytes(WorkDir + QStringLiteral("olvanta.htm")));
}

QString PreviewUrlText() { return QUrl::fromLocalFile(WorkDir + QStringLiteral("olvanta.htm")).toString(); }

TEST_F(SectionTest, LeavingAFieldCommitsItsSectionAndRefreshesWithAutoRefresh) {
  // The page has to exist beforehand: committing a region does not write it, and without it the
  // preview would go to about:blank.
  ASSERT_TRUE(testenv::WriteBytes(WorkDir + QStringLiteral("olvanta.htm"), "<html/>"));
  for (const bool autoRefresh : {true, false}) {
    SCOPED_TRACE(autoRefresh);
    // Each round starts from the original project with the flags and recorded calls cleared, so
    // the round without Auto-Refresh can't pass or fail on what the first one left behind.
    WriteProject(sectionfixture::kProject);
    state.Modified = false;
    preview.calls.clear();
    view.autoRefresh = autoRefresh;
    view.land->Name = autoRefresh ? QStringLiteral("Golden State") : QStringLiteral("Cal");

    // Marking only notes that the section has an edit; the file is written by the commit that
    // follows.
    editor->MarkEditPending(TEditSection::Land);  // edRegionNameChange
    EXPECT_TRUE(state.EditPending);
    EXPECT_EQ(LandName(ProjectBytes(), "CA"), QStringLiteral("California"));  // not yet written
    editor->CommitOnExit(TEditSection::Land);  // edRegionNameExit

    EXPECT_EQ(LandName(ProjectBytes(), "CA"), view.land->Name);
    EXPECT_EQ(LandName(ProjectBytes(), "NV"), QStringLiteral("Nevada"));
    EXPECT_TRUE(state.Modified);
    EXPECT_FALSE(state.EditPending);
    // This holds without Auto-Refresh too: the commit leaves no refresh waiting that a later call
    // could carry out.
    EXPECT_FALSE(state.RefreshPending);
    const QStringList expected =
        autoRefresh ? QStringList{QStringLiteral("navigate ") + PreviewUrlText()} : QStringList{};
    EXPECT_EQ(preview.calls, expected);
  }
  EXPECT_TRUE(Messages().isEmpty());
}

TEST_F(SectionTest, RefreshNavigatesToBlankWithoutAPreviewPage) {
  view.land->Name = QStringLiteral("X");
  // ApplySetting needs no MarkEditPending before it: it writes the section and asks for the
  // preview in one call.
  editor->ApplySetting(TEditSection::Land);  // pnlColorClick
  EXPECT_EQ(preview.calls, QStringList{QStringLiteral("navigate about:blank")});
  // A later request with nothing pending does nothing.
  editor->RefreshPreviewIfPending();
  EXPECT_EQ(preview.calls.size(), 1);
}

TEST_F(SectionTest, EnterCommitsOnlyWhenTheSectionIsPending) {
  const QByteArray before = ProjectBytes();
  view.land->Name = QStringLiteral("Typed");
  // Enter with nothing pending: the file keeps its bytes, nothing is marked.
  editor->CommitOnKey(TEditSection::Land, QChar(13));
  EXPECT_EQ(ProjectBytes(), before);
  EXPECT_FALSE(state.Modified);
  EXPECT_TRUE(preview.calls.isEmpty());

  editor->MarkEditPending(TEditSection::Land);
  editor->CommitOnKey(TEditSection::Land, QChar('a'));  // another key waits
  EXPECT_EQ(ProjectBytes(), before);
  EXPECT_TRUE(editor->IsEditPending(TEditSection::Land));
  // Enter in the map title edit does not commit the region.
  editor->CommitOnKey(TEditSection::Module, QChar(13));
  EXPECT_EQ(ProjectBytes(), before);

  editor->CommitOnKey(TEditSection::Land, QChar(13));
  EXPECT_EQ(LandName(ProjectBytes(), "CA"), QStringLiteral("Typed"));
  EXPECT_TRUE(state.Modified);
  EXPECT_FALSE(state.EditPending);
}

TEST_F(SectionTest, EachSectionKeepsItsOwnPendingEdit) {
  // A region name typed, then a map option applied at once: the region's
  // edit must survive the module commit.
  view.land->Name = QStringLiteral("Typed region");
  editor->MarkEditPending(TEditSection::Land);
  view.options.Title = QStringLiteral("New title");
  // The module is written from the view and only its own mark is cleared. The window's flag stays
  // set as long as another section is waiting, which is why EditPending is still true below.
  editor->ApplySetting(TEditSection::Module);  // cbShowToolTipClick
  EXPECT_TRUE(ProjectBytes().contains("New title"));
  EXPECT_EQ(LandName(ProjectBytes(), "CA"), QStringLiteral("California"));
  EXPECT_TRUE(editor->IsEditPending(TEditSection::Land));
  EXPECT_FALSE(editor->IsEditPending(TEditSection::Module));
  EXPECT_TRUE(state.EditPending);

  editor->CommitOnExit(TEditSection::Land);
  EXPECT_EQ(LandName(ProjectBytes(), "CA"), QStringLiteral("Typed region"));
  EXPECT_FALSE(state.EditPending);
}

TEST_F(SectionTest, CommitAllPendingWritesEverySectionBeforeSave) {
  // A region name typed and Ctrl+S pressed at once: no field was left.
  view.land->Name = QStringLiteral("Saved at once");
  view.html.Title = QStringLiteral("Page title");
  editor->MarkEditPending(TEditSection::Land);
  editor->MarkEditPending(TEditSection::HtmlData);
  // No exit or key event comes first, so a save has to call this itself to get typed text into the
  // file. Committing the page data also rewrites the preview page, as checked below.
  EXPECT_TRUE(editor->CommitAllPending());
  EXPECT_EQ(LandName(ProjectBytes(), "CA"), QStringLiteral("Saved at once"));
  EXPECT_EQ(PageTitle(ProjectBytes()), QStringLiteral("Page title"));
  EXPECT_FALSE(ProjectBytes().contains("New title"));  // module was not pending
  EXPECT_FALSE(state.EditPending);
  EXPECT_TRUE(PreviewPageText().contains(QStringLiteral("<title>Page title</title>")));
  // Nothing pending: nothing written.
  const QByteArray after = ProjectBytes();
  // Having nothing to write counts as success, so a caller can go on with its save.
  EXPECT_TRUE(editor->CommitAllPending());
  EXPECT_EQ(ProjectBytes(), after);
}

TEST_F(SectionTest, DirectWritersCommitPendingSectionsFirst) {
  view.land->Name = QStringLiteral("Typed before apply");
  view.land->Color = QStringLiteral("ABCDEF");
  editor->MarkEditPending(TEditSection::Land);
  // The pending region is written first, with its name and the colour ABCDEF, and then the colour
  // of all regions is set to 00FF00. In the other order the late commit would put ABCDEF back into
  // CA.
  ASSERT_EQ(editor->SetAllLandsData(QStringLiteral("00FF00"), QStringLiteral("color")), TDocStatus::Ok);
  TXmlDocument doc;
  LoadProject(doc);
  const TLandData ca = ReadLand(FindLand(doc.Root(), QStringLiteral("CA")));
  EXPECT_EQ(ca.Name, QStringLiteral("Typed before apply"));
  EXPECT_EQ(ca.Color, QStringLiteral("00FF00"));  // the direct write came last
  EXPECT_FALSE(state.EditPending);
}

TEST_F(SectionTest, ClearingEditPendingForgetsEverySection) {
  // The readers of a project clear the window's flag directly.
  view.land->Name = QStringLiteral("Dropped");
  editor->MarkEditPending(TEditSection::Land);
  // The editor keeps marks per section besides this shared flag. Once the flag is cleared from
  // outside, the old marks must not come back when another section is marked, or the dropped
  // region name would be written with the module.
  state.EditPending = false;
  view.options.Title = QStringLiteral("Kept");
  editor->MarkEditPending(TEditSection::Module);
  EXPECT_FALSE(editor->IsEditPending(TEditSection::Land));
  EXPECT_TRUE(editor->CommitAllPending());
  EXPECT_EQ(LandName(ProjectBytes(), "CA"), QStringLiteral("California"));
  EXPECT_TRUE(ProjectBytes().contains("Kept"));

  // Set from outside without a section, every section counts as pending.
  state.EditPending = true;
  view.land->Name = QStringLiteral("Written");
  // With the flag set but no section known, committing one section clears that one only; the
  // module still counts as pending afterwards.
  EXPECT_EQ(editor->CommitSection(QStringLiteral("land")), TDocStatus::Ok);
  EXPECT_EQ(LandName(ProjectBytes(), "CA"), QStringLiteral("Written"));
  EXPECT_TRUE(editor->IsEditPending(TEditSection::Module));
  EXPECT_FALSE(editor->IsEditPending(TEditSection::Land));
}

TEST_F(SectionTest, SectionsByTheirTexts) {
  EXPECT_EQ(SectionName(TEditSection::Land), QStringLiteral("land"));
  EXPECT_EQ(SectionName(TEditSection::Module), QStringLiteral("module"));
  EXPECT_EQ(SectionName(TEditSection::HtmlData), QStringLiteral("htmldata"));
  for (TEditSection section : {TEditSection::Land, TEditSection::Module, TEditSection::HtmlData})
    EXPECT_EQ(SectionOfName(SectionName(section)), section);
  // The section names are matched with their letter case, and an unknown text gives no section
  // instead of a default one.
  EXPECT_EQ(SectionOfName(QStringLiteral("Land")), std::nullopt);
  // With the flag set from outside every section counts as pending, so the Unchanged below comes
  // from the unknown name and not from a lack of edits.
  state.EditPending = true;
  const QByteArray before = ProjectBytes();
  EXPECT_EQ(editor->CommitSection(QStringLiteral("region")), TDocStatus::Unchanged);
  EXPECT_EQ(ProjectBytes(), before);
}

TEST_F(SectionTest, WithoutAProjectNothingIsMarkedOrWritten) {
  // An empty path and a path to a file that does not exist are treated alike: the mark is refused
  // and the commit ends quietly, without the message that an unreadable document causes.
  for (const QString& path : QStringList{QString(), WorkProjectDir + QStringLiteral("missing.xml")}) {
    state.ProjectXmlPath = path;
    editor->MarkEditPending(TEditSection::Land);
    EXPECT_FALSE(state.EditPending);
    EXPECT_EQ(editor->CommitSection(TEditSection::Land), TDocStatus::Unchanged);
  }
  EXPECT_FALSE(state.Modified);
  EXPECT_TRUE(Messages().isEmpty());
}

TEST_F(SectionTest, ADocumentThatFailsToLoadIsReportedAndNotMarkedModified) {
  // The first text is not well formed, the second is but has the wrong root. Both files exist, so
  // marking works and the failure comes only with the commit.
  for (const QByteArray& broken : {QByteArray("<zariroviz><land>"), QByteArray("<mapdata/>")}) {
    SCOPED_TRACE(broken.toStdString());
    FakeUi::Instance().Reset();
    WriteProject(broken);
    editor->MarkEditPending(TEditSection::Module);
    EXPECT_NE(editor->CommitSection(TEditSection::Module), TDocStatus::Ok);
    EXPECT_EQ(Messages(), QStringList{QStringLiteral("Can't open xml file")});
    EXPECT_EQ(FakeUi::Instance().messages.value(0).type, TMsgDlgType::mtInformation);
    EXPECT_EQ(ProjectBytes(), broken);
    EXPECT_FALSE(state.Modified);
    EXPECT_FALSE(state.EditPending);  // reading it again would only fail again
    EXPECT_FALSE(state.RefreshPending);
  }
  // Every pending section fails on the same file: one message.
  FakeUi::Instance().Reset();
  // The file still holds the last broken text of the loop, so the first commit tried must fail.
  editor->MarkEditPending(TEditSection::Land);
  editor->MarkEditPending(TEditSection::HtmlData);
  // The run stops at the first failure. The region is tried first and loses its mark, while the
  // page data keeps its own for a later attempt.
  EXPECT_FALSE(editor->CommitAllPending());
  EXPECT_EQ(Messages().size(), 1);
  EXPECT_FALSE(state.Modified);
  EXPECT_FALSE(editor->IsEditPending(TEditSection::Land));
  EXPECT_TRUE(editor->IsEditPending(TEditSection::HtmlData));  // not tried, still pending
}

TEST_F(SectionTest, NoRegionShownWritesNothing) {
  const QByteArray before = ProjectBytes();
  // With no region in the view there is nothing to write, and the mark is cleared all the same, so
  // no edit stays pending that could never be committed.
  view.land.reset();
  editor->ApplySetting(TEditSection::Land);
  EXPECT_EQ(ProjectBytes(), before);
  EXPECT_FALSE(state.Modified);
  EXPECT_FALSE(state.EditPending);
  // A region the document does not hold.
  view.land = sectionfixture::CaliforniaAsShown();
  view.land->Id = QStringLiteral("TX");
  // A commit changes only a region it finds by its id; for TX no land element is added and the
  // project is not marked as modified.
  editor->ApplySetting(TEditSection::Land);
  EXPECT_EQ(ProjectBytes(), before);
  EXPECT_FALSE(state.Modified);
}

TEST_F(SectionTest, PageDataCommitRewritesThePageWithoutReloadingTheBrowser) {
  state.LayoutName = QStringLiteral("Layout_Left");
  // Auto-Refresh is on, so the empty call list below shows that committing page data on exit or
  // Enter does not itself ask for a reload.
  view.autoRefresh = true;
  view.html.Title = QStringLiteral("On exit");
  editor->MarkEditPending(TEditSection::HtmlData);  // edHtmlTitleChange
  editor->CommitOnExit(TEditSection::HtmlData);     // edHtmlTitleExit
  EXPECT_EQ(PageTitle(ProjectBytes()), QStringLiteral("On exit"));
  QString page = PreviewPageText();
  EXPECT_TRUE(page.contains(QStringLiteral("<title>On exit</title>")));
  EXPECT_TRUE(page.contains(QStringLiteral("olvanta-layout-left")));
  EXPECT_TRUE(page.contains(QStringLiteral("data-project=\"project.vuv\"")));
  EXPECT_TRUE(preview.calls.isEmpty());
  // A refresh left pending here would reload the browser at the next RefreshPreviewIfPending, so
  // the flag has to be clear as well.
  EXPECT_FALSE(state.RefreshPending);
  EXPECT_TRUE(state.Modified);

  view.html.Title = QStringLiteral("On enter");
  editor->MarkEditPending(TEditSection::HtmlData);
  editor->CommitOnKey(TEditSection::HtmlData, QChar(13));  // edHtmlTitleKeyPress
  EXPECT_EQ(PageTitle(ProjectBytes()), QStringLiteral("On enter"));
  EXPECT_TRUE(PreviewPageText().contains(QStringLiteral("<title>On enter</title>")));
  EXPECT_TRUE(preview.calls.isEmpty());
  EXPECT_FALSE(state.RefreshPending);

  // The page colour button applies at once and reloads with Auto-Refresh.
  view.html.BgColor = QStringLiteral("FFCC00");
  // Unlike the two commits above, applying a setting does ask for a reload. The page exists by
  // now, so the preview goes to its file URL. The colour is kept without "#" and gets it when the
  // page is written.
  editor->ApplySetting(TEditSection::HtmlData);  // btnHtmlBgcolorClick
  EXPECT_TRUE(PreviewPageText().contains(QStringLiteral("#FFCC00")));
  EXPECT_EQ(preview.calls, QStringList{QStringLiteral("navigate ") + PreviewUrlText()});
  EXPECT_TRUE(Messages().isEmpty());
}

TEST_F(SectionTest, PageDataCommitWhileLoadingLeavesThePage) {
  // While a project is loading, the commit still writes the document but leaves out the preview
  // page.
  state.Loading = true;
  view.html.Title = QStringLiteral("Loading");
  editor->MarkEditPending(TEditSection::HtmlData);
  EXPECT_EQ(editor->CommitSection(TEditSection::HtmlData), TDocStatus::Ok);
  EXPECT_EQ(PageTitle(ProjectBytes()), QStringLiteral("Loading"));
  EXPECT_FALSE(QFileInfo::exists(WorkDir + QStringLiteral("olvanta.htm")));
}

TEST_F(SectionTest, RequestedRefreshNavigatesEvenWithoutAutoRefresh) {
  view.autoRefresh = false;
  view.land->Name = QStringLiteral("Quiet");
  editor->ApplySetting(TEditSection::Land);
  EXPECT_TRUE(preview.calls.isEmpty());
  // An explicit request does not depend on Auto-Refresh. It goes to about:blank because committing
  // a region wrote no preview page.
  editor->RequestPreviewRefresh();  // after a switch or a dialog
  EXPECT_EQ(preview.calls, QStringList{QStringLiteral("navigate about:blank")});
  EXPECT_FALSE(state.RefreshPending);
}

TEST(SectionDefaults, DefaultTooltipStyle) {
  // Each starting value differs from its default, so a field that SetDefaultTooltip left out would
  // fail the comparison.
  TStandardTooltip tooltip{QStringLiteral("123456"), QStringLiteral("654321"), 5, 6,
                           QStringLiteral("ABCDEF"), 7, 8, 9};
  SetDefaultTooltip(tooltip);
  const TStandardTooltip expected{QStringLiteral("000000"), QStringLiteral("FFFFEE"), 100, 1,
                                  QStringLiteral("000000"), 0, 0, 0};
  EXPECT_EQ(tooltip, expected);
}

}  // namespace
