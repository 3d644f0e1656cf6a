#include "core/base/AtomicFile.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include "platform/base/FileWriteFailure.h"

TAtomicFileWriter::TAtomicFileWriter(const QString& path, TLinkAtName links) : file_(path, links) {}

TAtomicFileWriter::~TAtomicFileWriter() {
  if (open_) file_.cancelWriting();
}

bool TAtomicFileWriter::Fail(const QString& reason) {
  if (!failed_) error_ = reason;
  failed_ = true;
  if (open_) file_.cancelWriting();
  open_ = false;
  return false;
}

bool TAtomicFileWriter::Open() {
  if (!file_.open(QIODevice::WriteOnly)) return Fail(file_.errorString());
  open_ = true;
  return true;
}

bool TAtomicFileWriter::Write(const char* data, qint64 size) {
  if (failed_ || !open_) return false;
  if (file_.write(data, size) != size) return Fail(WriteFailureReason(file_));
  return true;
}

bool TAtomicFileWriter::Commit() { return Finish() && Place(); }

bool TAtomicFileWriter::Finish() {
  if (failed_ || !open_) return false;
  // finishWriting() does not notice a failure of the final flush, so the
  // data is flushed to the disk first: a short write (full disk, size limit)
  // must not replace the old file.
  QString reason;
  if (!FlushToDisk(file_, &reason)) return Fail(reason);
  file_.markSynced();  // one sync is enough
  open_ = false;
  if (!file_.finishWriting()) {
    failed_ = true;
    error_ = file_.errorString();
    return false;
  }
  finished_ = true;
  return true;
}

bool TAtomicFileWriter::Place() {
  if (failed_ || !finished_) return false;
  finished_ = false;
  if (!file_.replaceTarget()) {
    failed_ = true;
    error_ = file_.errorString();
    return false;
  }
  return true;
}

bool WriteFileAtomically(const QString& path, const QByteArray& bytes, TLinkAtName links, QString* error) {
  TAtomicFileWriter file(path, links);
  const bool ok = file.Open() && file.Write(bytes) && file.Commit();
  if (!ok && error) *error = file.Error();
  return ok;
}

bool IsWriteLeftover(const QString& path) {
  const QFileInfo info(path);
  return IsTemporaryFileName(info.fileName()) && info.isFile() && !info.isSymLink();
}

int RemoveWriteLeftovers(const QString& folder, bool recurse, const QString& of) {
  int removed = 0;
  QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::NoSymLinks,
                  recurse ? QDirIterator::Subdirectories : QDirIterator::NoIteratorFlags);
  while (it.hasNext()) {
    const QString path = it.next();
    if (!of.isEmpty() && !IsTemporaryFileNameOf(it.fileName(), of)) continue;
    if (IsWriteLeftover(path) && QFile::remove(path)) ++removed;
  }
  return removed;
}
