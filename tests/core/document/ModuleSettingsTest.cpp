/*
 * Checks the settings kept as config elements inside a project's module element: their exact text,
 * the record that ReadModuleSettings builds from them, and what happens when a setting or one of
 * its attributes is missing. Most tests write through the Write and Set functions or load
 * hand-made XML, then read into a TModuleSettings and compare. ModuleDoc carries the document
 * between those steps. The last two tests cover CreateModuleConfig, which fills a new module in a
 * fixed order that depends on its final flag.
 */
#include <gtest/gtest.h>

#include <functional>

#include "core/document/ModuleConfig.h"
#include "core/document/NewModuleConfig.h"
#include "core/document/ProjectDocTestSupport.h"
#include "core/document/TModuleSettings.h"
#include "core/xml/XmlDocument.h"

namespace {

using docfixture::ConfigIds;
using docfixture::Reload;

// Owns a document and looks its module up afresh on each call, so Module() stays usable after a
// Reload, while a node fetched earlier belongs to the old tree. The constructor uses EXPECT
// because ASSERT returns from the function and cannot be used in a constructor; a failed load is
// therefore reported but the test carries on.
struct ModuleDoc {
  TXmlDocument doc;
  ModuleDoc(const QByteArray& text = docfixture::kEmptyProject) { EXPECT_TRUE(doc.LoadText(text)); }
  pugi::xml_node Module() const { return FindModuleElement(doc); }
  // Copies one setting into a document of its own, so the text returned holds that element alone,
  // without its neighbours or the breaks around it. The source tree is not changed. When the id is
  // missing there is no element in the copy to print.
  QString Config(const char* id) const {
    TXmlDocument single;
    single.Doc().append_copy(FindConfig(Module(), id));
    return QString::fromUtf8(single.ToText());
  }
  // Starts from a default record, so a field that the module does not set shows its default. Tests
  // that need other starting values call ReadModuleSettings themselves.
  TModuleSettings Read() const {
    TModuleSettings s;
    EXPECT_TRUE(ReadModuleSettings(Module(), s));
    return s;
  }
};

// A record differing from the defaults in every field, written and read back
// through a saved document.
TEST(ModuleSettings, EveryRecordReadsBackWhatWasWritten) {
  TStandardTooltip tooltip{"112233", "445566", 40, 3, "778899", 6, 7, 250};
  TZoomSetting zoom{false, "010203", "040506", "070809", 1};
  THeatMapSetting heat{true, "0000FF", "00FF00", "FFFF00", "1.5,2.25,10", "FF0000,00FF00,0000FF", "discrete"};
  TMapFX fx{true, "sliding", "down"};
  TEffectSetting over{true, "glow", "FFFFFF", 50};
  TEffectSetting pattern{true, "grid", "DDDDDD", 35};
  TStartupZoom start{true, "12.5", "-3.25", "4", true};
  TMapOptions options;
  options.TitleAlign = "bc";
  // The title holds the sequence that ends a CDATA section, along with an ampersand, angle
  // brackets and a non-ASCII letter, so plain copying into the CDATA block would not survive the
  // round trip.
  options.Title = QString::fromUtf8("Carte & <Monde> ]]> ü");
  // The face goes both into an attribute of titlefont and into the font tag inside the title, so
  // its quotes and bracket must come through two kinds of markup.
  options.TitleFont = {"Times \"New\" > Roman", 14, "00AA00", true, false, true};
  options.BgColor = "123ABC";
  options.BgImage = "files/back.png";
  options.BgAlpha = "75";
  options.Tooltips = true;
  options.BorderColor = "ABCDEF";

  ModuleDoc m;
  // This node is used only up to the Reload below; later steps ask m.Module() again because the
  // tree has been rebuilt by then.
  pugi::xml_node module = m.Module();
  ASSERT_TRUE(WriteMapOptionsConfig(module, options, zoom, tooltip));
  ASSERT_TRUE(WriteHeatMapConfig(module, heat));
  ASSERT_TRUE(WriteMapFXConfig(module, fx));
  ASSERT_TRUE(WriteLandOverEffectConfig(module, over));
  ASSERT_TRUE(WriteBgPatternConfig(module, pattern));
  ASSERT_TRUE(WriteStartupZoomConfig(module, start));
  for (const char* id : {"grouphighlight", "landfadeouteffect", "customregionfadeouteffect",
                         "clicktozoom", "categorylegend", "nopadding"})
    ASSERT_TRUE(WriteSwitchConfig(module, id, true));
  Reload(m.doc);

  const TModuleSettings s = m.Read();
  EXPECT_EQ(s.Options, options);
  // A non-empty bgcolor means that a colour is in use.
  EXPECT_FALSE(s.BgNoColor);
  EXPECT_EQ(s.StandardTooltip, tooltip);
  EXPECT_EQ(s.Zoom, zoom);
  EXPECT_EQ(s.HeatMap, heat);
  EXPECT_EQ(s.MapFX, fx);
  EXPECT_EQ(s.LandOverEffect, over);
  EXPECT_EQ(s.BgPattern, pattern);
  EXPECT_EQ(s.StartupZoom, start);
  EXPECT_TRUE(s.GroupHighlight && s.LandFadeOut && s.CustomRegionFadeOut && s.ClickToZoom &&
              s.CategoryLegend && s.NoPadding);
  EXPECT_EQ(s.Present.size(), 22);

  // Writing the same records again changes nothing and adds no second setting.
  const QByteArray once = m.doc.ToText();
  WriteMapOptionsConfig(m.Module(), options, zoom, tooltip);
  WriteHeatMapConfig(m.Module(), heat);
  WriteMapFXConfig(m.Module(), fx);
  // The first text was also taken after a Reload, so both sides of the comparison have been
  // through the same saving and parsing.
  Reload(m.doc);
  EXPECT_EQ(m.doc.ToText(), once);
}

TEST(ModuleSettings, ListsAndTitleKeepAwkwardTexts) {
  for (const QString& text : docfixture::kTexts) {
    ModuleDoc m;
    THeatMapSetting heat;
    // The type has to be discrete, since the range and colour lists of a continuous heat map are
    // read as empty.
    heat.HeatMapType = "discrete";
    heat.RangeValue = text;
    // Doubling the text makes the colour list differ from the range list for any non-empty text,
    // so swapped lists would show.
    heat.ColorValue = text + text;
    TMapOptions options;
    options.Title = text;
    ASSERT_TRUE(WriteHeatMapConfig(m.Module(), heat));
    ASSERT_TRUE(WriteMapOptionsConfig(m.Module(), options, {}, {}));
    Reload(m.doc);
    const TModuleSettings s = m.Read();
    EXPECT_EQ(s.HeatMap.RangeValue, text) << text.toStdString();
    EXPECT_EQ(s.HeatMap.ColorValue, text + text) << text.toStdString();
    EXPECT_EQ(s.Options.Title, text) << text.toStdString();
  }
}

TEST(ModuleSettings, AbsentSettingsFollowTheirRules) {
  // Start from values that differ from every rule, so each rule shows.
  TModuleSettings s;
  s.Zoom.On = false;
  s.Zoom.BgColor = "AAAAAA";
  s.GroupHighlight = s.LandFadeOut = s.CustomRegionFadeOut = s.ClickToZoom = s.CategoryLegend = true;
  s.HeatMap.On = true;
  s.MapFX.EditDisable = true;
  s.Options.Title = "kept";
  s.StandardTooltip.CustomWidth = 9;
  ModuleDoc m;
  // Reads into the prepared record instead of using m.Read(), which would start from defaults and
  // hide which fields were left alone.
  ASSERT_TRUE(ReadModuleSettings(m.Module(), s));
  EXPECT_TRUE(s.Zoom.On);                      // zooming absent: on
  EXPECT_EQ(s.Zoom.BgColor, "AAAAAA");         // its other fields stay
  EXPECT_FALSE(s.GroupHighlight);              // absent switches: off
  EXPECT_FALSE(s.LandFadeOut);
  EXPECT_FALSE(s.CustomRegionFadeOut);
  EXPECT_FALSE(s.ClickToZoom);
  EXPECT_FALSE(s.CategoryLegend);
  EXPECT_TRUE(s.HeatMap.On);                   // the others leave the caller's values
  EXPECT_TRUE(s.MapFX.EditDisable);
  EXPECT_EQ(s.Options.Title, "kept");
  EXPECT_EQ(s.StandardTooltip.CustomWidth, 9);
  EXPECT_TRUE(s.Present.isEmpty());
  EXPECT_FALSE(s.Has("heatmap"));

  TModuleSettings none;
  // A null module node is reported through the return value.
  EXPECT_FALSE(ReadModuleSettings(pugi::xml_node(), none));
}

TEST(ModuleSettings, PartialSettingsGetTheirDefaults) {
  // Each case pairs the settings placed in a module with a check on the record read from them. An
  // element that is present but incomplete follows other rules than one that is absent, as the
  // zooming case shows.
  const struct {
    const char* configs;
    std::function<void(const TModuleSettings&)> check;
  } cases[] = {
      {"<config id=\"tooltipconfig\" txtcolor=\"111111\" bgcolor=\"222222\" bgalpha=\"5\" borderthick=\"2\""
       " bordercolor=\"333333\" margin=\"4\" roundcorner=\"6\"/>",
       [](const TModuleSettings& s) {
         // Everything comes from the attributes except the last field: customwidth is missing and
         // becomes 0.
         EXPECT_EQ(s.StandardTooltip, (TStandardTooltip{"111111", "222222", 5, 2, "333333", 4, 6, 0}));
       }},
      {"<config id=\"heatmap\" value=\"on\" startcolor=\"1\" endcolor=\"2\" hovercolor=\"3\">"
       "<rangevalue><![CDATA[1,2]]></rangevalue><colorvalue><![CDATA[A,B]]></colorvalue></config>",
       [](const TModuleSettings& s) {
         EXPECT_TRUE(s.HeatMap.On);
         // Without a type attribute the map counts as continuous, and the lists are dropped even
         // though both elements are there.
         EXPECT_EQ(s.HeatMap.HeatMapType, "continuous");
         EXPECT_EQ(s.HeatMap.RangeValue, "");
         EXPECT_EQ(s.HeatMap.ColorValue, "");
       }},
      {"<config id=\"heatmap\" value=\"yes\" startcolor=\"1\" endcolor=\"2\" hovercolor=\"3\" type=\"discrete\">"
       "<rangevalue><![CDATA[1,2]]></rangevalue></config>",
       [](const TModuleSettings& s) {
         EXPECT_FALSE(s.HeatMap.On);  // only "on" is on
         EXPECT_EQ(s.HeatMap.HeatMapType, "discrete");
         EXPECT_EQ(s.HeatMap.RangeValue, "1,2");
         // The missing list becomes empty without affecting the range list that was found.
         EXPECT_EQ(s.HeatMap.ColorValue, "");
       }},
      {"<config id=\"zooming\" value=\"off\"/>",
       [](const TModuleSettings& s) {
         // A zooming element that is present fills its missing attributes with these defaults,
         // whereas an absent one leaves the colours of the record alone.
         EXPECT_EQ(s.Zoom, (TZoomSetting{false, "FFFFFF", "999999", "6789CC", 0}));
       }},
      {"<config id=\"bgcolor\" value=\"\"/><config id=\"bgalpha\" value=\"80\"/>",
       [](const TModuleSettings& s) {
         // An empty colour means no background colour. The colour field then falls back to white,
         // and the alpha becomes 0 although the module says 80.
         EXPECT_EQ(s.Options.BgColor, "FFFFFF");
         EXPECT_TRUE(s.BgNoColor);
         EXPECT_EQ(s.Options.BgAlpha, "0");
       }},
      {"<config id=\"bgalpha\" value=\"80\"/>",
       [](const TModuleSettings& s) {
         // With no bgcolor element at all, the record keeps its default colour and the alpha of 80
         // is taken as written. Absent and empty are thus different states.
         EXPECT_EQ(s.Options.BgColor, "B6DEFC");
         EXPECT_FALSE(s.BgNoColor);
         EXPECT_EQ(s.Options.BgAlpha, "80");
       }},
      {"<config id=\"titlefont\" face=\"Arial\" size=\"10\" color=\"FF0000\" bold=\"no\" italic=\"yes\" underline=\"yes\"/>",
       [](const TModuleSettings& s) {
         EXPECT_EQ(s.Options.TitleFont, (TTitleFont{"Arial", 10, "FF0000", false, true, true}));
       }},
      {"<config id=\"mapfx\" type=\"wobble\" direction=\"up\"/><config id=\"testmode\" value=\"on\"/>",
       [](const TModuleSettings& s) {
         EXPECT_EQ(s.MapFX, (TMapFX{true, "wobble", "up"}));
         // The unfamiliar type name is kept in the record as read, and only the lookup turns it
         // into index 0, so saving the record again need not lose the text.
         EXPECT_EQ(MapFXTypeIndex(s.MapFX.EffectType), 0);
         EXPECT_EQ(MapFXDirectionIndex(s.MapFX.Direction), 2);
       }},
      {"<config id=\"categorylegend\" value=\"on\"/><config id=\"clicktozoom\" value=\"ON\"/>",
       [](const TModuleSettings& s) {
         EXPECT_TRUE(s.CategoryLegend);
         // The comparison with on is case sensitive, so ON reads as off.
         EXPECT_FALSE(s.ClickToZoom);
       }},
  };
  for (const auto& c : cases) {
    // The checks carry no message of their own, so the trace adds the XML of the failing case to
    // the output.
    SCOPED_TRACE(c.configs);
    ModuleDoc m(QByteArray("<zariroviz><module id=\"standard\">") + c.configs + "</module></zariroviz>");
    c.check(m.Read());
  }
}

TEST(ModuleSettings, ReadersIgnoreWhitespaceBetweenElements) {
  ModuleDoc written;
  TMapOptions options;
  options.Title = "Title";
  THeatMapSetting heat;
  heat.HeatMapType = "discrete";
  heat.RangeValue = "1,2";
  ASSERT_TRUE(CreateModuleConfig(written.Module(), options, {}, {}, false));
  // The heat map is not among the settings that CreateModuleConfig writes, so it has to be added
  // separately.
  ASSERT_TRUE(WriteHeatMapConfig(written.Module(), heat));
  const QByteArray text = written.doc.ToText();
  // Read from the tree that was built in memory and never saved. It is the yardstick for the three
  // text forms below.
  const TModuleSettings inMemory = written.Read();
  for (const QByteArray& variant : {text, docfixture::Compact(text), docfixture::Spread(text)}) {
    ModuleDoc m(variant);
    const TModuleSettings s = m.Read();
    EXPECT_EQ(s.Options, inMemory.Options);
    EXPECT_EQ(s.HeatMap, inMemory.HeatMap);
    EXPECT_EQ(s.Zoom, inMemory.Zoom);
    EXPECT_EQ(s.StandardTooltip, inMemory.StandardTooltip);
    EXPECT_EQ(s.Present, inMemory.Present);
  }
  // The loop only compares readings with one another, so these two checks make sure that the
  // yardstick itself holds the written values.
  EXPECT_EQ(inMemory.HeatMap.RangeValue, "1,2");
  EXPECT_EQ(inMemory.Options.Title, "Title");
}

TEST(ModuleSettings, CreatedSettingsHaveTheirAttributesInOrder) {
  // Each case names a setting, the call that creates it and the exact element expected. An empty
  // pair of braces passes a default record, which pins the default values as well as the attribute
  // order. For the heat map the call is SetHeatMapOnConfig, since the functions for colours and
  // ranges do not create the element.
  const struct {
    const char* id;
    std::function<void(pugi::xml_node)> write;
    const char* expected;
  } cases[] = {
      {"tooltipconfig", [](pugi::xml_node m) { WriteTooltipConfig(m, {}); },
       "<config id=\"tooltipconfig\" txtcolor=\"000000\" bgcolor=\"FFFFEE\" bgalpha=\"100\" borderthick=\"1\""
       " bordercolor=\"000000\" margin=\"0\" roundcorner=\"0\" customwidth=\"0\"/>"},
      {"zooming", [](pugi::xml_node m) { WriteZoomingConfig(m, {}); },
       "<config id=\"zooming\" value=\"on\" orientation=\"0\" bgcolor=\"FFFFFF\" bordercolor=\"999999\""
       " symbolcolor=\"6789CC\"/>"},
      {"heatmap", [](pugi::xml_node m) { SetHeatMapOnConfig(m, {}); },
       "<config id=\"heatmap\" value=\"off\" startcolor=\"CCCCCC\" endcolor=\"990000\" hovercolor=\"FF0000\""
       " type=\"continuous\">\r\n\t\t\t\t<rangevalue><![CDATA[]]></rangevalue>\r\n\t\t\t\t\r\n\t\t\t\t"
       "<colorvalue><![CDATA[]]></colorvalue>\r\n\t\t\t\t</config>"},
      {"mapfx", [](pugi::xml_node m) { WriteMapFXConfig(m, {}); },
       "<config id=\"mapfx\" type=\"none\" direction=\"left\"/>"},
      {"testmode", [](pugi::xml_node m) { WriteSwitchConfig(m, "testmode", false); },
       "<config id=\"testmode\" value=\"off\"/>"},
      {"landovereffect", [](pugi::xml_node m) { WriteLandOverEffectConfig(m, {true, "glow", "FFFFFF", 50}); },
       "<config id=\"landovereffect\" value=\"on\" type=\"glow\" color=\"FFFFFF\" alpha=\"50\"/>"},
      {"bgpattern", [](pugi::xml_node m) { WriteBgPatternConfig(m, {false, "none", "DDDDDD", 100}); },
       "<config id=\"bgpattern\" value=\"off\" type=\"none\" color=\"DDDDDD\" alpha=\"100\"/>"},
      {"startupzoom", [](pugi::xml_node m) { WriteStartupZoomConfig(m, {true, "1.5", "2", "3", false}); },
       "<config id=\"startupzoom\" value=\"on\" x=\"1.5\" y=\"2\" zoomlevel=\"3\" preview=\"off\"/>"},
      {"titlefont", [](pugi::xml_node m) { WriteTitleFontConfig(m, {"Arial", 12, "FF0000", true, false, true}); },
       "<config id=\"titlefont\" face=\"Arial\" size=\"12\" color=\"FF0000\" bold=\"yes\" italic=\"no\""
       " underline=\"yes\"/>"},
      {"title", [](pugi::xml_node m) { WriteTitleConfig(m, {"Arial", 12, "FF0000"}, "T"); },
       "<config id=\"title\"><![CDATA[<font face=\"Arial\" size=\"12\" color=\"#FF0000\">T</font>]]></config>"},
      {"categorylegend", [](pugi::xml_node m) { WriteSwitchConfig(m, "categorylegend", true); },
       "<config id=\"categorylegend\" value=\"on\"/>"},
  };
  for (const auto& c : cases) {
    // A new document for each case keeps the written setting last in its module, which the
    // position check relies on.
    ModuleDoc m;
    c.write(m.Module());
    // The module's last child is the break before its closing tag, so the setting is one step
    // before it. The tree is examined without a Reload, just as the writer left it.
    EXPECT_EQ(m.Config(c.id), QString::fromUtf8(c.expected)) << c.id;
    // Appended as the module's last element, indented below it.
    EXPECT_EQ(XmlAttr(m.Module().last_child().previous_sibling(), "id"), QString::fromUtf8(c.id)) << c.id;
    EXPECT_STREQ(m.Module().last_child().value(), "\r\n\t") << c.id;
  }
}

TEST(ModuleSettings, ExistingSettingsGainMissingAttributesAtTheEnd) {
  ModuleDoc m(
      "<zariroviz><module id=\"standard\"><config id=\"zooming\" value=\"on\"/>"
      "<config id=\"tooltipconfig\" txtcolor=\"1\" bgcolor=\"2\" bgalpha=\"3\" borderthick=\"4\" bordercolor=\"5\""
      " margin=\"6\" roundcorner=\"7\"/><config id=\"heatmap\" value=\"on\" startcolor=\"1\" endcolor=\"2\""
      " hovercolor=\"3\"/></module></zariroviz>");
  // The existing element has only a value, which is changed in place; the other four attributes
  // are added after it in the usual order.
  WriteZoomingConfig(m.Module(), {false, "A", "B", "C", 1});
  // Only customwidth is missing here, so seven attributes are overwritten where they stand and the
  // eighth goes to the end.
  WriteTooltipConfig(m.Module(), {});
  // Adds the type and both lists but leaves the value and the three colours as they were, so each
  // group of heat map fields can be changed separately.
  SetHeatMapRangesConfig(m.Module(), "discrete", "1", "2");
  EXPECT_EQ(m.Config("zooming"),
            "<config id=\"zooming\" value=\"off\" orientation=\"1\" bgcolor=\"A\" bordercolor=\"B\" symbolcolor=\"C\"/>");
  EXPECT_EQ(m.Config("tooltipconfig"),
            "<config id=\"tooltipconfig\" txtcolor=\"000000\" bgcolor=\"FFFFEE\" bgalpha=\"100\" borderthick=\"1\""
            " bordercolor=\"000000\" margin=\"0\" roundcorner=\"0\" customwidth=\"0\"/>");
  EXPECT_EQ(m.Config("heatmap"),
            "<config id=\"heatmap\" value=\"on\" startcolor=\"1\" endcolor=\"2\" hovercolor=\"3\" type=\"discrete\">"
            "\r\n\t\t\t\t<rangevalue><![CDATA[1]]></rangevalue>\r\n\t\t\t\t\r\n\t\t\t\t"
            "<colorvalue><![CDATA[2]]></colorvalue>\r\n\t\t\t\t</config>");
  // The count is still three, so the elements were updated and not added a second time.
  EXPECT_EQ(FindChildren(m.Module(), "config").size(), 3u);
}

TEST(ModuleSettings, HeatMapOnThenOffChangesOnlyItsValue) {
  ModuleDoc m;
  THeatMapSetting heat;
  heat.On = true;
  ASSERT_TRUE(SetHeatMapOnConfig(m.Module(), heat));
  Reload(m.doc);
  const QString on = QString::fromUtf8(m.doc.ToText());
  ASSERT_EQ(FindChildren(m.Module(), "config", "id", "heatmap").size(), 1u);
  // Every other field is changed too, which shows that for an existing heat map this call writes
  // nothing but the on/off value.
  heat = THeatMapSetting{false, "111111", "222222", "333333", "9", "9", "discrete"};
  ASSERT_TRUE(SetHeatMapOnConfig(m.Module(), heat));
  Reload(m.doc);
  const QString off = QString::fromUtf8(m.doc.ToText());
  // QString::replace edits the string it is called on, so it works on a copy and leaves the
  // original for the next check.
  EXPECT_EQ(QString(on).replace("value=\"on\"", "value=\"off\""), off);
  // Without this check the test would also pass if the switch were never written, because both
  // texts would then be equal.
  EXPECT_NE(on, off);

  // Colours and ranges add nothing where the setting is missing.
  ModuleDoc empty;
  EXPECT_FALSE(SetHeatMapColorsConfig(empty.Module(), "1", "2", "3"));
  EXPECT_FALSE(SetHeatMapRangesConfig(empty.Module(), "discrete", "1", "2"));
  // The refused calls must leave the text exactly as it was loaded, with no empty element and no
  // extra whitespace.
  EXPECT_EQ(empty.doc.ToText(), docfixture::kEmptyProject);
}

TEST(ModuleSettings, PublishedCopyEditsCreateNothing) {
  ModuleDoc m("<zariroviz><module id=\"standard\"><config id=\"testmode\" value=\"on\"/></module></zariroviz>");
  EXPECT_TRUE(SetExistingConfigAttr(m.Module(), "testmode", "value", OnOff(false)));
  // A setting that is missing gives false and is not created, unlike with the Write functions. The
  // text below confirms that no startupzoom appeared.
  EXPECT_FALSE(SetExistingConfigAttr(m.Module(), "startupzoom", "preview", OnOff(true)));
  EXPECT_EQ(m.doc.ToText(),
            "<zariroviz><module id=\"standard\"><config id=\"testmode\" value=\"off\"/></module></zariroviz>");
}

TEST(ModuleSettings, WritersNeedAModule) {
  TXmlDocument doc;
  ASSERT_TRUE(doc.LoadText("<zariroviz/>"));
  const pugi::xml_node none = FindModuleElement(doc);
  EXPECT_FALSE(none);
  // The null node is passed to each writer in turn. They must refuse it through their return value
  // and must not create a module, which the final text comparison proves.
  EXPECT_FALSE(WriteZoomingConfig(none, {}));
  EXPECT_FALSE(WriteTooltipConfig(none, {}));
  EXPECT_FALSE(WriteHeatMapConfig(none, {}));
  EXPECT_FALSE(WriteMapFXConfig(none, {}));
  EXPECT_FALSE(WriteMapOptionsConfig(none, {}, {}, {}));
  EXPECT_FALSE(CreateModuleConfig(none, {}, {}, {}, false));
  EXPECT_EQ(doc.ToText(), "<zariroviz/>");
}

TEST(ModuleSettings, TemplateDefaultsAreFoundUnderMapData) {
  TXmlDocument doc;
  ASSERT_TRUE(doc.LoadText(
      "<mapdata><info/><default><land/><module id=\"standard\" src=\"modules/standard.swf\">"
      "<config id=\"bgcolor\" value=\"C0FFEE\"/></module></default></mapdata>"));
  // The plain lookup does not find a module nested under mapdata and default. Passing true as the
  // second argument is what makes the search reach it.
  EXPECT_FALSE(FindModuleElement(doc));
  TModuleSettings s;
  ASSERT_TRUE(ReadModuleSettings(FindModuleElement(doc, true), s));
  EXPECT_EQ(s.Options.BgColor, "C0FFEE");
}

TEST(NewModuleConfig, WritesTheFourteenSettingsInOrder) {
  const QStringList common = {"titlealign", "title", "titlefont", "bgcolor", "bgimage", "bgalpha",
                              "tooltips", "bordercolor"};
  // The flag changes the list in two ways: when it is true, nopadding comes in before zooming and
  // landfadeouteffect is left out. The eight common settings come first in both.
  const struct {
    bool custom;
    QStringList ids;
  } cases[] = {
      {false, common + QStringList{"zooming", "tooltipconfig", "landfadeouteffect",
                                   "customregionfadeouteffect", "clicktozoom"}},
      {true, common + QStringList{"nopadding", "zooming", "tooltipconfig", "customregionfadeouteffect",
                                  "clicktozoom"}},
  };
  for (const auto& c : cases) {
    ModuleDoc m;
    ASSERT_TRUE(CreateModuleConfig(m.Module(), {}, {}, {}, c.custom));
    EXPECT_EQ(ConfigIds(m.Module()), c.ids) << c.custom;
    // Whitespace: each of the first settings between two breaks, the last
    // three after one, and a break with one tab closing the module.
    QStringList layout;
    // Flattens the module's children into one list, with the id standing for an element and the
    // raw text for whitespace. Neighbouring breaks remain separate entries because the tree has
    // not been saved and parsed again.
    for (pugi::xml_node n = m.Module().first_child(); n; n = n.next_sibling())
      layout << (n.type() == pugi::node_element ? XmlAttr(n, "id") : QString::fromUtf8(n.value()));
    QStringList expected;
    // Both lists hold 13 ids. Without the flag 13 - 3 gives 10, so the settings up to
    // tooltipconfig have a break on each side and the last three only one before. With the flag 13
    // - 2 gives 11, which again ends at tooltipconfig.
    const qsizetype surrounded = c.ids.size() - (c.custom ? 2 : 3);
    for (qsizetype i = 0; i < c.ids.size(); ++i) {
      expected << "\r\n\t\t" << c.ids[i];
      if (i < surrounded) expected << "\r\n\t\t";
    }
    expected << "\r\n\t";
    EXPECT_EQ(layout, expected) << c.custom;

    const TModuleSettings s = m.Read();
    // The fade-out for lands is on exactly when its setting is written; with the flag set it is
    // absent and so reads as off.
    EXPECT_EQ(s.LandFadeOut, !c.custom);
    EXPECT_TRUE(s.CustomRegionFadeOut);
    // This setting is written in both cases but with the value off, so its presence in the id list
    // does not mean that it is enabled.
    EXPECT_FALSE(s.ClickToZoom);
    EXPECT_EQ(s.NoPadding, c.custom);
  }
}

TEST(NewModuleConfig, TakesTheValuesOfTheWindow) {
  TMapOptions options;
  options.TitleAlign = "mr";
  options.Title = "World";
  options.TitleFont = {"Verdana", 16, "0000FF", false, true, false};
  options.BgColor = "EEEEEE";
  options.BgImage = "files/a.jpg";
  options.BgAlpha = "30";
  options.Tooltips = true;
  options.BorderColor = "000000";
  const TZoomSetting zoom{false, "1", "2", "3", 1};
  const TStandardTooltip tooltip{"A", "B", 1, 2, "C", 3, 4, 5};
  ModuleDoc m;
  ASSERT_TRUE(CreateModuleConfig(m.Module(), options, zoom, tooltip, false));
  Reload(m.doc);
  const TModuleSettings s = m.Read();
  // Equality of the whole record also shows that the title comes back as plain text, although it
  // is stored inside font markup.
  EXPECT_EQ(s.Options, options);
  EXPECT_EQ(s.Zoom, zoom);
  EXPECT_EQ(s.StandardTooltip, tooltip);
  // The title is stored with its font: the colour gains a leading # there, and italic, the one
  // style switched on, adds the only style tag.
  EXPECT_EQ(m.Config("title"),
            "<config id=\"title\"><![CDATA[<font face=\"Verdana\" size=\"16\" color=\"#0000FF\"><i>World</i>"
            "</font>]]></config>");
}

}  // namespace
