// The writers behind the write-through protocol: what each one writes, and
// whether it marks the project modified, re-indents, refreshes when pending
// and reloads the browser.

#include <gtest/gtest.h>

#include <functional>

#include "core/base/uLibrary.h"
#include "core/document/MapTitle.h"
#include "core/document/ModuleConfig.h"
#include "core/document/ProjectDocTestSupport.h"
#include "core/document/ProjectRoot.h"
#include "core/document/TModuleSettings.h"
#include "core/editing/SectionTestSupport.h"
#include "core/xml/ReindentXml.h"

namespace {

using docfixture::AttributeNames;
using sectionfixture::SectionTest;

pugi::xml_node Config(const TXmlDocument& doc, const char* id) {
  return FindConfig(FindModuleElement(doc), id);
}

// One writer with its expected effects. The function check looks for the written value in the
// reloaded file. The flags say whether the project is marked modified, whether the file is laid
// out anew, whether a pending refresh is carried out as a navigation, and whether the browser is
// told to reload.
struct TWriterRow {
  const char* name;
  std::function<TDocStatus(TSectionEditor&)> write;
  std::function<void(const TXmlDocument&)> check;
  bool modified, reindent, refreshIfPending, reload;
};

// Sets the pending mark first, so that the commit finds an edit waiting, as it would after typing
// in a tab.
TDocStatus Commit(TSectionEditor& editor, TEditSection section) {
  editor.MarkEditPending(section);
  return editor.CommitSection(section);
}

// Each row writes a value that differs from kProject, so its check cannot pass on the old content:
// the border colour goes from FFFFFF to 123456, for example. The flags do not follow from the kind
// of setting: zooming refreshes but does not reload, and the tooltip writer does neither.
const TWriterRow kWriters[] = {
    {"SaveLandData", [](TSectionEditor& e) { return Commit(e, TEditSection::Land); },
     [](const TXmlDocument& doc) {
       EXPECT_EQ(ReadLand(FindLand(doc.Root(), QStringLiteral("CA"))).Name, QStringLiteral("Row"));
     },
     true, false, false, false},
    {"SaveModuleConfig", [](TSectionEditor& e) { return Commit(e, TEditSection::Module); },
     [](const TXmlDocument& doc) {
       // The title is stored inside font markup, so the tags are stripped before the plain text is
       // compared.
       EXPECT_EQ(StripTitleTags(XmlFirstChildValue(Config(doc, "title"))), QStringLiteral("Row"));
     },
     true, false, false, false},
    {"SaveHtmlData", [](TSectionEditor& e) { return Commit(e, TEditSection::HtmlData); },
     [](const TXmlDocument& doc) {
       THtmlData data;
       ASSERT_TRUE(ReadHtmlData(doc, data));
       EXPECT_EQ(data.Title, QStringLiteral("Row"));
     },
     true, false, false, false},
    {"SetAllLandsData",
     [](TSectionEditor& e) { return e.SetAllLandsData(QStringLiteral("FF0000"), QStringLiteral("colorover")); },
     [](const TXmlDocument& doc) {
       EXPECT_EQ(ReadLand(FindLand(doc.Root(), QStringLiteral("CA"))).ColorOver, QStringLiteral("FF0000"));
     },
     true, true, true, true},
    {"WritePublishSize", [](TSectionEditor& e) { return e.WritePublishSize(); },
     [](const TXmlDocument& doc) { EXPECT_EQ(XmlAttr(doc.Root(), "width"), QStringLiteral("80%")); },
     true, false, false, false},
    {"WriteBorderColorConfig",
     [](TSectionEditor& e) { return e.WriteBorderColorConfig(QStringLiteral("123456")); },
     [](const TXmlDocument& doc) { EXPECT_EQ(XmlAttr(Config(doc, "bordercolor"), "value"), QStringLiteral("123456")); },
     true, true, true, true},
    {"WriteLandOverEffectConfig",
     [](TSectionEditor& e) { return e.WriteLandOverEffectConfig({true, QStringLiteral("glow"), QStringLiteral("00FF00"), 40}); },
     [](const TXmlDocument& doc) { EXPECT_EQ(XmlAttr(Config(doc, "landovereffect"), "type"), QStringLiteral("glow")); },
     true, true, true, true},
    {"WriteZoomingConfig",
     [](TSectionEditor& e) {
       TZoomSetting zoom;
       // The project starts with zooming "on", so finding "off" proves the write.
       zoom.On = false;
       return e.WriteZoomingConfig(zoom);
     },
     [](const TXmlDocument& doc) { EXPECT_EQ(XmlAttr(Config(doc, "zooming"), "value"), QStringLiteral("off")); },
     true, true, true, false},
    {"WriteTooltipConfig",
     [](TSectionEditor& e) {
       TStandardTooltip tooltip;
       tooltip.Margin = 7;
       return e.WriteTooltipConfig(tooltip);
     },
     [](const TXmlDocument& doc) { EXPECT_EQ(XmlAttr(Config(doc, "tooltipconfig"), "margin"), QStringLiteral("7")); },
     true, false, false, false},
    {"WriteBgPatternConfig",
     [](TSectionEditor& e) { return e.WriteBgPatternConfig({true, QStringLiteral("grid"), QStringLiteral("0000FF"), 30}); },
     [](const TXmlDocument& doc) { EXPECT_EQ(XmlAttr(Config(doc, "bgpattern"), "type"), QStringLiteral("grid")); },
     true, true, true, true},
};

// Runs each writer twice, first on a good project and then on one that cannot be parsed. The
// second run shows that a failure leaves the file, the modified flag and the browser alone.
TEST_F(SectionTest, WriterTable) {
  view.autoRefresh = false;  // only the writers' own refreshes count
  // The three section writers take their values from the view and the publish size comes from the
  // state, so these are set once for the whole table. The other rows carry their own values.
  view.land->Name = QStringLiteral("Row");
  view.options.Title = QStringLiteral("Row");
  view.html.Title = QStringLiteral("Row");
  state.PublishWidth = QStringLiteral("80%");
  for (const TWriterRow& row : kWriters) {
    SCOPED_TRACE(row.name);
    // Every row starts from the same file, so no row can pass on what an earlier one wrote.
    WriteProject(sectionfixture::kProject);
    state.Modified = false;
    // With a refresh already pending, a writer either carries it out, giving one navigation and a
    // cleared flag, or leaves the flag set for later.
    state.RefreshPending = true;  // a refresh asked for earlier
    preview.calls.clear();
    FakeUi::Instance().Reset();

    ASSERT_EQ(row.write(*editor), TDocStatus::Ok);
    TXmlDocument doc;
    LoadProject(doc);
    row.check(doc);
    const QByteArray bytes = ProjectBytes();
    EXPECT_EQ(state.Modified, row.modified);
    // kProject has no line breaks at all, so a region on a line of its own, one tab deep, can only
    // come from re-indenting.
    EXPECT_EQ(bytes.contains("\r\n\t<land"), row.reindent);
    if (row.reindent) {
      // Re-indenting must be stable: a second pass over the written text gives the same bytes.
      EXPECT_EQ(ReindentXmlText(bytes), bytes);
    }
    EXPECT_EQ(preview.Count(QStringLiteral("navigate ")), row.refreshIfPending ? 1 : 0);
    // The flag is the opposite of the column: a writer that refreshes uses up the request, and one
    // that does not must keep it.
    EXPECT_EQ(state.RefreshPending, !row.refreshIfPending);
    EXPECT_EQ(preview.Count(QStringLiteral("refresh")), row.reload ? 1 : 0);
    EXPECT_TRUE(Messages().isEmpty());

    // The same writer on a document that does not load.
    WriteProject("<zariroviz><module>");
    state.Modified = false;
    preview.calls.clear();
    EXPECT_EQ(row.write(*editor), TDocStatus::LoadFailed);
    // Exactly one message is expected. The first half left none behind, as checked above.
    EXPECT_EQ(Messages(), QStringList{QStringLiteral("Can't open xml file")});
    EXPECT_FALSE(state.Modified);
    EXPECT_FALSE(state.XmlLoaded);
    EXPECT_EQ(preview.Count(QStringLiteral("navigate ")) + preview.Count(QStringLiteral("refresh")), 0);
    // Compares bytes, so even a rewrite with the same meaning would be noticed.
    EXPECT_EQ(ProjectBytes(), QByteArray("<zariroviz><module>"));
  }
}

// Five writers run one after another on the same file, each one loading what the one before saved.
// The zooming and tooltip settings exist but lack attributes, while the other three settings are
// missing altogether.
TEST_F(SectionTest, SingleWritersCreateMissingSettingsAndAttributes) {
  WriteProject(
      "<zariroviz><module id=\"standard\"><config id=\"zooming\" value=\"on\"/>"
      "<config id=\"tooltipconfig\" txtcolor=\"1\" bgcolor=\"2\" bgalpha=\"3\" borderthick=\"4\" "
      "bordercolor=\"5\" margin=\"6\" roundcorner=\"7\"/></module></zariroviz>");
  TZoomSetting zoom;
  zoom.Orientation = 1;
  ASSERT_EQ(editor->WriteZoomingConfig(zoom), TDocStatus::Ok);
  ASSERT_EQ(editor->WriteTooltipConfig(TStandardTooltip()), TDocStatus::Ok);
  ASSERT_EQ(editor->WriteBorderColorConfig(QStringLiteral("ABCDEF")), TDocStatus::Ok);
  ASSERT_EQ(editor->WriteLandOverEffectConfig({true, QStringLiteral("dropshadow"), QStringLiteral("111111"), 50}),
            TDocStatus::Ok);
  ASSERT_EQ(editor->WriteBgPatternConfig({false, QStringLiteral("none"), QStringLiteral("222222"), 60}),
            TDocStatus::Ok);
  TXmlDocument doc;
  LoadProject(doc);
  const QStringList zoomAttrs = {"id", "value", "orientation", "bgcolor", "bordercolor", "symbolcolor"};
  // The attributes already there keep their places and the missing ones are added behind them in a
  // fixed order.
  EXPECT_EQ(AttributeNames(Config(doc, "zooming")), zoomAttrs);
  EXPECT_EQ(XmlAttr(Config(doc, "zooming"), "orientation"), QStringLiteral("1"));
  // The tooltip setting had every attribute except customwidth, so the created one comes last.
  EXPECT_EQ(AttributeNames(Config(doc, "tooltipconfig")).last(), QStringLiteral("customwidth"));
  // An existing value is overwritten as well: the "1" in the file gives way to the colour of a
  // default tooltip.
  EXPECT_EQ(XmlAttr(Config(doc, "tooltipconfig"), "txtcolor"), QStringLiteral("000000"));
  EXPECT_EQ(AttributeNames(Config(doc, "bordercolor")), (QStringList{"id", "value"}));
  const QStringList effectAttrs = {"id", "value", "type", "color", "alpha"};
  EXPECT_EQ(AttributeNames(Config(doc, "landovereffect")), effectAttrs);
  EXPECT_EQ(AttributeNames(Config(doc, "bgpattern")), effectAttrs);
  // Switching the pattern off still writes the whole setting, with the value "off", instead of
  // leaving it out.
  EXPECT_EQ(XmlAttr(Config(doc, "bgpattern"), "value"), QStringLiteral("off"));
  EXPECT_EQ(XmlAttr(Config(doc, "landovereffect"), "alpha"), QStringLiteral("50"));
  // Created settings are appended at the end of the module.
  EXPECT_STREQ(FindModuleElement(doc).last_child().attribute("id").value(), "bgpattern");
}

TEST_F(SectionTest, ModuleWritersRefuseADocumentWithoutTheirModule) {
  // The only module has another id. The border colour writer needs the one called "standard" and
  // gives up, while the module section is content with this one.
  const QByteArray noStandard = "<zariroviz><module id=\"other\"/></zariroviz>";
  WriteProject(noStandard);
  EXPECT_EQ(editor->WriteBorderColorConfig(QStringLiteral("ABCDEF")), TDocStatus::NotAProject);
  // The refusal comes before any saving, so the bytes are the same as before.
  EXPECT_EQ(ProjectBytes(), noStandard);
  EXPECT_FALSE(state.Modified);
  EXPECT_EQ(Messages(), QStringList{QStringLiteral("Can't open xml file")});
  // The module section takes the first module, whatever its id.
  EXPECT_EQ(Commit(*editor, TEditSection::Module), TDocStatus::Ok);
  // The module held no settings, so finding titlefont shows that the section created it there.
  EXPECT_TRUE(ProjectBytes().contains("titlefont"));

  // Clears the message of the first refusal, so that the list below holds only the one from the
  // second.
  FakeUi::Instance().Reset();
  const QByteArray noModule = "<zariroviz><land id=\"CA\"/></zariroviz>";
  WriteProject(noModule);
  // The successful commit above set the flag, so it must be lowered before the failing one is
  // judged.
  state.Modified = false;
  EXPECT_EQ(Commit(*editor, TEditSection::Module), TDocStatus::NotAProject);
  EXPECT_EQ(ProjectBytes(), noModule);
  EXPECT_FALSE(state.Modified);
  EXPECT_EQ(Messages(), QStringList{QStringLiteral("Can't open xml file")});
}

// --- Module settings ------------------------------------------------------------

TEST_F(SectionTest, ModuleSettingsReadBackAsWritten) {
  // Only the title and its font vary between the cases. The other settings get fixed values inside
  // the loop, apart from the tooltip switch, which follows bold.
  struct Case {
    QString face, title;
    bool bold, italic, underline;
  };
  // The second case has a quote and a closing bracket in the font name, which would end the
  // attribute and the tag if written raw, and a title with the characters that end a CDATA
  // section. The third has a line break in the title and brackets in the font name.
  const Case cases[] = {
      {QStringLiteral("Arial"), QStringLiteral("Plain"), false, false, false},
      {QStringLiteral("Evil\" size=\"99\">Face"), QStringLiteral("a < b & c ]]> d"), true, true, true},
      {QStringLiteral("Times <New> & Roman"), QStringLiteral("line\nbreak"), true, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.face.toStdString());
    // Each case is written over two different starting documents, since the result must not depend
    // on what the file held before.
    for (const QByteArray& start : {sectionfixture::kProject, docfixture::kEmptyProject}) {
      WriteProject(start);
      view.options.Title = c.title;
      view.options.TitleFont = {c.face, 14, QStringLiteral("FF0000"), c.bold, c.italic, c.underline};
      view.options.TitleAlign = QStringLiteral("bc");
      view.options.BgColor = QStringLiteral("ABCDEF");
      view.options.BgImage = QStringLiteral("files/bg.png");
      view.options.BgAlpha = QStringLiteral("55");
      view.options.Tooltips = c.bold;
      view.options.BorderColor = QStringLiteral("0A0B0C");
      // The colours differ from one another, and so do the tooltip's numbers, 33, 4, 6, 7 and 88.
      // Two fields swapped by the writer or the reader would therefore fail the comparison.
      view.zoom = {false, QStringLiteral("010101"), QStringLiteral("020202"), QStringLiteral("030303"), 1};
      view.tooltip = {QStringLiteral("111111"), QStringLiteral("222222"), 33, 4, QStringLiteral("555555"), 6, 7, 88};
      ASSERT_EQ(Commit(*editor, TEditSection::Module), TDocStatus::Ok);

      TXmlDocument doc;
      LoadProject(doc);
      TModuleSettings read;
      ASSERT_TRUE(ReadModuleSettings(FindModuleElement(doc), read));
      // Compares the whole structure with the view, so each option has to survive the trip through
      // the file, not just the title.
      EXPECT_EQ(read.Options, view.options);
      EXPECT_EQ(read.Zoom, view.zoom);
      EXPECT_EQ(read.StandardTooltip, view.tooltip);
      // The font name cannot end the font tag early.
      const QString stored = XmlFirstChildValue(Config(doc, "title"));
      // The name is read back out of the stored markup and must equal the typed one, with its
      // quotes and brackets restored.
      EXPECT_EQ(TitleFontFace(stored), c.face);
      EXPECT_TRUE(stored.endsWith(QStringLiteral("</font>")));
    }
  }
}

TEST_F(SectionTest, TitleMarkupOrderAndCreatedZoomingAttributes) {
  WriteProject("<zariroviz><module id=\"standard\"><config id=\"zooming\" value=\"on\"/></module></zariroviz>");
  view.options.Title = QStringLiteral("Map");
  view.options.TitleFont = {QStringLiteral("Arial"), 12, QStringLiteral("FF0000"), true, false, true};
  ASSERT_EQ(Commit(*editor, TEditSection::Module), TDocStatus::Ok);
  TXmlDocument doc;
  LoadProject(doc);
  // The stored text is compared literally because the markup is part of the format: the colour
  // FF0000 gains a "#", the style tags sit inside the font tag, and italic, which is off, leaves
  // no tag.
  EXPECT_EQ(XmlFirstChildValue(Config(doc, "title")),
            QStringLiteral("<font face=\"Arial\" size=\"12\" color=\"#FF0000\"><b><u>Map</b></u></font>"));
  const QStringList zoomAttrs = {"id", "value", "orientation", "bgcolor", "bordercolor", "symbolcolor"};
  // The module section completes a partial zooming setting in the same attribute order as the
  // single zooming writer.
  EXPECT_EQ(AttributeNames(Config(doc, "zooming")), zoomAttrs);
  // The file had no tooltip setting, so the commit must have created it.
  EXPECT_TRUE(Config(doc, "tooltipconfig"));
}

// --- Regions and the root -------------------------------------------------------

TEST_F(SectionTest, RegionWriterSkipsMissingItems) {
  // The id selects the region to write. NV has neither a "colorover" item nor a data value, and
  // the region writer updates existing items without adding new ones.
  TLandData nv;
  nv.Id = QStringLiteral("NV");
  nv.Name = QStringLiteral("Silver <State> & co");
  // Ends with the characters that close a CDATA section. The address is stored in one, so it has
  // to be written in a way that survives being read back.
  nv.Url = QStringLiteral("http://a.example/?x=1&y=]]>");
  nv.Color = QStringLiteral("ABCDEF");
  nv.ColorOver = QStringLiteral("FEDCBA");  // NV has no "colorover"
  nv.UrlTarget = QStringLiteral("frame");
  nv.DataSet = QStringLiteral("5.5");       // nor a data value
  nv.Group = QStringLiteral("3");
  view.land = nv;
  ASSERT_EQ(Commit(*editor, TEditSection::Land), TDocStatus::Ok);
  TXmlDocument doc;
  LoadProject(doc);
  const pugi::xml_node land = FindLand(doc.Root(), QStringLiteral("NV"));
  // Everything typed is expected back except the two items NV has no place for. These read as
  // empty strings.
  TLandData expected = nv;
  expected.ColorOver.clear();
  expected.DataSet.clear();
  EXPECT_EQ(ReadLand(land), expected);
  // An empty string alone would not tell a missing item from an empty one, so the nodes themselves
  // are looked up.
  EXPECT_FALSE(FindChild(land, "data", "id", QStringLiteral("colorover")));
  EXPECT_FALSE(land.child("dataset"));
  // The other region must come through the save untouched.
  EXPECT_EQ(ReadLand(FindLand(doc.Root(), QStringLiteral("CA"))), sectionfixture::CaliforniaAsShown());
}

// Covers a repeated id, a region without the item, attributes in another order and an unknown
// attribute. The item is found by its id attribute, not by its position, and regions are visited
// one by one instead of being looked up by id.
TEST_F(SectionTest, SetAllLandsDataWritesTheValueOfEveryRegionByName) {
  WriteProject(
      "<zariroviz><module id=\"standard\"/>"
      "<land id=\"A\"><data id=\"color\" value=\"111111\"/></land>"
      "<land id=\"B\"><data id=\"name\"><![CDATA[no colour]]></data></land>"
      "<land id=\"A\"><data value=\"222222\" id=\"color\"/></land>"
      "<land id=\"C\"><data id=\"color\" extra=\"x\" value=\"333333\"/><data id=\"colorover\" value=\"444444\"/></land>"
      "</zariroviz>");
  ASSERT_EQ(editor->SetAllLandsData(QStringLiteral("00FF00"), QStringLiteral("color")), TDocStatus::Ok);
  TXmlDocument doc;
  LoadProject(doc);
  QStringList colors;
  for (const TLandData& land : ReadAllLands(doc.Root())) colors << land.Color;
  // One entry for each region in document order: A, B, A, C. Both regions called A are changed,
  // and B stays empty because it has no colour item.
  EXPECT_EQ(colors, (QStringList{"00FF00", "", "00FF00", "00FF00"}));
  // Only the value attribute is replaced; others on the same item stay.
  EXPECT_EQ(XmlAttr(FindChild(FindLand(doc.Root(), QStringLiteral("C")), "data", "id", QStringLiteral("color")), "extra"),
            QStringLiteral("x"));
  // B really has no item, so the empty entry above does not hide one created with an empty value.
  EXPECT_FALSE(FindChild(FindLand(doc.Root(), QStringLiteral("B")), "data", "id", QStringLiteral("color")));
  // The name is matched as a whole: writing "color" must not touch "colorover", which begins with
  // the same letters.
  EXPECT_EQ(ReadLand(FindLand(doc.Root(), QStringLiteral("C"))).ColorOver, QStringLiteral("444444"));
}

TEST_F(SectionTest, PublishSizeIsWrittenAsTypedAndCreatedWhenMissing) {
  // The root has neither size attribute, so both are created, width before height, after the
  // existing src.
  WriteProject("<zariroviz src=\"map.swf\"><module id=\"standard\"/></zariroviz>");
  // Sizes are plain text here: the percent sign is kept and 450 gets no unit.
  state.PublishWidth = QStringLiteral("80%");
  state.PublishHeight = QStringLiteral("450");
  ASSERT_EQ(editor->WritePublishSize(), TDocStatus::Ok);
  TXmlDocument doc;
  LoadProject(doc);
  EXPECT_EQ(AttributeNames(doc.Root()), (QStringList{"src", "width", "height"}));
  EXPECT_EQ(XmlAttr(doc.Root(), "width"), QStringLiteral("80%"));
  EXPECT_EQ(XmlAttr(doc.Root(), "height"), QStringLiteral("450"));
}

// --- Page data ------------------------------------------------------------------

THtmlData FilledPage(const QString& text) {
  // The second text begins with a line break and contains an empty line, so the round trip also
  // shows that breaks are neither trimmed nor merged.
  return docfixture::FilledHtmlData(text, QStringLiteral("\nsecond line\n\nfourth"));
}

TEST_F(SectionTest, PageDataReadBackAsTyped) {
  for (const QString& text : docfixture::kTexts) {
    SCOPED_TRACE(text.toStdString());
    WriteProject(sectionfixture::kProject);
    view.html = FilledPage(text);
    ASSERT_EQ(Commit(*editor, TEditSection::HtmlData), TDocStatus::Ok);
    // The page data moved to the end of the root.
    TXmlDocument doc;
    LoadProject(doc);
    // In kProject a point element follows the page data, so finding the page data last shows that
    // the commit moved it.
    pugi::xml_node last = doc.Root().last_child();
    EXPECT_STREQ(last.name(), "htmldata");

    // A second editor with its own state and empty view does the reading, so the values can come
    // only from the file.
    FakeSectionView other;
    RecordingPreview otherPreview;
    TMainState otherState;
    TSectionEditor reader(otherState, other, otherPreview);
    // Raised by hand to show that a successful load clears it.
    otherState.EditPending = true;
    ASSERT_TRUE(reader.LoadHtmlData(state.ProjectXmlPath));
    EXPECT_EQ(other.html, view.html);
    EXPECT_FALSE(otherState.EditPending);

    // Committing the same values again does not make the file grow.
    ASSERT_EQ(Commit(*editor, TEditSection::HtmlData), TDocStatus::Ok);
    // The reference is taken after the second commit and compared with the third. Padding added on
    // each save would make the two differ.
    const QByteArray again = ProjectBytes();
    ASSERT_EQ(Commit(*editor, TEditSection::HtmlData), TDocStatus::Ok);
    EXPECT_EQ(ProjectBytes(), again);
  }
  EXPECT_TRUE(Messages().isEmpty());
}

// Loading merges into what the tab shows: an item missing from the file keeps its current value
// instead of being emptied.
TEST_F(SectionTest, ReadingPageDataLeavesMissingItems) {
  WriteProject(
      "<zariroviz><module/><htmldata><data name=\"keyword3\"><![CDATA[three]]></data></htmldata></zariroviz>");
  view.html = FilledPage(QStringLiteral("kept"));
  THtmlData expected = view.html;
  // The items are numbered from one and the list from zero, so "keyword3" belongs at index 2.
  expected.Keywords[2] = QStringLiteral("three");
  // A pending edit of a different section is used on purpose: loading page data drops that mark
  // too, along with the flag in the state.
  editor->MarkEditPending(TEditSection::Land);
  ASSERT_TRUE(editor->LoadHtmlData(state.ProjectXmlPath));
  EXPECT_EQ(view.html, expected);
  EXPECT_FALSE(state.EditPending);
  EXPECT_FALSE(editor->IsEditPending(TEditSection::Land));

  // A project without page data: the tab stays, nothing is written.
  const QByteArray bare = "<zariroviz><module/></zariroviz>";
  WriteProject(bare);
  // The load above showed its data, so the count restarts. It must stay zero because there is
  // nothing to show.
  view.shown = 0;
  // Missing page data is not an error: the load succeeds and gives no message.
  ASSERT_TRUE(editor->LoadHtmlData(state.ProjectXmlPath));
  EXPECT_EQ(view.shown, 0);
  EXPECT_EQ(view.html, expected);
  EXPECT_EQ(ProjectBytes(), bare);
  EXPECT_TRUE(Messages().isEmpty());
}

TEST_F(SectionTest, SaveAsDefaultAsksAndWritesTheDefaultsFile) {
  const QString defaults = AppDir + QStringLiteral("htmlsettings.xml");
  // The file starts as an empty page data root, so every item found in it later was created by the
  // save.
  ASSERT_TRUE(testenv::WriteBytes(defaults, "<htmldata/>"));
  view.html = FilledPage(QStringLiteral("<&]]>"));

  // Answers are queued before the call, because the question is asked and answered inside it.
  FakeUi::Instance().answers.enqueue(mrNo);
  EXPECT_EQ(editor->SaveHtmlDataAsDefault(), TDocStatus::Unchanged);
  EXPECT_EQ(testenv::ReadBytes(defaults), QByteArray("<htmldata/>"));
  // ASSERT and not EXPECT, since the next line indexes the list and needs an entry there.
  ASSERT_EQ(FakeUi::Instance().messages.size(), 1);
  const TShownMessage question = FakeUi::Instance().messages[0];
  EXPECT_EQ(question.text, QStringLiteral("Do you want to use these setting as default?"));
  EXPECT_EQ(question.type, TMsgDlgType::mtConfirmation);
  EXPECT_EQ(question.buttons, TMsgDlgButtons(mbYes | mbNo));

  FakeUi::Instance().answers.enqueue(mrYes);
  EXPECT_EQ(editor->SaveHtmlDataAsDefault(), TDocStatus::Ok);
  const QByteArray written = testenv::ReadBytes(defaults);
  EXPECT_EQ(written.count("<data name="), 15);
  // Together with the count above, this shows that each of the 15 items stands on its own line,
  // two tabs deep.
  EXPECT_EQ(written.count("\r\n\t\t<data name="), 15);
  EXPECT_FALSE(state.Modified);  // the project did not change

  FakeSectionView other;
  TSectionEditor reader(state, other, preview);
  // The same loader reads a file whose root is the page data itself, as well as a whole project.
  ASSERT_TRUE(reader.LoadHtmlData(defaults));
  EXPECT_EQ(other.html, view.html);
}

TEST_F(SectionTest, ADefaultsFileWithAnotherRootIsRefused) {
  const QString defaults = AppDir + QStringLiteral("htmlsettings.xml");
  // Both files contain page data, but below another root. The save accepts it only as the root,
  // even when the file is a proper project.
  for (const QByteArray& content :
       {QByteArray("<zariroviz><htmldata/></zariroviz>"), QByteArray("<settings><htmldata/></settings>")}) {
    SCOPED_TRACE(content.toStdString());
    FakeUi::Instance().Reset();
    ASSERT_TRUE(testenv::WriteBytes(defaults, content));
    FakeUi::Instance().answers.enqueue(mrYes);
    EXPECT_EQ(editor->SaveHtmlDataAsDefault(), TDocStatus::NotAProject);
    EXPECT_EQ(testenv::ReadBytes(defaults), content);
    // The question is the first message, so the error is looked for at the end.
    EXPECT_EQ(FakeUi::Instance().MessageTexts().last(), QStringLiteral("Can't open xml file"));
  }
  // Reading: neither page data root nor project.
  FakeUi::Instance().Reset();
  view.shown = 0;
  // The file still has the "settings" root from the last round of the loop. A project root would
  // not do here, since reading accepts that.
  EXPECT_FALSE(editor->LoadHtmlData(defaults));
  EXPECT_EQ(view.shown, 0);
  EXPECT_EQ(Messages(), QStringList{QStringLiteral("Can't open xml file")});

  // A missing defaults file.
  FakeUi::Instance().Reset();
  ASSERT_TRUE(QFile::remove(defaults));
  state.EditPending = true;
  EXPECT_FALSE(editor->LoadHtmlData(defaults));
  EXPECT_TRUE(state.EditPending);  // a failed read changes nothing
  FakeUi::Instance().answers.enqueue(mrYes);
  EXPECT_EQ(editor->SaveHtmlDataAsDefault(), TDocStatus::LoadFailed);
  // The order shows when each failure is noticed: the load reports at once, while the save asks
  // its question first and reports the missing file after the answer.
  EXPECT_EQ(Messages(), (QStringList{QStringLiteral("Can't open xml file"),
                                     QStringLiteral("Do you want to use these setting as default?"),
                                     QStringLiteral("Can't open xml file")}));
  // A failed save must not leave a new file behind.
  EXPECT_FALSE(QFileInfo::exists(defaults));
}

}  // namespace
