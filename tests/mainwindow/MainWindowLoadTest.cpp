// Reading a project or a template's settings into the main window's
// controls: what the controls show afterwards, and that filling them marks no
// edit. Also the loaded project's look (OLVANTA_PROJECT_SCREENSHOT names a
// file to save it to; docs/main-window-project.png is made so).
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include "core/base/uGlobal.h"
#include "core/base/Version.h"
#include "core/document/ModuleConfig.h"
#include "core/document/ProjectRoot.h"
#include "core/document/THtmlData.h"
#include "core/document/TLandData.h"
#include "core/document/TLandInfo.h"
#include "core/xml/XmlDocument.h"
#include "mainwindow/MainWindowTestSupport.h"
#include "platform/ui/ColorPickerButton.h"
#include "platform/ui/UpDown.h"
#include "support/FakeUi.h"
#include "support/TestEnv.h"

using namespace mainwindow_test;

namespace {

// Feeds small XML documents, and one project built from the shipped world template, to the main
// window's loaders and compares the controls with them. Project wraps settings and regions in a
// root element, WriteDoc saves the text in the work folder, and the fixture supplies a shown
// window with no recorded messages. Module settings, the region list and the selected region's
// panel have separate loaders; the panel's values depend on the row selected in the list. Tests of
// quiet loading set EditPending first and attach QuietSpies last, so a cleared flag and a count of
// zero come from the load alone.
QByteArray Project(const QByteArray& configs, const QByteArray& lands = QByteArray()) {
  return "<zariroviz src=\"map.swf\" type=\"standard\">\r\n\t<module id=\"standard\" src=\"modules/standard.swf\">" +
         configs + "</module>" + lands + "\r\n</zariroviz>";
}

// The values differ from one another wherever they could be mixed up, such as the numbered tooltip
// colours 000001 to 000003, so that a value landing in the wrong field makes a comparison fail.
const QByteArray kAllSettings =
    "<config id=\"titlealign\" value=\"mr\"/>"
    "<config id=\"title\"><![CDATA[<font face=\"Georgia\" size=\"14\" color=\"#00AA11\"><i>Europe</i></font>]]></config>"
    "<config id=\"titlefont\" face=\"Georgia\" size=\"14\" color=\"00AA11\" bold=\"no\" italic=\"yes\" underline=\"no\"/>"
    "<config id=\"tooltips\" value=\"on\"/><config id=\"bgcolor\" value=\"\"/><config id=\"bgalpha\" value=\"80\"/>"
    "<config id=\"bgimage\" value=\"files/europe.png\"/><config id=\"bordercolor\" value=\"AB0000\"/>"
    "<config id=\"zooming\" value=\"off\" orientation=\"1\" bgcolor=\"AAAAAA\" bordercolor=\"BBBBBB\" symbolcolor=\"CCCCCC\"/>"
    "<config id=\"tooltipconfig\" txtcolor=\"000001\" bgcolor=\"000002\" bgalpha=\"50\" borderthick=\"2\" "
    "bordercolor=\"000003\" margin=\"4\" roundcorner=\"5\" customwidth=\"120\"/>"
    "<config id=\"heatmap\" value=\"on\" startcolor=\"C1C1C1\" endcolor=\"C2C2C2\" hovercolor=\"C3C3C3\" type=\"discrete\">"
    "<rangevalue><![CDATA[1,5]]></rangevalue><colorvalue><![CDATA[FF0000,00FF00]]></colorvalue></config>"
    "<config id=\"grouphighlight\" value=\"on\"/><config id=\"landfadeouteffect\" value=\"on\"/>"
    "<config id=\"customregionfadeouteffect\" value=\"on\"/><config id=\"clicktozoom\" value=\"on\"/>"
    "<config id=\"testmode\" value=\"on\"/><config id=\"mapfx\" type=\"fadein\" direction=\"up\"/>";

QString WriteDoc(const QByteArray& text) {
  const QString path = WorkProjectDir + QStringLiteral("project.xml");
  // An ASSERT would not compile here, since it returns without a value; a failed write is recorded
  // and the test goes on with the path.
  EXPECT_TRUE(testenv::WriteBytes(path, text));
  return path;
}

// Every signal through which a filled control would reach its change handler.
struct QuietSpies {
  // Counting begins at construction. Changes a test makes to these controls itself have to come
  // before it, or they would be counted as the loader's.
  explicit QuietSpies(TfrmMain& w)
      : title(w.edTitle, &QLineEdit::textChanged),
        alpha(w.edBgAlpha, &QLineEdit::textChanged),
        image(w.edBgImage, &QLineEdit::textChanged),
        tooltip(w.cbShowToolTip, &QCheckBox::toggled),
        color(w.cpbBgColor, &TColorPickerButton::Change),
        effect(w.cbMapFXEditDisable, &QCheckBox::toggled),
        zoomOff(w.sbZoomOff, &QToolButton::clicked),
        heatOn(w.sbHeatMapOn, &QToolButton::clicked),
        regionName(w.edRegionName, &QLineEdit::textChanged),
        regionUrl(w.edRegionUrl, &QLineEdit::textChanged),
        dataSet(w.edDataSet, &QLineEdit::textChanged),
        group(w.edLandGroup, &QLineEdit::textChanged) {}
  int Total() const {
    int n = 0;
    // Spies are QObjects and cannot be copied, hence the list of pointers. A spy added to the
    // members counts only when it is also named here.
    for (const QSignalSpy* spy : {&title, &alpha, &image, &tooltip, &color, &effect, &zoomOff, &heatOn, &regionName,
                                  &regionUrl, &dataSet, &group})
      n += spy->count();
    return n;
  }
  QSignalSpy title, alpha, image, tooltip, color, effect, zoomOff, heatOn, regionName, regionUrl, dataSet, group;
};

class MainWindowLoad : public testing::Test {
 protected:
  void SetUp() override {
    FakeUi::Instance().Reset();
    w = ShowMainWindow();
    // Drops whatever the showing of the window recorded, so that a test sees only messages caused
    // by its own calls.
    FakeUi::Instance().Reset();
    // Does nothing when the folder is already there; WriteDoc needs it to exist.
    QDir().mkpath(WorkProjectDir);
  }
  std::unique_ptr<TfrmMain> w;
};

TEST_F(MainWindowLoad, ModuleSettingsFillTheControlsWithoutMarkingAnEdit) {
  const QString path = WriteDoc(Project(kAllSettings));
  // Raised by hand, because a flag that was false from the start could not show that the load
  // clears it.
  w->EditPending = true;
  QuietSpies spies(*w);
  w->LoadModuleConfig(path, false);

  EXPECT_EQ(spies.Total(), 0);
  EXPECT_FALSE(w->EditPending);
  EXPECT_TRUE(w->XmlLoaded);
  // The document wraps the title in font and italic tags; only the inner text reaches the edit
  // field.
  EXPECT_EQ(w->edTitle->text(), QStringLiteral("Europe"));
  EXPECT_EQ(w->FontDialog1Font.family(), QStringLiteral("Georgia"));
  EXPECT_EQ(w->FontDialog1Font.pointSize(), 14);
  EXPECT_FALSE(w->FontDialog1Font.bold());
  EXPECT_TRUE(w->FontDialog1Font.italic());
  EXPECT_EQ(w->FontcolorColor, QColor(0x00, 0xAA, 0x11));
  EXPECT_EQ(w->edTitleAlign->text(), QStringLiteral("mr"));
  // One alignment code drives two groups of buttons: in "mr", the m checks the middle button and
  // the r the right one.
  EXPECT_TRUE(w->sbTitleAlignRight->isChecked());
  EXPECT_TRUE(w->sbTitleAlignMiddle->isChecked());
  EXPECT_TRUE(w->cbShowToolTip->isChecked());
  // An empty background colour: white, fully transparent.
  EXPECT_EQ(w->cpbBgColor->SelectedColor(), QColor(Qt::white));
  // The document does give a bgalpha of 80, but the empty bgcolor wins and the opacity becomes 0.
  EXPECT_EQ(w->edBgAlpha->text(), QStringLiteral("0"));
  EXPECT_EQ(w->updownBgAlpha->value(), 0);
  EXPECT_EQ(w->edBgImage->text(), QStringLiteral("files/europe.png"));
  EXPECT_EQ(w->generalMapBorderColor->SelectedColor(), QColor(0xAB, 0x00, 0x00));
  EXPECT_TRUE(w->sbZoomOff->isChecked());
  EXPECT_TRUE(w->sbHeatMapOn->isChecked());
  for (QToolButton* on : {w->sbGroupHighlightOn, w->sbLandFadeOutOn, w->sbCustomRegionFadeOutOn, w->sbClickToZoomOn})
    EXPECT_TRUE(on->isChecked()) << on->objectName().toStdString();
  EXPECT_TRUE(w->cbMapFXEditDisable->isChecked());
  // The effect and its direction arrive as words and are turned into list positions: "fadein" is
  // entry 5 and "up" is entry 2.
  EXPECT_EQ(w->cbMapFXType->currentIndex(), 5);
  EXPECT_EQ(w->cbMapFXDirection->currentIndex(), 2);
  // The extra parentheses keep the commas inside the braces from being read as separators of macro
  // arguments.
  EXPECT_EQ(w->Zoom, (TZoomSetting{false, "AAAAAA", "BBBBBB", "CCCCCC", 1}));
  EXPECT_EQ(w->StandardTooltip, (TStandardTooltip{"000001", "000002", 50, 2, "000003", 4, 5, 120}));
  EXPECT_EQ(w->HeatMap, (THeatMapSetting{true, "C1C1C1", "C2C2C2", "C3C3C3", "1,5", "FF0000,00FF00", "discrete"}));
  EXPECT_EQ(w->MapFX, (TMapFX{true, "fadein", "up"}));
  EXPECT_TRUE(FakeUi::Instance().messages.isEmpty());
}

TEST_F(MainWindowLoad, AbsentSettingsKeepTheControlsButTheSwitchesFollowTheirRules) {
  w->LoadModuleConfig(WriteDoc(Project(kAllSettings)), false);
  // The same window loads a second document with a single setting, so whatever else the controls
  // show is either left from the first load or set by a rule for missing settings.
  w->LoadModuleConfig(WriteDoc(Project("<config id=\"bgalpha\" value=\"35\"/>")), false);
  EXPECT_EQ(w->edTitle->text(), QStringLiteral("Europe"));
  EXPECT_TRUE(w->sbTitleAlignRight->isChecked());
  // Here bgcolor is missing rather than empty, so the given opacity is used and not forced to 0.
  EXPECT_EQ(w->edBgAlpha->text(), QStringLiteral("35"));
  EXPECT_EQ(w->updownBgAlpha->value(), 35);
  EXPECT_TRUE(w->sbZoomOn->isChecked());  // a missing "zooming" is on
  EXPECT_TRUE(w->sbHeatMapOn->isChecked());  // a missing "heatmap" changes nothing
  // These four were switched on by the first load, so a missing setting actively turns them off,
  // unlike the heat map, which stays as it was.
  for (QToolButton* off : {w->sbGroupHighlightOff, w->sbLandFadeOutOff, w->sbCustomRegionFadeOutOff, w->sbClickToZoomOff})
    EXPECT_TRUE(off->isChecked()) << off->objectName().toStdString();
  EXPECT_EQ(w->cbMapFXType->currentIndex(), 5);
}

TEST_F(MainWindowLoad, AFailedReadChangesNothingAndClearsNoFlag) {
  w->LoadModuleConfig(WriteDoc(Project(kAllSettings)), false);
  // A copy, so that a change to the window's own record would show in the comparison below.
  const TZoomSetting zoom = w->Zoom;
  w->EditPending = true;
  // Both flags are raised to show that a failed read returns before the step that would clear
  // them.
  w->Loading = true;
  w->LoadModuleConfig(WriteDoc("<zariroviz><module>"), false);
  EXPECT_EQ(FakeUi::Instance().MessageTexts(), QStringList{QStringLiteral("Can't open xml file")});
  // The first load had set this to true, so it is the one thing a failed read does change.
  EXPECT_FALSE(w->XmlLoaded);
  EXPECT_TRUE(w->EditPending);
  EXPECT_TRUE(w->Loading);
  EXPECT_EQ(w->edTitle->text(), QStringLiteral("Europe"));
  EXPECT_EQ(w->Zoom, zoom);
  EXPECT_TRUE(w->sbZoomOff->isChecked());
}

// A project of three regions in the work folder.
void PutProject(const QByteArray& mapId = "worldcountries", const QByteArray& root = "zariroviz") {
  // The regions stand in the order ZZ, OE, BE, which is not the order of their names, so the list
  // can only come out right by sorting.
  const QByteArray map =
      "<mapdata><info><id>" + mapId + "</id><title><![CDATA[Three Lands]]></title><width>640</width>"
      "<height>480</height></info><geoinfo><isgeosupport>no</isgeosupport><isoutbound>no</isoutbound>"
      "<tllong>-10.5</tllong><tllat>60.25</tllat><brlong>30</brlong><brlat>35</brlat></geoinfo>"
      "<default><module id=\"standard\" src=\"modules/standard.swf\"/></default>"
      "<land id=\"ZZ\"><data id=\"name\"><![CDATA[zulu]]></data><data id=\"googlemapsearch\"><![CDATA[Zulu]]></data></land>"
      "<land id=\"OE\"><data id=\"name\"><![CDATA[Österreich]]></data><data id=\"googlemapsearch\"><![CDATA[Austria]]></data></land>"
      "<land id=\"BE\"><data id=\"name\"><![CDATA[Belgium]]></data><data id=\"googlemapsearch\"><![CDATA[Belgium]]></data></land>"
      "</mapdata>";
  // A failed ASSERT leaves this helper only; the calling test would carry on without the files.
  ASSERT_TRUE(testenv::WriteBytes(WorkProjectDir + QStringLiteral("map.xml"), map));
  ASSERT_TRUE(testenv::WriteBytes(WorkProjectDir + QStringLiteral("map.swf"), "movie"));
  // BE alone has a record here, and its name differs from the one in the map file, which shows the
  // source of each displayed name.
  QByteArray project = Project("<config id=\"title\"><![CDATA[Lands]]></config>",
                               "<land id=\"BE\"><data id=\"name\"><![CDATA[Belgique]]></data><data id=\"url\"><![CDATA[http://be]]></data>"
                               "<data id=\"color\" value=\"102030\"/><data id=\"colorover\" value=\"405060\"/>"
                               "<data id=\"urltarget\"><![CDATA[myframe]]></data><dataset value=\"4.5\"/>"
                               "<data id=\"group\" value=\"2\"/></land>");
  // Replaces the name in the opening and the closing tag alike, so the document stays well formed
  // and is refused for its root name, not for broken XML.
  project.replace("zariroviz", root);
  WriteDoc(project);
}

TEST_F(MainWindowLoad, AProjectFillsTheRegionListSortedWithItsRecords) {
  PutProject();
  // An old entry that must be gone after the load; the filter is later compared with exactly the
  // three region names.
  w->cbLandFilter->addItem(QStringLiteral("stale"));
  w->ProjectXmlPath = WorkProjectDir + QStringLiteral("project.xml");
  w->LoadProjectIntoEditor(w->ProjectXmlPath);

  EXPECT_TRUE(FakeUi::Instance().messages.isEmpty()) << FakeUi::Instance().MessageTexts().join('|').toStdString();
  QStringList names, ids, filter;
  for (int row = 0; row < w->ListBoxLand->count(); ++row) {
    names << w->ListBoxLand->item(row)->text();
    // Each row has to carry its record. The fatal check stops the test before a null one is used.
    ASSERT_NE(w->LandInfoAt(row), nullptr);
    ids << w->LandInfoAt(row)->Id;
  }
  for (int i = 0; i < w->cbLandFilter->count(); ++i) filter << w->cbLandFilter->itemText(i);
  // The order follows the language and not the character codes, by which the lower-case "zulu"
  // would come before "Österreich".
  EXPECT_EQ(names, (QStringList{"Belgium", QString::fromUtf8("Österreich"), "zulu"}));
  // The ids have moved with their names: OE was second in the file and still belongs to the second
  // row, while ZZ went from first to last.
  EXPECT_EQ(ids, (QStringList{"BE", "OE", "ZZ"}));
  EXPECT_EQ(filter, names);
  EXPECT_EQ(w->LandInfoAt(1)->SearchText, QStringLiteral("Austria"));
  EXPECT_EQ(w->lblTotal->text(), QStringLiteral("3"));
  EXPECT_EQ(w->lblMapName->text(), QStringLiteral("Three Lands"));
  EXPECT_EQ(w->lblCurAct->text(), QStringLiteral("worldcountries"));
  EXPECT_EQ(w->edTitle->text(), QStringLiteral("Lands"));
  EXPECT_EQ(w->MapWidth, QStringLiteral("640"));
  EXPECT_DOUBLE_EQ(w->TopLeftLat, 60.25);
  EXPECT_FALSE(w->Loading);
  EXPECT_TRUE(w->tbSave->isEnabled());
  EXPECT_TRUE(w->miEditMapCity->isEnabled());
  // The map id offers the long/lat imports.
  EXPECT_TRUE(OwnVisible(w->bbImportDataFile));
  EXPECT_TRUE(w->miEditPointsImport->isEnabled());
  EXPECT_TRUE(w->lblNC->isChecked());
  EXPECT_EQ(w->ListBoxLand->currentRow(), 0);
  // After the load the first row is selected, so the panel has a region to work on without a
  // click.
  EXPECT_EQ(w->SelectedLandInfo()->Id, QStringLiteral("BE"));
}

TEST_F(MainWindowLoad, TheSelectedRegionsSettingsFillThePanelQuietly) {
  PutProject();
  w->ProjectXmlPath = WorkProjectDir + QStringLiteral("project.xml");
  w->LoadProjectIntoEditor(w->ProjectXmlPath);
  w->EnableProjectUI();
  w->ListBoxLand->setCurrentRow(0);
  // Typed before the spies are attached, so this change is not counted; the load must replace the
  // text with the document's value.
  w->edDataSet->setText(QStringLiteral("kept"));
  w->EditPending = true;
  QuietSpies spies(*w);
  w->LoadLandSettings(w->ProjectXmlPath);
  EXPECT_EQ(spies.Total(), 0);
  EXPECT_FALSE(w->EditPending);
  // The panel shows the project's own name for the region, while the list keeps the map file's
  // "Belgium".
  EXPECT_EQ(w->edRegionName->text(), QStringLiteral("Belgique"));
  EXPECT_EQ(w->edRegionUrl->text(), QStringLiteral("http://be"));
  EXPECT_TRUE(w->bbDeleteLandLink->isEnabled());
  // The project has no search text for the region, so this comes from the record read out of the
  // map file.
  EXPECT_EQ(w->googlemapsearch->text(), QStringLiteral("Belgium"));
  // The six hex digits are red, green and blue in that order: 102030 gives 0x10, 0x20 and 0x30.
  EXPECT_EQ(w->pnlColor->palette().color(QPalette::Window), QColor(0x10, 0x20, 0x30));
  EXPECT_EQ(w->pnlColorOver->palette().color(QPalette::Window), QColor(0x40, 0x50, 0x60));
  // A target typed by the user shows in two fields, the general one and the one for a specific
  // frame, and they must agree.
  EXPECT_EQ(w->edRegionUrlTarget->text(), QStringLiteral("myframe"));
  EXPECT_EQ(w->edLinkTargetSpecific->text(), QStringLiteral("myframe"));
  EXPECT_EQ(w->edDataSet->text(), QStringLiteral("4.5"));
  EXPECT_EQ(w->edLandGroup->text(), QStringLiteral("2"));
  EXPECT_EQ(w->updownLandGroup->value(), 2);
  EXPECT_TRUE(w->bbApplyGroupColor->isEnabled());

  // A region the document lacks shows empty values and keeps the heat value.
  w->ListBoxLand->setCurrentRow(2);
  w->LoadLandSettings(w->ProjectXmlPath);
  EXPECT_TRUE(w->edRegionName->text().isEmpty());
  EXPECT_FALSE(w->bbDeleteLandLink->isEnabled());
  // Still Belgium's number. The field is not cleared for a region without a record, so its text
  // alone does not prove that the region has a value.
  EXPECT_EQ(w->edDataSet->text(), QStringLiteral("4.5"));
  EXPECT_EQ(w->googlemapsearch->text(), QStringLiteral("Zulu"));
}

TEST_F(MainWindowLoad, ARefusedProjectLeavesAnEmptyListAndLoadingClear) {
  // The document is sound XML with another root element, which leads to a different message than a
  // file that cannot be read.
  PutProject("worldcountries", "notaproject");
  w->ListBoxLand->addItem(QStringLiteral("stale"));
  w->LoadProjectIntoEditor(WorkProjectDir + QStringLiteral("project.xml"));
  EXPECT_EQ(FakeUi::Instance().MessageTexts(), QStringList{QStringLiteral("This is not a valid project file!")});
  EXPECT_EQ(w->ListBoxLand->count(), 0);
  EXPECT_EQ(w->cbLandFilter->count(), 0);
  // The refusal must also lower the flag; the failed settings read tested above, in contrast,
  // leaves Loading as it found it.
  EXPECT_FALSE(w->Loading);
  EXPECT_EQ(w->SelectedLandInfo(), nullptr);
}

TEST_F(MainWindowLoad, LongLatImportsFollowTheMapId) {
  // The order goes from shown to hidden and back, so both changes are tested. An id with a suffix,
  // such as worldcountries_v3, counts as a world map too.
  for (const auto& [id, shown] : {std::pair{"worldcountries_v3", true}, std::pair{"usa", false}, std::pair{"worldcountries", true}}) {
    w->UpdateLongLatImport(QString::fromLatin1(id));
    EXPECT_EQ(w->IsGeoSupport, shown) << id;
    EXPECT_EQ(OwnVisible(w->bbImportDataFile), shown) << id;
    EXPECT_EQ(OwnVisible(w->miImportLongLat), shown) << id;
    for (QAction* item : {w->miEditPointsImport, w->miEditLinesImport, w->miEditCurvesImport, w->miEditLabelsImport})
      EXPECT_EQ(item->isEnabled(), shown) << id;
  }
}

TEST_F(MainWindowLoad, PublishSizeComesFromTheProjectRoot) {
  // The root gives a height and no width, so the width falls back to 100% while the height is
  // taken as written.
  w->ProjectXmlPath = WriteDoc("<zariroviz src=\"map.swf\" height=\"480\"/>");
  w->ReadPublishSize();
  EXPECT_EQ(w->edPublishWidth->text(), QStringLiteral("100%"));
  EXPECT_EQ(w->edPublishHeight->text(), QStringLiteral("480"));
  EXPECT_EQ(w->PublishHeight, QStringLiteral("480"));
}

TEST(MainWindowHelp, UserGuideItemFollowsTheProductInformation) {
  TfrmMain w;
  // Mode 2 is the one that hides the item; the test follows the built-in value instead of fixing
  // an answer.
  EXPECT_EQ(w.miUserGuide->isVisible(), CurrentVersion.UserGuideLinkMode != 2);
}

// The shipped world template made into a project of the work folder the way
// a new project lays it out: its map file and movie, its default settings as
// the project's module, every region with the template's colours.
void PutWorldProject() {
  const QString source = MapsDir + QStringLiteral("worldcountries/");
  QDir().mkpath(WorkProjectDir + QStringLiteral("files"));
  // QFile::copy refuses to overwrite, so these files must not be in the work folder yet.
  for (const char* name : {"map.xml", "map.swf", "files/worldcountries.png"})
    ASSERT_TRUE(QFile::copy(source + QLatin1String(name), WorkProjectDir + QLatin1String(name))) << name;
  TXmlDocument map;
  ASSERT_TRUE(map.Load(source + QStringLiteral("map.xml")));
  TXmlDocument project;
  CreateProjectRoot(project, QStringLiteral("map.swf"));
  pugi::xml_node module = AppendModuleElement(project, QStringLiteral("modules/standard.swf"));
  // append_copy makes a deep copy, so the settings belong to the project document and do not
  // depend on the map document any more.
  for (pugi::xml_node config : FindChildren(FindModuleElement(map, true), "config")) module.append_copy(config);
  std::vector<TLandData> lands;
  int n = 0;
  for (pugi::xml_node land : FindChildren(map.Root(), "land")) {
    TLandData d;
    d.Id = XmlAttr(land, "id");
    d.Name = XmlFirstChildValue(FindChild(land, "data", "id", QStringLiteral("name")));
    d.Color = XmlAttr(FindChild(land, "data", "id", QStringLiteral("color")), "value");
    d.ColorOver = XmlAttr(FindChild(land, "data", "id", QStringLiteral("colorover")), "value");
    d.UrlTarget = QStringLiteral("_blank");
    // Numbers the regions 1, 2, 3 and so on, so that each has a heat value of its own.
    d.DataSet = QString::number(++n);
    d.Group = QStringLiteral("0");
    lands.push_back(d);
  }
  CreateLandNodes(project.Root(), lands);
  THtmlData html;
  html.Title = QStringLiteral("World Countries");
  ASSERT_TRUE(WriteHtmlData(project, html, false));
  // Saved last, once the module, the regions and the page data are all in the document.
  ASSERT_TRUE(project.Save(WorkProjectDir + QStringLiteral("project.xml")));
}

TEST(MainWindowLoadScreenshot, TheShippedWorldTemplateLoadsAsAProject) {
  testenv::UseShippedProgramFolder();
  ASSERT_TRUE(QFileInfo::exists(MapsDir + QStringLiteral("worldcountries/map.xml"))) << "no world template staged";
  FakeUi::Instance().Reset();
  auto w = ShowMainWindow();
  FakeUi::Instance().Reset();
  // Creating the window made the work folders. They are removed after that and before the copying,
  // which needs its target names free; PutWorldProject makes the folders again.
  QDir(WorkDir).removeRecursively();
  PutWorldProject();
  w->ProjectXmlPath = WorkProjectDir + QStringLiteral("project.xml");
  w->MapXmlPath = WorkProjectDir + QStringLiteral("map.xml");
  // The calls build on each other: the load fills the region list, EnableProjectUI shows pages
  // according to that list, the page command brings up the region page, and the last call reads
  // the settings of the selected region.
  w->LoadProjectIntoEditor(w->ProjectXmlPath);
  w->ReadPublishSize();
  w->EnableProjectUI();
  w->miEditLandClick(w->miEditLand);
  w->LoadLandSettings(w->ProjectXmlPath);
  QCoreApplication::processEvents();

  EXPECT_TRUE(FakeUi::Instance().messages.isEmpty()) << FakeUi::Instance().MessageTexts().join('|').toStdString();
  EXPECT_GT(w->ListBoxLand->count(), 200);
  EXPECT_EQ(w->lblTotal->text(), QString::number(w->ListBoxLand->count()));
  EXPECT_EQ(w->lblCurAct->text(), QStringLiteral("worldcountries"));
  // This title comes from the settings copied out of the template; the "World Countries" given to
  // the page data does not end up in this field.
  EXPECT_EQ(w->edTitle->text(), QStringLiteral("World Map"));
  EXPECT_TRUE(w->IsGeoSupport);
  EXPECT_DOUBLE_EQ(w->TopLeftLong, -180);
  EXPECT_TRUE(TfrmMain::IsTabShown(w->tabLand));
  EXPECT_EQ(w->ListBoxLand->item(0)->text(), QStringLiteral("Afghanistan"));
  EXPECT_EQ(w->edRegionName->text(), QStringLiteral("Afghanistan"));
  EXPECT_FALSE(w->Loading);

  // The picture is drawn on every run, so painting a loaded project is exercised even when no file
  // is named to save it to.
  const QImage image = w->grab().toImage();
  const QString target = qEnvironmentVariable("OLVANTA_PROJECT_SCREENSHOT");
  if (!target.isEmpty()) {
    EXPECT_TRUE(image.save(target));
  }
}

}  // namespace
