#pragma once
// Template packages for the installer's tests: a manifest written as
// packages write it, and an archive of it with the template and module
// folders (or any raw entries, hostile ones too).

#include <QByteArray>
#include <QString>

#include <utility>
#include <vector>

namespace packagefixture {

using TItems = std::vector<std::pair<QString, QString>>;  // id, title

// package.xml with `id` (no `id` element when null), and `modules` and
// `maps` sections of the items (a section is left out when its pointer is null).
QByteArray Manifest(const char* id, const TItems* modules, const TItems* maps);

// A package with the manifest and, for every template id, "Maps/ID/map.xml"
// (a map file titled `title`) and "Maps/ID/map.swf" (MapMovie(title)), for
// every module id "Modules/ID/module.swf" holding ModuleStyle(moduleContent).
// `extra` entries are added as given (name, content).
bool WritePackage(const QString& path, const QByteArray& manifest, const TItems& maps, const TItems& modules,
                  const QByteArray& moduleContent = "module",
                  const std::vector<std::pair<QByteArray, QByteArray>>& extra = {},
                  const QString& modulesFolder = QStringLiteral("Modules"));

// A map file of a template with `id` and `title`.
QByteArray MapXml(const QString& id, const QString& title);
// A map movie of one region named `land`, as the installer writes it.
QByteArray MapMovie(const QString& land);
// A module's style sheet that names `tag` in a comment.
QByteArray ModuleStyle(const QByteArray& tag);

}  // namespace packagefixture
