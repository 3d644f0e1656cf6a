#include "platform/base/ZipSources.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/base/FaultPoint.h"
#include "platform/base/FileWriteFailure.h"

namespace {

// The commands that both read sources answer alike: what they support, their
// error, their release, and the refusal of anything else.
template <class TSource>
zip_int64_t CommonReadCommand(TSource* source, void* data, zip_uint64_t len, zip_source_cmd_t cmd) {
  switch (cmd) {
    case ZIP_SOURCE_SUPPORTS:
      return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE,
                                            ZIP_SOURCE_STAT, ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE,
                                            ZIP_SOURCE_SUPPORTS, -1);
    case ZIP_SOURCE_ERROR:
      return zip_error_to_data(&source->error, data, len);
    case ZIP_SOURCE_FREE:
      delete source;
      return 0;
    default:
      zip_error_set(&source->error, ZIP_ER_OPNOTSUPP, 0);
      return -1;
  }
}

// Answers ZIP_SOURCE_STAT with a source's size and time of change.
zip_int64_t StatSizeAndTime(zip_error_t* error, void* data, zip_uint64_t len, qint64 size, std::time_t modified) {
  auto* st = ZIP_SOURCE_GET_ARGS(zip_stat_t, data, len, error);
  if (!st) return -1;
  zip_stat_init(st);
  st->valid = ZIP_STAT_SIZE | ZIP_STAT_MTIME;
  st->size = zip_uint64_t(size);
  st->mtime = modified;
  return sizeof(zip_stat_t);
}

// `bytes` read count towards the progress; `result` goes on, or -1 when the
// user cancelled.
template <class TSource>
zip_int64_t CountRead(TSource* source, qint64 bytes, zip_int64_t result) {
  if (!source->progress->Add(bytes)) {
    zip_error_set(&source->error, ZIP_ER_CANCELLED, 0);
    return -1;
  }
  return result;
}

}  // namespace

bool TZipSaveSink::Flush() {
  const char* data = buffer.data();
  std::size_t left = buffer.size();
  qint64 at = bufferStart;
  const qint64 end = bufferStart + qint64(buffer.size());
  while (left > 0) {
    const ssize_t n = ::pwrite(file.handle(), data, left, off_t(at));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      Fail(ZIP_ER_WRITE, qt_error_string(n < 0 ? errno : ENOSPC));
      return false;
    }
    data += n;
    left -= std::size_t(n);
    at += n;
  }
  buffer.clear();  // keeps its capacity
  // The disk starts on what is written while the rest is deflated, so that
  // the sync of the whole archive at the end has only the last of it to
  // wait for. This only starts the writes; the sync still makes them sure.
  if (end - writebackStart >= WritebackStep) {
    ::sync_file_range(file.handle(), off_t(writebackStart), off_t(end - writebackStart), SYNC_FILE_RANGE_WRITE);
    writebackStart = end;
  }
  return true;
}

bool TZipSaveSink::Write(const char* data, qint64 length) {
  const qint64 end = bufferStart + qint64(buffer.size());
  if (buffer.empty() || position < bufferStart || position > end) {
    if (!Flush()) return false;
    bufferStart = position;
  }
  // What lands on bytes already in the buffer replaces them; the rest is added.
  const auto offset = std::size_t(position - bufferStart);
  const std::size_t overlap = std::min(std::size_t(length), buffer.size() - offset);
  std::memcpy(buffer.data() + offset, data, overlap);
  buffer.insert(buffer.end(), data + overlap, data + length);
  position += length;
  size = qMax(size, position);
  if (buffer.size() >= BufferSize && position == bufferStart + qint64(buffer.size())) {
    if (!Flush()) return false;
    bufferStart = position;
  }
  return true;
}

