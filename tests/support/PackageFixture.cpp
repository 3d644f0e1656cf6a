/*
 * Builds the package's texts by joining bytes, without an XML writer, and hands them to the zip
 * fixture as a list of raw entries. Manifest and WritePackage take their items separately, so a
 * test can make a manifest that disagrees with the folders in the archive.
 */
#include "support/PackageFixture.h"

#include "support/ZipFixture.h"

namespace packagefixture {

namespace {

QByteArray Section(const char* name, const TItems& items) {
  QByteArray text = QByteArray("  <") + name + ">\n";
  // The id goes in unescaped. CDATA lets a title hold "&" or "<", but "]]>" would end it early.
  for (const auto& [id, title] : items)
    text += "    <item id=\"" + id.toUtf8() + "\"><title><![CDATA[" + title.toUtf8() + "]]></title></item>\n";
  return text + "  </" + name + ">\n";
}

}  // namespace

QByteArray Manifest(const char* id, const TItems* modules, const TItems* maps) {
  QByteArray text = "<package>\n  <info>";
  // Only null leaves the element out; an empty id still writes "<id></id>". Likewise, a pointer to
  // an empty list writes a section without items.
  if (id) text += QByteArray("<id>") + id + "</id>";
  text += "</info>\n";
  if (modules) text += Section("modules", *modules);
  if (maps) text += Section("maps", *maps);
  return text + "</package>\n";
}

QByteArray MapXml(const QString& id, const QString& title) {
  return "<mapdata><info><id>" + id.toUtf8() + "</id><title><![CDATA[" + title.toUtf8() +
         "]]></title><width>640</width><height>480</height></info>"
         "<default><module id=\"standard\" src=\"modules/standard.swf\"/></default></mapdata>";
}

QByteArray MapMovie(const QString& land) {
  return "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 640 480\">\n<path data-land=\"" + land.toUtf8() +
         "\" d=\"M0 0h640v480z\"/>\n</svg>\n";
}

QByteArray ModuleStyle(const QByteArray& tag) { return "/* " + tag + " */\n.olv-stage { color: #000000; }\n"; }

bool WritePackage(const QString& path, const QByteArray& manifest, const TItems& maps, const TItems& modules,
                  const QByteArray& moduleContent, const std::vector<std::pair<QByteArray, QByteArray>>& extra,
                  const QString& modulesFolder) {
  std::vector<zipfixture::TRawEntry> entries;
  entries.push_back({"package.xml", manifest});
  for (const auto& [id, title] : maps) {
    entries.push_back({"Maps/" + id.toUtf8() + "/map.xml", MapXml(id, title)});
    // The entry is named .swf but holds SVG text, with the title as its land name.
    entries.push_back({"Maps/" + id.toUtf8() + "/map.swf", MapMovie(title)});
  }
  for (const auto& [id, title] : modules)
    entries.push_back({modulesFolder.toUtf8() + "/" + id.toUtf8() + "/module.swf", ModuleStyle(moduleContent)});
  // Appended last and not checked against the names above, so a repeated name goes to the archive
  // writer as a second entry.
  for (const auto& [name, content] : extra) entries.push_back({name, content});
  return zipfixture::WriteArchive(path, entries);
}

}  // namespace packagefixture
