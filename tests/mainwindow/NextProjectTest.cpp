// One project's settings never reach the next: after a project with every
// setting is open, a second project that lacks them is opened (by the file
// dialog, the recent list, the start wizard, as an older project that is
// converted) or a new one is made. Each setting then shows its default, and
// the user's edits plus a save write nothing of the first project into the
// second one's document.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QImage>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <functional>

#include "core/base/uGlobal.h"
#include "core/base/uLibrary.h"
#include "core/document/THtmlData.h"
#include "core/document/TMapCategory.h"
#include "core/styles/MapColorThemes.h"
#include "core/editing/MapOptionNames.h"
#include "core/editing/SectionEditor.h"
#include "core/xml/XmlDocument.h"
#include "mainwindow/ProjectWindowTestSupport.h"
#include "mainwindow/uMapColorSetting.h"
#include "mainwindow/uSelMap.h"
#include "mainwindow/uWizard.h"
#include "platform/base/ZipArchive.h"
#include "platform/ui/ColorPickerButton.h"
#include "platform/ui/UpDown.h"
#include "support/ZipFixture.h"

using namespace project_window_test;

namespace {

// The first project's map options, each with a value no default has.
const char kFirstModuleSettings[] =
    "<config id=\"titlealign\" value=\"br\"/>"
    "<config id=\"title\"><![CDATA[<font face=\"Alphaface\" size=\"21\" color=\"#A10101\"><b><i><u>Alpha Title"
    "</u></i></b></font>]]></config>"
    "<config id=\"titlefont\" face=\"Alphaface\" size=\"21\" color=\"A10101\" bold=\"yes\" italic=\"yes\" underline=\"yes\"/>"
    "<config id=\"tooltips\" value=\"on\"/>"
    "<config id=\"bgcolor\" value=\"A20202\"/>"
    "<config id=\"bgalpha\" value=\"37\"/>"
    "<config id=\"bgimage\" value=\"files/alpha.png\"/>"
    "<config id=\"bordercolor\" value=\"A30303\"/>"
    "<config id=\"zooming\" value=\"off\" orientation=\"1\" bgcolor=\"A40401\" bordercolor=\"A40402\" symbolcolor=\"A40403\"/>"
    "<config id=\"tooltipconfig\" txtcolor=\"A50501\" bgcolor=\"A50502\" bgalpha=\"41\" borderthick=\"3\" "
    "bordercolor=\"A50503\" margin=\"6\" roundcorner=\"7\" customwidth=\"222\"/>"
    "<config id=\"heatmap\" value=\"on\" startcolor=\"A60601\" endcolor=\"A60602\" hovercolor=\"A60603\" type=\"discrete\">"
    "<rangevalue><![CDATA[1,9]]></rangevalue><colorvalue><![CDATA[A60604,A60605]]></colorvalue></config>"
    "<config id=\"testmode\" value=\"on\"/>"
    "<config id=\"mapfx\" type=\"sliding\" direction=\"down\"/>";

// The settings the second project's document lacks.
const char* const kLackedSettings[] = {"titlealign",       "title",          "titlefont",
                                       "tooltips",         "bgcolor",        "bgalpha",
                                       "bgimage",          "bordercolor",    "zooming",
                                       "tooltipconfig",    "heatmap",        "testmode",
                                       "mapfx",            "categorylegend", "grouphighlight",
                                       "landfadeouteffect", "customregionfadeouteffect", "clicktozoom"};

// The region whose heat value the first project sets; it is listed first.
const QString kRegion = QStringLiteral("US-AL");

// A project document and its map file.
struct TProjectDocs {
  TXmlDocument project;
  TXmlDocument map;
  QByteArray projectText;
};

void ReadDocs(const QString& folder, TProjectDocs& docs) {
  docs.projectText = testenv::ReadBytes(folder + QStringLiteral("project.xml"));
  EXPECT_TRUE(docs.project.LoadText(docs.projectText));
  EXPECT_TRUE(docs.map.Load(folder + QStringLiteral("map.xml")));
}

pugi::xml_node ModuleOf(const TXmlDocument& doc) { return doc.Root().child("module"); }

QString ConfigAttr(const TXmlDocument& doc, const char* id, const char* attr) {
  return XmlAttr(FindChild(ModuleOf(doc), "config", "id", QLatin1String(id)), attr);
}

pugi::xml_node Land(const TXmlDocument& doc, const QString& id) { return FindChild(doc.Root(), "land", "id", id); }
QString DataSetOf(const TXmlDocument& doc, const QString& id) { return XmlAttr(Land(doc, id).child("dataset"), "value"); }
QString GroupOf(const TXmlDocument& doc, const QString& id) {
  return XmlAttr(FindChild(Land(doc, id), "data", "id", QStringLiteral("group")), "value");
}
QString MapSide(const TXmlDocument& doc, const char* side) { return XmlText(doc.Select("/mapdata/info").child(side)); }

bool Lacks(const TProjectDocs& docs, std::initializer_list<const char*> markers) {
  for (const char* marker : markers)
    if (docs.projectText.contains(marker)) {
      ADD_FAILURE() << "the document holds " << marker;
      return false;
    }
  return true;
}

// What the page data tab shows after a reset: the program's page defaults.
THtmlData PageDefaults() {
  THtmlData data;
  TXmlDocument doc;
  EXPECT_TRUE(doc.Load(AppDir + QStringLiteral("htmlsettings.xml")));
  EXPECT_TRUE(ReadHtmlData(doc, data));
  return data;
}

TMapCategory WithoutCounts(TMapCategory category) {
  for (TMapCategoryItem& item : category.Items) item.UsedCount = 0;
  return category;
}

// One setting. `first` does in the first project what the user did there
// beyond its document (none: the document holds it); `showsDefault` is what
// the controls or records show without it once the second project is there
// (none: the second project's own values replace it whatever was before),
// and `closed` what they show with no project (none: as `showsDefault`);
// with `checkFirst` the first project must show neither. `edit` is the
// user's edit in the second project, if the shared ones do not reach it, and
// `asks` the question that edit asks, answered Yes; `clean` checks the second
// project as saved against the document as it was opened.
struct TSettingRow {
  const char* name;
  std::function<bool(TfrmMain&)> showsDefault;
  std::function<bool(const TProjectDocs& opened, const TProjectDocs& saved)> clean;
  std::function<void(TfrmMain&)> edit = nullptr;
  std::function<void(TfrmMain&)> first = nullptr;
  bool checkFirst = true;
  const char* asks = nullptr;
  std::function<bool(TfrmMain&)> closed = nullptr;

