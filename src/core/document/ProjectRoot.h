#pragma once
// The root element `zariroviz` of a project document and its attributes.

#include <QString>

#include <pugixml.hpp>

class TXmlDocument;

struct TProjectRoot {
  QString Src;     // the map file inside the project folder ("map.swf", "custom.png")
  QString Width;   // publish size: "100%" or pixels as typed; "100%" when absent
  QString Height;
  QString Type;    // "standard" or "custom"; empty when absent

  bool operator==(const TProjectRoot&) const = default;
};

// The root when it is named `zariroviz`, else a null node.
pugi::xml_node ProjectRootElement(const TXmlDocument& doc);
// Reads the root's attributes; false (record untouched) without a project root.
bool ReadProjectRoot(const TXmlDocument& doc, TProjectRoot& root);

// Writers of the root's attributes; each creates its attribute when absent.
// False without a project root.
bool WritePublishSize(const TXmlDocument& doc, const QString& width, const QString& height);
// "custom" for the map id "custom", else "standard".
bool WriteMapType(const TXmlDocument& doc, const QString& mapId);
bool WriteMapSrc(const TXmlDocument& doc, const QString& src);

// Replaces the document by an empty project root with `src` = `mapFileName`.
// A new project then gets its attributes in the order src, width, height,
// type as the publish size and map type writers add them.
void CreateProjectRoot(TXmlDocument& doc, const QString& mapFileName);
// Appends the `module` element (`id` "standard", `src` = `moduleSrc` with "\"
// turned into "/") as the root's last child and returns it; a null node
// without a project root.
pugi::xml_node AppendModuleElement(const TXmlDocument& doc, const QString& moduleSrc);
