#pragma once
// Bringing the open project's copies of the module movie, the map movie and
// the map player up to date from the program folder (after a newer template
// package was installed). Each copy is attempted whatever the others gave.
// The module `src` and the map id come from the project's map.xml: a name
// that would lead outside the program's folders or the work project folder
// copies nothing and counts as a failed copy.

#include <QString>

struct TMainState;

struct TMapUpdate {
  QString MapId;  // mapdata/info/id of the project's map.xml
  bool ModuleCopied = false;
  bool MapCopied = false;
  bool PlayerCopied = false;  // every file of the map player, the earlier base parts removed

  bool MapUpdated() const { return MapCopied; }
  bool ModuleUpdated() const { return ModuleCopied && PlayerCopied; }
  bool AnyCopied() const { return ModuleCopied || MapCopied || PlayerCopied; }
};

// Copies into WorkProjectDir: the module movie (ModulesDir, by the map's
// module `src`; only a module's style sheet), the template's "map.swf"
// (MapsDir + map id; written anew from the region outlines the player takes,
// nothing when it is no map movie) and the map player (FilesDir;
// ReplaceMapPlayer, so the separate base parts of an earlier player go).
// Marks the project modified when any copy succeeded: the project file holds
// older copies until it is saved.
TMapUpdate UpdateMapInProject(TMainState& state);
