#pragma once
// Instructions per item of a benchmark's commands, counted by callgrind: a
// measure that the load of a shared machine and the state of the processor's
// caches leave alone, so that the growth of the work per item from a small
// size to a large one can be told apart from the time a pass over a large
// document waits on memory (which the bare programs meet as well).
//
// The benchmark program starts itself once per command and size under
// `valgrind --tool=callgrind --instr-atstart=no` with
// `--count_instructions_of=NAME/SIZE`; that run makes the command's fixture
// uninstrumented, runs the command once to warm up (first-use tables, the
// file in the page cache), then counts the instructions of one more run, and
// the parent reads the total from callgrind's output file. Instructions of
// the kernel (reads, writes, syncs) are not counted.
// `--instructions=false` leaves the counts out.

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define OLVANTA_BENCH_CALLGRIND 1
#else
#define OLVANTA_BENCH_CALLGRIND 0
#endif

#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace benchinstructions {

// One run of a command, its fixture made.
using TRun = std::function<void()>;
// Makes the fixture of a command at a size and returns its run.
using TMake = std::function<TRun(int size)>;

struct TCounted {
  std::string name;
  TMake make;
  // The name of the bare program it is compared with; empty for none.
  std::string against;
};

class TInstructionCounts {
 public:
  // `unit` names an item in the output ("overlay", "region"); the counts are
  // taken at `small` and `large` items.
  TInstructionCounts(std::vector<TCounted> counted, int small, int large, std::string unit,
                     double ratioLimit = 1.5, double growthLimit = 1.3)
      : counted_(std::move(counted)),
        small_(small),
        large_(large),
        unit_(std::move(unit)),
        ratioLimit_(ratioLimit),
        growthLimit_(growthLimit) {}

