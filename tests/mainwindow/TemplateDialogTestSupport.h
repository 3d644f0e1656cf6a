#pragma once
// Helpers for the template chooser and start wizard tests: the shipped
// catalogs as the main window reads them at start, extra templates, and a
// file in the work folder to see whether it was emptied.

#include <QDir>
#include <QFileInfo>

#include "core/base/uGlobal.h"
#include "core/templates/CatalogFiles.h"
#include "core/templates/TemplateList.h"
#include "support/ModalScript.h"
#include "support/TestEnv.h"

namespace template_dialog_test {

// The catalogs of the program folder, read in start-up order.
inline TTemplateCatalogs ProgramCatalogs() {
  TTemplateCatalogs catalogs;
  LoadMapFilterCategories(AppDir, catalogs.MapFilters);
  LoadRecentMaps(AppDir, catalogs.MapFilters, catalogs.RecentMaps);
  LoadInstalledMaps(AppDir, catalogs.MapFilters);
  LoadDeprecatedMaps(AppDir, catalogs.DeprecatedMaps);
  return catalogs;
}

// A template without thumbnail picture: id `id`, title `title`.
inline bool AddTemplate(const QString& id, const QString& title) {
  const QString xml = QStringLiteral(
                          "<mapdata><info><id>%1</id><title><![CDATA[%2]]></title><width>400</width>"
                          "<height>300</height></info><default><module id=\"standard\" "
                          "src=\"modules/standard.swf\"/></default></mapdata>")
                          .arg(id, title);
  return testenv::WriteBytes(MapsDir + id + QStringLiteral("/map.xml"), xml.toUtf8());
}

// Templates t01 ... tNN ("Template 01" ...), listed after the shipped ones.
inline void AddTemplates(int count) {
  for (int i = 1; i <= count; ++i) {
    const QString n = QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
    AddTemplate(QStringLiteral("t") + n, QStringLiteral("Template ") + n);
  }
}

// A file in the work folder, to see whether the folder was emptied.
inline QString PutWorkFile() {
  const QString path = WorkProjectDir + QStringLiteral("project.xml");
  testenv::WriteBytes(path, "<zariroviz/>");
  return path;
}

using modalscript::OnModal;

}  // namespace template_dialog_test