  bool ShowsClosedDefault(TfrmMain& w) const { return closed ? closed(w) : showsDefault(w); }
};

// The feature switches that only the panel sets, with their settings' ids.
struct TPanelSwitch {
  QToolButton* TfrmMain::*on;
  QToolButton* TfrmMain::*off;
  const char* id;
};
const TPanelSwitch kPanelSwitches[] = {
    {&TfrmMain::sbGroupHighlightOn, &TfrmMain::sbGroupHighlightOff, "grouphighlight"},
    {&TfrmMain::sbLandFadeOutOn, &TfrmMain::sbLandFadeOutOff, "landfadeouteffect"},
    {&TfrmMain::sbCustomRegionFadeOutOn, &TfrmMain::sbCustomRegionFadeOutOff, "customregionfadeouteffect"},
    {&TfrmMain::sbClickToZoomOn, &TfrmMain::sbClickToZoomOff, "clicktozoom"},
};

// The picture the background pattern panel shows for its entry `index`.
QImage PatternShown(const TfrmMain& w) { return w.imageBgPattern->pixmap().toImage(); }
QImage PatternPicture(int index) { return QPixmap::fromImage(BgPatternTile(index)).toImage(); }

// Runs the colour themes dialog through its button: `inDialog` sets what
// the user chose there, then OK.
void ApplyColourThemes(TfrmMain& w, const std::function<void(TfrmMapColorSetting&)>& inDialog) {
  modalscript::WhenModal<TfrmMapColorSetting>([inDialog](TfrmMapColorSetting& d) {
    if (inDialog) inDialog(d);
    d.bbOk->click();
  });
  w.bbMapColorSetting->click();
}

std::vector<TSettingRow> SettingRows() {
  const THtmlData page = PageDefaults();
  return {
      {"title text", [](TfrmMain& w) { return w.edTitle->text().isEmpty(); },
       [](const TProjectDocs&, const TProjectDocs& saved) { return Lacks(saved, {"Alpha Title"}); }},
      {"title alignment",
       [](TfrmMain& w) {
         return w.edTitleAlign->text() == QLatin1String("tl") && w.sbTitleAlignLeft->isChecked() &&
                w.sbTitleAlignTop->isChecked();
       },
       // Center pressed on the default: top center.
       [](const TProjectDocs&, const TProjectDocs& saved) {
         return ConfigAttr(saved.project, "titlealign", "value") == QLatin1String("tc");
       }},
      {"title font",
       // The edit's own font and text colour (of an enabled edit: without a
       // project it is disabled).
       [](TfrmMain& w) {
         return w.FontDialog1Font == w.edTitle->font() &&
                w.FontcolorColor == w.edTitle->palette().color(QPalette::Active, QPalette::Text);
       },
       [](const TProjectDocs&, const TProjectDocs& saved) { return Lacks(saved, {"Alphaface", "A10101"}); }},
      {"region tooltips", [](TfrmMain& w) { return !w.cbShowToolTip->isChecked(); },
       [](const TProjectDocs&, const TProjectDocs& saved) {
         return ConfigAttr(saved.project, "tooltips", "value") == QLatin1String("off");
       }},
      {"background colour", [](TfrmMain& w) { return w.cpbBgColor->SelectedColor() == QColor(0xB6, 0xDE, 0xFC); },
       [](const TProjectDocs&, const TProjectDocs& saved) { return Lacks(saved, {"A20202"}); }},
      {"background opacity",
       [](TfrmMain& w) { return w.edBgAlpha->text() == QLatin1String("100") && w.updownBgAlpha->value() == 100; },
       [](const TProjectDocs&, const TProjectDocs& saved) {
         return ConfigAttr(saved.project, "bgalpha", "value") == QLatin1String("100");
       }},
      {"background image", [](TfrmMain& w) { return w.edBgImage->text().isEmpty(); },
       [](const TProjectDocs&, const TProjectDocs& saved) { return Lacks(saved, {"alpha.png"}); }},
      {"map border colour", [](TfrmMain& w) { return w.generalMapBorderColor->SelectedColor() == QColor(Qt::white); },
       // The document's border, or the one the colour themes set.
       [](const TProjectDocs&, const TProjectDocs& saved) { return Lacks(saved, {"A30303", "AB0B03"}); }},
      // The general colours are picked in one project and applied to every
      // region of the second.
      {"general region colour",
       [](TfrmMain& w) { return w.generalNormalColor->SelectedColor() == QColor(0xB6, 0xDE, 0xFC); },
       [](const TProjectDocs&, const TProjectDocs& saved) { return Lacks(saved, {"AC0C01"}); },
       [](TfrmMain& w) { w.sbGeneralNormalColor->click(); },
       [](TfrmMain& w) { w.generalNormalColor->SetSelectedColor(QColor(0xAC, 0x0C, 0x01)); }, true,
       "This will override existing [Region Normal] color setting, are you sure to proceed?"},
      {"general region highlight colour",
       [](TfrmMain& w) { return w.generalHighLightColor->SelectedColor() == QColor(0xB6, 0xDE, 0xFC); },
       [](const TProjectDocs&, const TProjectDocs& saved) { return Lacks(saved, {"AC0C02"}); },
       [](TfrmMain& w) { w.sbGeneralHighLightColor->click(); },
       [](TfrmMain& w) { w.generalHighLightColor->SetSelectedColor(QColor(0xAC, 0x0C, 0x02)); }, true,
       "This will override existing [Region Highlight] color setting, are you sure to proceed?"},
      {"colour themes",
       [](TfrmMain& w) { return w.MapColorSetting == TMapColorSetting(); },
       // The dialog opens on design colours whatever it was given; OK at
       // once writes none of the first project's.
       [](const TProjectDocs&, const TProjectDocs& saved) { return Lacks(saved, {"AB0B01", "AB0B02", "AB0B03"}); },
       [](TfrmMain& w) { ApplyColourThemes(w, nullptr); },
       [](TfrmMain& w) {
         ApplyColourThemes(w, [](TfrmMapColorSetting& d) {
           d.cpbMapColorSettingNormal->SetSelectedColor(QColor(0xAB, 0x0B, 0x01));
           d.cpbMapColorSettingHighlight->SetSelectedColor(QColor(0xAB, 0x0B, 0x02));
           d.cpbMapColorSettingBorder->SetSelectedColor(QColor(0xAB, 0x0B, 0x03));
         });
       }},
      {"publish size",
       [](TfrmMain& w) {
         return w.edPublishWidth->text() == QLatin1String("100%") && w.edPublishHeight->text() == QLatin1String("100%") &&
                w.PublishWidth == QLatin1String("100%") && w.PublishHeight == QLatin1String("100%");
       },
       [](const TProjectDocs&, const TProjectDocs& saved) {
         return XmlAttr(saved.project.Root(), "width") == QLatin1String("100%") &&
                XmlAttr(saved.project.Root(), "height") == QLatin1String("100%");
       },
       [](TfrmMain& w) { w.edPublishWidthExit(w.edPublishWidth); }},
      {"tooltip style", [](TfrmMain& w) { return w.StandardTooltip == TStandardTooltip(); },
       // Opening writes the style of the record.
       [](const TProjectDocs&, const TProjectDocs& saved) { return Lacks(saved, {"A5050"}); }},
      {.name = "zoom control",
       // A document without the setting has the control on.
       .showsDefault = [](TfrmMain& w) { return w.Zoom == TZoomSetting() && w.sbZoomOn->isChecked(); },
       .clean = [](const TProjectDocs&, const TProjectDocs& saved) { return Lacks(saved, {"A4040"}); },
       .edit = [](TfrmMain& w) { w.sbZoomOff->click(); },
       // The document has the control off, with its own colours; the user
       // turns it on.
       .first = [](TfrmMain& w) { w.sbZoomOn->click(); },
       // Without a project the switch shows off.
       .closed =
           [](TfrmMain& w) {
             TZoomSetting off;
             off.On = false;
             return w.Zoom == off && w.sbZoomOff->isChecked();
           }},
      {"heat map",
       [](TfrmMain& w) {
         return w.HeatMap == THeatMapSetting() && w.sbHeatMapOff->isChecked() && w.sbHeatMapHint->isHidden() &&
                w.lbDataSet->isHidden() && w.edDataSet->isHidden();
       },
       [](const TProjectDocs&, const TProjectDocs& saved) { return Lacks(saved, {"A6060"}); },
       [](TfrmMain& w) { w.sbHeatMapOn->click(); }},
      {.name = "panel switches",
       // As the second project's document says (a new one has the fade-outs on).
       .showsDefault =
           [](TfrmMain& w) {
             TXmlDocument doc;
             if (!doc.Load(w.ProjectXmlPath)) return false;
             for (const TPanelSwitch& s : kPanelSwitches) {
               const bool on = ConfigAttr(doc, s.id, "value") == QLatin1String("on");
               if ((w.*s.on)->isChecked() != on || (w.*s.off)->isChecked() == on) return false;
             }
             return true;
           },
       .clean =
           [](const TProjectDocs& opened, const TProjectDocs& saved) {
             for (const TPanelSwitch& s : kPanelSwitches)
               if (ConfigAttr(saved.project, s.id, "value") != ConfigAttr(opened.project, s.id, "value")) return false;
             return true;
           },
       .first =
           [](TfrmMain& w) {
             for (const TPanelSwitch& s : kPanelSwitches) (w.*s.on)->click();
           },
       .checkFirst = false,
       // Without a project every one shows off.
       .closed =
           [](TfrmMain& w) {
             for (const TPanelSwitch& s : kPanelSwitches)
               if (!(w.*s.off)->isChecked() || (w.*s.on)->isChecked()) return false;
             return true;
           }},
      {"map effect",
       [](TfrmMain& w) {
         return w.MapFX == TMapFX() && w.cbMapFXType->currentIndex() == 0 && w.cbMapFXDirection->currentIndex() == 0 &&
                mainwindow_test::OwnEnabled(w.cbMapFXDirection) == MapFXDirectionEnabled(0) &&
                !w.cbMapFXEditDisable->isChecked();
       },
       [](const TProjectDocs&, const TProjectDocs& saved) {
         return ConfigAttr(saved.project, "mapfx", "type") == QLatin1String("none") &&
                ConfigAttr(saved.project, "mapfx", "direction") == QLatin1String("left") &&
                ConfigAttr(saved.project, "testmode", "value") == QLatin1String("off");
       },
       [](TfrmMain& w) { w.sbMapFXApply->click(); }},
      {"category legend",
       [](TfrmMain& w) {
         return WithoutCounts(w.MapCategory) == TMapCategory() && w.sbCategoryLegendOff->isChecked();
       },
       [](const TProjectDocs&, const TProjectDocs& saved) { return Lacks(saved, {"A7070", "Alpha Category"}); },
       [](TfrmMain& w) { w.sbCategoryLegendOn->click(); }},
      {"page title", [page](TfrmMain& w) { return w.edHtmlTitle->text() == page.Title; },
       [](const TProjectDocs&, const TProjectDocs& saved) { return Lacks(saved, {"Alpha Page"}); }},
      {"page description", [page](TfrmMain& w) { return w.edHtmlDescription->toPlainText() == page.Description; },
       [](const TProjectDocs&, const TProjectDocs& saved) { return Lacks(saved, {"Alpha description"}); },
       [](TfrmMain& w) { QTest::keyClicks(w.edHtmlDescription, QStringLiteral(" more")); }},
      {"page keywords",
       [page](TfrmMain& w) {
         for (std::size_t i = 0; i < page.Keywords.size(); ++i)
           if (w.edHtmlKeyword[i]->text() != page.Keywords[i]) return false;
         return true;
       },
       [](const TProjectDocs&, const TProjectDocs& saved) { return Lacks(saved, {"alphakey"}); }},
      {"page colour",
       [page](TfrmMain& w) {
         return w.edHtmlBgcolor->text() == page.BgColor &&
                TfrmMain::SwatchColor(w.cpHtmlBgcolor) == QColor::fromRgb(HexToColor(page.BgColor));
       },
       [](const TProjectDocs&, const TProjectDocs& saved) { return Lacks(saved, {"A80808"}); }},
      {.name = "region heat value",
       // The region shown holds what the document holds for it (after the
       // fixes of an older project gave it one).
       .showsDefault =
           [](TfrmMain& w) {
             TXmlDocument doc;
             return doc.Load(w.ProjectXmlPath) && w.SelectedLandInfo() && w.SelectedLandInfo()->Id == kRegion &&
                    w.edDataSet->text() == DataSetOf(doc, kRegion);
           },
       .clean =
           [](const TProjectDocs& opened, const TProjectDocs& saved) {
             return DataSetOf(saved.project, kRegion) == DataSetOf(opened.project, kRegion);
           },
       .edit = [](TfrmMain& w) { QTest::keyClicks(w.edRegionName, QStringLiteral(" renamed")); },
       .checkFirst = false,
       // No region listed or shown.
       .closed =
           [](TfrmMain& w) {
             return w.ListBoxLand->count() == 0 && !w.SelectedLandInfo() && w.edRegionName->text().isEmpty() &&
                    w.edDataSet->text().isEmpty();
           }},
      {.name = "region group",
       .showsDefault =
           [](TfrmMain& w) {
             TXmlDocument doc;
             return doc.Load(w.ProjectXmlPath) && w.edLandGroup->text() == GroupOf(doc, kRegion);
           },
       .clean =
           [](const TProjectDocs& opened, const TProjectDocs& saved) {
             return GroupOf(saved.project, kRegion) == GroupOf(opened.project, kRegion);
           },
       .checkFirst = false,
       .closed = [](TfrmMain& w) { return w.edLandGroup->text() == QLatin1String("0"); }},
      {"region highlight effect",
       [](TfrmMain& w) {
         return w.rbLandEffectNone->isChecked() && w.cpbLandEffectColor->SelectedColor() == QColor(Qt::white) &&
                w.edLandEffectColorOpacity->text() == QLatin1String("100");
       },
       [](const TProjectDocs&, const TProjectDocs& saved) { return Lacks(saved, {"A90901"}); },
       [](TfrmMain& w) { w.sbLandEffectApply->click(); },
       [](TfrmMain& w) {
         w.rbLandEffectGlow->click();
         w.cpbLandEffectColor->SetSelectedColor(QColor(0xA9, 0x09, 0x01));
         w.sbLandEffectApply->click();
       }},
      {"background pattern",
       [](TfrmMain& w) {
         return w.cbBgPattern->currentIndex() == 0 && PatternShown(w) == PatternPicture(0) &&
                w.cpbBgPatternColor->SelectedColor() == QColor(0xDD, 0xDD, 0xDD) &&
                w.edBgPatternAlpha->text() == QLatin1String("100") && w.updownBgPatternAlpha->value() == 100;
       },
       [](const TProjectDocs&, const TProjectDocs& saved) { return Lacks(saved, {"AA0A01"}); },
       [](TfrmMain& w) { w.sbBgPatternApply->click(); },
       [](TfrmMain& w) {
         // Chosen as the user does, so the panel shows the pattern.
         w.cbBgPattern->setCurrentIndex(2);
         Q_EMIT w.cbBgPattern->activated(2);
         w.cpbBgPatternColor->SetSelectedColor(QColor(0xAA, 0x0A, 0x01));
         w.edBgPatternAlpha->setText(QStringLiteral("42"));
         w.updownBgPatternAlpha->setValue(42);
         w.sbBgPatternApply->click();
       }},
      {.name = "custom map size",
       // The boxes show the map's own size.
       .showsDefault =
           [](TfrmMain& w) {
             return QString::number(w.edCustomMapOriginalWidth->value()) == w.MapWidth &&
                    QString::number(w.edCustomMapOriginalHeight->value()) == w.MapHeight;
           },
       .clean =
           [](const TProjectDocs& opened, const TProjectDocs& saved) {
             return MapSide(saved.map, "width") == MapSide(opened.map, "width") &&
                    MapSide(saved.map, "height") == MapSide(opened.map, "height");
           },
       .edit = [](TfrmMain& w) { w.bbCustomMapApplyClick(w.bbCustomMapApply); },
       .first =
           [](TfrmMain& w) {
             w.edCustomMapOriginalWidth->setValue(1234);
             w.edCustomMapOriginalHeight->setValue(567);
           },
       // No map: its size unknown, the boxes at their design size.
       .closed =
           [](TfrmMain& w) {
             return w.MapWidth.isEmpty() && w.MapHeight.isEmpty() &&
                    w.edCustomMapOriginalWidth->value() == TfrmMain::DesignMapWidth &&
                    w.edCustomMapOriginalHeight->value() == TfrmMain::DesignMapHeight;
           }},
      // What the map file gives: the second project's replaces it.
      {.name = "map bounds",
       .showsDefault = nullptr,
       .clean = [](const TProjectDocs&, const TProjectDocs&) { return true; },
       .closed =
           [](TfrmMain& w) {
             return w.TopLeftLong == 0 && w.TopLeftLat == 0 && w.BottomRightLong == 0 && w.BottomRightLat == 0 &&
                    !w.IsOutbound;
           }},
      {.name = "map labels",
       .showsDefault = nullptr,
       .clean = [](const TProjectDocs&, const TProjectDocs&) { return true; },
       .closed =
           [](TfrmMain& w) {
             return w.lblMapName->text().isEmpty() && w.lblCurAct->text().isEmpty() && w.lblTotal->text().isEmpty();
           }},
  };
}

// An older project of the usa map: two regions, neither with a heat value or
// a group, and a document without any map option or page data.
std::vector<zipfixture::TRawEntry> OlderProject() {
  const QByteArray lands =
      "<land id=\"US-AK\"><data id=\"name\"><![CDATA[Alaska]]></data></land>"
      "<land id=\"US-AL\"><data id=\"name\"><![CDATA[Alabama]]></data></land>";
  const QByteArray mapLands =
      "<land id=\"US-AK\"><data id=\"name\"><![CDATA[Alaska]]></data>"
      "<data id=\"googlemapsearch\"><![CDATA[Alaska]]></data></land>"
      "<land id=\"US-AL\"><data id=\"name\"><![CDATA[Alabama]]></data>"
      "<data id=\"googlemapsearch\"><![CDATA[Alabama]]></data></land>";
  return {{"preview_page.htm", "<html></html>"},
          {"zephrel/data/project.xml",
           "<zariroviz src=\"map/usa.swf\"><module id=\"standard\" src=\"module/standard.swf\"/>" + lands + "</zariroviz>"},
          {"zephrel/map/usa.swf", "movie"},
          {"zephrel/map/usa.xml", "<mapdata><info><title>Old</title><description>Old</description></info>" + mapLands +
                                      "</mapdata>"},
          {"zephrel/map/standard.xml", "<defaultvalues><module id=\"old\"/><land/></defaultvalues>"},
          {"zephrel/module/standard.swf", "module movie"}};
}

class NextProjectTest;

struct TRoute {
  const char* name;
  // Opens (or makes) the second project with the first one open, or, when
  // it `closes`, closes the first one.
  std::function<void(NextProjectTest&)> second;
  bool closes = false;
};

class NextProjectTest : public ProjectWindowTest, public testing::WithParamInterface<TRoute> {
 protected:
  void SetUp() override {
    ProjectWindowTest::SetUp();
    first_ = Project(QStringLiteral("first"));
    second_ = Project(QStringLiteral("second"));
    older_ = Project(QStringLiteral("older"));
    ASSERT_TRUE(zipfixture::WriteArchive(older_, OlderProject()));
    MakeBareTemplate();

    // The first project: every setting.
    NewProject(QStringLiteral("usa"));
    EditWorkDocument([](TXmlDocument& doc) {
      pugi::xml_node root = doc.Root();
      pugi::xml_node module = root.child("module");
      for (const char* id : kLackedSettings)
        while (pugi::xml_node config = FindChild(module, "config", "id", QLatin1String(id))) module.remove_child(config);
      pugi::xml_document settings;
      const QByteArray wrapped = QByteArray("<m>") + kFirstModuleSettings + "</m>";
      ASSERT_TRUE(settings.load_string(wrapped.constData()));
      for (pugi::xml_node config : settings.first_child().children()) module.append_copy(config);
      XmlSetAttr(root, "width", QStringLiteral("654"));
      XmlSetAttr(root, "height", QStringLiteral("321"));

      THtmlData page;
      page.Title = QStringLiteral("Alpha Page");
      page.Description = QStringLiteral("Alpha description");
      for (std::size_t i = 0; i < page.Keywords.size(); ++i) page.Keywords[i] = QStringLiteral("alphakey%1").arg(i + 1);
      page.BgColor = QStringLiteral("A80808");
      ASSERT_TRUE(WriteHtmlData(doc, page, false));

      TMapCategory legend;
      legend.On = true;
      legend.Color = QStringLiteral("A70701");
      legend.BorderColor = QStringLiteral("A70702");
      legend.TextColor = QStringLiteral("A70703");
      legend.Alpha = 33;
      legend.Border = false;
      legend.Margin = 2;
      legend.Spacing = 3;
      legend.MaxColumn = 4;
      legend.TextSize = 15;
      legend.Orientation = 7;
      legend.Items[0].Name = QStringLiteral("Alpha Category");
      legend.Items[0].Check = false;
      ASSERT_TRUE(WriteCategoryLegend(root, legend));

      XmlSetAttr(Land(doc, kRegion).child("dataset"), "value", QStringLiteral("987.5"));
    });
    // Its map lies partly outside its bounds.
    {
      TXmlDocument map;
      ASSERT_TRUE(map.Load(WorkProjectDir + QStringLiteral("map.xml")));
      pugi::xml_node outbound = map.Select("/mapdata/geoinfo/isoutbound");
      ASSERT_TRUE(outbound);
      outbound.text().set("yes");
      ASSERT_TRUE(map.Save(WorkProjectDir + QStringLiteral("map.xml")));
    }
    SaveAs(first_);

    // The second project: none of them. Its category legend is there but
    // holds no layout and no category.
    NewProject(QStringLiteral("usa"));
    EditWorkDocument([](TXmlDocument& doc) {
      pugi::xml_node root = doc.Root();
      pugi::xml_node module = root.child("module");
      for (const char* id : kLackedSettings)
        while (pugi::xml_node config = FindChild(module, "config", "id", QLatin1String(id))) module.remove_child(config);
      while (pugi::xml_node page = root.child("htmldata")) root.remove_child(page);
      while (pugi::xml_node legend = root.child("categorylegend")) root.remove_child(legend);
      root.append_child("categorylegend");
      root.remove_attribute("width");
      root.remove_attribute("height");
    });
    SaveAs(second_);
    w_->miClose->trigger();
    ASSERT_TRUE(w_->ProjectXmlPath.isEmpty());
    ASSERT_TRUE(FakeUi::Instance().messages.isEmpty()) << FakeUi::Instance().MessageTexts().join('|').toStdString();
  }

