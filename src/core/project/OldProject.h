#pragma once
// Projects of the older layout (map folder "zephrel/") and the fixes that bring
// documents of older versions up to date after every open.

#include <QString>

class TXmlDocument;

// The map id of an older project: the root's `src` reduced to its file name,
// with every ".swf" removed ("map/usa.swf" gives "usa").
QString OldProjectMapId(const QString& src);

// Moves the older layout below `folder` into the current one and adapts the
// project document and the map file. Returns true when converted. Returns
// false at once, with `error` left empty, when `folder` holds no
// "zephrel/data/project.xml". A failure after that leaves what was moved or
// saved so far and puts its reason into `error` (empty when only a move
// failed). `appDir` is the program folder holding "Maps/" (when empty the
// template is looked up as TemplateMapFile does).
bool ConvertOldProject(const QString& folder, QString* error = nullptr, const QString& appDir = QString());

// The three fixes run after a project was loaded into the editor. Each loads
// the project document `projectXmlPath` into `doc`, changes and saves it, and
// returns whether it was written. When it cannot be loaded, CantOpenXml is
// shown; when it cannot be saved, SaveFailed; both in an information box,
// and the file stays unchanged.
struct TDocumentFixTexts {
  QString CantOpenXml = QStringLiteral("Can't open xml file");
  QString SaveFailed = QStringLiteral("Error in saving project file!");
};

// Removes every region's data[@id="googlemapsearch"].
bool RemoveGoogleMapSearchData(TXmlDocument& doc, const QString& projectXmlPath,
                               const TDocumentFixTexts& texts = {});
// Gives every region without a `dataset` child one whose value is the
// region's position among all regions, from 0.
bool AddMissingDataSets(TXmlDocument& doc, const QString& projectXmlPath, const TDocumentFixTexts& texts = {});
// Gives every region without data[@id="group"] a random group from 1 to 7.
bool AddMissingLandGroups(TXmlDocument& doc, const QString& projectXmlPath, const TDocumentFixTexts& texts = {});