zip_int64_t ZipSaveSinkCallback(void* userdata, void* data, zip_uint64_t len, zip_source_cmd_t cmd) {
  auto* sink = static_cast<TZipSaveSink*>(userdata);
  switch (cmd) {
    case ZIP_SOURCE_SUPPORTS:
      return zip_source_make_command_bitmap(
          ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT, ZIP_SOURCE_ERROR,
          ZIP_SOURCE_FREE, ZIP_SOURCE_SEEK, ZIP_SOURCE_TELL, ZIP_SOURCE_SUPPORTS, ZIP_SOURCE_BEGIN_WRITE,
          ZIP_SOURCE_COMMIT_WRITE, ZIP_SOURCE_ROLLBACK_WRITE, ZIP_SOURCE_WRITE, ZIP_SOURCE_SEEK_WRITE,
          ZIP_SOURCE_TELL_WRITE, ZIP_SOURCE_REMOVE, -1);
    case ZIP_SOURCE_STAT:
      // Always a new archive: whatever the target holds now is only replaced.
      zip_error_set(&sink->error, ZIP_ER_READ, ENOENT);
      return -1;
    case ZIP_SOURCE_OPEN:
    case ZIP_SOURCE_READ:
    case ZIP_SOURCE_SEEK:
    case ZIP_SOURCE_TELL:
      zip_error_set(&sink->error, ZIP_ER_OPNOTSUPP, 0);
      return -1;
    case ZIP_SOURCE_CLOSE:
    case ZIP_SOURCE_FREE:
      return 0;
    case ZIP_SOURCE_ERROR:
      return zip_error_to_data(&sink->error, data, len);
    case ZIP_SOURCE_BEGIN_WRITE:
      // Written through its handle only, by the sink's own buffer.
      if (!sink->file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) || sink->file.handle() < 0)
        return sink->Fail(ZIP_ER_TMPOPEN, sink->file.errorString());
      sink->buffer.reserve(TZipSaveSink::BufferSize + (std::size_t(64) << 10));
      return 0;
    case ZIP_SOURCE_WRITE:
      if (!sink->Write(static_cast<const char*>(data), qint64(len))) return -1;
      return zip_int64_t(len);
    case ZIP_SOURCE_SEEK_WRITE: {
      const zip_int64_t offset = zip_source_seek_compute_offset(zip_uint64_t(sink->position),
                                                                zip_uint64_t(sink->size), data, len, &sink->error);
      if (offset < 0) return -1;
      sink->position = offset;
      return 0;
    }
    case ZIP_SOURCE_TELL_WRITE:
      return sink->position;
    case ZIP_SOURCE_COMMIT_WRITE: {
      // commit() misses a failure of the final flush (a full disk), so the
      // data goes to the disk first.
      QString reason;
      if (!sink->Flush()) {
        sink->file.cancelWriting();
        return -1;
      }
      if (!FlushToDisk(sink->file, &reason)) {
        sink->file.cancelWriting();
        return sink->Fail(ZIP_ER_WRITE, reason);
      }
      sink->file.markSynced();  // one sync is enough
      if (!sink->file.commit()) return sink->Fail(ZIP_ER_WRITE, sink->file.errorString());
      return 0;
    }
    case ZIP_SOURCE_ROLLBACK_WRITE:
      sink->file.cancelWriting();
      return 0;
    case ZIP_SOURCE_REMOVE:
      return 0;  // an empty archive is written by Create itself
    default:
      zip_error_set(&sink->error, ZIP_ER_OPNOTSUPP, 0);
      return -1;
  }
}

zip_int64_t ZipFileSourceCallback(void* userdata, void* data, zip_uint64_t len, zip_source_cmd_t cmd) {
  auto* source = static_cast<TZipFileSource*>(userdata);
  switch (cmd) {
    case ZIP_SOURCE_OPEN:
      if (!source->file.open(QIODevice::ReadOnly)) {
        source->progress->Unread(source->file.fileName(), source->file.errorString());
        zip_error_set(&source->error, ZIP_ER_OPEN, ENOENT);
        return -1;
      }
      return 0;
    case ZIP_SOURCE_READ: {
      const qint64 n = source->file.read(static_cast<char*>(data), qint64(len));
      if (n < 0) {
        source->progress->Unread(source->file.fileName(), source->file.errorString());
        zip_error_set(&source->error, ZIP_ER_READ, EIO);
        return -1;
      }
      return CountRead(source, n, n);
    }
    case ZIP_SOURCE_CLOSE:
      source->file.close();
      return 0;
    case ZIP_SOURCE_STAT:
      return StatSizeAndTime(&source->error, data, len, source->size, source->modified);
    default:
      return CommonReadCommand(source, data, len, cmd);
  }
}

zip_int64_t ZipDeflatedSourceCallback(void* userdata, void* data, zip_uint64_t len, zip_source_cmd_t cmd) {
  auto* source = static_cast<TZipDeflatedSource*>(userdata);
  switch (cmd) {
    case ZIP_SOURCE_OPEN:
      source->offset = 0;
      if (!source->Fetch() || source->released) {
        zip_error_set(&source->error, ZIP_ER_READ, EIO);
        return -1;
      }
      return 0;
    case ZIP_SOURCE_READ: {
      const QByteArray& bytes = source->ready->data;
      const qint64 n = qMin<qint64>(qint64(len), bytes.size() - source->offset);
      std::memcpy(data, bytes.constData() + source->offset, std::size_t(n));
      // Progress counts unpacked bytes, in proportion to the packed ones copied.
      const qint64 size = source->size;
      const qint64 before = bytes.isEmpty() ? 0 : size * source->offset / bytes.size();
      source->offset += n;
      const qint64 after = bytes.isEmpty() ? size : size * source->offset / bytes.size();
      return CountRead(source, after - before, n);
    }
    case ZIP_SOURCE_CLOSE:
      source->pipeline->Release(source->job);
      source->released = true;
      source->ready = nullptr;
      return 0;
    case ZIP_SOURCE_STAT: {
      auto* st = ZIP_SOURCE_GET_ARGS(zip_stat_t, data, len, &source->error);
      if (!st || !source->Fetch()) return -1;
      zip_stat_init(st);
      // libzip sums the checksum of stored data as it copies it.
      st->valid = ZIP_STAT_SIZE | ZIP_STAT_COMP_SIZE | ZIP_STAT_COMP_METHOD | ZIP_STAT_MTIME |
                  (source->stored ? 0 : ZIP_STAT_CRC);
      st->size = zip_uint64_t(source->size);
      st->comp_size = zip_uint64_t(source->packedSize);
      st->comp_method = source->stored ? ZIP_CM_STORE : ZIP_CM_DEFLATE;
      st->crc = source->crc;
      st->mtime = source->modified;
      return sizeof(zip_stat_t);
    }
    default:
      return CommonReadCommand(source, data, len, cmd);
  }
}

