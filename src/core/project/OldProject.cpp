/*
 * Converts a project folder of an older layout in place, and offers three repairs of the region
 * data in a project document. ConvertOldProject takes the map id from the old document, renames
 * files and folders, and then has the project document and the map file rewritten at their new
 * places, so the renames must come first. Nothing is rolled back: after a failure, what was moved
 * or saved stays so. The conversion reports through an error text, while the repairs show a
 * message and leave their document in the caller's `doc`.
 */
#include "core/project/OldProject.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>

#include "core/base/SafePath.h"
#include "core/base/TemplatePaths.h"
#include "core/base/uGlobal.h"
#include "core/base/UiSeam.h"
#include "core/base/uLibrary.h"
#include "core/localization/Trans.h"
#include "core/xml/XmlDocument.h"

namespace {

// Renames like the system's move: fails when the source is missing or the
// target already exists.
bool MoveEntry(const QString& from, const QString& to) {
  // A link is refused as source, so only real files and folders move. The folder that is to hold
  // `to` must exist, as rename does not create it.
  const QFileInfo source(from);
  if (!source.exists() || source.isSymLink() || QFileInfo::exists(to)) return false;
  return QDir().rename(from, to);
}

// Sets the text of the first element `name` below `parent`: the value of its
// first child, or a new text child when it has none.
bool SetFirstChildText(pugi::xml_node parent, const char* name, const QString& text) {
  // Never creates the element itself: a missing one gives false. A first child that is neither
  // text nor CDATA is left alone and also gives false; children after the first stay.
  pugi::xml_node element = parent.child(name);
  if (!element) return false;
  pugi::xml_node first = element.first_child();
  if (!first) first = element.append_child(pugi::node_pcdata);
  if (first.type() != pugi::node_pcdata && first.type() != pugi::node_cdata) return false;
  return first.set_value(text.toUtf8().constData());
}

void AppendTextElement(pugi::xml_node parent, const char* name, const QString& text) {
  parent.append_child(name).append_child(pugi::node_pcdata).set_value(text.toUtf8().constData());
}

// Step 4 of the conversion: the project document.
bool ConvertProjectDocument(const QString& path, QString& error) {
  // All changes are made in memory and saved once at the end, so a region without a name leaves
  // the file as it was.
  TXmlDocument doc;
  if (!doc.Load(path)) {
    error = doc.LastError();
    return false;
  }
  XmlSetAttr(doc.Root(), "src", QStringLiteral("map.swf"));
  pugi::xml_node module = doc.Select("/zariroviz/module[@id=\"standard\"]");
  if (!module) {
    error = FormatText(LocalText(TMsg::OldModuleMissing), {path});
    return false;
  }
  XmlSetAttr(module, "src", QStringLiteral("modules/standard.swf"));
  for (pugi::xml_node land : doc.SelectAll("/zariroviz/land")) {
    // An existing entry is kept, so a second run adds nothing. Otherwise the region's name becomes
    // the search text: a region named "Ohio" gets a "googlemapsearch" entry holding "Ohio".
    if (FindChild(land, "data", "id", QStringLiteral("googlemapsearch"))) continue;
    const pugi::xml_node name = FindChild(land, "data", "id", QStringLiteral("name"));
    if (!name) {
      error = FormatText(LocalText(TMsg::OldRegionUnnamed), {path, XmlAttr(land, "id")});
      return false;
    }
    pugi::xml_node search = land.append_child("data");
    XmlSetAttr(search, "id", QStringLiteral("googlemapsearch"));
    XmlAppendCData(search, XmlFirstChildValue(name));
  }
  if (!doc.Save(path)) {
    error = FormatText(LocalText(TMsg::OldCannotWrite), {path});
    return false;
  }
  return true;
}

// Step 5 of the conversion: the map file.
bool ConvertMapFile(const QString& mapFolder, const QString& mapId, const QString& templatePath, QString& error) {
  const QString path = mapFolder + QStringLiteral("map.xml");
  TXmlDocument map;
  if (!map.Load(path)) {
    error = map.LastError();
    return false;
  }
  pugi::xml_node info = map.Select("/mapdata/info");
  if (!info) {
    error = FormatText(LocalText(TMsg::OldInfoMissing), {path});
    return false;
  }
  // Start values for a map without an installed template. They also have to exist for the loop
  // below, because SetFirstChildText fills elements but does not add them.
  AppendTextElement(info, "id", mapId);
  AppendTextElement(info, "width", QStringLiteral("400"));
  AppendTextElement(info, "height", QStringLiteral("400"));
  AppendTextElement(info, "land_text", QStringLiteral("Country/State"));

  if (QFileInfo(templatePath).isFile()) {
    TXmlDocument installed;
    if (!installed.Load(templatePath)) {
      error = installed.LastError();
      return false;
    }
    const pugi::xml_node from = installed.Select("/mapdata/info");
    // All five must be present in the template and in this map; title and description are not
    // added above, so the old file has to bring them. A template without an info element fails at
    // "width".
    for (const char* name : {"width", "height", "title", "description", "land_text"}) {
      const pugi::xml_node source = from.child(name);
      if (!source || !SetFirstChildText(info, name, XmlText(source))) {
        error = FormatText(LocalText(TMsg::OldInfoNotTaken), {path, QLatin1String(name), templatePath});
        return false;
      }
    }
  }

  // Added in memory only; if standard.xml then fails to load, map.xml on disk is unchanged.
  pugi::xml_node defaults = map.Root().append_child("default");
  const QString standardPath = mapFolder + QStringLiteral("map/standard.xml");
  TXmlDocument standard;
  if (!standard.Load(standardPath)) {
    error = standard.LastError();
    return false;
  }
  const pugi::xml_node oldModule = standard.Select("/defaultvalues/module");
  const pugi::xml_node oldLand = standard.Select("/defaultvalues/land");
  if (!oldModule || !oldLand) {
    error = FormatText(LocalText(TMsg::OldDefaultsMissing), {standardPath});
    return false;
  }
  // append_copy returns the new node, so the id and src set below change the copy in the map and
  // not the tree of standard.xml.
  pugi::xml_node module = defaults.append_copy(oldModule);
  defaults.append_copy(oldLand);
  XmlSetAttr(module, "id", QStringLiteral("standard"));
  XmlSetAttr(module, "src", QStringLiteral("modules/standard.swf"));
  // Finds the module by its id, so the id must have been set on the copy first.
  pugi::xml_node standardModule = map.Select("/mapdata/default/module[@id=\"standard\"]");
  pugi::xml_node title = standardModule.append_child("config");
  XmlSetAttr(title, "id", QStringLiteral("title"));
  // An empty CDATA node gives the title a text child although it has no text yet.
  title.append_child(pugi::node_cdata);
  if (!map.Save(path)) {
    error = FormatText(LocalText(TMsg::OldCannotWrite), {path});
    return false;
  }
  return true;
}

bool LoadForFix(TXmlDocument& doc, const QString& path, const TDocumentFixTexts& texts) {
  if (doc.Load(path)) return true;
  ShowInfo(texts.CantOpenXml);
  return false;
}

// A fix that cannot be saved is reported like every failed save; the file
// keeps what it held.
bool SaveFix(const TXmlDocument& doc, const QString& path, const TDocumentFixTexts& texts) {
  if (doc.Save(path)) return true;
  ShowInfo(texts.SaveFailed);
  return false;
}

}  // namespace

