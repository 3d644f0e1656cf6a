#pragma once
// Deflates files on worker threads ahead of the archive writer, in the order
// they were added, with a bounded look-ahead. Each worker keeps one deflate
// stream for all its files.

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

  struct TJob {
    QString path;
    qint64 expectedSize = 0;
    bool done = false;
    bool failed = false;
    QByteArray data;  // raw deflate stream
    quint32 crc = 0;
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
  // The finished job `index`; null when the pipeline was stopped first.
  const TJob* Wait(int index);
  // Frees the data of job `index`, which the writer has copied, and lets the
  // workers run further ahead.
  void Release(int index);

 private:
  bool MayTakeNext() const;
  void Work();
  static bool Compress(TJob& job, z_stream& zs);

  const int level_;
  std::vector<std::unique_ptr<TJob>> jobs_;
  std::vector<std::thread> threads_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::size_t next_ = 0;
  std::size_t released_ = 0;
  std::size_t window_ = 1;
  qint64 inFlight_ = 0;
  bool stopping_ = false;
};
