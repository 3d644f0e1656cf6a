#include "platform/base/DeflatePipeline.h"

#include <QFile>
#include <QThread>

#include <algorithm>
#include <cstring>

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
  return next_ < jobs_.size() && next_ < released_ + window_ && (inFlight_ < Budget || next_ == released_);
}

void TDeflatePipeline::Work() {
  z_stream zs;
  std::memset(&zs, 0, sizeof zs);
  const bool ready = deflateInit2(&zs, level_, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) == Z_OK;
  for (;;) {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [&] { return stopping_ || next_ >= jobs_.size() || MayTakeNext(); });
    if (stopping_ || next_ >= jobs_.size()) break;
    TJob& job = *jobs_[next_++];
    inFlight_ += job.expectedSize;
    lock.unlock();
    job.failed = !ready || !Compress(job, zs);
    lock.lock();
    job.done = true;
    lock.unlock();
    changed_.notify_all();
  }
  if (ready) deflateEnd(&zs);
}

bool TDeflatePipeline::Compress(TJob& job, z_stream& zs) {
  QFile file(job.path);
  if (!file.open(QIODevice::ReadOnly)) return false;
  const QByteArray input = file.readAll();
  if (file.error() != QFileDevice::NoError) return false;
  job.size = input.size();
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
