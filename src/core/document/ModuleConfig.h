#pragma once
// The `config` settings under the `module` element of a project document (and
// under `mapdata/default/module` of a template's map file): lookup by id and
// the find-or-create writer that every single-setting writer shares.
//
// Writers take the module element, found once per operation, and never build
// XPath text from an id.

#include <QString>

#include <pugixml.hpp>

#include <initializer_list>
#include <utility>

class TXmlDocument;

// A config attribute and the value to write into it.
using TConfigAttr = std::pair<const char*, QString>;

// "on" / "off" and "yes" / "no"; readers count any other text as off.
inline QString OnOff(bool on) { return on ? QStringLiteral("on") : QStringLiteral("off"); }
inline QString YesNo(bool yes) { return yes ? QStringLiteral("yes") : QStringLiteral("no"); }
inline bool IsOn(const QString& text) { return text == QLatin1String("on"); }
inline bool IsYes(const QString& text) { return text == QLatin1String("yes"); }

// The first `module` child of the project root `zariroviz` (whatever its id),
// or with `fromTemplate` the first `module` of `mapdata/default`; a null node
// when the document has none.
pugi::xml_node FindModuleElement(const TXmlDocument& doc, bool fromTemplate = false);
// The module's `config` child whose `id` is `id`, or a null node.
pugi::xml_node FindConfig(pugi::xml_node module, const char* id);

// Finds the config `id` under `module` and sets `attrs` in their order; a
// missing attribute is appended after the existing ones. A missing config is
// created with `id` first and then `attrs` in their order, and appended as the
// module's last child with its indentation. Returns the config, or a null node
// (nothing written) when `module` is null.
pugi::xml_node WriteConfig(pugi::xml_node module, const char* id,
                           std::initializer_list<TConfigAttr> attrs);
// The on/off settings that hold only `value` ("tooltips", "grouphighlight",
// "landfadeouteffect", "customregionfadeouteffect", "clicktozoom", "testmode",
// "categorylegend", "nopadding").
pugi::xml_node WriteSwitchConfig(pugi::xml_node module, const char* id, bool on);
// The settings that hold one text in `value` ("titlealign", "bgcolor",
// "bgimage", "bgalpha", "bordercolor").
pugi::xml_node WriteValueConfig(pugi::xml_node module, const char* id, const QString& value);

// Sets one attribute of an existing config and creates nothing: false when the
// config is missing. Used on published copies ("testmode" `value`,
// "startupzoom" `preview`), which must not gain settings.
bool SetExistingConfigAttr(pugi::xml_node module, const char* id, const char* attr,
                           const QString& value);

// Reading helpers: the `value` of config `id`, and whether it is "on".
QString ConfigValue(pugi::xml_node module, const char* id);
bool ConfigIsOn(pugi::xml_node module, const char* id);

// Sets `out` to the attribute read as a decimal integer; leaves it and gives
// false when the attribute is missing or not a whole number.
bool ReadIntAttr(pugi::xml_node node, const char* attr, int& out);
// Sets `out` to the attribute's text; leaves it and gives false when missing.
bool ReadTextAttr(pugi::xml_node node, const char* attr, QString& out);