  static void EditWorkDocument(const std::function<void(TXmlDocument&)>& edit) {
    TXmlDocument doc;
    ASSERT_TRUE(doc.Load(WorkProjectXml()));
    edit(doc);
    ASSERT_TRUE(doc.Save(WorkProjectXml()));
  }

  // A copy of the usa template whose defaults hold no map option.
  void MakeBareTemplate() {
    const QString folder = testenv::MakeDir(QStringLiteral("bare")) + QLatin1Char('/');
    ASSERT_TRUE(QFile::copy(MapsDir + QStringLiteral("usa/map.swf"), folder + QStringLiteral("map.swf")));
    TXmlDocument map;
    ASSERT_TRUE(map.Load(MapsDir + QStringLiteral("usa/map.xml")));
    pugi::xml_node module = map.Select("/mapdata/default/module");
    ASSERT_TRUE(module);
    while (pugi::xml_node config = module.child("config")) module.remove_child(config);
    bareTemplate_ = folder + QStringLiteral("map.xml");
    ASSERT_TRUE(map.Save(bareTemplate_));
  }

  // The project file's document and map file.
  static void ReadSaved(const QString& projectFile, TProjectDocs& docs) {
    QTemporaryDir dir;
    ASSERT_TRUE(TZipArchive::Extract(projectFile, dir.path()));
    ReadDocs(dir.path() + QStringLiteral("/olvanta/"), docs);
  }

