#pragma once
// The plan of a publish, made before anything is written: every name it
// writes below the published "olvanta" folder, the names the program
// publishes itself (which no file of the project takes), and which files
// the published document names get a script twin.

#include <QSet>
#include <QString>
#include <QStringList>

#include "core/base/FolderOps.h"

class TXmlDocument;
struct TMapToPublish;

// Names below the published "olvanta" folder, compared without regard to
// letter case, as many web servers and FTP hosts compare them.
class TNameSet {
 public:
  void Add(const QString& name) { names_.insert(name.toCaseFolded()); }
  bool Has(const QString& name) const { return names_.contains(name.toCaseFolded()); }

 private:
  QSet<QString> names_;
};

// The names of one publish, planned before anything is written: what it
// writes below "olvanta", what the program publishes itself, and which of
// the files the document names get a script twin.
struct TPublishPlan {
  // The names the program publishes itself (the player's files, the map
  // file, map.xml, the document copy and its twin), which no file of the
  // project takes.
  TNameSet Own;
  // The names written below "olvanta" but the document copy and the twins:
  // the player, the map and map.xml, the modules, the user's pictures and
  // the icons, each that its name lets through (its content is looked at as
  // it is copied).
  QStringList Files;
  // Own and Files together: every name the publish takes.
  TNameSet Taken;
  // "files/NAME" for every entry of the user's files, pictures or not: a
  // placemark icon among them is copied (or left out) with them.
  QSet<QString> Pictures;
  // The files the document names (the player reads them, from the disk
  // through their twins): those this publish writes, which get a twin;
  // those it does not write, whose older twin goes; and those whose twin
  // would take a name the publish takes, which are named instead.
  QStringList Twinned, Untwinned, TwinTaken;
};

// Plans the names of a publish of the document `doc` as `docName`.
TPublishPlan PlanNames(const TXmlDocument& doc, const QString& docName, const TMapToPublish& map,
                       const TTreeCopier::TFolderCopy& modules, const TTreeCopier::TFolderCopy& pictures,
                       const QStringList& icons);

// The distinct icon paths of the placemarks (`pointtype` values), in
// document order; placemarks without one are skipped.
QStringList PlacemarkIconPaths(const TXmlDocument& doc);
