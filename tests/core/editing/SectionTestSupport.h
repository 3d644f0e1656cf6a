/*
 * Gives the section editor tests a real project file on disk together with a fake window and
 * browser in memory. SetUp writes the file and builds the editor over the fixture's state, view
 * and preview. A test then changes the view or the state, calls the editor, and judges the result
 * from the file, the recorded preview calls and the messages collected by FakeUi. The editor works
 * on the fixture's own objects, so values set after SetUp still reach it.
 */
#pragma once
// A window without widgets for the section writers: a view whose control
// values a test sets, a preview browser that records what it was asked to do,
// and a project document in the work folder of a shipped program folder.

#include <QDir>
#include <QFileInfo>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "core/base/uGlobal.h"
#include "core/document/MainState.h"
#include "core/editing/SectionEditor.h"
#include "core/editing/SectionPreview.h"
#include "core/editing/SectionView.h"
#include "core/localization/Trans.h"
#include "core/xml/XmlDocument.h"
#include "support/FakeUi.h"
#include "support/TestEnv.h"

// Stands in for the tabs of the window. The getters return the public fields as they are, so a
// test sets a field where a user would edit a control.
class FakeSectionView : public ISectionView {
 public:
  // An empty land means that no region is selected: the result is false and out keeps whatever it
  // held before.
  bool CurrentLand(TLandData& out) const override {
    if (!land) return false;
    out = *land;
    return true;
  }
  TMapOptions CurrentMapOptions() const override { return options; }
  TZoomSetting CurrentZoom() const override { return zoom; }
  TStandardTooltip CurrentTooltip() const override { return tooltip; }
  THtmlData CurrentHtmlData() const override { return html; }
  // Keeps the data so that CurrentHtmlData returns it afterwards, as a real tab would, and counts
  // the call. The count tells a load that showed nothing from one that showed the same values
  // again.
  void ShowHtmlData(const THtmlData& data) override {
    html = data;
    ++shown;
  }
  bool AutoRefreshOn() const override { return autoRefresh; }

  std::optional<TLandData> land;
  TMapOptions options;
  TZoomSetting zoom;
  TStandardTooltip tooltip;
  THtmlData html;
  bool autoRefresh = true;
  int shown = 0;
};

class RecordingPreview : public ISectionPreview {
 public:
  void NavigatePreview(const QUrl& url) override { calls << QStringLiteral("navigate ") + url.toString(); }
  void RefreshPreview() override { calls << QStringLiteral("refresh"); }
  // Adds one for each call whose text starts with the prefix. Navigation entries carry their
  // address after "navigate ", so the prefix finds them whatever the address; "refresh" does not
  // match them.
  int Count(const QString& prefix) const {
    int n = 0;
    for (const QString& call : calls) n += call.startsWith(prefix);
    return n;
  }
  QStringList calls;
};