 public:
  using ProjectWindowTest::Open;
  using ProjectWindowTest::w_;
  QString first_, second_, older_, bareTemplate_;
};

TEST_P(NextProjectTest, NothingOfTheFirstProjectStays) {
  const std::vector<TSettingRow> rows = SettingRows();

  Open(first_);
  ASSERT_EQ(w_->ProjectFileName, first_);
  for (const TSettingRow& row : rows)
    if (row.first) row.first(*w_);
  for (const TSettingRow& row : rows) {
    if (!row.checkFirst) continue;
    if (row.showsDefault) {
      EXPECT_FALSE(row.showsDefault(*w_)) << "the first project lacks its " << row.name;
    }
    EXPECT_FALSE(row.ShowsClosedDefault(*w_)) << "the first project lacks its " << row.name;
  }
  // The question to save is not what this test is about.
  if (w_->Modified) w_->tbSave->click();
  ASSERT_FALSE(w_->Modified);
  FakeUi::Instance().Reset();

  GetParam().second(*this);
  EXPECT_TRUE(FakeUi::Instance().messages.isEmpty()) << FakeUi::Instance().MessageTexts().join('|').toStdString();
  if (GetParam().closes) {
    ASSERT_TRUE(w_->ProjectXmlPath.isEmpty());
    for (const TSettingRow& row : rows) EXPECT_TRUE(row.ShowsClosedDefault(*w_)) << row.name;
    return;
  }
  ASSERT_EQ(w_->ProjectXmlPath, WorkProjectXml());
  ASSERT_NE(w_->ProjectFileName, first_);
  for (const TSettingRow& row : rows) {
    if (row.showsDefault) {
      EXPECT_TRUE(row.showsDefault(*w_)) << row.name;
    }
  }

  TProjectDocs opened;
  ReadDocs(WorkProjectDir, opened);
  QStringList asked;
  for (const TSettingRow& row : rows) {
    if (row.asks) {
      FakeUi::Instance().answers.enqueue(mrYes);
      asked << QLatin1String(row.asks);
    }
    if (row.edit) row.edit(*w_);
  }
  w_->sbTitleAlignCenter->click();
  if (w_->ProjectFileName.isEmpty()) SaveAs(Project(QStringLiteral("new")));
  else w_->tbSave->click();
  EXPECT_FALSE(w_->Modified);
  EXPECT_EQ(FakeUi::Instance().MessageTexts(), asked);

  TProjectDocs saved;
  ReadSaved(w_->ProjectFileName, saved);
  for (const TSettingRow& row : rows) EXPECT_TRUE(row.clean(opened, saved)) << row.name;
}

// A new custom map left without its picture waits for one: "Load from
// file" cancelled there starts New. A project opened next waits for none.
class AwaitedMapPicture : public ProjectWindowTest {};

TEST_F(AwaitedMapPicture, NoneInTheProjectOpenedNext) {
  QImage picture(QSize(100, 80), QImage::Format_RGB32);
  picture.fill(QColor(0x33, 0x66, 0x99));
  const QString pictureFile = projects_ + QStringLiteral("map.png");
  ASSERT_TRUE(picture.save(pictureFile, "PNG"));
  NewCustomProject(pictureFile);
  ASSERT_FALSE(w_->CustomMapImagePending);
  const QString withPicture = Project(QStringLiteral("custom"));
  SaveAs(withPicture);

  // The picture dialog cancelled, then the New it starts.
  int choosers = 0;
  const auto cancelChooser = [&choosers](TfrmSelMap* chooser) {
    ++choosers;
    chooser->bbCancel->click();
  };
  WhenShown<TfrmSelMap>(cancelChooser);
  w_->CustomMapKind = QStringLiteral("Custom");
  FakeUi::Instance().fileAnswers.enqueue(CancelledDialog());
  NewProject(QStringLiteral("custom"));
  ASSERT_EQ(choosers, 1);
  ASSERT_TRUE(w_->CustomMapImagePending);

  Open(withPicture);
  ASSERT_EQ(w_->ProjectFileName, withPicture);
  EXPECT_FALSE(w_->CustomMapImagePending);
  int missed = 0;
  OnModal<TfrmSelMap>(cancelChooser, &missed);
  FakeUi::Instance().fileAnswers.enqueue(CancelledDialog());
  w_->bbCustomMapImage->click();
  EXPECT_TRUE(QTest::qWaitFor([&] { return missed == 1 || choosers > 1; }, 60000));
  EXPECT_EQ(choosers, 1) << "no New started";
  EXPECT_EQ(w_->ProjectFileName, withPicture);
}

// The second project was saved before the first one was opened: it is in the
// recent list of the menus and of the wizard.
INSTANTIATE_TEST_SUITE_P(
    Routes, NextProjectTest,
    testing::Values(
        TRoute{"FileDialog", [](NextProjectTest& t) { t.Open(t.second_); }},
        TRoute{"RecentList",
               [](NextProjectTest& t) {
                 for (QAction* item : t.w_->RecentMenuItems)
                   if (item->isVisible() && item->data().toString() == t.second_) return item->trigger();
                 ADD_FAILURE() << "the second project is not in the recent list";
               }},
        TRoute{"StartWizard",
               [](NextProjectTest& t) {
                 OnModal<TfrmWizard>([path = t.second_](TfrmWizard* wizard) {
                   const int row = wizard->listboxMapProject->findText(path);
                   if (row < 0) ADD_FAILURE() << "the wizard does not list the second project";
                   wizard->listboxMapProject->setCurrentIndex(row);
                   wizard->bbOpenProject->click();
                   if (wizard->isVisible()) wizard->reject();
                 });
                 t.w_->miWizard->trigger();
               }},
        TRoute{"OlderProject", [](NextProjectTest& t) { t.Open(t.older_); }},
        TRoute{"NewProject",
               [](NextProjectTest& t) { ASSERT_TRUE(t.w_->NewProjectFromTemplateFile(t.bareTemplate_)); }},
        TRoute{"Close", [](NextProjectTest& t) { t.w_->miClose->trigger(); }, true}),
    [](const testing::TestParamInfo<TRoute>& info) { return std::string(info.param.name); });

}  // namespace
