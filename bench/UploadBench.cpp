// Uploading a folder of 1,000 files over the loopback to the test FTP server,
// against a bare libcurl loop that stores the same files on one connection.
// Ours also lists the tree through the folder opened once, opens each file
// from its folder and checks it a regular file, lists each remote folder,
// makes it, stores every file under a temporary name and renames it over the
// target.
//
//   build/bench/UploadBench
//
// Prints Google Benchmark's table, then the ratio of the median wall times
// (ours / bare loop).
//
// BM_CancelStalled/N: the time from the upload worker's Cancel to its end
// while the server never answers one command (N indexes kStalled), with the
// client's time limits far beyond it; a fresh server for each run, outside
// the time.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QThread>

#include <curl/curl.h>

#include <atomic>
#include <cstdio>
#include <iterator>
#include <memory>
#include <string>

#include "core/publish/FolderUpload.h"
#include "core/publish/FtpThread.h"
#include "platform/base/FtpClient.h"
#include "support/FtpTestServer.h"
#include "support/TestEnv.h"
#include "BenchSupport.h"

namespace {

constexpr int kFiles = 1000;

struct TBench {
  TFtpTestServer* server = nullptr;
  QString local;
  QString small;  // a folder of two files, for the cancels
  int run = 0;
};

TBench& Bench() {
  static TBench bench;
  return bench;
}

// 1,000 files of 1 to 16 KB in 20 folders below "olvanta".
void BuildFolder(const QString& local) {
  QRandomGenerator random(7);
  qint64 total = 0;
  for (int i = 0; i < kFiles; ++i) {
    const int size = 1024 + random.bounded(15 * 1024);
    benchsupport::Write(local + QStringLiteral("/olvanta/d%1/f%2.bin").arg(i % 20).arg(i),
                        benchsupport::NoiseBytes(random, size));
    total += size;
  }
  std::printf("Local folder: %d files, %.1f MB\n", kFiles, double(total) / 1e6);
}

void BM_FolderUpload(benchmark::State& state) {
  TBench& b = Bench();
  for (auto _ : state) {
    const QString remote = QStringLiteral("ours%1").arg(++b.run);
    TFtpClient client;
    if (!client.Connect(b.server->Login()) || !client.MakeDir(remote) || !client.ChangeDir(remote)) {
      state.SkipWithError("connect failed");
      break;
    }
    std::atomic<bool> cancelled{false};
    TFolderUpload upload(client, cancelled);
    if (upload.Upload(b.local, {}) != TFolderUpload::TOutcome::Done) {
      std::fprintf(stderr, "%s\n", qPrintable(upload.ErrorText()));
      state.SkipWithError("upload failed");
    }
  }
}

size_t ReadFile(char* buffer, size_t size, size_t count, void* file) {
  const qint64 n = static_cast<QFile*>(file)->read(buffer, qint64(size * count));
  return n < 0 ? CURL_READFUNC_ABORT : size_t(n);
}

void BM_BareCurlLoop(benchmark::State& state) {
  TBench& b = Bench();
  const QStringList files = LocalUploadFiles(b.local);
  for (auto _ : state) {
    const QString remote = QStringLiteral("bare%1").arg(++b.run);
    CURL* curl = curl_easy_init();
    for (const QString& file : files) {
      QFile in(b.local + QLatin1Char('/') + file);
      in.open(QIODevice::ReadOnly);
      const QByteArray url =
          QStringLiteral("ftp://127.0.0.1:%1/%2/%3").arg(b.server->Port()).arg(remote, file).toUtf8();
      curl_easy_reset(curl);
      curl_easy_setopt(curl, CURLOPT_URL, url.constData());
      curl_easy_setopt(curl, CURLOPT_USERNAME, TFtpTestServer::User);
      curl_easy_setopt(curl, CURLOPT_PASSWORD, TFtpTestServer::Password);
      curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
      curl_easy_setopt(curl, CURLOPT_FTP_CREATE_MISSING_DIRS, long(CURLFTP_CREATE_DIR));
      curl_easy_setopt(curl, CURLOPT_READFUNCTION, &ReadFile);
      curl_easy_setopt(curl, CURLOPT_READDATA, &in);
      curl_easy_setopt(curl, CURLOPT_INFILESIZE_LARGE, curl_off_t(in.size()));
      if (const CURLcode rc = curl_easy_perform(curl); rc != CURLE_OK) {
        std::fprintf(stderr, "%s\n", curl_easy_strerror(rc));
        state.SkipWithError("store failed");
        break;
      }
    }
    curl_easy_cleanup(curl);
  }
}

struct TStalled {
  const char* verb;
  bool noMlsd;
};
constexpr TStalled kStalled[] = {{"CWD", false},  {"MKD", false},  {"MLSD", false}, {"LIST", true},
                                 {"STOR", false}, {"RNFR", false}, {"QUIT", false}};

void BM_CancelStalled(benchmark::State& state) {
  TBench& b = Bench();
  const TStalled& stalled = kStalled[state.range(0)];
  state.SetLabel(stalled.verb);
  TFtpLimits limits;
  limits.ResponseSeconds = 3600;
  limits.LowSpeedSeconds = 3600;
  const QString seen = QStringLiteral("cmd ") + QString::fromUtf8(stalled.verb);
  for (auto _ : state) {
    TFtpServerOptions options;
    options.Stall = {QString::fromUtf8(stalled.verb)};
    options.NoMlsd = stalled.noMlsd;
    TFtpTestServer server(options);
    auto client = std::make_unique<TFtpClient>();
    client->SetLimits(limits);
    if (server.Port() == 0 || !client->Connect(server.Login())) {
      state.SkipWithError("connect failed");
      break;
    }
    TFtpThread thread(std::move(client), b.small);
    thread.start();
    const QDeadlineTimer deadline(60000);
    while (!deadline.hasExpired() && server.Events(seen).isEmpty()) QThread::msleep(5);
    if (server.Events(seen).isEmpty()) {
      state.SkipWithError("the command never reached the server");
      break;
    }
    QElapsedTimer clock;
    clock.start();
    thread.Cancel();
    thread.wait();
    state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
  }
}

// One upload per repetition: the ratio takes the median run of each side.
BENCHMARK(BM_FolderUpload)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(5);
BENCHMARK(BM_BareCurlLoop)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(5);
BENCHMARK(BM_CancelStalled)->DenseRange(0, int(std::size(kStalled)) - 1)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
  testenv::InitProcess();
  QCoreApplication app(argc, argv);
  if (!benchsupport::InitializeInterleaved(argc, argv, 0)) return 1;
  curl_global_init(CURL_GLOBAL_DEFAULT);
  TFtpTestServer server;
  if (server.Port() == 0) {
    std::fprintf(stderr, "the FTP test server did not start\n");
    return 1;
  }
  TBench& b = Bench();
  b.server = &server;
  b.local = testenv::MakeDir(QStringLiteral("local"));
  BuildFolder(b.local);
  b.small = testenv::MakeDir(QStringLiteral("small"));
  benchsupport::Write(b.small + QStringLiteral("/index.htm"), "<html></html>");
  benchsupport::Write(b.small + QStringLiteral("/olvanta/map.bin"), QByteArray(4096, 'm'));

  benchsupport::TMedianReporter reporter(std::string(), {{"BM_FolderUpload", "BM_BareCurlLoop"}});
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  const double ours = reporter.Median("BM_FolderUpload");
  const double bare = reporter.Median("BM_BareCurlLoop");
  if (ours > 0 && bare > 0) std::printf("\nUpload / bare libcurl loop: %.2f\n", ours / bare);
  return 0;
}