QString OldProjectMapId(const QString& src) {
  QString name = src;
  name.replace(QLatin1Char('/'), QLatin1Char('\\'));
  const qsizetype cut = qMax(name.lastIndexOf(QLatin1Char('\\')), name.lastIndexOf(QLatin1Char(':')));
  name = name.mid(cut + 1);
  name.remove(QStringLiteral(".swf"), Qt::CaseSensitive);
  return name;
}

bool ConvertOldProject(const QString& folder, QString* error, const QString& appDir) {
  QString failure;
  const QString base = AddTrailingBackslash(folder);
  const QString oldDocument = base + QStringLiteral("zephrel/data/project.xml");
  if (error) error->clear();
  // False with an empty error means that the folder holds no old project; the failures below set a
  // text.
  if (!QFileInfo(oldDocument).isFile()) return false;

  const auto fail = [&](const QString& text) {
    if (error) *error = text;
    return false;
  };
  // The id is read and checked before the first rename, so a refused project is left untouched.
  TXmlDocument old;
  if (!old.Load(oldDocument)) return fail(old.LastError());
  if (!XmlHasAttr(old.Root(), "src")) return fail(FormatText(LocalText(TMsg::OldMapUnnamed), {oldDocument}));
  const QString mapId = OldProjectMapId(XmlAttr(old.Root(), "src"));
  // The id becomes part of paths in the project and the program folder.
  if (!IsSafeFileName(mapId))
    return fail(FormatText(LocalText(TMsg::OldMapIdInvalid), {oldDocument, mapId}));

  const QString map = base + QStringLiteral("olvanta/");
  // The order matters: the second move turns "zephrel" into "olvanta", and the moves after it use
  // paths below the new name. The project document goes from zephrel/data/project.xml to
  // olvanta/data/project.xml and then to olvanta/project.xml.
  const QString moves[][2] = {
      {base + QStringLiteral("preview_page.htm"), base + QStringLiteral("olvanta.htm")},
      {base + QStringLiteral("zephrel"), base + QStringLiteral("olvanta")},
      {map + QStringLiteral("module"), map + QStringLiteral("modules")},
      {map + QStringLiteral("data/project.xml"), map + QStringLiteral("project.xml")},
      {map + QStringLiteral("map/") + mapId + QStringLiteral(".swf"), map + QStringLiteral("map.swf")},
      {map + QStringLiteral("map/") + mapId + QStringLiteral(".xml"), map + QStringLiteral("map.xml")},
  };
  bool moved = true;
  for (const auto& move : moves) {
    // Later moves build on earlier ones, so the first failure ends the list. The conversion is
    // still tried, and a document that is not in its new place is reported by its own load.
    if (!MoveEntry(move[0], move[1])) {
      moved = false;
      break;
    }
  }

  if (!ConvertProjectDocument(map + QStringLiteral("project.xml"), failure)) return fail(failure);
  // The installed template of that id, the user's own before the shipped one.
  const QString templateMap = appDir.isEmpty()
                                  ? TemplateMapFile(mapId)
                                  : AddTrailingBackslash(appDir) + QStringLiteral("Maps/") + mapId + QStringLiteral("/map.xml");
  // The template need not exist; the map then keeps the start values. The project document has
  // already been saved if this step fails.
  if (!ConvertMapFile(map, mapId, templateMap, failure)) return fail(failure);
  return moved;
}

