#pragma once
// The synthetic project documents of the benchmarks: a new project's root,
// module settings, regions R0, R1, ... and page settings, saved as project.xml
// in a temporary folder.

#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <pugixml.hpp>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "BenchSupport.h"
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

// A document's text and fresh copies of it as files in a temporary folder.
class TDocumentCopies {
 public:
  explicit TDocumentCopies(QByteArray text) : text_(std::move(text)) {}
  const QByteArray& Text() const { return text_; }
  // Writes the text into the file `name` of the folder, replacing it.
  QString Fresh(const char* name) const {
    const QString path = dir_.path() + QLatin1Char('/') + QLatin1String(name);
    QFile f(path);
    if (f.open(QIODevice::WriteOnly)) f.write(text_);
    return path;
  }

 private:
  QTemporaryDir dir_;
  QByteArray text_;
};

// Layout text as the program writes it around appended elements: a line
// break and `unit` repeated `offset + depth` times, made once per depth.
class TBareLayout {
 public:
  TBareLayout(const char* unit, int offset) {
    for (int depth = 0; depth < 8; ++depth) {
      std::string text = "\r\n";
      for (int i = 0; i < offset + depth; ++i) text += unit;
      at_.push_back(text);
    }
  }
  void Space(pugi::xml_node parent, int depth) const {
    parent.append_child(pugi::node_pcdata).set_value(at_[size_t(depth)].c_str());
  }
  pugi::xml_node Child(pugi::xml_node parent, const char* name, int depth) const {
    Space(parent, depth);
    return parent.append_child(name);
  }
  pugi::xml_node Data(pugi::xml_node parent, const char* id, int depth) const {
    pugi::xml_node data = Child(parent, "data", depth);
    data.append_attribute("id") = id;
    return data;
  }
  // A new last element of the root on its own line; a blank text behind the
  // root's last element moves behind the new one.
  pugi::xml_node Top(pugi::xml_node root, const char* name) const {
    const pugi::xml_node last = root.last_child();
    if (last.type() == pugi::node_pcdata && std::strspn(last.value(), " \t\r\n") == std::strlen(last.value()))
      root.remove_child(last);
    Space(root, 1);
    pugi::xml_node element = root.append_child(name);
    root.append_child(pugi::node_pcdata).set_value("\r\n");
    return element;
  }

 private:
  std::vector<std::string> at_;
};

// Whether two files hold the same bytes: a baseline must write what the
// command writes.
inline bool SameFile(const QString& a, const QString& b) {
  QFile fa(a), fb(b);
  return fa.open(QIODevice::ReadOnly) && fb.open(QIODevice::ReadOnly) && fa.readAll() == fb.readAll();
}

// The fastest run, shown beside the medians of the ratio table.
inline double Fastest(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }

// Saves `doc` as the program saves documents (raw, no declaration) and as
// durably: a temporary file beside `path`, synced to the disk, renamed over it.
inline bool DurableSave(const pugi::xml_document& doc, const char* path) {
  std::string temporary;
  const int fd = benchsupport::OpenTemporaryBeside(path, temporary);
  if (fd < 0) return false;
  std::FILE* file = ::fdopen(fd, "wb");
  if (!file) {
    ::close(fd);
    std::remove(temporary.c_str());
    return false;
  }
  pugi::xml_writer_file writer(file);
  doc.save(writer, "", pugi::format_raw | pugi::format_no_declaration);
  bool ok = std::fflush(file) == 0 && !std::ferror(file) && ::fdatasync(fd) == 0;
  ok = std::fclose(file) == 0 && ok;
  ok = ok && std::rename(temporary.c_str(), path) == 0;
  if (!ok) std::remove(temporary.c_str());
  return ok;
}

// The baseline every figure is measured against: a bare pugixml parse of the
// file and a durable save of it, as the program saves documents.
inline bool BarePugixmlLoadSave(const char* path) {
  pugi::xml_document doc;
  const bool loaded = bool(doc.load_file(path));
  return DurableSave(doc, path) && loaded;
}

// The baseline run on a fresh copy of the document: a bare pugixml parse
// and durable save, again and again.
inline void RunBareLoadSave(benchmark::State& state, const TDocumentCopies& copies) {
  const QByteArray path = QFile::encodeName(copies.Fresh("bare.xml"));
  for (auto _ : state) benchmark::DoNotOptimize(BarePugixmlLoadSave(path.constData()));
  state.SetBytesProcessed(state.iterations() * copies.Text().size());
}

// The benchmark program's main: five runs of each benchmark, interleaved
// (benchsupport::InitializeInterleaved), unless the command line asks
// otherwise, then the table of each benchmark's median wall time against
// that of its baseline (see benchsupport::TMedianReporter); `after`, if
// given, reads more from the medians once every benchmark has run.
inline int RunWithRatios(int argc, char** argv, const std::string& baseline,
                         const std::map<std::string, std::string>& baselines = {}, double limit = 1.5,
                         const std::function<void(const benchsupport::TMedianReporter&)>& after = {},
                         int repetitions = 5) {
  if (!benchsupport::InitializeInterleaved(argc, argv, repetitions)) return 1;
  benchsupport::TMedianReporter reporter(baseline, baselines, limit);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  if (after) after(reporter);
  return 0;
}

}  // namespace benchproject
