#include "platform/base/DeflatePipeline.h"

#include <fcntl.h>
#include <unistd.h>

#include <QFile>
#include <QThread>

#include <algorithm>
#include <cerrno>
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

// Reads up to `size` bytes of the open file `fd` from `at` into `data`;
// the count read (short only at the end of the file), or -1 on a failure.
qint64 ReadAt(int fd, char* data, qint64 size, qint64 at) {
  qint64 done = 0;
  while (done < size) {
    const ssize_t n = ::pread(fd, data + done, std::size_t(size - done), off_t(at + done));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return -1;
    if (n == 0) break;
    done += n;
  }
  return done;
}

// A file opened for reading, closed when it goes.
struct TInput {
  explicit TInput(const QString& path)
      : fd(::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC)) {}
  ~TInput() {
    if (fd >= 0) ::close(fd);
  }
  TInput(const TInput&) = delete;
  TInput& operator=(const TInput&) = delete;
  const int fd;
};

// Marks `job` failed, as its file could not be read, with the system's
// reason; true: the job is finished.
bool Unread(TDeflatePipeline::TJob& job) {
  job.error = errno;
  return job.failed = true;
}

// All of the open file `fd`, expected to hold `expected` bytes (it may have
// changed since); false on a failed read.
bool ReadWhole(int fd, qint64 expected, QByteArray& bytes) {
  bytes.resize(qsizetype(expected + 1));  // one more: a file that grew is read on
  qint64 size = 0;
  for (;;) {
    const qint64 n = ReadAt(fd, bytes.data() + size, bytes.size() - size, size);
    if (n < 0) return false;
    size += n;
    if (size < bytes.size()) break;
    bytes.resize(bytes.size() * 2);
  }
  bytes.resize(qsizetype(size));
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
  window_ = std::size_t(count) * JobsAheadPerWorker;
  for (int i = 0; i < count && i < int(jobs_.size()); ++i) threads_.emplace_back([this] { Work(); });
}

void TDeflatePipeline::Stop() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  done_.notify_all();
  room_.notify_all();
  for (std::thread& t : threads_) t.join();
  threads_.clear();
}

bool TDeflatePipeline::WaitProbes() {
  std::unique_lock<std::mutex> lock(mutex_);
  done_.wait(lock, [&] { return stopping_ || probed_ == jobs_.size(); });
  return probed_ == jobs_.size();
}

const TDeflatePipeline::TJob* TDeflatePipeline::Wait(int index) {
  std::unique_lock<std::mutex> lock(mutex_);
  TJob* job = jobs_[std::size_t(index)].get();
  waitingFor_ = index;
  done_.wait(lock, [&] { return stopping_ || job->done; });
  waitingFor_ = -1;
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
  room_.notify_all();
}

bool TDeflatePipeline::MayTakeNext() const {
  return next_ < jobs_.size() && jobs_[next_]->probed && next_ < released_ + window_ &&
         (inFlight_ < Budget || next_ == released_);
}

void TDeflatePipeline::Work() {
  z_stream zs;
  const bool ready = InitRawDeflate(zs, level_);
  QByteArray input;  // the file being deflated; its room is kept for the next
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
    const bool last = ++probed_ == jobs_.size();
    lock.unlock();
    // The writer waits for the last probe only; a worker done probing may
    // wait for this one to take the job.
    if (last) done_.notify_one();
    room_.notify_all();
  }
  for (;;) {
    std::unique_lock<std::mutex> lock(mutex_);
    room_.wait(lock, [&] { return stopping_ || next_ >= jobs_.size() || MayTakeNext(); });
    if (stopping_ || next_ >= jobs_.size()) break;
    const int index = int(next_++);
    TJob& job = *jobs_[std::size_t(index)];
    inFlight_ += job.expectedSize;
    if (job.done) continue;  // a small file, finished by its probe
    lock.unlock();
    job.failed = !ready || !Compress(job, zs, input);
    lock.lock();
    job.done = true;
    // The writer takes the jobs in order: it is woken only for the one it waits for.
    const bool awaited = waitingFor_ == index;
    lock.unlock();
    if (awaited) done_.notify_one();
  }
  if (ready) deflateEnd(&zs);
}

