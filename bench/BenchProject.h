#pragma once
// The synthetic project documents of the benchmarks: a new project's root,
// module settings, regions R0, R1, ... and page settings, saved as project.xml
// in a temporary folder.

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <pugixml.hpp>

#include <algorithm>
#include <string>
#include <vector>

#include "core/document/NewModuleConfig.h"
#include "core/document/ProjectRoot.h"
#include "core/document/THtmlData.h"
#include "core/document/TLandData.h"
#include "core/xml/XmlDocument.h"

namespace benchproject {

// Region i; its heat value is i followed by `valueSuffix`.
inline TLandData Region(int i, const QString& valueSuffix = QString()) {
  return {QStringLiteral("R%1").arg(i), QStringLiteral("Region %1").arg(i), QStringLiteral("http://example.com/r%1").arg(i),
          "B6DEFC", "FF0000", "_blank", QString::number(i) + valueSuffix, QString::number(i % 7 + 1)};
}

inline QStringList RegionIds(int regions) {
  QStringList ids;
  for (int i = 0; i < regions; ++i) ids << QStringLiteral("R%1").arg(i);
  return ids;
}

// Replaces `doc` by a new project with `regions` regions.
inline void BuildProject(TXmlDocument& doc, int regions, const QString& valueSuffix = QString()) {
  CreateProjectRoot(doc, QStringLiteral("map.swf"));
  CreateModuleConfig(AppendModuleElement(doc, QStringLiteral("modules/standard.swf")), {}, {}, {}, false);
  std::vector<TLandData> lands;
  for (int i = 0; i < regions; ++i) lands.push_back(Region(i, valueSuffix));
  CreateLandNodes(doc.Root(), lands);
  WriteHtmlData(doc, THtmlData(), false);
}

// Appends placemark i (id, position, no data yet) to the root.
inline pugi::xml_node AppendPoint(const TXmlDocument& doc, int i) {
  pugi::xml_node point = doc.Root().append_child("point");
  XmlSetAttr(point, "id", QString::number(i));
  XmlSetAttr(point, "x", QString::number(i % 640) + QStringLiteral(".25"));
  XmlSetAttr(point, "y", QString::number(i % 480) + QStringLiteral(".5"));
  return point;
}

inline void AppendCDataItem(pugi::xml_node parent, const char* id, const QString& value) {
  pugi::xml_node data = parent.append_child("data");
  data.append_attribute("id") = id;
  XmlSetCData(data, value);
}

// project.xml in a temporary folder that lives as long as the object.
class TProjectFile {
 public:
  // `build` fills the document that is then saved.
  template <class Build>
  explicit TProjectFile(Build&& build) {
    path_ = dir_.path() + QStringLiteral("/project.xml");
    TXmlDocument doc;
    build(doc);
    doc.Save(path_);
  }
  const QString& Path() const { return path_; }
  std::string NativePath() const { return path_.toStdString(); }

 private:
  QTemporaryDir dir_;
  QString path_;
};

// The machine may be busy; the fastest run of a repetition is the steadiest figure.
inline double Fastest(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }

// The baseline every figure is measured against: a bare pugixml parse of the
// file and a save of it, as the program saves documents.
inline bool BarePugixmlLoadSave(const char* path) {
  pugi::xml_document doc;
  const bool loaded = bool(doc.load_file(path));
  doc.save_file(path, "", pugi::format_raw | pugi::format_no_declaration);
  return loaded;
}

// Runs the benchmarks with large blocks kept in the heap between iterations.
// Otherwise every parse of a large file maps fresh pages, and on a busy
// machine the page faults outweigh the XML work and hit the sides of a
// comparison unevenly.
inline int RunWithSteadyHeap(int argc, char** argv) {
  mallopt(M_MMAP_THRESHOLD, 256 * 1024 * 1024);
  mallopt(M_TRIM_THRESHOLD, 512 * 1024 * 1024);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

}  // namespace benchproject
