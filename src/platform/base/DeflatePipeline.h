#pragma once
// Deflates files on worker threads ahead of the archive writer, in the order
// they were added, with a bounded look-ahead. Each worker keeps one deflate
// stream for all its files.
//
// Before any file is deflated, the workers probe every file. A file whose
// first bytes name a format that is compressed already (pictures, movies,
// archives: PackedFormat) is kept as it is: deflate gains nothing on such
// data but costs the most time, and the start of such a file, its tables and
// headers, often deflates well and says nothing of the rest. Any other
// file's first KiB is deflated alone, and a file whose probe does not shrink
// is kept as it is too. The writer learns which files are stored
// (WaitProbes, Stored) before it writes the first entry.

#include <zlib.h>

#include <QByteArray>
#include <QString>

#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class TDeflatePipeline {
 public:
  // Files up to this size are deflated ahead and handed to libzip already
  // compressed; larger ones are streamed through libzip.
  static constexpr qint64 MaxFileSize = qint64(8) << 20;
  // Bytes of files the workers may hold beyond what the writer has taken.
  static constexpr qint64 Budget = qint64(64) << 20;
  // The bytes at the start of a file that decide whether it is deflated.
  static constexpr qint64 ProbeSize = 1024;
  // Files each worker may take beyond the one the writer waits for, within
  // the Budget: enough that workers on small files do not wait for the
  // writer each time it is slow to take one.
  static constexpr std::size_t JobsAheadPerWorker = 64;

  struct TJob {
    QString path;
    qint64 expectedSize = 0;
    bool probed = false;
    bool stored = false;  // kept as it is: deflate would not shrink it
    bool done = false;
    bool failed = false;
    int error = 0;  // the system's, when the file could not be read
    QByteArray data;  // raw deflate stream, or the file's bytes when stored
    quint32 crc = 0;  // of the file's bytes; not computed for stored files
    qint64 size = 0;  // bytes read
  };

  explicit TDeflatePipeline(int level) : level_(level) {}
  ~TDeflatePipeline() { Stop(); }
  TDeflatePipeline(const TDeflatePipeline&) = delete;
  TDeflatePipeline& operator=(const TDeflatePipeline&) = delete;

  // Adds a file before Start; returns its job number.
  int Add(const QString& path, qint64 size);
  void Start();
  // Ends the workers; jobs not yet done stay undone.
  void Stop();
  // Waits until every file is probed; false when the pipeline was stopped first.
  bool WaitProbes();
  // After WaitProbes: whether job `index` is stored rather than deflated.
  bool Stored(int index) const { return jobs_[std::size_t(index)]->stored; }
  // The finished job `index`; null when the pipeline was stopped first.
  const TJob* Wait(int index);
  // Frees the data of job `index`, which the writer has copied, and lets the
  // workers run further ahead.
  void Release(int index);

  // True when the `size` bytes at `head`, a file's start, begin a format
  // whose content is compressed as a whole (the list is in the source).
  static bool PackedFormat(const char* head, qint64 size);
  // True when deflating the `size` bytes at `head` (a file's first
  // ProbeSize bytes, or all of a shorter file) with `zs` saves less than a
  // 32nd of them. `zs` is a raw deflate stream; it is reset first.
  static bool Incompressible(z_stream& zs, const char* head, qint64 size);
  // True when the file at `path` is to be stored: it is of a packed format,
  // or its first KiB, deflated with a stream of its own at `level`, does not
  // shrink. False when it cannot be read (the writer then reports it).
  static bool FileIsStored(const QString& path, int level);

 private:
  bool MayTakeNext() const;
  void Work();
  // Probes one file; true when that finished the job (a small file, whose
  // probe is its whole compression, or a failure).
  static bool Probe(TJob& job, z_stream& zs);
  // Reads the job's file whole, into `input` (a worker's buffer, kept from
  // file to file) when it is deflated.
  static bool Compress(TJob& job, z_stream& zs, QByteArray& input);

  const int level_;
  std::vector<std::unique_ptr<TJob>> jobs_;
  std::vector<std::thread> threads_;
  std::mutex mutex_;
  std::condition_variable done_;  // the writer waits: a job finished, or every probe
  std::condition_variable room_;  // the workers wait: a job released, or probed
  std::size_t nextProbe_ = 0;
  std::size_t probed_ = 0;
  std::size_t next_ = 0;
  std::size_t released_ = 0;
  std::size_t window_ = 1;
  int waitingFor_ = -1;  // the job the writer waits for, if any
  qint64 inFlight_ = 0;
  bool stopping_ = false;
};