bool RemoveGoogleMapSearchData(TXmlDocument& doc, const QString& projectXmlPath, const TDocumentFixTexts& texts) {
  if (!LoadForFix(doc, projectXmlPath, texts)) return false;
  const std::vector<pugi::xml_node> found = doc.SelectAll("zariroviz/land/data[@id=\"googlemapsearch\"]");
  // The matches were collected before the loop, so removing nodes does not disturb the search.
  for (pugi::xml_node node : found) node.parent().remove_child(node);
  return SaveFix(doc, projectXmlPath, texts);
}

bool AddMissingDataSets(TXmlDocument& doc, const QString& projectXmlPath, const TDocumentFixTexts& texts) {
  if (!LoadForFix(doc, projectXmlPath, texts)) return false;
  int number = 0;
  for (pugi::xml_node land : doc.SelectAll("zariroviz/land")) {
    if (!land.child("dataset")) {
      XmlAppendWhitespace(land, "\r\n\t\t");
      XmlSetAttr(land.append_child("dataset"), "value", QString::number(number));
      XmlAppendWhitespace(land, "\r\n\t");
    }
    // Counts regions that have a data set as well, so an added value is the region's position: if
    // only the first of three has one, the others get 1 and 2. Existing values are kept.
    ++number;
  }
  return SaveFix(doc, projectXmlPath, texts);
}

bool AddMissingLandGroups(TXmlDocument& doc, const QString& projectXmlPath, const TDocumentFixTexts& texts) {
  if (!LoadForFix(doc, projectXmlPath, texts)) return false;
  for (pugi::xml_node land : doc.SelectAll("zariroviz/land")) {
    if (FindChild(land, "data", "id", QStringLiteral("group"))) continue;
    XmlAppendWhitespace(land, "\r\n\t\t");
    pugi::xml_node group = land.append_child("data");
    XmlSetAttr(group, "id", QStringLiteral("group"));
    // Draws 1 to 7, as for a new project, and separately for each region. Regions that have a
    // group were skipped above, so a second run changes none.
    XmlSetAttr(group, "value", QString::number(QRandomGenerator::global()->bounded(1, 8)));
    XmlAppendWhitespace(land, "\r\n\t");
  }
  return SaveFix(doc, projectXmlPath, texts);
}
