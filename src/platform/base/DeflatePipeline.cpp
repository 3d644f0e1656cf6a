#include "platform/base/DeflatePipeline.h"

#include <QFile>
#include <QThread>

#include <algorithm>
#include <cstring>

namespace {

bool InitRawDeflate(z_stream& zs, int level) {
  std::memset(&zs, 0, sizeof zs);
  return deflateInit2(&zs, level, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) == Z_OK;
}

// The most bytes a deflate stream of `size` bytes may take to count as
// worth it: it must save at least a 32nd of them.
qint64 DeflateLimit(qint64 size) { return size - size / 32 - 1; }

// Deflates the `size` bytes at `data` into `out` when the stream fits in
// DeflateLimit(size) bytes; false otherwise (`out` is then undefined).
bool DeflateWithin(z_stream& zs, const char* data, qint64 size, QByteArray& out) {
  const qint64 limit = DeflateLimit(size);
  if (limit <= 0 || deflateReset(&zs) != Z_OK) return false;
  // One byte more than allowed: a stream that fits ends with room to spare,
  // so deflate reports its end.
  out.resize(qsizetype(limit + 1));
  zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data));
  zs.avail_in = uInt(size);
  zs.next_out = reinterpret_cast<Bytef*>(out.data());
  zs.avail_out = uInt(out.size());
  if (deflate(&zs, Z_FINISH) != Z_STREAM_END || qint64(zs.total_out) > limit) return false;
  out.resize(qsizetype(zs.total_out));
  return true;
}

}  // namespace

int TDeflatePipeline::Add(const QString& path, qint64 size) {
  auto job = std::make_unique<TJob>();
  job->path = path;
  job->expectedSize = size;
  jobs_.push_back(std::move(job));
  return int(jobs_.size()) - 1;
}

void TDeflatePipeline::Start() {
  const int count = std::clamp(QThread::idealThreadCount(), 1, 8);
  window_ = std::size_t(count) * 4 + 2;
  for (int i = 0; i < count && i < int(jobs_.size()); ++i) threads_.emplace_back([this] { Work(); });
}

void TDeflatePipeline::Stop() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  for (std::thread& t : threads_) t.join();
  threads_.clear();
}

bool TDeflatePipeline::WaitProbes() {
  std::unique_lock<std::mutex> lock(mutex_);
  changed_.wait(lock, [&] { return stopping_ || probed_ == jobs_.size(); });
  return probed_ == jobs_.size();
}

const TDeflatePipeline::TJob* TDeflatePipeline::Wait(int index) {
  std::unique_lock<std::mutex> lock(mutex_);
  TJob* job = jobs_[std::size_t(index)].get();
  changed_.wait(lock, [&] { return stopping_ || job->done; });
  return job->done ? job : nullptr;
}

void TDeflatePipeline::Release(int index) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    TJob& job = *jobs_[std::size_t(index)];
    job.data = QByteArray();
    inFlight_ -= job.expectedSize;
    released_ = std::max(released_, std::size_t(index) + 1);
  }
  changed_.notify_all();
}

bool TDeflatePipeline::MayTakeNext() const {
  return next_ < jobs_.size() && jobs_[next_]->probed && next_ < released_ + window_ &&
         (inFlight_ < Budget || next_ == released_);
}

void TDeflatePipeline::Work() {
  z_stream zs;
  const bool ready = InitRawDeflate(zs, level_);
  // Every file is probed first: the writer needs all the answers before it
  // writes the first entry.
  for (;;) {
    std::unique_lock<std::mutex> lock(mutex_);
    if (stopping_ || nextProbe_ >= jobs_.size()) break;
    TJob& job = *jobs_[nextProbe_++];
    lock.unlock();
    const bool finished = ready ? Probe(job, zs) : (job.failed = true);
    lock.lock();
    job.probed = true;
    job.done = finished;
    ++probed_;
    lock.unlock();
    changed_.notify_all();
  }
  for (;;) {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [&] { return stopping_ || next_ >= jobs_.size() || MayTakeNext(); });
    if (stopping_ || next_ >= jobs_.size()) break;
    TJob& job = *jobs_[next_++];
    inFlight_ += job.expectedSize;
    if (job.done) continue;  // a small file, finished by its probe
    lock.unlock();
    job.failed = !ready || !Compress(job, zs);
    lock.lock();
    job.done = true;
    lock.unlock();
    changed_.notify_all();
  }
  if (ready) deflateEnd(&zs);
}

bool TDeflatePipeline::Incompressible(z_stream& zs, const char* head, qint64 size) {
  QByteArray out;
  return !DeflateWithin(zs, head, size, out);
}

bool TDeflatePipeline::FileIsIncompressible(const QString& path, int level) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return false;
  const QByteArray head = file.read(ProbeSize);
  z_stream zs;
  if (head.isEmpty() || !InitRawDeflate(zs, level)) return false;
  const bool incompressible = Incompressible(zs, head.constData(), head.size());
  deflateEnd(&zs);
  return incompressible;
}

bool TDeflatePipeline::Probe(TJob& job, z_stream& zs) {
  QFile file(job.path);
  if (!file.open(QIODevice::ReadOnly)) return job.failed = true;
  if (job.expectedSize > ProbeSize) {
    const QByteArray head = file.read(ProbeSize);
    if (file.error() != QFileDevice::NoError) return job.failed = true;
    job.stored = Incompressible(zs, head.constData(), head.size());
    return false;
  }
  // A small file: its probe is its whole compression.
  const QByteArray input = file.readAll();
  if (file.error() != QFileDevice::NoError) return job.failed = true;
  job.size = input.size();
  if (DeflateWithin(zs, input.constData(), input.size(), job.data)) {
    job.crc = quint32(crc32_z(crc32_z(0, nullptr, 0), reinterpret_cast<const Bytef*>(input.constData()),
                              z_size_t(input.size())));
  } else {
    job.stored = true;
    job.data = input;
  }
  return true;
}

bool TDeflatePipeline::Compress(TJob& job, z_stream& zs) {
  QFile file(job.path);
  if (!file.open(QIODevice::ReadOnly)) return false;
  const QByteArray input = file.readAll();
  if (file.error() != QFileDevice::NoError) return false;
  job.size = input.size();
  if (job.stored) {
    job.data = input;  // libzip sums the checksum of stored data itself
    return true;
  }
  job.crc = quint32(crc32_z(crc32_z(0, nullptr, 0), reinterpret_cast<const Bytef*>(input.constData()),
                            z_size_t(input.size())));
  if (deflateReset(&zs) != Z_OK) return false;
  job.data.resize(qsizetype(deflateBound(&zs, uLong(input.size()))));
  zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(input.constData()));
  zs.avail_in = uInt(input.size());
  zs.next_out = reinterpret_cast<Bytef*>(job.data.data());
  zs.avail_out = uInt(job.data.size());
  // With deflateBound's room one call finishes the stream.
  if (deflate(&zs, Z_FINISH) != Z_STREAM_END) return false;
  job.data.resize(qsizetype(zs.total_out));
  return true;
}
