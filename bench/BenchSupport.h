#pragma once
// Helpers shared by the benchmarks:
// - the durable write every baseline does, as the program writes its files:
//   a temporary file beside the target, its data synced to the disk
//   (fdatasync), then renamed over the target;
// - the console reporter that keeps each benchmark's median wall time (and
//   CPU time) and prints every benchmark's ratio to its baseline at the end;
// - random bytes and file writes for the folders of the benchmarks.

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QString>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace benchsupport {

// --- Durable writes ---------------------------------------------------------------

// Creates and opens a new file "`path`.XXXXXX" beside `path`; its name goes to
// `temporary`. -1 when it cannot be made.
inline int OpenTemporaryBeside(const std::string& path, std::string& temporary) {
  std::vector<char> name(path.begin(), path.end());
  for (const char c : std::string(".XXXXXX")) name.push_back(c);
  name.push_back('\0');
  const int fd = ::mkstemp(name.data());
  temporary = fd >= 0 ? std::string(name.data()) : std::string();
  return fd;
}

// Syncs the data of the open file `fd` to the disk, closes it and renames
// `temporary` over `path`. On any failure the temporary file is removed.
inline bool SyncCloseRename(int fd, const std::string& temporary, const std::string& path) {
  bool ok = ::fdatasync(fd) == 0;
  ok = ::close(fd) == 0 && ok;
  ok = ok && std::rename(temporary.c_str(), path.c_str()) == 0;
  if (!ok) std::remove(temporary.c_str());
  return ok;
}

// Writes `size` bytes from `data` into `fd`; false on a short write.
inline bool WriteAll(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data += n;
    size -= std::size_t(n);
  }
  return true;
}

// Replaces `path` by `size` bytes from `data`, durably.
inline bool DurableWrite(const std::string& path, const char* data, std::size_t size) {
  std::string temporary;
  const int fd = OpenTemporaryBeside(path, temporary);
  if (fd < 0) return false;
  if (!WriteAll(fd, data, size)) {
    ::close(fd);
    std::remove(temporary.c_str());
    return false;
  }
  return SyncCloseRename(fd, temporary, path);
}

// A file written elsewhere (by a system tool) made durable as ours are: its
// data synced to the disk, then renamed over `path`.
inline bool SyncAndRename(const std::string& temporary, const std::string& path) {
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CLOEXEC);
  if (fd < 0) return false;
  return SyncCloseRename(fd, temporary, path);
}

