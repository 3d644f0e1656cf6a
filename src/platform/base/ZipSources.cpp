#include "platform/base/ZipSources.h"

#include <cerrno>
#include <cstring>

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
      if (!sink->file.open(QIODevice::WriteOnly)) return sink->Fail(ZIP_ER_TMPOPEN, sink->file.errorString());
      return 0;
    case ZIP_SOURCE_WRITE: {
      const qint64 n = sink->file.write(static_cast<const char*>(data), qint64(len));
      if (n != qint64(len)) return sink->Fail(ZIP_ER_WRITE, WriteFailureReason(sink->file));
      return n;
    }
    case ZIP_SOURCE_SEEK_WRITE: {
      const zip_int64_t offset = zip_source_seek_compute_offset(
          zip_uint64_t(sink->file.pos()), zip_uint64_t(sink->file.size()), data, len, &sink->error);
      if (offset < 0) return -1;
      if (!sink->file.seek(offset)) return sink->Fail(ZIP_ER_SEEK, sink->file.errorString());
      return 0;
    }
    case ZIP_SOURCE_TELL_WRITE:
      return sink->file.pos();
    case ZIP_SOURCE_COMMIT_WRITE: {
      // commit() misses a failure of the final flush (a full disk), so the
      // data goes to the disk first.
      QString reason;
      if (!FlushToDisk(sink->file, &reason)) {
        sink->file.cancelWriting();
        return sink->Fail(ZIP_ER_WRITE, reason);
      }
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
        zip_error_set(&source->error, ZIP_ER_OPEN, ENOENT);
        return -1;
      }
      return 0;
    case ZIP_SOURCE_READ: {
      const qint64 n = source->file.read(static_cast<char*>(data), qint64(len));
      if (n < 0) {
        zip_error_set(&source->error, ZIP_ER_READ, EIO);
        return -1;
      }
      return CountRead(source, n, n);
    }
    case ZIP_SOURCE_CLOSE:
      source->file.close();
      return 0;
    case ZIP_SOURCE_STAT: {
      auto* st = ZIP_SOURCE_GET_ARGS(zip_stat_t, data, len, &source->error);
      if (!st) return -1;
      zip_stat_init(st);
      st->valid = ZIP_STAT_SIZE | ZIP_STAT_MTIME;
      st->size = zip_uint64_t(source->size);
      st->mtime = source->modified;
      return sizeof(zip_stat_t);
    }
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
      st->valid = ZIP_STAT_SIZE | ZIP_STAT_COMP_SIZE | ZIP_STAT_COMP_METHOD | ZIP_STAT_CRC | ZIP_STAT_MTIME;
      st->size = zip_uint64_t(source->size);
      st->comp_size = zip_uint64_t(source->packedSize);
      st->comp_method = ZIP_CM_DEFLATE;
      st->crc = source->crc;
      st->mtime = source->modified;
      return sizeof(zip_stat_t);
    }
    default:
      return CommonReadCommand(source, data, len, cmd);
  }
}