namespace sectionfixture {

// A compact project: two regions (the second lacks "colorover" and its data
// value), every map option, page data that is not the last child.
inline const QByteArray kProject =
    "<zariroviz src=\"map.swf\" width=\"100%\" height=\"100%\" type=\"standard\">"
    "<module id=\"standard\" src=\"modules/standard.swf\">"
    "<config id=\"titlealign\" value=\"tl\"/>"
    "<config id=\"title\"><![CDATA[<font face=\"Arial\" size=\"12\" color=\"#000000\">Old</font>]]></config>"
    "<config id=\"titlefont\" face=\"Arial\" size=\"12\" color=\"000000\" bold=\"no\" italic=\"no\" underline=\"no\"/>"
    "<config id=\"bgcolor\" value=\"B6DEFC\"/><config id=\"bgimage\" value=\"\"/>"
    "<config id=\"bgalpha\" value=\"100\"/><config id=\"tooltips\" value=\"off\"/>"
    "<config id=\"bordercolor\" value=\"FFFFFF\"/>"
    "<config id=\"zooming\" value=\"on\" orientation=\"0\" bgcolor=\"FFFFFF\" bordercolor=\"999999\" symbolcolor=\"6789CC\"/>"
    "<config id=\"tooltipconfig\" txtcolor=\"000000\" bgcolor=\"FFFFEE\" bgalpha=\"100\" borderthick=\"1\" bordercolor=\"000000\" margin=\"0\" roundcorner=\"0\" customwidth=\"0\"/>"
    "<config id=\"landovereffect\" value=\"off\" type=\"none\" color=\"000000\" alpha=\"100\"/>"
    "<config id=\"bgpattern\" value=\"off\" type=\"none\" color=\"000000\" alpha=\"100\"/>"
    "</module>"
    "<land id=\"CA\"><data id=\"name\"><![CDATA[California]]></data><data id=\"url\"><![CDATA[]]></data>"
    "<data id=\"color\" value=\"111111\"/><data id=\"colorover\" value=\"222222\"/>"
    "<data id=\"urltarget\"><![CDATA[_blank]]></data><dataset value=\"0\"/><data id=\"group\" value=\"1\"/></land>"
    "<land id=\"NV\"><data id=\"name\"><![CDATA[Nevada]]></data><data id=\"url\"><![CDATA[]]></data>"
    "<data id=\"color\" value=\"333333\"/><data id=\"urltarget\"><![CDATA[_self]]></data>"
    "<data id=\"group\" value=\"2\"/></land>"
    "<htmldata><data name=\"title\"><![CDATA[Page]]></data><data name=\"bgcolor\"><![CDATA[EEEEEE]]></data></htmldata>"
    "<point id=\"1\"/>"
    "</zariroviz>";

// Mirrors region CA of kProject item by item, with the empty address included. Change the two
// together: a test compares this value with what is read from the file.
inline TLandData CaliforniaAsShown() {
  TLandData land;
  land.Id = QStringLiteral("CA");
  land.Name = QStringLiteral("California");
  land.Url.clear();
  land.Color = QStringLiteral("111111");
  land.ColorOver = QStringLiteral("222222");
  land.UrlTarget = QStringLiteral("_blank");
  land.DataSet = QStringLiteral("0");
  land.Group = QStringLiteral("1");
  return land;
}

// The window: state, view, preview and the editor over them, with the
// project document written into the work folder.
class SectionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The page templates for the preview page.
    testenv::UseShippedProgramFolder();
    // Comes before the first use of the work folder paths below, which are globals and not members
    // of the fixture.
    InitGlobalStrings();
    // FakeUi is one shared instance, so messages and queued answers of an earlier test would
    // otherwise show up in this one.
    FakeUi::Instance().Reset();
    QDir().mkpath(WorkProjectDir);
    QFile::remove(WorkDir + QStringLiteral("olvanta.htm"));
    state.ProjectXmlPath = WorkProjectDir + QStringLiteral("project.xml");
    WriteProject(kProject);
    view.land = CaliforniaAsShown();
    editor = std::make_unique<TSectionEditor>(state, view, preview);
  }

  // A failed ASSERT here leaves only this helper, not the test that called it. The same holds for
  // LoadProject.
  void WriteProject(const QByteArray& text) {
    ASSERT_TRUE(testenv::WriteBytes(state.ProjectXmlPath, text));
  }
  QByteArray ProjectBytes() const { return testenv::ReadBytes(state.ProjectXmlPath); }
  void LoadProject(TXmlDocument& doc) const {
    ASSERT_TRUE(doc.Load(state.ProjectXmlPath)) << doc.LastError().toStdString();
  }
  QStringList Messages() const { return FakeUi::Instance().MessageTexts(); }

  // Members are destroyed in reverse order, so the editor, declared last, goes before the state,
  // view and preview it works on.
  TMainState state;
  FakeSectionView view;
  RecordingPreview preview;
  std::unique_ptr<TSectionEditor> editor;
};

}  // namespace sectionfixture