bool TDeflatePipeline::PackedFormat(const char* head, qint64 size) {
  const auto* b = reinterpret_cast<const unsigned char*>(head);
  const auto starts = [&](const char* magic, qint64 length, qint64 at = 0) {
    return size >= at + length && std::memcmp(b + at, magic, std::size_t(length)) == 0;
  };
  // Signatures of formats whose data after a short head is entropy-coded or
  // packed as a whole, long enough or holding bytes that are no text, so
  // that no text file begins with one by chance. Containers that may hold
  // raw data (TIFF, BMP, WAV, AVI, PDF) are not among them: the probe
  // decides for those.
  return
      // Pictures: JPEG (its tables come first, then the coded picture), PNG
      // (deflated rows), GIF (LZW), WebP (VP8 in a RIFF container).
      starts("\xFF\xD8\xFF", 3) || starts("\x89PNG\r\n\x1A\n", 8) || starts("GIF87a", 6) ||
      starts("GIF89a", 6) || (starts("RIFF", 4) && starts("WEBP", 4, 8)) ||
      // Zip and the containers built on it (office documents, jar, epub):
      // an entry, an empty archive, a split archive's mark. An archive of
      // stored entries is kept as it is too, which costs room, not time.
      starts("PK\x03\x04", 4) || starts("PK\x05\x06", 4) || starts("PK\x07\x08PK\x03\x04", 8) ||
      // Other archives and packed streams: gzip, bzip2 (its block or end
      // mark after the level), xz, 7z, zstd, rar.
      starts("\x1F\x8B\x08", 3) ||
      (starts("BZh", 3) && size >= 10 && b[3] >= '1' && b[3] <= '9' &&
       (starts("\x31\x41\x59\x26\x53\x59", 6, 4) || starts("\x17\x72\x45\x38\x50\x90", 6, 4))) ||
      starts("\xFD" "7zXZ\x00", 6) || starts("7z\xBC\xAF\x27\x1C", 6) || starts("\x28\xB5\x2F\xFD", 4) ||
      starts("Rar!\x1A\x07", 6) ||
      // Flash movies packed with zlib: the head (a length below 16 MiB),
      // then zlib's first byte.
      (starts("CWS", 3) && size > 8 && b[7] == 0 && b[8] == 0x78) ||
      // Movies and sound: ISO media (MP4, MOV, M4A, HEIC, AVIF; a first box
      // shorter than 64 KiB), Matroska and WebM, Ogg, FLAC, MP3 with its tag.
      (starts("ftyp", 4, 4) && b[0] == 0 && b[1] == 0) || starts("\x1A\x45\xDF\xA3", 4) ||
      starts("OggS\x00", 5) || (starts("fLaC", 4) && size > 4 && (b[4] & 0x7F) == 0) ||
      (starts("ID3", 3) && size > 4 && b[3] >= 2 && b[3] <= 4 && b[4] == 0);
}

bool TDeflatePipeline::Incompressible(z_stream& zs, const char* head, qint64 size) {
  QByteArray out;
  return !DeflateWithin(zs, head, size, out);
}

bool TDeflatePipeline::FileIsStored(const QString& path, int level) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return false;
  const QByteArray head = file.read(ProbeSize);
  if (PackedFormat(head.constData(), head.size())) return true;
  z_stream zs;
  if (head.isEmpty() || !InitRawDeflate(zs, level)) return false;
  const bool incompressible = Incompressible(zs, head.constData(), head.size());
  deflateEnd(&zs);
  return incompressible;
}

bool TDeflatePipeline::Probe(TJob& job, z_stream& zs) {
  const TInput file(job.path);
  if (file.fd < 0) return Unread(job);
  if (job.expectedSize > ProbeSize) {
    char head[ProbeSize];
    const qint64 n = ReadAt(file.fd, head, ProbeSize, 0);
    if (n < 0) return Unread(job);
    job.stored = PackedFormat(head, n) || Incompressible(zs, head, n);
    return false;
  }
  // A small file: its probe is its whole compression.
  QByteArray input;
  if (!ReadWhole(file.fd, job.expectedSize, input)) return Unread(job);
  job.size = input.size();
  if (!PackedFormat(input.constData(), input.size()) &&
      DeflateWithin(zs, input.constData(), input.size(), job.data)) {
    job.crc = quint32(crc32_z(crc32_z(0, nullptr, 0), reinterpret_cast<const Bytef*>(input.constData()),
                              z_size_t(input.size())));
  } else {
    job.stored = true;
    job.data = input;
  }
  return true;
}

bool TDeflatePipeline::Compress(TJob& job, z_stream& zs, QByteArray& input) {
  const TInput file(job.path);
  if (file.fd < 0) return !Unread(job);
  if (job.stored) {
    // libzip sums the checksum of stored data itself.
    if (!ReadWhole(file.fd, job.expectedSize, job.data)) return !Unread(job);
    job.size = job.data.size();
    return true;
  }
  if (!ReadWhole(file.fd, job.expectedSize, input)) return !Unread(job);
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
