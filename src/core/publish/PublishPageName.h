#pragma once
// The name of a published page: the page NAME.htm, its document copy
// olvanta/NAME.xml and that copy's twin take it together. It comes from the
// project file's name, as a file of the published folder may carry it and
// as the map player reads the name of the document the page hands it, and
// never takes the name of a file the program publishes itself.

#include <QList>
#include <QString>
#include <QStringList>

struct TPublishResult;

// A rule by which a page's name is not the project's, in the order they
// apply: first those of a file of the published folder (a web server's and
// the file systems'), then those of the name as the map player reads it,
// last that of the names the program publishes.
enum class TPageNameRule {
  Control,       // a control character, which no published file's name holds
  Semicolon,     // ";", where some web servers end a name
  Colon,         // ":", a stream of the file on Windows
  Hidden,        // a "." at the start: a web server hides the file
  ServerPart,    // a part after a "." that a web server may act on (".var")
  HalfPair,      // half a surrogate pair, which no web address can carry
  LeadingBlank,  // blanks at the start, which the player drops
  Escape,        // "%", which the player takes for the start of an escape
  Backslash,     // "\", with which the player reads no name
  Taken,         // "_" added: the document copy would take a name the program publishes
};

// Whether `rule` is one of the map player's reading of the name of a
// document (LeadingBlank, Escape, Backslash).
bool IsPlayersRule(TPageNameRule rule);

// A rule that changed a page's name and what of the project's name it
// wrote as "_": the characters, each once (Control, HalfPair), or the parts
// a server may act on with their "." (ServerPart); empty for the others.
struct TPageNameChange {
  TPageNameRule Rule = TPageNameRule::Taken;
  QStringList What;
};

// The page name a project's name gives and how.
struct TPageNaming {
  QString Name;  // empty for an empty name
  // Each rule that changed it, once, in the order of TPageNameRule.
  QList<TPageNameChange> Changes;
  // When a rule of the player's (LeadingBlank, Escape, Backslash) applied,
  // or else Taken: the document copy that the name before them gives
  // (NAME.xml), the name under which the player reads it (PlayerFileName;
  // empty: none), and the file the program publishes that it takes
  // (PublishedNameTakenBy; empty: none).
  QString Document;
  QString ReadAs;
  QString Taken;
};

// The page name that `projectPageName`, a project file's name without
// folder and suffix, gives: the name as a file of the published folder may
// carry it, each character that a server or the file system would take as
// something else written as "_" (controls, ";", ":", a "." at the start, and
// when a part after a "." is one a server may act on, each "."; as
// MapFileBaseName takes names: "Europe.var" gives "Europe_var", "St. Louis"
// stays), then each character that the map player, or an address, reads as
// something else in the name of its document (blanks at the start, "%",
// "\", half a surrogate pair: "Growth 50%" gives "Growth 50_", " map"
// "_map"), then with "_" added while its document copy would take a name the
// program publishes (PublishedNameTakenBy: "map" gives "map_"). The player
// reads the document copy of the page so named under the name it is written
// as, from the FlashVars the page carries (PlayerFileName).
TPageNaming PageNaming(const QString& projectPageName);
// The page name for a publish into `folder`: PageNaming() of the project
// file's name. A project never saved, or of a name that gives none, is
// "project" + the smallest N from 1 for which folder/projectN.htm does not
// exist.
QString PublishPageName(const QString& projectFileName, const QString& folder);
// The file of the map that the program publishes in the folder "olvanta"
// (the map player's files, map.xml and its twin) whose name the document
// copy of the page `pageName` (pageName + ".xml") or that copy's twin would
// take as the player reads them (PlayerFileName: " map" and "m%61p" take
// map.xml), names compared without regard to letter case, as many web
// servers and FTP hosts compare them; empty when they take none.
QString PublishedNameTakenBy(const QString& pageName);
// Names the page of the publish of the project file `projectFileName` into
// `folder` in `result`: PageName and PageFile, and ProjectPageName when the
// project's name gives another (PageNaming() tells why).
void NamePublishedPage(const QString& projectFileName, const QString& folder, TPublishResult& result);
