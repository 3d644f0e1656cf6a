#pragma once
// The name of a published page: the page NAME.htm, its document copy
// olvanta/NAME.xml and that copy's twin take it together. It comes from the
// project file's name, as a file of the published folder may carry it and
// as the map player reads the name of the document the page hands it, and
// never takes the name of a file the program publishes itself.

#include <QString>

struct TPublishResult;

// The page name for a publish into `folder`: the project file's name without
// folder and extension, as a file of the published folder may carry it
// (MapFileBaseName: "Europe.var.vuv" gives "Europe_var", "St. Louis.vuv"
// "St. Louis"), with each character that the map player or an address reads
// as something else written as "_" ("%", "\", blanks and controls at its
// start: "Growth 50%.vuv" gives "Growth 50_", " map.vuv" "_map"), and with "_"
// added while its document copy would take a name the program publishes
// (PublishedNameTakenBy: "map.vuv" gives "map_"). The player reads the
// document copy under the name it is written as, from the FlashVars the page
// carries (PlayerFileName); a name it would not is not used. A project never
// saved, or of a name that gives none, is "project" + the smallest N from 1
// for which folder/projectN.htm does not exist.
QString PublishPageName(const QString& projectFileName, const QString& folder);
// The file of the map that the program publishes in the folder "olvanta"
// (the map player's files, map.xml and its twin) whose name the document
// copy of the page `pageName` (pageName + ".xml") or that copy's twin would
// take as the player reads them (PlayerFileName: " map" and "m%61p" take
// map.xml), names compared without regard to letter case, as many web
// servers and FTP hosts compare them; empty when they take none.
QString PublishedNameTakenBy(const QString& pageName);
// Names the page of the publish of the project file `projectFileName` into
// `folder` in `result`: PageName and PageFile, and when the project's name
// gives another, ProjectPageName and why (PageNameTaken, PageNameMisread).
void NamePublishedPage(const QString& projectFileName, const QString& folder, TPublishResult& result);