  // Takes this helper's options out of the command line. In a counting run
  // (`--count_instructions_of=NAME/SIZE`) it runs the command and returns the
  // program's exit status; else -1.
  int TakeOptions(int& argc, char** argv) {
    std::string child;
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
      const char* arg = argv[i];
      if (std::strncmp(arg, kChildFlag, std::strlen(kChildFlag)) == 0)
        child = arg + std::strlen(kChildFlag);
      else if (std::strcmp(arg, "--instructions=false") == 0)
        enabled_ = false;
      else if (std::strcmp(arg, "--instructions=true") == 0)
        enabled_ = true;
      else
        argv[kept++] = argv[i];
    }
    argc = kept;
    argv[argc] = nullptr;
    return child.empty() ? -1 : RunChild(child);
  }

  // Counts every command at both sizes and prints the instructions per item,
  // their growth and the ratio to the bare program.
  void Print() const {
    if (!enabled_) return;
    std::printf("\nInstructions per %s, one run of each counted by callgrind (the load of the machine and the\n"
                "processor's caches do not change them), %d against %d %ss:\n",
                unit_.c_str(), large_, small_, unit_.c_str());
    std::fflush(stdout);
#if !OLVANTA_BENCH_CALLGRIND
    std::printf("  not counted: this program was built without valgrind's callgrind.h\n");
    return;
#else
    const QString valgrind = QStandardPaths::findExecutable(QStringLiteral("valgrind"));
    if (valgrind.isEmpty()) {
      std::printf("  not counted: valgrind is not installed\n");
      return;
    }
    QTemporaryDir dir;
    std::map<std::string, std::pair<double, double>> perItem;
    for (const TCounted& c : counted_) {
      const double small = Count(valgrind, dir.path(), c.name, small_);
      const double large = Count(valgrind, dir.path(), c.name, large_);
      perItem[c.name] = {small / small_, large / large_};
    }
    bool within = true;
    for (const TCounted& c : counted_) {
      const auto [small, large] = perItem[c.name];
      if (small <= 0 || large <= 0) {
        std::printf("  %-22s not counted\n", c.name.c_str());
        within = false;
        continue;
      }
      within = within && large / small <= growthLimit_;
      std::printf("  %-22s %9.0f -> %9.0f: %.2fx%s", c.name.c_str(), small, large, large / small,
                  large / small > growthLimit_ ? Over(growthLimit_).c_str() : "");
      const auto bare = perItem.find(c.against);
      if (!c.against.empty() && bare != perItem.end() && bare->second.first > 0 && bare->second.second > 0) {
        const double atSmall = small / bare->second.first;
        const double atLarge = large / bare->second.second;
        within = within && atSmall <= ratioLimit_ && atLarge <= ratioLimit_;
        std::printf("   against %s: %.2fx%s, %.2fx%s", c.against.c_str(), atSmall,
                    atSmall > ratioLimit_ ? Over(ratioLimit_).c_str() : "", atLarge,
                    atLarge > ratioLimit_ ? Over(ratioLimit_).c_str() : "");
      }
      std::printf("\n");
    }
    if (within)
      std::printf("  Every command does at most %.2fx the instructions of its bare program and at most %.2fx\n"
                  "  as many per %s at %d %ss as at %d. Its wall time per %s may grow more: the larger\n"
                  "  document no longer fits in the processor's caches and every pass over it waits on\n"
                  "  memory, as the bare programs' passes do.\n",
                  ratioLimit_, growthLimit_, unit_.c_str(), large_, unit_.c_str(), small_, unit_.c_str());
    std::fflush(stdout);
#endif
  }

 private:
  static constexpr const char* kChildFlag = "--count_instructions_of=";

  static std::string Over(double limit) {
    char text[32];
    std::snprintf(text, sizeof text, "  OVER %.2fx", limit);
    return text;
  }

  const TCounted* Find(const std::string& name) const {
    for (const TCounted& c : counted_)
      if (c.name == name) return &c;
    return nullptr;
  }

  int RunChild(const std::string& which) const {
    const std::size_t slash = which.rfind('/');
    const TCounted* counted = slash == std::string::npos ? nullptr : Find(which.substr(0, slash));
    if (!counted) {
      std::fprintf(stderr, "no command %s to count\n", which.c_str());
      return 2;
    }
    const TRun run = counted->make(std::atoi(which.c_str() + slash + 1));
    run();
#if OLVANTA_BENCH_CALLGRIND
    CALLGRIND_ZERO_STATS;
    CALLGRIND_START_INSTRUMENTATION;
#endif
    run();
#if OLVANTA_BENCH_CALLGRIND
    CALLGRIND_STOP_INSTRUMENTATION;
#endif
    return 0;
  }

  // The instructions of one run of `name` at `size`; negative when it could
  // not be counted.
  static double Count(const QString& valgrind, const QString& dir, const std::string& name, int size) {
    const QString out = QStringLiteral("%1/%2_%3.out").arg(dir, QString::fromStdString(name)).arg(size);
    std::error_code error;
    const std::string self = std::filesystem::read_symlink("/proc/self/exe", error).string();
    if (error) return -1;
    std::string args[] = {valgrind.toStdString(),
                          "--tool=callgrind",
                          "--instr-atstart=no",
                          "--quiet",
                          "--callgrind-out-file=" + QFile::encodeName(out).toStdString(),
                          self,
                          kChildFlag + name + "/" + std::to_string(size)};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    // The same hash tables in every run; the rest of the environment as ours.
    std::vector<std::string> env = {"QT_HASH_SEED=0"};
    for (char** e = environ; *e; ++e)
      if (std::strncmp(*e, "QT_HASH_SEED=", 13) != 0) env.push_back(*e);
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    // The command's own output is not wanted; valgrind's errors are.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return -1;
    int status = 0;
    while (waitpid(pid, &status, 0) < 0)
      if (errno != EINTR) return -1;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
    QFile file(out);
    if (!file.open(QIODevice::ReadOnly)) return -1;
    // "totals:" holds the events counted while instrumented ("summary:" is
    // what was left after the last zeroing, which is nothing here).
    while (!file.atEnd()) {
      const QByteArray line = file.readLine().trimmed();
      if (line.startsWith("totals:")) return line.mid(7).trimmed().split(' ').value(0).toDouble();
    }
    return -1;
  }

  std::vector<TCounted> counted_;
  int small_;
  int large_;
  std::string unit_;
  double ratioLimit_;
  double growthLimit_;
  bool enabled_ = true;
};

}  // namespace benchinstructions