// CPU seconds (user and system) of this process, all its threads, or with
// RUSAGE_CHILDREN of its children that have ended.
inline double CpuSeconds(int who = RUSAGE_SELF) {
  rusage usage{};
  getrusage(who, &usage);
  const auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// The median of `values`; negative for none.
inline double MedianOf(std::vector<double> values) {
  if (values.empty()) return -1;
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// --- Runs interleaved ----------------------------------------------------------------

// Initializes Google Benchmark from the command line with, unless it says
// otherwise, `repetitions` runs of every benchmark that sets no number of its
// own (only their aggregates shown; none added for 0) and the runs of all
// benchmarks interleaved in one random order (the library's random
// interleaving). A baseline and the command compared with it then take their
// runs side by side, meeting the same load of a shared machine and the same
// state of the heap, rather than one of them taking all its runs first.
// False for an argument the library does not know.
inline bool InitializeInterleaved(int argc, char** argv, int repetitions) {
  const auto given = [&](const char* flag) {
    for (int i = 1; i < argc; ++i)
      if (std::strncmp(argv[i], flag, std::strlen(flag)) == 0) return true;
    return false;
  };
  static std::vector<std::string> added;
  if (repetitions > 0 && !given("--benchmark_repetitions")) {
    added.push_back("--benchmark_repetitions=" + std::to_string(repetitions));
    added.push_back("--benchmark_display_aggregates_only=true");
  }
  if (!given("--benchmark_enable_random_interleaving"))
    added.push_back("--benchmark_enable_random_interleaving=true");
  static std::vector<char*> args;
  args.assign(argv, argv + argc);
  for (std::string& text : added) args.push_back(text.data());
  int count = int(args.size());
  args.push_back(nullptr);
  benchmark::Initialize(&count, args.data());
  return !benchmark::ReportUnrecognizedArguments(count, args.data());
}

// --- Ratios of medians ------------------------------------------------------------

// The console output, followed by the table of each benchmark's median wall
// time against that of its baseline, with the ratio of the CPU times beside
// it. The median is taken over the repetitions of a benchmark (each one the
// mean of its iterations), or over its single runs when a repetition holds
// one iteration.
class TMedianReporter : public benchmark::ConsoleReporter {
 public:
  // Benchmarks are named by their function name ("BM_Save", "Bare_3000");
  // a benchmark is compared with the instance of its baseline that has the
  // same arguments ("BM_Bare/1000" for "BM_Delete/1000"), else with the
  // baseline's first instance. Benchmarks without a baseline of their own
  // are compared with `baseline`; an empty `baseline` compares only those
  // named in `baselines`. A ratio above `limit` is marked (0: no limit).
  TMedianReporter(std::string baseline, std::map<std::string, std::string> baselines = {}, double limit = 0)
      : baseline_(std::move(baseline)), baselines_(std::move(baselines)), limit_(limit) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.error_occurred) continue;
      const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
      if (run.run_type == Run::RT_Aggregate && !median) continue;
      const double unit = benchmark::GetTimeUnitMultiplier(run.time_unit);
      TFigure& figure = Figure(run.run_name.function_name, run.run_name.args);
      if (median) {
        figure.medianReal = run.GetAdjustedRealTime() / unit;
        figure.medianCpu = run.GetAdjustedCPUTime() / unit;
      } else {
        figure.real.push_back(run.GetAdjustedRealTime() / unit);
        figure.cpu.push_back(run.GetAdjustedCPUTime() / unit);
      }
      if (!run.report_label.empty()) figure.label = run.report_label;
    }
  }

  void Finalize() override {
    ConsoleReporter::Finalize();
    PrintRatios();
  }

  // Leaves the CPU ratio out: a baseline that runs a system tool spends its
  // CPU time in another process.
  void HideCpu() { cpu_ = false; }

  // Median wall time in seconds of the benchmark `function` (with `args`
  // when given, else its first instance); negative when it did not run.
  double Median(const std::string& function, const std::string& args = std::string()) const {
    const TFigure* figure = Find(function, args);
    return figure ? figure->Real() : -1;
  }
  double MedianCpu(const std::string& function, const std::string& args = std::string()) const {
    const TFigure* figure = Find(function, args);
    return figure ? figure->Cpu() : -1;
  }

 private:
  struct TFigure {
    std::string function;
    std::string args;
    std::string label;
    std::vector<double> real;
    std::vector<double> cpu;
    double medianReal = -1;
    double medianCpu = -1;
    double Real() const { return medianReal >= 0 ? medianReal : MedianOf(real); }
    double Cpu() const { return medianCpu >= 0 ? medianCpu : MedianOf(cpu); }
  };

  TFigure& Figure(const std::string& function, const std::string& args) {
    for (TFigure& f : figures_)
      if (f.function == function && f.args == args) return f;
    figures_.push_back({function, args, {}, {}, {}, -1, -1});
    return figures_.back();
  }

  const TFigure* Find(const std::string& function, const std::string& args) const {
    const TFigure* first = nullptr;
    for (const TFigure& f : figures_) {
      if (f.function != function) continue;
      if (f.args == args) return &f;
      if (!first) first = &f;
    }
    return first;
  }

  void PrintRatios() const {
    std::FILE* out = stdout;
    bool header = false;
    for (const TFigure& f : figures_) {
      const auto own = baselines_.find(f.function);
      const std::string base = own != baselines_.end() ? own->second : baseline_;
      if (base.empty() || base == f.function) continue;
      const TFigure* b = Find(base, f.args);
      if (!b || b->Real() <= 0 || f.Real() < 0) continue;
      if (!header) {
        std::fprintf(out, "\nWall time against the baseline, medians%s%s:\n",
                     cpu_ ? " (CPU time ratio beside it)" : "",
                     limit_ > 0 ? (", limit " + Format("%.2fx", limit_)).c_str() : "");
        header = true;
      }
      const double ratio = f.Real() / b->Real();
      const std::string cpu = cpu_ && b->Cpu() > 0 ? "  (CPU " + Format("%5.2fx", f.Cpu() / b->Cpu()) + ")" : "";
      const std::string name = f.args.empty() ? f.function : f.function + "/" + f.args;
      const std::string baseName = b->args.empty() ? b->function : b->function + "/" + b->args;
      std::fprintf(out, "  %-34s %-14s %9.2f ms / %9.2f ms %-24s = %5.2fx%s%s\n", name.c_str(), f.label.c_str(),
                   f.Real() * 1e3, b->Real() * 1e3, baseName.c_str(), ratio, cpu.c_str(),
                   limit_ > 0 && ratio > limit_ ? "  OVER" : "");
    }
    std::fflush(out);
  }

  static std::string Format(const char* format, double value) {
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    return text;
  }

  std::string baseline_;
  std::map<std::string, std::string> baselines_;
  double limit_;
  bool cpu_ = true;
  std::vector<TFigure> figures_;
};

// --- Folders of the benchmarks ------------------------------------------------------

// Bytes that do not compress.
inline QByteArray NoiseBytes(QRandomGenerator& random, int size) {
  QByteArray bytes(size, Qt::Uninitialized);
  random.fillRange(reinterpret_cast<quint32*>(bytes.data()), size / 4);
  return bytes;
}

// Writes a file with its folders; a benchmark that cannot set up stops.
inline void Write(const QString& path, const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
    std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    std::exit(1);
  }
}

}  // namespace benchsupport
