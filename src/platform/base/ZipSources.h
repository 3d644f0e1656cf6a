#pragma once
// The libzip sources behind TZipArchive: for Create, the archive file itself,
// written through a TSaveFile (a temporary file that replaces the target only
// on commit), plain files streamed through libzip's deflate, and files that
// TDeflatePipeline deflated ahead; for reading, the archive file opened once.
// Internal to the zip layer.

#include <zip.h>

#include <QFile>
#include <QString>

#include <ctime>
#include <vector>

#include "platform/base/DeflatePipeline.h"
#include "platform/base/SaveFile.h"
#include "platform/base/ZipArchive.h"

inline constexpr qint64 kProgressStep = qint64(256) << 10;

// Progress shared by the sources of one operation, reported in steps, and
// the first file they could not read.
struct TZipProgressState {
  const TZipProgress* callback = nullptr;
  qint64 done = 0;
  qint64 total = 0;
  qint64 reported = -1;
  bool cancelled = false;
  QString unreadFile;
  QString unreadReason;  // the system's

  // Notes that the file `path` could not be read, for the system's `reason`.
  void Unread(const QString& path, const QString& reason) {
    if (!unreadFile.isEmpty()) return;
    unreadFile = path;
    unreadReason = reason;
  }

  bool Report(bool force = false) {
    if (!callback || !*callback) return true;
    if (!force && reported >= 0 && done - reported < kProgressStep) return true;
    reported = done;
    if (!(*callback)(qMin(done, total), total)) cancelled = true;
    return !cancelled;
  }
  bool Add(qint64 bytes) {
    done += bytes;
    return Report();
  }
};

// The archive file as libzip writes it: a TSaveFile, so the data goes to a
// temporary file in the target folder that replaces the target on commit.
// A link at its name is written through or replaced as the caller of
// TZipArchive::Create says.
// libzip writes in small pieces and goes back to complete each entry's
// header; the sink gathers the pieces in a buffer of its own, where such a
// header is usually completed too, and writes it out in large blocks.
struct TZipSaveSink {
  static constexpr std::size_t BufferSize = std::size_t(1) << 20;
  // Bytes written between the requests that the disk start writing them.
  static constexpr qint64 WritebackStep = qint64(8) << 20;

  TZipSaveSink(const QString& path, TLinkAtName links) : file(path, links) { zip_error_init(&error); }
  ~TZipSaveSink() { zip_error_fini(&error); }
  TSaveFile file;
  zip_error_t error;
  QString failure;
  std::vector<char> buffer;  // bytes from bufferStart on, not yet written
  qint64 bufferStart = 0;
  qint64 position = 0;    // where libzip writes next
  qint64 size = 0;        // of the archive as written so far
  qint64 writebackStart = 0;  // the disk has been asked to write what lies before

  zip_int64_t Fail(int code, const QString& text) {
    zip_error_set(&error, code, 0);
    if (failure.isEmpty()) failure = text;
    return -1;
  }
  // Writes `length` bytes at `position`; false with `failure` set when the
  // system refused them.
  bool Write(const char* data, qint64 length);
  // Writes the buffer out.
  bool Flush();
};

zip_int64_t ZipSaveSinkCallback(void* userdata, void* data, zip_uint64_t len, zip_source_cmd_t cmd);

// One file of the tree, read when libzip writes its entry.
struct TZipFileSource {
  QFile file;
  qint64 size = 0;
  std::time_t modified = 0;
  TZipProgressState* progress = nullptr;
  zip_error_t error;

  TZipFileSource(const QString& path, qint64 size, std::time_t modified, TZipProgressState* progress)
      : file(path), size(size), modified(modified), progress(progress) {
    zip_error_init(&error);
  }
  ~TZipFileSource() { zip_error_fini(&error); }
};

zip_int64_t ZipFileSourceCallback(void* userdata, void* data, zip_uint64_t len, zip_source_cmd_t cmd);

// One file the pipeline deflated, or read whole when it is stored, copied
// into the archive as it is.
struct TZipDeflatedSource {
  TDeflatePipeline* pipeline = nullptr;
  int job = 0;
  std::time_t modified = 0;
  TZipProgressState* progress = nullptr;
  const TDeflatePipeline::TJob* ready = nullptr;  // between OPEN and CLOSE
  bool fetched = false;
  bool released = false;
  bool stored = false;
  qint64 size = 0;
  qint64 packedSize = 0;
  quint32 crc = 0;
  qint64 offset = 0;
  zip_error_t error;

  TZipDeflatedSource(TDeflatePipeline* pipeline, int job, std::time_t modified, TZipProgressState* progress)
      : pipeline(pipeline), job(job), modified(modified), progress(progress) {
    zip_error_init(&error);
  }
  ~TZipDeflatedSource() { zip_error_fini(&error); }

  // Waits for the job; its sizes and checksum stay known after its data is released.
  bool Fetch() {
    if (!fetched && !released) {
      const TDeflatePipeline::TJob* done = pipeline->Wait(job);
      if (done && !done->failed) {
        fetched = true;
        size = done->size;
        packedSize = done->data.size();
        crc = done->crc;
        stored = done->stored;
        ready = done;
      } else if (done && done->error) {
        progress->Unread(done->path, qt_error_string(done->error));
      }
    }
    if (fetched) return true;
    zip_error_set(&error, ZIP_ER_READ, EIO);
    return false;
  }
};

zip_int64_t ZipDeflatedSourceCallback(void* userdata, void* data, zip_uint64_t len, zip_source_cmd_t cmd);

// An archive file opened once for reading. Every reader of one operation
// reads it through this descriptor, each through a source of its own
// (ZipInputSource) with a position of its own, so that what was checked is
// what is unpacked, whatever comes to stand at the file's name meanwhile.
class TZipInputFile {
 public:
  TZipInputFile() = default;
  ~TZipInputFile();
  TZipInputFile(const TZipInputFile&) = delete;
  TZipInputFile& operator=(const TZipInputFile&) = delete;

  // Opens `path` for reading (a link there is followed: the caller names the
  // file) without waiting on a pipe or a device, and keeps it only when it
  // is a regular file; false with `error` set otherwise. Nothing is read.
  bool Open(const QString& path, QString& error);
  int Handle() const { return fd_; }
  // As the file was when opened; the sources read no further.
  qint64 Size() const { return size_; }
  std::time_t Modified() const { return modified_; }

 private:
  int fd_ = -1;
  qint64 size_ = 0;
  std::time_t modified_ = 0;
};

// A libzip source that reads `file` with pread, from a position of its own;
// `file` outlives it. Null with `error` set when libzip cannot make one.
zip_source_t* ZipInputSource(const TZipInputFile& file, zip_error_t* error);
