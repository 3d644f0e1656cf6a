#pragma once
// Template packages (*.fmt, *.fmt.zip): a zip archive with the manifest
// `package.xml` and the folders `Maps` (one folder per template id) and
// `Modules` (one folder per module id), unpacked into the install folder; and
// the catalog `installed.xml` of the program folder that records what was
// installed from them.
//
// Package ids come from outside: an id that is not one plain folder name
// makes the whole package invalid, so no id ever becomes a path elsewhere.
// The folders `Maps` and `Modules` are found in any letter case.

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

class TXmlDocument;

struct TPackageItem {
  QString Id;     // the item's first attribute
  QString Title;  // the text of its first child element
};

struct TPackageManifest {
  QString Id;  // package/info/id, trimmed
  std::vector<TPackageItem> Modules;
  std::vector<TPackageItem> Maps;
};

// The manifest of `folder` + "package.xml", read by position as packages
// write it; nullopt when it is missing or not well-formed. Nothing is checked.
std::optional<TPackageManifest> ReadPackageManifest(const QString& folder);

// The package folder's `Maps` or `Modules` folder, found in any letter case
// (an exact spelling preferred), ending in "/"; empty when there is none.
QString PackageMapsFolder(const QString& folder);
QString PackageModulesFolder(const QString& folder);
// The folder of one item inside such a folder, in any letter case; empty
// when missing or when `id` is not a plain folder name.
QString PackageItemFolder(const QString& itemsFolder, const QString& id);

// The package id when `folder` holds a valid package: a manifest with a
// non-empty id, every item id a plain folder name, and a folder for every
// item. Empty otherwise.
QString ValidateTemplatePackage(const QString& folder);

// --- installed.xml ----------------------------------------------------------------

// The text a missing installed.xml starts from.
QByteArray EmptyInstalledCatalog();
// Creates appDir + "installed.xml" with EmptyInstalledCatalog() when it does
// not exist. The program folder's catalog (appDir is AppDir) in the per-user
// program folder starts as a copy of the installed one, when there is one.
// False when it had to be created and could not be.
bool EnsureInstalledCatalog(const QString& appDir);

struct TInstalledIds {
  QStringList Modules;
  QStringList Maps;
};
// The ids (first attribute) of the module and map items of a loaded catalog.
TInstalledIds ReadInstalledIds(const TXmlDocument& catalog);

enum class TPackageOverlap { None, Maps, Modules, Both };
// Which kinds of the package are installed already, ids compared without
// letter case.
TPackageOverlap FindPackageOverlap(const TPackageManifest& manifest, const TInstalledIds& installed);

// Records the package's items in a loaded catalog: an item whose id is
// recorded (exactly) gets the package's title, any other is appended with
// `id` and a `title` holding one CDATA section. Missing `modules` or `maps`
// sections are added. False without an `installed` root.
bool RecordPackageItems(TXmlDocument& catalog, const TPackageManifest& manifest);
