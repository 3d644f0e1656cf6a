#pragma once
// Paths built from names that arrive with templates, template packages and
// foreign projects: map ids, the module `src`, the background image and the
// icon and image `src` values of placemarks. Each routine gives the path only
// when the name stays inside the folder it belongs to (no absolute path, no
// "..", no drive letter, no backslash, no link leading out), else an empty text.

#include <QString>

// `folder` (ending in "/") + `relative` when `relative` is a safe relative path
// to a file (not ending in "/") and the result, with symbolic links resolved, lies inside `folder`.
QString ConfinedFile(const QString& folder, const QString& relative);

// The folder of template `id` for an id that is one plain folder name, else
// empty: MapsDir + id + "/" when the user's program folder has it, else the
// installed one's (ProgramFolder.h).
QString TemplateFolder(const QString& mapId);
// TemplateFolder(mapId) + "map.xml", or empty.
QString TemplateMapFile(const QString& mapId);
// The template's background picture: the `bgimage` value of its default module
// settings, relative to the template folder with "/" separators.
QString TemplateBgImageFile(const QString& templateFolder, const QString& bgImage);

// The template chooser's picture of a template: `mapFile` with its last four
// characters replaced by ".jpg" when that file exists, else
// LanguagesDir + languageId + "/NoImage.jpg" (empty for an unsafe language id).
QString TemplateThumbnailFile(const QString& mapFile, const QString& languageId);

// True when a module `src` ("modules/standard.swf") is a safe relative path
// below a first folder named "modules" (any letter case).
bool IsSafeModuleSrc(const QString& src);
// The program's module movie for `src`: the part after "modules/" in
// ModulesDir when the user's program folder has it, else in the installed one.
QString ModuleSourceFile(const QString& src);
// Where a project keeps that movie: projectFolder + src.
QString ModuleTargetFile(const QString& projectFolder, const QString& src);

// A file that a project names relative to its folder (icon `pointtype` values
// such as "icons/standard/dot_red.swf", image `src` values "files/x.png").
// Web addresses and unsafe names give an empty text.
QString ProjectFile(const QString& projectFolder, const QString& src);
