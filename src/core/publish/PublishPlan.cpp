#include "core/publish/PublishPlan.h"

#include <QFileInfo>

#include <cstring>
#include <string_view>
#include <unordered_set>

#include "core/base/SafePath.h"
#include "core/base/TemplatePaths.h"
#include "core/base/uGlobal.h"
#include "core/page/AllowedFiles.h"
#include "core/page/PlayerFiles.h"
#include "core/page/ScriptTwin.h"
#include "core/publish/PublishCopies.h"
#include "core/xml/XmlDocument.h"

namespace {

// Whether the work project lacks the file `relative` that its document
// names: the name leads to nothing inside the work project folder.
bool WorkFileMissing(const QString& relative) {
  const QString from = ConfinedFile(WorkProjectDir, relative);
  return !from.isEmpty() && !QFileInfo::exists(from);
}

// The placemark icons of `icons` (PlacemarkIconPaths) that the icons' own
// copy makes: those under a path that may lead into the published folder,
// but those that the user's pictures (`pictures`, "files/NAME") carry,
// those whose names the program publishes otherwise (`taken`) and those the
// project lacks.
QStringList IconsToCopy(const QStringList& icons, const QSet<QString>& pictures, const TNameSet& taken) {
  QStringList copied;
  for (const QString& icon : icons)
    if (IsSafeRelativePath(icon) && !pictures.contains(icon) && !taken.Has(icon) && !WorkFileMissing(icon))
      copied << icon;
  return copied;
}

}  // namespace

TPublishPlan PlanNames(const TXmlDocument& doc, const QString& docName, const TMapToPublish& map,
                       const TTreeCopier::TFolderCopy& modules, const TTreeCopier::TFolderCopy& pictures,
                       const QStringList& icons) {
  TPublishPlan plan;
  plan.Files = MapPlayerFiles();
  if (map.MapThere && map.Map.Allowed) plan.Files << map.MapName;
  if (map.MapXml.Allowed) plan.Files << QStringLiteral("map.xml");
  for (const QString& name : std::as_const(plan.Files)) plan.Own.Add(name);
  plan.Own.Add(map.MapName);
  plan.Own.Add(QStringLiteral("map.xml"));
  plan.Own.Add(docName);
  plan.Own.Add(docName + QStringLiteral(".js"));
  for (const QString& name : modules.Names())
    if (IsMapFileName(TMapFileKind::Module, name)) plan.Files << QStringLiteral("modules/") + name;
  for (const QString& name : pictures.Names()) {
    plan.Pictures.insert(QStringLiteral("files/") + name);
    if (IsMapFileName(TMapFileKind::Picture, name)) plan.Files << QStringLiteral("files/") + name;
  }
  for (const QString& icon : IconsToCopy(icons, plan.Pictures, plan.Own))
    if (IsMapFilePath(TMapFileKind::Picture, icon)) plan.Files << icon;
  plan.Taken = plan.Own;
  for (const QString& name : std::as_const(plan.Files)) plan.Taken.Add(name);
  // A twin never takes a name the publish takes: the file that would need
  // it is named instead.
  const QSet<QString> files(plan.Files.cbegin(), plan.Files.cend());
  for (const QString& name : DocumentNamedFiles(docName, doc)) {
    if (plan.Taken.Has(name + QStringLiteral(".js")))
      plan.TwinTaken << name;
    else if (files.contains(name))
      plan.Twinned << name;
    else
      plan.Untwinned << name;
  }
  return plan;
}

QStringList PlacemarkIconPaths(const TXmlDocument& doc) {
  QStringList icons;
  // Each value is looked at as it stands in the document; only a new one is
  // read as text (two values of broken UTF-8 may read as the same text).
  std::unordered_set<std::string_view> seenValues;
  QSet<QString> seen;
  const pugi::xml_node root = doc.RootNamed("zariroviz");
  for (pugi::xml_node point = root.child("point"); point; point = point.next_sibling("point")) {
    pugi::xml_node type = point.child("data");
    while (type && std::strcmp(type.attribute("id").value(), "pointtype") != 0) type = type.next_sibling("data");
    const char* value = type.attribute("value").value();
    if (!*value || !seenValues.insert(value).second) continue;
    const QString icon = QString::fromUtf8(value);
    if (!seen.contains(icon)) {
      seen.insert(icon);
      icons.append(icon);
    }
  }
  return icons;
}