TZipInputFile::~TZipInputFile() {
  if (fd_ >= 0) ::close(fd_);
}

namespace {

// What stands at an archive's name when it is no regular file.
QString KindOfNonFile(mode_t mode) {
  if (S_ISDIR(mode)) return QStringLiteral("a folder");
  if (S_ISFIFO(mode)) return QStringLiteral("a named pipe");
  if (S_ISCHR(mode) || S_ISBLK(mode)) return QStringLiteral("a device");
  if (S_ISSOCK(mode)) return QStringLiteral("a socket");
  return QStringLiteral("no regular file");
}

}  // namespace

bool TZipInputFile::Open(const QString& path, QString& error) {
  // Without blocking: a named pipe would otherwise wait for a writer here.
  const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    error = errno == ENOENT ? QStringLiteral("The archive %1 does not exist").arg(path)
                            : QStringLiteral("Cannot read the archive %1: %2").arg(path, qt_error_string(errno));
    return false;
  }
  struct stat st;
  if (::fstat(fd, &st) != 0) {
    error = QStringLiteral("Cannot read the archive %1: %2").arg(path, qt_error_string(errno));
    ::close(fd);
    return false;
  }
  // A pipe, a device or a folder is refused before anything is read from it.
  if (!S_ISREG(st.st_mode)) {
    error = QStringLiteral("The archive %1 is %2, not a file").arg(path, KindOfNonFile(st.st_mode));
    ::close(fd);
    return false;
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  fd_ = fd;
  size_ = qint64(st.st_size);
  modified_ = st.st_mtim.tv_sec;
  ReachFaultPoint(TFaultPoint::ArchiveOpened, QFile::encodeName(path));
  return true;
}

namespace {

// One reader's view of an open archive file.
struct TZipInputSource {
  const TZipInputFile* file = nullptr;
  qint64 position = 0;
  zip_error_t error;

  explicit TZipInputSource(const TZipInputFile* file) : file(file) { zip_error_init(&error); }
  ~TZipInputSource() { zip_error_fini(&error); }
};

zip_int64_t ZipInputSourceCallback(void* userdata, void* data, zip_uint64_t len, zip_source_cmd_t cmd) {
  auto* source = static_cast<TZipInputSource*>(userdata);
  const qint64 size = source->file->Size();
  switch (cmd) {
    case ZIP_SOURCE_SUPPORTS:
      return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
                                            ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, ZIP_SOURCE_SEEK, ZIP_SOURCE_TELL,
                                            ZIP_SOURCE_SUPPORTS, ZIP_SOURCE_ACCEPT_EMPTY, -1);
    case ZIP_SOURCE_OPEN:
      source->position = 0;
      return 0;
    case ZIP_SOURCE_READ: {
      auto* at = static_cast<char*>(data);
      const qint64 want = qMin<qint64>(qint64(qMin<zip_uint64_t>(len, INT64_MAX)), size - source->position);
      qint64 got = 0;
      while (got < want) {
        const ssize_t n = ::pread(source->file->Handle(), at + got, std::size_t(want - got),
                                  off_t(source->position + got));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
          zip_error_set(&source->error, ZIP_ER_READ, errno);
          return -1;
        }
        if (n == 0) break;  // the file was cut short since it was opened
        got += n;
      }
      source->position += got;
      return got;
    }
    case ZIP_SOURCE_CLOSE:
      return 0;
    case ZIP_SOURCE_STAT:
      return StatSizeAndTime(&source->error, data, len, size, source->file->Modified());
    case ZIP_SOURCE_SEEK: {
      const zip_int64_t offset =
          zip_source_seek_compute_offset(zip_uint64_t(source->position), zip_uint64_t(size), data, len, &source->error);
      if (offset < 0) return -1;
      source->position = offset;
      return 0;
    }
    case ZIP_SOURCE_TELL:
      return source->position;
    case ZIP_SOURCE_ACCEPT_EMPTY:
      return 0;  // an empty file is no archive
    default:
      return CommonReadCommand(source, data, len, cmd);
  }
}

}  // namespace

zip_source_t* ZipInputSource(const TZipInputFile& file, zip_error_t* error) {
  auto* source = new TZipInputSource(&file);
  zip_source_t* result = zip_source_function_create(ZipInputSourceCallback, source, error);
  if (!result) delete source;
  return result;
}
